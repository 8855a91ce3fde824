// Writes what text::ToUpper, text::ToLower and text::IsPrintable give for
// every value from 0 to U+10FFFF and for a few outside the code space, for
// tools/unicode/check_dump.js to compare with the data package. Each value
// is one record of four 32-bit little-endian words: the value, its upper-case
// form, its lower-case form, and 1 or 0 for printable.
//
//   unicode_dump FILE

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "text/case.h"
#include "text/printable.h"

namespace {

// Values outside the code space: just above it, the largest that UTF-8 once
// allowed, and negative ones read as signed 32-bit values.
constexpr std::uint32_t kOutside[] = {
    0x110000,   0x110001, 0x1FFFFF, 0x200000, 0x7FFFFFFF,
    0x80000000,  // INT32_MIN
    0xFFEF0001,  // -0x10FFFF
    0xFFFFFFFE,  // -2
    0xFFFFFFFF,  // -1
};

void Put(std::vector<unsigned char>& out, std::uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<unsigned char>(word >> shift));
  }
}

void PutRecord(std::vector<unsigned char>& out, char32_t c) {
  Put(out, c);
  Put(out, text::ToUpper(c));
  Put(out, text::ToLower(c));
  Put(out, text::IsPrintable(c) ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: unicode_dump FILE\n", stderr);
    return 2;
  }
  std::vector<unsigned char> out;
  out.reserve((0x110000 + std::size(kOutside)) * 16);
  for (char32_t c = 0; c < 0x110000; ++c) {
    PutRecord(out, c);
  }
  for (const std::uint32_t c : kOutside) {
    PutRecord(out, c);
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  if (std::fclose(file) != 0 || !written) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
