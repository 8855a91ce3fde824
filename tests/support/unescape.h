#ifndef TESTS_SUPPORT_UNESCAPE_H_
#define TESTS_SUPPORT_UNESCAPE_H_

// Reads back the quoted name of a text form, escapes decoded from left to
// right: the inverse of the quoting, written apart from it to check it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tests/support/reference_utf8.h"

namespace test_support {

// The value of `digits` lower-case hex digits at the front of `text`.
inline std::optional<std::uint32_t> ReadHex(std::string_view text, std::size_t digits) {
  if (text.size() < digits) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const char c = text[i];
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
    value = value << 4 | digit;
  }
  return value;
}

// The bytes that the body of a quoted name stands for, or nothing when it is
// not a well-made body: an unknown escape, a bad or upper-case hex digit, a
// quotation mark outside an escape, a backslash at the end, or an escaped
// value that is no code point (a surrogate, or past U+10FFFF).
inline std::optional<std::string> Unescape(std::string_view body) {
  std::string bytes;
  std::size_t pos = 0;
  while (pos < body.size()) {
    const char c = body[pos++];
    if (c == '"') return std::nullopt;
    if (c != '\\') {
      bytes += c;
      continue;
    }
    if (pos == body.size()) return std::nullopt;
    const char kind = body[pos++];
    constexpr std::string_view kNamed = "abtnvfr";
    if (const std::size_t named = kNamed.find(kind); named != std::string_view::npos) {
      bytes += static_cast<char>(0x07 + named);
    } else if (kind == '"' || kind == '\\') {
      bytes += kind;
    } else if (kind == 'x' || kind == 'u' || kind == 'U') {
      const std::size_t digits = kind == 'x' ? 2 : kind == 'u' ? 4 : 8;
      const std::optional<std::uint32_t> value = ReadHex(body.substr(pos), digits);
      if (!value) return std::nullopt;
      pos += digits;
      if (kind == 'x') {
        bytes += static_cast<char>(*value);
      } else if (*value > 0x10FFFF || (*value >= 0xD800 && *value <= 0xDFFF)) {
        return std::nullopt;
      } else {
        bytes += EncodeUtf8(*value);
      }
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

// A text form read back into its two fields.
struct TextFormFields {
  std::int32_t id;
  std::string name;
};

// The Id and the name bytes of a whole text form, or nothing when it is not
// well made: the Id in decimal within 32 bits (a minus sign only before a
// value below zero, no leading zero, no other sign), one space, and a quoted
// body that Unescape reads, whose closing quotation mark ends the text.
inline std::optional<TextFormFields> ReadTextForm(std::string_view form) {
  std::size_t pos = 0;
  const bool negative = form.starts_with('-');
  if (negative) ++pos;
  const std::size_t digits_begin = pos;
  std::int64_t magnitude = 0;
  while (pos < form.size() && form[pos] >= '0' && form[pos] <= '9') {
    magnitude = magnitude * 10 + (form[pos++] - '0');
    if (magnitude > std::int64_t{1} << 31) return std::nullopt;
  }
  const std::size_t digits = pos - digits_begin;
  if (digits == 0 || (digits > 1 && form[digits_begin] == '0')) return std::nullopt;
  if (negative ? magnitude == 0 : magnitude > 0x7FFFFFFF) return std::nullopt;
  if (form.substr(pos, 2) != " \"" || form.size() < pos + 3 || form.back() != '"') {
    return std::nullopt;
  }
  std::optional<std::string> name = Unescape(form.substr(pos + 2, form.size() - pos - 3));
  if (!name) return std::nullopt;
  const std::int64_t id = negative ? -magnitude : magnitude;
  return TextFormFields{static_cast<std::int32_t>(id), std::move(*name)};
}

}  // namespace test_support

#endif  // TESTS_SUPPORT_UNESCAPE_H_
