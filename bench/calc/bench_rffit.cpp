// The fit of Ls, Cp and Cg to a 201-point measurement (the target: 50 ms or less), from the
// file's text to the report: a 20 dB pi pad of E24 0402-sized parts with its own parasitics,
// measured clean, with -60 dB of noise, and with a trace inductance the model leaves out (the
// fit then wanders furthest). Every topology's fit of the clean file, pairs of E192 parts (the
// most nodes a pad has), and the reader alone on 201 and 100001 points.
#include "calc/rfexport.h"
#include "calc/rffit.h"
#include "tests/calc/measurements.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const Parasitics kMeasured = {0.55e-9, 0.035e-12, 0.07e-12};

BuiltPad PadOf(Topology t, bool pairs) {
    PadRequest q;
    q.topology = t;
    q.z1 = 50.0;
    // The pads of pairs between 50 Ω and 75 Ω where the topology allows, the pi pad of E24
    // parts in 50 Ω.
    q.z2 = pairs && AdmitsImpedances(Describe(t), 50.0, 75.0) ? 75.0 : 50.0;
    q.loss_db = 20.0;
    q.series = pairs ? ESeries::E192 : ESeries::E24;
    q.pairs = pairs;
    return testfile::FirstChoice(q, kMeasured);
}

std::vector<double> Frequencies(std::size_t points) {
    Sweep sweep;
    sweep.start_hz = 1e6;
    sweep.stop_hz = 6e9;
    sweep.points = points;
    return SweepFrequencies(sweep);
}

enum class Measurement { Clean, Noisy, Trace };

std::string FileOf(const BuiltPad &pad, Measurement m, std::size_t points) {
    const std::vector<SParameters> data = PadSweep(pad, Frequencies(points));
    switch (m) {
    case Measurement::Clean:
        break;
    case Measurement::Noisy:
        return TouchstoneText(pad, testfile::WithNoise(data, 1e-3, 1), "measured");
    case Measurement::Trace:
        return TouchstoneText(pad, testfile::WithSeriesInductance(data, 0.5e-9, pad.z2),
                              "measured");
    }
    return TouchstoneText(pad, data, "measured");
}

void BM_Fit201(benchmark::State &state, Topology t, bool pairs, Measurement m) {
    const BuiltPad pad = PadOf(t, pairs);
    const std::string text = FileOf(pad, m, 201);
    BuiltPad start = pad;
    start.parasitics = DescribeCase(CaseSize::C0402).parasitics;
    int iterations = 0;
    for (auto _ : state) {
        const TouchstoneRead r = ReadTouchstone(text);
        const ParasiticFit fit = FitParasitics(start, *r.network);
        std::vector<std::string> report = DescribeFit(fit);
        benchmark::DoNotOptimize(report.data());
        iterations = fit.iterations;
    }
    state.counters["steps"] = iterations;
}

void BM_Read(benchmark::State &state) {
    const std::string text =
        FileOf(PadOf(Topology::Pi, false), Measurement::Noisy, std::size_t(state.range(0)));
    for (auto _ : state) {
        TouchstoneRead r = ReadTouchstone(text);
        benchmark::DoNotOptimize(r.network->data.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_Read)->Arg(201)->Arg(100001)->Unit(benchmark::kMillisecond);

const bool kRegistered = [] {
    const std::pair<Measurement, const char *> kinds[] = {{Measurement::Clean, "clean"},
                                                          {Measurement::Noisy, "noisy"},
                                                          {Measurement::Trace, "trace"}};
    for (const auto &[m, name] : kinds)
        benchmark::RegisterBenchmark((std::string("BM_Fit201/pi_e24/") + name).c_str(), BM_Fit201,
                                     Topology::Pi, false, m)
            ->Unit(benchmark::kMillisecond);
    for (Topology t : kAllTopologies)
        benchmark::RegisterBenchmark(
            (std::string("BM_Fit201/") + Describe(t).id + "_e192_pairs").c_str(), BM_Fit201, t,
            true, Measurement::Clean)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
