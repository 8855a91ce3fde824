// Our hot paths and their anchors, side by side on the same inputs, in one
// run: memcpy (the limit), ICU's case mapping and abseil's quoting.

#include <absl/strings/escaping.h>
#include <benchmark/benchmark.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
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

// The copy goes to half a page past the source's place in a page: a write
// that shares its low 12 address bits with a read that follows it holds the
// read back, and the figure would be that of the two buffers' places.
void Memcpy(benchmark::State& state, const Input& input) {
  constexpr std::uintptr_t kPage = 4096;
  std::string room(input.bytes.size() + kPage, '\0');
  const auto source = reinterpret_cast<std::uintptr_t>(input.bytes.data());
  const auto start = reinterpret_cast<std::uintptr_t>(room.data());
  char* out = room.data() + ((source + kPage / 2 - start) % kPage);
  for (auto _ : state) {
    std::memcpy(out, input.bytes.data(), input.bytes.size());
    benchmark::DoNotOptimize(out);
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
  if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
  SetBytes(state, input);
}

void IcuCharLoop(benchmark::State& state, const Input& input) {
  const auto* src = reinterpret_cast<const uint8_t*>(input.bytes.data());
  const auto length = static_cast<int32_t>(input.bytes.size());
  std::string out(input.bytes.size() * 3 / 2 + 16, '\0');
  auto* dest = reinterpret_cast<uint8_t*>(out.data());
  const auto capacity = static_cast<int32_t>(out.size());
  UBool error = false;
  for (auto _ : state) {
    int32_t in = 0;
    int32_t written = 0;
    while (in < length) {
      UChar32 c;
      U8_NEXT(src, in, length, c);
      if (c < 0) c = 0xFFFD;
      U8_APPEND(dest, written, capacity, u_toupper(c), error);
    }
    benchmark::DoNotOptimize(written);
  }
  if (error) state.SkipWithError("the output room was too small");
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

// Shows the runs as the console reporter does, and keeps each benchmark's
// rate (bytes per second): the median of repetitions where there are some.
class RateKeeper : public benchmark::ConsoleReporter {
 public:
  RateKeeper() : benchmark::ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto rate = run.counters.find("bytes_per_second");
      if (run.error_occurred || rate == run.counters.end()) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      rates_[run.run_name.str()] = rate->second.value;
    }
    benchmark::ConsoleReporter::ReportRuns(runs);
  }

  // The rate of `name`, or 0 when it did not run.
  [[nodiscard]] double Rate(const std::string& name) const {
    const auto found = rates_.find(name);
    return found == rates_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> rates_;
};

// One goal: our path at least `goal` times as fast as an anchor on the same
// input, in the same run.
struct Goal {
  const char* ours;
  const char* anchor;
  double goal;
};

constexpr Goal kGoals[] = {
    {"upper/ascii_lower/1MiB/UpperCase", "upper/ascii_lower/1MiB/memcpy", 0.3},
    {"upper/ascii_upper/1MiB/UpperCase", "upper/ascii_upper/1MiB/memcpy", 0.5},
    {"upper/cyrillic_lower/1MiB/UpperCase", "upper/cyrillic_lower/1MiB/icu_u_toupper_loop", 5},
    {"string/ascii_lower/1MiB/String", "string/ascii_lower/1MiB/memcpy", 0.3},
    {"string/cyrillic_lower/1MiB/String", "string/cyrillic_lower/1MiB/absl_Utf8SafeCHexEscape", 4},
    {"string/escapes/1MiB/String", "string/escapes/1MiB/absl_Utf8SafeCHexEscape", 1.5},
};

// The table of ratios against the goals, from the rates of this run.
void PrintGoals(const RateKeeper& rates) {
  std::printf("\n%-38s %-48s %9s %6s %s\n", "ours", "anchor", "ratio", "goal", "met");
  for (const Goal& goal : kGoals) {
    const double ours = rates.Rate(goal.ours);
    const double anchor = rates.Rate(goal.anchor);
    if (ours == 0 || anchor == 0) {
      std::printf("%-38s %-48s %9s %6.2g n/a\n", goal.ours, goal.anchor, "-", goal.goal);
      continue;
    }
    const double ratio = ours / anchor;
    std::printf("%-38s %-48s %9.3f %6.2g %s\n", goal.ours, goal.anchor, ratio, goal.goal,
                ratio >= goal.goal ? "yes" : "NO");
  }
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
  RateKeeper rates;
  benchmark::RunSpecifiedBenchmarks(&rates);
  PrintGoals(rates);
  benchmark::Shutdown();
  return 0;
}
