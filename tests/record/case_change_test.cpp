/*
 * Runs UpperCase and LowerCase on a Part and checks the bytes of its name, that its Id is
 * untouched, and that a name with nothing to change keeps the very same text. A table covers
 * single characters, changes of encoded length and invalid bytes; a long name then stresses
 * growth, and a null pointer must end the process with the memory-fault report.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "record/part.h"

namespace {

using record::LowerCase;
using record::Part;
using record::UpperCase;
using text::Text;
using namespace std::string_view_literals;

using Operation = void (*)(Part*);

struct Case {
  Operation operation;
  std::string_view before;
  std::string_view after;
};

// Sixteen two-byte letters, so both spellings take 32 bytes, though some letters change their lead
// byte as well: D1 80 becomes D0 A0.
constexpr auto kLowerName =
    "\xd0\xbf\xd1\x80\xd0\xbe\xd0\xb3\xd1\x80\xd0\xb0\xd0\xbc\xd0\xbc"
    "\xd0\xb8\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xb8\xd0\xb5"sv;
constexpr auto kUpperName =
    "\xd0\x9f\xd0\xa0\xd0\x9e\xd0\x93\xd0\xa0\xd0\x90\xd0\x9c\xd0\x9c"
    "\xd0\x98\xd0\xa0\xd0\x9e\xd0\x92\xd0\x90\xd0\x9d\xd0\x98\xd0\x95"sv;

// The mapping goes character by character, without context: a final capital sigma becomes the
// ordinary small sigma, and the sharp s stays because its usual upper-case form is two letters. An
// encoded surrogate such as ED A0 80 after a change gives three U+FFFD, one for each byte.
const Case kCases[] = {
    {UpperCase, kLowerName, kUpperName},
    {LowerCase, kUpperName, kLowerName},
    {UpperCase, kUpperName, kUpperName},
    {LowerCase, kLowerName, kLowerName},
    {UpperCase, ""sv, ""sv},
    {LowerCase, ""sv, ""sv},
    {UpperCase, "abc"sv, "ABC"sv},
    {LowerCase, "Hello, World 123"sv, "hello, world 123"sv},
    {UpperCase, "0-9 !?"sv, "0-9 !?"sv},
    {UpperCase, "\xd1\x91\xd0\x81"sv, "\xd0\x81\xd0\x81"sv},  // the lead byte changes
    {UpperCase, "Part № 5 – деталь"sv, "PART № 5 – ДЕТАЛЬ"sv},
    {UpperCase, "a\0b"sv, "A\0B"sv},
    {UpperCase,
     "\xef\xbf\xbd"
     "a"sv,
     "\xef\xbf\xbd"
     "A"sv},
    {UpperCase, "中文"sv, "中文"sv},
    {UpperCase, "\xf0\x9f\x98\x80"sv, "\xf0\x9f\x98\x80"sv},
    {UpperCase, "\xf0\x90\x90\xa8"sv, "\xf0\x90\x90\x80"sv},  // four-byte characters
    {UpperCase, "\xc4\xb1"sv, "I"sv},                         // two bytes become one
    {UpperCase, "\xc9\x90"sv, "\xe2\xb1\xaf"sv},              // two become three
    {LowerCase, "\xe2\x84\xaa"sv, "k"sv},                     // three become one
    {LowerCase, "\xe1\xba\x9e"sv, "\xc3\x9f"sv},              // three become two
    {UpperCase, "Straße"sv, "STRAßE"sv},
    {LowerCase, "ΟΔΟΣ"sv, "οδοσ"sv},
    {UpperCase, "οδος"sv, "ΟΔΟΣ"sv},
    // Invalid bytes stay until the first character that changes, and are
    // written as U+FFFD from there on.
    {UpperCase, "\xff"sv, "\xff"sv},
    {UpperCase,
     "\xff"
     "a"sv,
     "\xff"
     "A"sv},
    {UpperCase, "a\xff"sv, "A\xef\xbf\xbd"sv},
    {UpperCase, "a\xed\xa0\x80"sv, "A\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"sv},
    {LowerCase,
     "\xc3\x28"
     "A\xc3"sv,
     "\xc3\x28"
     "a\xef\xbf\xbd"sv},
    {UpperCase,
     "\xe1\x80"
     "1"sv,
     "\xe1\x80"
     "1"sv},  // cut short, nothing changes
    // Names that fill the room reserved for them, and invalid bytes past it.
    {UpperCase, "\xc9\x90\xc9\x90\xc9\x90"sv, "\xe2\xb1\xaf\xe2\xb1\xaf\xe2\xb1\xaf"sv},
    {UpperCase, "\xc9\x90\xff\xff\xff"sv, "\xe2\xb1\xaf\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"sv},
    {UpperCase, "\xc9\x90\xff\xc9\x90\xff"sv, "\xe2\xb1\xaf\xef\xbf\xbd\xe2\xb1\xaf\xef\xbf\xbd"sv},
};

TEST(CaseChangeTest, ChangesEachCharacterInPlace) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.before));
    Part part{-7, Text(c.before)};
    // The address identifies the text: finding it again after the operation shows that the name
    // was not replaced by an equal copy.
    const char* bytes = part.Name.data();
    c.operation(&part);
    EXPECT_EQ(part.Name.view(), c.after);
    EXPECT_EQ(part.Id, -7);
    if (c.before == c.after) {
      EXPECT_EQ(part.Name.data(), bytes) << "an unchanged name keeps its text";
    }
    // Taking the same operation again changes nothing.
    const char* form = part.Name.data();
    // This holds for repaired names too: "a" and FF become "A" and U+FFFD, which is well formed
    // and has no case to change.
    c.operation(&part);
    EXPECT_EQ(part.Name.view(), c.after);
    EXPECT_EQ(part.Name.data(), form);
  }
}

TEST(CaseChangeTest, LongNamesFillTheirRoomExactly) {
  // Every character grows by half, then every byte left becomes three.
  std::string before;
  std::string after;
  for (int i = 0; i < 1000; ++i) {
    before += "\xc9\x90";
    after += "\xe2\xb1\xaf";
  }
  // The invalid bytes must follow a character that changes, or they would be copied as they are
  // and not grow. In all, 3000 bytes become 6000.
  for (int i = 0; i < 1000; ++i) {
    before += "\xff";
    after += "\xef\xbf\xbd";
  }
  Part part{1, Text(before)};
  UpperCase(&part);
  EXPECT_EQ(part.Name.view(), after);
}

TEST(CaseChangeDeathTest, NullPointerIsAMemoryFault) {
  // The pattern is anchored at the start only: nothing may come before the failure line on
  // standard error, while the trace may follow it.
  constexpr auto kFailure =
      "^panic: runtime error: invalid memory address or nil pointer dereference\n";
  // The call runs in a child process, which has to exit by itself with status 2; ending by a
  // signal would not match.
  EXPECT_EXIT(UpperCase(nullptr), testing::ExitedWithCode(2), kFailure);
  EXPECT_EXIT(LowerCase(nullptr), testing::ExitedWithCode(2), kFailure);
}

}  // namespace
