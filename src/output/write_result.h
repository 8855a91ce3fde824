#ifndef OUTPUT_WRITE_RESULT_H_
#define OUTPUT_WRITE_RESULT_H_

#include <cstdint>

namespace output {

// The outcome of one write to standard output: how many of the given bytes
// were taken, and whether anything went wrong (then count is less than the
// number of bytes given).
struct WriteResult {
  std::int32_t count;
  bool failed;
};

}  // namespace output

#endif  // OUTPUT_WRITE_RESULT_H_
