// The standard values window at radio frequencies: the plots of the selected row with the
// chosen parts and sweep, the phase and group delay view, the saved Touchstone file and
// netlist, and the copied pictures. Every figure is checked against the engine's own for a pad
// built here from the same request; the phase and group delay also against scikit-rf's reading
// of the saved file.
#include "calc/band.h"
#include "calc/kicad.h"
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "calc/partslist.h"
#include "calc/rfexport.h"
#include "calc/rfmodel.h"
#include "calc/rfphase.h"
#include "calc/twoport.h"
#include "controls/responseplot.h"
#include "dialogs/stdvaldlg.h"
#include "platform/application.h"
#include "tests/dialogs/stdvaldriver.h"
#include "tests/dialogs/stdvaltext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(Parasitics)
Q_DECLARE_METATYPE(PartFields)

namespace {

double LossDb(const Complex &s) {
    return -20.0 * std::log10(std::abs(s));
}

// The pad the window should build: the engine's choice of the given rank for the request; with
// parasitics, of the band's ranking over the sweep against the default requirement.
BuiltPad Built(const PadRequest &q, std::size_t rank, const Parasitics &p,
               const Sweep &sweep = Sweep{}) {
    BuiltPad pad;
    pad.topology = q.topology;
    pad.z1 = q.z1;
    pad.z2 = q.LoadOhms();
    pad.positions =
        p == Parasitics{}
            ? FindStandardPads(q).choices.at(rank - 1).positions
            : FindBandPads(q, Band{sweep, p}, BandRequirement{}).choices.at(rank - 1).positions;
    pad.parasitics = p;
    return pad;
}

PadRequest DefaultRequest() {
    PadRequest q; // π, 50 Ω, 10 dB, E24, every position on its own
    q.symmetric = false;
    return q;
}

} // namespace

class TestStdValuesRf : public QObject, TStdValuesDriver {
    Q_OBJECT

    // What the injected file chooser was asked, and what it answers.
    struct Asked {
        QWidget *parent;
        QString caption, suggested, filter;
    };
    std::vector<Asked> asked;
    QString answer;

    void ChooseCase(const QString &name) {
        QComboBox *combo = Child<QComboBox>("ComboCase");
        const int index = combo->findText(name, Qt::MatchEndsWith);
        QVERIFY2(index >= 0, qPrintable(name));
        combo->setCurrentIndex(index);
    }

    // The plot shows this pad over these frequencies: loss, return loss in and out, compared at
    // the first and the last frequency.
    void ComparePlot(const BuiltPad &pad, double start, double stop, std::size_t points) {
        QVERIFY(Settled());
        const std::vector<double> &f = Plot()->Frequencies();
        QCOMPARE(f.size(), points);
        QCOMPARE(f.front(), start);
        QCOMPARE(f.back(), stop);
        const std::vector<TResponseCurve> &curves = Plot()->Curves();
        QCOMPARE(curves.size(), std::size_t(3));
        for (std::size_t at : {std::size_t(0), points - 1}) {
            const SParameters s = PadSParameters(pad, f[at]);
            QCOMPARE(curves[0].Values[at], LossDb(s.s21));
            QCOMPARE(curves[1].Values[at], LossDb(s.s11));
            QCOMPARE(curves[2].Values[at], LossDb(s.s22));
        }
        QCOMPARE(curves[0].Name, QStringLiteral("Loss"));
        QCOMPARE(curves[1].Name, QStringLiteral("Return loss in"));
        QCOMPARE(curves[2].Name, QStringLiteral("Return loss out"));
    }

    QPushButton *Save() const { return Child<QPushButton>("ButtonSave"); }
    QAction *SaveTouchstone() const { return Child<QAction>("ActionSaveTouchstone"); }
    QAction *SaveNetlist() const { return Child<QAction>("ActionSaveNetlist"); }
    void ShowPlot(int view = 0) {
        Child<QTabBar>("TabResults")->setCurrentIndex(1 + view);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }

private slots:
    void init() {
        asked.clear();
        answer.clear();
        QVERIFY(Open());
        dialog->SetSaveFileChooser([this](QWidget *parent, const QString &caption,
                                          const QString &suggested, const QString &filter,
                                          QString *) {
            asked.push_back({parent, caption, suggested, filter});
            return answer;
        });
    }
    void cleanup() {
        QVERIFY(Close()); // nothing here raises a box
    }

    void opensWithIdealPartsAndTheDefaultSweep() {
        QCOMPARE(Child<QComboBox>("ComboCase")->currentIndex(), 0);
        QCOMPARE(Plot()->FrequencyScale(), TFrequencyScale::Logarithmic);
        ComparePlot(Built(DefaultRequest(), 1, {}), 1e6, 6e9, 201);
        // Ideal parts: the designed loss at every frequency.
        for (double loss : Plot()->Curves()[0].Values)
            QVERIFY(std::abs(loss - dialog->LastSearch().choices[0].loss_db) < 1e-9);
        // Every case of the engine's list, between ideal parts and the user's own.
        QComboBox *combo = Child<QComboBox>("ComboCase");
        QCOMPARE(combo->count(), int(std::size(kAllCaseSizes)) + 2);
        for (std::size_t i = 0; i < std::size(kAllCaseSizes); ++i)
            QCOMPARE(combo->itemText(int(i) + 1),
                     QString::fromLatin1(DescribeCase(kAllCaseSizes[i]).name));
        QVERIFY(Save()->isEnabled());
    }

    // Each case's parasitics show in the fields, read-only, and are the ones the plot is swept
    // with; the custom entry takes the user's own.
    void caseSetsTheParasiticsThePlotUses_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Parasitics>("parasitics");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("ideal") << "Ideal" << Parasitics{} << QStringList{"0", "0", "0"};
        for (CaseSize size : kAllCaseSizes) {
            const CaseInfo &info = DescribeCase(size);
            const Parasitics &p = info.parasitics;
            QTest::newRow(info.name)
                << info.name << p
                << QStringList{QString::fromStdString(SignificantText(p.ls_h * 1e9, 6)),
                               QString::fromStdString(SignificantText(p.cp_f * 1e12, 6)),
                               QString::fromStdString(SignificantText(p.cg_f * 1e12, 6))};
        }
        QTest::newRow("custom") << "Custom" << Parasitics{1.5e-9, 0.25e-12, 0.5e-12}
                                << QStringList{"1.5", "0.25", "0.5"};
    }
    void caseSetsTheParasiticsThePlotUses() {
        QFETCH(QString, entry);
        QFETCH(Parasitics, parasitics);
        QFETCH(QStringList, fields);
        // Different impedances, so that the two return losses differ.
        Retype("EditZOut", QStringLiteral("75"));
        Retype("EditLoss", QStringLiteral("12"));
        ChooseCase(entry);
        const bool custom = entry == QLatin1String("Custom");
        const char *names[] = {"EditLs", "EditCp", "EditCg"};
        for (int i = 0; i < 3; ++i) {
            if (custom)
                Retype(names[i], fields[i]);
            QCOMPARE(Child(names[i])->text(), fields[i]);
            QCOMPARE(Child(names[i])->isReadOnly(), !custom);
            QVERIFY(!Marked(Child(names[i])));
        }
        PadRequest q = DefaultRequest();
        q.z2 = 75.0;
        q.loss_db = 12.0;
        ComparePlot(Built(q, 1, parasitics), 1e6, 6e9, 201);
        QVERIFY2(Child<QLabel>("LabelPlotted")->text().startsWith(QStringLiteral("#1: R1")),
                 qPrintable(Child<QLabel>("LabelPlotted")->text()));
        QVERIFY(Child<QLabel>("LabelPlotted")
                    ->text()
                    .endsWith(QString::fromStdString(dialog->Design()->PartsKindAscii())));
    }

    // The parasitics matter at the top of the sweep, and not at its bottom: the same pad in
    // ever larger cases loses ever more match. (Each case ranks its own choices for the band,
    // which may be built to make up for the parasitics: the plotted pad is the band's.)
    void largerCasesLoseMoreMatchAtTheTop() {
        ChooseCase(QStringLiteral("Ideal"));
        QVERIFY(Settled());
        const BuiltPad first = *dialog->Design()->Pad(1);
        double previous = Plot()->Curves()[1].Values.back();
        const double top_hz = Plot()->Frequencies().back();
        for (CaseSize size : kAllCaseSizes) {
            ChooseCase(QString::fromLatin1(DescribeCase(size).name));
            QVERIFY(Settled());
            // The plotted choice with the case's parasitics.
            BuiltPad plotted = *dialog->Design()->Pad(dialog->SelectedRank());
            plotted.parasitics = DescribeCase(size).parasitics;
            QCOMPARE(Plot()->Curves()[1].Values.back(),
                     LossDb(PadSParameters(plotted, top_hz).s11));
            QVERIFY(std::abs(Plot()->Curves()[0].Values.front() -
                             dialog->LastSearch().choices[0].loss_db) < 0.01);
            BuiltPad same = first;
            same.parasitics = DescribeCase(size).parasitics;
            const double sameTop = LossDb(PadSParameters(same, top_hz).s11);
            QVERIFY2(sameTop < previous, DescribeCase(size).name);
            previous = sameTop;
        }
    }

    // The fields' sweep is the plot's: frequencies, points and scale.
    void sweepFieldsSetThePlot() {
        Retype("EditStart", QStringLiteral("10kHz"));
        Retype("EditStop", QStringLiteral("2.4e9"));
        Retype("EditPoints", QStringLiteral("1001"));
        Child<QCheckBox>("CheckLog")->setChecked(false);
        const Sweep sweep = *dialog->Design()->FrequencySweep();
        ComparePlot(Built(DefaultRequest(), 1, {}), 1e4, 2.4e9, 1001);
        QCOMPARE(Plot()->FrequencyScale(), TFrequencyScale::Linear);
        QCOMPARE(Plot()->Frequencies(), SweepFrequencies(sweep));
    }

    // Nothing to plot or save while the sweep or the parts cannot be: the plots empty, the
    // save buttons off and saying only why; a good value brings them back.
    void badSweepOrPartsLeaveNothingToSave_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("stop below the start") << "EditStop"
                                              << "999 kHz";
        QTest::newRow("no points") << "EditPoints"
                                   << "";
        QTest::newRow("Ls not a number") << "EditLs"
                                         << "0.4x";
        QTest::newRow("Cg too large") << "EditCg"
                                      << "200";
    }
    void badSweepOrPartsLeaveNothingToSave() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        const QByteArray name = field.toLatin1();
        ChooseCase(QStringLiteral("Custom"));
        const QString table = dialog->TableText();
        const QString good = Child(name.constData())->text();
        Retype(name.constData(), text);
        QLineEdit *edit = Child(name.constData());
        QVERIFY(Marked(edit));
        QVERIFY(Settled());
        QVERIFY(Plot()->Curves().empty());
        QVERIFY(dialog->Panel()->PhasePlot()->Curves().empty());
        QCOMPARE(dialog->TableText(), table);
        const QString why = edit->accessibleDescription();
        QVERIFY(!Save()->isEnabled());
        QCOMPARE(Save()->toolTip(), QStringLiteral("Nothing to save: ") + why);
        // Asked all the same (as a script might): nothing asked, nothing written, only why.
        answer = QDir::temp().filePath(QStringLiteral("padcalc-never-written.s2p"));
        dialog->Panel()->SaveTouchstone();
        QVERIFY(asked.empty());
        QCOMPARE(Status(), QStringLiteral("Nothing to save: ") + why);
        QVERIFY(!QFile::exists(answer));

        Retype(name.constData(), good.isEmpty() ? QStringLiteral("0.2") : good);
        QVERIFY(!Marked(edit));
        QVERIFY(Save()->isEnabled());
        QVERIFY(Settled());
        QCOMPARE(Plot()->Curves().size(), std::size_t(3));
    }

    // The plot shows the selected row's choice: the first at first, any row picked, the same
    // choice wherever a sort moves it; a new sweep or case ranks the choices again for the band,
    // power keeps the row, a new search starts again from the first row.
    void plotFollowsTheSelectedRowAndTheSort() {
        ChooseCase(QStringLiteral("0402"));
        const Parasitics p = DescribeCase(CaseSize::C0402).parasitics;
        const PadRequest q = DefaultRequest();
        QCOMPARE(dialog->SelectedRank(), 1);
        ComparePlot(Built(q, 1, p), 1e6, 6e9, 201);

        Table()->selectRow(3);
        QCOMPARE(dialog->SelectedRank(), 4);
        QCOMPARE(dialog->PlottedChoice(), &dialog->LastSearch().choices[3]);
        ComparePlot(Built(q, 4, p), 1e6, 6e9, 201);
        QVERIFY(Child<QLabel>("LabelPlotted")->text().startsWith(QStringLiteral("#4: ")));

        // Sorted by the return loss out: the fourth choice moves, the plot stays with it.
        int returnOut = 0;
        while (returnOut < Columns() && Heading(returnOut) != QLatin1String("Return loss out (dB)"))
            ++returnOut;
        QVERIFY(returnOut < Columns());
        Table()->sortByColumn(returnOut, Qt::AscendingOrder);
        QCOMPARE(dialog->SelectedRank(), 4);
        ComparePlot(Built(q, 4, p), 1e6, 6e9, 201);
        // The row the sort put first, picked by the keyboard.
        Table()->setFocus();
        QTest::keyClick(Table(), Qt::Key_Home, Qt::ControlModifier);
        const int first = dialog->SelectedRank();
        QCOMPARE(first, dialog->Proxy()->Rank(0));
        ComparePlot(Built(q, std::size_t(first), p), 1e6, 6e9, 201);
        Table()->selectRow(5);
        QCOMPARE(dialog->SelectedRank(), dialog->Proxy()->Rank(5));

        // Another sweep or case: the choices ranked again for that band.
        Retype("EditStop", QStringLiteral("3 GHz"));
        ChooseCase(QStringLiteral("0805"));
        QVERIFY(Settled());
        Sweep to3;
        to3.stop_hz = 3e9;
        const Parasitics p0805 = DescribeCase(CaseSize::C0805).parasitics;
        ComparePlot(Built(q, std::size_t(dialog->SelectedRank()), p0805, to3), 1e6, 3e9, 201);
        // With power the same choices come back, with their loads: the row stays.
        Table()->selectRow(5);
        const int picked = dialog->SelectedRank();
        QCOMPARE(picked, dialog->Proxy()->Rank(5));
        Retype("EditPower", QStringLiteral("0.1"));
        QVERIFY(Settled());
        QCOMPARE(dialog->SelectedRank(), picked);
        QCOMPARE(Table()->selectionModel()->selectedRows().value(0).row(),
                 dialog->Proxy()->RowOf(picked));

        // Another loss: new choices, from the first row.
        Retype("EditLoss", QStringLiteral("6"));
        QVERIFY(Settled());
        QCOMPARE(Table()->selectionModel()->selectedRows().value(0).row(), 0);
        PadRequest six = q;
        six.loss_db = 6.0;
        six.power_w = 0.1;
        ComparePlot(Built(six, std::size_t(dialog->SelectedRank()), p0805, to3), 1e6, 3e9, 201);

        // No choices: nothing to plot.
        Retype("EditLoss", QStringLiteral("x"));
        QVERIFY(!dialog->PlottedChoice());
        QVERIFY(Settled());
        QVERIFY(Plot()->Curves().empty());
    }

    // The second view: the phase of S21, unwrapped, and the group delay, of the same sweep.
    void phaseAndGroupDelayOfTheSameSweep() {
        ChooseCase(QStringLiteral("1206"));
        Retype("EditZOut", QStringLiteral("75"));
        ShowPlot(1);
        QCOMPARE(dialog->Panel()->View(), 1);
        QVERIFY(Settled());
        PadRequest q = DefaultRequest();
        q.z2 = 75.0;
        const BuiltPad pad = Built(q, 1, DescribeCase(CaseSize::C1206).parasitics);
        const std::vector<double> f = SweepFrequencies(Sweep{});
        std::vector<Complex> s21;
        for (const SParameters &s : PadSweep(pad, f))
            s21.push_back(s.s21);
        const std::vector<double> phase = UnwrappedPhase(s21);
        const std::vector<double> delay = GroupDelay(f, phase);
        // One plot, the phase over the delay in panes of their own.
        const TResponsePlot *plot = dialog->Panel()->PhasePlot();
        QCOMPARE(plot->Frequencies(), f);
        QCOMPARE(plot->PaneCount(), 2);
        QCOMPARE(plot->Panes()[0].Unit, QStringLiteral("°"));
        QCOMPARE(plot->Panes()[1].Unit, QStringLiteral("ns"));
        const std::vector<TResponseCurve> &curves = plot->Curves();
        QCOMPARE(curves.size(), std::size_t(2));
        QCOMPARE(curves[0].Pane, 0);
        QCOMPARE(curves[1].Pane, 1);
        for (std::size_t i = 0; i < f.size(); i += 20) {
            QCOMPARE(curves[0].Values[i], phase[i] * 180.0 / std::acos(-1.0));
            QCOMPARE(curves[1].Values[i], delay[i] * 1e9);
        }
        // Delay behind, and a few picoseconds of it, on an axis of its own scale.
        QVERIFY(phase.back() < 0.0);
        QVERIFY(delay.front() > 1e-12 && delay.front() < 100e-12);
        QVERIFY(plot->LevelAxis(1).ViewHi < 0.2);
        QCOMPARE(curves[0].Name, QStringLiteral("Phase of S21"));
        QCOMPARE(curves[1].Name, QStringLiteral("Group delay"));
    }

    // scikit-rf reads the saved Touchstone file and finds the same phase and group delay as the
    // second view shows.
    void phaseAndGroupDelayAgreeWithScikitRf() {
        const QString python = QStringLiteral("/usr/bin/python3");
        const bool ci = qgetenv("CI") == "true";
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import skrf")});
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
            if (ci)
                QFAIL("python3 with scikit-rf is needed on CI");
            QSKIP("no /usr/bin/python3 with scikit-rf");
        }
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Between equal impedances: Debian's scikit-rf 0.15 reads Touchstone 1.1 files only.
        ChooseCase(QStringLiteral("0603"));
        Retype("EditLoss", QStringLiteral("20"));
        Retype("EditPoints", QStringLiteral("101"));
        ShowPlot(1);
        QVERIFY(Settled());
        answer = folder.filePath(QStringLiteral("pad.s2p"));
        SaveTouchstone()->trigger();
        QVERIFY(QFile::exists(answer));
        const char *script = R"(
import sys, numpy, skrf
n = skrf.Network(sys.argv[1])
phase = numpy.degrees(n.s_rad_unwrap[:, 1, 0])
delay = n.group_delay[:, 1, 0].real
for f, p, d in zip(n.f, phase, delay):
    print("row", repr(float(f)), repr(float(p)), repr(float(d)))
)";
        QProcess run;
        run.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), answer});
        QVERIFY(run.waitForFinished(120000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
        // scikit-rf may say things of its own; the rows are marked.
        QStringList lines;
        for (const QString &line : QString::fromLatin1(run.readAllStandardOutput()).split('\n')) {
            if (line.startsWith(QLatin1String("row ")))
                lines << line.mid(4);
        }
        const TResponsePlot *phasePlot = dialog->Panel()->PhasePlot();
        QCOMPARE(lines.size(), int(phasePlot->Frequencies().size()));
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList v = lines[i].split(' ');
            QCOMPARE(v[0].toDouble(), phasePlot->Frequencies()[std::size_t(i)]);
            const double phase = phasePlot->Curves()[0].Values[std::size_t(i)];
            const double delay = phasePlot->Curves()[1].Values[std::size_t(i)] * 1e-9;
            QVERIFY2(std::abs(v[1].toDouble() - phase) <= 1e-9 * (1.0 + std::abs(phase)),
                     qPrintable(lines[i] + QStringLiteral(" against %1°").arg(phase)));
            QVERIFY2(std::abs(v[2].toDouble() - delay) <= 1e-6 * std::abs(delay) + 1e-20,
                     qPrintable(lines[i] + QStringLiteral(" against %1 s").arg(delay)));
        }
    }

    // The selected row's pad with the chosen parts and sweep, as the engine writes it; the
    // netlist names the Touchstone file after itself; an old file is replaced whole.
    void savesTouchstoneAndNetlist() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ChooseCase(QStringLiteral("0402"));
        Retype("EditZOut", QStringLiteral("75"));
        Retype("EditStart", QStringLiteral("10 MHz"));
        Retype("EditStop", QStringLiteral("3 GHz"));
        Retype("EditPoints", QStringLiteral("51"));
        Child<QCheckBox>("CheckLog")->setChecked(false);
        QVERIFY(Settled()); // the band's choices in
        Table()->selectRow(2);
        PadRequest q = DefaultRequest();
        q.z2 = 75.0;
        Sweep sweep;
        sweep.start_hz = 10e6;
        sweep.stop_hz = 3e9;
        sweep.points = 51;
        sweep.logarithmic = false;
        const BuiltPad pad = Built(q, 3, DescribeCase(CaseSize::C0402).parasitics, sweep);

        const std::string comment = TouchstoneComment(pad, "0402 parts", sweep);
        for (const char *fact : {"padcalc " PADCALC_VERSION ": ", "pi pad", "0402 parts: ",
                                 "Ls = 0.4 nH", "sweep 10 MHz to 3 GHz, 51 points, linear"})
            QVERIFY2(comment.find(fact) != std::string::npos, comment.c_str());

        answer = folder.filePath(QStringLiteral("pad 3.s2p"));
        QFile old(answer);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
        old.close();
        ShowPlot();
        SaveTouchstone()->trigger();
        QCOMPARE(asked.size(), std::size_t(1));
        QCOMPARE(asked[0].parent, dialog.get());
        QVERIFY(asked[0].suggested.endsWith(QStringLiteral(".s2p")));
        QVERIFY(asked[0].filter.contains(QStringLiteral("*.s2p")));
        QCOMPARE(ReadAll(answer), QString::fromStdString(TouchstoneText(
                                      pad, PadSweep(pad, SweepFrequencies(sweep)), comment)));
        QCOMPARE(Status(), QStringLiteral("Saved ") + QDir::toNativeSeparators(answer));

        answer = folder.filePath(QStringLiteral("deck.v2.cir"));
        SaveNetlist()->trigger();
        QCOMPARE(asked.size(), std::size_t(2));
        // The next question starts where the last file went.
        QCOMPARE(QFileInfo(asked[1].suggested).absolutePath(),
                 QFileInfo(folder.path()).absoluteFilePath());
        const std::string netlist = NgspiceNetlist(
            pad, sweep, TouchstoneNameForNetlist("deck.v2.cir"), NetlistComment(pad, "0402 parts"));
        QCOMPARE(ReadAll(answer), QString::fromStdString(netlist));
        // Never the name of a file the window saves itself.
        QVERIFY(netlist.find(" deck.v2_ngspice.s2p\n") != std::string::npos);

        // A cancelled question writes nothing and leaves the status alone.
        const QString status = Status();
        answer.clear();
        SaveNetlist()->trigger();
        QCOMPARE(asked.size(), std::size_t(3));
        QCOMPARE(Status(), status);
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"deck.v2.cir", "pad 3.s2p"}));
    }

    // The schematic and the parts list of the selected row carry the parts as the fields say:
    // the case size (none for ideal parts or one's own), the series, the tolerance typed or
    // the series' own, and with power each part's load at the ambient.
    void savesTheBoardFilesOfTheSelectedRow_data() {
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("ambient");
        QTest::addColumn<PartFields>("fields");
        QTest::addColumn<double>("watts"); // 0: none
        QTest::addColumn<double>("celsius");
        QTest::newRow("0603, 1 %, 0.5 W at 85 °C")
            << "0603"
            << "1"
            << "0.5"
            << "85" << PartFields{CaseSize::C0603, ESeries::E24, 1.0} << 0.5 << 85.0;
        QTest::newRow("custom parasitics, the series' tolerance")
            << "Custom"
            << ""
            << ""
            << "25" << PartFields{std::nullopt, ESeries::E24, 5.0} << 0.0 << 25.0;
        QTest::newRow("ideal parts, 27 dBm")
            << "Ideal"
            << "2"
            << "27 dBm"
            << "40" << PartFields{std::nullopt, ESeries::E24, 2.0} << DbmToWatts(27.0) << 40.0;
    }
    void savesTheBoardFilesOfTheSelectedRow() {
        QFETCH(QString, parts);
        QFETCH(QString, tolerance);
        QFETCH(QString, power);
        QFETCH(QString, ambient);
        QFETCH(PartFields, fields);
        QFETCH(double, watts);
        QFETCH(double, celsius);
        ChooseCase(parts);
        Retype("EditTolerance", tolerance);
        Retype("EditPower", power);
        Retype("EditAmbient", ambient);
        Table()->selectRow(1);
        QVERIFY(Settled());
        const int rank = dialog->SelectedRank();
        const BuiltPad pad = *dialog->Design()->Pad(rank);
        QTemporaryDir folder;
        answer = folder.filePath(QStringLiteral("pad.csv"));
        Child<QAction>("ActionSavePartsList")->trigger();
        const std::optional<double> w = watts > 0 ? std::optional(watts) : std::nullopt;
        QCOMPARE(ReadAll(answer), QString::fromStdString(PartsListCsv(pad, fields, w, celsius)));
        answer = folder.filePath(QStringLiteral("pad.kicad_sch"));
        Child<QAction>("ActionSaveKicad")->trigger();
        QCOMPARE(ReadAll(answer), QString::fromStdString(KicadSchematic(pad, fields)));
        // A wrong ambient leaves the loads unknown: no parts list while there is power.
        Retype("EditAmbient", QStringLiteral("-300"));
        QCOMPARE(Child<QAction>("ActionSavePartsList")->isEnabled(), !w);
        if (w)
            QCOMPARE(Child<QAction>("ActionSavePartsList")->toolTip(),
                     QStringLiteral("Nothing to save: ") +
                         Child("EditAmbient")->accessibleDescription());
    }

    // A file that cannot be written: nothing left behind, the reason in the status line.
    void failedSaveLeavesNothingBehind_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("path"); // within the temporary folder, which holds "sub/"
        QTest::addColumn<QString>("says");
        for (const char *button : {"ActionSaveTouchstone", "ActionSaveNetlist", "ActionSaveKicad",
                                   "ActionSavePartsList"}) {
            const QByteArray tag(button);
            QTest::newRow(tag + ", folder missing") << button << "missing/pad.s2p"
                                                    << "No such file or directory";
            QTest::newRow(tag + ", a folder given") << button << "sub"
                                                    << "is a folder";
        }
    }
    void failedSaveLeavesNothingBehind() {
        QFETCH(QString, button);
        QFETCH(QString, path);
        QFETCH(QString, says);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        answer = folder.filePath(path);
        ShowPlot();
        Child<QAction>(button.toLatin1().constData())->trigger();
        QCOMPARE(asked.size(), std::size_t(1));
        QVERIFY2(
            Status().startsWith(QStringLiteral("Not saved: ") + QDir::toNativeSeparators(answer)),
            qPrintable(Status()));
        QVERIFY2(Status().contains(says), qPrintable(Status()));
        const auto all = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        QCOMPARE(QDir(folder.path()).entryList(all), QStringList{"sub"});
        QVERIFY(QDir(folder.filePath(QStringLiteral("sub"))).entryList(all).isEmpty());
        // The next key press has its own word again.
        Retype("EditLoss", QStringLiteral("12"));
        QVERIFY(!Status().startsWith(QStringLiteral("Not saved")));
    }

    // The plot's picture from its button, its menu and Ctrl+C while it has the focus; the
    // second view; with nothing plotted, nothing copied and the status says why.
    void copiesThePlotAsAPicture() {
        ShowPlot();
        QVERIFY(Settled());
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QImage expected = Plot()->Image();
        QVERIFY(!expected.isNull());
        QCOMPARE(expected.size(), Plot()->size() * Plot()->devicePixelRatioF());

        const auto copied = [&](const std::function<void()> &copy) {
            clipboard->setText(QStringLiteral("before"));
            copy();
            return clipboard->image();
        };
        QCOMPARE(copied([&] { Child<QPushButton>("ButtonCopyPlot")->click(); }), expected);
        QAction *action = Plot()->findChild<QAction *>(QStringLiteral("ActionCopyPlot"));
        QVERIFY(action && Plot()->actions().contains(action));
        QCOMPARE(Plot()->contextMenuPolicy(), Qt::ActionsContextMenu);
        QCOMPARE(copied([&] { action->trigger(); }), expected);
        QCOMPARE(copied([&] {
                     Plot()->setFocus();
                     QTest::keySequence(Plot(), QKeySequence::Copy);
                 }),
                 expected);

        // The second view: the phase above the delay.
        ShowPlot(1);
        const QImage phase = dialog->Panel()->PhasePlot()->Image();
        QCOMPARE(copied([&] { Child<QPushButton>("ButtonCopyPlot")->click(); }), phase);

        // Ctrl+C elsewhere still copies the table.
        Child<QTabBar>("TabResults")->setCurrentIndex(0);
        Table()->setFocus();
        clipboard->clear();
        QTest::keySequence(Table(), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), dialog->TableText());

        // Nothing plotted: nothing copied, and why.
        Retype("EditPoints", QStringLiteral("1"));
        QVERIFY(Settled());
        clipboard->setText(QStringLiteral("before"));
        ShowPlot();
        Child<QPushButton>("ButtonCopyPlot")->click();
        QCOMPARE(clipboard->text(), QStringLiteral("before"));
        QCOMPARE(Status(), QStringLiteral("Nothing to copy: ") +
                               Child("EditPoints")->accessibleDescription());
    }
};

int main(int argc, char **argv) {
    TApplication app(argc, argv);
    TestStdValuesRf test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stdvalrf.moc"
