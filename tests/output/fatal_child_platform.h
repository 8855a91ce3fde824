#ifndef TESTS_OUTPUT_FATAL_CHILD_PLATFORM_H_
#define TESTS_OUTPUT_FATAL_CHILD_PLATFORM_H_

// What the fatal-error child needs of its system, one file per platform.

#include <cstddef>

namespace fatal_child {

// Leaves the process no room for a new block of `bytes`, where it already
// holds one block as large. False when the system refuses.
[[nodiscard]] bool LeaveNoRoomFor(std::size_t bytes);

// Tells the test that the child is ready to be interrupted, then waits for
// the interrupt. Returns only when the test cannot be told.
void SignalReadyAndWait();

}  // namespace fatal_child

#endif  // TESTS_OUTPUT_FATAL_CHILD_PLATFORM_H_
