#include <windows.h>

#include <algorithm>

#include "output/platform.h"

namespace output::platform {
namespace {

// The most that one WriteFile or WriteConsoleW call is asked to take.
constexpr std::size_t kMaxPerCall = 0x7fffffff;

[[nodiscard]] HANDLE ToHandle(Handle handle) noexcept {
  return reinterpret_cast<HANDLE>(handle);  // NOLINT(performance-no-int-to-ptr)
}

[[nodiscard]] DWORD ClampedSize(std::size_t size) noexcept {
  return static_cast<DWORD>(std::min(size, kMaxPerCall));
}

}  // namespace

void WriteError(std::string_view bytes) noexcept {
  const HANDLE handle = ::GetStdHandle(STD_ERROR_HANDLE);
  if (handle == INVALID_HANDLE_VALUE) return;
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), ClampedSize(bytes.size()), &written, nullptr) ||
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

// --- Standard output ---

// A write to a pipe whose reader has gone fails here without a signal, so
// there is nothing to switch off.
OutputStream OpenStandardOutput() noexcept {
  const HANDLE handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (handle == INVALID_HANDLE_VALUE) {
    return {StreamKind::kNone, 0};
  }
  DWORD mode = 0;
  const StreamKind kind =
      ::GetConsoleMode(handle, &mode) ? StreamKind::kConsole : StreamKind::kFile;
  return {kind, reinterpret_cast<Handle>(handle)};
}

Written WriteToFile(Handle handle, std::string_view bytes) noexcept {
  DWORD written = 0;
  const BOOL ok =
      ::WriteFile(ToHandle(handle), bytes.data(), ClampedSize(bytes.size()), &written, nullptr);
  return {written, !ok};
}

Written WriteToConsole(Handle handle, std::u16string_view units) noexcept {
  DWORD written = 0;
  const BOOL ok =
      ::WriteConsoleW(ToHandle(handle), units.data(), ClampedSize(units.size()), &written, nullptr);
  return {written, !ok};
}

// --- Fatal errors ---

namespace {

volatile LONG interrupt_status = 0;

// Runs on a thread of its own that the system starts for the event. Ctrl+C
// and Ctrl+Break end the process; closing, log-off and shutdown go on to the
// default handling.
BOOL WINAPI OnConsoleEvent(DWORD event) noexcept {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  Exit(static_cast<int>(interrupt_status));
}

}  // namespace

std::uint32_t NullAccessFaultCode() noexcept {
  return static_cast<std::uint32_t>(EXCEPTION_ACCESS_VIOLATION);
}

// A process started with Ctrl+C ignored is never told of it, handler or not.
void ExitOnInterrupt(int status) noexcept {
  interrupt_status = status;
  (void)::SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
}

}  // namespace output::platform
