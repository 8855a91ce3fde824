#ifndef TEXT_CASE_H_
#define TEXT_CASE_H_

#include <cstddef>

namespace text {

// The most bytes that the UTF-8 case forms of characters `bytes` long take
// together: no case form, upper or lower, takes more than half again the
// bytes of its character. The tables are checked against this when they are
// compiled, so that a buffer sized by it holds every valid name's form.
[[nodiscard]] constexpr std::size_t MaxCaseFormBytes(std::size_t bytes) noexcept {
  return bytes + bytes / 2;
}

namespace detail {
// The forms of values from U+0080 up, looked up in the tables.
[[nodiscard]] char32_t ToUpperBeyondAscii(char32_t c) noexcept;
[[nodiscard]] char32_t ToLowerBeyondAscii(char32_t c) noexcept;
}  // namespace detail

// The simple upper-case form of `c` by Unicode 8.0.0 (field 12 of
// UnicodeData.txt): one code point for one, with no context and no locale.
// A value without such a form is its own, and so is every surrogate, negative
// value and value above U+10FFFF. ASCII needs no lookup; nothing allocates.
[[nodiscard]] inline char32_t ToUpper(char32_t c) noexcept {
  if (c < 0x80) return c - U'a' < 26 ? c - 0x20 : c;
  return detail::ToUpperBeyondAscii(c);
}

// The simple lower-case form of `c` by Unicode 8.0.0 (field 13 of
// UnicodeData.txt), by the same rules as ToUpper.
[[nodiscard]] inline char32_t ToLower(char32_t c) noexcept {
  if (c < 0x80) return c - U'A' < 26 ? c + 0x20 : c;
  return detail::ToLowerBeyondAscii(c);
}

}  // namespace text

#endif  // TEXT_CASE_H_
