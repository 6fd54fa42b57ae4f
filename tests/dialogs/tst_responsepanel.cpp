// The standard values window's response panel on its own: the files it saves are the engine's
// text for the same pad, sweep and parts, whatever the file type chosen; nothing is saved, and
// the reason is given, while there is nothing to save.
#include "calc/kicad.h"
#include "calc/numtext.h"
#include "calc/partslist.h"
#include "calc/rfexport.h"
#include "dialogs/responsepanel.h"
#include "dialogs/stdvaldesign.h"
#include "dialogs/translation.h"
#include "tests/dialogs/stdvaltext.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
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
        return QTest::qWaitFor([this] { return !panel->Busy(); }, 10000);
    }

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
};

QTEST_MAIN(TestResponsePanel)

#include "tst_responsepanel.moc"
