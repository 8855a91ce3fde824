#ifndef RECORD_TEXT_FORM_H_
#define RECORD_TEXT_FORM_H_

// The pieces of String, apart for testing: how much room a text form needs,
// and writing it into given room.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/byte_blocks.h"

namespace record::detail {

// Room enough for the text form of a name of `name_size` bytes, but no more
// than `limit`: 14 + 6n bytes. The decimal Id takes at most 11 bytes, the
// space and the quotation marks 3, and one byte of the name at most 6 (7F is
// \u007f; every other character takes no more than 4 bytes per byte it has).
[[nodiscard]] constexpr std::size_t TextFormRoom(std::size_t name_size,
                                                 std::size_t limit) noexcept {
  constexpr std::size_t kFixed = 14;
  constexpr std::size_t kPerByte = 6;
  if (limit < kFixed || name_size > (limit - kFixed) / kPerByte) return limit;
  return kFixed + kPerByte * name_size;
}

// Writes the text form of `id` and `name` into out[0, room) and gives its
// size. A form that does not fit is a text too long to make:
// text::FailTooLong, and nothing is written past `room`.
std::size_t WriteTextForm(std::int32_t id, std::string_view name, char* out, std::size_t room);

// The same with the block kernel `Blocks` (text/byte_blocks.h) for the runs
// of plain bytes and of two-byte characters; every kernel gives the same
// bytes. WriteTextForm uses text::detail::FastBlocks; made for every kernel
// of text::detail::EachBlockKernel.
template <typename Blocks>
std::size_t WriteTextFormWith(std::int32_t id, std::string_view name, char* out, std::size_t room);

}  // namespace record::detail

#endif  // RECORD_TEXT_FORM_H_
