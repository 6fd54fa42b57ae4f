// A key press in the standard values window: a field's new text, the search, the table and the
// plot of the current row, as textChanged runs them; and the same with the window painted, as
// the next frame shows it. A heavy pad (bridged-T from pairs of E192 parts with power, loads
// against 0402 parts and a 1001-point sweep) and a typical one (a π pad from E24 parts with
// the default sweep).
#include "dialogs/stdvaldlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct WindowCase {
    Topology topology;
    const char *series;
    bool pairs;
    const char *power; // watts; empty: none
    const char *points;
};

constexpr WindowCase kHeavy{Topology::BridgedT, "E192", true, "1", "1001"};
constexpr WindowCase kTypical{Topology::Pi, "E24", false, "", "201"};

template <class W = QLineEdit> W *Child(TFormStd &window, const char *name) {
    return window.findChild<W *>(QLatin1String(name));
}

std::unique_ptr<TFormStd> Open(const WindowCase &c, bool showPlot) {
    auto window = std::make_unique<TFormStd>(nullptr);
    window->TopologyButton(c.topology)->click();
    Child<QComboBox>(*window, "ComboSeries")->setCurrentText(QLatin1String(c.series));
    Child<QCheckBox>(*window, "CheckPairs")->setChecked(c.pairs);
    Child(*window, "EditPower")->setText(QLatin1String(c.power));
    Child<QComboBox>(*window, "ComboCase")->setCurrentText(QStringLiteral("0402"));
    Child(*window, "EditPoints")->setText(QLatin1String(c.points));
    Child<QTabWidget>(*window, "TabResults")->setCurrentIndex(showPlot ? 1 : 0);
    window->show();
    QCoreApplication::processEvents();
    return window;
}

// Typing in the loss field: every text is a new search.
void BM_LossKey(benchmark::State &state, WindowCase c, bool paint) {
    auto window = Open(c, true);
    QLineEdit *loss = Child(*window, "EditLoss");
    const QString texts[] = {QStringLiteral("12"), QStringLiteral("12.5")};
    int i = 0;
    for (auto _ : state) {
        loss->setText(texts[i++ % 2]);
        if (paint)
            window->repaint();
    }
    if (window->LastSearch().choices.empty() || !window->PlottedChoice())
        state.SkipWithError("nothing found");
}

// Typing in the stop frequency: the same choices, a new sweep of the current row.
void BM_StopKey(benchmark::State &state, WindowCase c, bool paint) {
    auto window = Open(c, true);
    QLineEdit *stop = Child(*window, "EditStop");
    const QString texts[] = {QStringLiteral("6 GHz"), QStringLiteral("6.5 GHz")};
    int i = 0;
    for (auto _ : state) {
        stop->setText(texts[i++ % 2]);
        if (paint)
            window->repaint();
    }
    if (!window->LastSweep())
        state.SkipWithError("bad sweep");
}

const bool kRegistered = [] {
    for (const auto &[name, c] : {std::pair{"Heavy", kHeavy}, std::pair{"Typical", kTypical}}) {
        for (bool paint : {false, true}) {
            const std::string suffix = std::string("/") + name + (paint ? "/Painted" : "");
            benchmark::RegisterBenchmark(("BM_LossKey" + suffix).c_str(), BM_LossKey, c, paint)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_StopKey" + suffix).c_str(), BM_StopKey, c, paint)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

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
