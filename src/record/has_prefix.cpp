/*
 * Both overloads give the name's bytes to one comparison; the pointer overload first checks for
 * null.
 */
#include <cstring>

#include "output/fatal.h"
#include "output/trace.h"
#include "record/part.h"

namespace record {
namespace {

bool NameHasPrefix(std::string_view name, std::string_view prefix) noexcept {
  // The size test comes first so that memcmp stays inside the name: "ab" against "abc" fails at 2
  // >= 3. An empty prefix matches without memcmp, since its data() may be null.
  return name.size() >= prefix.size() &&
         (prefix.empty() || std::memcmp(name.data(), prefix.data(), prefix.size()) == 0);
}

}  // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): the record is taken as a copy by design.
bool HasPrefix(Part part, std::string_view prefix) noexcept {
  return NameHasPrefix(part.Name.view(), prefix);
}

bool HasPrefix(const Part* part, std::string_view prefix) noexcept {
  const output::TraceFrame frame("record::HasPrefix", part, prefix);
  if (part == nullptr) output::PanicNilValueMethod("main.Part", "Part", "HasPrefix");
  return NameHasPrefix(part->Name.view(), prefix);
}

}  // namespace record
