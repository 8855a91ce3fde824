#ifndef TEXT_UTF8_H_
#define TEXT_UTF8_H_

#include <cstdint>
#include <string_view>

namespace text {

// The replacement character: what a byte that begins no valid sequence
// decodes to.
inline constexpr char32_t kReplacement = 0xFFFD;

// One character read from the front of a text, with the bytes it took.
struct Decoded {
  char32_t code_point;
  int length;  // 1 to 4

  // Whether this is a byte that begins no valid sequence: U+FFFD of one
  // byte. A real U+FFFD takes three.
  [[nodiscard]] constexpr bool IsInvalid() const noexcept {
    return code_point == kReplacement && length == 1;
  }
};

namespace detail {

// The byte of `bytes` at `at`, as a value from 0 to FF.
[[nodiscard]] constexpr std::uint8_t ByteAt(std::string_view bytes, std::size_t at) noexcept {
  return static_cast<std::uint8_t>(bytes[at]);
}

// What a lead byte allows: the length of the multi-byte sequence it begins
// (0 when it begins none, ASCII included) and the range of its second byte.
struct LeadByte {
  int length;
  std::uint8_t low;
  std::uint8_t high;
};

[[nodiscard]] constexpr LeadByte ClassifyLead(std::uint8_t lead) noexcept {
  constexpr std::uint8_t kLow = 0x80;
  constexpr std::uint8_t kHigh = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) return {2, kLow, kHigh};
  // E0 and F0 would begin overlong forms below these second bytes, ED a
  // surrogate and F4 a value above U+10FFFF above them.
  if (lead >= 0xE0 && lead <= 0xEF) {
    return {3, lead == 0xE0 ? std::uint8_t{0xA0} : kLow, lead == 0xED ? std::uint8_t{0x9F} : kHigh};
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    return {4, lead == 0xF0 ? std::uint8_t{0x90} : kLow, lead == 0xF4 ? std::uint8_t{0x8F} : kHigh};
  }
  return {0, kLow, kHigh};
}

}  // namespace detail

// Decodes the first character of a non-empty text by strict UTF-8: a byte
// below 0x80 is itself; a complete well-formed sequence of two to four bytes
// (no overlong form, no surrogate, nothing above U+10FFFF) is its code point;
// anything else is U+FFFD of length 1, so a sequence cut short by the end of
// the text takes one byte. Never reads past the end of `bytes`.
[[nodiscard]] constexpr Decoded DecodeUtf8(std::string_view bytes) noexcept {
  const auto byte = [&](std::size_t i) { return detail::ByteAt(bytes, i); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  constexpr Decoded kInvalid{kReplacement, 1};
  const detail::LeadByte shape = detail::ClassifyLead(lead);
  const int length = shape.length;
  if (length == 0 || bytes.size() < static_cast<std::size_t>(length)) return kInvalid;
  if (byte(1) < shape.low || byte(1) > shape.high) return kInvalid;
  char32_t code_point = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const std::uint8_t next = byte(static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) return kInvalid;
    code_point = (code_point << 6) | (next & 0x3F);
  }
  return {code_point, length};
}

// Whether `tail` is one to three bytes that begin a well-formed sequence
// without completing it: what a later byte could still finish.
[[nodiscard]] constexpr bool IsCutShort(std::string_view tail) noexcept {
  if (tail.empty() || tail.size() > 3) return false;
  const auto byte = [&](std::size_t i) { return detail::ByteAt(tail, i); };
  const detail::LeadByte shape = detail::ClassifyLead(byte(0));
  if (tail.size() >= static_cast<std::size_t>(shape.length)) return false;
  if (tail.size() > 1 && (byte(1) < shape.low || byte(1) > shape.high)) return false;
  return tail.size() < 3 || (byte(2) & 0xC0) == 0x80;
}

static_assert(IsCutShort("\xd0") && IsCutShort("\xe2\x80") && IsCutShort("\xf0\x9f\x98"));
static_assert(!IsCutShort("\xe0\x80") && !IsCutShort("\xed\xa0") && !IsCutShort("\xf4\x90"));
static_assert(!IsCutShort("\xc1") && !IsCutShort("\xf5") && !IsCutShort("\x80") &&
              !IsCutShort("\xd0\x9f") && !IsCutShort("a"));

// Writes the shortest UTF-8 form of the scalar value `c` (no surrogate,
// nothing above U+10FFFF) to `out`, which has room for its 1 to 4 bytes, and
// gives the number of bytes written.
[[nodiscard]] constexpr int EncodeUtf8(char32_t c, char* out) noexcept {
  const auto put = [&](int i, char32_t bits) { out[i] = static_cast<char>(bits); };
  if (c < 0x80) {
    put(0, c);
    return 1;
  }
  if (c < 0x800) {
    put(0, 0xC0 | (c >> 6));
    put(1, 0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    put(0, 0xE0 | (c >> 12));
    put(1, 0x80 | ((c >> 6) & 0x3F));
    put(2, 0x80 | (c & 0x3F));
    return 3;
  }
  put(0, 0xF0 | (c >> 18));
  put(1, 0x80 | ((c >> 12) & 0x3F));
  put(2, 0x80 | ((c >> 6) & 0x3F));
  put(3, 0x80 | (c & 0x3F));
  return 4;
}

}  // namespace text

#endif  // TEXT_UTF8_H_
