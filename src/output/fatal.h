#ifndef OUTPUT_FATAL_H_
#define OUTPUT_FATAL_H_

#include <string_view>

namespace output {

// Where a fatal error was raised. Made from the compiler's builtins, which
// every supported compiler has as default arguments (std::source_location is
// missing from some of them).
struct CallSite {
  const char* file;
  unsigned line;
  const char* function;

  [[nodiscard]] static constexpr CallSite Here(
      const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
      const char* function = __builtin_FUNCTION()) noexcept {
    return {file, line, function};
  }
};

// Reports a value method called through a null pointer on standard error,
// "panic: value method main.<type>.<method> called using nil *<type> pointer",
// and ends the process with status 2. `where` is the failing call.
[[noreturn]] void PanicNilValueMethod(std::string_view type, std::string_view method,
                                      CallSite where = CallSite::Here()) noexcept;

// Reports a change made through a null pointer as a memory fault on standard
// error, "panic: runtime error: invalid memory address or nil pointer
// dereference", and ends the process with status 2. `where` is the failing
// call.
[[noreturn]] void PanicNilDereference(CallSite where = CallSite::Here()) noexcept;

}  // namespace output

#endif  // OUTPUT_FATAL_H_
