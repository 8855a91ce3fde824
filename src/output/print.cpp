#include "output/print.h"

#include <cstdint>
#include <cstring>

namespace output::detail {

text::Text JoinLine(std::span<const text::Text> pieces) {
  // One separator or line feed per piece, and the line feed of an empty
  // line. Each piece is at most Text::kMaxSize, so a 64-bit sum cannot
  // overflow.
  std::uint64_t size = pieces.empty() ? 1 : pieces.size();
  for (const text::Text& piece : pieces) size += piece.size();
  if (size > text::Text::kMaxSize) text::FailTooLong();

  text::TextBuffer line(static_cast<std::size_t>(size));
  char* out = line.data();
  for (const text::Text& piece : pieces) {
    if (&piece != pieces.data()) *out++ = ' ';
    if (!piece.empty()) std::memcpy(out, piece.data(), piece.size());
    out += piece.size();
  }
  *out++ = '\n';
  return line.Finish(static_cast<std::size_t>(out - line.data()));
}

}  // namespace output::detail
