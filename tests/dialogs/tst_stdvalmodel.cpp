// The table of the standard values window's choices, fed by its design and sorted through the
// proxy, without the window: headings, cells against the engine's own texts for the same
// request, the load against a case's rating, sorting by the numbers, the copied text, and which
// columns show by default.
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "dialogs/choicesmodel.h"
#include "dialogs/stdvaldesign.h"
#include "tests/dialogs/stdvaltext.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>

Q_DECLARE_METATYPE(Topology)

class TestChoicesModel : public QObject {
    Q_OBJECT

    std::unique_ptr<StandardValuesDesign> design;
    std::unique_ptr<ChoicesModel> model;
    std::unique_ptr<ChoicesProxy> proxy;

    QString Heading(int column) const {
        return model->headerData(column, Qt::Horizontal, ChoicesModel::HeadingRole).toString();
    }
    QString Id(int column) const {
        return model->headerData(column, Qt::Horizontal, ChoicesModel::ColumnIdRole).toString();
    }
    QString Cell(int row, int column) const { return model->index(row, column).data().toString(); }
    // The column whose heading this is, or -1.
    int Column(const QString &heading) const {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (Heading(c) == heading)
                return c;
        }
        return -1;
    }
    void Type(DesignField field, const QString &text) {
        design->SetText(field, text);
        model->Show(*design);
    }

private slots:
    void init() {
        SetDecimalSeparator(".");
        design = std::make_unique<StandardValuesDesign>();
        model = std::make_unique<ChoicesModel>();
        proxy = std::make_unique<ChoicesProxy>();
        proxy->setSourceModel(model.get());
        model->Show(*design);
    }
    void cleanup() {
        proxy.reset();
        model.reset();
        design.reset();
        SetDecimalSeparator(".");
    }

    // Each topology: the rank, a column per position named with its role, each figure; the
    // cells as the engine writes them for the same request, in its order.
    void cellsAreTheEnginesTexts_data() {
        QTest::addColumn<Topology>("topology");
        QTest::addColumn<QString>("z2");
        for (Topology t : kAllTopologies)
            QTest::newRow(Describe(t).id)
                << t << (Describe(t).impedances == Impedances::EqualOnly ? "" : "75");
    }
    void cellsAreTheEnginesTexts() {
        QFETCH(Topology, topology);
        QFETCH(QString, z2);
        design->SetText(DesignField::OutputZ, z2);
        design->SetTopology(topology);
        model->Show(*design);
        const TopologyInfo &info = Describe(topology);
        PadRequest q;
        q.topology = topology;
        q.z2 = z2.isEmpty() ? std::nullopt : std::optional(z2.toDouble());
        q.symmetric = false;
        const PadSearch expected = FindStandardPads(q);
        const std::vector<FigureColumn> &figures = ChoiceFigures(Match::EachPort);
        QCOMPARE(model->columnCount(), int(1 + info.count + figures.size()));
        QCOMPARE(model->rowCount(), int(expected.choices.size()));
        QCOMPARE(Heading(0), QStringLiteral("#"));
        for (std::size_t i = 0; i < info.count; ++i) {
            const PositionInfo &position = info.positions[i];
            const QString heading = Heading(int(1 + i));
            QVERIFY2(heading.startsWith(QStringLiteral("%1 %2").arg(
                         QLatin1String(position.name), QLatin1String(RoleName(position.role)))),
                     qPrintable(heading));
            // Two alike in a balanced pad's position: a parts list needs both.
            QCOMPARE(heading.endsWith(QStringLiteral(" ×2")), position.resistors == 2);
            QCOMPARE(Id(int(1 + i)), QLatin1String(position.name));
            // Shown on two lines, the name over the role.
            QCOMPARE(
                model->headerData(int(1 + i), Qt::Horizontal).toString(),
                QString(heading).replace(heading.indexOf(QLatin1Char(' ')), 1, QLatin1Char('\n')));
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            const PadChoice &c = expected.choices[std::size_t(row)];
            QCOMPARE(Cell(row, 0), QString::number(row + 1));
            for (std::size_t i = 0; i < info.count; ++i) {
                QCOMPARE(Cell(row, int(1 + i)), Text(FormatPosition(c.positions[i])));
                QCOMPARE(model->index(row, int(1 + i)).data(ChoicesModel::SortRole).toDouble(),
                         c.positions[i].ohms);
            }
            for (std::size_t k = 0; k < figures.size(); ++k) {
                const int column = int(1 + info.count + k);
                QCOMPARE(Cell(row, column), Text(FigureText(c, figures[k], Presentation::Window)));
                QCOMPARE(model->index(row, column).data(ChoicesModel::SortRole).toDouble(),
                         FigureValue(c, figures[k].figure));
            }
        }
    }

    void figureHeadingsNameTheirUnits() {
        QCOMPARE(Heading(4), QStringLiteral("Loss (dB)"));
        QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Loss\n(dB)"));
        const int in = Column(QStringLiteral("Return loss in (dB)"));
        QVERIFY(in > 0);
        QCOMPARE(model->headerData(in, Qt::Horizontal).toString(),
                 QStringLiteral("Return loss\nin (dB)"));
        QCOMPARE(Id(in), QStringLiteral("return loss in"));
        QVERIFY(Column(QStringLiteral("VSWR out")) > 0);
    }

    // Each port's VSWR and the noise figure repeat the return losses and the loss; a part's
    // watts its load where the load shows.
    void someColumnsHideByDefault() {
        QStringList hidden;
        for (int c = 0; c < model->columnCount(); ++c) {
            if (!model->ShownByDefault(c))
                hidden << Heading(c);
        }
        QCOMPARE(hidden, (QStringList{"VSWR in", "VSWR out", "Noise figure (dB)"}));
        Type(DesignField::Power, QStringLiteral("0.15"));
        QVERIFY(model->ShownByDefault(Column(QStringLiteral("P R1 (W)"))));
        design->SetParts(PartsKind::Case, CaseSize::C0402);
        model->Show(*design);
        QVERIFY(!model->ShownByDefault(Column(QStringLiteral("P R1 (W)"))));
        QVERIFY(model->ShownByDefault(Column(QStringLiteral("Load R1 (%)"))));
    }

    // Power adds each resistor's watts; a case and an ambient each part's load against the
    // case's rating: over 100 % tinted, with the smallest case that takes it named.
    void powerAndLoad() {
        const int base = model->columnCount();
        Type(DesignField::Power, QStringLiteral("0.15"));
        QCOMPARE(model->columnCount(), base + 3);
        QCOMPARE(Heading(base), QStringLiteral("P R1 (W)"));
        QCOMPARE(Heading(base + 2), QStringLiteral("P R3 (W)"));
        QCOMPARE(Id(base), QStringLiteral("P R1"));
        const PadChoice &first = design->Search().choices.at(0);
        QCOMPARE(Cell(0, base), Text(SignificantText((*first.dissipation_w)[0], 3)));

        const QColor warning(255, 128, 128);
        model->SetWarningColour(warning);
        design->SetParts(PartsKind::Case, CaseSize::C0402);
        model->Show(*design);
        const int load = base + 3;
        QCOMPARE(model->columnCount(), load + 3);
        QCOMPARE(Heading(load), QStringLiteral("Load R1 (%)"));
        QCOMPARE(Id(load), QStringLiteral("load R1"));
        int hot = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int i = 0; i < 3; ++i) {
                const PartRating &r = design->Ratings()[std::size_t(row)][std::size_t(i)];
                const QModelIndex cell = model->index(row, load + i);
                const QString pct = Text(FixedText(r.load_pct, 0));
                const QString smallest = r.smallest ? QLatin1String(DescribeCase(*r.smallest).name)
                                                    : QLatin1String("none");
                QCOMPARE(cell.data(ChoicesModel::SortRole).toDouble(), r.load_pct);
                const QString says = cell.data(Qt::ToolTipRole).toString();
                QVERIFY2(says.contains(smallest), qPrintable(says));
                QCOMPARE(cell.data(Qt::AccessibleDescriptionRole).toString(), says);
                if (r.load_pct > 100.0) {
                    ++hot;
                    QCOMPARE(cell.data().toString(), pct + QStringLiteral(" ! ") + smallest);
                    QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), warning);
                    QVERIFY2(says.startsWith(QStringLiteral("Over its rating")), qPrintable(says));
                } else {
                    QCOMPARE(cell.data().toString(), pct);
                    QVERIFY(!cell.data(Qt::BackgroundRole).isValid());
                }
            }
        }
        // The input shunt takes 78 mW of a 0402's 63 mW in every choice.
        QVERIFY(hot >= 10);
        QVERIFY(Cell(0, load).endsWith(QStringLiteral("! 0603")));
        // Where every rating ends, no part takes any power.
        Type(DesignField::Ambient, QStringLiteral("155"));
        QCOMPARE(Cell(0, load), QStringLiteral("∞ ! none"));
    }

    // Sorted by the number behind the text, not by the text; a column of parts by the value
    // they make; back by rank.
    void sortsByTheNumbers() {
        const int loss = 4;
        proxy->sort(loss, Qt::AscendingOrder);
        for (int row = 1; row < proxy->rowCount(); ++row)
            QVERIFY(proxy->index(row - 1, loss).data(ChoicesModel::SortRole).toDouble() <=
                    proxy->index(row, loss).data(ChoicesModel::SortRole).toDouble());
        // Texts would put "9.900" after "10.054".
        QVERIFY(proxy->index(0, loss).data().toString().startsWith(QLatin1Char('9')));
        const int r2 = 2;
        proxy->sort(r2, Qt::DescendingOrder);
        std::vector<double> ohms;
        for (int row = 0; row < proxy->rowCount(); ++row)
            ohms.push_back(proxy->index(row, r2).data(ChoicesModel::SortRole).toDouble());
        QVERIFY(std::is_sorted(ohms.rbegin(), ohms.rend()));
        // The rank a sorted row shows, and the row a rank went to.
        for (int row = 0; row < proxy->rowCount(); ++row) {
            QCOMPARE(proxy->Rank(row), proxy->index(row, 0).data().toInt());
            QCOMPARE(proxy->RowOf(proxy->Rank(row)), row);
        }
        QCOMPARE(proxy->RowOf(0), -1);
        QCOMPARE(proxy->RowOf(11), -1);
        proxy->sort(0, Qt::AscendingOrder);
        for (int row = 0; row < proxy->rowCount(); ++row)
            QCOMPARE(proxy->Rank(row), row + 1);
    }

    // The copied table: the title, the one-line headings and the rows in the order shown, the
    // columns asked for.
    void copiedText() {
        proxy->sort(4, Qt::DescendingOrder);
        const QString all = proxy->Text(QStringLiteral("title"), [](int) { return true; });
        const QStringList lines = all.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 12); // the title, the headings, ten choices
        QCOMPARE(lines[0], QStringLiteral("title"));
        QVERIFY(lines[1].startsWith(
            QStringLiteral("#\tR1 shunt\tR2 series\tR3 shunt\tLoss (dB)\tError (dB)\t"
                           "Return loss in (dB)\tReturn loss out (dB)\tVSWR in\tVSWR out")));
        for (int row = 0; row < 10; ++row) {
            const QStringList cells = lines[row + 2].split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), model->columnCount());
            for (int column = 0; column < model->columnCount(); ++column)
                QCOMPARE(cells[column], proxy->index(row, column).data().toString());
        }
        const QString some =
            proxy->Text(QStringLiteral("title"), [](int column) { return column != 1; });
        QVERIFY(!some.contains(QStringLiteral("R1 shunt")));
        QVERIFY(some.section(QLatin1Char('\n'), 1, 1).startsWith(QStringLiteral("#\tR2 series\t")));
    }

    void followsTheDecimalSymbol() {
        QVERIFY(!Cell(0, 4).contains(QLatin1Char(',')));
        SetDecimalSeparator(",");
        design->Recalculate();
        model->Show(*design);
        QVERIFY(Cell(0, 4).contains(QLatin1Char(',')));
        QVERIFY(!Cell(0, 4).contains(QLatin1Char('.')));
    }

    // Rows and columns are made anew only when what the table shows changed: a new sweep or a
    // case without power leaves it, and the selection on it, as it is.
    void resetsOnlyForANewTable() {
        QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
        Type(DesignField::Stop, QStringLiteral("3 GHz"));
        design->SetParts(PartsKind::Case, CaseSize::C0603);
        model->Show(*design);
        Type(DesignField::Ambient, QStringLiteral("50"));
        QCOMPARE(reset.count(), 0);
        Type(DesignField::Power, QStringLiteral("0.1"));
        QCOMPARE(reset.count(), 1);
        // With a load shown, the ambient changes the cells.
        Type(DesignField::Ambient, QStringLiteral("60"));
        QCOMPARE(reset.count(), 2);
        Type(DesignField::Loss, QStringLiteral("12"));
        QCOMPARE(reset.count(), 3);
        Type(DesignField::Loss, QStringLiteral("12x"));
        QCOMPARE(reset.count(), 4);
        QCOMPARE(model->rowCount(), 0);
    }

    // A pinned row's rank cell shows its colour and says it is pinned.
    void pinnedRanksShowTheirColour() {
        model->SetPins({{3, QColor(Qt::magenta)}, {7, QColor(Qt::cyan)}});
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex rank = model->index(row, 0);
            const QVariant colour = rank.data(Qt::DecorationRole);
            QCOMPARE(colour.isValid(), row == 2 || row == 6);
            if (row == 2)
                QCOMPARE(colour.value<QColor>(), QColor(Qt::magenta));
            QCOMPARE(rank.data(Qt::AccessibleDescriptionRole)
                         .toString()
                         .contains(QStringLiteral("Pinned")),
                     row == 2 || row == 6);
            QVERIFY(!model->index(row, 1).data(Qt::DecorationRole).isValid());
        }
    }
};

QTEST_GUILESS_MAIN(TestChoicesModel)

#include "tst_stdvalmodel.moc"
