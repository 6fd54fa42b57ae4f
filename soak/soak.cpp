// Soak run: opens and closes the pi and T dialogs through the main window's menu handlers,
// presses both calculation buttons in each (every fourth time with entries that fail, so the
// errors go through the default exception display), types into the standard values window
// (a text that is no number among them, which it marks without a box; each opening another
// topology, between different impedances where it may, and another case size with power and a
// second sweep, so that the load columns and the plot are made anew; the plot's sweep runs on a
// worker, and the window is closed with it running as often as not; the window keeps its
// fields between openings), and drives the main window's
// picture frame by frame over every transition kind. Every third opening of the standard values
// window lays a measurement over its plot and fits the parasitics to it on a worker, closing
// the window with the fit running as often as not. Reports the growth of the resident set after a
// warm-up and the top-level widgets before and after; fails on more than 256 KiB of growth,
// a widget left behind, or error boxes that did not come.
//
//   padcalc_soak [OPENINGS [FRAMES]]     (default 1000 openings of each dialog, 10000 frames)
#include "app/Main.h"
#include "app/startup.h"
#include "dialogs/measurement.h"
#include "dialogs/pimpedec.h"
#include "dialogs/stdvaldlg.h"
#include "dialogs/timpdec.h"
#include "platform/application.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

constexpr long kGrowthLimit = 256 * 1024;

// Resident set in bytes, after handing freed heap pages back, so that only memory still in
// use counts.
long ResidentBytes() {
    malloc_trim(0);
    long pages = 0, resident = 0;
    std::ifstream statm("/proc/self/statm");
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

int TopLevelWidgets() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(QApplication::topLevelWidgets().size());
}

struct Counts {
    long openings = 0;
    long expectedBoxes = 0;
    long boxes = 0;
    long frames = 0;
};

// Fills in the fields, presses both calculation buttons and Exit, from inside the modal run.
void Drive(QDialog *dialog, const std::map<QString, QString> &fields) {
    for (const auto &[name, text] : fields)
        dialog->findChild<QLineEdit *>(name)->setText(text);
    dialog->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
}

// A small two-port measurement, written once; fitted to whatever choice the window shows.
QString gMeasurement;

QString WriteMeasurement(const QTemporaryDir &folder) {
    const QString path = folder.filePath(QStringLiteral("bench.s2p"));
    std::ofstream out(path.toStdString());
    out << "# MHz S RI R 50\n";
    for (int i = 1; i <= 21; ++i)
        out << 100 * i << " 0.05 " << -0.001 * i << " 0.3 " << -0.01 * i << " 0.3 " << -0.01 * i
            << " 0.05 " << -0.001 * i << "\n";
    return out ? path : QString();
}

// The standard values window's case sizes, ideal and custom among them.
constexpr long kCaseEntries = long(std::size(kAllCaseSizes)) + 2;

// Picks a topology and a case size, gives a power and retypes the standard values window's
// output impedance, stop frequency and loss, searching on every key, and copies the table and
// the plot.
void DriveStd(TFormStd *dialog, Topology topology, int caseEntry, bool bad) {
    dialog->TopologyButton(topology)->click();
    dialog->findChild<QComboBox *>(QStringLiteral("ComboCase"))->setCurrentIndex(caseEntry);
    dialog->findChild<QLineEdit *>(QStringLiteral("EditPower"))->setText(QStringLiteral("0.2"));
    QLineEdit *stop = dialog->findChild<QLineEdit *>(QStringLiteral("EditStop"));
    for (const QString &text : {QStringLiteral("3 GHz"), QStringLiteral("6 GHz")})
        stop->setText(text);
    dialog->findChild<QLineEdit *>(QStringLiteral("EditZOut"))
        ->setText(Describe(topology).impedances == Impedances::EqualOnly ? QString()
                                                                         : QStringLiteral("75"));
    QLineEdit *loss = dialog->findChild<QLineEdit *>(QStringLiteral("EditLoss"));
    for (const QString &text : {QStringLiteral("-3"), QStringLiteral("20"),
                                bad ? QStringLiteral("1x") : QStringLiteral("6")})
        loss->setText(text);
    dialog->findChild<QPushButton *>(QStringLiteral("ButtonCopy"))->click();
    if (caseEntry % 3 == 0) {
        dialog->SetOpenFileChooser([](QWidget *, const QString &, const QString &,
                                      const QString &) { return gMeasurement; });
        dialog->Panel()->LoadMeasurement();
        dialog->Panel()->FitToMeasurement();
        while (caseEntry % 2 == 0 && dialog->Panel()->Measured()->Fitting())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // With every other case the sweep lands before the plot is copied; otherwise the window closes
    // with it still on the worker, and its result goes nowhere.
    while (caseEntry % 2 == 0 && dialog->Panel()->Busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    dialog->findChild<QPushButton *>(QStringLiteral("ButtonCopyPlot"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("ButtonClose"))->click();
}

// One opening of each dialog, as the menu commands open them.
void OpenDialogs(TFormMain &main, Counts &counts) {
    const bool bad = counts.openings % 4 == 0;
    const QString nul = QStringLiteral("1") + QChar(0) + QStringLiteral("2");
    // Bad entries: a text that is no number and a zero resistor for the pi pad; a NUL and an
    // overflowing resistor for the T pad. Each makes its button fail.
    const std::map<QString, QString> piFields =
        bad ? std::map<QString, QString>{{"EditDec", "abc"}, {"EditR3", "0"}}
            : std::map<QString, QString>{{"EditDec", "-6"}};
    const std::map<QString, QString> tFields =
        bad ? std::map<QString, QString>{{"EditSource", nul}, {"EditR2", "1e400"}}
            : std::map<QString, QString>{{"EditDec", "-10"}};
    if (bad)
        counts.expectedBoxes += 4;

    QTimer::singleShot(0, &main, [&] { Drive(FormPI, piFields); });
    main.PI1Click();
    QTimer::singleShot(0, &main, [&] { Drive(FormT, tFields); });
    main.T1Click();
    const Topology topology = kAllTopologies[std::size_t(counts.openings) % kTopologyCount];
    const int caseEntry = int(counts.openings % kCaseEntries);
    QTimer::singleShot(0, &main, [&] { DriveStd(FormStd, topology, caseEntry, bad); });
    main.Std1Click();
    ++counts.openings;
}

// One whole run of the picture, stepped by hand instead of by its timer. The run's settings
// go round every kind, background and swapping.
void RunPicture(TTransitionEffect &picture, long run) {
    picture.SetTransition(TTETransition(run % TransitionCount));
    picture.SetBGType(TBGType(run / TransitionCount % 3));
    picture.SetAutoSwap(run / (3 * TransitionCount) % 2 == 1);
    picture.Start();
    QCoreApplication::processEvents(); // the background paint
    while (picture.Timer()->isActive()) {
        picture.Step();
        QCoreApplication::processEvents();
    }
}

long Count(char **argv, int index, int argc, long fallback) {
    if (index >= argc)
        return fallback;
    char *end = nullptr;
    const long n = std::strtol(argv[index], &end, 10);
    if (*end != '\0' || n < 1) {
        std::fprintf(stderr, "usage: padcalc_soak [OPENINGS [FRAMES]]\n");
        std::exit(2);
    }
    return n;
}

} // namespace

int main(int argc, char **argv) {
    const long openings = Count(argv, 1, argc, 1000);
    const long frames = Count(argv, 2, argc, 10000);

    TApplication app(argc, argv);
    ConnectNumberText(app);
    QTemporaryDir folder;
    gMeasurement = WriteMeasurement(folder);
    if (gMeasurement.isEmpty()) {
        std::fprintf(stderr, "cannot write the measurement\n");
        return 1;
    }
    Counts counts;
    SetMessageBoxHook([&](const MessageBoxRequest &) { ++counts.boxes; });

    const int widgetsAtStart = TopLevelWidgets();
    FormMain = new TFormMain;
    FormMain->show();
    // Dialogs are windows, so one not freed counts here while its owner lives.
    const int widgetsBefore = TopLevelWidgets();
    TTransitionEffect &picture = *FormMain->TransitionEffect1;
    picture.SetBGBitmap(picture.Bitmap().mirrored(true, false));
    picture.OnAfterStep = [&](TTransitionEffect *) { ++counts.frames; };

    // Warm-up: the first tenth, and at least every topology with every case size of the
    // standard values window (its plot's sweep shown or dropped) and every kind and setting of
    // the picture once, fill Qt's caches (fonts, styles, glyphs) before the baseline.
    const long warmOpenings = std::max(openings / 10, long(kTopologyCount) * kCaseEntries);
    long run = 0;
    while (counts.openings < warmOpenings)
        OpenDialogs(*FormMain, counts);
    while (run < 6 * TransitionCount || counts.frames < frames / 10)
        RunPicture(picture, run++);
    const long framesWarm = counts.frames;
    // Fits of closed windows still on the workers hold their copies until they end.
    QThreadPool::globalInstance()->waitForDone();
    const long baseline = ResidentBytes();

    while (counts.openings < openings)
        OpenDialogs(*FormMain, counts);
    while (counts.frames < frames)
        RunPicture(picture, run++);
    QThreadPool::globalInstance()->waitForDone();
    const long growth = ResidentBytes() - baseline;
    const int widgetsAfter = TopLevelWidgets();

    delete FormMain;
    FormMain = nullptr;
    const int widgetsAtEnd = TopLevelWidgets();

    std::printf("openings: %ld of each dialog (%ld in warm-up)\n", counts.openings, warmOpenings);
    std::printf("error boxes: %ld, expected %ld\n", counts.boxes, counts.expectedBoxes);
    std::printf("frames: %ld over %ld runs (%ld in warm-up)\n", counts.frames, run, framesWarm);
    std::printf("resident after warm-up: %ld KiB, growth since: %ld KiB (limit %ld KiB)\n",
                baseline / 1024, growth / 1024, kGrowthLimit / 1024);
    std::printf("top-level widgets: %d before, %d after; without the main window %d at start, "
                "%d at the end\n",
                widgetsBefore, widgetsAfter, widgetsAtStart, widgetsAtEnd);

    bool ok = true;
    if (growth > kGrowthLimit) {
        std::printf("FAIL: memory grew\n");
        ok = false;
    }
    if (widgetsAfter != widgetsBefore || widgetsAtEnd != widgetsAtStart) {
        std::printf("FAIL: widgets left behind\n");
        ok = false;
    }
    if (counts.boxes != counts.expectedBoxes) {
        std::printf("FAIL: error boxes\n");
        ok = false;
    }
    return ok ? 0 : 1;
}
