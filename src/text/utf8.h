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
};

// Decodes the first character of a non-empty text by strict UTF-8: a byte
// below 0x80 is itself; a complete well-formed sequence of two to four bytes
// (no overlong form, no surrogate, nothing above U+10FFFF) is its code point;
// anything else is U+FFFD of length 1, so a sequence cut short by the end of
// the text takes one byte. Never reads past the end of `bytes`.
[[nodiscard]] constexpr Decoded DecodeUtf8(std::string_view bytes) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  constexpr Decoded kInvalid{kReplacement, 1};
  // The lead byte fixes the length and the range allowed for the second byte.
  int length = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return kInvalid;
  }
  if (bytes.size() < static_cast<std::size_t>(length)) return kInvalid;
  if (byte(1) < low || byte(1) > high) return kInvalid;
  char32_t code_point = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const std::uint8_t next = byte(static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) return kInvalid;
    code_point = (code_point << 6) | (next & 0x3F);
  }
  return {code_point, length};
}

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
