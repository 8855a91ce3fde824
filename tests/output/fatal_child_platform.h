#ifndef TESTS_OUTPUT_FATAL_CHILD_PLATFORM_H_
#define TESTS_OUTPUT_FATAL_CHILD_PLATFORM_H_

// What the fatal-error child needs of its system, one file per platform.

#include <cstddef>

namespace fatal_child {

// Leaves the process no room for a new block of `bytes`, where it already
// holds one block as large. False when the system refuses.
[[nodiscard]] bool LeaveNoRoomFor(std::size_t bytes);

// Has the child interrupted as soon as it is ready, and waits: on POSIX by
// telling the test, which sends SIGINT; on Windows by raising Ctrl+C on the
// console of its own that the test gave it. Returns only when that fails.
void GetInterrupted();

}  // namespace fatal_child

#endif  // TESTS_OUTPUT_FATAL_CHILD_PLATFORM_H_
