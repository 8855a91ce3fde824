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
#include <optional>
#include <string>
#include <string_view>

#include "record/part.h"
#include "tests/support/reference_case_form.h"
#include "tests/support/reference_utf8.h"
#include "text/case.h"
#include "text/utf8.h"

namespace {

using test_support::CaseMapping;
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

// Each code point of a valid name mapped and encoded, nothing else.
[[nodiscard]] std::string MappedCodePoints(std::string_view name, CaseMapping map) {
  std::string form;
  for (std::string_view rest = name; !rest.empty();) {
    const text::Decoded decoded = test_support::ReferenceDecode(rest);
    form += test_support::EncodeUtf8(map(decoded.code_point));
    rest.remove_prefix(static_cast<std::size_t>(decoded.length));
  }
  return form;
}

void CheckOperation(std::string_view name, Operation operation, CaseMapping map) {
  const text::Text original(name);
  record::Part part{kId, original};
  operation(&part);
  const text::Text once = part.Name;
  operation(&part);
  Check(part.Name.data() == once.data() && part.Name.view() == once.view());
  Check(part.Id == kId);

  Check(CountCharacters(once.view()) == CountCharacters(name));
  const std::optional<std::string> expected = test_support::ReferenceCaseForm(name, map);
  Check(once.view() == (expected ? std::string_view(*expected) : name));
  if (!expected) Check(once.data() == original.data());
  if (test_support::IsValidUtf8(name)) {
    Check(once.view() == MappedCodePoints(name, map));
    Check(once.size() <= text::MaxCaseFormBytes(name.size()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  CheckOperation(name, record::UpperCase, text::ToUpper);
  CheckOperation(name, record::LowerCase, text::ToLower);
  return 0;
}
