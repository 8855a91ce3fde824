#ifndef TEXT_BYTE_BLOCKS_H_
#define TEXT_BYTE_BLOCKS_H_

// Blocks of bytes looked at all at once, for the loops over names: a run of
// ASCII that needs no work is found, or copied, a block at a time. Two
// kernels give the same answers: WordBlocks, eight bytes in a 64-bit word,
// on every target; and on x86-64, Sse2Blocks, sixteen bytes in an SSE2
// register. FastBlocks is the one the operations use; the list at the end
// names every kernel of the target, for code made for each and its tests.
//
// The run calls look at the whole blocks of in[0, size) from the front and
// stop in the first block that holds a byte they stop at; they give the
// number of bytes in front of that byte, or of all the whole blocks when
// there is none. Where they write, they write whole blocks, that last one
// included, to out[0, size) rounded down to a whole block; the bytes past
// the count are to be written again. Nothing needs to be aligned.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// `byte` in each of the eight bytes of a word.
[[nodiscard]] constexpr std::uint64_t EachByte(unsigned byte) noexcept {
  return 0x0101010101010101U * byte;
}

// Eight bytes in a 64-bit word. Each byte's answer is its own high bit; the
// sums below never carry from one byte into the next.
struct WordBlocks {
  static constexpr std::size_t kSize = 8;

  // Stops at a byte from 80 up and at the letters that change.
  template <char kFirst>
  [[nodiscard]] static std::size_t CaseSkipRun(const char* in, std::size_t size) noexcept {
    std::size_t done = 0;
    for (; size - done >= kSize; done += kSize) {
      const std::uint64_t word = Load(in + done);
      const std::uint64_t stops = (word | Letters<kFirst>(word)) & kHigh;
      if (stops != 0) return done + Leading(stops);
    }
    return done;
  }

  // Writes each block with the letters that change turned to the other
  // case; stops at a byte from 80 up.
  template <char kFirst>
  static std::size_t CaseMapRun(const char* in, std::size_t size, char* out) noexcept {
    std::size_t done = 0;
    for (; size - done >= kSize; done += kSize) {
      const std::uint64_t word = Load(in + done);
      Store(out + done, word ^ (Letters<kFirst>(word) >> 2));
      if ((word & kHigh) != 0) return done + Leading(word & kHigh);
    }
    return done;
  }

  // Writes each block as it is; stops at a byte outside 20 to 7E and at
  // each of kExcluded.
  template <char... kExcluded>
  static std::size_t CopyPrintableRun(const char* in, std::size_t size, char* out) noexcept {
    std::size_t done = 0;
    for (; size - done >= kSize; done += kSize) {
      const std::uint64_t word = Load(in + done);
      Store(out + done, word);
      const std::uint64_t low = word & kLow7;
      const std::uint64_t control = ~(low + EachByte(0x80 - 0x20));  // below 20
      const std::uint64_t del = low + EachByte(0x80 - 0x7F);         // 7F
      const std::uint64_t excluded =
          (std::uint64_t{0} | ... |
           ~((low ^ EachByte(static_cast<std::uint8_t>(kExcluded))) + kLow7));
      const std::uint64_t stops = (word | control | del | excluded) & kHigh;
      if (stops != 0) return done + Leading(stops);
    }
    return done;
  }

  // When the block in[0, kSize) is kSize / 2 complete two-byte characters,
  // writes their indexes (text/two_byte.h) to `indexes` and gives true.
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
    return static_cast<std::size_t>(std::countr_zero(high_bits)) / 8;
  }
};

#if TEXT_HAVE_SSE2_BLOCKS

// Sixteen bytes in an SSE2 register. After a first block that passes, as
// most short runs do not, a run is taken four blocks at a time, all four
// read before any is written (a write whose address matches a later read's
// in its low 12 bits would hold that read back), and the block that stops
// it is then found one block at a time. The comparisons
// are signed, so a byte from 80 up is below every ASCII bound; a byte to
// stop at has its sign bit set in the masks below.
struct Sse2Blocks {
  static constexpr std::size_t kSize = 16;

  template <char kFirst>
  [[nodiscard]] static std::size_t CaseSkipRun(const char* in, std::size_t size) noexcept {
    if (size < kSize) return 0;
    if (const int stops = _mm_movemask_epi8(CaseStops<kFirst>(Load(in))); stops != 0) {
      return Leading(stops);
    }
    std::size_t done = kSize;
    for (; size - done >= 4 * kSize; done += 4 * kSize) {
      const __m128i stops = _mm_or_si128(
          _mm_or_si128(CaseStops<kFirst>(Load(in + done)), CaseStops<kFirst>(Load(in + done + 16))),
          _mm_or_si128(CaseStops<kFirst>(Load(in + done + 32)),
                       CaseStops<kFirst>(Load(in + done + 48))));
      if (_mm_movemask_epi8(stops) != 0) break;
    }
    for (; size - done >= kSize; done += kSize) {
      const int stops = _mm_movemask_epi8(CaseStops<kFirst>(Load(in + done)));
      if (stops != 0) return done + Leading(stops);
    }
    return done;
  }

  template <char kFirst>
  static std::size_t CaseMapRun(const char* in, std::size_t size, char* out) noexcept {
    return WriteRun(
        in, size, out, [](__m128i block) { return CaseMapped<kFirst>(block); },
        [](__m128i block) { return block; });
  }

  template <char... kExcluded>
  static std::size_t CopyPrintableRun(const char* in, std::size_t size, char* out) noexcept {
    return WriteRun(
        in, size, out, [](__m128i block) { return block; },
        [](__m128i block) { return PrintableStops<kExcluded...>(block); });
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
  static void Store(char* out, __m128i block) noexcept {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
  }

  // The writing runs: each block written as `map` makes it, the run stopped
  // at the first byte whose sign bit `stops` sets in its block.
  template <typename Map, typename Stops>
  static std::size_t WriteRun(const char* in, std::size_t size, char* out, Map map,
                              Stops stops) noexcept {
    if (size < kSize) return 0;
    const __m128i first = Load(in);
    Store(out, map(first));
    if (const int mask = _mm_movemask_epi8(stops(first)); mask != 0) return Leading(mask);
    std::size_t done = kSize;
    for (; size - done >= 4 * kSize; done += 4 * kSize) {
      const __m128i a = Load(in + done);
      const __m128i b = Load(in + done + 16);
      const __m128i c = Load(in + done + 32);
      const __m128i d = Load(in + done + 48);
      Store(out + done, map(a));
      Store(out + done + 16, map(b));
      Store(out + done + 32, map(c));
      Store(out + done + 48, map(d));
      const __m128i any =
          _mm_or_si128(_mm_or_si128(stops(a), stops(b)), _mm_or_si128(stops(c), stops(d)));
      if (_mm_movemask_epi8(any) != 0) break;
    }
    for (; size - done >= kSize; done += kSize) {
      const __m128i block = Load(in + done);
      Store(out + done, map(block));
      const int mask = _mm_movemask_epi8(stops(block));
      if (mask != 0) return done + Leading(mask);
    }
    return done;
  }

  // All ones in each byte that is one of the letters from kFirst.
  template <char kFirst>
  static __m128i Letters(__m128i block) noexcept {
    return _mm_and_si128(_mm_cmpgt_epi8(block, _mm_set1_epi8(kFirst - 1)),
                         _mm_cmplt_epi8(block, _mm_set1_epi8(kFirst + 26)));
  }
  template <char kFirst>
  static __m128i CaseStops(__m128i block) noexcept {
    return _mm_or_si128(block, Letters<kFirst>(block));
  }
  template <char kFirst>
  static __m128i CaseMapped(__m128i block) noexcept {
    return _mm_xor_si128(block, _mm_and_si128(Letters<kFirst>(block), _mm_set1_epi8(0x20)));
  }
  // Below 20 (bytes from 80 up among them), 7F and each of kExcluded.
  template <char... kExcluded>
  static __m128i PrintableStops(__m128i block) noexcept {
    __m128i stops = _mm_or_si128(_mm_cmplt_epi8(block, _mm_set1_epi8(0x20)),
                                 _mm_cmpeq_epi8(block, _mm_set1_epi8(0x7F)));
    ((stops = _mm_or_si128(stops, _mm_cmpeq_epi8(block, _mm_set1_epi8(kExcluded)))), ...);
    return stops;
  }

  // How many bytes come before the first one whose bit is set in `mask`.
  static std::size_t Leading(int mask) noexcept {
    return static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
};

#endif

// Whether a block of two-byte characters for Blocks::TwoByteIndexes may
// begin at bytes[at]: a whole block is left, and the byte there may lead
// one. Saves trying a block at the ASCII byte that ends a run of them.
template <typename Blocks>
[[nodiscard]] constexpr bool TwoByteBlockMayStart(std::string_view bytes, std::size_t at) noexcept {
  return bytes.size() - at >= Blocks::kSize && static_cast<std::uint8_t>(bytes[at]) >= 0xC2;
}

// Every kernel of the target, the portable one first: EachBlockKernel<List>
// is List<kernel...>, for typed tests, and TEXT_FOR_EACH_BLOCK_KERNEL(X)
// expands to X(kernel) for each, to instantiate code made for each kernel.
#if TEXT_HAVE_SSE2_BLOCKS
template <template <typename...> class List>
using EachBlockKernel = List<WordBlocks, Sse2Blocks>;
#define TEXT_FOR_EACH_BLOCK_KERNEL(X) X(::text::detail::WordBlocks) X(::text::detail::Sse2Blocks)
using FastBlocks = Sse2Blocks;
#else
template <template <typename...> class List>
using EachBlockKernel = List<WordBlocks>;
#define TEXT_FOR_EACH_BLOCK_KERNEL(X) X(::text::detail::WordBlocks)
using FastBlocks = WordBlocks;
#endif

}  // namespace text::detail

#endif  // TEXT_BYTE_BLOCKS_H_
