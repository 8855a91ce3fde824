// The demonstration run: one record, upper-cased, its Id raised, its name
// tested for a first letter, and the record and the answer printed as one
// line.

#include <cstdint>

#include "output/print.h"
#include "output/trace.h"
#include "record/part.h"
#include "text/text.h"

namespace {

constexpr text::Text kName = text::Text::Static("программирование");
constexpr text::Text kPrefix = text::Text::Static("П");

static_assert(kName.size() == 32 && kPrefix.size() == 2, "the source must be read as UTF-8");

// Adds with two's-complement wrapping, as unsigned arithmetic does.
[[nodiscard]] constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

int main() {
  const output::TraceFrame frame("main");
  record::Part part{5, kName};
  record::UpperCase(&part);
  part.Id = WrappingAdd(part.Id, 11);
  const record::Part printed = part;
  const bool has_prefix = record::HasPrefix(part, kPrefix.view());
  (void)output::PrintLine(printed, has_prefix);
  return 0;
}
