#include <windows.h>

#include <string>

#include "tests/output/fatal_child_platform.h"
#include "tests/support/child_process.h"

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

// The test waits for the event named after this process, then sends Ctrl+C.
void SignalReadyAndWait() {
  const std::string name = testing_support::ReadyEventName(::GetCurrentProcessId());
  const HANDLE ready = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, name.c_str());
  if (ready == nullptr || !::SetEvent(ready)) return;
  for (;;) ::Sleep(INFINITE);
}

}  // namespace fatal_child
