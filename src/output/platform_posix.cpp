#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "output/platform.h"

namespace output::platform {

void WriteError(std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void Exit(int status) noexcept { ::_exit(status); }

// --- Standard output ---

// Terminals here take UTF-8 bytes as they are, so every open descriptor,
// terminal or not, is written as a file.
OutputStream OpenStandardOutput() noexcept {
  (void)std::signal(SIGPIPE, SIG_IGN);
  if (::fcntl(STDOUT_FILENO, F_GETFD) == -1) return {StreamKind::kNone, 0};
  return {StreamKind::kFile, static_cast<Handle>(STDOUT_FILENO)};
}

Written WriteToFile(Handle handle, std::string_view bytes) noexcept {
  const int descriptor = static_cast<int>(handle);
  for (;;) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written >= 0) return {static_cast<std::size_t>(written), false};
    if (errno != EINTR) return {0, true};
  }
}

Written WriteToConsole(Handle /*handle*/, std::u16string_view /*units*/) noexcept {
  return {0, true};
}

// --- Fatal errors ---

namespace {

volatile std::sig_atomic_t interrupt_status = 0;

void OnInterrupt(int /*signal*/) { ::_exit(interrupt_status); }

}  // namespace

std::uint32_t NullAccessFaultCode() noexcept { return 0xc0000005; }

void ExitOnInterrupt(int status) noexcept {
  interrupt_status = status;
  if (std::signal(SIGINT, &OnInterrupt) == SIG_IGN) (void)std::signal(SIGINT, SIG_IGN);
}

}  // namespace output::platform
