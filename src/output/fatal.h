#ifndef OUTPUT_FATAL_H_
#define OUTPUT_FATAL_H_

// Fatal errors: a report on standard error, then the end of the process with
// status 2. Each piece of the report is written as soon as it is formed,
// nothing is flushed, and a report that cannot be written is lost without
// changing the status. Running out of memory ends the process the same way
// (the new-handler, installed before main), and so does an interrupt from the
// console, which writes nothing.

#include <cstddef>
#include <string_view>

#include "output/call_site.h"

namespace output {

// Reports a value method called through a null pointer on standard error,
// "panic: value method <qualified_type>.<method> called using nil *<type>
// pointer", then the trace, and ends the process with status 2. The message
// goes out in one write; past kMaxNilValueMessage bytes it is cut there.
// `qualified_type` is the type's name as the report gives it with its
// owner's (say "main.Part"), `type` the plain name ("Part"). `where` is the
// failing call.
[[noreturn]] void PanicNilValueMethod(std::string_view qualified_type, std::string_view type,
                                      std::string_view method,
                                      CallSite where = CallSite::Here()) noexcept;

// The longest message of PanicNilValueMethod, in bytes; it is formed on the
// stack.
inline constexpr std::size_t kMaxNilValueMessage = 256;

// Reports a change made through a null pointer as a memory fault on standard
// error, "panic: runtime error: invalid memory address or nil pointer
// dereference" and the fault line "[signal 0xc0000005 code=0x1 addr=0x0
// pc=0x…]" (pc: the calling code), then the trace, and ends the process with
// status 2. `where` is the failing call.
[[noreturn]] void PanicNilDereference(CallSite where = CallSite::Here()) noexcept;

namespace detail {

// Installs the new-handler, which reports running out of memory, and the
// console interrupt handler. Called once, before main, by the start-up.
void InstallFatalHandlers() noexcept;

}  // namespace detail

}  // namespace output

#endif  // OUTPUT_FATAL_H_
