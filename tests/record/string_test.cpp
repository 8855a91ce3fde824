/*
 * Checks the text form of a record: the id in decimal, a space, and the name between quotation
 * marks with escapes where needed. Tables fix the exact output for chosen ids and names, and
 * sweeps over every character and over random names read the output back and compare it with the
 * input. Other tests hold the size bound and the writer beneath String to their limits. The last
 * one tests the reader itself, since the random sweep is worth no more than that reader.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "record/part.h"
#include "record/text_form.h"
#include "tests/support/unescape.h"
#include "tests/support/without_new_handler.h"
#include "text/printable.h"
#include "text/utf8.h"

namespace {

using record::Part;
using record::String;
using text::Text;
using namespace std::string_view_literals;

// The lowest id has the longest decimal form, 11 characters, and its magnitude 2147483648 does not
// fit in 32 signed bits, so a writer that simply negates the id would fail on it.
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();

constexpr auto kUpper =
    "\xd0\x9f\xd0\xa0\xd0\x9e\xd0\x93\xd0\xa0\xd0\x90\xd0\x9c\xd0\x9c"
    "\xd0\x98\xd0\xa0\xd0\x9e\xd0\x92\xd0\x90\xd0\x9d\xd0\x98\xd0\x95"sv;

// What stands between the quotation marks of a text form.
std::string_view Body(std::string_view form) {
  // Nothing but the id and a space comes before the first quotation mark, so it is the opening one
  // even when the name holds more. In 5 "ab" it is at 2 and the size is 6, so the body is 6 - 2 -
  // 2 = 2 bytes from 3. The form must have both marks, or the length wraps.
  const std::size_t open = form.find('"');
  return form.substr(open + 1, form.size() - open - 2);
}

TEST(StringTest, WritesTheIdInDecimal) {
  const struct {
    std::int32_t id;
    std::string_view form;
  } kCases[] = {
      {0, "0 \"\""},
      {5, "5 \"\""},
      {16, "16 \"\""},
      {-1, "-1 \"\""},
      {10, "10 \"\""},
      {-10, "-10 \"\""},
      {kHighest, "2147483647 \"\""},
      {kLowest, "-2147483648 \"\""},
      {kLowest + 1, "-2147483647 \"\""},
  };
  for (const auto& c : kCases) EXPECT_EQ(String(Part{c.id, Text()}).view(), c.form) << c.id;
}

struct BodyCase {
  std::string_view name;
  std::string_view body;
};

const BodyCase kBodies[] = {
    {""sv, ""sv},
    {"\""sv, "\\\""sv},
    {"\\"sv, "\\\\"sv},
    {"'`"sv, "'`"sv},
    {" "sv, " "sv},
    {"~"sv, "~"sv},
    {"%d"sv, "%d"sv},
    {"\0"sv, "\\x00"sv},
    {"\x07"sv, "\\a"sv},
    {"\x08"sv, "\\b"sv},
    {"\t"sv, "\\t"sv},
    {"\n"sv, "\\n"sv},
    {"\x0b"sv, "\\v"sv},
    {"\x0c"sv, "\\f"sv},
    {"\r"sv, "\\r"sv},
    {"\x06"sv, "\\x06"sv},
    {"\x0e"sv, "\\x0e"sv},
    {"\x1b"sv, "\\x1b"sv},
    {"\x1f"sv, "\\x1f"sv},
    {"\x7f"sv, "\\u007f"sv},
    {"\xc2\x85"sv, "\\u0085"sv},
    {"\xc2\xa0"sv, "\\u00a0"sv},
    {"\xc2\xa1"sv, "\xc2\xa1"sv},
    {"\xc2\xad"sv, "\\u00ad"sv},
    {"\xc3\xa9"sv, "\xc3\xa9"sv},
    {"\xcc\x81"sv, "\xcc\x81"sv},
    {"\xe2\x80\x8b"sv, "\\u200b"sv},
    {"\xe2\x80\xa8"sv, "\\u2028"sv},
    {"\xe3\x80\x80"sv, "\\u3000"sv},
    {"\xef\xbb\xbf"sv, "\\ufeff"sv},
    {"\xee\x80\x80"sv, "\\ue000"sv},
    {"\xef\xbf\xbd"sv, "\xef\xbf\xbd"sv},
    {"\xef\xbf\xbf"sv, "\\uffff"sv},
    {"\xf0\x9f\x98\x80"sv, "\xf0\x9f\x98\x80"sv},
    {"\xf3\xa0\x80\x81"sv, "\\U000e0001"sv},
    {"\xf4\x8f\xbf\xbf"sv, "\\U0010ffff"sv},
    {"\x80"sv, "\\x80"sv},
    {"\xff"sv, "\\xff"sv},
    {"ab\xd0"sv, "ab\\xd0"sv},
    {"\xe2\x80"sv, "\\xe2\\x80"sv},
    {"\xf0\x9f\x98"sv, "\\xf0\\x9f\\x98"sv},
    {"\xd0\x41"sv, "\\xd0A"sv},
    {"\xc0\xaf"sv, "\\xc0\\xaf"sv},
    {"\xe0\x80\xaf"sv, "\\xe0\\x80\\xaf"sv},
    {"\xed\xa0\x80"sv, "\\xed\\xa0\\x80"sv},
    {"\xf4\x90\x80\x80"sv, "\\xf4\\x90\\x80\\x80"sv},
    {"\xe2\x80\xd0\x9f"sv, "\\xe2\\x80\xd0\x9f"sv},  // a whole character right after a cut one
    {kUpper, kUpper},
};

TEST(StringTest, QuotesTheNameByteForByte) {
  for (const BodyCase& c : kBodies) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    // An exact copy, so that a read past the name's end is a fault.
    const std::string form(String(Part{7, Text(c.name)}).view());
    // The quotation marks are added here, so the table's bodies hold only what comes from the
    // name.
    EXPECT_EQ(form, "7 \"" + std::string(c.body) + "\"");
  }
}

TEST(StringTest, GivesTheWholeForms) {
  EXPECT_EQ(String(Part{16, Text::Static(kUpper)}).view(), "16 \"" + std::string(kUpper) + "\"");
  EXPECT_EQ(String(Part{0, Text("a\tb\"c\\d\xc3\xa9\n"sv)}).view(),
            "0 \"a\\tb\\\"c\\\\d\xc3\xa9\\n\""sv);
}

TEST(StringTest, LeavesTheRecordAndAgreesThroughAPointer) {
  const Part part{-3, Text("x\xff\"y"sv)};
  const char* name = part.Name.data();
  const Text by_value = String(part);
  const Text by_pointer = String(&part);
  EXPECT_EQ(by_value.view(), "-3 \"x\\xff\\\"y\""sv);
  EXPECT_EQ(by_pointer.view(), by_value.view());
  // Each call makes a text of its own, even for the same record.
  EXPECT_NE(by_value.data(), by_pointer.data());
  EXPECT_EQ(part.Id, -3);
  EXPECT_EQ(part.Name.data(), name);
  EXPECT_EQ(part.Name.view(), "x\xff\"y"sv);
}

TEST(StringDeathTest, NullPointerIsFatal) {
  EXPECT_EXIT((void)String(static_cast<const Part*>(nullptr)), testing::ExitedWithCode(2),
              "^panic: value method main\\.Part\\.String called using nil \\*Part pointer\n");
}

// 7F is the one byte that takes six: a name of nothing else reaches the
// bound of 14 + 6n exactly.
TEST(StringTest, ANameOfDeleteCharactersFillsTheBound) {
  const std::string name(1000, '\x7f');
  const Text form = String(Part{kLowest, Text(name)});
  // The lowest id matters here as well: 11 characters, a space and two quotation marks are the 14,
  // and 1000 escapes of six make 6014 in all.
  ASSERT_EQ(form.size(), record::detail::TextFormRoom(name.size(), Text::kMaxSize));
  ASSERT_EQ(form.size(), 14 + 6 * name.size());
  std::string expected = "-2147483648 \"";
  for (std::size_t i = 0; i < name.size(); ++i) expected += "\\u007f";
  EXPECT_EQ(form.view(), expected + "\"");
}

TEST(TextFormRoomTest, IsTheBoundUpToTheLimit) {
  constexpr std::size_t kMax = Text::kMaxSize;
  // The division rounds down, so this is the last length whose bound stays within kMax; one more
  // byte passes it and must give kMax itself.
  constexpr std::size_t kLargestFitting = (kMax - 14) / 6;
  EXPECT_EQ(record::detail::TextFormRoom(0, kMax), 14U);
  EXPECT_EQ(record::detail::TextFormRoom(10, kMax), 74U);
  EXPECT_EQ(record::detail::TextFormRoom(kLargestFitting, kMax), 14 + 6 * kLargestFitting);
  EXPECT_EQ(record::detail::TextFormRoom(kLargestFitting + 1, kMax), kMax);
  EXPECT_EQ(record::detail::TextFormRoom(kMax, kMax), kMax);
  // Here 14 + 6n wraps for any width of size_t, so the limit has to be found without computing
  // that sum first.
  EXPECT_EQ(record::detail::TextFormRoom(std::numeric_limits<std::size_t>::max(), kMax), kMax);
  // A 32-bit size: 6n would wrap.
  EXPECT_EQ(record::detail::TextFormRoom(0xFFFFFFFFU, 0xFFFFFFFFU), 0xFFFFFFFFU);
}

// A form that outgrows its room fails as a text too long to make; it is
// never cut short, and nothing is written past the room.
TEST(WriteTextFormTest, FailsWhenTheFormDoesNotFit) {
  const test_support::WithoutNewHandler no_handler;
  // The first form fills its bound, 14 + 6 * 3 = 32 bytes. The others end their room inside plain
  // bytes, escapes of different widths, a copied character, or the marks around an empty name.
  const struct {
    std::int32_t id;
    std::string_view name;
  } kCases[] = {
      {kLowest, "\x7f\x7f\x7f"sv}, {5, "abc"sv},        {5, "ab\xff"sv},
      {5, "\xf3\xa0\x80\x81"sv},   {5, "\xd0\x9f\n"sv}, {-1, ""sv},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    const std::string form(String(Part{c.id, Text(c.name)}).view());
    // Every room from nothing to the exact size is tried. For 5 "abc", rooms 0 to 6 must throw and
    // 7 must succeed, so a limit that is off by one either way shows.
    for (std::size_t room = 0; room <= form.size(); ++room) {
      // The 16 bytes after the room are a guard the writer is not told about. They are real
      // memory, so a write past the room changes them and is caught below.
      std::vector<char> out(room + 16, '\xaa');
      if (room == form.size()) {
        EXPECT_EQ(record::detail::WriteTextForm(c.id, c.name, out.data(), room), form.size());
        EXPECT_EQ(std::string_view(out.data(), room), form);
      } else {
        EXPECT_THROW((void)record::detail::WriteTextForm(c.id, c.name, out.data(), room),
                     std::bad_alloc)
            << room;
      }
      // Checked after a throw as well as after a success: a failing write may leave part of the
      // form inside the room but nothing beyond it.
      EXPECT_EQ(std::string(out.begin() + static_cast<std::ptrdiff_t>(room), out.end()),
                std::string(16, '\xaa'));
    }
  }
}

// Every code point alone: copied exactly when it is printable (and not a
// quotation mark or backslash), else one escape of the right width.
TEST(StringTest, CopiesExactlyThePrintableCharacters) {
  for (char32_t c = 0; c < 0x110000; ++c) {
    // Surrogates are not characters that UTF-8 can encode, so they have no name to test here.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string name = test_support::EncodeUtf8(c);
    const Text form = String(Part{0, Text(name)});
    const std::string_view body = Body(form.view());
    const bool copied = text::IsPrintable(c) && c != '"' && c != '\\';
    ASSERT_EQ(body == name, copied) << std::hex << static_cast<std::uint32_t>(c);
    if (!copied) {
      // Reading back proves that the escape names the right character; the two checks after it fix
      // its shape. Only characters from 10000 up may use \U.
      ASSERT_EQ(test_support::Unescape(body), name) << std::hex << static_cast<std::uint32_t>(c);
      ASSERT_EQ(body[0], '\\');
      ASSERT_EQ(body[1] == 'U', c >= 0x10000) << std::hex << static_cast<std::uint32_t>(c);
    }
  }
}

// Names made of random bytes, or random characters, or both mixed.
class NameMaker {
 public:
  enum class Kind { kBytes, kCharacters, kMixed };

  std::string Make(Kind kind) {
    std::string name;
    // From 0 to 39 pieces, so empty names come up too.
    const std::uint32_t pieces = random_() % 40;
    for (std::uint32_t i = 0; i < pieces; ++i) {
      // The coin is tossed for mixed names only; the other kinds draw nothing here.
      const bool byte = kind == Kind::kBytes || (kind == Kind::kMixed && (random_() & 1) != 0);
      name += byte ? std::string(1, static_cast<char>(random_() & 0xFF)) : Character();
    }
    return name;
  }

 private:
  // A valid character from one of the ranges of 1, 2, 3 and 4 bytes.
  std::string Character() {
    for (;;) {
      // The low two bits choose the range and the bits above them the place in it, so one draw
      // serves for both.
      const std::uint32_t r = random_();
      char32_t c = 0;
      switch (r % 4) {
        case 0:
          c = (r >> 2) % 0x80;
          break;
        case 1:
          c = 0x80 + (r >> 2) % 0x780;
          // The largest remainder is 77F, and 80 + 77F = 7FF, the last character of two bytes. The
          // other ranges end at 7F, FFFF and 10FFFF in the same way.
          break;
        case 2:
          c = 0x800 + (r >> 2) % 0xF800;
          break;
        default:
          c = 0x10000 + (r >> 2) % 0x100000;
          break;
      }
      // Only the three-byte range can land on a surrogate; then a new draw is made, range
      // included.
      if (c < 0xD800 || c > 0xDFFF) return test_support::EncodeUtf8(c);
    }
  }

  // The fixed seed gives the same names on each run, so a failure can be repeated. The state runs
  // on from call to call, so adding or reordering calls changes the names that follow.
  std::mt19937 random_{20240601};
};

TEST(StringTest, AnyNameGivesPrintableUtf8ThatReadsBackToTheName) {
  NameMaker maker;
  for (const NameMaker::Kind kind :
       {NameMaker::Kind::kBytes, NameMaker::Kind::kCharacters, NameMaker::Kind::kMixed}) {
    for (int round = 0; round < 20000; ++round) {
      const std::string name = maker.Make(kind);
      // The product is unsigned and wraps, which spreads the ids over the whole range with both
      // signs: round 1 gives -1640531535. The multiplier is odd, so no id repeats among the rounds
      // of one kind.
      const std::int32_t id = static_cast<std::int32_t>(round * 2654435761U);
      const Text form = String(Part{id, Text(name)});
      const std::string_view bytes = form.view();
      SCOPED_TRACE(testing::PrintToString(name));
      ASSERT_LE(bytes.size(), 14 + 6 * name.size());
      // Only 20 to 7E and 80 up, and every character valid and printable.
      for (std::size_t pos = 0; pos < bytes.size();) {
        const auto byte = static_cast<std::uint8_t>(bytes[pos]);
        ASSERT_TRUE(byte >= 0x20 && byte != 0x7F) << pos;
        // Decoding starts where the last character ended, so the form is checked as whole
        // characters, and the step below relies on the length of a valid one.
        const text::Decoded decoded = text::DecodeUtf8(bytes.substr(pos));
        ASSERT_FALSE(decoded.IsInvalid()) << pos;
        ASSERT_TRUE(text::IsPrintable(decoded.code_point)) << pos;
        pos += static_cast<std::size_t>(decoded.length);
      }
      const std::string prefix = std::to_string(id) + " \"";
      ASSERT_EQ(bytes.substr(0, prefix.size()), prefix);
      ASSERT_EQ(bytes.back(), '"');
      ASSERT_EQ(test_support::Unescape(Body(bytes)), name);
      const std::optional<test_support::TextFormFields> read = test_support::ReadTextForm(bytes);
      // Must come before the fields are read: a failed ASSERT leaves the test, so an empty
      // optional is not dereferenced.
      ASSERT_TRUE(read.has_value());
      ASSERT_EQ(read->id, id);
      ASSERT_EQ(read->name, name);
    }
  }
}

// The reader that the checks above and the fuzzer rely on turns down every
// form that String must never write.
TEST(StringTest, ReadTextFormTakesOnlyWellMadeForms) {
  // Among the refused forms are ids out of range or not in shortest decimal, missing or extra
  // spaces and quotation marks, a closing mark that is itself escaped, upper-case hex digits, and
  // escapes for a surrogate or a value past 10FFFF.
  const struct {
    std::string_view form;
    bool well_made;
  } kForms[] = {
      {"0 \"\"", true},
      {"-2147483648 \"a\\\"\"", true},
      {"2147483647 \"\"", true},
      {"2147483648 \"\"", false},
      {"-2147483649 \"\"", false},
      {"-0 \"\"", false},
      {"05 \"\"", false},
      {"+5 \"\"", false},
      {" \"\"", false},
      {"5 \"", false},
      {"5  \"\"", false},
      {"5 \"\\\"", false},
      {"5 \"a\"b\"", false},
      {"5 \"\\q\"", false},
      {"5 \"\\xAB\"", false},
      {"5 \"\\ud800\"", false},
      {"5 \"\\U00110000\"", false},
      {"5 \"\" ", false},
  };
  for (const auto& c : kForms) {
    EXPECT_EQ(test_support::ReadTextForm(c.form).has_value(), c.well_made) << c.form;
  }
}

}  // namespace
