// The text form of any record is valid UTF-8 of bytes 20 to 7E and 80 up
// only, at most 14 + 6n bytes for a name of n bytes, every character of it
// printable, and it reads back, escapes decoded left to right, to the very Id
// and name bytes. Both overloads give it, and neither changes the record.
//
// Input: the first four bytes are the Id (little-endian), the rest the name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "record/part.h"
#include "tests/support/reference_utf8.h"
#include "tests/support/unescape.h"
#include "text/printable.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

// Only 20 to 7E and 80 up, and every character well-formed and printable.
[[nodiscard]] bool IsPrintableUtf8(std::string_view bytes) {
  if (!test_support::IsValidUtf8(bytes)) return false;
  while (!bytes.empty()) {
    const auto byte = static_cast<std::uint8_t>(bytes[0]);
    if (byte < 0x20 || byte == 0x7F) return false;
    const text::Decoded decoded = test_support::ReferenceDecode(bytes);
    if (!text::IsPrintable(decoded.code_point)) return false;
    bytes.remove_prefix(static_cast<std::size_t>(decoded.length));
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t id_bytes = size < 4 ? size : 4;
  std::uint32_t id_bits = 0;
  for (std::size_t i = 0; i < id_bytes; ++i) id_bits |= std::uint32_t{data[i]} << (8 * i);
  const auto id = static_cast<std::int32_t>(id_bits);
  const std::string_view name(reinterpret_cast<const char*>(data) + id_bytes, size - id_bytes);

  const record::Part part{id, text::Text(name)};
  const text::Text form = record::String(part);
  const std::string_view bytes = form.view();

  Check(bytes.size() <= 14 + 6 * name.size());
  Check(IsPrintableUtf8(bytes));
  const std::optional<test_support::TextFormFields> read = test_support::ReadTextForm(bytes);
  Check(read.has_value() && read->id == id && read->name == name);

  Check(record::String(&part).view() == bytes);
  Check(part.Id == id && part.Name.view() == name);
  return 0;
}
