// HasPrefix agrees with starts_with for any name and prefix, on a value and
// through a pointer, and leaves the record as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/part.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte says where the name ends and the prefix begins.
  const std::size_t split = data[0] % size;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string_view name = rest.substr(0, split);
  const std::string_view prefix = rest.substr(split);
  const record::Part part{7, text::Text(name)};
  const bool want = name.starts_with(prefix);
  if (record::HasPrefix(part, prefix) != want) std::abort();
  if (record::HasPrefix(&part, prefix) != want) std::abort();
  if (part.Id != 7 || part.Name.view() != name) std::abort();
  return 0;
}
