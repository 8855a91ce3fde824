#ifndef BENCH_INPUTS_H_
#define BENCH_INPUTS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One benchmark input: a name and its bytes.
struct Input {
  std::string name;
  std::string bytes;
};

// `size` bytes: whole copies of `unit`, then spaces, which every path passes
// through unchanged.
inline std::string Repeat(std::string_view unit, std::size_t size) {
  std::string out;
  out.reserve(size);
  while (out.size() + unit.size() <= size) out.append(unit);
  out.resize(size, ' ');
  return out;
}

// The texts every path is measured on, each about 1 MiB and 64 bytes long.
inline std::vector<Input> MakeInputs(bool with_escapes) {
  const struct {
    const char* name;
    std::string_view unit;
  } kUnits[] = {
      {"ascii_lower", "the quick brown fox jumps over the lazy dog, "},
      {"ascii_upper", "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG, "},
      {"cyrillic_lower",
       "\xd0\xbf\xd1\x80\xd0\xbe\xd0\xb3\xd1\x80\xd0\xb0\xd0\xbc\xd0\xbc\xd0\xb8"
       "\xd1\x80\xd0\xbe\xd0\xb2\xd0\xb0\xd0\xbd\xd0\xb8\xd0\xb5 "},
      {"mixed",
       "Part \xe2\x84\x96 5 \xd0\xb4\xd0\xb5\xd1\x82\xd0\xb0\xd0\xbb\xd1\x8c "
       "\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80 Stra\xc3\x9f"
       "e "},
      {"escapes", "a\tb\"c\\\x01\x7f\xff\xc0\xaf\xed\xa0\x80\xe2\x80\x8b\n"},
  };
  std::vector<Input> inputs;
  for (const auto& unit : kUnits) {
    if (!with_escapes && std::string_view(unit.name) == "escapes") continue;
    for (const auto& [suffix, size] :
         {std::pair{"/1MiB", std::size_t{1} << 20}, std::pair{"/64B", std::size_t{64}}}) {
      inputs.push_back({std::string(unit.name) + suffix, Repeat(unit.unit, size)});
    }
  }
  return inputs;
}

}  // namespace bench

#endif  // BENCH_INPUTS_H_
