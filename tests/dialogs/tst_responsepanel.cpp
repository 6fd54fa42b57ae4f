// The standard values window's response panel on its own: the files it saves are the engine's
// text for the same pad, sweep and parts, whatever the file type chosen; nothing is saved, and
// the reason is given, while there is nothing to save. A measurement lies over the selected
// choice, dashed in its colours; a bad one is refused with the engine's message; the fit runs
// off the window's thread, and only a fit the measurement bears out can be kept as a case.
#include "calc/casefile.h"
#include "calc/kicad.h"
#include "calc/numtext.h"
#include "calc/partslist.h"
#include "calc/rfcompare.h"
#include "calc/rfexport.h"
#include "calc/rffit.h"
#include "controls/responseplot.h"
#include "dialogs/measurement.h"
#include "dialogs/responsepanel.h"
#include "dialogs/stdvaldesign.h"
#include "dialogs/translation.h"
#include "tests/calc/measurements.h"
#include "tests/dialogs/stdvaltext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// The engine's first choice for a π pad, built with the parts given.
BuiltPad PiPad(double z1, double z2, double loss, const Parasitics &p) {
    PadRequest q;
    q.z1 = z1;
    q.z2 = z2;
    q.loss_db = loss;
    q.symmetric = false;
    const PadSearch s = FindStandardPads(q);
    BuiltPad pad;
    pad.z1 = z1;
    pad.z2 = z2;
    pad.positions = s.choices.at(0).positions;
    pad.parasitics = p;
    return pad;
}

Sweep SmallSweep() {
    Sweep sweep;
    sweep.start_hz = 10e6;
    sweep.stop_hz = 3e9;
    sweep.points = 21;
    return sweep;
}

ResponseJob Job(const BuiltPad &pad, std::optional<double> power = std::nullopt,
                std::optional<double> ambient = kDefaultAmbientC) {
    ResponseJob job;
    job.pads.push_back({1, pad, QColor()});
    job.sweep = SmallSweep();
    job.partsKind = "0402 parts";
    job.fields = {CaseSize::C0402, ESeries::E24, 5.0};
    job.powerW = power;
    job.ambientC = ambient;
    return job;
}

// The parasitics of the closing note's board.
const Parasitics kBoard{0.55e-9, 0.035e-12, 0.07e-12};

bool WriteFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A pad "measured": its S-parameters at the file's frequencies, written as another program
// would, on Z1 and Z2.
QString WriteMeasurement(const QTemporaryDir &folder, const QString &name,
                         const std::vector<SParameters> &data, double z1, double z2) {
    const QString path = folder.filePath(name);
    return WriteFile(path, QByteArray::fromStdString(testfile::Text(data, z1, z2, {}))) ? path
                                                                                        : QString();
}

std::vector<double> LinearFrequencies(double from, double to, int points) {
    std::vector<double> f;
    for (int i = 0; i < points; ++i)
        f.push_back(from + (to - from) * i / (points - 1));
    return f;
}

} // namespace

class TestResponsePanel : public QObject {
    Q_OBJECT

    // What the injected file chooser was asked, and what it answers.
    struct Asked {
        QString caption, suggested, filter, preselected;
    };
    std::vector<Asked> asked;
    QString answer;
    int answerFilter = -1; // the index of the filter the user leaves chosen; -1: as preselected
    std::unique_ptr<ResponsePanel> panel;
    std::unique_ptr<QSignalSpy> notes;

    QString LastNote() const { return notes->isEmpty() ? QString() : notes->last()[0].toString(); }
    QAction *Action(const char *name) const {
        auto *action = panel->findChild<QAction *>(QLatin1String(name));
        if (!action)
            qFatal("no action %s", name);
        return action;
    }
    QPushButton *SaveButton() const {
        return panel->findChild<QPushButton *>(QStringLiteral("ButtonSave"));
    }
    bool Shows(const ResponseJob &job) {
        panel->Show(job, QStringLiteral("#1"));
        return Settled();
    }
    bool Settled() {
        return QTest::qWaitFor([this] { return !panel->Busy(); }, 10000);
    }
    // Loads the file through the Measurement menu, as the user picks it.
    void LoadThroughMenu(const QString &path) {
        opened = path;
        Action("ActionLoadMeasurement")->trigger();
    }
    QString MeasuredText() const {
        return panel->findChild<QLabel *>(QStringLiteral("LabelMeasured"))->text();
    }
    bool FitLanded() {
        return QTest::qWaitFor([this] { return !panel->Measured()->Fitting(); }, 20000);
    }
    QString opened;               // what the injected open dialog answers
    std::optional<QString> named; // what the injected name asker answers

private slots:
    void initTestCase() { InstallWindowTranslation(QLocale::c()); }
    void init() {
        SetDecimalSeparator(".");
        asked.clear();
        answer.clear();
        answerFilter = -1;
        panel = std::make_unique<ResponsePanel>();
        panel->resize(800, 500);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        notes = std::make_unique<QSignalSpy>(panel.get(), &ResponsePanel::Note);
        panel->SetSaveFileChooser([this](QWidget *, const QString &caption,
                                         const QString &suggested, const QString &filter,
                                         QString *chosen) {
            asked.push_back({caption, suggested, filter, chosen ? *chosen : QString()});
            if (chosen && answerFilter >= 0)
                *chosen = filter.split(QStringLiteral(";;")).value(answerFilter);
            return answer;
        });
        opened.clear();
        named.reset();
        panel->SetOpenFileChooser([this](QWidget *, const QString &, const QString &,
                                         const QString &) { return opened; });
        panel->SetTextAsker(
            [this](QWidget *, const QString &, const QString &, const QString &) { return named; });
    }
    void cleanup() {
        notes.reset();
        panel.reset();
    }

    // Each save writes the engine's text for the selected pad, its sweep and its parts; the
    // Touchstone file type chooses the references; the status line says what was written.
    void savesWhatTheEngineWrites_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("z1");
        QTest::addColumn<double>("z2");
        QTest::addColumn<int>("filter");       // the file type chosen
        QTest::addColumn<double>("reference"); // the one reference it stands for; NaN: none
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("power"); // NaN: none
        QTest::addColumn<QString>("note"); // what the status line begins with, after the path
        QTest::newRow("Touchstone, equal impedances")
            << "ActionSaveTouchstone" << 50.0 << 50.0 << 0 << NaN << "pad.s2p" << NaN << "";
        QTest::newRow("Touchstone 2.0, a reference per port")
            << "ActionSaveTouchstone" << 50.0 << 75.0 << 0 << NaN << "pad.s2p" << NaN << "";
        QTest::newRow("Touchstone 1.0 on Z1") << "ActionSaveTouchstone" << 50.0 << 75.0 << 1 << 50.0
                                              << "pad.s2p" << NaN << ", on 50 Ω at both ports";
        QTest::newRow("Touchstone 1.0 on Z2") << "ActionSaveTouchstone" << 50.0 << 75.0 << 2 << 75.0
                                              << "pad.s2p" << NaN << ", on 75 Ω at both ports";
        QTest::newRow("Touchstone, all files: per port")
            << "ActionSaveTouchstone" << 50.0 << 75.0 << 3 << NaN << "pad.s2p" << NaN << "";
        QTest::newRow("Touchstone 1.0 on 50 Ω between 600 Ω and 150 Ω")
            << "ActionSaveTouchstone" << 600.0 << 150.0 << 3 << 50.0 << "pad.s2p" << NaN
            << ", on 50 Ω at both ports";
        QTest::newRow("netlist") << "ActionSaveNetlist" << 50.0 << 75.0 << 0 << NaN << "pad.cir"
                                 << NaN << "; ngspice writes pad_ngspice.s2p beside it";
        QTest::newRow("netlist, a name ngspice changes")
            << "ActionSaveNetlist" << 50.0 << 50.0 << 0 << NaN << "My Pad+3dB.cir" << NaN
            << "; ngspice writes my_pad_3db_ngspice.s2p beside it; ";
        QTest::newRow("KiCad schematic")
            << "ActionSaveKicad" << 50.0 << 75.0 << 0 << NaN << "pad.kicad_sch" << NaN << "";
        QTest::newRow("parts list")
            << "ActionSavePartsList" << 50.0 << 75.0 << 0 << NaN << "pad.csv" << NaN << "";
        QTest::newRow("parts list with power")
            << "ActionSavePartsList" << 50.0 << 75.0 << 0 << NaN << "pad.csv" << 0.5 << "";
    }
    void savesWhatTheEngineWrites() {
        QFETCH(QString, action);
        QFETCH(double, z1);
        QFETCH(double, z2);
        QFETCH(int, filter);
        QFETCH(double, reference);
        QFETCH(QString, file);
        QFETCH(double, power);
        QFETCH(QString, note);
        const BuiltPad pad = PiPad(z1, z2, 12.0, DescribeCase(CaseSize::C0402).parasitics);
        const std::optional<double> watts = std::isnan(power) ? std::nullopt : std::optional(power);
        const ResponseJob job = Job(pad, watts, 85.0);
        QVERIFY(Shows(job));
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        answer = folder.filePath(file);
        answerFilter = filter;
        Action(action.toLatin1().constData())->trigger();
        QCOMPARE(asked.size(), std::size_t(1));

        std::string expected;
        const std::string path = QFile::encodeName(answer).toStdString();
        if (action == QLatin1String("ActionSaveTouchstone")) {
            const std::optional<double> one =
                std::isnan(reference) ? std::nullopt : std::optional(reference);
            expected = TouchstoneText(pad, PadSweep(pad, SweepFrequencies(job.sweep)),
                                      TouchstoneComment(pad, job.partsKind, job.sweep), one);
            // Between equal impedances one reference is moot: no choice is offered.
            QCOMPARE(asked[0].filter.count(QStringLiteral(";;")), z1 == z2     ? 1
                                                                  : z1 == 50.0 ? 3
                                                                               : 4);
        } else if (action == QLatin1String("ActionSaveNetlist")) {
            NetlistOptions options;
            options.netlist_path = path;
            options.comment = NetlistComment(pad, job.partsKind);
            const Netlist netlist = NgspiceNetlistFile(pad, job.sweep, options);
            expected = netlist.text;
            // Every change of the name said, in the engine's words.
            for (const NameSubstitution &change : netlist.touchstone.changes)
                QVERIFY2(LastNote().contains(QString::fromStdString(DescribeNameChange(change))),
                         qPrintable(LastNote()));
            QCOMPARE(netlist.touchstone.changes.empty(), file == QLatin1String("pad.cir"));
        } else if (action == QLatin1String("ActionSaveKicad")) {
            expected = KicadSchematic(pad, job.fields);
        } else {
            expected = PartsListCsv(pad, job.fields, watts, 85.0);
            // With power, each part's load.
            QCOMPARE(QString::fromStdString(expected).contains(QStringLiteral("Load (%)")),
                     watts.has_value());
        }
        QCOMPARE(ReadAll(answer), QString::fromStdString(expected));
        QVERIFY2(LastNote().startsWith(QStringLiteral("Saved ") + QDir::toNativeSeparators(answer) +
                                       note),
                 qPrintable(LastNote()));
        QVERIFY(asked[0].suggested.startsWith(QDir::homePath()));
        QCOMPARE(panel->SaveFolder(), QFileInfo(answer).absolutePath());
    }

    // The file type chosen for the last Touchstone file is the one offered first the next time.
    void offersTheReferenceChosenLast() {
        QVERIFY(Shows(Job(PiPad(50.0, 75.0, 12.0, {}))));
        QTemporaryDir folder;
        answer = folder.filePath(QStringLiteral("on75.s2p"));
        answerFilter = 2;
        Action("ActionSaveTouchstone")->trigger();
        answerFilter = -1;
        Action("ActionSaveTouchstone")->trigger();
        QCOMPARE(asked.size(), std::size_t(2));
        QCOMPARE(asked[0].preselected, asked[0].filter.split(QStringLiteral(";;")).value(0));
        QCOMPARE(asked[1].preselected, asked[1].filter.split(QStringLiteral(";;")).value(2));
        QVERIFY(asked[1].preselected.contains(QStringLiteral("75 Ω")));
        QVERIFY(ReadAll(answer).contains(QStringLiteral("# Hz S RI R 75\n")));
    }

    // The schematic onto the clipboard, as the file holds it.
    void copiesTheKicadSchematic() {
        const BuiltPad pad = PiPad(50.0, 50.0, 20.0, DescribeCase(CaseSize::C0402).parasitics);
        const ResponseJob job = Job(pad);
        QVERIFY(Shows(job));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Action("ActionCopyKicad")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(KicadSchematic(pad, job.fields)));
        QVERIFY(asked.empty());
        QVERIFY(LastNote().contains(QStringLiteral("KiCad")));
    }

    // Nothing to save: the Save button off and saying why; asked all the same, nothing asked
    // and only why. A parts list with power needs the ambient.
    void nothingToSaveSaysWhy() {
        panel->Clear(QStringLiteral("Points: empty"));
        QVERIFY(!SaveButton()->isEnabled());
        QCOMPARE(SaveButton()->toolTip(), QStringLiteral("Nothing to save: Points: empty"));
        for (const char *name : {"ActionSaveTouchstone", "ActionSaveNetlist", "ActionSaveKicad",
                                 "ActionCopyKicad", "ActionSavePartsList"}) {
            notes->clear();
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            Action(name)->trigger();
            QCOMPARE(LastNote(), QStringLiteral("Nothing to save: Points: empty"));
            QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        }
        QVERIFY(asked.empty());

        ResponseJob job = Job(PiPad(50.0, 50.0, 10.0, {}), 1.0, std::nullopt);
        job.ambientProblem = QStringLiteral("Ambient: empty");
        QVERIFY(Shows(job));
        QVERIFY(SaveButton()->isEnabled());
        QVERIFY(SaveButton()->toolTip().isEmpty());
        QVERIFY(!Action("ActionSavePartsList")->isEnabled());
        QCOMPARE(Action("ActionSavePartsList")->toolTip(),
                 QStringLiteral("Nothing to save: Ambient: empty"));
        QVERIFY(Action("ActionSaveKicad")->isEnabled());
        notes->clear();
        panel->SavePartsList();
        QVERIFY(asked.empty());
        QCOMPARE(LastNote(), QStringLiteral("Nothing to save: Ambient: empty"));
        // Without power it needs none.
        job.powerW.reset();
        QVERIFY(Shows(job));
        QVERIFY(Action("ActionSavePartsList")->isEnabled());
    }

    // The measurement over the selected choice: the file's frequencies (not its 0 Hz, which a
    // logarithmic axis lacks), the model on the file's references, each measured curve dashed
    // in its model's colour and on its pane, the readout giving both, the worst differences
    // under the plots. Removed, the plots are the sweep's again.
    void overlaysTheMeasurementDashedInTheSameColours() {
        const BuiltPad pad = PiPad(50.0, 75.0, 12.0, DescribeCase(CaseSize::C0402).parasitics);
        QVERIFY(Shows(Job(pad)));
        // Measured on a 50 Ω analyser at both ports.
        BuiltPad board = pad;
        board.z2 = 50.0;
        board.parasitics = kBoard;
        const std::vector<SParameters> data = PadSweep(board, LinearFrequencies(0.0, 3e9, 31));
        QTemporaryDir folder;
        const QString path = WriteMeasurement(folder, QStringLiteral("board.s2p"), data, 50, 50);
        LoadThroughMenu(path);
        QVERIFY(Settled());
        QCOMPARE(LastNote(), QStringLiteral("Loaded ") + QDir::toNativeSeparators(path));
        QVERIFY(panel->Measured()->Loaded());

        const TResponsePlot *plot = panel->LossPlot();
        QCOMPARE(plot->Frequencies().size(), data.size() - 1);
        Network network;
        network.data = data;
        const Comparison expected = CompareWithModel(pad, network);
        QVERIFY(panel->ShownComparison().has_value());
        QCOMPARE(panel->ShownComparison()->points.size(), data.size());
        QCOMPARE(panel->ShownComparison()->loss.difference_db, expected.loss.difference_db);
        std::map<QString, int> at;
        for (int i = 0; i < int(plot->Curves().size()); ++i)
            at[plot->Curves()[std::size_t(i)].Name] = i;
        QCOMPARE(at.size(), std::size_t(6));
        const std::pair<const char *, double PortLosses::*> figures[] = {
            {"Loss", &PortLosses::loss_db},
            {"Return loss in", &PortLosses::return_loss_in_db},
            {"Return loss out", &PortLosses::return_loss_out_db}};
        for (const auto &[name, figure] : figures) {
            const QString model = QLatin1String(name);
            const QString measured = QStringLiteral("Measured ") + model.toLower();
            QVERIFY2(at.count(model) && at.count(measured), name);
            const TResponseCurve &m = plot->Curves()[std::size_t(at[model])];
            const TResponseCurve &d = plot->Curves()[std::size_t(at[measured])];
            QCOMPARE(plot->CurveColour(at[measured]), plot->CurveColour(at[model]));
            QCOMPARE(d.Pane, m.Pane);
            QVERIFY(m.Line == TCurveLine::Solid);
            QVERIFY(d.Line == TCurveLine::Dashed);
            for (std::size_t k = 1; k < data.size(); ++k) {
                QCOMPARE(plot->Frequencies()[k - 1], data[k].f_hz);
                QCOMPARE(d.Values[k - 1], expected.points[k].measured.*figure);
                QCOMPARE(m.Values[k - 1], expected.points[k].model.*figure);
            }
        }
        // On the file's references the model is not the sweep's between 50 Ω and 75 Ω.
        QVERIFY(std::abs(expected.points[1].model.return_loss_out_db -
                         LossesOf(PadSweep(pad, {data[1].f_hz})[0]).return_loss_out_db) > 1.0);
        for (const std::string &line : DescribeComparison(expected))
            QVERIFY2(MeasuredText().contains(QString::fromStdString(line)),
                     qPrintable(MeasuredText()));
        QVERIFY(MeasuredText().contains(QStringLiteral("board.s2p")));
        QTest::keyClick(panel->LossPlot(), Qt::Key_Right);
        QVERIFY2(plot->Readout().contains(QStringLiteral("Loss")) &&
                     plot->Readout().contains(QStringLiteral("Measured loss")),
                 qPrintable(plot->Readout()));

        Action("ActionRemoveMeasurement")->trigger();
        QVERIFY(Settled());
        QVERIFY(!panel->Measured()->Loaded());
        QCOMPARE(plot->Curves().size(), std::size_t(3));
        QCOMPARE(plot->Frequencies(), SweepFrequencies(SmallSweep()));
        QVERIFY(!panel->ShownComparison().has_value());
        QVERIFY(!Action("ActionRemoveMeasurement")->isEnabled());
        QVERIFY(!Action("ActionFit")->isEnabled());
    }

    // A bad file: the engine's message naming its line in the status line, and nothing loaded;
    // the measurement loaded before stays.
    void refusesABadMeasurement_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line"); // where the engine says it is wrong
        QTest::newRow("short line")
            << "short.s2p" << QByteArray("# Hz S RI R 50\n1e6 0 0 1 0\n") << 2;
        QTest::newRow("a word for a number")
            << "word.s2p"
            << QByteArray("# Hz S RI R 50\n1e6 0 0 1 0 1 0 0 0\n2e6 0 0 one 0 1 0 0 0\n") << 3;
        QTest::newRow("frequencies not increasing")
            << "order.s2p"
            << QByteArray("! bench\n# Hz S RI R 50\n2e6 0 0 1 0 1 0 0 0\n1e6 0 0 1 0 1 0 0 0\n")
            << 4;
        QTest::newRow("no option line") << "bare.s2p" << QByteArray("1e6 0 0 1 0 1 0 0 0\n") << 1;
        QTest::newRow("one port") << "one.s1p" << QByteArray("# Hz S RI R 50\n1e6 0 0\n") << 1;
        QTest::newRow("binary") << "dump.s2p"
                                << QByteArray("\x7f"
                                              "ELF\x02\x01\x01\0\0\0",
                                              10)
                                << 1;
    }
    void refusesABadMeasurement() {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        const BuiltPad pad = PiPad(50.0, 50.0, 10.0, {});
        QVERIFY(Shows(Job(pad)));
        QTemporaryDir folder;
        const QString good =
            WriteMeasurement(folder, QStringLiteral("good.s2p"),
                             PadSweep(pad, LinearFrequencies(1e6, 1e9, 11)), 50, 50);
        LoadThroughMenu(good);
        QVERIFY(Settled());
        QVERIFY(panel->Measured()->Loaded());

        const QString bad = folder.filePath(name);
        QVERIFY(WriteFile(bad, text));
        const TouchstoneRead read =
            ReadTouchstone(text.toStdString(), {}, QFile::encodeName(name).toStdString());
        QVERIFY(!read.ok());
        QCOMPARE(int(read.error.line), line);
        LoadThroughMenu(bad);
        QVERIFY(Settled());
        QVERIFY2(LastNote().startsWith(QStringLiteral("Not loaded: ")), qPrintable(LastNote()));
        QVERIFY2(LastNote().contains(QString::fromStdString(read.error.message)),
                 qPrintable(LastNote()));
        QVERIFY(LastNote().contains(name));
        QCOMPARE(panel->Measured()->Path(), good);
        QCOMPARE(panel->LossPlot()->Frequencies().size(), std::size_t(11));
    }

    // The closing note's board, "measured" from the model: the fit runs off the window's thread
    // (the menu returns while it runs, saying so), recovers the parasitics within 1 %, shows
    // them as the engine words them, and can be kept: as the custom case, or as a case file.
    void fitRecoversTheBoardsParasitics() {
        const BuiltPad pad = PiPad(50.0, 50.0, 20.0, DescribeCase(CaseSize::C0402).parasitics);
        QVERIFY(Shows(Job(pad)));
        BuiltPad board = pad;
        board.parasitics = kBoard;
        QTemporaryDir folder;
        LoadThroughMenu(WriteMeasurement(folder, QStringLiteral("board.s2p"),
                                         PadSweep(board, LinearFrequencies(1e6, 6e9, 201)), 50,
                                         50));
        QVERIFY(Settled());
        QVERIFY(Action("ActionFit")->isEnabled());
        QVERIFY(!Action("ActionUseFit")->isEnabled());
        Action("ActionFit")->trigger();
        QVERIFY(panel->Measured()->Fitting());
        QVERIFY(MeasuredText().contains(QStringLiteral("Fitting the parasitics…")));
        QVERIFY(!Action("ActionUseFit")->isEnabled());
        QVERIFY(FitLanded());

        const std::optional<ParasiticFit> &fit = panel->Measured()->Result();
        QVERIFY(fit.has_value());
        QVERIFY2(fit->Trustworthy(), qPrintable(MeasuredText()));
        QVERIFY(std::abs(fit->fitted.ls_h / kBoard.ls_h - 1.0) < 0.01);
        QVERIFY(std::abs(fit->fitted.cp_f / kBoard.cp_f - 1.0) < 0.01);
        QVERIFY(std::abs(fit->fitted.cg_f / kBoard.cg_f - 1.0) < 0.01);
        for (const std::string &line : DescribeFit(*fit))
            QVERIFY2(MeasuredText().contains(QString::fromStdString(line)),
                     qPrintable(MeasuredText()));

        QVERIFY(Action("ActionUseFit")->isEnabled());
        QSignalSpy used(panel.get(), &ResponsePanel::UseParasitics);
        Action("ActionUseFit")->trigger();
        QCOMPARE(used.count(), 1);
        QVERIFY(used[0][0].value<Parasitics>() == fit->fitted);
        QVERIFY(
            LastNote().startsWith(QStringLiteral("Custom parasitics from the fit to board.s2p")));

        // Kept as a case file: the fitted values under the name given.
        named = QStringLiteral("my board, 0402");
        answer = folder.filePath(QStringLiteral("my board, 0402.txt"));
        Action("ActionSaveCase")->trigger();
        QCOMPARE(ReadAll(answer), Text(CaseFileText({"my board, 0402", fit->fitted})));
    }

    // A trace inductance the model leaves out: the verdict instead of confident values, and
    // nothing to keep from the fit. A case saved then is the parts' own.
    void theModelsLimitsGetTheVerdict() {
        const BuiltPad pad = PiPad(50.0, 50.0, 20.0, DescribeCase(CaseSize::C0402).parasitics);
        QVERIFY(Shows(Job(pad)));
        BuiltPad board = pad;
        board.parasitics = kBoard;
        QTemporaryDir folder;
        LoadThroughMenu(
            WriteMeasurement(folder, QStringLiteral("trace.s2p"),
                             testfile::WithSeriesInductance(
                                 PadSweep(board, LinearFrequencies(1e6, 6e9, 201)), 0.5e-9, 50.0),
                             50, 50));
        QVERIFY(Settled());
        Action("ActionFit")->trigger();
        QVERIFY(FitLanded());
        const std::optional<ParasiticFit> &fit = panel->Measured()->Result();
        QVERIFY(fit.has_value());
        QVERIFY(!fit->explained);
        QVERIFY2(MeasuredText().contains(QString::fromStdString(FitVerdict(*fit))),
                 qPrintable(MeasuredText()));
        QVERIFY(!MeasuredText().contains(QStringLiteral("±")));
        QVERIFY(!Action("ActionUseFit")->isEnabled());
        QVERIFY(Action("ActionUseFit")
                    ->toolTip()
                    .startsWith(QStringLiteral("The model does not explain this measurement")));
        QSignalSpy used(panel.get(), &ResponsePanel::UseParasitics);
        panel->UseFit();
        QCOMPARE(used.count(), 0);
        QCOMPARE(LastNote(), Action("ActionUseFit")->toolTip());

        named = QStringLiteral("parts");
        answer = folder.filePath(QStringLiteral("parts.txt"));
        Action("ActionSaveCase")->trigger();
        QCOMPARE(ReadAll(answer), Text(CaseFileText({"parts", pad.parasitics})));
    }

    // A fit overtaken, by another file or by other parts, never shows: every result seen is
    // the latest request's.
    void aStaleFitIsDropped() {
        const BuiltPad pad = PiPad(50.0, 50.0, 20.0, DescribeCase(CaseSize::C0402).parasitics);
        QVERIFY(Shows(Job(pad)));
        const Parasitics other{0.3e-9, 0.02e-12, 0.05e-12};
        QTemporaryDir folder;
        const auto measured = [&](const char *name, const Parasitics &p) {
            BuiltPad board = pad;
            board.parasitics = p;
            return WriteMeasurement(folder, QLatin1String(name),
                                    PadSweep(board, LinearFrequencies(1e6, 6e9, 201)), 50, 50);
        };
        std::vector<double> seen;
        connect(panel->Measured(), &Measurement::Changed, this, [&] {
            if (panel->Measured()->Result())
                seen.push_back(panel->Measured()->Result()->fitted.ls_h);
        });
        LoadThroughMenu(measured("first.s2p", kBoard));
        QVERIFY(Settled());
        Action("ActionFit")->trigger();
        LoadThroughMenu(measured("second.s2p", other));
        QVERIFY(!panel->Measured()->Fitting());
        // Other parts: a fit of these is dropped too.
        Action("ActionFit")->trigger();
        QVERIFY(Shows(Job(PiPad(50.0, 50.0, 6.0, pad.parasitics))));
        QVERIFY(!panel->Measured()->Fitting());
        QVERIFY(Shows(Job(pad)));
        Action("ActionFit")->trigger();
        QVERIFY(FitLanded());
        QVERIFY(panel->Measured()->Result().has_value());
        QCOMPARE(seen.size(), std::size_t(1));
        QVERIFY(std::abs(seen[0] / other.ls_h - 1.0) < 0.01);
        // Different parasitics, the same parts: the fit stays (as after "Use as custom case").
        QVERIFY(Shows(Job(PiPad(50.0, 50.0, 20.0, other))));
        QVERIFY(panel->Measured()->Result().has_value());
    }

    // A case file round trip: saved under the name the user gives, read back as the same
    // parasitics; a cancelled name saves nothing; a bad file is refused with its line.
    void caseFileRoundTrip() {
        const BuiltPad pad = PiPad(50.0, 50.0, 10.0, DescribeCase(CaseSize::C0603).parasitics);
        QVERIFY(Shows(Job(pad)));
        QTemporaryDir folder;
        Action("ActionSaveCase")->trigger(); // the name asked for is cancelled
        QVERIFY(asked.empty());

        named = QStringLiteral("my board, 0603");
        answer = folder.filePath(QStringLiteral("board.txt"));
        Action("ActionSaveCase")->trigger();
        QCOMPARE(asked.size(), std::size_t(1));
        QVERIFY2(asked[0].suggested.endsWith(QStringLiteral("/my board, 0603.txt")),
                 qPrintable(asked[0].suggested));
        QCOMPARE(ReadAll(answer), Text(CaseFileText({"my board, 0603", pad.parasitics})));

        QSignalSpy used(panel.get(), &ResponsePanel::UseParasitics);
        opened = answer;
        Action("ActionLoadCase")->trigger();
        QCOMPARE(used.count(), 1);
        const Parasitics back = used[0][0].value<Parasitics>();
        QCOMPARE(back.ls_h, pad.parasitics.ls_h);
        QCOMPARE(back.cp_f, pad.parasitics.cp_f);
        QCOMPARE(back.cg_f, pad.parasitics.cg_f);
        QVERIFY2(LastNote().startsWith(QStringLiteral("Custom parasitics from my board, 0603: ")),
                 qPrintable(LastNote()));

        const QByteArray broken("name = bench\nls_nh = 0.5\ncp_pf = lots\ncg_pf = 0.07\n");
        const QString bad = folder.filePath(QStringLiteral("broken.txt"));
        QVERIFY(WriteFile(bad, broken));
        const CaseFileRead read = ReadCaseFile(broken.toStdString());
        QCOMPARE(read.line, std::size_t(3));
        opened = bad;
        Action("ActionLoadCase")->trigger();
        QCOMPARE(used.count(), 1);
        QVERIFY2(LastNote().startsWith(QStringLiteral("Not loaded: ")) &&
                     LastNote().contains(QString::fromStdString(read.message)),
                 qPrintable(LastNote()));
    }

    // Each menu's Alt keys are its own, once each; without a measurement the menu says what
    // is missing.
    void menusSayWhatTheyNeed() {
        for (QMenu *menu : {panel->SaveMenu(), panel->MeasurementMenu()}) {
            std::map<QKeySequence, QString> seen;
            for (QAction *action : menu->actions()) {
                if (action->isSeparator())
                    continue;
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                QVERIFY2(!key.isEmpty(), qPrintable(action->text()));
                QVERIFY2(seen.emplace(key, action->text()).second, qPrintable(action->text()));
            }
        }
        QVERIFY(Shows(Job(PiPad(50.0, 50.0, 10.0, {}))));
        QVERIFY(!Action("ActionFit")->isEnabled());
        QCOMPARE(Action("ActionFit")->toolTip(),
                 QStringLiteral("Nothing to fit: no measurement loaded"));
        QVERIFY(!Action("ActionUseFit")->isEnabled());
        QVERIFY(Action("ActionLoadMeasurement")->isEnabled());
        QVERIFY(Action("ActionLoadCase")->isEnabled());
        panel->FitToMeasurement();
        QCOMPARE(LastNote(), Action("ActionFit")->toolTip());
    }
};

QTEST_MAIN(TestResponsePanel)

#include "tst_responsepanel.moc"
