#include "text/two_byte.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/case.h"
#include "text/printable.h"
#include "text/utf8.h"

namespace {

using text::detail::BytePair;
using text::detail::kNotTwoByte;
using text::detail::kTwoByteCount;
using text::detail::TwoByteIndex;

// Every pair of bytes: an index exactly for a well-formed two-byte
// character, and the index of its code point.
TEST(TwoByteTest, IndexesExactlyTheTwoByteCharacters) {
  for (int lead = 0; lead < 256; ++lead) {
    for (int second = 0; second < 256; ++second) {
      const char bytes[2] = {static_cast<char>(lead), static_cast<char>(second)};
      const text::Decoded decoded = text::DecodeUtf8(std::string_view(bytes, 2));
      const std::size_t index = TwoByteIndex(bytes);
      if (decoded.length == 2) {
        ASSERT_EQ(index, decoded.code_point - 0x80) << lead << " " << second;
      } else {
        ASSERT_EQ(index, kNotTwoByte) << lead << " " << second;
      }
    }
  }
}

// The bytes of a pair of the tables, in the order they stand in memory.
std::string PairBytes(std::uint16_t pair) {
  char bytes[2];
  BytePair::Store(pair, bytes);
  return std::string(bytes, 2);
}

// Each table entry says what ToUpper, ToLower and IsPrintable say.
TEST(TwoByteTest, TablesAgreeWithTheCaseMappingAndThePrintableSet) {
  for (std::size_t i = 0; i < kTwoByteCount; ++i) {
    const auto c = static_cast<char32_t>(0x80 + i);
    for (const auto& [table, form] : {std::pair{&text::detail::kTwoByteUpper, text::ToUpper(c)},
                                      std::pair{&text::detail::kTwoByteLower, text::ToLower(c)}}) {
      char expected[4];
      const int length = text::EncodeUtf8(form, expected);
      if (length == 2) {
        EXPECT_EQ(PairBytes((*table)[i]), std::string(expected, 2))
            << std::hex << static_cast<std::uint32_t>(c);
      } else {
        EXPECT_EQ((*table)[i], 0) << std::hex << static_cast<std::uint32_t>(c);
      }
    }
    EXPECT_EQ(text::detail::kTwoBytePrintable[i] == 1, text::IsPrintable(c))
        << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(TwoByteTest, PairsKeepTheOrderOfTheirBytes) {
  EXPECT_EQ(PairBytes(BytePair::Encode(0x41F)), "\xd0\x9f");
  EXPECT_EQ(PairBytes(BytePair::Make(0xC3, 0xA9)), "\xc3\xa9");
  EXPECT_EQ(BytePair::Load("\xd0\x9f"), BytePair::Encode(0x41F));
}

}  // namespace
