// Our hot paths and their anchors, side by side on the same inputs, in one
// run: memcpy (the limit), ICU's case mapping and abseil's quoting.

#include <absl/strings/escaping.h>
#include <benchmark/benchmark.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/inputs.h"
#include "record/part.h"

namespace {

using bench::Input;

void SetBytes(benchmark::State& state, const Input& input) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(input.bytes.size()));
}

void Memcpy(benchmark::State& state, const Input& input) {
  std::string out(input.bytes.size(), '\0');
  for (auto _ : state) {
    std::memcpy(out.data(), input.bytes.data(), input.bytes.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  SetBytes(state, input);
}

template <void (*Change)(record::Part*)>
void ChangeCase(benchmark::State& state, const Input& input) {
  const text::Text name(input.bytes);
  for (auto _ : state) {
    record::Part part{0, name};
    Change(&part);
    benchmark::DoNotOptimize(part.Name.data());
  }
  SetBytes(state, input);
}

void IcuCaseMap(benchmark::State& state, const Input& input) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open("", 0, &status),
                                                                 &ucasemap_close);
  std::string out(input.bytes.size() * 3 / 2 + 16, '\0');
  for (auto _ : state) {
    status = U_ZERO_ERROR;
    const int32_t size =
        ucasemap_utf8ToUpper(map.get(), out.data(), static_cast<int32_t>(out.size()),
                             input.bytes.data(), static_cast<int32_t>(input.bytes.size()), &status);
    benchmark::DoNotOptimize(size);
  }
  SetBytes(state, input);
}

void IcuCharLoop(benchmark::State& state, const Input& input) {
  const auto* src = reinterpret_cast<const uint8_t*>(input.bytes.data());
  const auto length = static_cast<int32_t>(input.bytes.size());
  std::string out(input.bytes.size() * 3 / 2 + 16, '\0');
  auto* dest = reinterpret_cast<uint8_t*>(out.data());
  const auto capacity = static_cast<int32_t>(out.size());
  for (auto _ : state) {
    int32_t in = 0;
    int32_t written = 0;
    while (in < length) {
      UChar32 c;
      U8_NEXT(src, in, length, c);
      if (c < 0) c = 0xFFFD;
      UBool error = false;
      U8_APPEND(dest, written, capacity, u_toupper(c), error);
    }
    benchmark::DoNotOptimize(written);
  }
  SetBytes(state, input);
}

void String(benchmark::State& state, const Input& input) {
  const record::Part part{-2147483647 - 1, text::Text(input.bytes)};
  for (auto _ : state) {
    const text::Text form = record::String(&part);
    benchmark::DoNotOptimize(form.data());
  }
  SetBytes(state, input);
}

void AbslEscape(benchmark::State& state, const Input& input) {
  for (auto _ : state) {
    const std::string escaped = absl::Utf8SafeCHexEscape(input.bytes);
    benchmark::DoNotOptimize(escaped.data());
  }
  SetBytes(state, input);
}

void HasPrefix(benchmark::State& state, const Input& input) {
  const record::Part part{0, text::Text(input.bytes)};
  const std::string prefix = input.bytes.substr(0, 16);
  for (auto _ : state) benchmark::DoNotOptimize(record::HasPrefix(&part, prefix));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

using Runner = void (*)(benchmark::State&, const Input&);

void Register(const char* group, const std::vector<Input>& inputs,
              std::initializer_list<std::pair<const char*, Runner>> runners) {
  for (const Input& input : inputs) {
    for (const auto& [name, run] : runners) {
      benchmark::RegisterBenchmark((std::string(group) + "/" + input.name + "/" + name).c_str(),
                                   run, input);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Kept alive for the whole run: the benchmarks refer to them.
  static const std::vector<Input> kCaseInputs = bench::MakeInputs(/*with_escapes=*/false);
  static const std::vector<Input> kStringInputs = bench::MakeInputs(/*with_escapes=*/true);
  Register("upper", kCaseInputs,
           {{"memcpy", Memcpy},
            {"UpperCase", ChangeCase<record::UpperCase>},
            {"icu_ucasemap", IcuCaseMap},
            {"icu_u_toupper_loop", IcuCharLoop}});
  Register("lower", kCaseInputs, {{"LowerCase", ChangeCase<record::LowerCase>}});
  Register("string", kStringInputs,
           {{"memcpy", Memcpy}, {"String", String}, {"absl_Utf8SafeCHexEscape", AbslEscape}});
  Register("prefix", kCaseInputs, {{"HasPrefix", HasPrefix}});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
