/*
 * Answers whether a code point is printable from a two-stage bit table: the high bits of the value
 * pick a stored block, the low bits a word and a bit in it. The same lookup fills the direct table
 * for two-byte characters during compilation. Assertions check the tables' shape and contents, so
 * inconsistent data stops the build.
 */
#include "text/printable.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "text/two_byte.h"
#include "text/unicode_tables.h"

namespace text {
namespace {

using detail::kPrintableBits;
using detail::kPrintableBlock;
using detail::kPrintableLimit;
using detail::kPrintableShift;
using detail::kPrintableWords;

[[nodiscard]] constexpr bool IsPrintableAscii(char32_t c) noexcept { return c >= 0x20 && c < 0x7F; }

// Needs c < kPrintableLimit, or the first index runs past the table. The low six bits choose the
// bit: U+0041 tests bit 1, since 0x41 & 63 is 1.
[[nodiscard]] constexpr bool LookUp(char32_t c) noexcept {
  const std::size_t block = kPrintableBlock[c >> kPrintableShift];
  const std::uint64_t word =
      kPrintableBits[block * kPrintableWords + ((c >> 6) & (kPrintableWords - 1))];
  return ((word >> (c & 63)) & 1) != 0;
}

// The tables' shape, so that no lookup below the limit reads out of bounds.
static_assert(kPrintableWords * 64 == 1 << kPrintableShift);
static_assert(std::size(kPrintableBlock) << kPrintableShift == kPrintableLimit);
static_assert(std::size(kPrintableBits) % kPrintableWords == 0);

[[nodiscard]] constexpr bool BlocksAreStored() noexcept {
  for (const std::size_t block : kPrintableBlock) {
    if ((block + 1) * kPrintableWords > std::size(kPrintableBits)) return false;
  }
  return true;
}
static_assert(BlocksAreStored());

// Walks the block numbers, not the stored blocks, so a block shared by several ranges counts once
// for each.
[[nodiscard]] constexpr int CountPrintable() noexcept {
  int count = 0;
  for (const std::size_t block : kPrintableBlock) {
    for (std::size_t i = 0; i < kPrintableWords; ++i) {
      count += std::popcount(kPrintableBits[block * kPrintableWords + i]);
    }
  }
  return count;
}
static_assert(CountPrintable() == detail::kPrintableCount);

// The shortcut for ASCII says what the table says.
[[nodiscard]] constexpr bool AsciiAgrees() noexcept {
  for (char32_t c = 0; c < 0x80; ++c) {
    if (IsPrintableAscii(c) != LookUp(c)) return false;
  }
  return true;
}
static_assert(AsciiAgrees());

}  // namespace

namespace detail {

constinit const std::array<std::uint8_t, kTwoByteCount> kTwoBytePrintable = [] {
  std::array<std::uint8_t, kTwoByteCount> printable{};
  for (std::size_t i = 0; i < kTwoByteCount; ++i) {
    printable[i] = LookUp(static_cast<char32_t>(0x80 + i)) ? 1 : 0;
  }
  return printable;
}();

}  // namespace detail

bool IsPrintable(char32_t c) noexcept {
  if (c < 0x80) return IsPrintableAscii(c);
  // The limit test must come first: it keeps LookUp within its tables.
  return c < kPrintableLimit && LookUp(c);
}

}  // namespace text
