#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace {

using namespace std::string_view_literals;

struct Case {
  std::string_view bytes;
  char32_t code_point;
  int length;
};

constexpr char32_t kBad = text::kReplacement;

// Each boundary of the well-formed sequences, on both sides.
constexpr Case kCases[] = {
    {"\x00"sv, 0x00, 1},
    {"\x7f"sv, 0x7F, 1},
    {"\x80"sv, kBad, 1},  // lone continuation bytes
    {"\xbf\x80"sv, kBad, 1},
    {"\xc0\x80"sv, kBad, 1},  // C0 and C1 only ever begin overlong forms
    {"\xc1\xbf"sv, kBad, 1},
    {"\xc2\x80"sv, 0x80, 2},   // smallest two-byte
    {"\xdf\xbf"sv, 0x7FF, 2},  // largest two-byte
    {"\xc2\x7f"sv, kBad, 1},
    {"\xc2\xc0"sv, kBad, 1},
    {"\xe0\x9f\xbf"sv, kBad, 1},   // overlong three-byte
    {"\xe0\xa0\x80"sv, 0x800, 3},  // smallest three-byte
    {"\xed\x9f\xbf"sv, 0xD7FF, 3},
    {"\xed\xa0\x80"sv, kBad, 1},  // surrogates
    {"\xed\xbf\xbf"sv, kBad, 1},
    {"\xee\x80\x80"sv, 0xE000, 3},
    {"\xef\xbf\xbd"sv, 0xFFFD, 3},        // a real U+FFFD
    {"\xef\xbf\xbf"sv, 0xFFFF, 3},        // largest three-byte
    {"\xe1\x80\x7f"sv, kBad, 1},          // bad third byte
    {"\xf0\x8f\xbf\xbf"sv, kBad, 1},      // overlong four-byte
    {"\xf0\x90\x80\x80"sv, 0x10000, 4},   // smallest four-byte
    {"\xf4\x8f\xbf\xbf"sv, 0x10FFFF, 4},  // largest four-byte
    {"\xf4\x90\x80\x80"sv, kBad, 1},      // above U+10FFFF
    {"\xf4\xbf\xbf\xbf"sv, kBad, 1},
    {"\xf1\x80\x80\xc0"sv, kBad, 1},  // bad fourth byte
    {"\xf5\x80\x80\x80"sv, kBad, 1},  // F5 to FF never begin a sequence
    {"\xf8\x88\x80\x80\x80"sv, kBad, 1},
    {"\xfe"sv, kBad, 1},
    {"\xff"sv, kBad, 1},
    {"\xc2"sv, kBad, 1},  // cut short by the end of the text
    {"\xe0\xa0"sv, kBad, 1},
    {"\xef\xbf"sv, kBad, 1},
    {"\xf0\x90\x80"sv, kBad, 1},
    {"\xf4\x8f\xbf"sv, kBad, 1},
    {"\xd0\x9f\xd0\xa0"sv, 0x41F, 2},  // only the first character is read
    {"a\xff"sv, 'a', 1},
};

TEST(DecodeUtf8Test, DecodesTheFirstCharacterOrOneInvalidByte) {
  for (const Case& c : kCases) {
    // An exactly-sized copy, so that a read past the end is caught.
    const auto buffer = std::make_unique<char[]>(c.bytes.size());
    std::copy(c.bytes.begin(), c.bytes.end(), buffer.get());
    const text::Decoded decoded = text::DecodeUtf8({buffer.get(), c.bytes.size()});
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(decoded.code_point, c.code_point);
    EXPECT_EQ(decoded.length, c.length);
    // Invalid exactly where a byte from 80 up is taken alone.
    EXPECT_EQ(decoded.IsInvalid(), c.length == 1 && static_cast<std::uint8_t>(c.bytes[0]) >= 0x80);
  }
}

TEST(EncodeUtf8Test, EveryScalarValueDecodesBackFromItsShortestForm) {
  for (char32_t c = 0; c < 0x110000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates have no UTF-8 form
    char bytes[4] = {};
    const int length = text::EncodeUtf8(c, bytes);
    const int shortest = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    ASSERT_EQ(length, shortest) << std::hex << static_cast<std::uint32_t>(c);
    const text::Decoded decoded = text::DecodeUtf8({bytes, static_cast<std::size_t>(length)});
    ASSERT_EQ(decoded.code_point, c);
    ASSERT_EQ(decoded.length, length);
  }
}

}  // namespace
