#ifndef TESTS_SUPPORT_REFERENCE_UTF8_H_
#define TESTS_SUPPORT_REFERENCE_UTF8_H_

// A plain UTF-8 decoder and encoder written straight from RFC 3629's table
// of well-formed byte sequences, to check the product's own against.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace test_support {

// One row of the table: a range of lead bytes, the range its second byte may
// take, and the sequence's length. Later bytes are always 80 to BF.
struct WellFormedRow {
  std::uint8_t lead_low, lead_high, second_low, second_high;
  int length;
};

inline constexpr WellFormedRow kWellFormed[] = {
    {0x00, 0x7F, 0x00, 0x00, 1}, {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

// The first character of a non-empty text, or U+FFFD of one byte.
inline text::Decoded ReferenceDecode(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const text::Decoded invalid{text::kReplacement, 1};
  for (const WellFormedRow& row : kWellFormed) {
    if (at(0) < row.lead_low || at(0) > row.lead_high) continue;
    if (row.length == 1) return {at(0), 1};
    if (bytes.size() < static_cast<std::size_t>(row.length)) return invalid;
    if (at(1) < row.second_low || at(1) > row.second_high) return invalid;
    for (int i = 2; i < row.length; ++i) {
      if (at(i) < 0x80 || at(i) > 0xBF) return invalid;
    }
    // The payload: the lead's low bits, then six bits from each later byte.
    static constexpr std::uint8_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t value = at(0) & kLeadMask[row.length];
    for (int i = 1; i < row.length; ++i) value = (value << 6) | (at(i) & 0x3F);
    return {value, row.length};
  }
  return invalid;
}

// Whether `bytes` are one to three bytes that begin a well-formed sequence
// without finishing it: what a writer must hold until more bytes come.
inline bool ReferenceIsCutShort(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  if (bytes.empty()) return false;
  for (const WellFormedRow& row : kWellFormed) {
    if (at(0) < row.lead_low || at(0) > row.lead_high) continue;
    if (bytes.size() >= static_cast<std::size_t>(row.length)) return false;
    if (bytes.size() > 1 && (at(1) < row.second_low || at(1) > row.second_high)) return false;
    for (std::size_t i = 2; i < bytes.size(); ++i) {
      if (at(i) < 0x80 || at(i) > 0xBF) return false;
    }
    return true;
  }
  return false;
}

// Whether the whole text is well-formed UTF-8.
inline bool IsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    const text::Decoded d = ReferenceDecode(bytes);
    if (d.IsInvalid()) return false;
    bytes.remove_prefix(static_cast<std::size_t>(d.length));
  }
  return true;
}

// The UTF-8 bytes of a code point below 0x110000.
inline std::string EncodeUtf8(char32_t c) {
  std::string bytes;
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    bytes += static_cast<char>(0xE0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes += static_cast<char>(0xF0 | (c >> 18));
    bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
  return bytes;
}

}  // namespace test_support

#endif  // TESTS_SUPPORT_REFERENCE_UTF8_H_
