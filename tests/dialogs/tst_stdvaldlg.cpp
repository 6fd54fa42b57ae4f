// The standard-values dialog, driven through its widgets: it follows the typing, marks what is
// not a number without a message box, copies its table and reads the program's decimal symbol;
// it offers every topology between equal or different impedances, finds what the engine finds,
// draws each pad and fits a 1024×768 screen.
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "controls/responseplot.h"
#include "dialogs/paddrawing.h"
#include "dialogs/stdvaldlg.h"
#include "platform/application.h"
#include "tests/dialogs/stdvaldriver.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(Topology)

namespace {

// The text of the table's cells and the ideal line, as the window writes numbers.
QString Text(const std::string &text) {
    return QString::fromStdString(text);
}

// The ideal line keeps each value on one line.
QString Unbroken(QString text) {
    return text.replace(QLatin1Char(' '), QChar::Nbsp);
}

// A drawing of a pad as it shows on the window's background.
QImage Render(Topology topology, double z1, double z2, const QPalette &palette = QPalette(),
              const QFont &font = QFont()) {
    TPadDrawing drawing;
    drawing.setPalette(palette);
    drawing.setFont(font);
    drawing.SetPad(topology, z1, z2);
    drawing.resize(drawing.sizeHint());
    QImage image(drawing.size(), QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Window));
    QPainter painter(&image);
    drawing.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

bool IsInk(QRgb pixel, QRgb paper) {
    return std::abs(qGray(pixel) - qGray(paper)) > 96;
}

int InkPixels(const QImage &image, QRgb paper) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += IsInk(image.pixel(x, y), paper);
    return ink;
}

// The longest unbroken run of ink along any row: a line drawn straight through from one
// terminal to the other, with no resistor in it.
int LongestRow(const QImage &image, QRgb paper) {
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = IsInk(image.pixel(x, y), paper) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The lines drawn across the pad: runs of adjacent rows with ink over a third of the width.
int Lines(const QImage &image, QRgb paper) {
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        int ink = 0;
        for (int x = 0; x < image.width(); ++x)
            ink += IsInk(image.pixel(x, y), paper);
        const bool line = 3 * ink > image.width();
        lines += line && !inLine;
        inLine = line;
    }
    return lines;
}

} // namespace

class TestStdValuesDialog : public QObject, TStdValuesDriver {
    Q_OBJECT

    // A π pad's table without power: the rank, three positions and each port's figures.
    const int kPiColumns = int(1 + 3 + ChoiceFigures(Match::EachPort).size());

    QString Cell(int row, int column) const { return Table()->item(row, column)->text(); }

    // Picks a topology and types the impedances and the loss (no loss: the field is left alone).
    void Choose(Topology topology, const QString &z1, const QString &z2,
                const QString &loss = QString()) {
        Retype("EditZ", z1);
        Retype("EditZOut", z2);
        if (!loss.isNull())
            Retype("EditLoss", loss);
        dialog->TopologyButton(topology)->click();
    }

private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() {
        QVERIFY(Close()); // typing never raises a box
    }

    void opensWithTheDefaultPad() {
        QCOMPARE(Child("EditZ")->text(), QStringLiteral("50"));
        QCOMPARE(Child("EditZOut")->text(), QString());
        QCOMPARE(Child("EditZOut")->placeholderText(), QStringLiteral("50"));
        QCOMPARE(Child("EditLoss")->text(), QStringLiteral("10"));
        QVERIFY(Child("EditLoss")->isEnabled());
        QCOMPARE(Child<QComboBox>("ComboSeries")->currentText(), QStringLiteral("E24"));
        QVERIFY(Child<QRadioButton>("RadioPi")->isChecked());
        QCOMPARE(Table()->rowCount(), 10);
        QCOMPARE(Cell(0, 0), QStringLiteral("1"));
        QVERIFY(Status().contains(QStringLiteral("10")));
        QVERIFY(Child<QLabel>("LabelIdeal")->text().contains(Unbroken("R1 = 96.25 Ω")));
        // Every position on its own, not the classic mirrored pair.
        QVERIFY(!dialog->LastRequest().symmetric);
        QVERIFY(!dialog->LastRequest().z2.has_value());
    }

    // The window offers every topology of the engine's list, each with its own button.
    void everyTopologyHasItsButton() {
        for (Topology t : kAllTopologies) {
            QRadioButton *button = dialog->TopologyButton(t);
            QVERIFY2(button, Describe(t).id);
            // The minimum-loss pad joins different impedances; the bridged-T equal ones.
            Retype("EditZOut", Describe(t).impedances == Impedances::UnequalOnly
                                   ? QStringLiteral("75")
                                   : QString());
            button->click();
            QCOMPARE(dialog->LastRequest().topology, t);
            QVERIFY(dialog->LastSearch().ok());
            QCOMPARE(Table()->rowCount(), 10);
            QVERIFY(Child<QLabel>("LabelIdeal")->text().contains(Unbroken("R2 = ")));
        }
    }

    void typingUpdatesTheTable() {
        const PadChoice before = dialog->LastSearch().choices.at(0);
        Retype("EditLoss", QStringLiteral("3"));
        QVERIFY(!dialog->LastSearch().choices.empty());
        const PadChoice &after = dialog->LastSearch().choices.at(0);
        QVERIFY(std::abs(after.loss_db - 3.0) < 0.5);
        QVERIFY(after.positions[0].ohms != before.positions[0].ohms);
        // The table shows what the search found, in its order.
        QCOMPARE(Cell(0, 4), QString::number(after.loss_db, 'f', 3));

        Child<QRadioButton>("RadioT")->click();
        QCOMPARE(Table()->horizontalHeaderItem(1)->text(), QStringLiteral("R1 series"));
        QCOMPARE(Table()->horizontalHeaderItem(3)->text(), QStringLiteral("R3 series"));
        const PadChoice &t = dialog->LastSearch().choices.at(0);
        QCOMPARE(Cell(0, 2), QString::fromStdString(FormatPosition(t.positions[1])));

        // The output impedance too, key by key.
        Retype("EditZOut", QStringLiteral("55"));
        QCOMPARE(dialog->LastRequest().LoadOhms(), 55.0);
        QVERIFY(std::abs(dialog->LastSearch().choices.at(0).zout_ohms - 55.0) < 5.0);
    }

    // The other dialogs write a loss as a negative attenuation.
    void negativeLossIsTheSameLoss() {
        Retype("EditLoss", QStringLiteral("-10"));
        const QString negative = dialog->TableText().section(QLatin1Char('\n'), 1);
        Retype("EditLoss", QStringLiteral("10"));
        QCOMPARE(dialog->TableText().section(QLatin1Char('\n'), 1), negative);
        QVERIFY(!Marked(Child("EditLoss")));
    }

    void badTextIsMarkedAndClearsWhenFixed_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("good");
        QTest::newRow("impedance") << "EditZ"
                                   << "75";
        QTest::newRow("output impedance") << "EditZOut"
                                          << "75";
        QTest::newRow("loss") << "EditLoss"
                              << "6";
        QTest::newRow("tolerance") << "EditTolerance"
                                   << "1";
        QTest::newRow("power") << "EditPower"
                               << "2";
    }
    void badTextIsMarkedAndClearsWhenFixed() {
        QFETCH(QString, field);
        QFETCH(QString, good);
        const QByteArray name = field.toLatin1();
        QLineEdit *edit = Child(name.constData());

        Retype(name.constData(), QStringLiteral("1x"));
        QVERIFY(Marked(edit));
        QVERIFY(Status().contains(QStringLiteral("'1x' is not a valid floating point value")));
        QVERIFY(Status().startsWith(edit->accessibleName()));
        QCOMPARE(Table()->rowCount(), 0);
        QCOMPARE(edit->text(), QStringLiteral("1x")); // nothing the user typed is lost
        const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
        for (const QLineEdit *other : edits)
            QCOMPARE(Marked(other), other == edit);

        // A pasted NUL does not cut the text short in the status line.
        edit->setText(QStringLiteral("1") + QChar(0) + QStringLiteral("2"));
        QVERIFY(Marked(edit));
        QVERIFY(Status().contains(QStringLiteral("'1") + QChar(0) +
                                  QStringLiteral("2' is not a valid floating point value")));

        Retype(name.constData(), good);
        QVERIFY(!Marked(edit));
        QVERIFY(!Status().contains(QStringLiteral("not a valid")));
        QCOMPARE(Table()->rowCount(), 10);
    }

    // Numbers that read but make no pad: the engine's message, the field marked.
    void outOfRangeNamesTheField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero impedance") << "EditZ"
                                        << "0";
        QTest::newRow("negative output impedance") << "EditZOut"
                                                   << "-50";
        QTest::newRow("zero loss") << "EditLoss"
                                   << "0";
        QTest::newRow("tiny loss") << "EditLoss"
                                   << "0.00001";
        QTest::newRow("huge loss") << "EditLoss"
                                   << "300";
        QTest::newRow("zero tolerance") << "EditTolerance"
                                        << "0";
        QTest::newRow("negative power") << "EditPower"
                                        << "-1";
    }
    void outOfRangeNamesTheField() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        const QByteArray name = field.toLatin1();
        Retype(name.constData(), text);
        QVERIFY(Marked(Child(name.constData())));
        QVERIFY(!dialog->LastSearch().ok());
        QCOMPARE(Status(), QString::fromStdString(DescribeProblem(dialog->LastRequest(),
                                                                  dialog->LastSearch().problem)));
        QVERIFY(!Status().isEmpty());
        QCOMPARE(Table()->rowCount(), 0);
    }

    void emptyOptionalFieldsUseTheDefaults() {
        Retype("EditTolerance", QString());
        Retype("EditPower", QString());
        QVERIFY(!Marked(Child("EditTolerance")));
        QCOMPARE(Child("EditTolerance")->placeholderText(), QStringLiteral("5"));
        QCOMPARE(dialog->LastSearch().tolerance_pct, 5.0);
        // #, three positions and the figures.
        QCOMPARE(Table()->columnCount(), kPiColumns);
        Child<QComboBox>("ComboSeries")->setCurrentText(QStringLiteral("E96"));
        QCOMPARE(Child("EditTolerance")->placeholderText(), QStringLiteral("1"));
        QCOMPARE(dialog->LastSearch().tolerance_pct, 1.0);
    }

    void powerInWattsOrDbm() {
        Retype("EditPower", QStringLiteral("1"));
        QCOMPARE(Table()->columnCount(), kPiColumns + 3);
        QCOMPARE(Table()->horizontalHeaderItem(kPiColumns)->text(), QStringLiteral("P R1 (W)"));
        QCOMPARE(Table()->horizontalHeaderItem(kPiColumns + 2)->text(), QStringLiteral("P R3 (W)"));
        const PadValues watts = *dialog->LastSearch().choices.at(0).dissipation_w;
        Retype("EditPower", QStringLiteral("30"));
        Child<QComboBox>("ComboPowerUnit")->setCurrentText(QStringLiteral("dBm"));
        const PadValues dbm = *dialog->LastSearch().choices.at(0).dissipation_w;
        QCOMPARE(dbm[0], watts[0]);
        QCOMPARE(dbm[1], watts[1]);
        QCOMPARE(dbm[2], watts[2]);
        QVERIFY(watts[1] > 0.0 && watts[1] < 1.0);
    }

    void copyPutsTheTableOnTheClipboard() {
        QGuiApplication::clipboard()->clear();
        Child<QPushButton>("ButtonCopy")->click();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, dialog->TableText());
        const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 12); // the pad, the headers, ten choices
        QVERIFY2(lines[0].startsWith(QStringLiteral("π pad, 50 Ω to 50 Ω, 10 dB, E24")),
                 qPrintable(lines[0]));
        QVERIFY(lines[1].startsWith(
            QStringLiteral("#\tR1 shunt\tR2 series\tR3 shunt\tLoss (dB)\tError (dB)\t"
                           "Return loss in (dB)\tReturn loss out (dB)\tVSWR in\tVSWR out")));
        for (int row = 0; row < 10; ++row) {
            const QStringList cells = lines[row + 2].split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), kPiColumns);
            QCOMPARE(cells[1], Cell(row, 1));
            QCOMPARE(cells.last(), Cell(row, kPiColumns - 1));
        }

        // Ctrl+C copies the table from anywhere but a field, where it copies the field's text.
        QGuiApplication::clipboard()->clear();
        Table()->setFocus();
        QTest::keySequence(Table(), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), dialog->TableText());
        Child("EditZ")->setFocus();
        Child("EditZ")->selectAll();
        QTest::keySequence(Child("EditZ"), QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("50"));

        // The first line names both impedances as typed, and the pad by its title.
        Choose(Topology::O, QStringLiteral("600"), QStringLiteral("150"), QStringLiteral("12"));
        Child<QCheckBox>("CheckPairs")->click();
        const QString o = dialog->TableText().section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(o, QStringLiteral("O pad, 600 Ω to 150 Ω, 12 dB, E24 with pairs, 5 % tolerance"));
    }

    void sortsByAnyColumnAndBackByRank() {
        QHeaderView *header = Table()->horizontalHeader();
        const int loss = 4;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(loss) + 5, header->height() / 2));
        for (int row = 1; row < Table()->rowCount(); ++row)
            QVERIFY(Table()->item(row - 1, loss)->data(Qt::UserRole).toDouble() <=
                    Table()->item(row, loss)->data(Qt::UserRole).toDouble());
        const QStringList sorted = dialog->TableText().split(QLatin1Char('\n'));
        QCOMPARE(sorted[2].section(QLatin1Char('\t'), loss, loss),
                 Cell(0, loss)); // copy keeps the order

        // A column of parts sorts by the value they make, not by their text.
        const int r2 = 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(r2) + 5, header->height() / 2));
        std::vector<double> ohms;
        for (int row = 0; row < Table()->rowCount(); ++row)
            ohms.push_back(Table()->item(row, r2)->data(Qt::UserRole).toDouble());
        QVERIFY(std::is_sorted(ohms.begin(), ohms.end()) ||
                std::is_sorted(ohms.rbegin(), ohms.rend()));

        Table()->sortByColumn(0, Qt::AscendingOrder);
        for (int row = 0; row < Table()->rowCount(); ++row)
            QCOMPARE(Cell(row, 0), QString::number(row + 1));
    }

    void followsTheDecimalSymbol() {
        SetDecimalSeparator(",");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(dialog.get(), &change);
        QVERIFY(Cell(0, 4).contains(QLatin1Char(',')));
        QVERIFY(Child<QLabel>("LabelIdeal")->text().contains(Unbroken("96,25 Ω")));

        Retype("EditLoss", QStringLiteral("6,5"));
        QVERIFY(!Marked(Child("EditLoss")));
        QVERIFY(std::abs(dialog->LastSearch().choices.at(0).loss_db - 6.5) < 0.5);
        Retype("EditLoss", QStringLiteral("6.5"));
        QVERIFY(Marked(Child("EditLoss")));
    }

    // Each topology between impedances it is made for: a column per position, named with its
    // role; the choices, their figures and the ideal values the engine gives for the same
    // request; the least loss between different impedances; the drawing of that pad.
    void everyTopologyFindsWhatTheEngineFinds_data() {
        QTest::addColumn<Topology>("topology");
        QTest::addColumn<QString>("z1");
        QTest::addColumn<QString>("z2");
        QTest::addColumn<QString>("loss"); // empty: the minimum-loss pad sets it
        QTest::newRow("π 50 Ω") << Topology::Pi << "50"
                                << ""
                                << "10";
        QTest::newRow("π 75 Ω to 50 Ω") << Topology::Pi << "75"
                                        << "50"
                                        << "10";
        QTest::newRow("T 50 Ω to 600 Ω") << Topology::T << "50"
                                         << "600"
                                         << "20";
        QTest::newRow("bridged-T 600 Ω") << Topology::BridgedT << "600"
                                         << ""
                                         << "20";
        QTest::newRow("H 600 Ω to 150 Ω") << Topology::H << "600"
                                          << "150"
                                          << "12";
        QTest::newRow("O 600 Ω to 150 Ω") << Topology::O << "600"
                                          << "150"
                                          << "12";
        QTest::newRow("O 600 Ω typed twice") << Topology::O << "600"
                                             << "600"
                                             << "6";
        QTest::newRow("minimum-loss 75 Ω to 50 Ω") << Topology::MinLoss << "75"
                                                   << "50"
                                                   << "";
        QTest::newRow("minimum-loss 50 Ω to 300 Ω") << Topology::MinLoss << "50"
                                                    << "300"
                                                    << "";
    }
    void everyTopologyFindsWhatTheEngineFinds() {
        QFETCH(Topology, topology);
        QFETCH(QString, z1);
        QFETCH(QString, z2);
        QFETCH(QString, loss);
        const TopologyInfo &info = Describe(topology);
        Choose(topology, z1, z2, loss.isEmpty() ? QString() : loss);
        QVERIFY(dialog->TopologyButton(topology)->isChecked());

        PadRequest request;
        request.topology = topology;
        request.z1 = z1.toDouble();
        if (!z2.isEmpty())
            request.z2 = z2.toDouble();
        if (!loss.isEmpty())
            request.loss_db = loss.toDouble();
        const PadSearch expected = FindStandardPads(request);
        QVERIFY(expected.ok());
        const PadSearch &found = dialog->LastSearch();
        QVERIFY2(found.ok(), qPrintable(Status()));
        QCOMPARE(found.loss_db, expected.loss_db);
        QCOMPARE(Table()->rowCount(), int(expected.choices.size()));

        const std::vector<FigureColumn> &figures = ChoiceFigures(Match::EachPort);
        QCOMPARE(Table()->columnCount(), int(1 + info.count + figures.size()));
        for (std::size_t i = 0; i < info.count; ++i) {
            const PositionInfo &position = info.positions[i];
            const QString heading = Table()->horizontalHeaderItem(int(1 + i))->text();
            QVERIFY2(heading.startsWith(QStringLiteral("%1 %2").arg(
                         QLatin1String(position.name), QLatin1String(RoleName(position.role)))),
                     qPrintable(heading));
            // Two alike in a balanced pad's position: a parts list needs both.
            QCOMPARE(heading.endsWith(QStringLiteral(" ×2")), position.resistors == 2);
        }
        for (int row = 0; row < Table()->rowCount(); ++row) {
            const PadChoice &c = expected.choices[std::size_t(row)];
            for (std::size_t i = 0; i < info.count; ++i)
                QCOMPARE(Cell(row, int(1 + i)), Text(FormatPosition(c.positions[i])));
            for (std::size_t k = 0; k < figures.size(); ++k)
                QCOMPARE(Cell(row, int(1 + info.count + k)),
                         Text(FigureText(c, figures[k], Presentation::Window)));
        }

        const QString ideal = Child<QLabel>("LabelIdeal")->text();
        for (std::size_t i = 0; i < info.count; ++i)
            QVERIFY2(ideal.contains(Unbroken(
                         QStringLiteral("%1 = %2").arg(QLatin1String(info.positions[i].name),
                                                       Text(FormatOhms((*expected.ideal)[i], 4))))),
                     qPrintable(ideal));
        QCOMPARE(ideal.contains(QStringLiteral("one in each line")), info.balanced);
        const double load = request.LoadOhms();
        const QString least =
            Unbroken(QStringLiteral("Lmin = %1 dB")
                         .arg(Text(FixedText(MinimumLossDb(request.z1, load), 3))));
        QCOMPARE(ideal.contains(least), request.z1 != load);
        QCOMPARE(ideal.contains(QStringLiteral("Lmin")), request.z1 != load);

        const TPadDrawing *drawing = Child<TPadDrawing>("PadDrawing");
        QCOMPARE(drawing->PadTopology(), topology);
        QCOMPARE(drawing->PadShape().balanced, info.balanced);
        QCOMPARE(drawing->PadShape().bridge.has_value(), topology == Topology::BridgedT);
        // The minimum-loss pad's series arm faces the higher impedance.
        if (topology == Topology::MinLoss)
            QCOMPARE(drawing->PadShape().arms[0].kind == ArmKind::Series, request.z1 > load);

        const QString first = dialog->TableText().section(QLatin1Char('\n'), 0, 0);
        const QString named = QStringLiteral("%1 pad, %2 Ω to %3 Ω, %4 dB, ")
                                  .arg(QString::fromUtf8(info.title), z1, z2.isEmpty() ? z1 : z2,
                                       Child("EditLoss")->text());
        QVERIFY2(first.startsWith(named), qPrintable(first));
    }

    // Between different impedances a loss below the least they allow is refused on the loss
    // field, with the least loss in the status and the ideal line.
    void lossBelowTheLeastIsMarked() {
        Choose(Topology::Pi, QStringLiteral("75"), QStringLiteral("50"), QStringLiteral("3"));
        QCOMPARE(dialog->LastSearch().problem.error, PadError::LossBelowMinimum);
        QLineEdit *loss = Child("EditLoss");
        QVERIFY(Marked(loss));
        QVERIFY(!Marked(Child("EditZ")));
        QVERIFY(!Marked(Child("EditZOut")));
        QCOMPARE(Status(),
                 Text(DescribeProblem(dialog->LastRequest(), dialog->LastSearch().problem)));
        QVERIFY2(Status().contains(QStringLiteral("5.719")), qPrintable(Status()));
        QCOMPARE(loss->accessibleDescription(), Status());
        QCOMPARE(Table()->rowCount(), 0);
        QCOMPARE(Child<QLabel>("LabelIdeal")->text(),
                 QStringLiteral("理想值 Ideal: —; ") + Unbroken("Lmin = 5.719 dB"));

        Retype("EditLoss", QStringLiteral("6"));
        QVERIFY(!Marked(loss));
        QCOMPARE(loss->accessibleDescription(), QString());
        QCOMPARE(Table()->rowCount(), 10);
        QVERIFY(Child<QLabel>("LabelIdeal")
                    ->text()
                    .endsWith(QStringLiteral("; ") + Unbroken("Lmin = 5.719 dB")));
    }

    // The minimum-loss pad has the loss its impedances give it: the field shows it, follows the
    // impedances and the decimal symbol, and gives the user's own loss back afterwards.
    void minimumLossPadSetsTheLoss() {
        QLineEdit *loss = Child("EditLoss");
        Choose(Topology::MinLoss, QStringLiteral("75"), QStringLiteral("50"), QStringLiteral("13"));
        QVERIFY(!loss->isEnabled());
        QCOMPARE(loss->text(), QStringLiteral("5.719"));
        QVERIFY(!Marked(loss));
        QVERIFY(dialog->LastSearch().ok());
        QCOMPARE(dialog->LastSearch().loss_db, MinimumLossDb(75.0, 50.0));

        Retype("EditZOut", QStringLiteral("300"));
        QCOMPARE(loss->text(), Text(FixedText(MinimumLossDb(75.0, 300.0), 3)));
        SetDecimalSeparator(",");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(dialog.get(), &change);
        QCOMPARE(loss->text(), Text(FixedText(MinimumLossDb(75.0, 300.0), 3)).replace('.', ','));
        SetDecimalSeparator(".");
        QCoreApplication::sendEvent(dialog.get(), &change);
        // No minimum-loss pad between equal impedances: no loss to show.
        Retype("EditZOut", QString());
        QCOMPARE(loss->text(), QString());

        Retype("EditZOut", QStringLiteral("300"));
        Child<QRadioButton>("RadioT")->click();
        QVERIFY(loss->isEnabled());
        QCOMPARE(loss->text(), QStringLiteral("13"));
        QCOMPARE(dialog->LastRequest().loss_db, 13.0);
        QVERIFY(std::abs(dialog->LastSearch().choices.at(0).loss_db - 13.0) < 0.5);
    }

    // A loss that is no number does not hold up the minimum-loss pad, and is there again,
    // marked, when the loss counts.
    void badLossWaitsWhileTheImpedancesSetTheLoss() {
        QLineEdit *loss = Child("EditLoss");
        Retype("EditLoss", QStringLiteral("1x"));
        Choose(Topology::MinLoss, QStringLiteral("75"), QStringLiteral("50"));
        QVERIFY(!Marked(loss));
        QVERIFY(dialog->LastSearch().ok());
        QCOMPARE(Table()->rowCount(), 10);
        QVERIFY(!Status().contains(QStringLiteral("not a valid")));

        Child<QRadioButton>("RadioPi")->click();
        QCOMPARE(loss->text(), QStringLiteral("1x"));
        QVERIFY(Marked(loss));
        QCOMPARE(Table()->rowCount(), 0);
    }

    // Impedances the topology is not made for: the output field is marked and the status says
    // why; an impedance that suits clears it.
    void impedancesTheTopologyIsNotFor_data() {
        QTest::addColumn<Topology>("topology");
        QTest::addColumn<QString>("z2");
        QTest::addColumn<PadError>("error");
        QTest::addColumn<QString>("suits");
        QTest::newRow("bridged-T, 50 Ω to 75 Ω")
            << Topology::BridgedT << "75" << PadError::ImpedancesMustMatch << "";
        QTest::newRow("minimum-loss, no output impedance")
            << Topology::MinLoss << "" << PadError::ImpedancesMustDiffer << "75";
        QTest::newRow("minimum-loss, 50 Ω typed twice")
            << Topology::MinLoss << "50" << PadError::ImpedancesMustDiffer << "75";
    }
    void impedancesTheTopologyIsNotFor() {
        QFETCH(Topology, topology);
        QFETCH(QString, z2);
        QFETCH(PadError, error);
        QFETCH(QString, suits);
        Choose(topology, QStringLiteral("50"), z2);
        QCOMPARE(dialog->LastSearch().problem.error, error);
        QLineEdit *out = Child("EditZOut");
        QVERIFY(Marked(out));
        QVERIFY(!Marked(Child("EditZ")));
        QVERIFY(!Marked(Child("EditLoss")));
        QCOMPARE(Status(),
                 Text(DescribeProblem(dialog->LastRequest(), dialog->LastSearch().problem)));
        QVERIFY2(Status().contains(QString::fromUtf8(Describe(topology).title)),
                 qPrintable(Status()));
        QCOMPARE(out->accessibleDescription(), Status());
        QCOMPARE(Table()->rowCount(), 0);

        Retype("EditZOut", suits);
        QVERIFY(!Marked(out));
        QVERIFY(dialog->LastSearch().ok());
        QCOMPARE(Table()->rowCount(), 10);
    }

    // The empty output field reads as the input's impedance, and says so.
    void emptyOutputShowsTheInput() {
        QLineEdit *out = Child("EditZOut");
        Retype("EditZ", QStringLiteral("75"));
        QCOMPARE(out->placeholderText(), QStringLiteral("75"));
        QCOMPARE(dialog->LastRequest().LoadOhms(), 75.0);
        Retype("EditZ", QStringLiteral("7x"));
        QCOMPARE(out->placeholderText(), QStringLiteral("= input"));
        QVERIFY(!Marked(out));
    }

    // Every pad is drawn, each its own way, with both its lines (and the bridged-T's bridge over
    // them): an unbalanced pad's return line runs unbroken from input to output, a balanced pad
    // has resistors in both.
    void drawingShowsEveryTopology() {
        const QRgb paper = QPalette().color(QPalette::Window).rgb();
        std::vector<QImage> images;
        for (Topology t : kAllTopologies) {
            const QImage image = Render(t, 75.0, 50.0);
            const int area = image.width() * image.height();
            QVERIFY2(InkPixels(image, paper) > area / 50, Describe(t).id);
            for (const QImage &other : images)
                QVERIFY2(image != other, Describe(t).id);
            images.push_back(image);
            // Both lines, and the bridge across the bridged-T's.
            QCOMPARE(Lines(image, paper), t == Topology::BridgedT ? 3 : 2);
            const int line = LongestRow(image, paper);
            if (Describe(t).balanced)
                QVERIFY2(line < image.width() * 45 / 100, Describe(t).id);
            else
                QVERIFY2(line > image.width() * 60 / 100, Describe(t).id);
        }
        // Turned round between the impedances.
        QVERIFY(Render(Topology::MinLoss, 75.0, 50.0) != Render(Topology::MinLoss, 50.0, 75.0));
    }

    // The drawing takes the window's colours and grows with its font.
    void drawingFollowsPaletteAndFont() {
        QPalette dark;
        dark.setColor(QPalette::Window, Qt::black);
        dark.setColor(QPalette::WindowText, Qt::yellow);
        const QImage image = Render(Topology::BridgedT, 50.0, 50.0, dark);
        QVERIFY(InkPixels(image, qRgb(0, 0, 0)) > image.width() * image.height() / 50);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY(qBlue(image.pixel(x, y)) < 40); // nothing in any other colour

        QFont large;
        large.setPixelSize(2 * QFontInfo(QFont()).pixelSize());
        const QImage small = Render(Topology::O, 50.0, 50.0);
        const QImage big = Render(Topology::O, 50.0, 50.0, QPalette(), large);
        const QSizeF ratio(double(big.width()) / small.width(),
                           double(big.height()) / small.height());
        QVERIFY2(ratio.width() > 1.7 && ratio.width() < 2.3,
                 qPrintable(QString::number(ratio.width())));
        QVERIFY2(ratio.height() > 1.7 && ratio.height() < 2.3,
                 qPrintable(QString::number(ratio.height())));
    }

    // On the smallest screen it is made for, the window opens whole with room for a title bar,
    // and can be made no larger than that screen whatever it shows; the table scrolls.
    void fitsA1024By768Screen() {
        const QScreen *screen = dialog->screen();
        if (screen->size() != QSize(1024, 768))
            QSKIP("needs the 1024×768 offscreen screen main() sets up");
        const int titleBar = 48;
        const QRect room = screen->availableGeometry();
        QVERIFY2(dialog->frameGeometry().width() <= room.width(),
                 qPrintable(QString::number(dialog->frameGeometry().width())));
        QVERIFY2(dialog->frameGeometry().height() + titleBar <= room.height(),
                 qPrintable(QString::number(dialog->frameGeometry().height())));
        Retype("EditPower", QStringLiteral("1")); // the widest table
        for (Topology t : kAllTopologies) {
            Choose(t, QStringLiteral("600"),
                   Describe(t).impedances == Impedances::EqualOnly ? QString()
                                                                   : QStringLiteral("150"),
                   QStringLiteral("20"));
            const QSize least = dialog->minimumSizeHint();
            QVERIFY2(least.width() <= 1024 && least.height() + titleBar <= 768,
                     qPrintable(QStringLiteral("%1: %2×%3")
                                    .arg(QLatin1String(Describe(t).id))
                                    .arg(least.width())
                                    .arg(least.height())));
            QVERIFY(Table()->horizontalHeader()->length() > Table()->viewport()->width());
        }
        // Wider still with each part's load against a case; the plot on its own page has room
        // for its axes, its legend and ten lines of levels at the size the window opens with.
        Child<QComboBox>("ComboCase")->setCurrentText(QStringLiteral("0402"));
        QVERIFY(dialog->LastSearch().ok());
        const QSize least = dialog->minimumSizeHint();
        QVERIFY2(least.width() <= 1024 && least.height() + titleBar <= 768,
                 qPrintable(QStringLiteral("%1×%2").arg(least.width()).arg(least.height())));
        Child<QTabWidget>("TabResults")->setCurrentWidget(Child<QWidget>("PagePlot"));
        const TResponsePlot *plot = Child<TResponsePlot>("PlotResponse");
        QVERIFY(!plot->Curves().empty());
        const QSize size = plot->size();
        QVERIFY2(size.width() >= plot->minimumSizeHint().width() &&
                     size.height() >= plot->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1×%2").arg(size.width()).arg(size.height())));
        QVERIFY2(plot->PlotArea().height() >= 10 * plot->fontMetrics().height(),
                 qPrintable(QString::number(plot->PlotArea().height())));
        QVERIFY(plot->PlotArea().width() >= 600);
    }

    // Alt and a letter reach each topology, both impedances, the power, the parts, the sweep,
    // the save buttons and both pages, each letter one widget only: a shared one would cycle
    // between its widgets without picking the pad.
    void mnemonicsReachTheirWidgets_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("widget");
        QTest::newRow("Alt+B") << Qt::Key_B << "RadioBridgedT";
        QTest::newRow("Alt+O") << Qt::Key_O << "RadioO";
        QTest::newRow("Alt+H") << Qt::Key_H << "RadioH";
        QTest::newRow("Alt+M") << Qt::Key_M << "RadioMinLoss";
        QTest::newRow("Alt+I") << Qt::Key_I << "EditZ";
        QTest::newRow("Alt+U") << Qt::Key_U << "EditZOut";
        QTest::newRow("Alt+W") << Qt::Key_W << "EditPower";
        QTest::newRow("Alt+Z") << Qt::Key_Z << "ComboCase";
        QTest::newRow("Alt+A") << Qt::Key_A << "EditAmbient";
        QTest::newRow("Alt+R") << Qt::Key_R << "EditStart";
        QTest::newRow("Alt+S") << Qt::Key_S << "EditStop";
        QTest::newRow("Alt+G") << Qt::Key_G << "CheckLog";
        QTest::newRow("Alt+V") << Qt::Key_V << "ButtonSaveTouchstone";
        QTest::newRow("Alt+N") << Qt::Key_N << "ButtonSaveNetlist";
        QTest::newRow("Alt+F") << Qt::Key_F << "PagePlot";
        QTest::newRow("Alt+D") << Qt::Key_D << "PageChoices";
        QTest::newRow("Alt+Y") << Qt::Key_Y << "ButtonCopyPlot";
    }
    void mnemonicsReachTheirWidgets() {
        QFETCH(Qt::Key, key);
        QFETCH(QString, widget);
        // The save buttons ask for a file: none is given.
        int asked = 0;
        dialog->SetSaveFileChooser(
            [&asked](QWidget *, const QString &, const QString &, const QString &) {
                ++asked;
                return QString();
            });
        QTabWidget *tabs = Child<QTabWidget>("TabResults");
        QWidget *target = Child<QWidget>(widget.toLatin1().constData());
        // The copy button is on the plot's page; a page is reached from the other.
        tabs->setCurrentIndex(widget == QLatin1String("PageChoices") ||
                                      widget == QLatin1String("ButtonCopyPlot")
                                  ? 1
                                  : 0);
        auto *button = qobject_cast<QPushButton *>(target);
        QSignalSpy clicked(button ? button : Child<QPushButton>("ButtonCopy"),
                           &QPushButton::clicked);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QTest::keyClick(dialog.get(), key, Qt::AltModifier);
        if (tabs->indexOf(target) >= 0) {
            QTRY_COMPARE(tabs->currentWidget(), target);
            return;
        }
        // A button is pressed, not focused.
        if (button) {
            QTRY_COMPARE(clicked.count(), 1);
            QCOMPARE(asked, widget.startsWith(QLatin1String("ButtonSave")) ? 1 : 0);
            return;
        }
        QTRY_COMPARE(QApplication::focusWidget(), target);
        if (auto *radio = qobject_cast<QRadioButton *>(target)) {
            QTRY_VERIFY(radio->isChecked());
            QCOMPARE(dialog->TopologyButton(dialog->LastRequest().topology), radio);
        }
    }

    void everyFieldAndTheTableHaveAccessibleNames() {
        QList<QWidget *> widgets;
        for (QLineEdit *w : dialog->findChildren<QLineEdit *>())
            widgets << w;
        for (QComboBox *w : dialog->findChildren<QComboBox *>())
            widgets << w;
        for (QRadioButton *w : dialog->findChildren<QRadioButton *>())
            widgets << w;
        widgets << Table() << Child<QCheckBox>("CheckPairs") << Child<TPadDrawing>("PadDrawing")
                << Child<QCheckBox>("CheckLog") << Child<QWidget>("PlotResponse")
                << Child<QWidget>("TabResults");
        // Twelve fields, three lists, six topologies and the six above.
        QCOMPARE(widgets.size(), 27);
        QStringList names;
        for (QWidget *w : widgets) {
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a, qPrintable(w->objectName()));
            const QString name = a->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(w->objectName()));
            QVERIFY2(!names.contains(name), qPrintable(name));
            names << name;
        }
    }
};

int main(int argc, char **argv) {
    // The offscreen screen made as small as the window has to fit.
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/padcalc-screen-XXXXXX.json"));
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1024,
                           "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    }
    TApplication app(argc, argv);
    TestStdValuesDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stdvaldlg.moc"
