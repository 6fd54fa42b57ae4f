// A 1001-point sweep of the S-parameters of each topology's first choice, built from pairs of
// E192 parts with 0402 parasitics (the most nodes a pad has), and the Touchstone file of it.
#include "calc/rfexport.h"
#include "calc/rfmodel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Builds the first choice for a 12 dB pad from 75 Ω in topology t, with 0402 parasitics. z2 is 50
// Ω where the topology admits 75 to 50, otherwise 75 Ω.
BuiltPad PadOf(Topology t) {
    PadRequest q;
    q.topology = t;
    q.z1 = 75.0;
    q.z2 = AdmitsImpedances(Describe(t), 75.0, 50.0) ? 50.0 : 75.0;
    q.loss_db = 12.0;
    q.series = ESeries::E192;
    q.pairs = true;
    const PadSearch s = FindStandardPads(q);
    BuiltPad pad;
    pad.topology = t;
    pad.z1 = q.z1;
    // q.z2 is an optional, and it was set just above.
    pad.z2 = *q.z2;
    // The search must yield at least one choice, because front() reads it. Only the choice's
    // positions are kept.
    pad.positions = s.choices.front().positions;
    pad.parasitics = DescribeCase(CaseSize::C0402).parasitics;
    return pad;
}

void BM_Sweep1001(benchmark::State &state, Topology t) {
    const BuiltPad pad = PadOf(t);
    Sweep sweep;
    sweep.points = 1001;
    // The frequencies are built once, outside the timed loop, so each iteration times only
    // PadSweep.
    const std::vector<double> f = SweepFrequencies(sweep);
    for (auto _ : state) {
        std::vector<SParameters> s = PadSweep(pad, f);
        benchmark::DoNotOptimize(s.data());
    }
}

void BM_Touchstone1001(benchmark::State &state) {
    const BuiltPad pad = PadOf(Topology::H);
    Sweep sweep;
    sweep.points = 1001;
    // The H pad is swept once before timing, so each iteration times only the Touchstone text.
    const std::vector<SParameters> s = PadSweep(pad, SweepFrequencies(sweep));
    for (auto _ : state) {
        std::string text = TouchstoneText(pad, s, "padcalc");
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_Touchstone1001)->Unit(benchmark::kMicrosecond);

// Registers one sweep benchmark per topology, named after its id, during static initialisation.
// The flag exists only to run the lambda.
const bool kRegistered = [] {
    for (Topology t : kAllTopologies)
        benchmark::RegisterBenchmark((std::string("BM_Sweep1001/") + Describe(t).id).c_str(),
                                     BM_Sweep1001, t)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
