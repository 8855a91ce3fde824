#ifndef OUTPUT_PLATFORM_H_
#define OUTPUT_PLATFORM_H_

// The few services of the operating system that the output layer needs. Each
// platform implements them in a file of its own; nothing else in the project
// includes a system header.

#include <cstdint>
#include <string_view>

namespace output::platform {

// Writes `bytes` to standard error in one system write. The outcome is not
// reported: a report on a closed standard error is lost without a sign.
void WriteError(std::string_view bytes) noexcept;

// Ends the process at once with `status`: nothing is flushed, no destructor
// or exit handler runs.
[[noreturn]] void Exit(int status) noexcept;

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
