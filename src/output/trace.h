#ifndef OUTPUT_TRACE_H_
#define OUTPUT_TRACE_H_

// The program's own record of its active calls, for the trace that closes a
// fatal-error report. Each routine of the program opens one frame record at
// its entry, with its qualified name and its arguments:
//
//   void UpperCase(Part* part) {
//     const output::TraceFrame frame("record::UpperCase", part);
//     ...
//
// A record costs a few stores and links itself into a per-thread list; it
// never allocates and never fails.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "output/call_site.h"

namespace output {

// A routine's qualified name, with the place where it was given: made
// implicitly from the name, so the place is that of the frame record.
struct FrameName {
  // NOLINTNEXTLINE(google-explicit-constructor): made from a literal at the record.
  constexpr FrameName(const char* name, CallSite at = CallSite::Here()) noexcept
      : text(name), where(at) {}

  const char* text;
  CallSite where;
};

class TraceFrame;

namespace detail {

// The innermost open frame record of this thread, or null.
extern constinit thread_local const TraceFrame* innermost_frame;

// How many argument words a value gives: a pointer or an integer one, a byte
// range (std::string_view, text::Text) two, its address and its length.
template <typename T>
[[nodiscard]] constexpr std::size_t WordCount() noexcept {
  return std::is_pointer_v<T> || std::is_integral_v<T> ? 1 : 2;
}

template <typename T>
void PutWords(std::uintptr_t*& out, const T& value) noexcept {
  if constexpr (std::is_pointer_v<T>) {
    *out++ = reinterpret_cast<std::uintptr_t>(value);
  } else if constexpr (std::is_integral_v<T>) {
    *out++ = static_cast<std::make_unsigned_t<T>>(value);
  } else {
    *out++ = reinterpret_cast<std::uintptr_t>(value.data());
    *out++ = value.size();
  }
}

}  // namespace detail

// One active call of the program: its qualified name, its argument words and
// where the record was opened. Lives on the stack of the routine it
// describes, from its entry to its return.
class TraceFrame {
 public:
  static constexpr std::size_t kMaxWords = 6;

  template <typename... Args>
  explicit TraceFrame(FrameName name, const Args&... args) noexcept
      : name_(name.text), where_(name.where), outer_(detail::innermost_frame) {
    constexpr std::size_t kCount = (detail::WordCount<Args>() + ... + 0);
    static_assert(kCount <= kMaxWords, "too many argument words for a frame record");
    [[maybe_unused]] std::uintptr_t* out = words_;
    (detail::PutWords(out, args), ...);
    count_ = kCount;
    detail::innermost_frame = this;
  }
  TraceFrame(const TraceFrame&) = delete;
  TraceFrame& operator=(const TraceFrame&) = delete;
  ~TraceFrame() { detail::innermost_frame = outer_; }

  [[nodiscard]] static const TraceFrame* Innermost() noexcept { return detail::innermost_frame; }
  [[nodiscard]] const TraceFrame* outer() const noexcept { return outer_; }
  [[nodiscard]] const char* name() const noexcept { return name_; }
  [[nodiscard]] const CallSite& where() const noexcept { return where_; }
  [[nodiscard]] std::size_t word_count() const noexcept { return count_; }
  [[nodiscard]] std::uintptr_t word(std::size_t i) const noexcept { return words_[i]; }

 private:
  const char* name_;
  CallSite where_;
  const TraceFrame* outer_;
  std::size_t count_;
  std::uintptr_t words_[kMaxWords];
};

}  // namespace output

#endif  // OUTPUT_TRACE_H_
