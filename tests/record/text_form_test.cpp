#include "record/text_form.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "record/part.h"
#include "tests/support/kernel_inputs.h"
#include "tests/support/reference_utf8.h"
#include "tests/support/unescape.h"
#include "tests/support/without_new_handler.h"
#include "text/printable.h"

namespace {

using record::detail::TextFormRoom;
using record::detail::WriteTextFormWith;
using namespace std::string_view_literals;

// The quoted body of a name, one character at a time by the rules, with
// the decoder written from RFC 3629's table.
std::string ReferenceBody(std::string_view name) {
  std::string body;
  const auto hex = [&body](char kind, std::uint32_t value, int digits) {
    char digits_text[16];
    std::snprintf(digits_text, sizeof digits_text, "%0*x", digits, value);
    body += '\\';
    body += kind;
    body += digits_text;
  };
  for (std::size_t at = 0; at < name.size();) {
    const text::Decoded d = test_support::ReferenceDecode(name.substr(at));
    const auto byte = static_cast<std::uint8_t>(name[at]);
    if (d.IsInvalid()) {
      hex('x', byte, 2);
    } else if (d.code_point == '"' || d.code_point == '\\') {
      body += '\\';
      body += static_cast<char>(d.code_point);
    } else if (text::IsPrintable(d.code_point)) {
      body += name.substr(at, static_cast<std::size_t>(d.length));
    } else if (d.code_point >= 0x07 && d.code_point <= 0x0D) {
      body += '\\';
      body += "abtnvfr"[d.code_point - 0x07];
    } else if (d.code_point < 0x20) {
      hex('x', d.code_point, 2);
    } else if (d.code_point < 0x10000) {
      hex('u', d.code_point, 4);
    } else {
      hex('U', d.code_point, 8);
    }
    at += static_cast<std::size_t>(d.length);
  }
  return body;
}

template <typename Blocks>
class TextFormKernelTest : public testing::Test {
 protected:
  // The form of `name` made with this kernel, read from a copy of exactly
  // its size, in room of exactly the bound.
  static std::string Form(std::int32_t id, std::string_view name) {
    const std::vector<char> exact(name.begin(), name.end());
    std::vector<char> out(TextFormRoom(name.size(), 0xFFFFFFFF));
    const std::size_t size = WriteTextFormWith<Blocks>(
        id, std::string_view(exact.data(), exact.size()), out.data(), out.size());
    return std::string(out.data(), size);
  }

  static void Check(std::string_view name) {
    ASSERT_EQ(Form(-5, name), "-5 \"" + ReferenceBody(name) + "\"") << testing::PrintToString(name);
  }

  static constexpr std::size_t kBlock = Blocks::kSize;
};

using Kernels = text::detail::EachBlockKernel<testing::Types>;
TYPED_TEST_SUITE(TextFormKernelTest, Kernels);

// Runs of plain bytes and of two-byte characters of every length up to a
// few blocks, with one byte or character that is not copied as it is at
// every position: the last byte of a block, across a block's end, the end.
TYPED_TEST(TextFormKernelTest, EscapesAtEveryPositionOfEverySize) {
  const std::string_view kFillers[] = {"p"sv, "\xd0\x9f"sv, "\xc3\xa9"sv, "\xe4\xb8\xad"sv};
  const std::string_view kOthers[] = {
      "\""sv,       "\\"sv,       "\n"sv,       "\x7f"sv,         "\x00"sv,
      "\xc2\x85"sv, "\xc2\xad"sv, "\xcd\xb8"sv, "\xe2\x80\x8b"sv, "\xf3\xa0\x80\x81"sv,
      "\xff"sv,     "\x80"sv,     "\xd0"sv,     "\xe2\x80"sv,     "\xed\xa0\x80"sv,
      "\xc0\xaf"sv, "\xd0\x9f"sv, "q"sv,
  };
  test_support::ForEachPieceInRuns(kFillers, kOthers, 5 * TestFixture::kBlock,
                                   [](const std::string& name) { TestFixture::Check(name); });
}

// Random names: runs of one piece, as in real names, and single pieces.
TYPED_TEST(TextFormKernelTest, AgreesWithTheReferenceOnRandomNames) {
  const std::string_view kPieces[] = {
      "a"sv,
      " "sv,
      "\""sv,
      "\\"sv,
      "\t"sv,
      "\x01"sv,
      "\x7f"sv,
      "\xd0\xbf"sv,
      "\xd1\x80"sv,
      "\xc2\xa0"sv,
      "\xc2\xa1"sv,
      "\xcc\x81"sv,
      "\xd7\x90"sv,
      "\xdf\xbf"sv,
      "\xe2\x80\x8b"sv,
      "\xe4\xb8\xad"sv,
      "\xef\xbf\xbd"sv,
      "\xef\xbf\xbf"sv,
      "\xf0\x9f\x98\x80"sv,
      "\xf4\x8f\xbf\xbf"sv,
      "\xff"sv,
      "\x80"sv,
      "\xc1\xbf"sv,
      "\xd0"sv,
      "\xed\xa0\x80"sv,
  };
  std::mt19937 random(13);
  for (int round = 0; round < 20000; ++round) {
    TestFixture::Check(test_support::RandomRunsOfPieces(random, kPieces, random() % 100, 24));
    if (testing::Test::HasFailure()) return;
  }
}

// Every scalar value in a row, and every two-byte one after a plain run.
TYPED_TEST(TextFormKernelTest, AgreesWithTheReferenceOnEveryCharacter) {
  TestFixture::Check(test_support::EveryScalarValue());
  for (char32_t c = 0x80; c < 0x800; ++c) {
    TestFixture::Check(std::string(TestFixture::kBlock - 1, 'p') + test_support::EncodeUtf8(c));
  }
}

// In room short of the form by any amount, writing fails as a text too
// long and writes nothing past the room; in room enough it fits exactly.
// The names are long enough for whole blocks of each kind.
TYPED_TEST(TextFormKernelTest, NeverWritesPastItsRoom) {
  const test_support::WithoutNewHandler no_handler;
  const std::size_t kBlock = TestFixture::kBlock;
  std::string cyrillic;
  for (std::size_t i = 0; i < 3 * kBlock; ++i) cyrillic += "\xd0\xbf";
  const std::string names[] = {
      std::string(4 * kBlock + 5, 'p'),
      cyrillic,
      std::string(2 * kBlock, 'p') + cyrillic + "\x7f\xff",
      std::string(3 * kBlock, '\x7f'),
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(testing::PrintToString(name));
    const std::string form = TestFixture::Form(-1, name);
    for (std::size_t room = 0; room <= form.size(); ++room) {
      std::vector<char> out(room + 32, '\xaa');
      if (room == form.size()) {
        ASSERT_EQ(WriteTextFormWith<TypeParam>(-1, name, out.data(), room), form.size());
        EXPECT_EQ(std::string_view(out.data(), room), form);
      } else {
        EXPECT_THROW((void)WriteTextFormWith<TypeParam>(-1, name, out.data(), room), std::bad_alloc)
            << room;
      }
      ASSERT_EQ(std::string(out.begin() + static_cast<std::ptrdiff_t>(room), out.end()),
                std::string(32, '\xaa'))
          << room;
    }
  }
}

// String starts with room for a plain name and grows it where the form
// outgrows that: a plain run of every length up to past the first room,
// then pieces that take more than their bytes, which outgrow it at every
// place; and a long name whose rate changes on the way, so that the room
// grows more than once.
TEST(TextFormTest, StringGrowsItsRoomWhereTheFormOutgrowsIt) {
  const std::string_view kGrowing[] = {"\x7f"sv, "\n"sv, "\xff"sv, "\xe2\x80\x8b"sv,
                                       "\xf3\xa0\x80\x81"sv};
  std::vector<std::string> names;
  for (const std::string_view piece : kGrowing) {
    for (std::size_t plain = 0; plain <= 80; ++plain) {
      for (const std::size_t count : {1, 2, 3, 5, 8, 13, 40}) {
        std::string name(plain, 'p');
        for (std::size_t i = 0; i < count; ++i) name += piece;
        names.push_back(name + "\xd0\x9f");
      }
    }
  }
  const std::size_t kLong = std::size_t{1} << 16;
  names.push_back(std::string(kLong, 'p') + std::string(kLong, '\n') + std::string(kLong, '\x7f'));
  for (const std::string& name : names) {
    ASSERT_EQ(String(record::Part{-5, text::Text(name)}).view(),
              "-5 \"" + ReferenceBody(name) + "\"")
        << testing::PrintToString(name);
  }
}

}  // namespace
