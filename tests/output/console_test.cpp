/*
 * Feeds UTF-8 bytes to a ConsoleWriter and compares the UTF-16 units that reach a recording sink
 * with the ones expected. A table drives the writer through sequences of writes, in which a
 * character cut off by one write stays in the writer until later bytes complete it or rule it out.
 * Two further tests vary the sink instead, making it accept few units per call or fail after some
 * calls. Held bytes carry over between writes, so each case starts with a fresh writer and sink.
 */
#include "output/console.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

using output::ConsoleWriter;
using namespace std::string_view_literals;

// A console that records what it is shown. It takes at most `take` units per
// call, and after `calls_before_failure` calls it fails.
class FakeConsole final : public output::ConsoleSink {
 public:
  explicit FakeConsole(std::size_t take = SIZE_MAX, std::size_t calls_before_failure = SIZE_MAX)
      : take_(take), calls_left_(calls_before_failure) {}

  std::size_t Show(std::u16string_view units) noexcept override {
    // Zero is this sink's sign of failure, so an offer of no units, which could only be answered
    // with zero, counts as an error.
    EXPECT_FALSE(units.empty());
    if (calls_left_ == 0) return 0;
    --calls_left_;
    // With a take of 7 and 10 units offered, 7 are recorded and 7 returned; the writer has to
    // offer the other 3 again. The cut ignores surrogate pairs.
    const std::size_t taken = std::min(units.size(), take_);
    shown.append(units.substr(0, taken));
    return taken;
  }

  std::u16string shown;

 private:
  std::size_t take_;
  std::size_t calls_left_;
};

// The sample line, 43 bytes.
constexpr auto kLine =
    "16 \"\xd0\x9f\xd0\xa0\xd0\x9e\xd0\x93\xd0\xa0\xd0\x90\xd0\x9c\xd0\x9c"
    "\xd0\x98\xd0\xa0\xd0\x9e\xd0\x92\xd0\x90\xd0\x9d\xd0\x98\xd0\x95\" true\n"sv;

struct Write {
  std::string_view bytes;
  std::u16string_view shown;  // what this write shows
};

struct Case {
  const char* what;
  std::vector<Write> writes;
  // An unfinished tail shows up here, since it never reaches `shown`.
  std::string_view held_at_end;
};

// Each byte that cannot be part of a character gives its own U+FFFD: E2 80 followed by "A" shows
// two of them, then the A. Literals such as "\x9f" "abcdef" are split because a hex escape would
// otherwise take in the letters after it.
const Case kCases[] = {
    {"the sample line", {{kLine, u"16 \"ПРОГРАММИРОВАНИЕ\" true\n"}}, ""},
    {"a character split over two writes", {{"\xd0", u""}, {"\x9f", u"П"}}, ""},
    {"a pictograph, whole", {{"\xf0\x9f\x98\x80", u"\U0001F600"}}, ""},
    {"a pictograph in three writes",
     {{"\xf0", u""}, {"\x9f\x98", u""}, {"\x80", u"\U0001F600"}},
     ""},
    {"text, then a cut-off character", {{"ab\xd0", u"ab"}, {"\x9f\n", u"П\n"}}, ""},
    {"a held byte, then a long write",
     {{"\xd0", u""},
      {"\x9f"
       "abcdef",
       u"Пabcdef"}},
     ""},
    {"two held bytes finished by a longer write",
     {{"\xf0\x9f", u""}, {"\x98\x80!", u"\U0001F600!"}},
     ""},
    {"a held byte kept over an empty write", {{"\xd0", u""}, {"", u""}, {"\x9f", u"П"}}, ""},
    {"a held byte not continued", {{"\xd0", u""}, {"A", u"\uFFFDA"}}, ""},
    {"a held byte, then a whole character", {{"\xd0", u""}, {"\xd0\x9f", u"\uFFFDП"}}, ""},
    {"two held bytes not continued", {{"\xe2\x80", u""}, {"A", u"\uFFFD\uFFFDA"}}, ""},
    {"a held lead that its next byte rules out", {{"\xe0", u""}, {"\x80", u"\uFFFD\uFFFD"}}, ""},
    {"held until complete", {{"\xe2", u""}, {"\x80", u""}, {"\x8b", u"\u200B"}}, ""},
    {"a cut-off tail left held", {{"a\xe2\x80", u"a"}}, "\xe2\x80"},
    {"invalid bytes at the end are not held", {{"a\xff", u"a\uFFFD"}, {"\x80", u"\uFFFD"}}, ""},
    {"an overlong start is not held", {{"\xe0\x80", u"\uFFFD\uFFFD"}}, ""},
    {"a surrogate start is not held", {{"\xed\xa0", u"\uFFFD\uFFFD"}}, ""},
    {"a start above U+10FFFF is not held", {{"\xf4\x90", u"\uFFFD\uFFFD"}}, ""},
    {"C0 and C1 begin nothing", {{"\xc0", u"\uFFFD"}, {"\xc1", u"\uFFFD"}}, ""},
    {"a well-formed U+FFFD", {{"\xef\xbf\xbd", u"\uFFFD"}}, ""},
    {"a zero byte", {{"a\0b"sv, u"a\0b"sv}}, ""},
};

TEST(ConsoleWriterTest, ShowsCharactersAndHoldsOnlyACutOffTail) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    FakeConsole console;
    ConsoleWriter writer;
    for (const Write& write : c.writes) {
      // The writer keeps its held bytes from one write to the next, but the record is emptied so
      // that `shown` covers this write alone.
      console.shown.clear();
      const output::WriteResult result = writer.Write(write.bytes, console);
      // Held bytes count as written: a lone D0 shows nothing and still gives a count of 1.
      EXPECT_EQ(result.count, static_cast<std::int32_t>(write.bytes.size()));
      EXPECT_FALSE(result.failed);
      EXPECT_EQ(console.shown, write.shown);
    }
    EXPECT_EQ(writer.held(), c.held_at_end);
  }
}

TEST(ConsoleWriterTest, OffersAgainWhatTheConsoleTookInPart) {
  // Long enough for several batches, with pairs of surrogates falling across
  // the console's takes and the batch ends.
  std::string bytes;
  std::u16string expected;
  for (int i = 0; i < 3000; ++i) {
    // Each round adds 7 bytes and 4 units, the last two a surrogate pair. A first take of 7 units
    // therefore ends between the halves of the second pair.
    bytes += "a\xd0\x9f\xf0\x9f\x98\x80";
    expected += u"aП\U0001F600";
  }
  for (const std::size_t take : {std::size_t{1}, std::size_t{7}, SIZE_MAX}) {
    SCOPED_TRACE(take);
    FakeConsole console(take);
    ConsoleWriter writer;
    const output::WriteResult result = writer.Write(bytes, console);
    EXPECT_EQ(result.count, static_cast<std::int32_t>(bytes.size()));
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(console.shown, expected);
  }
}

TEST(ConsoleWriterTest, AFailingConsoleGivesCountZero) {
  const std::string bytes(5000, 'x');
  for (const std::size_t calls : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
    SCOPED_TRACE(calls);
    FakeConsole console(100, calls);
    ConsoleWriter writer;
    const output::WriteResult result = writer.Write(bytes, console);
    // The count is zero even when part of the text was shown: with 3 calls of 100 units, 300 are
    // recorded before the fourth call fails.
    EXPECT_EQ(result.count, 0);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(console.shown, std::u16string(calls * 100, u'x'));
  }
}

}  // namespace
