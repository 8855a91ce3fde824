#ifndef TESTS_SUPPORT_REFERENCE_CASE_FORM_H_
#define TESTS_SUPPORT_REFERENCE_CASE_FORM_H_

// The case form of a name written plainly, character by character, to check
// UpperCase and LowerCase against.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/reference_utf8.h"

namespace test_support {

using CaseMapping = char32_t (*)(char32_t) noexcept;

// Every character of `name` decoded by the reference decoder, mapped by `map`
// on its own and written as UTF-8; an invalid byte kept in front of the first
// character that changes and EF BF BD from there on. No text when no
// character changes.
inline std::optional<std::string> ReferenceCaseForm(std::string_view name, CaseMapping map) {
  std::string form;
  bool changed = false;
  for (std::string_view rest = name; !rest.empty();) {
    const text::Decoded decoded = ReferenceDecode(rest);
    if (decoded.IsInvalid()) {
      form += changed ? "\xef\xbf\xbd" : rest.substr(0, 1);
    } else {
      const char32_t mapped = map(decoded.code_point);
      changed = changed || mapped != decoded.code_point;
      form += EncodeUtf8(mapped);
    }
    rest.remove_prefix(static_cast<std::size_t>(decoded.length));
  }
  if (!changed) return std::nullopt;
  return form;
}

}  // namespace test_support

#endif  // TESTS_SUPPORT_REFERENCE_CASE_FORM_H_
