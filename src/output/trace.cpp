#include "output/trace.h"

#include <cstring>
#include <string_view>

#include "output/platform.h"
#include "output/report.h"

namespace output {

namespace detail {
constinit thread_local const TraceFrame* innermost_frame = nullptr;
}  // namespace detail

namespace report {
namespace {

// Ends the trace over a damaged list of records.
constexpr int kMaxRecords = 256;

[[nodiscard]] std::string_view OrEmpty(const char* text) noexcept {
  return text == nullptr ? std::string_view() : std::string_view(text);
}

[[nodiscard]] bool SamePlace(const CallSite& a, const CallSite& b) noexcept {
  return a.file != nullptr && b.file != nullptr && a.function != nullptr && b.function != nullptr &&
         std::strcmp(a.file, b.file) == 0 && std::strcmp(a.function, b.function) == 0;
}

// "name(0x1, 0x2)", then a tab, "file:line +0xoffset".
void WriteFrame(const TraceFrame& frame, unsigned line, std::uintptr_t offset) noexcept {
  platform::WriteError(OrEmpty(frame.name()));
  platform::WriteError("(");
  for (std::size_t i = 0; i < frame.word_count() && i < TraceFrame::kMaxWords; ++i) {
    if (i != 0) platform::WriteError(", ");
    WriteHex(frame.word(i));
  }
  platform::WriteError(")\n\t");
  platform::WriteError(OrEmpty(frame.where().file));
  platform::WriteError(":");
  WriteDecimal(line);
  platform::WriteError(" +");
  WriteHex(offset);
  platform::WriteError("\n");
}

// Pairs the frame records with the frames of the stack walk: a record lives
// in the stack area of the frame that opened it, from that frame's stack
// pointer up to the next outer frame's. Records are written with one frame's
// delay, once the outer end of that frame is known.
struct Matcher {
  const TraceFrame* next;
  const CallSite* failing_call;
  int written;
  bool have_frame;
  platform::StackFrame frame;  // the frame before the current one

  [[nodiscard]] bool Done() const noexcept { return next == nullptr || written >= kMaxRecords; }

  // Writes the next record with the offset of `pc` in its routine, when known.
  void WriteNext(bool located) noexcept {
    const TraceFrame& record = *next;
    unsigned line = record.where().line;
    if (failing_call != nullptr && SamePlace(*failing_call, record.where())) {
      line = failing_call->line;
      failing_call = nullptr;  // the innermost record of that routine only
    }
    std::uintptr_t offset = 0;
    if (located && frame.routine_start != 0 && frame.pc >= frame.routine_start) {
      offset = frame.pc - frame.routine_start;
    }
    WriteFrame(record, line, offset);
    next = record.outer();
    ++written;
  }

  // Writes the records that lie below the stack pointer of `current`: those
  // of the frame before it.
  void Visit(const platform::StackFrame& current) noexcept {
    while (have_frame && !Done()) {
      const auto address = reinterpret_cast<std::uintptr_t>(next);
      if (address >= current.stack_pointer) break;
      WriteNext(address >= frame.stack_pointer);
    }
    frame = current;
    have_frame = true;
  }
};

bool VisitFrame(const platform::StackFrame& frame, void* context) noexcept {
  auto& matcher = *static_cast<Matcher*>(context);
  matcher.Visit(frame);
  return !matcher.Done();
}

}  // namespace

void WriteTrace(const CallSite* failing_call) noexcept {
  platform::WriteError("\n");
  platform::WriteError("flow 1 [running]:\n");
  Matcher matcher{TraceFrame::Innermost(), failing_call, 0, false, {}};
  platform::WalkStack(&VisitFrame, &matcher);
  // Records the walk did not reach: their place in the code is unknown.
  while (!matcher.Done()) matcher.WriteNext(false);
}

}  // namespace report
}  // namespace output
