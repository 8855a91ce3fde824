/*
 * Checks ToUpper and ToLower in three ways: a table of hand-picked code points with both expected
 * results, and two sweeps over every value below 0x110000, surrogates included. The table pins
 * exact answers where mappings are easy to get wrong. The sweeps cover what it leaves out, first
 * that repeating a direction changes nothing, then how far a mapping can alter the length in
 * UTF-8. The tests share no changing state and can run in any order.
 */
#include "text/case.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using text::ToLower;
using text::ToUpper;

struct Forms {
  char32_t code_point;
  // Expected results of ToUpper and ToLower; a code point that a direction leaves alone is
  // repeated here, as 0x00DF is in both fields.
  char32_t upper;
  char32_t lower;
};

// The traps of simple case mapping: no context, no language, no expansion,
// title case, shared forms, 8.0.0 additions and later ones left out.
constexpr Forms kForms[] = {
    {0x0061, 0x0041, 0x0061},
    {0x0041, 0x0041, 0x0061},
    {0x0040, 0x0040, 0x0040},
    {0x005B, 0x005B, 0x005B},
    {0x0060, 0x0060, 0x0060},
    {0x007B, 0x007B, 0x007B},
    {0x007F, 0x007F, 0x007F},
    {0x00B5, 0x039C, 0x00B5},
    {0x00DF, 0x00DF, 0x00DF},
    {0x00FF, 0x0178, 0x00FF},
    {0x0130, 0x0130, 0x0069},
    {0x0131, 0x0049, 0x0131},
    {0x017F, 0x0053, 0x017F},
    {0x01C4, 0x01C4, 0x01C6},
    {0x01C5, 0x01C4, 0x01C6},
    {0x01C6, 0x01C4, 0x01C6},
    {0x0250, 0x2C6F, 0x0250},
    {0x2C6F, 0x2C6F, 0x0250},
    {0x029D, 0xA7B2, 0x029D},
    {0x0345, 0x0399, 0x0345},
    {0x03A3, 0x03A3, 0x03C3},
    {0x03C2, 0x03A3, 0x03C2},
    {0x041F, 0x041F, 0x043F},
    {0x0440, 0x0420, 0x0440},
    {0x10A0, 0x10A0, 0x2D00},
    {0x10D0, 0x10D0, 0x10D0},
    {0x13A0, 0x13A0, 0xAB70},
    {0xAB70, 0x13A0, 0xAB70},
    {0x13F5, 0x13F5, 0x13FD},
    {0x13FD, 0x13F5, 0x13FD},
    {0x1C80, 0x1C80, 0x1C80},
    {0xA7AE, 0xA7AE, 0xA7AE},
    {0x1E9E, 0x1E9E, 0x00DF},
    {0x1F80, 0x1F88, 0x1F80},
    {0x1F88, 0x1F88, 0x1F80},
    {0x1FB3, 0x1FBC, 0x1FB3},
    {0x1FBE, 0x0399, 0x1FBE},
    {0x2126, 0x2126, 0x03C9},
    {0x212A, 0x212A, 0x006B},
    {0x212B, 0x212B, 0x00E5},
    {0x2160, 0x2160, 0x2170},
    {0x24B6, 0x24B6, 0x24D0},
    {0xFB01, 0xFB01, 0xFB01},
    {0xFFFD, 0xFFFD, 0xFFFD},
    {0x10400, 0x10400, 0x10428},
    {0x10C80, 0x10C80, 0x10CC0},
    {0xD800, 0xD800, 0xD800},
    {0xDFFF, 0xDFFF, 0xDFFF},
    {0x110000, 0x110000, 0x110000},
    {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
    {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},  // -1 as a signed value
};

TEST(CaseTest, GivesTheSimpleFormsWhereMappingsCommonlyDiffer) {
  for (const Forms& f : kForms) {
    // The checks below don't stop the loop, so this trace tells which row a failure belongs to.
    SCOPED_TRACE(testing::Message()
                 << std::hex << "U+" << static_cast<std::uint32_t>(f.code_point));
    EXPECT_EQ(static_cast<std::uint32_t>(ToUpper(f.code_point)), f.upper);
    EXPECT_EQ(static_cast<std::uint32_t>(ToLower(f.code_point)), f.lower);
  }
}

// Repeating one direction is stable, but going there and back need not be: 0x0131 goes up to
// 0x0049, which comes down to 0x0061's neighbour range, not to 0x0131.
TEST(CaseTest, TakingADirectionTwiceIsTakingItOnce) {
  for (std::uint32_t c = 0; c < 0x110000; ++c) {
    // A fatal check, so a broken mapping ends the sweep at its first bad code point instead of
    // reporting up to a million.
    ASSERT_EQ(ToUpper(ToUpper(c)), ToUpper(c)) << std::hex << "U+" << c;
    ASSERT_EQ(ToLower(ToLower(c)), ToLower(c)) << std::hex << "U+" << c;
  }
}

// Surrogates count as three bytes here, which lets the sweep below pass through them.
int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

TEST(CaseTest, OnlyTheKnownFormsChangeTheUtf8Length) {
  const std::vector<std::uint32_t> upper = {0x0131, 0x017F, 0x023F, 0x0240, 0x0250, 0x0251, 0x0252,
                                            0x025C, 0x0261, 0x0265, 0x0266, 0x026B, 0x026C, 0x0271,
                                            0x027D, 0x0287, 0x029D, 0x029E, 0x1FBE, 0x2C65, 0x2C66};
  const std::vector<std::uint32_t> lower = {0x0130, 0x023A, 0x023E, 0x1E9E, 0x2126, 0x212A,
                                            0x212B, 0x2C62, 0x2C64, 0x2C6D, 0x2C6E, 0x2C6F,
                                            0x2C70, 0x2C7E, 0x2C7F, 0xA78D, 0xA7AA, 0xA7AB,
                                            0xA7AC, 0xA7AD, 0xA7B0, 0xA7B1, 0xA7B2};
  // Filled in ascending order by the sweep, so the expected lists must stay sorted to compare
  // equal.
  std::vector<std::uint32_t> found_upper;
  std::vector<std::uint32_t> found_lower;
  for (std::uint32_t c = 0; c < 0x110000; ++c) {
    // Each direction is paired with its own list. The length bound below is met exactly by 0x0250,
    // whose upper form 0x2C6F takes three bytes for two: 2 * 3 <= 3 * 2.
    for (auto [form, found] : {std::pair{ToUpper(c), &found_upper}, {ToLower(c), &found_lower}}) {
      if (Utf8Length(form) != Utf8Length(c)) found->push_back(c);
      // No form takes more than half again the bytes of its code point.
      EXPECT_LE(2 * Utf8Length(form), 3 * Utf8Length(c)) << std::hex << "U+" << c;
    }
  }
  EXPECT_EQ(found_upper, upper);
  EXPECT_EQ(found_lower, lower);
  // Counts the expected lists themselves, 21 and 23 entries, so an edit to either must be made
  // here too.
  EXPECT_EQ(upper.size() + lower.size(), 44U);
}

}  // namespace
