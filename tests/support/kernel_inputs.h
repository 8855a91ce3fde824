#ifndef TESTS_SUPPORT_KERNEL_INPUTS_H_
#define TESTS_SUPPORT_KERNEL_INPUTS_H_

// Inputs for the kernels that work a block at a time: a piece at every
// position of runs of every length (so it lands at the last byte of a block,
// across a block's end and at the end of the text), random runs of pieces,
// and every scalar value.

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "tests/support/reference_utf8.h"

namespace test_support {

// Calls `check(name)` for runs of 0 to `max_count` copies of each filler,
// and for each run with each piece inserted at every filler boundary.
// Stops at the first failure, so that one fault reports once.
template <typename Check>
void ForEachPieceInRuns(std::span<const std::string_view> fillers,
                        std::span<const std::string_view> pieces, std::size_t max_count,
                        Check check) {
  for (const std::string_view filler : fillers) {
    std::string run;
    for (std::size_t count = 0; count <= max_count; ++count, run += filler) {
      check(run);
      for (const std::string_view piece : pieces) {
        for (std::size_t at = 0; at <= run.size(); at += filler.size()) {
          std::string name = run;
          name.insert(at, piece);
          check(name);
          if (testing::Test::HasFailure()) return;
        }
      }
    }
  }
}

// A random name of about `size` bytes or more: runs of 1 to `max_run`
// copies of one piece, as in real names, and single pieces between them.
inline std::string RandomRunsOfPieces(std::mt19937& random,
                                      std::span<const std::string_view> pieces, std::size_t size,
                                      std::size_t max_run) {
  std::string name;
  while (name.size() < size) {
    const std::string_view piece = pieces[random() % pieces.size()];
    for (std::size_t n = 1 + (random() % 2) * (random() % max_run); n > 0; --n) name += piece;
  }
  return name;
}

// Every scalar value, in order, as UTF-8.
inline std::string EveryScalarValue() {
  std::string all;
  for (char32_t c = 0; c < 0x110000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) all += EncodeUtf8(c);
  }
  return all;
}

}  // namespace test_support

#endif  // TESTS_SUPPORT_KERNEL_INPUTS_H_
