#ifndef OUTPUT_CALL_SITE_H_
#define OUTPUT_CALL_SITE_H_

namespace output {

// A place in the source. Made from the compiler's builtins, which every
// supported compiler has as default arguments (std::source_location is
// missing from some of them).
struct CallSite {
  const char* file;
  unsigned line;
  const char* function;  // unqualified

  [[nodiscard]] static constexpr CallSite Here(
      const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
      const char* function = __builtin_FUNCTION()) noexcept {
    return {file, line, function};
  }
};

}  // namespace output

#endif  // OUTPUT_CALL_SITE_H_
