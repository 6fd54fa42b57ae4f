// What a repaint of the frequency response plot costs, offscreen: the loss and both return
// losses of a sweep of 201 (the default) and 100,001 points (the most the window takes), with
// the layout kept (a repaint as the mouse moves) and laid out anew from new data (a key press).
#include "controls/responseplot.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// 1 MHz to 6 GHz, logarithmic, like the window's default sweep: a loss with a 0.6 dB droop and
// return losses that ripple, all with a little noise as a measurement has, so that at 100,001
// points every pixel column holds a real rise and fall to keep.
std::vector<TResponseCurve> Sweep(int points, std::vector<double> &hz) {
    hz.resize(std::size_t(points));
    std::vector<TResponseCurve> curves(3);
    curves[0].Name = QStringLiteral("Loss");
    curves[1].Name = QStringLiteral("Return loss in");
    curves[2].Name = QStringLiteral("Return loss out");
    for (int i = 0; i < points; ++i) {
        const double t = double(i) / (points - 1);
        hz[std::size_t(i)] = 1e6 * std::pow(6000.0, t);
        const double noise = std::sin(i * 2.3999) * std::sin(i * 0.7071);
        curves[0].Values.push_back(20 - 0.6 * t * t + 0.01 * noise);
        curves[1].Values.push_back(45 - 25 * t + 2 * std::sin(190 * t) + 0.3 * noise);
        curves[2].Values.push_back(44 - 24 * t + 2 * std::cos(180 * t) - 0.3 * noise);
    }
    return curves;
}

QSize Size() {
    return {900, 520};
}

void BM_Repaint(benchmark::State &state) {
    std::vector<double> hz;
    std::vector<TResponseCurve> curves = Sweep(int(state.range(0)), hz);
    TResponsePlot plot;
    plot.resize(Size());
    plot.SetData(hz, curves);
    plot.show();
    QCoreApplication::processEvents();
    for (auto _ : state)
        plot.repaint();
}

void BM_NewDataRepaint(benchmark::State &state) {
    std::vector<double> hz;
    const std::vector<TResponseCurve> curves = Sweep(int(state.range(0)), hz);
    TResponsePlot plot;
    plot.resize(Size());
    plot.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        plot.SetData(hz, curves);
        plot.repaint();
    }
}

BENCHMARK(BM_Repaint)->Arg(201)->Arg(100001)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewDataRepaint)->Arg(201)->Arg(100001)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // No display needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
