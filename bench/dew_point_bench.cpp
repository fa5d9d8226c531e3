// The dew-point search of the inlet air: the literal walk of 0.0001 degC steps against the
// search that jumps along the walk's own float grid to the same stop.
#include "engine/humid_air.h"

#include <benchmark/benchmark.h>

namespace {

float inlet_ratio(float T1c, float Phi) {
    const float pv = Phi * coil::ps(T1c);
    return 0.622f * pv / (760.0f - pv);
}

using Search = coil::DewPoint (*)(float, float);

void dew_point(benchmark::State& state, Search search, float T1c, float Phi) {
    const float xa1 = inlet_ratio(T1c, Phi);
    coil::DewPoint d;
    for (auto _ : state) {
        d = search(xa1, T1c);
        benchmark::DoNotOptimize(d);
    }
    state.counters["Twp"] = d.Twp;
    state.counters["steps"] = static_cast<double>(d.steps);
}

BENCHMARK_CAPTURE(dew_point, walk_30C_60pct, coil::dew_point_walk, 30.0f, 0.6f)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(dew_point, search_30C_60pct, coil::dew_point_search, 30.0f, 0.6f)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(dew_point, walk_30C_dry, coil::dew_point_walk, 30.0f, 0.0f)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(dew_point, search_30C_dry, coil::dew_point_search, 30.0f, 0.0f)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
