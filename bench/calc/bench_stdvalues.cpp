#include "calc/stdvalues.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct SearchCase {
    const char *name;
    PadKind kind;
    double z;
    double loss;
    ESeries series;
    bool pairs;
};

// The whole search, ideal values to ranked choices with dissipation, as the CLI runs it.
const SearchCase kCases[] = {
    {"PiE24Single", PadKind::Pi, 50.0, 10.0, ESeries::E24, false},
    {"TE24Single", PadKind::T, 50.0, 10.0, ESeries::E24, false},
    {"PiE96Pairs", PadKind::Pi, 75.0, 3.0, ESeries::E96, true},
    {"TE96Pairs", PadKind::T, 75.0, 3.0, ESeries::E96, true},
    {"PiE192Pairs", PadKind::Pi, 50.0, 10.0, ESeries::E192, true},
    {"TE192Pairs", PadKind::T, 50.0, 10.0, ESeries::E192, true},
    // Pairs above 10 MΩ take part.
    {"PiE192PairsHighZ", PadKind::Pi, 1e6, 20.0, ESeries::E192, true},
};

void BM_FindStandardPads(benchmark::State &state, const SearchCase &c) {
    PadRequest q;
    q.kind = c.kind;
    q.z = c.z;
    q.loss_db = c.loss;
    q.series = c.series;
    q.pairs = c.pairs;
    q.power_w = 1.0;
    for (auto _ : state) {
        PadSearch s = FindStandardPads(q);
        benchmark::DoNotOptimize(s.choices.data());
    }
}

// One position's candidates alone: the pair search.
void BM_PositionCandidates(benchmark::State &state, ESeries series, bool pairs) {
    for (auto _ : state) {
        auto c = PositionCandidates(71.15, series, pairs);
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK_CAPTURE(BM_PositionCandidates, E24Single, ESeries::E24, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PositionCandidates, E192Pairs, ESeries::E192, true)
    ->Unit(benchmark::kMicrosecond);

const bool kRegistered = [] {
    for (const SearchCase &c : kCases) {
        benchmark::RegisterBenchmark((std::string("BM_FindStandardPads/") + c.name).c_str(),
                                     BM_FindStandardPads, c)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
