// UpperCase and LowerCase on any name: a second call changes nothing, the
// number of characters is kept, a name in which no character changes keeps
// its very text, and the result is the documented form: each character
// mapped by text::ToUpper or text::ToLower and written as UTF-8, an invalid
// byte kept in front of the first character that changes and written as
// EF BF BD from there on. For a valid name that is plainly each code point
// mapped and encoded, at most half again as long. `Id` is never touched.
//
// Input: the name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "record/part.h"
#include "tests/support/reference_utf8.h"
#include "tests/support/unescape.h"
#include "text/case.h"
#include "text/utf8.h"

namespace {

using Mapping = char32_t (*)(char32_t) noexcept;
using Operation = void (*)(record::Part*);

constexpr std::int32_t kId = -12345;

void Check(bool holds) {
  if (!holds) std::abort();
}

// The characters of `bytes` by the product's decoding.
[[nodiscard]] std::size_t CountCharacters(std::string_view bytes) {
  std::size_t count = 0;
  for (; !bytes.empty(); ++count) {
    bytes.remove_prefix(static_cast<std::size_t>(text::DecodeUtf8(bytes).length));
  }
  return count;
}

// The form of `name`, written plainly from the reference decoder; `changes`
// tells whether any character's form differs from it.
[[nodiscard]] std::string ExpectedForm(std::string_view name, Mapping map, bool& changes) {
  std::string form;
  changes = false;
  for (std::string_view rest = name; !rest.empty();) {
    const text::Decoded decoded = reference::Decode(rest);
    const auto length = static_cast<std::size_t>(decoded.length);
    if (decoded.IsInvalid()) {
      form += changes ? "\xef\xbf\xbd" : rest.substr(0, 1);
    } else {
      const char32_t mapped = map(decoded.code_point);
      changes = changes || mapped != decoded.code_point;
      form += test_support::EncodeUtf8(mapped);
    }
    rest.remove_prefix(length);
  }
  return form;
}

// Each code point of a valid name mapped and encoded, nothing else.
[[nodiscard]] std::string MappedCodePoints(std::string_view name, Mapping map) {
  std::string form;
  for (std::string_view rest = name; !rest.empty();) {
    const text::Decoded decoded = reference::Decode(rest);
    form += test_support::EncodeUtf8(map(decoded.code_point));
    rest.remove_prefix(static_cast<std::size_t>(decoded.length));
  }
  return form;
}

void CheckOperation(std::string_view name, Operation operation, Mapping map) {
  const text::Text original(name);
  record::Part part{kId, original};
  operation(&part);
  const text::Text once = part.Name;
  operation(&part);
  Check(part.Name.data() == once.data() && part.Name.view() == once.view());
  Check(part.Id == kId);

  Check(CountCharacters(once.view()) == CountCharacters(name));
  bool changes = false;
  Check(once.view() == ExpectedForm(name, map, changes));
  if (!changes) Check(once.data() == original.data());
  if (reference::IsValid(name)) {
    Check(once.view() == MappedCodePoints(name, map));
    Check(once.size() <= name.size() + name.size() / 2);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  CheckOperation(name, record::UpperCase, text::ToUpper);
  CheckOperation(name, record::LowerCase, text::ToLower);
  return 0;
}
