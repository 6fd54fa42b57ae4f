// The standard values window at radio frequencies: the case size and its parasitics, the sweep,
// the plot of the current row, the load of each part against its rating, the saved Touchstone
// file and netlist, and the copied plot. Every figure is checked against the engine's own for
// a pad built here from the same request.
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "calc/rfexport.h"
#include "calc/rfmodel.h"
#include "controls/responseplot.h"
#include "dialogs/stdvaldlg.h"
#include "platform/application.h"
#include "tests/dialogs/stdvaldriver.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(Topology)
Q_DECLARE_METATYPE(Parasitics)

namespace {

double LossDb(const Complex &s) {
    return -20.0 * std::log10(std::abs(s));
}

// The pad the window should build: the engine's choice of the given rank for the request.
BuiltPad Built(const PadRequest &q, std::size_t rank, const Parasitics &p) {
    const PadSearch s = FindStandardPads(q);
    BuiltPad pad;
    pad.topology = q.topology;
    pad.z1 = q.z1;
    pad.z2 = q.LoadOhms();
    pad.positions = s.choices.at(rank - 1).positions;
    pad.parasitics = p;
    return pad;
}

QString ReadAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<cannot read %1>").arg(path);
    return QString::fromUtf8(file.readAll());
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

    TResponsePlot *Plot() const { return Child<TResponsePlot>("PlotResponse"); }

    void ChooseCase(const QString &name) {
        QComboBox *combo = Child<QComboBox>("ComboCase");
        const int index = combo->findText(name, Qt::MatchEndsWith);
        QVERIFY2(index >= 0, qPrintable(name));
        combo->setCurrentIndex(index);
    }

    // The rank of the choice in the table's current row.
    int CurrentRank() const {
        return Table()->item(Table()->currentRow(), 0)->data(Qt::UserRole).toInt();
    }

    // The plot shows this pad over these frequencies: loss, return loss in and out, compared at
    // the first and the last frequency.
    void ComparePlot(const BuiltPad &pad, double start, double stop, std::size_t points) {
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

    // Up to the rounding of a unit's conversion.
    static void SameParasitics(const Parasitics &actual, const Parasitics &expected) {
        QCOMPARE(actual.ls_h, expected.ls_h);
        QCOMPARE(actual.cp_f, expected.cp_f);
        QCOMPARE(actual.cg_f, expected.cg_f);
    }

    static PadRequest DefaultRequest() {
        PadRequest q; // π, 50 Ω, 10 dB, E24, every position on its own
        q.symmetric = false;
        return q;
    }

private slots:
    void init() {
        asked.clear();
        answer.clear();
        QVERIFY(Open());
        dialog->SetSaveFileChooser([this](QWidget *parent, const QString &caption,
                                          const QString &suggested, const QString &filter) {
            asked.push_back({parent, caption, suggested, filter});
            return answer;
        });
    }
    void cleanup() {
        QVERIFY(Close()); // nothing here raises a box
    }

    void opensWithIdealPartsAndTheDefaultSweep() {
        QCOMPARE(Child<QComboBox>("ComboCase")->currentIndex(), 0);
        QVERIFY(!dialog->ChosenCase());
        QCOMPARE(*dialog->LastParasitics(), Parasitics{});
        QCOMPARE(Child("EditAmbient")->text(), QStringLiteral("25"));
        const Sweep &sweep = *dialog->LastSweep();
        QCOMPARE(sweep.start_hz, 1e6);
        QCOMPARE(sweep.stop_hz, 6e9);
        QCOMPARE(sweep.points, std::size_t(201));
        QVERIFY(sweep.logarithmic);
        QCOMPARE(Plot()->FrequencyScale(), TFrequencyScale::Logarithmic);
        QCOMPARE(Table()->currentRow(), 0);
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
    }

    // Each case's parasitics show in the fields, read-only, and are the ones the plot is
    // swept with; the custom entry takes the user's own.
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
        // An empty field is none of that parasitic.
        QTest::newRow("custom, Cp left empty")
            << "Custom" << Parasitics{1e-9, 0.0, 0.1e-12} << QStringList{"1", "", "0.1"};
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
        SameParasitics(*dialog->LastParasitics(), parasitics);
        PadRequest q = DefaultRequest();
        q.z2 = 75.0;
        q.loss_db = 12.0;
        ComparePlot(Built(q, 1, parasitics), 1e6, 6e9, 201);
        QVERIFY2(Child<QLabel>("LabelPlotted")->text().startsWith(QStringLiteral("#1: R1")),
                 qPrintable(Child<QLabel>("LabelPlotted")->text()));
    }

    // The parasitics matter at the top of the sweep, and not at its bottom.
    void largerCasesLoseMoreMatchAtTheTop() {
        ChooseCase(QStringLiteral("Ideal"));
        const double ideal = Plot()->Curves()[1].Values.back();
        double previous = ideal;
        for (CaseSize size : kAllCaseSizes) {
            ChooseCase(QString::fromLatin1(DescribeCase(size).name));
            const double top = Plot()->Curves()[1].Values.back();
            QVERIFY2(top < previous, DescribeCase(size).name);
            previous = top;
            QVERIFY(std::abs(Plot()->Curves()[0].Values.front() -
                             dialog->LastSearch().choices[0].loss_db) < 0.01);
        }
    }

    // The user's values go nowhere while a case shows its own, and come back with custom.
    void customValuesAreKept() {
        ChooseCase(QStringLiteral("0603"));
        ChooseCase(QStringLiteral("Custom"));
        // Custom starts from the case shown before it.
        QCOMPARE(Child("EditLs")->text(), QStringLiteral("0.6"));
        Retype("EditLs", QStringLiteral("2.2"));
        Retype("EditCg", QStringLiteral("0.3"));
        ChooseCase(QStringLiteral("1206"));
        QCOMPARE(Child("EditLs")->text(), QStringLiteral("1"));
        QVERIFY(Child("EditLs")->isReadOnly());
        ChooseCase(QStringLiteral("Custom"));
        QCOMPARE(Child("EditLs")->text(), QStringLiteral("2.2"));
        QCOMPARE(Child("EditCp")->text(), QStringLiteral("0.04"));
        QCOMPARE(Child("EditCg")->text(), QStringLiteral("0.3"));
        SameParasitics(*dialog->LastParasitics(), Parasitics{2.2e-9, 0.04e-12, 0.3e-12});
    }

    // A custom value that is no number, or is negative, is marked and named; the table stays,
    // the plot and the files wait for a good value.
    void badCustomValuesAreMarked_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        for (const char *field : {"EditLs", "EditCp", "EditCg"}) {
            QTest::newRow(QByteArray(field) + " not a number")
                << field << "0.4x"
                << "'0.4x' is not a valid floating point value";
            QTest::newRow(QByteArray(field) + " negative") << field << "-0.1"
                                                           << "cannot be negative";
        }
    }
    void badCustomValuesAreMarked() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, says);
        const QByteArray name = field.toLatin1();
        ChooseCase(QStringLiteral("Custom"));
        const QString table = dialog->TableText();
        Retype(name.constData(), text);
        QLineEdit *edit = Child(name.constData());
        QVERIFY(Marked(edit));
        for (const QLineEdit *other : dialog->findChildren<QLineEdit *>())
            QCOMPARE(Marked(other), other == edit);
        const QString problem = edit->accessibleName() + QStringLiteral(": ") + says;
        QVERIFY2(Status().contains(problem), qPrintable(Status()));
        QCOMPARE(edit->accessibleDescription(), problem);
        QVERIFY(!dialog->LastParasitics());
        QCOMPARE(dialog->TableText(), table);
        QVERIFY(Plot()->Curves().empty());

        answer = QDir::temp().filePath(QStringLiteral("padcalc-never-written.s2p"));
        Child<QPushButton>("ButtonSaveTouchstone")->click();
        QVERIFY(asked.empty());
        QVERIFY2(Status().startsWith(QStringLiteral("Nothing to save: ")), qPrintable(Status()));
        QVERIFY(!QFile::exists(answer));

        Retype(name.constData(), QStringLiteral("0.2"));
        QVERIFY(!Marked(edit));
        QVERIFY(dialog->LastParasitics());
        QVERIFY(!Status().contains(says));
        QCOMPARE(Plot()->Curves().size(), std::size_t(3));
    }

    // Frequencies with or without a unit, upper or lower case; the points; the scale.
    void sweepFieldsSetTheSweep_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("points");
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<double>("startHz");
        QTest::addColumn<double>("stopHz");
        QTest::newRow("default") << "1 MHz"
                                 << "6 GHz"
                                 << "201" << true << 1e6 << 6e9;
        QTest::newRow("no spaces") << "10kHz"
                                   << "6GHz"
                                   << "11" << true << 1e4 << 6e9;
        QTest::newRow("lower case, decimals") << "2.5 mhz"
                                              << "3.5 ghz"
                                              << "2" << false << 2.5e6 << 3.5e9;
        QTest::newRow("hertz and plain numbers") << "100"
                                                 << "1000 Hz"
                                                 << "1001" << false << 100.0 << 1000.0;
        QTest::newRow("exponent") << "1e6"
                                  << "2.4e9"
                                  << "100001" << true << 1e6 << 2.4e9;
    }
    void sweepFieldsSetTheSweep() {
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(QString, points);
        QFETCH(bool, logarithmic);
        QFETCH(double, startHz);
        QFETCH(double, stopHz);
        Retype("EditStart", start);
        Retype("EditStop", stop);
        Retype("EditPoints", points);
        Child<QCheckBox>("CheckLog")->setChecked(logarithmic);
        QVERIFY2(dialog->LastSweep(), qPrintable(Status()));
        const Sweep &sweep = *dialog->LastSweep();
        QCOMPARE(sweep.start_hz, startHz);
        QCOMPARE(sweep.stop_hz, stopHz);
        QCOMPARE(sweep.points, std::size_t(points.toULong()));
        QCOMPARE(sweep.logarithmic, logarithmic);
        QCOMPARE(Plot()->FrequencyScale(),
                 logarithmic ? TFrequencyScale::Logarithmic : TFrequencyScale::Linear);
        QCOMPARE(Plot()->Frequencies(), SweepFrequencies(sweep));
        ComparePlot(Built(DefaultRequest(), 1, {}), startHz, stopHz, sweep.points);
        for (const char *field : {"EditStart", "EditStop", "EditPoints"})
            QVERIFY(!Marked(Child(field)));
    }

    // A sweep that cannot be: the field to blame marked, why in the status line, the table as
    // it was and no curves.
    void badSweepsAreMarked_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        QTest::newRow("start 0 Hz") << "EditStart"
                                    << "0 Hz"
                                    << "must be above 0 Hz";
        QTest::newRow("negative start") << "EditStart"
                                        << "-1 MHz"
                                        << "must be above 0 Hz";
        QTest::newRow("stop at the start") << "EditStop"
                                           << "1 MHz"
                                           << "must be above the start";
        QTest::newRow("stop below the start") << "EditStop"
                                              << "999 kHz"
                                              << "must be above the start";
        QTest::newRow("one point") << "EditPoints"
                                   << "1"
                                   << "from 2 to 100001 points";
        QTest::newRow("too many points") << "EditPoints"
                                         << "100002"
                                         << "from 2 to 100001 points";
        QTest::newRow("a fraction of a point") << "EditPoints"
                                               << "20.5"
                                               << "'20.5' is not a whole number";
        QTest::newRow("no points") << "EditPoints"
                                   << ""
                                   << "'' is not a whole number";
        QTest::newRow("unknown unit") << "EditStop"
                                      << "6 THz"
                                      << "'6 THz' is not a frequency";
        QTest::newRow("unit alone") << "EditStart"
                                    << "MHz"
                                    << "'MHz' is not a frequency";
        QTest::newRow("beyond a double") << "EditStop"
                                         << "1e308 GHz"
                                         << "is not a frequency";
    }
    void badSweepsAreMarked() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, says);
        const QByteArray name = field.toLatin1();
        const QString table = dialog->TableText();
        Retype(name.constData(), text);
        QLineEdit *edit = Child(name.constData());
        for (const QLineEdit *other : dialog->findChildren<QLineEdit *>())
            QCOMPARE(Marked(other), other == edit);
        QVERIFY2(Status().contains(edit->accessibleName() + QStringLiteral(": ")),
                 qPrintable(Status()));
        QVERIFY2(Status().contains(says), qPrintable(Status()));
        QVERIFY2(edit->accessibleDescription().contains(says),
                 qPrintable(edit->accessibleDescription()));
        QVERIFY(!dialog->LastSweep());
        QVERIFY(Plot()->Curves().empty());
        QCOMPARE(dialog->TableText(), table);
        QCOMPARE(Table()->rowCount(), 10);

        Retype("EditStart", QStringLiteral("1 MHz"));
        Retype("EditStop", QStringLiteral("6 GHz"));
        Retype("EditPoints", QStringLiteral("201"));
        QVERIFY(!Marked(edit));
        QCOMPARE(edit->accessibleDescription(), edit->property("plainDescription").toString());
        QVERIFY(dialog->LastSweep());
        QCOMPARE(Plot()->Curves().size(), std::size_t(3));
    }

    // Fields and case values take the window's decimal symbol.
    void sweepAndPartsFollowTheDecimalSymbol() {
        SetDecimalSeparator(",");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(dialog.get(), &change);
        ChooseCase(QStringLiteral("0402"));
        QCOMPARE(Child("EditLs")->text(), QStringLiteral("0,4"));
        Retype("EditStop", QStringLiteral("2,45 GHz"));
        QCOMPARE(dialog->LastSweep()->stop_hz, 2.45e9);
        Retype("EditStop", QStringLiteral("2.45 GHz"));
        QVERIFY(Marked(Child("EditStop")));
        QVERIFY2(Status().contains(QStringLiteral("such as 1 MHz or 2,45 GHz")),
                 qPrintable(Status()));
        ChooseCase(QStringLiteral("Custom"));
        Retype("EditCp", QStringLiteral("0,05"));
        QCOMPARE(dialog->LastParasitics()->cp_f, 0.05e-12);
    }

    // The plot shows the current row's choice: the first at first, any row picked, the same
    // choice wherever a sort moves it; a new sweep keeps the row, a new search starts again.
    void plotFollowsTheCurrentRowAndTheSort() {
        ChooseCase(QStringLiteral("0402"));
        const Parasitics p = DescribeCase(CaseSize::C0402).parasitics;
        const PadRequest q = DefaultRequest();
        QCOMPARE(CurrentRank(), 1);
        ComparePlot(Built(q, 1, p), 1e6, 6e9, 201);

        Table()->setCurrentCell(3, 2);
        QCOMPARE(CurrentRank(), 4);
        QCOMPARE(dialog->PlottedChoice(), &dialog->LastSearch().choices[3]);
        ComparePlot(Built(q, 4, p), 1e6, 6e9, 201);
        QVERIFY(Child<QLabel>("LabelPlotted")->text().startsWith(QStringLiteral("#4: ")));

        // Sorted by the return loss out: the fourth choice moves, the plot stays with it.
        QHeaderView *header = Table()->horizontalHeader();
        const int returnOut = 7;
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(returnOut) + 5, header->height() / 2));
        QCOMPARE(CurrentRank(), 4);
        ComparePlot(Built(q, 4, p), 1e6, 6e9, 201);
        // The row the sort put first, picked by the keyboard.
        Table()->setFocus();
        QTest::keyClick(Table(), Qt::Key_Home, Qt::ControlModifier);
        const int first = CurrentRank();
        QCOMPARE(first, Table()->item(0, 0)->data(Qt::UserRole).toInt());
        ComparePlot(Built(q, std::size_t(first), p), 1e6, 6e9, 201);
        Table()->setCurrentCell(5, 0);
        const int picked = CurrentRank();

        // Another sweep or case: the same choices, the same row.
        Retype("EditStop", QStringLiteral("3 GHz"));
        ChooseCase(QStringLiteral("0805"));
        QCOMPARE(CurrentRank(), picked);
        ComparePlot(Built(q, std::size_t(picked), DescribeCase(CaseSize::C0805).parasitics), 1e6,
                    3e9, 201);

        // Another loss: new choices, from the first row.
        Retype("EditLoss", QStringLiteral("6"));
        QCOMPARE(Table()->currentRow(), 0);
        PadRequest six = q;
        six.loss_db = 6.0;
        ComparePlot(
            Built(six, std::size_t(CurrentRank()), DescribeCase(CaseSize::C0805).parasitics), 1e6,
            3e9, 201);

        // No choices: nothing to plot.
        Retype("EditLoss", QStringLiteral("x"));
        QVERIFY(!dialog->PlottedChoice());
        QVERIFY(Plot()->Curves().empty());
    }

    // With input power and a case size, each position's most loaded part against the case's
    // rating derated for the ambient: over 100 % marked and the smallest case that takes it
    // named; the status says which case takes every part.
    void loadAgainstTheCaseRating_data() {
        QTest::addColumn<QString>("ambient");
        QTest::newRow("25 °C") << "25";
        QTest::newRow("125 °C") << "125";
        QTest::newRow("160 °C, above any rating") << "160";
    }
    void loadAgainstTheCaseRating() {
        QFETCH(QString, ambient);
        ChooseCase(QStringLiteral("0402"));
        Retype("EditAmbient", ambient);
        // 150 mW into a 10 dB π pad: about 78 mW in the input shunt, over a 0402's 63 mW.
        Retype("EditPower", QStringLiteral("0.15"));
        const double celsius = ambient.toDouble();

        PadRequest q = DefaultRequest();
        q.power_w = 0.15;
        const PadSearch search = FindStandardPads(q);
        QCOMPARE(search.choices.size(), std::size_t(10));
        const int first = 1 + 3 + int(ChoiceFigures(Match::EachPort).size()) + 3;
        QCOMPARE(Table()->columnCount(), first + 3);
        QCOMPARE(Table()->horizontalHeaderItem(first)->text(), QStringLiteral("Load R1 (%)"));
        QCOMPARE(Table()->horizontalHeaderItem(first + 2)->text(), QStringLiteral("Load R3 (%)"));
        const QColor base = Table()->palette().color(QPalette::Base);
        int hot = 0, cool = 0;
        int largest = 0;
        bool tooMuch = false;
        for (int row = 0; row < Table()->rowCount(); ++row) {
            const PadChoice &c = search.choices[std::size_t(row)];
            for (int i = 0; i < 3; ++i) {
                const PartRating r =
                    RatePosition(c.positions[std::size_t(i)], (*c.dissipation_w)[std::size_t(i)],
                                 CaseSize::C0402, celsius);
                const QTableWidgetItem *item = Table()->item(row, first + i);
                const QString pct = QString::fromStdString(FixedText(r.load_pct, 0));
                const QString smallest = r.smallest
                                             ? QString::fromLatin1(DescribeCase(*r.smallest).name)
                                             : QStringLiteral("none");
                if (r.smallest)
                    largest = std::max(largest, int(*r.smallest));
                tooMuch = tooMuch || !r.smallest;
                QCOMPARE(item->data(Qt::UserRole).toDouble(), r.load_pct);
                QVERIFY2(item->toolTip().contains(smallest), qPrintable(item->toolTip()));
                const QString description = item->data(Qt::AccessibleDescriptionRole).toString();
                if (r.load_pct > 100.0) {
                    ++hot;
                    QCOMPARE(item->text(), pct + QStringLiteral(" ! ") + smallest);
                    QVERIFY(item->background().color() != base);
                    QVERIFY(item->background().style() != Qt::NoBrush);
                    QVERIFY2(description.startsWith(QStringLiteral("Over its rating")),
                             qPrintable(description));
                } else {
                    ++cool;
                    QCOMPARE(item->text(), pct);
                    QCOMPARE(item->background().style(), Qt::NoBrush);
                    QVERIFY(!description.contains(QStringLiteral("Over")));
                }
            }
        }
        // The input shunt is over at every temperature here, the output shunt only where no
        // part takes any power.
        QVERIFY(hot >= 10);
        QCOMPARE(cool == 0, celsius > 155.0);
        QVERIFY2(Status().contains(QStringLiteral("choices overload a 0402 part: ")),
                 qPrintable(Status()));
        const QString takes = tooMuch
                                  ? QStringLiteral("no case size takes them all")
                                  : QStringLiteral("%1 takes them all")
                                        .arg(QLatin1String(DescribeCase(CaseSize(largest)).name));
        QVERIFY2(Status().contains(takes), qPrintable(Status()));
        if (celsius == 25.0)
            QVERIFY(Table()->item(0, first)->text().endsWith(QStringLiteral("! 0603")));
        if (celsius > 155.0)
            QCOMPARE(Table()->item(0, first)->text(), QStringLiteral("∞ ! none"));
    }

    // No rating to hold the load against, or no load: no load columns, and no word of it.
    void loadNeedsACaseAndAnAmbient() {
        Retype("EditPower", QStringLiteral("0.15"));
        const int columns = 1 + 3 + int(ChoiceFigures(Match::EachPort).size()) + 3;
        for (const char *entry : {"Ideal", "Custom"}) {
            ChooseCase(QLatin1String(entry));
            QCOMPARE(Table()->columnCount(), columns);
            QVERIFY(!Status().contains(QStringLiteral("overload")));
        }
        ChooseCase(QStringLiteral("0402"));
        QCOMPARE(Table()->columnCount(), columns + 3);
        Retype("EditAmbient", QStringLiteral("warm"));
        QVERIFY(Marked(Child("EditAmbient")));
        QCOMPARE(Table()->columnCount(), columns);
        QCOMPARE(Table()->rowCount(), 10);
        QVERIFY(Status().contains(Child("EditAmbient")->accessibleName()));
        Retype("EditAmbient", QStringLiteral("25"));
        QCOMPARE(Table()->columnCount(), columns + 3);
        Retype("EditPower", QString());
        QCOMPARE(Table()->columnCount(), columns - 3);
        QVERIFY(!Status().contains(QStringLiteral("overload")));
    }

    // The current row's pad with the chosen parts and sweep, as the engine writes it; the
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
        Table()->setCurrentCell(2, 0);
        PadRequest q = DefaultRequest();
        q.z2 = 75.0;
        const BuiltPad pad = Built(q, 3, DescribeCase(CaseSize::C0402).parasitics);
        Sweep sweep;
        sweep.start_hz = 10e6;
        sweep.stop_hz = 3e9;
        sweep.points = 51;
        sweep.logarithmic = false;

        const std::string comment = TouchstoneComment(pad, "0402 parts", sweep);
        for (const char *fact : {"padcalc " PADCALC_VERSION ": ", "pi pad", "0402 parts: ",
                                 "Ls = 0.4 nH", "sweep 10 MHz to 3 GHz, 51 points, linear"})
            QVERIFY2(comment.find(fact) != std::string::npos, comment.c_str());

        answer = folder.filePath(QStringLiteral("pad 3.s2p"));
        QFile old(answer);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));
        old.close();
        Child<QPushButton>("ButtonSaveTouchstone")->click();
        QCOMPARE(asked.size(), std::size_t(1));
        QCOMPARE(asked[0].parent, dialog.get());
        QVERIFY(asked[0].suggested.endsWith(QStringLiteral(".s2p")));
        QVERIFY(asked[0].filter.contains(QStringLiteral("*.s2p")));
        QCOMPARE(ReadAll(answer), QString::fromStdString(TouchstoneText(
                                      pad, PadSweep(pad, SweepFrequencies(sweep)), comment)));
        QCOMPARE(Status(), QStringLiteral("Saved ") + QDir::toNativeSeparators(answer));

        answer = folder.filePath(QStringLiteral("deck.v2.cir"));
        Child<QPushButton>("ButtonSaveNetlist")->click();
        QCOMPARE(asked.size(), std::size_t(2));
        // The next question starts where the last file went.
        QCOMPARE(QFileInfo(asked[1].suggested).absolutePath(),
                 QFileInfo(folder.path()).absoluteFilePath());
        const std::string netlist =
            NgspiceNetlist(pad, sweep, TouchstoneNameForNetlist("deck.v2.cir"),
                           NetlistComment(pad, "0402 parts"));
        QCOMPARE(ReadAll(answer), QString::fromStdString(netlist));
        // Never the name of a file the window saves itself.
        QVERIFY(netlist.find(" deck.v2_ngspice.s2p\n") != std::string::npos);

        // A cancelled question writes nothing and leaves the status alone.
        const QString status = Status();
        answer.clear();
        Child<QPushButton>("ButtonSaveNetlist")->click();
        QCOMPARE(asked.size(), std::size_t(3));
        QCOMPARE(Status(), status);
        QCOMPARE(
            QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            (QStringList{"deck.v2.cir", "pad 3.s2p"}));
    }

    // A file that cannot be written: nothing left behind, the reason in the status line.
    void failedSaveLeavesNothingBehind_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("path"); // within the temporary folder, which holds "sub/"
        QTest::addColumn<QString>("says");
        for (const char *button : {"ButtonSaveTouchstone", "ButtonSaveNetlist"}) {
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
        Child<QPushButton>(button.toLatin1().constData())->click();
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

    // The plot's picture from its button, its menu and Ctrl+C while it has the focus; Ctrl+C
    // elsewhere still copies the table.
    void copiesThePlotAsAPicture() {
        QTabWidget *tabs = Child<QTabWidget>("TabResults");
        tabs->setCurrentWidget(Child<QWidget>("PagePlot"));
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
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

        tabs->setCurrentWidget(Child<QWidget>("PageChoices"));
        Table()->setFocus();
        clipboard->clear();
        QTest::keySequence(Table(), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), dialog->TableText());
    }
};

int main(int argc, char **argv) {
    TApplication app(argc, argv);
    TestStdValuesRf test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stdvalrf.moc"
