#ifndef TEXT_PRINTABLE_H_
#define TEXT_PRINTABLE_H_

namespace text {

// Whether `c` is printable by Unicode 8.0.0: U+0020, or a code point of
// general category L, M, N, P or S (letters, marks, numbers, punctuation,
// symbols). Controls, format characters, the other separators, surrogates,
// private use, unassigned code points and every value above U+10FFFF are not.
// Defined for every 32-bit value; reads constant data only.
[[nodiscard]] bool IsPrintable(char32_t c) noexcept;

}  // namespace text

#endif  // TEXT_PRINTABLE_H_
