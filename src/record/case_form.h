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
// bytes.
template <typename Blocks>
[[nodiscard]] std::optional<text::Text> CaseForm(std::string_view name, CaseDirection direction);

extern template std::optional<text::Text> CaseForm<text::detail::WordBlocks>(std::string_view,
                                                                             CaseDirection);
#if TEXT_HAVE_SSE2_BLOCKS
extern template std::optional<text::Text> CaseForm<text::detail::Sse2Blocks>(std::string_view,
                                                                             CaseDirection);
#endif

}  // namespace record::detail

#endif  // RECORD_CASE_FORM_H_
