/*
 * Checks the record as a plain value: its zero state, making it from an id and a name, and copying
 * it. A copy starts on the same name bytes as its original, and later assignments to either one
 * must not show in the other.
 */
#include "record/part.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

namespace {

using record::Part;
using text::Text;
using namespace std::string_view_literals;

TEST(PartTest, ZeroRecordHasIdZeroAndAnEmptyName) {
  const Part part{};
  EXPECT_EQ(part.Id, 0);
  EXPECT_TRUE(part.Name.empty());
}

// Made without values over storage full of other bytes, as a local or a
// member would be, so that a field left unset shows.
TEST(PartTest, DefaultInitialisedRecordIsTheZeroRecord) {
  alignas(Part) unsigned char storage[sizeof(Part)];
  std::memset(storage, 0xAB, sizeof storage);
  // No parentheses or braces after Part: they would ask for value-initialisation, which can zero a
  // field that has no initialiser and so hide the mistake.
  Part* part = new (storage) Part;
  EXPECT_EQ(part->Id, 0);
  EXPECT_TRUE(part->Name.empty());
  EXPECT_EQ(record::String(part).view(), "0 \"\""sv);
  // The storage is a plain byte array, so the object placed in it is destroyed only by this call.
  part->~Part();
}

TEST(PartTest, IsMadeFromBothFieldsAndHoldsAnyIdAndAnyBytes) {
  const Part lowest{std::numeric_limits<std::int32_t>::min(), Text("a\0\xff"sv)};
  EXPECT_EQ(lowest.Id, std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(lowest.Name.view(), "a\0\xff"sv);
  const Part highest{std::numeric_limits<std::int32_t>::max(), Text::Static("x")};
  EXPECT_EQ(highest.Id, std::numeric_limits<std::int32_t>::max());
}

TEST(PartTest, CopiesShareTheNameButAreIndependent) {
  Part original{5, Text("name"sv)};
  Part copy = original;
  EXPECT_EQ(copy.Name.data(), original.Name.data());

  copy.Id = 7;
  copy.Name = Text("other"sv);
  EXPECT_EQ(original.Id, 5);
  EXPECT_EQ(original.Name.view(), "name"sv);

  original.Id = 9;
  original.Name = Text::Static("third");
  EXPECT_EQ(copy.Id, 7);
  EXPECT_EQ(copy.Name.view(), "other"sv);
}

}  // namespace
