#include "text/byte_blocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "text/two_byte.h"

namespace {

using text::detail::IsChangingLetter;
using text::detail::IsPlainByte;
using text::detail::kNotTwoByte;
using text::detail::TwoByteIndex;

// What each kernel call must give, byte by byte.
template <char kFirst>
std::size_t ExpectedCaseSkip(const std::string& block) {
  std::size_t n = 0;
  while (n < block.size() && static_cast<std::uint8_t>(block[n]) < 0x80 &&
         !IsChangingLetter<kFirst>(static_cast<std::uint8_t>(block[n]))) {
    ++n;
  }
  return n;
}

template <char kFirst>
std::string ExpectedCaseMap(std::string block) {
  for (char& c : block) {
    if (IsChangingLetter<kFirst>(static_cast<std::uint8_t>(c))) c = static_cast<char>(c ^ 0x20);
  }
  return block;
}

std::size_t ExpectedAscii(const std::string& block) {
  std::size_t n = 0;
  while (n < block.size() && static_cast<std::uint8_t>(block[n]) < 0x80) ++n;
  return n;
}

std::size_t ExpectedPlain(const std::string& block) {
  std::size_t n = 0;
  while (n < block.size() && IsPlainByte(static_cast<std::uint8_t>(block[n]))) ++n;
  return n;
}

// Runs every call of kernel `Blocks` on `block` (kSize bytes), each reading
// from a buffer of exactly that size and writing into one with guard bytes
// after it, and checks it against the expectations above.
template <typename Blocks>
void CheckBlock(const std::string& block) {
  ASSERT_EQ(block.size(), Blocks::kSize);
  SCOPED_TRACE(testing::PrintToString(block));
  const std::vector<char> in(block.begin(), block.end());
  std::vector<char> out(Blocks::kSize + 8, '\x5a');
  const auto written = [&] { return std::string(out.data(), Blocks::kSize); };
  const auto guards_intact = [&] {
    return std::string(out.end() - 8, out.end()) == std::string(8, '\x5a');
  };

  EXPECT_EQ(Blocks::template CaseSkip<'a'>(in.data()), ExpectedCaseSkip<'a'>(block));
  EXPECT_EQ(Blocks::template CaseSkip<'A'>(in.data()), ExpectedCaseSkip<'A'>(block));

  EXPECT_EQ(Blocks::template CaseMap<'a'>(in.data(), out.data()), ExpectedAscii(block));
  EXPECT_EQ(written(), ExpectedCaseMap<'a'>(block));
  EXPECT_EQ(Blocks::template CaseMap<'A'>(in.data(), out.data()), ExpectedAscii(block));
  EXPECT_EQ(written(), ExpectedCaseMap<'A'>(block));

  EXPECT_EQ(Blocks::CopyPlain(in.data(), out.data()), ExpectedPlain(block));
  EXPECT_EQ(written(), block);
  EXPECT_TRUE(guards_intact());

  std::uint16_t indexes[Blocks::kSize / 2];
  bool all_two_byte = true;
  for (std::size_t i = 0; i < Blocks::kSize; i += 2) {
    all_two_byte = all_two_byte && TwoByteIndex(in.data() + i) != kNotTwoByte;
  }
  ASSERT_EQ(Blocks::TwoByteIndexes(in.data(), indexes), all_two_byte);
  if (all_two_byte) {
    for (std::size_t i = 0; i < Blocks::kSize / 2; ++i) {
      EXPECT_EQ(indexes[i], TwoByteIndex(in.data() + 2 * i)) << i;
    }
  }
}

template <typename Blocks>
class ByteBlocksTest : public testing::Test {};

// On a target without SSE2 the fast kernel is the word kernel: both runs
// then test the same code.
using Kernels = testing::Types<text::detail::WordBlocks, text::detail::FastBlocks>;
TYPED_TEST_SUITE(ByteBlocksTest, Kernels);

// Every byte value at every position, among neighbours of several kinds.
TYPED_TEST(ByteBlocksTest, AnswersForEachByteAtEachPosition) {
  constexpr std::size_t kSize = TypeParam::kSize;
  for (const char filler : {'x', 'a', 'Z', ' ', '\x80', '\xd0'}) {
    for (std::size_t at = 0; at < kSize; ++at) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string block(kSize, filler);
        block[at] = static_cast<char>(byte);
        CheckBlock<TypeParam>(block);
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

// Blocks of bytes from both sides of every bound the kernels test, mixed at
// random, so that each byte's answer is checked beside any neighbour.
TYPED_TEST(ByteBlocksTest, AnswersForMixedBlocks) {
  constexpr unsigned char kBounds[] = {0x00, 0x06, 0x07, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x40, 0x41,
                                       0x5A, 0x5B, 0x5C, 0x5D, 0x60, 0x61, 0x7A, 0x7B, 0x7E, 0x7F,
                                       0x80, 0x81, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xD0, 0xD1,
                                       0xDF, 0xE0, 0xE1, 0xEF, 0xF0, 0xF4, 0xFF};
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string block(TypeParam::kSize, '\0');
    for (char& c : block) c = static_cast<char>(kBounds[random() % std::size(kBounds)]);
    CheckBlock<TypeParam>(block);
    if (testing::Test::HasFailure()) return;
  }
}

// Runs of two-byte characters with one pair made bad at each position: a
// lead byte from C0 up or below, a second byte outside 80..BF.
TYPED_TEST(ByteBlocksTest, FindsEachPairThatIsNoTwoByteCharacter) {
  constexpr std::size_t kSize = TypeParam::kSize;
  const std::string good = "\xc2\x80\xdf\xbf\xd0\xbf\xd1\x80\xc3\xa9\xce\xa3\xd7\x90\xd9\x84";
  for (std::size_t pair = 0; pair < kSize / 2; ++pair) {
    for (int lead = 0; lead < 256; ++lead) {
      for (const int second : {0x00, 0x7F, 0x80, 0xA5, 0xBF, 0xC0, 0xFF}) {
        std::string block = good.substr(0, kSize);
        block[2 * pair] = static_cast<char>(lead);
        block[2 * pair + 1] = static_cast<char>(second);
        CheckBlock<TypeParam>(block);
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

}  // namespace
