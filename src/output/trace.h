#ifndef OUTPUT_TRACE_H_
#define OUTPUT_TRACE_H_

// The program's own record of its active calls, for the trace that closes a
// fatal-error report. Each routine of the program opens one frame record at
// its entry:
//
//   void UpperCase(Part* part) {
//     const output::TraceFrame frame("record::UpperCase", output::Words(part));
//     ...
//
// A record costs a few stores and links itself into a per-thread list; it
// never allocates and never fails.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "output/call_site.h"

namespace output {

// The argument words of a call, as the trace shows them in hexadecimal.
struct ArgWords {
  static constexpr std::size_t kMax = 6;
  std::uintptr_t word[kMax] = {};
  std::size_t count = 0;
};

namespace detail {

template <typename T>
[[nodiscard]] constexpr std::size_t WordCount() noexcept {
  return std::is_pointer_v<T> || std::is_integral_v<T> ? 1 : 2;
}

template <typename T>
constexpr void AddWords(ArgWords& words, const T& value) noexcept {
  if constexpr (std::is_pointer_v<T>) {
    words.word[words.count++] = reinterpret_cast<std::uintptr_t>(value);
  } else if constexpr (std::is_integral_v<T>) {
    words.word[words.count++] = static_cast<std::make_unsigned_t<T>>(value);
  } else {
    // A byte range (std::string_view, text::Text): its address and length.
    words.word[words.count++] = reinterpret_cast<std::uintptr_t>(value.data());
    words.word[words.count++] = value.size();
  }
}

}  // namespace detail

// The words of `args`: a pointer or an integer is one word, a byte range two
// (address, length).
template <typename... Args>
[[nodiscard]] ArgWords Words(const Args&... args) noexcept {
  static_assert((detail::WordCount<Args>() + ... + 0) <= ArgWords::kMax, "too many words");
  ArgWords words;
  (detail::AddWords(words, args), ...);
  return words;
}

class TraceFrame;

namespace detail {
// The innermost open frame record of this thread, or null.
extern constinit thread_local const TraceFrame* innermost_frame;
}  // namespace detail

// One active call of the program: its qualified name, its argument words and
// where the record was opened. Lives on the stack of the routine it
// describes, from its entry to its return.
class TraceFrame {
 public:
  explicit TraceFrame(const char* name, ArgWords args = {},
                      CallSite where = CallSite::Here()) noexcept
      : name_(name), args_(args), where_(where), outer_(detail::innermost_frame) {
    detail::innermost_frame = this;
  }
  TraceFrame(const TraceFrame&) = delete;
  TraceFrame& operator=(const TraceFrame&) = delete;
  ~TraceFrame() { detail::innermost_frame = outer_; }

  [[nodiscard]] static const TraceFrame* Innermost() noexcept { return detail::innermost_frame; }
  [[nodiscard]] const TraceFrame* outer() const noexcept { return outer_; }
  [[nodiscard]] const char* name() const noexcept { return name_; }
  [[nodiscard]] const ArgWords& args() const noexcept { return args_; }
  [[nodiscard]] const CallSite& where() const noexcept { return where_; }

 private:
  const char* name_;
  ArgWords args_;
  CallSite where_;
  const TraceFrame* outer_;
};

}  // namespace output

#endif  // OUTPUT_TRACE_H_
