#include "record/case_form.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/kernel_inputs.h"
#include "tests/support/reference_case_form.h"
#include "tests/support/reference_utf8.h"
#include "text/case.h"

namespace {

using record::detail::CaseDirection;
using record::detail::CaseForm;
using namespace std::string_view_literals;

// The form by the reference, in `direction`.
std::optional<std::string> ReferenceForm(std::string_view name, CaseDirection direction) {
  return test_support::ReferenceCaseForm(
      name, direction == CaseDirection::kUpper ? &text::ToUpper : &text::ToLower);
}

template <typename Blocks>
class CaseFormTest : public testing::Test {
 protected:
  // Checks both directions on `name`, read from a text of exactly its size.
  static void Check(std::string_view name) {
    const text::Text exact(name);
    for (const CaseDirection direction : {CaseDirection::kUpper, CaseDirection::kLower}) {
      const std::optional<text::Text> form = CaseForm<Blocks>(exact.view(), direction);
      const std::optional<std::string> expected = ReferenceForm(name, direction);
      ASSERT_EQ(form.has_value(), expected.has_value())
          << testing::PrintToString(name) << (direction == CaseDirection::kUpper ? " up" : " low");
      if (form) {
        ASSERT_EQ(form->view(), *expected) << testing::PrintToString(name)
                                           << (direction == CaseDirection::kUpper ? " up" : " low");
      }
    }
  }

  static constexpr std::size_t kBlock = Blocks::kSize;
};

using Kernels = text::detail::EachBlockKernel<testing::Types>;
TYPED_TEST_SUITE(CaseFormTest, Kernels);

// Texts of every size up to a few blocks, made of one unit repeated, and
// the same with one character that changes put at each position: at the
// last byte of a block, across a block's end, at the end of the text.
TYPED_TEST(CaseFormTest, ChangesAtEveryPositionOfEverySize) {
  const std::string_view kFillers[] = {"x"sv,        "X"sv,        "1"sv,
                                       "\xd0\x9f"sv, "\xd0\xbf"sv, "\xe4\xb8\xad"sv};
  const std::string_view kChanges[] = {
      "a"sv,
      "Z"sv,
      "\xd1\x80"sv,
      "\xd0\xa0"sv,  // one and two bytes
      "\xc4\xb1"sv,
      "\xc9\x90"sv,
      "\xc8\xba"sv,  // two become one, three
      "\xe2\x84\xaa"sv,
      "\xe1\xba\x9e"sv,
      "\xf0\x90\x90\xa8"sv,  // three become one, two; four
      "\xff"sv,
      "\xd0"sv,
      "\xe2\x80"sv,  // invalid, cut short
  };
  test_support::ForEachPieceInRuns(kFillers, kChanges, 5 * TestFixture::kBlock,
                                   [](const std::string& name) { TestFixture::Check(name); });
}

// ASCII with a two-byte character at every byte offset, so that it lies
// across each block boundary once.
TYPED_TEST(CaseFormTest, TwoByteCharactersAtEveryOffset) {
  for (std::size_t size = 0; size <= 4 * TestFixture::kBlock + 3; ++size) {
    for (std::size_t at = 0; at <= size; ++at) {
      for (const std::string_view c : {"\xd1\x91"sv, "\xd0\x81"sv, "\xc3\x9f"sv, "\xc4\xb0"sv}) {
        std::string name(size, 'q');
        name.insert(at, c);
        TestFixture::Check(name);
        name.assign(size, 'Q');
        name.insert(at, c);
        TestFixture::Check(name);
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

// Names of random pieces, from runs of Cyrillic to single invalid bytes.
TYPED_TEST(CaseFormTest, AgreesWithTheReferenceOnRandomNames) {
  const std::string_view kPieces[] = {
      "a"sv,
      "Q"sv,
      " "sv,
      "7"sv,
      "\x00"sv,
      "\x7f"sv,
      "\xd0\xbf"sv,
      "\xd1\x80"sv,
      "\xd0\x9f"sv,
      "\xd0\xa0"sv,
      "\xd1\x91"sv,
      "\xc3\x9f"sv,
      "\xc2\xb5"sv,
      "\xc4\xb1"sv,
      "\xc4\xb0"sv,
      "\xc9\x90"sv,
      "\xc8\xba"sv,
      "\xcf\x82"sv,
      "\xe2\x84\xaa"sv,
      "\xe1\xba\x9e"sv,
      "\xe4\xb8\xad"sv,
      "\xef\xbf\xbd"sv,
      "\xf0\x9f\x98\x80"sv,
      "\xf0\x90\x90\xa8"sv,
      "\xff"sv,
      "\x80"sv,
      "\xc0\xaf"sv,
      "\xd0"sv,
      "\xed\xa0\x80"sv,
      "\xf4\x90\x80\x80"sv,
  };
  std::mt19937 random(11);
  for (int round = 0; round < 20000; ++round) {
    TestFixture::Check(test_support::RandomRunsOfPieces(random, kPieces, random() % 96, 12));
    if (testing::Test::HasFailure()) return;
  }
}

// Every scalar value, once in a row with the others and once alone after a
// letter that changes.
TYPED_TEST(CaseFormTest, AgreesWithTheReferenceOnEveryCharacter) {
  TestFixture::Check(test_support::EveryScalarValue());
  for (char32_t c = 0x80; c < 0x800; ++c) {
    TestFixture::Check(test_support::EncodeUtf8(c));
    TestFixture::Check("a" + test_support::EncodeUtf8(c));
    TestFixture::Check(std::string(TestFixture::kBlock - 1, 'A') + test_support::EncodeUtf8(c));
  }
}

// Every kernel keeps the room it was given: the largest growth (two bytes
// to three) throughout, then invalid bytes (one to three), in long names.
TYPED_TEST(CaseFormTest, LongestFormsFitTheirRoom) {
  for (std::size_t count = 0; count < 3 * TestFixture::kBlock; ++count) {
    std::string name;
    for (std::size_t i = 0; i < count; ++i) name += "\xc9\x90";
    TestFixture::Check(name);
    TestFixture::Check(name + std::string(count, '\xff'));
    TestFixture::Check("\xc9\x90" + std::string(count, '\xff') + name);
  }
}

}  // namespace
