#include "text/case.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "text/two_byte.h"
#include "text/unicode_tables.h"

namespace text::detail {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << kCaseShift;

[[nodiscard]] constexpr const CaseDelta& DeltaOf(char32_t c) noexcept {
  const std::size_t block = kCaseBlock[c >> kCaseShift];
  return kCaseDeltas[kCaseIndex[block * kBlockSize + (c & (kBlockSize - 1))]];
}

// Adding a negative delta wraps around as unsigned arithmetic does.
[[nodiscard]] constexpr char32_t Add(char32_t c, std::int32_t delta) noexcept {
  return c + static_cast<char32_t>(delta);
}

// The tables' shape, so that no lookup below the limit reads out of bounds.
static_assert(std::size(kCaseBlock) * kBlockSize == kCaseLimit);
static_assert(std::size(kCaseIndex) % kBlockSize == 0);

[[nodiscard]] constexpr bool IndexesAreStored() noexcept {
  for (const std::size_t block : kCaseBlock) {
    if ((block + 1) * kBlockSize > std::size(kCaseIndex)) return false;
  }
  for (const std::size_t pair : kCaseIndex) {
    if (pair >= std::size(kCaseDeltas)) return false;
  }
  return true;
}
static_assert(IndexesAreStored());

// What each stored block gives: how many of its code points change, and the
// lowest and highest form relative to the block's first code point. Gathered
// once per block, so that the checks below stay cheap for the compiler.
struct BlockFacts {
  int upper_changes = 0;
  int lower_changes = 0;
  std::int64_t lowest = 0;
  std::int64_t highest = 0;
};
constexpr std::size_t kStoredBlocks = std::size(kCaseIndex) / kBlockSize;
constexpr auto kFacts = [] {
  std::array<BlockFacts, kStoredBlocks> facts{};
  for (std::size_t block = 0; block < kStoredBlocks; ++block) {
    BlockFacts& f = facts[block];
    for (std::size_t i = 0; i < kBlockSize; ++i) {
      const CaseDelta& delta = kCaseDeltas[kCaseIndex[block * kBlockSize + i]];
      f.upper_changes += delta.upper != 0 ? 1 : 0;
      f.lower_changes += delta.lower != 0 ? 1 : 0;
      const auto offset = static_cast<std::int64_t>(i);
      for (const std::int64_t form : {offset + delta.upper, offset + delta.lower}) {
        f.lowest = std::min(f.lowest, form);
        f.highest = std::max(f.highest, form);
      }
    }
  }
  return facts;
}();

// Every form lies in the code space, and the counts of the data hold.
[[nodiscard]] constexpr bool FormsAreInTheCodeSpace() noexcept {
  int upper = 0;
  int lower = 0;
  for (std::size_t i = 0; i < std::size(kCaseBlock); ++i) {
    const BlockFacts& f = kFacts[kCaseBlock[i]];
    const auto first = static_cast<std::int64_t>(i * kBlockSize);
    if (first + f.lowest < 0 || first + f.highest >= 0x110000) return false;
    upper += f.upper_changes;
    lower += f.lower_changes;
  }
  return upper == kUpperChanges && lower == kLowerChanges;
}
static_assert(FormsAreInTheCodeSpace());

[[nodiscard]] constexpr std::size_t Utf8Length(std::int64_t c) noexcept {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// No form takes more than MaxCaseFormBytes of its character's bytes. Every
// UTF-8 length begins at a multiple of the block size, so all the code
// points of a block have one length, and a block's highest form has the
// longest of its forms.
static_assert(0x80 % kBlockSize == 0);
[[nodiscard]] constexpr bool FormsGrowByHalfAtMost() noexcept {
  for (std::size_t i = 0; i < std::size(kCaseBlock); ++i) {
    const auto first = static_cast<std::int64_t>(i * kBlockSize);
    const std::size_t length = Utf8Length(first);
    if (Utf8Length(first + kFacts[kCaseBlock[i]].highest) > MaxCaseFormBytes(length)) return false;
  }
  return true;
}
static_assert(FormsGrowByHalfAtMost());

// The shortcut for ASCII in case.h says what the table says.
[[nodiscard]] constexpr bool AsciiAgrees() noexcept {
  for (char32_t c = 0; c < 0x80; ++c) {
    const bool small = c >= U'a' && c <= U'z';
    const bool capital = c >= U'A' && c <= U'Z';
    if (DeltaOf(c).upper != (small ? -0x20 : 0) || DeltaOf(c).lower != (capital ? 0x20 : 0)) {
      return false;
    }
  }
  return true;
}
static_assert(AsciiAgrees());

// The two-byte table of one direction, from the deltas of the tables.
template <std::int32_t CaseDelta::*kDelta>
constexpr std::array<std::uint16_t, kTwoByteCount> MakeTwoByte() noexcept {
  std::array<std::uint16_t, kTwoByteCount> forms{};
  for (std::size_t i = 0; i < kTwoByteCount; ++i) {
    const char32_t c = static_cast<char32_t>(0x80 + i);
    const char32_t form = Add(c, DeltaOf(c).*kDelta);
    forms[i] = form >= 0x80 && form < 0x800 ? BytePair::Encode(form) : 0;
  }
  return forms;
}

}  // namespace

constinit const std::array<std::uint16_t, kTwoByteCount> kTwoByteUpper =
    MakeTwoByte<&CaseDelta::upper>();
constinit const std::array<std::uint16_t, kTwoByteCount> kTwoByteLower =
    MakeTwoByte<&CaseDelta::lower>();

char32_t ToUpperBeyondAscii(char32_t c) noexcept {
  return c < kCaseLimit ? Add(c, DeltaOf(c).upper) : c;
}

char32_t ToLowerBeyondAscii(char32_t c) noexcept {
  return c < kCaseLimit ? Add(c, DeltaOf(c).lower) : c;
}

}  // namespace text::detail
