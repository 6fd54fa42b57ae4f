// Designing for a band in the standard values window, through its widgets: the requirement
// fields, the requirement drawn on the plot, the band's columns and yields in the table, the
// status line and the Advice tab.
#include "calc/band.h"
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "dialogs/advicemodel.h"
#include "tests/dialogs/stdvaldriver.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>

#include <cmath>
#include <iterator>

Q_DECLARE_METATYPE(Topology)

class TestStdValuesBandWindow : public QObject, TStdValuesDriver {
    Q_OBJECT

    void ChooseCase(const QString &name) { Child<QComboBox>("ComboCase")->setCurrentText(name); }
    QTabBar *Tabs() const { return Child<QTabBar>("TabResults"); }

private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() { QVERIFY(Close()); }

    // With a case the loss view has a loss pane with L ± ΔL shaded (up to Lmin + ΔL for the
    // minimum-loss pad) and a return-loss pane with RLmin as a line, over the band, whose
    // edges are marked; the selected choice's points outside are marked. Ideal parts: the
    // plot as before.
    void requirementOnThePlot_data() {
        QTest::addColumn<Topology>("topology");
        QTest::addColumn<QString>("z2");
        QTest::addColumn<QString>("loss");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("least");
        QTest::newRow("π 10 dB 0402") << Topology::Pi << ""
                                      << "10"
                                      << "0402"
                                      << "0.5"
                                      << "20";
        QTest::newRow("T 20 dB 0603, ± 1 dB, 15 dB") << Topology::T << ""
                                                     << "20"
                                                     << "0603"
                                                     << "1"
                                                     << "15";
        QTest::newRow("minimum loss 50 Ω to 75 Ω 1206") << Topology::MinLoss << "75"
                                                        << ""
                                                        << "1206"
                                                        << "0.5"
                                                        << "20";
        QTest::newRow("ideal parts") << Topology::Pi << ""
                                     << "10"
                                     << "Ideal"
                                     << "0.5"
                                     << "20";
    }
    void requirementOnThePlot() {
        QFETCH(Topology, topology);
        QFETCH(QString, z2);
        QFETCH(QString, loss);
        QFETCH(QString, size);
        QFETCH(QString, tolerance);
        QFETCH(QString, least);
        Retype("EditZOut", z2);
        if (!loss.isEmpty())
            Retype("EditLoss", loss);
        dialog->TopologyButton(topology)->click();
        Retype("EditLossTolerance", tolerance);
        Retype("EditMinReturnLoss", least);
        ChooseCase(size);
        QVERIFY(Settled());
        const TResponsePlot *plot = Plot();
        if (size == QLatin1String("Ideal")) {
            QCOMPARE(plot->Panes().size(), std::size_t(2));
            QVERIFY(plot->Panes()[0].Limits.empty());
            QVERIFY(plot->Panes()[1].Limits.empty());
            QVERIFY(plot->FrequencyMarkers().empty());
            QVERIFY(plot->OutsideMarks().empty());
            return;
        }
        const double dl = tolerance.toDouble();
        const bool ceiling = loss.isEmpty();
        const double target = ceiling ? MinimumLossDb(50.0, 75.0) : loss.toDouble();
        QCOMPARE(plot->Panes().size(), std::size_t(2));
        QCOMPARE(plot->Panes()[0].Limits.size(), std::size_t(1));
        const TLevelLimit &l = plot->Panes()[0].Limits[0];
        QCOMPARE(std::isnan(l.Lo), ceiling);
        if (!ceiling)
            QCOMPARE(l.Lo, target - dl);
        QCOMPARE(l.Hi, target + dl);
        QCOMPARE(l.FromHz, 1e6);
        QCOMPARE(l.ToHz, 6e9);
        QCOMPARE(plot->Panes()[1].Limits.size(), std::size_t(1));
        const TLevelLimit &rl = plot->Panes()[1].Limits[0];
        QCOMPARE(rl.Lo, least.toDouble());
        QVERIFY(std::isnan(rl.Hi));
        const std::vector<TResponseCurve> &curves = plot->Curves();
        QCOMPARE(curves.size(), std::size_t(3));
        QCOMPARE(curves[0].Pane, 0);
        QCOMPARE(curves[1].Pane, 1);
        QCOMPARE(curves[2].Pane, 1);
        QCOMPARE(plot->FrequencyMarkers().size(), std::size_t(2));
        QCOMPARE(plot->FrequencyMarkers()[0].Hz, 1e6);
        QCOMPARE(plot->FrequencyMarkers()[1].Hz, 6e9);
        // A point is marked where the plotted choice leaves the requirement: none for one that
        // meets it.
        const BandChoice &first = dialog->Design()->BandResult()->choices.at(0);
        QCOMPARE(plot->OutsideMarks().empty(), first.band.meets);
    }

    // The requirement fields take Alt+7 and Alt+8, read as the design reads them and are
    // marked when wrong; the plot follows.
    void requirementFieldsAreTheDesigns() {
        QCOMPARE(Child("EditLossTolerance")->text(), QStringLiteral("0.5"));
        QCOMPARE(Child("EditMinReturnLoss")->text(), QStringLiteral("20"));
        QCOMPARE(Child("EditLossTolerance")->accessibleName(), QStringLiteral("± loss (dB)"));
        QCOMPARE(Child("EditMinReturnLoss")->accessibleName(),
                 QStringLiteral("Least return loss (dB)"));
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QTest::keyClick(dialog.get(), Qt::Key_8, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Child("EditMinReturnLoss"));
        QTest::keyClick(dialog.get(), Qt::Key_7, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Child("EditLossTolerance"));
        ChooseCase(QStringLiteral("0402"));
        Retype("EditLossTolerance", QStringLiteral("0"));
        QVERIFY(Marked(Child("EditLossTolerance")));
        QVERIFY(Status().contains(QStringLiteral("± loss (dB): above 0 and up to 100 dB")));
        Retype("EditLossTolerance", QStringLiteral("2"));
        QVERIFY(!Marked(Child("EditLossTolerance")));
        QVERIFY(Settled());
        QCOMPARE(dialog->Design()->Requirement()->loss_tolerance_db, 2.0);
        QCOMPARE(Plot()->Panes()[0].Limits[0].Hi, 12.0);
    }

    // With a case the table shows the band's ranking, its yields as they come, and the status
    // how many meet; with none, the best pad and case of the advice.
    void tableAndStatusFollowTheBand() {
        ChooseCase(QStringLiteral("0603"));
        QVERIFY(Settled());
        const BandSearch &band = *dialog->Design()->BandResult();
        int yield = -1;
        for (int c = 0; c < Columns(); ++c) {
            if (Heading(c) == QLatin1String("Yield (%)"))
                yield = c;
        }
        QVERIFY(yield > 0);
        QVERIFY(!Table()->isColumnHidden(yield));
        for (int row = 0; row < Rows(); ++row) {
            const BandChoice &c = band.choices[std::size_t(dialog->Proxy()->Rank(row) - 1)];
            QVERIFY(c.yield_pct);
            QCOMPARE(Cell(row, yield), QString::fromStdString(FixedText(*c.yield_pct, 1)));
        }
        const int meets = *dialog->Design()->MeetCount();
        QVERIFY(Status().endsWith(
            QStringLiteral("%1 of %2 meet the requirement").arg(meets).arg(Rows())));
        // The DC figures are in the column menu, hidden.
        int dcLoss = -1;
        for (int c = 0; c < Columns(); ++c) {
            if (Heading(c) == QLatin1String("Loss (dB)"))
                dcLoss = c;
        }
        QVERIFY(dcLoss > 0);
        QVERIFY(Table()->isColumnHidden(dcLoss));
        dialog->SetColumnShown(dcLoss, true);
        QVERIFY(!Table()->isColumnHidden(dcLoss));

        // None meets: 20 dB T pad in 0402 to 6 GHz.
        Retype("EditLoss", QStringLiteral("20"));
        dialog->TopologyButton(Topology::T)->click();
        QVERIFY(Settled());
        ChooseCase(QStringLiteral("0402"));
        QVERIFY(QTest::qWaitFor([this] {
            return Status().contains(QStringLiteral("none meets the requirement; best: "));
        }));
    }

    // The Advice tab fills its grid as the cells come; a click chooses that pad and case.
    void adviceTabChoosesThePadAndCase() {
        Tabs()->setCurrentIndex(dialog->AdviceTab());
        QTableView *grid = dialog->AdviceTable();
        QVERIFY(grid->isVisible());
        QVERIFY(QTest::qWaitFor([this] { return !dialog->Design()->AdviceBusy(); }, 20000));
        AdviceModel *model = dialog->Advice();
        QCOMPARE(model->columnCount(), 1 + int(std::size(kAllCaseSizes))); // and ideal parts
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QString text = model->index(row, column).data().toString();
                QVERIFY2(text.startsWith(QStringLiteral("meets")) ||
                             text.startsWith(QStringLiteral("misses")),
                         qPrintable(text));
            }
        }
        // The T pad in 0805.
        int row = 0;
        while (row < model->rowCount() &&
               model->headerData(row, Qt::Vertical).toString() != QLatin1String("T"))
            ++row;
        int column = 0;
        while (column < model->columnCount() &&
               model->headerData(column, Qt::Horizontal).toString() != QLatin1String("0805"))
            ++column;
        QVERIFY(row < model->rowCount() && column < model->columnCount());
        const QModelIndex cell = model->index(row, column);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QVERIFY(dialog->TopologyButton(Topology::T)->isChecked());
        QCOMPARE(Child<QComboBox>("ComboCase")->currentText(), QStringLiteral("0805"));
        QCOMPARE(dialog->Design()->Request().topology, Topology::T);
        // Still on the advice, which answers the same request.
        QCOMPARE(Tabs()->currentIndex(), dialog->AdviceTab());
        QVERIFY(!dialog->Design()->AdviceBusy());
    }
};

QTEST_MAIN(TestStdValuesBandWindow)

#include "tst_stdvalbandwin.moc"
