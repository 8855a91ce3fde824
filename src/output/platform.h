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

// --- Fatal errors ---
//
// The stack walk of the trace, the fault code that the report shows, and the
// console interrupt.

// One frame of the calling flow. `stack_pointer` is the lowest address of the
// frame's stack area, so a local of the frame lies between it and the next
// outer frame's `stack_pointer`. `routine_start` is the first code address of
// the routine that `pc` lies in, or 0 when unknown.
struct StackFrame {
  std::uintptr_t pc;
  std::uintptr_t stack_pointer;
  std::uintptr_t routine_start;
};

// Called for each frame, innermost first; returning false ends the walk.
using StackVisitor = bool (*)(const StackFrame& frame, void* context) noexcept;

// Walks the frames of the calling flow, starting with the caller of
// WalkStack. Visits at most a bounded number of frames and never fails; where
// the platform cannot walk its stack it may visit none.
void WalkStack(StackVisitor visit, void* context) noexcept;

// The system code that the report gives for an access to the null address:
// the access violation code of Windows, on every platform.
[[nodiscard]] std::uint32_t NullAccessFaultCode() noexcept;

// From now on, an interrupt from the console (Ctrl+C) ends the process at
// once with `status`, writing nothing and flushing nothing. Other console and
// process events keep their default handling. An interrupt that the process
// was started ignoring stays ignored.
void ExitOnInterrupt(int status) noexcept;

}  // namespace output::platform

#endif  // OUTPUT_PLATFORM_H_
