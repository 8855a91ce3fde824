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
using text::detail::kNotTwoByte;
using text::detail::TwoByteIndex;

// What each run call must give: the count of leading bytes that pass, cut
// at the whole blocks; and what it must write there.
template <char kFirst>
bool IsKept(std::uint8_t byte) {
  return byte < 0x80 && !IsChangingLetter<kFirst>(byte);
}
bool IsAscii(std::uint8_t byte) { return byte < 0x80; }
template <char... kExcluded>
bool IsPrintableBut(std::uint8_t byte) {
  return byte >= 0x20 && byte <= 0x7E && ((byte != static_cast<std::uint8_t>(kExcluded)) && ...);
}

std::size_t ExpectedRun(const std::string& bytes, std::size_t block, bool (*passes)(std::uint8_t)) {
  const std::size_t whole = bytes.size() / block * block;
  std::size_t n = 0;
  while (n < whole && passes(static_cast<std::uint8_t>(bytes[n]))) ++n;
  return n;
}

template <char kFirst>
std::string CaseMapped(std::string bytes) {
  for (char& c : bytes) {
    if (IsChangingLetter<kFirst>(static_cast<std::uint8_t>(c))) c = static_cast<char>(c ^ 0x20);
  }
  return bytes;
}

// Runs every call of kernel `Blocks` on `bytes`, each reading from a buffer
// of exactly their size and writing into one of the same size with guard
// bytes after it, and checks it against the expectations above: the count,
// the bytes written up to it, and nothing written past the whole blocks.
template <typename Blocks>
void CheckRuns(const std::string& bytes) {
  SCOPED_TRACE(testing::PrintToString(bytes));
  constexpr std::size_t kBlock = Blocks::kSize;
  const std::vector<char> in(bytes.begin(), bytes.end());
  const std::size_t whole = bytes.size() / kBlock * kBlock;
  std::vector<char> out(bytes.size() + 8, '\x5a');
  const auto check_written = [&](const std::string& expected, std::size_t count) {
    EXPECT_EQ(std::string(out.data(), count), expected.substr(0, count));
    EXPECT_EQ(std::string(out.begin() + static_cast<std::ptrdiff_t>(whole), out.end()),
              std::string(out.size() - whole, '\x5a'));
  };

  EXPECT_EQ(Blocks::template CaseSkipRun<'a'>(in.data(), in.size()),
            ExpectedRun(bytes, kBlock, IsKept<'a'>));
  EXPECT_EQ(Blocks::template CaseSkipRun<'A'>(in.data(), in.size()),
            ExpectedRun(bytes, kBlock, IsKept<'A'>));

  const std::size_t ascii = ExpectedRun(bytes, kBlock, IsAscii);
  ASSERT_EQ(Blocks::template CaseMapRun<'a'>(in.data(), in.size(), out.data()), ascii);
  check_written(CaseMapped<'a'>(bytes), ascii);
  ASSERT_EQ(Blocks::template CaseMapRun<'A'>(in.data(), in.size(), out.data()), ascii);
  check_written(CaseMapped<'A'>(bytes), ascii);

  // Without exclusions, and excluding the two bytes the text form escapes.
  const std::size_t printable = ExpectedRun(bytes, kBlock, IsPrintableBut<>);
  ASSERT_EQ(Blocks::template CopyPrintableRun<>(in.data(), in.size(), out.data()), printable);
  check_written(bytes, printable);
  const std::size_t plain = ExpectedRun(bytes, kBlock, IsPrintableBut<'"', '\\'>);
  const std::size_t copied =
      Blocks::template CopyPrintableRun<'"', '\\'>(in.data(), in.size(), out.data());
  ASSERT_EQ(copied, plain);
  check_written(bytes, plain);

  // Each whole block as two-byte characters.
  for (std::size_t at = 0; at < whole; at += kBlock) {
    std::uint16_t indexes[kBlock / 2];
    bool all_two_byte = true;
    for (std::size_t i = at; i < at + kBlock; i += 2) {
      all_two_byte = all_two_byte && TwoByteIndex(in.data() + i) != kNotTwoByte;
    }
    ASSERT_EQ(Blocks::TwoByteIndexes(in.data() + at, indexes), all_two_byte) << at;
    if (!all_two_byte) continue;
    for (std::size_t i = 0; i < kBlock / 2; ++i) {
      EXPECT_EQ(indexes[i], TwoByteIndex(in.data() + at + 2 * i)) << at << " " << i;
    }
  }
}

template <typename Blocks>
class ByteBlocksTest : public testing::Test {};

using Kernels = text::detail::EachBlockKernel<testing::Types>;
TYPED_TEST_SUITE(ByteBlocksTest, Kernels);

// Every byte value at every position of runs up to five blocks long and a
// few bytes more, among neighbours of several kinds: a byte to stop at in
// the last position of a block, in the block that a long run is taken in,
// and past the whole blocks.
TYPED_TEST(ByteBlocksTest, StopsAtEachByteAtEachPosition) {
  constexpr std::size_t kSize = TypeParam::kSize;
  for (const char filler : {'x', 'a', 'Z', ' ', '\x80', '\xd0'}) {
    for (const std::size_t size : {kSize, 5 * kSize + 3}) {
      for (std::size_t at = 0; at < size; ++at) {
        for (int byte = 0; byte < 256; ++byte) {
          std::string bytes(size, filler);
          bytes[at] = static_cast<char>(byte);
          CheckRuns<TypeParam>(bytes);
          if (testing::Test::HasFailure()) return;
        }
      }
    }
  }
}

// Bytes from both sides of every bound the kernels test, mixed at random,
// so that each byte's answer is checked beside any neighbour, in runs of
// every size up to a few blocks.
TYPED_TEST(ByteBlocksTest, StopsRightInMixedRuns) {
  constexpr unsigned char kBounds[] = {0x00, 0x06, 0x07, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x40, 0x41,
                                       0x5A, 0x5B, 0x5C, 0x5D, 0x60, 0x61, 0x7A, 0x7B, 0x7E, 0x7F,
                                       0x80, 0x81, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xD0, 0xD1,
                                       0xDF, 0xE0, 0xE1, 0xEF, 0xF0, 0xF4, 0xFF};
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(TypeParam::kSize, '\0');
    for (char& c : bytes) c = static_cast<char>(kBounds[random() % std::size(kBounds)]);
    CheckRuns<TypeParam>(bytes);
    // A long plain run, then one of them.
    bytes.insert(0, random() % (6 * TypeParam::kSize), 'p');
    CheckRuns<TypeParam>(bytes);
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
        CheckRuns<TypeParam>(block);
        if (testing::Test::HasFailure()) return;
      }
    }
  }
}

}  // namespace
