#ifndef TEXT_TWO_BYTE_H_
#define TEXT_TWO_BYTE_H_

// Direct tables for the two-byte characters, U+0080 to U+07FF (Latin,
// Greek, Cyrillic, Hebrew, Arabic, ...), so that the loops over names take
// each of them with one lookup and no branch per case. Made by the compiler
// from the same tables as ToUpper, ToLower and IsPrintable.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace text::detail {

// Entries: one per two-byte character, at index code point - 0x80.
inline constexpr std::size_t kTwoByteCount = 0x800 - 0x80;

// What TwoByteIndex gives for bytes that are not a two-byte character: a bit
// above every index.
inline constexpr std::size_t kNotTwoByte = 0x800;

// The index of the two-byte character that `bytes` begins with, or
// kNotTwoByte. Reads two bytes, which must be there.
[[nodiscard]] constexpr std::size_t TwoByteIndex(const char* bytes) noexcept {
  // C2..DF then 80..BF; the index is (lead - C2) * 64 + (second - 80).
  const unsigned lead = static_cast<std::uint8_t>(bytes[0]) - 0xC2U;
  const unsigned second = static_cast<std::uint8_t>(bytes[1]) ^ 0x80U;
  return lead < 0x1E && second < 0x40 ? lead << 6 | second : kNotTwoByte;
}

// Two bytes as one value that a two-byte copy puts back in the same order:
// what the tables of forms hold, and what Load gives for comparing with them.
struct BytePair {
  [[nodiscard]] static constexpr std::uint16_t Make(std::uint8_t first,
                                                    std::uint8_t second) noexcept {
    return std::endian::native == std::endian::little
               ? static_cast<std::uint16_t>(second << 8 | first)
               : static_cast<std::uint16_t>(first << 8 | second);
  }
  [[nodiscard]] static constexpr std::uint16_t Encode(char32_t c) noexcept {
    return Make(static_cast<std::uint8_t>(0xC0 | c >> 6),
                static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
  }
  [[nodiscard]] static std::uint16_t Load(const char* bytes) noexcept {
    std::uint16_t pair;
    std::memcpy(&pair, bytes, sizeof pair);
    return pair;
  }
  static void Store(std::uint16_t pair, char* bytes) noexcept {
    std::memcpy(bytes, &pair, sizeof pair);
  }
};

// The UTF-8 bytes of the upper-case form (lower-case form) of each
// character, as a BytePair, where the form takes two bytes too; 0 where it
// takes one or three.
extern const std::array<std::uint16_t, kTwoByteCount> kTwoByteUpper;
extern const std::array<std::uint16_t, kTwoByteCount> kTwoByteLower;

// Whether each character is printable: 1 or 0, a byte each, so that a
// block of them is tested with one load and one AND apiece.
extern const std::array<std::uint8_t, kTwoByteCount> kTwoBytePrintable;

}  // namespace text::detail

#endif  // TEXT_TWO_BYTE_H_
