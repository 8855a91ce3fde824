#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "output/fatal.h"
#include "output/trace.h"
#include "record/part.h"
#include "record/text_form.h"
#include "text/byte_blocks.h"
#include "text/printable.h"
#include "text/two_byte.h"
#include "text/utf8.h"

namespace record {
namespace detail {
namespace {

using text::detail::ByteAt;
using text::detail::kNotTwoByte;
using text::detail::kTwoBytePrintable;
using text::detail::TwoByteBlockMayStart;
using text::detail::TwoByteIndex;

constexpr char kHexDigits[] = "0123456789abcdef";

// A byte that the text form copies as it is: printable ASCII, 20 to 7E, but
// the quotation mark and the backslash, which it escapes.
[[nodiscard]] constexpr bool IsPlainByte(std::uint8_t byte) noexcept {
  return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\';
}

// Copies the plain bytes at the front of in[0, size) a block at a time, as
// the kernel's printable run does (text/byte_blocks.h).
template <typename Blocks>
std::size_t CopyPlainRun(const char* in, std::size_t size, char* out) noexcept {
  return Blocks::template CopyPrintableRun<'"', '\\'>(in, size, out);
}

// The two lower-case hex digits of each byte value.
constexpr auto kHexPairs = [] {
  std::array<char, 512> pairs{};
  for (std::size_t i = 0; i < 256; ++i) {
    pairs[2 * i] = kHexDigits[i >> 4];
    pairs[2 * i + 1] = kHexDigits[i & 0xF];
  }
  return pairs;
}();

// What the quoted form writes for a byte on its own: nothing for a plain
// byte, which is copied; the escape of an ASCII byte that is not plain or of
// a byte that never begins a character (80 to C1, F5 to FF); and nothing
// yet for a byte that may begin a character of two to four bytes.
struct ByteEscape {
  static constexpr std::uint8_t kPlain = 0;
  static constexpr std::uint8_t kLead = 0xFF;

  char bytes[6];
  std::uint8_t size;  // of the escape, or kPlain or kLead
};

constexpr auto kByteEscapes = [] {
  std::array<ByteEscape, 0x100> escapes{};
  for (std::size_t byte = 0; byte < 0x100; ++byte) {
    ByteEscape& e = escapes[byte];
    const auto put = [&e](std::string_view bytes) {
      for (std::size_t i = 0; i < bytes.size(); ++i) e.bytes[i] = bytes[i];
      e.size = static_cast<std::uint8_t>(bytes.size());
    };
    const char hex[] = {'\\', 'x', kHexPairs[2 * byte], kHexPairs[2 * byte + 1]};
    if (IsPlainByte(static_cast<std::uint8_t>(byte))) {
      e.size = ByteEscape::kPlain;
    } else if (byte == '"' || byte == '\\') {
      const char quoted[] = {'\\', static_cast<char>(byte)};
      put({quoted, 2});
    } else if (byte >= 0x07 && byte <= 0x0D) {
      const char named[] = {'\\', "abtnvfr"[byte - 0x07]};
      put({named, 2});
    } else if (byte == 0x7F) {
      put("\\u007f");
    } else if (byte < 0xC2 || byte > 0xF4) {
      put({hex, 4});
    } else {
      e.size = ByteEscape::kLead;
    }
  }
  return escapes;
}();

// Whether the two-byte characters of `indexes` are all printable; one test
// for all of them.
template <std::size_t... kI>
[[nodiscard]] bool AllPrintable(const std::uint16_t* indexes,
                                std::index_sequence<kI...> /*each*/) noexcept {
  return (kTwoBytePrintable[indexes[kI]] & ...) != 0;
}

// Writing into room known to be enough. Each function writes at `out` and
// gives where it stopped; the runs are bounded by `end` themselves, and
// PutNameFrom writes a single piece only while the longest one fits. The
// positions go by value rather than in an object, so that they stay in
// registers: the bytes written might otherwise be taken for the object's
// own.
[[nodiscard]] std::size_t RoomLeft(const char* out, const char* end) noexcept {
  return static_cast<std::size_t>(end - out);
}

// The most that one character or byte of the name takes: "\U0010ffff".
constexpr std::size_t kLongestPiece = 10;

[[nodiscard]] char* Put(char* out, std::string_view bytes) noexcept {
  std::memcpy(out, bytes.data(), bytes.size());
  return out + bytes.size();
}

// A backslash, `kind` and `value` in kDigits lower-case hex digits.
template <std::size_t kDigits>
[[nodiscard]] char* PutEscape(char* out, char kind, std::uint32_t value) noexcept {
  char escape[2 + kDigits] = {'\\', kind};
  for (std::size_t i = kDigits; i > 0; i -= 2, value >>= 8) {
    std::memcpy(escape + i, &kHexPairs[std::size_t{2} * (value & 0xFF)], 2);
  }
  return Put(out, std::string_view(escape, sizeof escape));
}

// The escape of a byte on its own: all six bytes copied, the escape's
// own kept.
[[nodiscard]] char* PutByteEscape(char* out, const ByteEscape& escape) noexcept {
  std::memcpy(out, escape.bytes, sizeof escape.bytes);
  return out + escape.size;
}

// A valid character from 80 up, `bytes` long.
[[nodiscard]] char* PutCharacter(char* out, std::string_view bytes, char32_t c) noexcept {
  if (text::IsPrintable(c)) return Put(out, bytes);
  if (c < 0x10000) return PutEscape<4>(out, 'u', c);
  return PutEscape<8>(out, 'U', c);
}

// Where a piece of the name was written, and how many of its bytes it took.
struct Written {
  char* out;
  std::size_t taken;
};

// The bytes of `name` from `at` on.
[[nodiscard]] constexpr std::string_view Rest(std::string_view name, std::size_t at) noexcept {
  return {name.data() + at, name.size() - at};
}

// Copies the plain bytes at the front of `rest`, whole blocks of them while
// they fit the room.
template <typename Blocks>
[[nodiscard]] Written PutPlainAscii(char* out, const char* end, std::string_view rest) noexcept {
  std::size_t taken =
      CopyPlainRun<Blocks>(rest.data(), std::min(rest.size(), RoomLeft(out, end)), out);
  out += taken;
  for (; taken < rest.size() && out != end && IsPlainByte(ByteAt(rest, taken)); ++taken) {
    *out++ = rest[taken];
  }
  return {out, taken};
}

// Copies the printable two-byte characters at the front of `rest`, a block
// of them at a time where it can, while they fit the room.
template <typename Blocks>
[[nodiscard]] Written PutPrintableTwoByte(char* out, const char* end,
                                          std::string_view rest) noexcept {
  std::size_t taken = 0;
  while (TwoByteBlockMayStart<Blocks>(rest, taken) && RoomLeft(out, end) >= Blocks::kSize) {
    std::uint16_t indexes[Blocks::kSize / 2];
    if (!Blocks::TwoByteIndexes(rest.data() + taken, indexes)) break;
    if (!AllPrintable(indexes, std::make_index_sequence<Blocks::kSize / 2>())) break;
    std::memcpy(out, rest.data() + taken, Blocks::kSize);
    out += Blocks::kSize;
    taken += Blocks::kSize;
  }
  for (; rest.size() - taken >= 2 && RoomLeft(out, end) >= 2; taken += 2) {
    const std::size_t index = TwoByteIndex(rest.data() + taken);
    if (index == kNotTwoByte || kTwoBytePrintable[index] == 0) break;
    out = Put(out, rest.substr(taken, 2));
  }
  return {out, taken};
}

// Whether a printable two-byte character begins `rest`.
[[nodiscard]] bool StartsPrintableTwoByte(std::string_view rest) noexcept {
  if (rest.size() < 2) return false;
  const std::size_t index = TwoByteIndex(rest.data());
  return index != kNotTwoByte && kTwoBytePrintable[index] != 0;
}

// Writes the quoted form of `name` from byte `at` on, without the quotation
// marks, while room for the longest piece is left before `end`; `taken` is
// where it stopped in the name.
template <typename Blocks>
[[nodiscard]] Written PutNameFrom(char* out, const char* end, std::string_view name,
                                  std::size_t at) noexcept {
  while (at < name.size() && RoomLeft(out, end) >= kLongestPiece) {
    const std::uint8_t byte = ByteAt(name, at);
    const ByteEscape& escape = kByteEscapes[byte];
    if (escape.size == ByteEscape::kPlain) {
      if (at + 1 < name.size() && kByteEscapes[ByteAt(name, at + 1)].size == ByteEscape::kPlain) {
        const Written written = PutPlainAscii<Blocks>(out, end, Rest(name, at));
        out = written.out;
        at += written.taken;
      } else {
        out = Put(out, name.substr(at, 1));  // one plain byte alone
        ++at;
      }
      continue;
    }
    if (escape.size != ByteEscape::kLead) {
      out = PutByteEscape(out, escape);
      ++at;
      continue;
    }
    if (StartsPrintableTwoByte(Rest(name, at))) {
      const Written written = PutPrintableTwoByte<Blocks>(out, end, Rest(name, at));
      out = written.out;
      at += written.taken;
      continue;
    }
    const text::Decoded decoded = text::DecodeUtf8(Rest(name, at));
    const auto length = static_cast<std::size_t>(decoded.length);
    if (decoded.IsInvalid()) {
      // A sequence cut short, overlong, a surrogate or past U+10FFFF.
      out = PutEscape<2>(out, 'x', byte);
    } else {
      out = PutCharacter(out, name.substr(at, length), decoded.code_point);
    }
    at += length;
  }
  return {out, at};
}

// Where PutNameFrom stopped short of the name's end, less than the longest
// piece is left: the rest is made in room of its own, then copied when it
// fits before `end`. Gives where it ended, or null when it does not fit.
template <typename Blocks>
[[nodiscard]] char* PutLastPieces(char* out, const char* end, std::string_view name,
                                  std::size_t at) noexcept {
  // Room for pieces until the longest would no longer fit, and that one.
  char last[2 * kLongestPiece];
  const Written written = PutNameFrom<Blocks>(last, last + sizeof last, name, at);
  const auto size = static_cast<std::size_t>(written.out - last);
  if (written.taken != name.size() || size > RoomLeft(out, end)) return nullptr;
  return Put(out, std::string_view(last, size));
}

// The Id, the space and the opening quotation mark: at most 13 bytes.
constexpr std::size_t kLongestFront = 13;

[[nodiscard]] char* PutFront(char* out, std::int32_t id) noexcept {
  // The magnitude negated as unsigned: no overflow, even for the lowest value.
  std::uint32_t magnitude = static_cast<std::uint32_t>(id);
  if (id < 0) magnitude = 0U - magnitude;
  char digits[11];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (id < 0) *--first = '-';
  out = Put(out, std::string_view(first, static_cast<std::size_t>(digits + sizeof digits - first)));
  return Put(out, " \"");
}

// Room for the text form of a mostly plain name of `name_size` bytes: the
// name, an eighth more, and the room of the form of the empty name.
[[nodiscard]] constexpr std::size_t FirstRoom(std::size_t name_size) noexcept {
  return TextFormRoom(0, SIZE_MAX) + name_size + name_size / 8;
}

// Room for the whole form when the name's first `taken` bytes took
// `written` bytes and the room `capacity` held no more: the rest at the rate
// so far and an eighth more, and at least half again the room, so that the
// room grows but a few times.
[[nodiscard]] std::uint64_t NextRoom(std::size_t written, std::size_t taken, std::size_t rest,
                                     std::size_t capacity) noexcept {
  const std::uint64_t eighths_per_byte =
      8 * std::uint64_t{written} / std::max<std::size_t>(taken, 1);
  const std::uint64_t guess = written + rest * (eighths_per_byte + 1) / 8 + 16;
  return std::max(guess, capacity + std::uint64_t{capacity} / 2);
}

// The text form in room that starts at what a plain name needs and grows
// when the form outgrows it, up to the longest form or the longest text
// when that is less: a form that outgrows that fails, it is never cut short.
text::Text TextForm(std::int32_t id, std::string_view name) {
  using Blocks = text::detail::FastBlocks;
  const std::size_t most = TextFormRoom(name.size(), text::Text::kMaxSize);
  text::TextBuffer form(std::min(most, FirstRoom(name.size())));
  char* out = PutFront(form.data(), id);
  std::size_t at = 0;
  for (;;) {
    // The last byte of the room is kept for the closing quotation mark.
    const char* const end = form.data() + form.capacity() - 1;
    const Written written = PutNameFrom<Blocks>(out, end, name, at);
    out = written.out;
    at = written.taken;
    if (at == name.size()) break;
    if (char* last = PutLastPieces<Blocks>(out, end, name, at)) {
      out = last;
      break;
    }
    if (form.capacity() == most) text::FailTooLong();
    const auto kept = static_cast<std::size_t>(out - form.data());
    const std::uint64_t next = NextRoom(kept, at, name.size() - at, form.capacity());
    form.Grow(static_cast<std::size_t>(std::min<std::uint64_t>(most, next)), kept);
    out = form.data() + kept;
  }
  *out++ = '"';
  return form.Finish(static_cast<std::size_t>(out - form.data()));
}

}  // namespace

template <typename Blocks>
std::size_t WriteTextFormWith(std::int32_t id, std::string_view name, char* out, std::size_t room) {
  char front[kLongestFront];
  const auto front_size = static_cast<std::size_t>(PutFront(front, id) - front);
  // The front, and the closing quotation mark in the last byte.
  if (room < front_size + 1) text::FailTooLong();
  const char* const end = out + room - 1;
  const Written written =
      PutNameFrom<Blocks>(Put(out, std::string_view(front, front_size)), end, name, 0);
  char* pos = written.out;
  if (written.taken != name.size()) {
    pos = PutLastPieces<Blocks>(pos, end, name, written.taken);
    if (pos == nullptr) text::FailTooLong();
  }
  *pos++ = '"';
  return static_cast<std::size_t>(pos - out);
}

#define RECORD_TEXT_FORM_FOR(Blocks)                                                    \
  template std::size_t WriteTextFormWith<Blocks>(std::int32_t, std::string_view, char*, \
                                                 std::size_t);
TEXT_FOR_EACH_BLOCK_KERNEL(RECORD_TEXT_FORM_FOR)
#undef RECORD_TEXT_FORM_FOR

std::size_t WriteTextForm(std::int32_t id, std::string_view name, char* out, std::size_t room) {
  return WriteTextFormWith<text::detail::FastBlocks>(id, name, out, room);
}

}  // namespace detail

// NOLINTNEXTLINE(performance-unnecessary-value-param): the record is taken as a copy by design.
text::Text String(Part part) {
  const output::TraceFrame frame("record::String", part.Id, part.Name);
  return detail::TextForm(part.Id, part.Name.view());
}

text::Text String(const Part* part) {
  const output::TraceFrame frame("record::String", part);
  if (part == nullptr) output::PanicNilValueMethod("main.Part", "Part", "String");
  return detail::TextForm(part->Id, part->Name.view());
}

}  // namespace record
