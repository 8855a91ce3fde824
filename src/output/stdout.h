#ifndef OUTPUT_STDOUT_H_
#define OUTPUT_STDOUT_H_

#include <string_view>

#include "output/write_result.h"

namespace output {

// Writes `bytes` (at most Text::kMaxSize of them) to the process's standard
// output, set up once before main: to a file or pipe unchanged in one system
// write, to a console as characters. Holds the stream's lock for the whole
// write, so writes never interleave. Reports nothing: a stream that is
// missing, closed or full gives a count short of bytes.size() and `failed`.
WriteResult WriteStandardOutput(std::string_view bytes) noexcept;

namespace detail {

// Finds standard output and sets it up. Called once, before main, by the
// start-up; anything that writes earlier sets it up on its first write.
void SetUpStandardOutput() noexcept;

}  // namespace detail

}  // namespace output

#endif  // OUTPUT_STDOUT_H_
