// Designing for a band, with E192 and pairs (the largest searches) and 0402 parts over 1 MHz to
// 6 GHz at 201 points: the band search of each topology (target 20 ms), the advice grid of five
// topologies times six cases (target 500 ms) and the yield of 1000 builds of ten choices
// (target 200 ms), on one thread and on all.
#include "calc/advice.h"
#include "calc/yield.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

PadRequest Request(Topology t, double z2, double loss) {
    PadRequest q;
    q.topology = t;
    q.z1 = 50.0;
    q.z2 = z2;
    q.loss_db = loss;
    q.series = ESeries::E192;
    q.pairs = true;
    return q;
}

Band Band0402() {
    Band band;
    band.parasitics = DescribeCase(CaseSize::C0402).parasitics;
    return band;
}

void BM_BandSearch(benchmark::State &state, Topology t, double z2, double loss) {
    const PadRequest q = Request(t, z2, loss);
    const Band band = Band0402();
    for (auto _ : state) {
        BandSearch s = FindBandPads(q, band, {});
        benchmark::DoNotOptimize(s.choices.data());
    }
}

void BM_AdviceGrid(benchmark::State &state, ESeries series, bool pairs) {
    AdviceRequest a;
    a.pad.z1 = 50.0;
    a.pad.loss_db = 20.0;
    a.pad.series = series;
    a.pad.pairs = pairs;
    for (auto _ : state) {
        std::vector<AdviceResult> r = Advise(a);
        benchmark::DoNotOptimize(r.data());
    }
}

// Ten choices of 1 % parts that nearly all meet ±0.5 dB: nearly every build is held against
// every frequency. (An H pad of 0402 parts meets nothing at 6 GHz: 0201 for it.)
void BM_Yield(benchmark::State &state, Topology t, double z2) {
    PadRequest q = Request(t, z2, 10.0);
    q.series = ESeries::E96;
    q.pairs = false;
    Band band = Band0402();
    if (t == Topology::H)
        band.parasitics = DescribeCase(CaseSize::C0201).parasitics;
    const BandSearch s = FindBandPads(q, band, {0.5, 15.0});
    BandSearch run = s;
    for (auto _ : state)
        AddYield(q, band, run, 1000, kYieldSeed, unsigned(state.range(0)));
    double pct = 0.0;
    for (const BandChoice &c : run.choices)
        pct += *c.yield_pct;
    state.counters["choices"] = double(s.choices.size());
    state.counters["mean_yield_pct"] = s.choices.empty() ? 0.0 : pct / double(s.choices.size());
}

const bool kRegistered = [] {
    for (Topology t : kAllTopologies) {
        const TopologyInfo &info = Describe(t);
        for (double z2 : {50.0, 75.0}) {
            if (!AdmitsImpedances(info, 50.0, z2))
                continue;
            for (double loss : {12.0, 20.0}) {
                if (info.fixed_loss && loss != 12.0)
                    continue;
                const std::string name =
                    std::string("BM_BandSearch/") + info.id + "/50to" + std::to_string(int(z2)) +
                    (info.fixed_loss ? "" : "/" + std::to_string(int(loss)) + "dB");
                benchmark::RegisterBenchmark(name.c_str(), BM_BandSearch, t, z2, loss)
                    ->Unit(benchmark::kMillisecond);
            }
        }
        const double z2 = info.fixed_loss ? 75.0 : 50.0;
        // On one thread, and on as many as the machine runs at once (0).
        benchmark::RegisterBenchmark((std::string("BM_Yield/") + info.id).c_str(), BM_Yield, t, z2)
            ->Arg(1)
            ->Arg(0)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_AdviceGrid/E24", BM_AdviceGrid, ESeries::E24, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_AdviceGrid/E192Pairs", BM_AdviceGrid, ESeries::E192, true)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
