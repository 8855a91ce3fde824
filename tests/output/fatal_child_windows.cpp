#include <windows.h>

#include "tests/output/fatal_child_platform.h"

namespace fatal_child {

// There is no address-space limit to set: every free range of the address
// space is reserved instead, in ever smaller pieces, so that no new block of
// any size that matters fits.
bool LeaveNoRoomFor(std::size_t /*bytes*/) {
  constexpr std::size_t kSmallest = std::size_t{64} << 10;
  for (std::size_t piece = std::size_t{1} << 30; piece >= kSmallest; piece /= 2) {
    while (::VirtualAlloc(nullptr, piece, MEM_RESERVE, PAGE_NOACCESS) != nullptr) {
    }
  }
  return true;
}

// The system hands the event to the process's console handler on a thread
// of its own, as it does for a key press.
void GetInterrupted() {
  if (!::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) return;
  for (;;) ::Sleep(INFINITE);
}

}  // namespace fatal_child
