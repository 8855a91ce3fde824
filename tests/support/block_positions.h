#ifndef TESTS_SUPPORT_BLOCK_POSITIONS_H_
#define TESTS_SUPPORT_BLOCK_POSITIONS_H_

// Names that put one piece at every position of runs of every length, for
// the kernels that work a block at a time: the piece lands at the last byte
// of a block, across a block's end and at the end of the text.

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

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

}  // namespace test_support

#endif  // TESTS_SUPPORT_BLOCK_POSITIONS_H_
