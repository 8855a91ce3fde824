#ifndef OUTPUT_FATAL_H_
#define OUTPUT_FATAL_H_

#include <string_view>

namespace output {

// Reports a value method called through a null pointer on standard error,
// "panic: value method main.<type>.<method> called using nil *<type> pointer",
// and ends the process with status 2.
[[noreturn]] void PanicNilValueMethod(std::string_view type, std::string_view method) noexcept;

}  // namespace output

#endif  // OUTPUT_FATAL_H_
