#ifndef TEXT_BYTE_BLOCKS_H_
#define TEXT_BYTE_BLOCKS_H_

// Blocks of bytes looked at all at once, for the loops over names: a run of
// ASCII that needs no work is found, or copied, a block at a time. Two
// kernels give the same answers: WordBlocks, eight bytes in a 64-bit word,
// on every target; and on x86-64, Sse2Blocks, sixteen bytes in an SSE2
// register. FastBlocks is the one the operations use; the tests run both.
//
// Each call reads exactly kSize bytes from `in` and, where it writes, writes
// exactly kSize bytes to `out`, at any alignment. Most give a count of bytes
// at the front of the block: kSize when the whole block qualifies.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) && defined(__x86_64__)
#define TEXT_HAVE_SSE2_BLOCKS 1
#include <emmintrin.h>
#else
#define TEXT_HAVE_SSE2_BLOCKS 0
#endif

namespace text::detail {

// The 26 ASCII letters that a case change turns to the other case, from
// `first` ('a' for upper case, 'A' for lower case): exactly bit 0x20 changes.
template <char kFirst>
[[nodiscard]] constexpr bool IsChangingLetter(std::uint8_t byte) noexcept {
  return static_cast<unsigned>(byte - static_cast<std::uint8_t>(kFirst)) < 26;
}

// A byte that the text form copies as it is: 20 to 7E, but not 22 or 5C.
[[nodiscard]] constexpr bool IsPlainByte(std::uint8_t byte) noexcept {
  return byte >= 0x20 && byte <= 0x7E && byte != '"' && byte != '\\';
}

// `byte` in each of the eight bytes of a word.
[[nodiscard]] constexpr std::uint64_t EachByte(unsigned byte) noexcept {
  return 0x0101010101010101U * byte;
}

// Eight bytes in a 64-bit word. Each byte's answer is its own high bit; the
// sums below never carry from one byte into the next.
struct WordBlocks {
  static constexpr std::size_t kSize = 8;

  // How many bytes at the front are ASCII and not one of the letters that
  // change.
  template <char kFirst>
  [[nodiscard]] static std::size_t CaseSkip(const char* in) noexcept {
    const std::uint64_t word = Load(in);
    return Leading((word | Letters<kFirst>(word)) & kHigh);
  }

  // Writes the block with each letter that changes turned to the other
  // case; gives how many bytes at the front are ASCII.
  template <char kFirst>
  static std::size_t CaseMap(const char* in, char* out) noexcept {
    const std::uint64_t word = Load(in);
    Store(out, word ^ (Letters<kFirst>(word) >> 2));
    return Leading(word & kHigh);
  }

  // Writes the block as it is; gives how many bytes at the front are plain.
  static std::size_t CopyPlain(const char* in, char* out) noexcept {
    const std::uint64_t word = Load(in);
    Store(out, word);
    const std::uint64_t low = word & kLow7;
    const std::uint64_t control = ~(low + EachByte(0x80 - 0x20));  // below 20
    const std::uint64_t del = low + EachByte(0x80 - 0x7F);         // 7F
    const std::uint64_t quote = ~((low ^ EachByte('"')) + kLow7);
    const std::uint64_t backslash = ~((low ^ EachByte('\\')) + kLow7);
    return Leading((word | control | del | quote | backslash) & kHigh);
  }

  // When the block is kSize / 2 complete two-byte characters, writes their
  // indexes (text/two_byte.h) to `indexes` and gives true.
  static bool TwoByteIndexes(const char* in, std::uint16_t* indexes) noexcept {
    const std::uint64_t word = Load(in);
    // Taken as four 16-bit lanes: the lead byte low, the second byte high.
    constexpr std::uint64_t kLanes = 0x0001000100010001U;
    const bool seconds = (word & kLanes * 0xC000) == kLanes * 0x8000;  // 80..BF
    const bool leads = (word & kLanes * 0x00E0) == kLanes * 0x00C0;    // C0..DF
    // Not C0 or C1: each lane's bits 1E are not all clear.
    const bool not_overlong =
        (((word & kLanes * 0x1E) + kLanes * 0x7FFF) & kLanes * 0x8000) == kLanes * 0x8000;
    if (!(seconds && leads && not_overlong)) return false;
    for (std::size_t i = 0; i < kSize / 2; ++i) {
      const auto lane = static_cast<unsigned>(word >> (16 * i));
      indexes[i] = static_cast<std::uint16_t>(((lane & 0x1F) << 6 | (lane >> 8 & 0x3F)) - 0x80);
    }
    return true;
  }

 private:
  static constexpr std::uint64_t kHigh = EachByte(0x80);
  static constexpr std::uint64_t kLow7 = EachByte(0x7F);

  // The bytes in memory order, the first one lowest.
  static std::uint64_t Load(const char* in) noexcept {
    std::uint64_t word;
    std::memcpy(&word, in, sizeof word);
    return std::endian::native == std::endian::little ? word : Reversed(word);
  }
  static void Store(char* out, std::uint64_t word) noexcept {
    if (std::endian::native != std::endian::little) word = Reversed(word);
    std::memcpy(out, &word, sizeof word);
  }
  static constexpr std::uint64_t Reversed(std::uint64_t word) noexcept {
    std::uint64_t reversed = 0;
    for (std::size_t i = 0; i < kSize; ++i, word >>= 8) reversed = reversed << 8 | (word & 0xFF);
    return reversed;
  }

  // The high bit of each ASCII byte that is one of the letters from kFirst.
  template <char kFirst>
  static constexpr std::uint64_t Letters(std::uint64_t word) noexcept {
    const std::uint64_t low = word & kLow7;
    const std::uint64_t from_first = low + EachByte(0x80U - kFirst);
    const std::uint64_t past_last = low + EachByte(0x80U - kFirst - 26);
    return from_first & ~past_last & ~word & kHigh;
  }

  // How many bytes come before the first one whose high bit is set.
  static std::size_t Leading(std::uint64_t high_bits) noexcept {
    return high_bits == 0 ? kSize : static_cast<std::size_t>(std::countr_zero(high_bits)) / 8;
  }
};

#if TEXT_HAVE_SSE2_BLOCKS

// Sixteen bytes in an SSE2 register. The comparisons are signed, so a byte
// from 80 up is below every ASCII bound.
struct Sse2Blocks {
  static constexpr std::size_t kSize = 16;

  template <char kFirst>
  [[nodiscard]] static std::size_t CaseSkip(const char* in) noexcept {
    const __m128i block = Load(in);
    return Leading(_mm_movemask_epi8(_mm_or_si128(block, Letters<kFirst>(block))));
  }

  template <char kFirst>
  static std::size_t CaseMap(const char* in, char* out) noexcept {
    const __m128i block = Load(in);
    const __m128i flip = _mm_and_si128(Letters<kFirst>(block), _mm_set1_epi8(0x20));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_xor_si128(block, flip));
    return Leading(_mm_movemask_epi8(block));
  }

  static std::size_t CopyPlain(const char* in, char* out) noexcept {
    const __m128i block = Load(in);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
    const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8(0x1F)),
                                            _mm_cmplt_epi8(block, _mm_set1_epi8(0x7F)));
    const __m128i escaped = _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')),
                                         _mm_cmpeq_epi8(block, _mm_set1_epi8('\\')));
    return Leading(~_mm_movemask_epi8(_mm_andnot_si128(escaped, printable)) & 0xFFFF);
  }

  static bool TwoByteIndexes(const char* in, std::uint16_t* indexes) noexcept {
    // Each pair less C2 (the lead byte, low in its 16-bit lane) and 80 (the
    // second byte), bytewise: a valid lead lies from 0 to 1D and a valid
    // second byte from 0 to 3F, and nothing above them saturates to 0.
    const __m128i pairs = _mm_sub_epi8(Load(in), _mm_set1_epi16(static_cast<short>(0x80C2)));
    const __m128i past = _mm_subs_epu8(pairs, _mm_set1_epi16(0x3F1D));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(past, _mm_setzero_si128())) != 0xFFFF) return false;
    const __m128i lead = _mm_and_si128(pairs, _mm_set1_epi16(0xFF));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(indexes),
                     _mm_or_si128(_mm_slli_epi16(lead, 6), _mm_srli_epi16(pairs, 8)));
    return true;
  }

 private:
  static __m128i Load(const char* in) noexcept {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  }

  template <char kFirst>
  static __m128i Letters(__m128i block) noexcept {
    return _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8(kFirst - 1)),
                         _mm_cmplt_epi8(block, _mm_set1_epi8(kFirst + 26)));
  }

  // How many bytes come before the first one whose bit is set in `mask`.
  static std::size_t Leading(int mask) noexcept {
    return mask == 0 ? kSize
                     : static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
};

using FastBlocks = Sse2Blocks;

#else

using FastBlocks = WordBlocks;

#endif

}  // namespace text::detail

#endif  // TEXT_BYTE_BLOCKS_H_
