#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "output/fatal.h"
#include "output/trace.h"
#include "record/part.h"
#include "text/case.h"
#include "text/text.h"
#include "text/utf8.h"

namespace record {
namespace {

using Mapping = char32_t (*)(char32_t) noexcept;

constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";

// A byte that begins no valid sequence: U+FFFD of one byte. A real U+FFFD
// takes three.
[[nodiscard]] constexpr bool IsInvalid(const text::Decoded& decoded) noexcept {
  return decoded.code_point == text::kReplacement && decoded.length == 1;
}

// The first character of a name whose form is not itself, or the name's size
// as `at` when there is none.
struct FirstChange {
  std::size_t at;
  int length;
  char32_t form;
};

template <Mapping Map>
[[nodiscard]] FirstChange FindFirstChange(std::string_view name) noexcept {
  std::size_t at = 0;
  while (at < name.size()) {
    const auto byte = static_cast<std::uint8_t>(name[at]);
    if (byte < 0x80) {
      const char32_t form = Map(byte);
      if (form != byte) {
        return {at, 1, form};
      }
      ++at;
      continue;
    }
    const text::Decoded decoded = text::DecodeUtf8(name.substr(at));
    const char32_t form = Map(decoded.code_point);
    if (form != decoded.code_point) {
      return {at, decoded.length, form};
    }
    at += static_cast<std::size_t>(decoded.length);
  }
  return {at, 0, 0};
}

// Where the writing of a new name stands: the next byte of the name to read,
// and the next byte of the new name to write.
struct Position {
  std::size_t at;
  char* out;
};

// Writes the forms of the characters of `name` from `p.at` on, copying runs
// of characters that keep their form as they are. An invalid byte becomes
// EF BF BD; with `stop_at_invalid`, the writing stops in front of the first
// one instead. Gives where it stopped: at the end of the name, or at that
// invalid byte.
template <Mapping Map>
[[nodiscard]] Position WriteForms(std::string_view name, Position p,
                                  bool stop_at_invalid) noexcept {
  std::size_t run = p.at;  // start of the bytes not yet copied
  const auto copy_run = [&] {
    std::memcpy(p.out, name.data() + run, p.at - run);
    p.out += p.at - run;
  };
  while (p.at < name.size()) {
    const auto byte = static_cast<std::uint8_t>(name[p.at]);
    if (byte < 0x80) {
      const char32_t form = Map(byte);
      if (form != byte) {
        copy_run();
        *p.out++ = static_cast<char>(form);
        run = p.at + 1;
      }
      ++p.at;
      continue;
    }
    const text::Decoded decoded = text::DecodeUtf8(name.substr(p.at));
    if (IsInvalid(decoded)) {
      copy_run();
      if (stop_at_invalid) return p;
      std::memcpy(p.out, kReplacementBytes.data(), kReplacementBytes.size());
      p.out += kReplacementBytes.size();
      run = ++p.at;
      continue;
    }
    const char32_t form = Map(decoded.code_point);
    if (form != decoded.code_point) {
      copy_run();
      p.out += text::EncodeUtf8(form, p.out);
      run = p.at + static_cast<std::size_t>(decoded.length);
    }
    p.at += static_cast<std::size_t>(decoded.length);
  }
  copy_run();
  return p;
}

// Room for what follows an invalid byte: every byte left may become three.
[[nodiscard]] std::size_t RoomAfterInvalid(std::size_t written, std::size_t left) {
  const std::uint64_t room = std::uint64_t{written} + 3 * std::uint64_t{left};
  if (room > SIZE_MAX) text::FailTooLong();
  return static_cast<std::size_t>(room);
}

// The form of a name that has a character that changes, first. The bytes in
// front of that character stay as they are, invalid ones included.
template <Mapping Map>
[[nodiscard]] text::Text MakeForm(std::string_view name, FirstChange first) {
  // A valid character's form takes at most half again its bytes.
  const std::size_t rest = name.size() - first.at;
  text::TextBuffer buffer(first.at + rest + rest / 2);
  std::memcpy(buffer.data(), name.data(), first.at);
  char* out = buffer.data() + first.at;
  out += text::EncodeUtf8(first.form, out);
  Position p = WriteForms<Map>(name, {first.at + static_cast<std::size_t>(first.length), out},
                               /*stop_at_invalid=*/true);
  auto written = static_cast<std::size_t>(p.out - buffer.data());
  if (p.at == name.size()) return buffer.Finish(written);
  // An invalid byte, which takes three bytes for one: move to room for the
  // worst case of the rest.
  text::TextBuffer wide(RoomAfterInvalid(written, name.size() - p.at));
  std::memcpy(wide.data(), buffer.data(), written);
  p = WriteForms<Map>(name, {p.at, wide.data() + written}, /*stop_at_invalid=*/false);
  written = static_cast<std::size_t>(p.out - wide.data());
  return wide.Finish(written);
}

template <Mapping Map>
void ChangeCase(Part& part) {
  const std::string_view name = part.Name.view();
  const FirstChange first = FindFirstChange<Map>(name);
  if (first.at == name.size()) return;  // no character changes: the name keeps its very text
  part.Name = MakeForm<Map>(name, first);
}

}  // namespace

void UpperCase(Part* part) {
  const output::TraceFrame frame("record::UpperCase", part);
  if (part == nullptr) output::PanicNilDereference();
  ChangeCase<text::ToUpper>(*part);
}

void LowerCase(Part* part) {
  const output::TraceFrame frame("record::LowerCase", part);
  if (part == nullptr) output::PanicNilDereference();
  ChangeCase<text::ToLower>(*part);
}

}  // namespace record
