/*
 * Checks IsPrintable from two sides: exact answers over chosen ranges, then totals over all values
 * below 0x110000. The ranges show where an answer is wrong, while the totals notice a character
 * gained or lost between them.
 */
#include "text/printable.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using text::IsPrintable;

// A run of code points, both ends included, that must all give the same answer.
struct Range {
  char32_t first;
  char32_t last;
  bool printable;
};

// The boundaries where the set is easiest to get wrong: the ends of the
// Latin-1 runs, separators and format characters, the characters new in
// 8.0.0 beside those of later versions, and the ends of the code space.
constexpr Range kRanges[] = {
    {0x0000, 0x001F, false},         {0x0020, 0x007E, true},          {0x007F, 0x009F, false},
    {0x00A0, 0x00A0, false},         {0x00A1, 0x00AC, true},          {0x00AD, 0x00AD, false},
    {0x00AE, 0x00FF, true},          {0x0300, 0x0300, true},          {0x0378, 0x0378, false},
    {0x041F, 0x041F, true},          {0x08B4, 0x08B4, true},          {0x08B6, 0x08B6, false},
    {0x1C80, 0x1C80, false},         {0x200B, 0x200B, false},         {0x200D, 0x200D, false},
    {0x2028, 0x2029, false},         {0x20BE, 0x20BE, true},          {0x20BF, 0x20BF, false},
    {0x2800, 0x2800, true},          {0x3000, 0x3000, false},         {0xD800, 0xDFFF, false},
    {0xE000, 0xF8FF, false},         {0xFDD0, 0xFDEF, false},         {0xFE0F, 0xFE0F, true},
    {0xFEFF, 0xFEFF, false},         {0xFFFD, 0xFFFD, true},          {0xFFFE, 0xFFFF, false},
    {0x1F600, 0x1F600, true},        {0x1F917, 0x1F917, true},        {0x1F923, 0x1F923, false},
    {0x20000, 0x20000, true},        {0x2CEA1, 0x2CEA1, true},        {0x2CEA2, 0x2CEA2, false},
    {0xE0001, 0xE0001, false},       {0xE0100, 0xE01EF, true},        {0xE01F0, 0xE01F0, false},
    {0xF0000, 0xFFFFF, false},       {0x100000, 0x10FFFF, false},     {0x110000, 0x110000, false},
    {0x7FFFFFFF, 0x80000000, false}, {0xFFFFFFFF, 0xFFFFFFFF, false},
};

TEST(IsPrintableTest, GivesTheSetAtItsBoundaries) {
  for (const Range& range : kRanges) {
    // The loop leaves from its body because the last row ends at 0xFFFFFFFF: a condition of c <=
    // range.last would hold for every char32_t, and ++c would wrap to 0.
    for (char32_t c = range.first;; ++c) {
      EXPECT_EQ(IsPrintable(c), range.printable)
          << std::hex << "U+" << static_cast<std::uint32_t>(c);
      if (c == range.last) break;
    }
  }
}

TEST(IsPrintableTest, HoldsExactlyTheSizeOfTheSet) {
  int all = 0;
  int latin1 = 0;
  char32_t lowest = 0;
  char32_t highest = 0;
  for (char32_t c = 0; c < 0x110000; ++c) {
    if (!IsPrintable(c)) continue;
    // The old count is compared, so only the first printable character sets the lowest.
    if (all++ == 0) lowest = c;
    highest = c;
    if (c <= 0xFF) ++latin1;
  }
  EXPECT_EQ(all, 120504);
  // The Latin-1 rows of kRanges add up to this: 95 from 0x20 to 0x7E, 12 from 0xA1 to 0xAC and 82
  // from 0xAE to 0xFF.
  EXPECT_EQ(latin1, 189);
  EXPECT_EQ(lowest, U'\u0020');
  EXPECT_EQ(highest, U'\U000E01EF');
}

}  // namespace
