// The decoder agrees with the reference decoder at every position of any
// input, and never reads past the end (the input is an exactly-sized buffer).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/support/reference_utf8.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  while (!bytes.empty()) {
    const text::Decoded got = text::DecodeUtf8(bytes);
    const text::Decoded want = test_support::ReferenceDecode(bytes);
    if (got.code_point != want.code_point || got.length != want.length) std::abort();
    bytes.remove_prefix(static_cast<std::size_t>(got.length));
  }
  return 0;
}
