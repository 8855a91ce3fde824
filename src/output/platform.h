#ifndef OUTPUT_PLATFORM_H_
#define OUTPUT_PLATFORM_H_

// The few services of the operating system that the output layer needs. Each
// platform implements them in a file of its own; nothing else in the project
// includes a system header.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace output::platform {

// Writes `bytes` to standard error in one system write. The outcome is not
// reported: a report on a closed standard error is lost without a sign.
void WriteError(std::string_view bytes) noexcept;

// Ends the process at once with `status`: nothing is flushed, no destructor
// or exit handler runs.
[[noreturn]] void Exit(int status) noexcept;

// --- Standard output ---

// An open stream as the platform files see it: a descriptor on POSIX, a
// HANDLE on Windows.
using Handle = std::uintptr_t;

// What standard output is, settled once at start-up.
enum class StreamKind {
  kNone,     // the system gave no stream: nothing can be written
  kConsole,  // shown as characters: written with WriteToConsole
  kFile,     // a file, pipe or anything else: written with WriteToFile
};

struct OutputStream {
  StreamKind kind;
  Handle handle;  // meaningless for kNone
};

// Finds standard output and tells what it is: kNone only when the system
// has no stream for it at all (on Windows a null handle is still kFile, and
// its writes fail); kConsole exactly when the system reports a console.
// Also makes a write to a pipe whose reader has gone fail instead of ending
// the process. Called once, before main.
[[nodiscard]] OutputStream OpenStandardOutput() noexcept;

// The outcome of one system write: the amount the system took (bytes, or
// UTF-16 units for a console) and whether it reported a failure.
struct Written {
  std::size_t taken;
  bool failed;
};

// Passes `bytes` unchanged to one system write (tried again only when it was
// interrupted before it took anything). Whatever the write did not take is
// not offered again.
[[nodiscard]] Written WriteToFile(Handle handle, std::string_view bytes) noexcept;

// Hands `units` (UTF-16) to the console in one system call; the console may
// take only the front of them. Never called for a stream that is not kConsole.
[[nodiscard]] Written WriteToConsole(Handle handle, std::u16string_view units) noexcept;

}  // namespace output::platform

#endif  // OUTPUT_PLATFORM_H_
