#ifndef OUTPUT_PLATFORM_H_
#define OUTPUT_PLATFORM_H_

// The few services of the operating system that the output layer needs. Each
// platform implements them in a file of its own; nothing else in the project
// includes a system header.

#include <cstdint>
#include <string_view>

namespace output::platform {

// Writes `bytes` to standard error in one system write. The outcome is not
// reported: a report on a closed standard error is lost without a sign.
void WriteError(std::string_view bytes) noexcept;

// Ends the process at once with `status`: nothing is flushed, no destructor
// or exit handler runs.
[[noreturn]] void Exit(int status) noexcept;

}  // namespace output::platform

#endif  // OUTPUT_PLATFORM_H_
