/*
 * Runs HasPrefix over a table of names and prefixes, once on a Part and once through a pointer to
 * it, and expects the same answer both ways. Each pass also checks that the record comes out
 * unchanged. The remaining tests vary the id alone and pass a null pointer, which must end the
 * process with code 2.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "record/part.h"

namespace {

using record::HasPrefix;
using record::Part;
using text::Text;
using namespace std::string_view_literals;

// Sixteen two-byte characters, 32 bytes. This and kLower both begin with D0 and part at the second
// byte, 9F here and BF there, so the prefix D0 9F tells them apart.
constexpr auto kUpper =
    "\xd0\x9f\xd0\xa0\xd0\x9e\xd0\x93\xd0\xa0\xd0\x90\xd0\x9c\xd0\x9c"
    "\xd0\x98\xd0\xa0\xd0\x9e\xd0\x92\xd0\x90\xd0\x9d\xd0\x98\xd0\x95"sv;
constexpr auto kLower =
    "\xd0\xbf\xd1\x80\xd0\xbe\xd0\xb3\xd1\x80\xd0\xb0\xd0\xbc\xd0\xbc"
    "\xd0\xb8\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xb8\xd0\xb5"sv;

struct Case {
  std::string_view name;
  std::string_view prefix;
  bool expected;
};

// The sv suffix keeps zero bytes: "a\0b"sv has three bytes, so its rows are decided by what
// follows the zero.
const Case kCases[] = {
    {kUpper, "\xd0\x9f"sv, true},
    {kUpper, "\xd0\x9f\xd0\xa0"sv, true},
    {kUpper, "\xd0\xbf"sv, false},  // case counts
    {kUpper, "\xd0"sv, true},       // ends inside a character
    {kUpper, "\x9f"sv, false},
    {kUpper, kUpper, true},
    {kUpper, std::string_view(std::string(kUpper) + "!"), false},
    {kLower, "\xd0\x9f"sv, false},
    {kUpper, ""sv, true},
    {""sv, ""sv, true},
    {""sv, "\xd0\x9f"sv, false},
    {"a\0b"sv, "a\0"sv, true},
    {"a\0b"sv, "a\0c"sv, false},
    {"\xff\x41"sv, "\xff"sv, true},  // invalid bytes are compared as bytes
    {"\xff\x41\x42"sv, "\xef\xbf\xbd"sv, false},
    {"\xc3\xa9"sv, "e"sv, false},  // no normalisation
    {"e\xcc\x81"sv, "e"sv, true},
};

TEST(HasPrefixTest, ComparesBytesOnValueAndThroughPointerAlike) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.name) + " / " + testing::PrintToString(c.prefix));
    // The long prefix above lives in a temporary; keep its own copy.
    const std::string prefix(c.prefix);
    const Part part{3, Text(c.name)};
    // Taken before the calls, so that the check below shows the name still uses the same storage,
    // not just equal bytes.
    const char* bytes = part.Name.data();
    EXPECT_EQ(HasPrefix(part, prefix), c.expected);
    EXPECT_EQ(HasPrefix(&part, prefix), c.expected);
    EXPECT_EQ(part.Id, 3);
    EXPECT_EQ(part.Name.data(), bytes);
    EXPECT_EQ(part.Name.view(), c.name);
  }
}

TEST(HasPrefixTest, IgnoresTheId) {
  for (const int id : {0, -1, 16}) {
    EXPECT_TRUE(HasPrefix(Part{id, Text::Static(kUpper)}, "\xd0\x9f"sv));
  }
}

TEST(HasPrefixDeathTest, NullPointerIsFatalEvenForTheEmptyPrefix) {
  for (const std::string_view prefix : {""sv, "\xd0\x9f"sv}) {
    EXPECT_EXIT((void)HasPrefix(static_cast<const Part*>(nullptr), prefix),
                testing::ExitedWithCode(2),
                "^panic: value method main\\.Part\\.HasPrefix called using nil \\*Part pointer\n");
  }
}

}  // namespace
