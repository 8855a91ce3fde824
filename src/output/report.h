#ifndef OUTPUT_REPORT_H_
#define OUTPUT_REPORT_H_

// Pieces of a fatal-error report, each written to standard error in a write
// of its own as soon as it is formed. Nothing here allocates.

#include <cstdint>

#include "output/call_site.h"

namespace output::report {

// "0x" and the lower-case hexadecimal digits of `value`, no leading zeros.
void WriteHex(std::uintmax_t value) noexcept;

// The decimal digits of `value`.
void WriteDecimal(std::uintmax_t value) noexcept;

// The empty line and the trace of the calling flow: a header line, then a
// pair of lines for each open frame record, innermost first. `failing_call`,
// when given, is the place in the innermost routine where the failure was
// raised and stands in for that routine's line.
void WriteTrace(const CallSite* failing_call = nullptr) noexcept;

}  // namespace output::report

#endif  // OUTPUT_REPORT_H_
