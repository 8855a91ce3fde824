#ifndef OUTPUT_FATAL_H_
#define OUTPUT_FATAL_H_

#include <source_location>
#include <string_view>

namespace output {

// Reports a value method called through a null pointer on standard error,
// "panic: value method main.<type>.<method> called using nil *<type> pointer",
// and ends the process with status 2. `where` is the failing call.
[[noreturn]] void PanicNilValueMethod(
    std::string_view type, std::string_view method,
    std::source_location where = std::source_location::current()) noexcept;

// Reports a change made through a null pointer as a memory fault on standard
// error, "panic: runtime error: invalid memory address or nil pointer
// dereference", and ends the process with status 2. `where` is the failing
// call.
[[noreturn]] void PanicNilDereference(
    std::source_location where = std::source_location::current()) noexcept;

}  // namespace output

#endif  // OUTPUT_FATAL_H_
