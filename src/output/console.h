#ifndef OUTPUT_CONSOLE_H_
#define OUTPUT_CONSOLE_H_

// Writing UTF-8 bytes to a console that takes characters (UTF-16 units).
// Platform-neutral: the console itself is behind ConsoleSink.

#include <cstddef>
#include <string_view>

#include "output/write_result.h"

namespace output {

// Where a console write ends up.
class ConsoleSink {
 public:
  virtual ~ConsoleSink() = default;

  // Shows the front of `units` (never empty) and gives how many units it
  // took; 0 is a failure.
  [[nodiscard]] virtual std::size_t Show(std::u16string_view units) noexcept = 0;
};

// Turns writes of UTF-8 bytes into characters for a console. A character cut
// off at the end of one write is held (at most three bytes) and finished by
// the next; every other byte that begins no well-formed sequence is shown as
// U+FFFD.
class ConsoleWriter {
 public:
  // Decodes the held bytes and then `bytes`, holds a cut-off tail and hands
  // the characters to `sink`, again and again until it has taken them all.
  // The count is bytes.size() (at most Text::kMaxSize), the held ones
  // included; a failure of the sink gives count 0.
  [[nodiscard]] WriteResult Write(std::string_view bytes, ConsoleSink& sink) noexcept;

  // The bytes held back from the last write.
  [[nodiscard]] std::string_view held() const noexcept { return {held_, held_size_}; }

 private:
  char held_[3] = {};
  std::size_t held_size_ = 0;
};

}  // namespace output

#endif  // OUTPUT_CONSOLE_H_
