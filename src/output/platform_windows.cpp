#include <windows.h>

#include "output/platform.h"

namespace output::platform {

void WriteError(std::string_view bytes) noexcept {
  const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
  if (handle == INVALID_HANDLE_VALUE) return;
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0) {
      return;
    }
    bytes.remove_prefix(written);
  }
}

void Exit(int status) noexcept {
  // TerminateProcess skips the DLL detach notifications that ExitProcess
  // sends, so no run-time library gets the chance to flush anything.
  ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
  ::ExitProcess(static_cast<UINT>(status));
}

}  // namespace output::platform
