#include "calc/stdvalues.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct SearchCase {
    const char *name;
    Topology kind;
    double z;
    double loss;
    ESeries series;
    bool pairs;
};

// The whole search, ideal values to ranked choices with dissipation, as the CLI's classic
// commands run it: mirrored positions alike.
const SearchCase kCases[] = {
    {"PiE24Single", Topology::Pi, 50.0, 10.0, ESeries::E24, false},
    {"TE24Single", Topology::T, 50.0, 10.0, ESeries::E24, false},
    {"PiE96Pairs", Topology::Pi, 75.0, 3.0, ESeries::E96, true},
    {"TE96Pairs", Topology::T, 75.0, 3.0, ESeries::E96, true},
    {"PiE192Pairs", Topology::Pi, 50.0, 10.0, ESeries::E192, true},
    {"TE192Pairs", Topology::T, 50.0, 10.0, ESeries::E192, true},
    // Pairs above 10 MΩ take part.
    {"PiE192PairsHighZ", Topology::Pi, 1e6, 20.0, ESeries::E192, true},
};

void BM_FindStandardPads(benchmark::State &state, const SearchCase &c) {
    PadRequest q;
    q.topology = c.kind;
    q.symmetric = true;
    q.z1 = c.z;
    q.loss_db = c.loss;
    q.series = c.series;
    q.pairs = c.pairs;
    q.power_w = 1.0;
    for (auto _ : state) {
        PadSearch s = FindStandardPads(q);
        benchmark::DoNotOptimize(s.choices.data());
    }
}

// The search the window and `design` run, every position on its own, for each topology with
// E192 and pairs (the largest search), between equal and between different impedances where
// the topology allows, with power and the tolerance spread of the choices kept.
void BM_Design(benchmark::State &state, Topology topology, double z2) {
    PadRequest q;
    q.topology = topology;
    q.z1 = 75.0;
    q.z2 = z2;
    q.loss_db = 12.0;
    q.series = ESeries::E192;
    q.pairs = true;
    q.power_w = 1.0;
    for (auto _ : state) {
        PadSearch s = FindStandardPads(q);
        if (!s.ok())
            state.SkipWithError("no pad");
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
    for (Topology t : kAllTopologies) {
        const TopologyInfo &info = Describe(t);
        for (double z2 : {75.0, 50.0}) {
            if (!AdmitsImpedances(info, 75.0, z2))
                continue;
            const std::string name = std::string("BM_Design/") + info.id +
                                     (z2 == 75.0 ? "/75to75" : "/75to50") + "/E192Pairs";
            benchmark::RegisterBenchmark(name.c_str(), BM_Design, t, z2)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

} // namespace
