/*
 * Checks the line FormatLine builds from booleans and records. A local record type supplies its
 * text form through a String overload that argument-dependent lookup finds, and that overload logs
 * its calls in a global, which lets the second test check their number and order.
 */
#include "output/print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "record/part.h"

namespace {

using output::FormatLine;
using namespace std::string_view_literals;

// A value with a text form, as the printer sees a record: String(&value).
struct Labelled {
  std::string_view label;
};

std::string g_asked;  // the labels whose text form was asked, in order

text::Text String(const Labelled* value) {
  g_asked += value->label;
  return text::Text(value->label);
}

struct Case {
  const char* what;
  // Deferred, so that each line is built inside the test loop, under its own trace, and not during
  // static initialisation.
  std::function<text::Text()> format;
  std::string_view line;
};

// Quoting belongs to a record's own String: the line feed in the Part's name comes out as a
// backslash and an n, while Labelled's raw carriage return and zero byte pass through unchanged.
const Case kCases[] = {
    {"no operands", [] { return FormatLine(); }, "\n"},
    {"true", [] { return FormatLine(true); }, "true\n"},
    {"false", [] { return FormatLine(false); }, "false\n"},
    {"true false", [] { return FormatLine(true, false); }, "true false\n"},
    {"a record and true", [] { return FormatLine(Labelled{"16 \"\xd0\x9f\""}, true); },
     "16 \"\xd0\x9f\" true\n"},
    {"a record and false", [] { return FormatLine(Labelled{"0 \"a b\""}, false); },
     "0 \"a b\" false\n"},
    {"a Part and true",
     [] {
       return FormatLine(record::Part{16, text::Text::Static("\xd0\x9f\n")}, true);
     },
     "16 \"\xd0\x9f\\n\" true\n"},
    {"a text form taken as it is", [] { return FormatLine(Labelled{" \r\0 "sv}); }, " \r\0 \n"sv},
    {"two records", [] { return FormatLine(Labelled{"1 \"\""}, Labelled{"2 \"\""}); },
     "1 \"\" 2 \"\"\n"},
};

TEST(FormatLineTest, JoinsOperandsBySingleSpacesAndEndsWithALineFeed) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.format().view(), c.line);
  }
}

TEST(FormatLineTest, AsksEachTextFormOnceInOrder) {
  // The table test also appends to this log.
  g_asked.clear();
  const text::Text line = FormatLine(Labelled{"a"}, true, Labelled{"b"}, Labelled{"c"});
  EXPECT_EQ(line.view(), "a true b c\n");
  EXPECT_EQ(g_asked, "abc");
}

}  // namespace
