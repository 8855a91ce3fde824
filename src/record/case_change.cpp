#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "output/fatal.h"
#include "output/trace.h"
#include "record/case_form.h"
#include "record/part.h"
#include "text/byte_blocks.h"
#include "text/case.h"
#include "text/text.h"
#include "text/two_byte.h"
#include "text/utf8.h"

namespace record {
namespace detail {
namespace {

using text::detail::ByteAt;
using text::detail::BytePair;
using text::detail::kNotTwoByte;
using text::detail::kTwoByteCount;
using text::detail::TwoByteBlockMayStart;
using text::detail::TwoByteIndex;

// A direction of change: the ASCII letters it changes, its table of
// two-byte forms, and the case mapping of every character.
struct Upper {
  static constexpr char kFirstLetter = 'a';
  static constexpr const std::array<std::uint16_t, kTwoByteCount>& kTwoByte =
      text::detail::kTwoByteUpper;
  static char32_t Map(char32_t c) noexcept { return text::ToUpper(c); }
};

struct Lower {
  static constexpr char kFirstLetter = 'A';
  static constexpr const std::array<std::uint16_t, kTwoByteCount>& kTwoByte =
      text::detail::kTwoByteLower;
  static char32_t Map(char32_t c) noexcept { return text::ToLower(c); }
};

constexpr std::string_view kReplacementBytes = "\xEF\xBF\xBD";

// Whether an ASCII byte keeps its form.
template <typename Direction>
[[nodiscard]] constexpr bool KeepsAscii(std::uint8_t byte) noexcept {
  return byte < 0x80 && !text::detail::IsChangingLetter<Direction::kFirstLetter>(byte);
}

// Where the ASCII bytes from `at` on that keep their form end: at the first
// letter that changes, the first byte from 80 up, or the end of the name.
template <typename Direction, typename Blocks>
[[nodiscard]] std::size_t SkipKeptAscii(std::string_view name, std::size_t at) noexcept {
  at += Blocks::template CaseSkipRun<Direction::kFirstLetter>(name.data() + at, name.size() - at);
  while (at < name.size() && KeepsAscii<Direction>(ByteAt(name, at))) ++at;
  return at;
}

// Every form in the two-byte tables has the high bit of both its bytes set;
// a missing one (0) has neither.
constexpr std::uint16_t kPairHighBits = 0x8080;

// Writes the forms of the characters of `indexes`, all of them looked up
// before any is written; gives all the forms ANDed.
template <std::size_t... kI>
[[nodiscard]] unsigned StoreForms(const std::array<std::uint16_t, kTwoByteCount>& forms,
                                  const std::uint16_t* indexes, char* out,
                                  std::index_sequence<kI...> /*each*/) noexcept {
  const std::uint16_t each[] = {forms[indexes[kI]]...};
  (BytePair::Store(each[kI], out + 2 * kI), ...);
  return (each[kI] & ...);
}

// Where the two-byte characters from `at` on that keep their form end.
template <typename Direction, typename Blocks>
[[nodiscard]] std::size_t SkipKeptTwoByte(std::string_view name, std::size_t at) noexcept {
  const auto& forms = Direction::kTwoByte;
  // A block of them at a time, then one at a time.
  for (; TwoByteBlockMayStart<Blocks>(name, at); at += Blocks::kSize) {
    std::uint16_t indexes[Blocks::kSize / 2];
    if (!Blocks::TwoByteIndexes(name.data() + at, indexes)) break;
    unsigned changed = 0;
    for (std::size_t i = 0; i < Blocks::kSize / 2; ++i) {
      changed |= forms[indexes[i]] ^ BytePair::Load(name.data() + at + 2 * i);
    }
    if (changed != 0) break;
  }
  for (; name.size() - at >= 2; at += 2) {
    const char* in = name.data() + at;
    const std::size_t index = TwoByteIndex(in);
    if (index == kNotTwoByte || forms[index] != BytePair::Load(in)) break;
  }
  return at;
}

// The first character of a name whose form is not itself, or the name's size
// as `at` when there is none.
struct FirstChange {
  std::size_t at;
  int length;
  char32_t form;
};

template <typename Direction, typename Blocks>
[[nodiscard]] FirstChange FindFirstChange(std::string_view name) noexcept {
  std::size_t at = 0;
  while (at < name.size()) {
    at = SkipKeptAscii<Direction, Blocks>(name, at);
    if (at == name.size()) break;
    if (ByteAt(name, at) < 0x80) return {at, 1, Direction::Map(ByteAt(name, at))};
    // Characters from 80 up, one after another.
    while (at < name.size() && ByteAt(name, at) >= 0x80) {
      at = SkipKeptTwoByte<Direction, Blocks>(name, at);
      if (at == name.size()) break;
      if (ByteAt(name, at) < 0x80) {
        // One ASCII byte that keeps its form between characters from 80 up,
        // as a space between words, is cheaper passed here than by a block.
        const bool lone = name.size() - at >= 2 && ByteAt(name, at + 1) >= 0x80;
        if (!lone || !KeepsAscii<Direction>(ByteAt(name, at))) break;
        ++at;
        continue;
      }
      const text::Decoded decoded = text::DecodeUtf8(name.substr(at));
      const char32_t form = Direction::Map(decoded.code_point);
      if (form != decoded.code_point) return {at, decoded.length, form};
      at += static_cast<std::size_t>(decoded.length);
    }
  }
  return {at, 0, 0};
}

// Where the writing of a new name stands: the next byte of the name to read,
// and the next byte of the new name to write.
struct Position {
  std::size_t at;
  char* out;
};

// Writes the forms of the ASCII bytes from `p.at` on, up to the first byte
// from 80 up or the end. Whole blocks are written, even where a block holds
// more than ASCII: what follows writes over the bytes past the ASCII ones,
// and the room left is never less than the bytes left to read.
template <typename Direction, typename Blocks>
[[nodiscard]] Position WriteAsciiForms(std::string_view name, Position p) noexcept {
  const std::size_t ascii = Blocks::template CaseMapRun<Direction::kFirstLetter>(
      name.data() + p.at, name.size() - p.at, p.out);
  p.at += ascii;
  p.out += ascii;
  while (p.at < name.size() && ByteAt(name, p.at) < 0x80) {
    *p.out++ = static_cast<char>(Direction::Map(ByteAt(name, p.at)));
    ++p.at;
  }
  return p;
}

// Writes the forms of the two-byte characters from `p.at` on whose forms
// take two bytes too, up to the first other character or the end.
template <typename Direction, typename Blocks>
[[nodiscard]] Position WriteTwoByteForms(std::string_view name, Position p) noexcept {
  const auto& forms = Direction::kTwoByte;
  // A block of them at a time, then one at a time. A block is written before
  // its forms are known to be all there; where one is missing, what follows
  // writes over it.
  for (; TwoByteBlockMayStart<Blocks>(name, p.at); p.at += Blocks::kSize, p.out += Blocks::kSize) {
    std::uint16_t indexes[Blocks::kSize / 2];
    if (!Blocks::TwoByteIndexes(name.data() + p.at, indexes)) break;
    const unsigned all =
        StoreForms(forms, indexes, p.out, std::make_index_sequence<Blocks::kSize / 2>());
    if ((all & kPairHighBits) != kPairHighBits) break;
  }
  for (; name.size() - p.at >= 2; p.at += 2, p.out += 2) {
    const std::size_t index = TwoByteIndex(name.data() + p.at);
    if (index == kNotTwoByte || forms[index] == 0) break;
    BytePair::Store(forms[index], p.out);
  }
  return p;
}

// Writes the forms of the characters of `name` from `p.at` on, into room of
// at least as many bytes as there are left to read, and at least three for
// each when `stop_at_invalid` is false. An invalid byte becomes EF BF BD;
// with `stop_at_invalid`, the writing stops in front of the first one
// instead. Gives where it stopped: at the end of the name, or at that
// invalid byte.
template <typename Direction, typename Blocks>
[[nodiscard]] Position WriteForms(std::string_view name, Position p,
                                  bool stop_at_invalid) noexcept {
  while (p.at < name.size()) {
    p = WriteAsciiForms<Direction, Blocks>(name, p);
    // Characters from 80 up, one after another.
    while (p.at < name.size() && ByteAt(name, p.at) >= 0x80) {
      p = WriteTwoByteForms<Direction, Blocks>(name, p);
      if (p.at == name.size()) break;
      if (ByteAt(name, p.at) < 0x80) {
        // One ASCII byte between characters from 80 up, as a space between
        // words, is cheaper written here than by a block.
        const bool lone = name.size() - p.at >= 2 && ByteAt(name, p.at + 1) >= 0x80;
        if (!lone) break;
        *p.out++ = static_cast<char>(Direction::Map(ByteAt(name, p.at)));
        ++p.at;
        continue;
      }
      const text::Decoded decoded = text::DecodeUtf8(name.substr(p.at));
      if (decoded.IsInvalid()) {
        if (stop_at_invalid) return p;
        std::memcpy(p.out, kReplacementBytes.data(), kReplacementBytes.size());
        p.out += kReplacementBytes.size();
        ++p.at;
        continue;
      }
      p.out += text::EncodeUtf8(Direction::Map(decoded.code_point), p.out);
      p.at += static_cast<std::size_t>(decoded.length);
    }
  }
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
template <typename Direction, typename Blocks>
[[nodiscard]] text::Text MakeForm(std::string_view name, FirstChange first) {
  // A valid character's form takes at most half again its bytes (checked
  // against the tables at compile time), so the room left never falls below
  // the bytes left to read.
  const std::size_t rest = name.size() - first.at;
  text::TextBuffer buffer(first.at + text::MaxCaseFormBytes(rest));
  std::memcpy(buffer.data(), name.data(), first.at);
  char* out = buffer.data() + first.at;
  out += text::EncodeUtf8(first.form, out);
  Position p = WriteForms<Direction, Blocks>(
      name, {first.at + static_cast<std::size_t>(first.length), out}, /*stop_at_invalid=*/true);
  const auto written = static_cast<std::size_t>(p.out - buffer.data());
  if (p.at == name.size()) return buffer.Finish(written);
  // An invalid byte, which takes three bytes for one: move to room for the
  // worst case of the rest.
  buffer.Grow(RoomAfterInvalid(written, name.size() - p.at), written);
  p = WriteForms<Direction, Blocks>(name, {p.at, buffer.data() + written},
                                    /*stop_at_invalid=*/false);
  return buffer.Finish(static_cast<std::size_t>(p.out - buffer.data()));
}

template <typename Direction, typename Blocks>
[[nodiscard]] std::optional<text::Text> FormIn(std::string_view name) {
  const FirstChange first = FindFirstChange<Direction, Blocks>(name);
  if (first.at == name.size()) return std::nullopt;
  return MakeForm<Direction, Blocks>(name, first);
}

}  // namespace

template <typename Blocks>
std::optional<text::Text> CaseForm(std::string_view name, CaseDirection direction) {
  return direction == CaseDirection::kUpper ? FormIn<Upper, Blocks>(name)
                                            : FormIn<Lower, Blocks>(name);
}

#define RECORD_CASE_FORM_FOR(Blocks) \
  template std::optional<text::Text> CaseForm<Blocks>(std::string_view, CaseDirection);
TEXT_FOR_EACH_BLOCK_KERNEL(RECORD_CASE_FORM_FOR)
#undef RECORD_CASE_FORM_FOR

}  // namespace detail

namespace {

// A name in which no character changes keeps its very text.
void ChangeCase(Part& part, detail::CaseDirection direction) {
  std::optional<text::Text> form =
      detail::CaseForm<text::detail::FastBlocks>(part.Name.view(), direction);
  if (form) part.Name = *std::move(form);
}

}  // namespace

void UpperCase(Part* part) {
  const output::TraceFrame frame("record::UpperCase", part);
  if (part == nullptr) output::PanicNilDereference();
  ChangeCase(*part, detail::CaseDirection::kUpper);
}

void LowerCase(Part* part) {
  const output::TraceFrame frame("record::LowerCase", part);
  if (part == nullptr) output::PanicNilDereference();
  ChangeCase(*part, detail::CaseDirection::kLower);
}

}  // namespace record
