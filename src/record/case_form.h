#ifndef RECORD_CASE_FORM_H_
#define RECORD_CASE_FORM_H_

// The work of UpperCase and LowerCase, apart for testing: the form of a name
// made with a given block kernel.

#include <optional>
#include <string_view>

#include "text/byte_blocks.h"
#include "text/text.h"

namespace record::detail {

enum class CaseDirection { kUpper, kLower };

// The upper-case or lower-case form of `name`, as UpperCase and LowerCase
// give it, or no text when no character changes. `Blocks` is the kernel
// that passes over ASCII (text/byte_blocks.h); every kernel gives the same
// bytes. Made for every kernel of text::detail::EachBlockKernel.
template <typename Blocks>
[[nodiscard]] std::optional<text::Text> CaseForm(std::string_view name, CaseDirection direction);

}  // namespace record::detail

#endif  // RECORD_CASE_FORM_H_
