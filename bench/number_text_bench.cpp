// Throughput of the counter's number text in both directions.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/format_single.h"
#include "app/parse_number.h"

namespace {

constexpr gagwire::Site kSite{gagwire::Module::kGagwire, 0};

// Counter values as a board meets them, and values that need rounding or
// the exponent form.
constexpr std::array<float, 12> kValues = {
    1.0f,       4.0f,        37.0f, 1234.0f, 999999.0f,  1000000.0f,
    9999999.0f, 16777216.0f, 0.5f,  4.7f,    1048.5625f, 3.4028235e38f,
};

// Counter lines as the program writes them, and hand-edited ones.
constexpr std::array<const char*, 12> kTexts = {
    " 1 ", " 4 ",   " 37 ",   " 1234 ", " 999999 ", " 1E+07 ", " 1.677722E+07 ",
    "-4 ", " 5.7 ", "&HFFFF", "1 000",  "12abc",
};

void BM_FormatSingle(benchmark::State& state) {
  std::size_t bytes = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    std::string text = gagwire::format_single(kValues[next]);
    bytes += text.size();
    benchmark::DoNotOptimize(text);
    next = next + 1 == kValues.size() ? 0 : next + 1;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatSingle);

void BM_ParseNumber(benchmark::State& state) {
  std::size_t bytes = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    const std::string_view text = kTexts[next];
    double value = gagwire::parse_number(text, kSite);
    bytes += text.size();
    benchmark::DoNotOptimize(value);
    next = next + 1 == kTexts.size() ? 0 : next + 1;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ParseNumber);

}  // namespace
