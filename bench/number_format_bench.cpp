// Cost of the two number forms: the solver prints its progress lines through a picture at
// every pass, and the result boxes and printed report use the free form.
#include "text/number_format.h"

#include <benchmark/benchmark.h>

namespace {

// Values of the kind the solver and the reports print, cycled so no branch is favoured.
constexpr float samples[] = {1.00123f, 0.98765f, 12.3456f, -3.875f, 0.5f, 1.0f, 0.0123f, 7.25f};
constexpr int sample_count = sizeof samples / sizeof samples[0];

void ProgressLinePicture(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(coil::format_picture("T2X1/T2S=##.#####", {samples[i]}));
        i = (i + 1) % sample_count;
    }
}
BENCHMARK(ProgressLinePicture);

void ListingLineTwoFields(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const float Q1 = 4321.06f * samples[i];
        benchmark::DoNotOptimize(coil::format_picture(
            "           ( 顕熱域熱交換量 Qa=#####.#, + 潜熱域熱交換量 Qs=#####.#[kcal/h] )",
            {Q1, Q1 * 0.5f}));
        i = (i + 1) % sample_count;
    }
}
BENCHMARK(ListingLineTwoFields);

void FreeNumber(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(coil::free_number(samples[i] * 1000.0f));
        i = (i + 1) % sample_count;
    }
}
BENCHMARK(FreeNumber);

} // namespace

BENCHMARK_MAIN();
