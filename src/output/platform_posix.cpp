#include <fcntl.h>
#include <unistd.h>
#include <unwind.h>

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

// Far more than the program's deepest flow; ends a walk over a damaged stack.
constexpr int kMaxFrames = 256;

struct Walk {
  StackVisitor visit;
  void* context;
  int frames;
};

_Unwind_Reason_Code VisitFrame(_Unwind_Context* unwind, void* data) {
  auto& walk = *static_cast<Walk*>(data);
  // In a walk, the unwinder's frame address is the frame's own stack pointer
  // (the inner frame's canonical frame address).
  const StackFrame frame{_Unwind_GetIP(unwind), _Unwind_GetCFA(unwind),
                         _Unwind_GetRegionStart(unwind)};
  if (frame.pc == 0 || ++walk.frames > kMaxFrames) return _URC_NORMAL_STOP;
  return walk.visit(frame, walk.context) ? _URC_NO_REASON : _URC_NORMAL_STOP;
}

volatile std::sig_atomic_t interrupt_status = 0;

void OnInterrupt(int /*signal*/) { ::_exit(interrupt_status); }

}  // namespace

void WalkStack(StackVisitor visit, void* context) noexcept {
  Walk walk{visit, context, 0};
  _Unwind_Backtrace(&VisitFrame, &walk);
}

std::uint32_t NullAccessFaultCode() noexcept { return 0xc0000005; }

void ExitOnInterrupt(int status) noexcept {
  interrupt_status = status;
  if (std::signal(SIGINT, &OnInterrupt) == SIG_IGN) (void)std::signal(SIGINT, SIG_IGN);
}

}  // namespace output::platform
