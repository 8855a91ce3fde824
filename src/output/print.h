#ifndef OUTPUT_PRINT_H_
#define OUTPUT_PRINT_H_

// The line printer: operands joined by single spaces, a line feed after the
// last, handed to standard output in one write.

#include <span>

#include "output/stdout.h"
#include "output/trace.h"
#include "output/write_result.h"
#include "text/text.h"

namespace output {
namespace detail {

// The printed form of a truth value.
[[nodiscard]] inline text::Text Piece(bool value) noexcept {
  return text::Text::Static(value ? "true" : "false");
}

// The printed form of anything else: its text form, String(&operand), found
// by argument-dependent lookup in the operand's own namespace.
template <typename Operand>
[[nodiscard]] text::Text Piece(const Operand& operand) {
  return String(&operand);
}

// The pieces joined by single spaces, then a line feed, in one new text. A
// line past Text::kMaxSize is an out-of-memory failure.
[[nodiscard]] text::Text JoinLine(std::span<const text::Text> pieces);

}  // namespace detail

// The line for `operands`, as PrintLine writes it.
template <typename... Operands>
[[nodiscard]] text::Text FormatLine(const Operands&... operands) {
  if constexpr (sizeof...(Operands) == 0) {
    return detail::JoinLine({});
  } else {
    // Braced lists are evaluated in order: each text form is made once, left
    // to right, before anything is written.
    const text::Text pieces[] = {detail::Piece(operands)...};
    return detail::JoinLine(pieces);
  }
}

// Prints `operands`, each a bool ("true" or "false") or a value with a text
// form, as one line on standard output in one write request. The operands
// are the printer's own copies, taken at the call. Gives the write's count
// and failure indication and reports nothing itself.
template <typename... Operands>
WriteResult PrintLine(Operands... operands) {
  const TraceFrame frame("output::PrintLine");
  const text::Text line = FormatLine(operands...);
  return WriteStandardOutput(line.view());
}

}  // namespace output

#endif  // OUTPUT_PRINT_H_
