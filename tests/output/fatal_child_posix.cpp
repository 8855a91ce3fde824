#include <sys/resource.h>
#include <unistd.h>

#include "tests/output/fatal_child_platform.h"

namespace fatal_child {

namespace {
constexpr std::size_t kMiB = std::size_t{1} << 20;
}  // namespace

// An address-space limit of the block held and a little more.
bool LeaveNoRoomFor(std::size_t bytes) {
  const rlim_t limit_bytes = bytes + 48 * kMiB;
  const rlimit limit{limit_bytes, limit_bytes};
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// The test listens on descriptor 3 and answers with SIGINT.
void GetInterrupted() {
  if (::write(3, "r", 1) != 1) return;
  for (;;) ::pause();
}

}  // namespace fatal_child
