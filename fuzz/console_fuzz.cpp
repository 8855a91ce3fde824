// The console path, for any bytes split at any points into writes, and a
// console that takes any number of units at a time: after each write, the
// characters shown so far are exactly those of decoding all the bytes given
// so far, less a cut-off character at their end, which is held and nothing
// else is. So nothing is held after a write that ends a character, and after
// the last write the characters shown are those of decoding the whole.
// Each write counts all its bytes and reports no failure. A console that
// fails for good from some call on has shown the front of those characters
// and nothing else, and exactly the writes that met its failure report it.
//
// Input: byte 0 is how many units the console takes per call (0: all);
// byte 1 is the number of cuts (modulo 16) and, divided by 16, the call of
// the console from which on it fails (0: never); as many bytes as there are
// cuts follow, the lengths of the writes before the last; the rest is the
// bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "output/console.h"
#include "tests/support/reference_utf8.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// Records every unit it is shown, taking at most `take` per call, and fails
// for good from call `failing_call` on (0: never).
class RecordingConsole final : public output::ConsoleSink {
 public:
  RecordingConsole(std::size_t take, std::size_t failing_call) noexcept
      : take_(take), failing_call_(failing_call) {}

  std::size_t Show(std::u16string_view units) noexcept override {
    Check(!units.empty());
    if (++calls_ == failing_call_ || failures_ != 0) {
      ++failures_;
      return 0;
    }
    const std::size_t taken = take_ == 0 || take_ > units.size() ? units.size() : take_;
    shown.append(units.substr(0, taken));
    return taken;
  }

  [[nodiscard]] std::size_t failures() const noexcept { return failures_; }

  std::u16string shown;

 private:
  std::size_t take_;
  std::size_t failing_call_;
  std::size_t calls_ = 0;
  std::size_t failures_ = 0;
};

void AppendUtf16(char32_t c, std::u16string& units) {
  if (c < 0x10000) {
    units += static_cast<char16_t>(c);
  } else {
    units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
}

// What a console should have shown after being given `bytes`, and the
// cut-off character at their end that it should hold.
struct Expected {
  std::u16string shown;
  std::string_view held;
};

[[nodiscard]] Expected ExpectedAfter(std::string_view bytes) {
  Expected expected;
  while (!bytes.empty() && !test_support::ReferenceIsCutShort(bytes)) {
    const text::Decoded decoded = test_support::ReferenceDecode(bytes);
    AppendUtf16(decoded.code_point, expected.shown);
    bytes.remove_prefix(static_cast<std::size_t>(decoded.length));
  }
  expected.held = bytes;
  return expected;
}

// The bytes, the same bytes cut into writes, and the console's failing call.
struct Split {
  std::string_view whole;
  std::vector<std::string_view> writes;
  std::size_t failing_call;
};

[[nodiscard]] Split SplitInput(std::string_view input) {
  if (input.empty()) return {input, {input}, 0};
  const auto control = static_cast<std::uint8_t>(input[0]);
  const std::string_view lengths = input.substr(1, control % 16);
  Split split{input.substr(1 + lengths.size()), {}, control / 16U};
  std::string_view rest = split.whole;
  for (const char length : lengths) {
    split.writes.push_back(rest.substr(0, static_cast<std::uint8_t>(length)));
    rest.remove_prefix(split.writes.back().size());
  }
  split.writes.push_back(rest);
  return split;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Split split =
      SplitInput(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  RecordingConsole console(data[0], split.failing_call);

  output::ConsoleWriter writer;
  std::size_t given = 0;
  for (const std::string_view write : split.writes) {
    // Each write in a block of exactly its size, so that ASan sees a read
    // past its end.
    const std::unique_ptr<char[]> block(new char[write.size()]);
    std::memcpy(block.get(), write.data(), write.size());
    const std::string_view bytes(block.get(), write.size());
    const std::size_t failures_before = console.failures();
    const output::WriteResult result = writer.Write(bytes, console);
    given += bytes.size();
    const Expected expected = ExpectedAfter(split.whole.substr(0, given));
    if (console.failures() == failures_before) {
      Check(result.count == static_cast<std::int32_t>(bytes.size()) && !result.failed);
    } else {
      Check(result.count == 0 && result.failed);
    }
    if (console.failures() == 0) {
      Check(console.shown == expected.shown);
      Check(writer.held() == expected.held);
    } else {
      Check(expected.shown.starts_with(console.shown));
    }
  }
  return 0;
}
