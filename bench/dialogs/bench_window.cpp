// A key press in the standard values window: a field's new text, the search and the table, as
// textChanged runs them (the plot's sweep only handed to the worker); the same until the sweep
// is in the plots; and that with the window painted, as the next frame shows it. A heavy pad
// (bridged-T from pairs of E192 parts with power, loads against 0402 parts and a 1001-point
// sweep) and a typical one (a π pad from E24 parts with the default sweep); each also with a
// measurement of its first choice laid over the plot, at as many frequencies, so that every
// sweep is on the file's frequencies and compared with it. With the case the choices are ranked
// for the band on a worker: "Ranked" follows a key press until the band's choices are in the
// table.
#include "calc/rfexport.h"
#include "dialogs/stdvaldlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>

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

// How far a key press is followed.
enum class Until {
    Table,   // the table filled, the sweep handed to the worker
    Plotted, // the sweep in the plots
    Painted, // and the window painted
    Ranked,  // the band's choices in the table
};

template <class W = QLineEdit> W *Child(TFormStd &window, const char *name) {
    return window.findChild<W *>(QLatin1String(name));
}

void Settle(TFormStd &window) {
    while (window.Panel()->Busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The window's first choice as measured, at the window's frequencies, loaded into it.
bool LoadMeasurement(TFormStd &window, const QTemporaryDir &folder) {
    const std::optional<BuiltPad> pad = window.Design()->Pad(window.SelectedRank());
    const std::optional<Sweep> sweep = window.Design()->FrequencySweep();
    if (!pad || !sweep)
        return false;
    const QString path = folder.filePath(QStringLiteral("measured.s2p"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray::fromStdString(
        TouchstoneText(*pad, PadSweep(*pad, SweepFrequencies(*sweep)), "measured")));
    file.close();
    window.SetOpenFileChooser(
        [path](QWidget *, const QString &, const QString &, const QString &) { return path; });
    window.Panel()->LoadMeasurement();
    Settle(window);
    return window.Panel()->ShownComparison().has_value();
}

std::unique_ptr<TFormStd> Open(const WindowCase &c) {
    auto window = std::make_unique<TFormStd>(nullptr);
    window->TopologyButton(c.topology)->click();
    Child<QComboBox>(*window, "ComboSeries")->setCurrentText(QLatin1String(c.series));
    Child<QCheckBox>(*window, "CheckPairs")->setChecked(c.pairs);
    Child(*window, "EditPower")->setText(QLatin1String(c.power));
    Child<QComboBox>(*window, "ComboCase")->setCurrentText(QStringLiteral("0402"));
    Child(*window, "EditPoints")->setText(QLatin1String(c.points));
    Child<QTabBar>(*window, "TabResults")->setCurrentIndex(1);
    window->show();
    QCoreApplication::processEvents();
    while (window->Design()->BandBusy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Settle(*window);
    return window;
}

// Types two texts into a field by turns.
void Typing(benchmark::State &state, const WindowCase &c, Until until, bool measured,
            const char *field, const QString (&texts)[2]) {
    auto window = Open(c);
    QTemporaryDir folder;
    if (measured && !LoadMeasurement(*window, folder)) {
        state.SkipWithError("no measurement");
        return;
    }
    QLineEdit *edit = Child(*window, field);
    int i = 0;
    for (auto _ : state) {
        edit->setText(texts[i++ % 2]);
        if (until == Until::Ranked) {
            while (window->Design()->BandRanking())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        } else if (until != Until::Table) {
            Settle(*window);
        }
        if (until == Until::Painted)
            window->repaint();
    }
    Settle(*window);
    if (window->LastSearch().choices.empty() || !window->PlottedChoice() ||
        !window->Design()->FrequencySweep())
        state.SkipWithError("nothing found");
}

// Typing in the loss field: every text is a new search.
void BM_LossKey(benchmark::State &state, WindowCase c, Until until, bool measured) {
    Typing(state, c, until, measured, "EditLoss", {QStringLiteral("12"), QStringLiteral("12.5")});
}

// Typing in the stop frequency: the same choices, a new sweep of the selected row.
void BM_StopKey(benchmark::State &state, WindowCase c, Until until, bool measured) {
    Typing(state, c, until, measured, "EditStop",
           {QStringLiteral("6 GHz"), QStringLiteral("6.5 GHz")});
}

const bool kRegistered = [] {
    for (const auto &[name, c] : {std::pair{"Heavy", kHeavy}, std::pair{"Typical", kTypical}}) {
        for (const auto &[suffix, until, measured] :
             {std::tuple{"", Until::Table, false}, std::tuple{"/Plotted", Until::Plotted, false},
              std::tuple{"/Painted", Until::Painted, false},
              std::tuple{"/Measured/Painted", Until::Painted, true},
              std::tuple{"/Ranked", Until::Ranked, false}}) {
            const std::string tail = std::string("/") + name + suffix;
            benchmark::RegisterBenchmark(("BM_LossKey" + tail).c_str(), BM_LossKey, c, until,
                                         measured)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("BM_StopKey" + tail).c_str(), BM_StopKey, c, until,
                                         measured)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    return true;
}();

} // namespace
