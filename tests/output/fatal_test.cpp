#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/child_process.h"

namespace {

using test_support::ChildOptions;
using test_support::ChildResult;
using test_support::RunChild;

// Out-of-memory runs need a build without AddressSanitizer: it cannot
// reserve its shadow memory under an address-space limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

ChildResult RunFatalChild(const std::string& what, const ChildOptions& options = {}) {
  return RunChild(FATAL_CHILD, {what}, options);
}

// The report's lines without their line feeds; the report ends with one.
std::vector<std::string> Lines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = report.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(report.substr(start, end - start));
  }
  EXPECT_EQ(start, report.size()) << "the report does not end with a line feed";
  return lines;
}

// From `first` on: the empty line, the header, then pairs of lines, a call
// with its argument words and its place, down to main.
void ExpectTrace(const std::vector<std::string>& lines, std::size_t first) {
  ASSERT_GE(lines.size(), first + 4);
  EXPECT_EQ(lines[first], "");
  EXPECT_EQ(lines[first + 1], "flow 1 [running]:");
  const std::regex call(R"([A-Za-z_][A-Za-z_0-9:]*\((0x[0-9a-f]+(, 0x[0-9a-f]+)*)?\))");
  const std::regex place("\t[^\t]+:[1-9][0-9]* \\+0x[0-9a-f]+");
  ASSERT_EQ((lines.size() - first - 2) % 2, 0U);
  for (std::size_t i = first + 2; i < lines.size(); i += 2) {
    EXPECT_TRUE(std::regex_match(lines[i], call)) << lines[i];
    EXPECT_TRUE(std::regex_match(lines[i + 1], place)) << lines[i + 1];
  }
  EXPECT_EQ(lines[lines.size() - 2].rfind("main(", 0), 0U) << "the trace does not reach main";
}

// A run of a child under the system-call tracer: the bytes of each write it
// made to standard error, in order. Nothing where no tracer is installed or
// tracing is not allowed.
std::optional<std::vector<std::string>> ErrorWrites(const char* program, const std::string& what) {
#ifdef SYSCALL_TRACER
  const std::string trace_file = "writes." + what + ".trace";
  const ChildResult run = RunChild(SYSCALL_TRACER, {"-q", "-o", trace_file, "-e", "trace=write",
                                                    "-xx", "-s", "65536", program, what});
  std::ifstream trace(trace_file);
  std::vector<std::string> writes;
  bool traced = false;
  // write(2, "\x70\x61", 2) = 2, the bytes in hex; the run ends with
  // "+++ exited with 2 +++" or "+++ killed by ...".
  const std::regex write_call(R"re(write\(2, "((?:\\x[0-9a-f]{2})*)", [0-9]+\) += [0-9]+)re");
  for (std::string line; std::getline(trace, line);) {
    std::smatch match;
    if (std::regex_match(line, match, write_call)) {
      std::string bytes;
      const std::string hex = match[1];
      for (std::size_t i = 0; i < hex.size(); i += 4) {
        bytes += static_cast<char>(std::stoi(hex.substr(i + 2, 2), nullptr, 16));
      }
      writes.push_back(bytes);
    }
    if (line.rfind("+++ ", 0) == 0) traced = true;  // the child's end: it was traced
  }
  trace.close();
  std::remove(trace_file.c_str());
  if (!traced) return std::nullopt;
  // Every byte of the report went out in these writes.
  std::string joined;
  for (const std::string& bytes : writes) joined += bytes;
  EXPECT_EQ(joined, run.err);
  EXPECT_EQ(run.status, 2);
  return writes;
#else
  (void)program;
  (void)what;
  return std::nullopt;
#endif
}

constexpr const char* kCannotTrace = "no system-call tracer here, or tracing is not allowed";

// A write of a number on the fault line, any value.
const std::string kAnyHex = "<any hex>";

// Expects the first writes of the report of `what`, up to the trace, to be
// `expected`. False where the child cannot be traced.
[[nodiscard]] bool ExpectFirstWrites(const char* program, const std::string& what,
                                     const std::vector<std::string>& expected) {
  const std::optional<std::vector<std::string>> writes = ErrorWrites(program, what);
  if (!writes) return false;
  EXPECT_GE(writes->size(), expected.size());
  if (writes->size() < expected.size()) return true;
  const std::regex hex("0x[0-9a-f]+");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == kAnyHex) {
      EXPECT_TRUE(std::regex_match((*writes)[i], hex)) << "write " << i << ": " << (*writes)[i];
    } else {
      EXPECT_EQ((*writes)[i], expected[i]) << "write " << i;
    }
  }
  // The trace opens with its empty line, a write of its own.
  if (writes->size() > expected.size()) {
    EXPECT_EQ((*writes)[expected.size()], "\n");
  }
  return true;
}

struct NullCase {
  const char* what;  // the operation, or a report made directly
  std::string failure_line;
  std::size_t bytes;
  bool fault_line;
  std::vector<std::string> writes;  // the failure line's, and the fault line's
};

constexpr std::string_view kNilDereference =
    "panic: runtime error: invalid memory address or nil pointer dereference\n";
const std::vector<std::string> kNilDereferenceWrites = {
    // The failure line.
    "panic: ", "runtime error: invalid memory address or nil pointer dereference", "\n",
    // The fault line: its nine pieces, then the line feed.
    "[signal ", "0xc0000005", " code=", "0x1", " addr=", "0x0", " pc=", kAnyHex, "]", "\n"};

// Type names of 300 bytes: the message is cut to its 256 bytes.
const std::string kCutMessage = "value method " + std::string(256 - 13, 'T');

const NullCase kNullCases[] = {
    {"String",
     "panic: value method main.Part.String called using nil *Part pointer\n",
     68,
     false,
     {"panic: ", "value method main.Part.String called using nil *Part pointer", "\n"}},
    {"HasPrefix",
     "panic: value method main.Part.HasPrefix called using nil *Part pointer\n",
     71,
     false,
     {"panic: ", "value method main.Part.HasPrefix called using nil *Part pointer", "\n"}},
    {"LowerCase", std::string(kNilDereference), 72, true, kNilDereferenceWrites},
    {"UpperCase", std::string(kNilDereference), 72, true, kNilDereferenceWrites},
    {"LongTypeName", "panic: " + kCutMessage + "\n", 264, false, {"panic: ", kCutMessage, "\n"}},
};

TEST(FatalTest, NullPointerReportsItsFailureAndTheTraceAndEndsWithStatusTwo) {
  const std::regex fault(R"(\[signal 0xc0000005 code=0x1 addr=0x0 pc=0x[1-9a-f][0-9a-f]*\])");
  for (const NullCase& c : kNullCases) {
    SCOPED_TRACE(c.what);
    const ChildResult result = RunFatalChild(c.what);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.find('\r'), std::string::npos);
    ASSERT_EQ(c.failure_line.size(), c.bytes);
    ASSERT_EQ(result.err.substr(0, c.bytes), c.failure_line) << result.err;
    const std::vector<std::string> lines = Lines(result.err);
    ASSERT_GE(lines.size(), 2U);
    if (c.fault_line) {
      EXPECT_TRUE(std::regex_match(lines[1], fault)) << lines[1];
    }
    ExpectTrace(lines, c.fault_line ? 2 : 1);
  }
}

TEST(FatalTest, NullPointerReportWritesEachPieceOnItsOwn) {
  for (const NullCase& c : kNullCases) {
    SCOPED_TRACE(c.what);
    if (!ExpectFirstWrites(FATAL_CHILD, c.what, c.writes)) GTEST_SKIP() << kCannotTrace;
  }
}

struct OutOfMemoryCase {
  const char* program;
  const char* what;
  std::string_view out;        // printed before memory ran out
  std::string_view raised_in;  // the routine that asked for the memory
  bool failed_allocation;      // a real one, not a request past the longest text
};

const OutOfMemoryCase kOutOfMemoryCases[] = {
    // Upper-casing, the text form and the line of a huge name under an
    // address-space limit.
    {FATAL_CHILD, "UpperCaseOutOfMemory", "", "record::UpperCase", true},
    {FATAL_CHILD, "StringOutOfMemory", "", "record::String", true},
    {FATAL_CHILD, "PrintLineOutOfMemory", "", "output::PrintLine", true},
    {FATAL_CHILD, "TooLong", "", "main", false},
    // A program of the output layer alone gets the report all the same.
    {START_UP_CHILD, "OutOfMemory", "true\n", "main", true},
    {START_UP_CHILD, "TooLong", "true\n", "main", false},
};

TEST(FatalTest, OutOfMemoryReportsAndEndsWithStatusTwo) {
  for (const OutOfMemoryCase& c : kOutOfMemoryCases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.what);
    // AddressSanitizer has no address-space limit and never calls the
    // new-handler.
    if (c.failed_allocation && kAddressSanitizer) continue;
    const ChildResult result = RunChild(c.program, {c.what});
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err.find('\r'), std::string::npos);
    ASSERT_EQ(result.err.rfind("fatal error: out of memory\n", 0), 0U) << result.err;
    const std::vector<std::string> lines = Lines(result.err);
    ExpectTrace(lines, 1);
    // The new-handler's own record, then the routine that asked.
    ASSERT_GE(lines.size(), 6U);
    EXPECT_EQ(lines[5].rfind(std::string(c.raised_in) + "(", 0), 0U) << lines[5];
  }
}

TEST(FatalTest, OutOfMemoryReportWritesEachPieceOnItsOwn) {
  const std::vector<std::string> writes = {"fatal error: ", "out of memory", "\n"};
  for (const OutOfMemoryCase& c : kOutOfMemoryCases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.what);
    if (c.failed_allocation && kAddressSanitizer) continue;
    if (!ExpectFirstWrites(c.program, c.what, writes)) GTEST_SKIP() << kCannotTrace;
  }
}

TEST(FatalTest, InterruptEndsAtOnceWithStatusTwoAndWritesNothing) {
  const ChildResult result = RunFatalChild("Interrupt", {.interrupt_when_ready = true});
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
}

TEST(FatalTest, ClosedStandardErrorStillEndsWithStatusTwo) {
  for (const NullCase& c : kNullCases) {
    SCOPED_TRACE(c.what);
    const ChildResult result = RunFatalChild(c.what, {.close_stderr = true});
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
  }
  const ChildResult result = RunFatalChild("TooLong", {.close_stderr = true});
  EXPECT_EQ(result.status, 2);
}

}  // namespace
