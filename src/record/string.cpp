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

using text::detail::kNotTwoByte;
using text::detail::kTwoBytePrintable;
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

[[nodiscard]] constexpr std::uint8_t ByteAt(std::string_view name, std::size_t at) noexcept {
  return static_cast<std::uint8_t>(name[at]);
}

// Whether the two-byte characters of `indexes` are all printable; one test
// for all of them.
template <std::size_t... kI>
[[nodiscard]] bool AllPrintable(const std::uint16_t* indexes,
                                std::index_sequence<kI...> /*each*/) noexcept {
  return (kTwoBytePrintable[indexes[kI]] & ...) != 0;
}

// Writing into fixed room. Each function writes at `out`, no further than
// `end`, and gives where it stopped. A piece that does not fit is not
// written: the functions of one piece give null for it, those of a run stop
// in front of it. The positions go by value rather than in an object, so
// that they stay in registers: the bytes written might otherwise be taken
// for the object's own.
[[nodiscard]] std::size_t RoomLeft(const char* out, const char* end) noexcept {
  return static_cast<std::size_t>(end - out);
}

[[nodiscard]] char* Put(char* out, const char* end, std::string_view bytes) noexcept {
  if (bytes.size() > RoomLeft(out, end)) return nullptr;
  std::memcpy(out, bytes.data(), bytes.size());
  return out + bytes.size();
}

// A backslash, `kind` and `value` in kDigits lower-case hex digits.
template <std::size_t kDigits>
[[nodiscard]] char* PutEscape(char* out, const char* end, char kind, std::uint32_t value) noexcept {
  char escape[2 + kDigits] = {'\\', kind};
  for (std::size_t i = kDigits; i > 0; i -= 2, value >>= 8) {
    std::memcpy(escape + i, &kHexPairs[std::size_t{2} * (value & 0xFF)], 2);
  }
  return Put(out, end, std::string_view(escape, sizeof escape));
}

[[nodiscard]] char* PutDecimal(char* out, const char* end, std::int32_t value) noexcept {
  // The magnitude negated as unsigned: no overflow, even for the lowest value.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) magnitude = 0U - magnitude;
  char digits[11];
  char* first = digits + sizeof digits;
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--first = '-';
  return Put(out, end,
             std::string_view(first, static_cast<std::size_t>(digits + sizeof digits - first)));
}

// The escape of a byte on its own.
[[nodiscard]] char* PutByteEscape(char* out, const char* end, const ByteEscape& escape) noexcept {
  if (RoomLeft(out, end) < sizeof escape.bytes) {
    return Put(out, end, std::string_view(escape.bytes, escape.size));
  }
  std::memcpy(out, escape.bytes, sizeof escape.bytes);
  return out + escape.size;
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

// A valid character from 80 up, `bytes` long.
[[nodiscard]] char* PutCharacter(char* out, const char* end, std::string_view bytes,
                                 char32_t c) noexcept {
  if (text::IsPrintable(c)) return Put(out, end, bytes);
  if (c < 0x10000) return PutEscape<4>(out, end, 'u', c);
  return PutEscape<8>(out, end, 'U', c);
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
// of them at a time where it can.
template <typename Blocks>
[[nodiscard]] Written PutPrintableTwoByte(char* out, const char* end,
                                          std::string_view rest) noexcept {
  std::size_t taken = 0;
  while (rest.size() - taken >= Blocks::kSize && ByteAt(rest, taken) >= 0xC2 &&
         RoomLeft(out, end) >= Blocks::kSize) {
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
    std::memcpy(out, rest.data() + taken, 2);
    out += 2;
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
// marks, while its pieces fit the room; `taken` is where it stopped in the
// name.
template <typename Blocks>
[[nodiscard]] Written PutNameFrom(char* out, const char* end, std::string_view name,
                                  std::size_t at) noexcept {
  while (at < name.size()) {
    const std::uint8_t byte = ByteAt(name, at);
    const ByteEscape& escape = kByteEscapes[byte];
    // A run, or one piece of `length` bytes of the name written up to `next`.
    Written run{};
    char* next = nullptr;
    std::size_t length = 1;
    if (escape.size == ByteEscape::kPlain) {
      if (at + 1 < name.size() && kByteEscapes[ByteAt(name, at + 1)].size == ByteEscape::kPlain) {
        run = PutPlainAscii<Blocks>(out, end, Rest(name, at));
      } else {
        next = Put(out, end, name.substr(at, 1));  // one plain byte alone
      }
    } else if (escape.size != ByteEscape::kLead) {
      next = PutByteEscape(out, end, escape);
    } else if (StartsPrintableTwoByte(Rest(name, at))) {
      run = PutPrintableTwoByte<Blocks>(out, end, Rest(name, at));
    } else {
      const text::Decoded decoded = text::DecodeUtf8(Rest(name, at));
      length = static_cast<std::size_t>(decoded.length);
      // An invalid sequence: cut short, overlong, a surrogate or past U+10FFFF.
      next = decoded.IsInvalid()
                 ? PutEscape<2>(out, end, 'x', byte)
                 : PutCharacter(out, end, name.substr(at, length), decoded.code_point);
    }
    if (run.out != nullptr) {
      if (run.taken == 0) break;  // not one byte of it fits
      out = run.out;
      at += run.taken;
    } else {
      if (next == nullptr) break;
      out = next;
      at += length;
    }
  }
  return {out, at};
}

// The Id, the space and the opening quotation mark, or null where they do
// not fit.
[[nodiscard]] char* PutFront(char* out, const char* end, std::int32_t id) noexcept {
  out = PutDecimal(out, end, id);
  return out == nullptr ? nullptr : Put(out, end, " \"");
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
  const std::size_t most = TextFormRoom(name.size(), text::Text::kMaxSize);
  text::TextBuffer form(std::min(most, FirstRoom(name.size())));
  char* out = PutFront(form.data(), form.data() + form.capacity(), id);
  std::size_t at = 0;
  for (;;) {
    // The last byte of the room is kept for the closing quotation mark.
    const char* const end = form.data() + form.capacity() - 1;
    const Written written = PutNameFrom<text::detail::FastBlocks>(out, end, name, at);
    out = written.out;
    at = written.taken;
    if (at == name.size()) break;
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
  const char* const end = out + room;
  char* pos = PutFront(out, end, id);
  if (pos == nullptr) text::FailTooLong();
  const Written written = PutNameFrom<Blocks>(pos, end, name, 0);
  if (written.taken != name.size()) text::FailTooLong();
  pos = Put(written.out, end, "\"");
  if (pos == nullptr) text::FailTooLong();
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
