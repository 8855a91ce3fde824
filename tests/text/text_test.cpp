/*
 * Checks who owns the bytes behind a Text by comparing data() pointers as well as contents, since
 * equal contents alone cannot tell sharing from copying. A Text made from a view has its own
 * bytes, while Static keeps the literal's address and copies keep their source's. A TextBuffer is
 * filled through data(), then Finish turns that same storage into a Text.
 */
#include "text/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace {

using text::Text;
using text::TextBuffer;
using namespace std::string_view_literals;

TEST(TextTest, EmptyTextHasNoBytes) {
  const Text empty;
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.view(), ""sv);
  EXPECT_EQ(Text(""sv).size(), 0u);
}

TEST(TextTest, HoldsAnyBytesWithTheirLength) {
  const auto bytes = "a\0b\xff\xc0"sv;
  const Text text(bytes);
  EXPECT_EQ(text.size(), 5u);
  EXPECT_EQ(text.view(), bytes);
  EXPECT_NE(text.data(), bytes.data()) << "the bytes are copied when the text is made";
}

TEST(TextTest, StaticTextRefersToTheLiteral) {
  static constexpr auto kLiteral = "\xd0\x9f"sv;
  const Text text = Text::Static(kLiteral);
  EXPECT_EQ(text.data(), kLiteral.data());
  const Text copy = text;
  EXPECT_EQ(copy.data(), kLiteral.data());
}

TEST(TextTest, CopiesShareTheBytesAndOutliveTheSource) {
  const char* bytes = nullptr;
  Text copy;
  {
    // The temporary string dies at the end of this statement, so the checks below also need the
    // Text to hold its own bytes.
    const Text original(std::string(1000, 'x'));
    bytes = original.data();
    copy = original;
    const Text another(original);  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(another.data(), bytes);
  }
  EXPECT_EQ(copy.data(), bytes);
  EXPECT_EQ(copy.view(), std::string(1000, 'x'));
}

TEST(TextTest, AssignmentReleasesTheOldBytesAndKeepsSelfAssignmentWhole) {
  Text text("old"sv);
  text = Text("new"sv);
  EXPECT_EQ(text.view(), "new"sv);
  const Text& same = text;
  // Releasing the old bytes before taking the new ones would lose the very bytes being assigned
  // here.
  text = same;
  EXPECT_EQ(text.view(), "new"sv);
  Text moved = std::move(text);
  EXPECT_EQ(moved.view(), "new"sv);
}

TEST(TextBufferTest, FinishSealsTheWrittenBytesWithoutCopying) {
  TextBuffer buffer(8);
  std::memcpy(buffer.data(), "abc", 3);
  const char* bytes = buffer.data();
  const Text text = buffer.Finish(3);
  EXPECT_EQ(text.view(), "abc"sv);
  EXPECT_EQ(text.data(), bytes);
  EXPECT_TRUE(TextBuffer(4).Finish(0).empty());
}

TEST(TextBufferTest, GrowKeepsTheBytesWrittenInTheNewRoom) {
  TextBuffer buffer(4);
  std::memcpy(buffer.data(), "abcd", 4);
  // Only the first 3 of the 4 bytes must survive: the next write starts at offset 3, and 3 + 6
  // fills the capacity of 9.
  buffer.Grow(9, 3);
  ASSERT_EQ(buffer.capacity(), 9U);
  std::memcpy(buffer.data() + 3, "XYZ123", 6);
  EXPECT_EQ(buffer.Finish(9).view(), "abcXYZ123"sv);
}

TEST(TextBufferTest, TextLongerThanTheLimitIsAnAllocationFailure) {
  // On a 32-bit target the buffer itself cannot be had; either way the text
  // is never made.
  EXPECT_THROW(
      {
        TextBuffer buffer(Text::kMaxSize + 1);
        (void)buffer.Finish(Text::kMaxSize + 1);
      },
      std::bad_alloc);
}

}  // namespace
