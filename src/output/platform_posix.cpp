#include <unistd.h>

#include <cerrno>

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

}  // namespace output::platform
