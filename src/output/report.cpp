#include "output/report.h"

#include <string_view>

#include "output/platform.h"

namespace output::report {
namespace {

// Room for the digits of the largest value in either base, with "0x".
constexpr int kDigitsRoom = 2 + 2 * sizeof(std::uintmax_t) + 4;

// Writes `value` in `base` (10 or 16) after `prefix`, in one write.
void WriteNumber(std::uintmax_t value, unsigned base, std::string_view prefix) noexcept {
  char digits[kDigitsRoom];
  char* first = digits + kDigitsRoom;
  do {
    *--first = "0123456789abcdef"[value % base];
    value /= base;
  } while (value != 0);
  for (auto it = prefix.rbegin(); it != prefix.rend(); ++it) *--first = *it;
  platform::WriteError(
      std::string_view(first, static_cast<std::size_t>(digits + kDigitsRoom - first)));
}

}  // namespace

void WriteHex(std::uintmax_t value) noexcept { WriteNumber(value, 16, "0x"); }

void WriteDecimal(std::uintmax_t value) noexcept { WriteNumber(value, 10, ""); }

}  // namespace output::report
