// The word kernel and the fast kernel give the same bytes: the case forms of
// any name in both directions, and its text form in room of the bound and in
// room cut short (where both fail alike).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "record/case_form.h"
#include "record/text_form.h"
#include "tests/support/without_new_handler.h"

namespace {

using record::detail::CaseDirection;
using text::detail::FastBlocks;
using text::detail::WordBlocks;

void CompareCaseForms(std::string_view name) {
  for (const CaseDirection direction : {CaseDirection::kUpper, CaseDirection::kLower}) {
    const std::optional<text::Text> word = record::detail::CaseForm<WordBlocks>(name, direction);
    const std::optional<text::Text> fast = record::detail::CaseForm<FastBlocks>(name, direction);
    if (word.has_value() != fast.has_value()) std::abort();
    if (word && word->view() != fast->view()) std::abort();
  }
}

// The form in `room` bytes, or nothing when it does not fit.
template <typename Blocks>
std::optional<std::vector<char>> TextForm(std::string_view name, std::size_t room) {
  std::vector<char> out(room);
  try {
    const test_support::WithoutNewHandler no_handler;
    out.resize(record::detail::WriteTextFormWith<Blocks>(-9, name, out.data(), room));
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return out;
}

void CompareTextForms(std::string_view name, std::size_t cut) {
  const std::size_t bound = record::detail::TextFormRoom(name.size(), 0xFFFFFFFF);
  for (const std::size_t room : {bound, cut % (bound + 1)}) {
    if (TextForm<WordBlocks>(name, room) != TextForm<FastBlocks>(name, room)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte says how much room a second text form is cut to.
  const std::string_view name(reinterpret_cast<const char*>(data + 1), size - 1);
  CompareCaseForms(name);
  CompareTextForms(name, std::size_t{data[0]} * 7);
  return 0;
}
