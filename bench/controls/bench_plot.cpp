// What a repaint of the frequency response plot costs, offscreen: the loss and both return
// losses of a sweep of 201 (the default) and 100,001 points (the most the window takes), with
// the layout kept (a repaint as the mouse moves) and laid out anew from new data (a key press).
// Drawn as a plain plot (one pane, three curves), as the standard values window draws a choice
// (loss over return loss, with the limits of a band requirement), and with five choices pinned.
#include "controls/responseplot.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

enum Setup { Plain, Window, Pinned };

struct Plot {
    std::vector<double> Hz;
    std::vector<TResponseCurve> Curves;
    std::vector<TPlotPane> Panes;
    std::vector<TCurveGroup> Groups;
};

// 1 MHz to 6 GHz, logarithmic, like the window's default sweep: a loss with a 0.6 dB droop and
// return losses that ripple, all with a little noise as a measurement has, so that at 100,001
// points every pixel column holds a real rise and fall to keep.
Plot Sweep(int points, Setup setup) {
    Plot plot;
    plot.Hz.resize(std::size_t(points));
    const int groups = setup == Pinned ? 5 : 1;
    for (int g = 0; g < groups; ++g) {
        std::vector<TResponseCurve> curves(3);
        curves[0].Name = QStringLiteral("Loss");
        curves[1].Name = QStringLiteral("Return loss in");
        curves[2].Name = QStringLiteral("Return loss out");
        for (int i = 0; i < points; ++i) {
            const double t = double(i) / (points - 1);
            plot.Hz[std::size_t(i)] = 1e6 * std::pow(6000.0, t);
            const double noise = std::sin(i * 2.3999) * std::sin(i * 0.7071);
            curves[0].Values.push_back(20 + 0.05 * g - 0.6 * t * t + 0.01 * noise);
            curves[1].Values.push_back(45 - 2 * g - 25 * t + 2 * std::sin(190 * t) + 0.3 * noise);
            curves[2].Values.push_back(44 - 2 * g - 24 * t + 2 * std::cos(180 * t) - 0.3 * noise);
        }
        if (setup != Plain) {
            curves[1].Pane = curves[2].Pane = 1;
            curves[2].Line = TCurveLine::Dashed;
        }
        if (setup == Pinned) {
            plot.Groups.push_back({QStringLiteral("#%1").arg(g + 1), {}});
            for (TResponseCurve &c : curves)
                c.Group = g;
        }
        plot.Curves.insert(plot.Curves.end(), curves.begin(), curves.end());
    }
    if (setup != Plain) {
        plot.Panes.resize(2);
        plot.Panes[0].Title = QStringLiteral("Loss");
        plot.Panes[0].ReachZero = false;
        plot.Panes[0].MinimumSpan = 1;
        plot.Panes[0].Decimals = 3;
        plot.Panes[0].Limits.push_back({19.5, 20.5, NAN, NAN, QStringLiteral("20 ± 0.5 dB")});
        plot.Panes[1].Title = QStringLiteral("Return loss");
        plot.Panes[1].Limits.push_back({20, NAN, NAN, NAN, QStringLiteral("at least 20 dB")});
    }
    return plot;
}

QSize Size() {
    return {900, 520};
}

void Show(TResponsePlot &widget, const Plot &plot) {
    widget.resize(Size());
    if (plot.Panes.empty())
        widget.SetData(plot.Hz, plot.Curves);
    else
        widget.SetData(plot.Hz, plot.Curves, plot.Panes, plot.Groups);
    widget.show();
    QCoreApplication::processEvents();
}

void BM_Repaint(benchmark::State &state, Setup setup) {
    const Plot plot = Sweep(int(state.range(0)), setup);
    TResponsePlot widget;
    Show(widget, plot);
    for (auto _ : state)
        widget.repaint();
}

void BM_NewDataRepaint(benchmark::State &state, Setup setup) {
    const Plot plot = Sweep(int(state.range(0)), setup);
    TResponsePlot widget;
    Show(widget, plot);
    for (auto _ : state) {
        widget.SetData(plot.Hz, plot.Curves);
        widget.repaint();
    }
}

BENCHMARK_CAPTURE(BM_Repaint, Plain, Plain)->Arg(201)->Arg(100001)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewDataRepaint, Plain, Plain)
    ->Arg(201)
    ->Arg(100001)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repaint, Window, Window)->Arg(201)->Arg(100001)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewDataRepaint, Window, Window)
    ->Arg(201)
    ->Arg(100001)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Repaint, Pinned, Pinned)->Arg(201)->Arg(100001)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NewDataRepaint, Pinned, Pinned)
    ->Arg(201)
    ->Arg(100001)
    ->Unit(benchmark::kMillisecond);

} // namespace
