// The standard-values dialog, driven through its widgets: it follows the typing, marks what is
// not a number without a message box, copies its table and reads the program's decimal symbol.
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "dialogs/stdvaldlg.h"
#include "platform/application.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <vector>

class TestStdValuesDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<TFormStd> dialog;
    std::vector<MessageBoxRequest> shown;

    template <class W = QLineEdit> W *Child(const char *name) const {
        W *w = dialog->findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no child %s", name);
        return w;
    }
    QTableWidget *Table() const { return Child<QTableWidget>("TableChoices"); }
    QString Status() const { return Child<QLabel>("LabelStatus")->text(); }
    QString Cell(int row, int column) const { return Table()->item(row, column)->text(); }
    static bool Marked(const QLineEdit *edit) { return edit->property("invalid").toBool(); }

    void Retype(const char *field, const QString &text) {
        QLineEdit *edit = Child(field);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

private slots:
    void init() {
        SetDecimalSeparator(".");
        shown.clear();
        SetMessageBoxHook([this](const MessageBoxRequest &r) { shown.push_back(r); });
        dialog = std::make_unique<TFormStd>(nullptr);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void cleanup() {
        dialog.reset();
        QVERIFY(shown.empty()); // typing never raises a box
        SetMessageBoxHook(nullptr);
        SetDecimalSeparator(".");
    }

    void opensWithTheDefaultPad() {
        QCOMPARE(Child("EditZ")->text(), QStringLiteral("50"));
        QCOMPARE(Child("EditLoss")->text(), QStringLiteral("10"));
        QCOMPARE(Child<QComboBox>("ComboSeries")->currentText(), QStringLiteral("E24"));
        QVERIFY(Child<QRadioButton>("RadioPi")->isChecked());
        QCOMPARE(Table()->rowCount(), 10);
        QCOMPARE(Cell(0, 0), QStringLiteral("1"));
        QVERIFY(Status().contains(QStringLiteral("10")));
        QVERIFY(Child<QLabel>("LabelIdeal")->text().contains(QStringLiteral("96.25 Ω")));
    }

    // The window offers every topology of the engine's list, each with its own button.
    void everyTopologyHasItsButton() {
        for (Topology t : kAllTopologies) {
            QRadioButton *button = dialog->TopologyButton(t);
            QVERIFY2(button, Describe(t).id);
            button->click();
            QCOMPARE(dialog->LastRequest().topology, t);
            QVERIFY(dialog->LastSearch().ok());
            QCOMPARE(Table()->rowCount(), 10);
            QVERIFY(Child<QLabel>("LabelIdeal")->text().contains(QStringLiteral("R2 = ")));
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
        QCOMPARE(Cell(0, 3), QString::number(after.loss_db, 'f', 3));

        Child<QRadioButton>("RadioT")->click();
        QCOMPARE(Table()->horizontalHeaderItem(1)->text(), QStringLiteral("R1 = R3 series"));
        const PadChoice &t = dialog->LastSearch().choices.at(0);
        QCOMPARE(Cell(0, 2), QString::fromStdString(FormatPosition(t.positions[1])));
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
        QCOMPARE(Table()->columnCount(), 9);
        Child<QComboBox>("ComboSeries")->setCurrentText(QStringLiteral("E96"));
        QCOMPARE(Child("EditTolerance")->placeholderText(), QStringLiteral("1"));
        QCOMPARE(dialog->LastSearch().tolerance_pct, 1.0);
    }

    void powerInWattsOrDbm() {
        Retype("EditPower", QStringLiteral("1"));
        QCOMPARE(Table()->columnCount(), 12);
        QCOMPARE(Table()->horizontalHeaderItem(9)->text(), QStringLiteral("P R1 (W)"));
        const PadValues watts = *dialog->LastSearch().choices.at(0).dissipation_w;
        Retype("EditPower", QStringLiteral("30"));
        Child<QComboBox>("ComboPowerUnit")->setCurrentText(QStringLiteral("dBm"));
        const PadValues dbm = *dialog->LastSearch().choices.at(0).dissipation_w;
        QCOMPARE(dbm[0], watts[0]);
        QCOMPARE(dbm[1], watts[1]);
        QVERIFY(watts[1] > 0.0 && watts[1] < 1.0);
    }

    void copyPutsTheTableOnTheClipboard() {
        QGuiApplication::clipboard()->clear();
        Child<QPushButton>("ButtonCopy")->click();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, dialog->TableText());
        const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 12); // the pad, the headers, ten choices
        QVERIFY(lines[0].startsWith(QStringLiteral("π pad, 50 Ω, 10 dB, E24")));
        QVERIFY(lines[1].startsWith(QStringLiteral("#\tR1 = R3 shunt\tR2 series\tLoss (dB)")));
        for (int row = 0; row < 10; ++row) {
            const QStringList cells = lines[row + 2].split(QLatin1Char('\t'));
            QCOMPARE(cells.size(), 9);
            QCOMPARE(cells[1], Cell(row, 1));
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
    }

    void sortsByAnyColumnAndBackByRank() {
        QHeaderView *header = Table()->horizontalHeader();
        const int loss = 3;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(loss) + 5, header->height() / 2));
        for (int row = 1; row < Table()->rowCount(); ++row)
            QVERIFY(Table()->item(row - 1, loss)->data(Qt::UserRole).toDouble() <=
                    Table()->item(row, loss)->data(Qt::UserRole).toDouble());
        const QStringList sorted = dialog->TableText().split(QLatin1Char('\n'));
        QCOMPARE(sorted[2].section(QLatin1Char('\t'), 3, 3), Cell(0, loss)); // copy keeps the order

        Table()->sortByColumn(0, Qt::AscendingOrder);
        for (int row = 0; row < Table()->rowCount(); ++row)
            QCOMPARE(Cell(row, 0), QString::number(row + 1));
    }

    void followsTheDecimalSymbol() {
        SetDecimalSeparator(",");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(dialog.get(), &change);
        QVERIFY(Cell(0, 3).contains(QLatin1Char(',')));
        QVERIFY(Child<QLabel>("LabelIdeal")->text().contains(QStringLiteral("96,25 Ω")));

        Retype("EditLoss", QStringLiteral("6,5"));
        QVERIFY(!Marked(Child("EditLoss")));
        QVERIFY(std::abs(dialog->LastSearch().choices.at(0).loss_db - 6.5) < 0.5);
        Retype("EditLoss", QStringLiteral("6.5"));
        QVERIFY(Marked(Child("EditLoss")));
    }

    void everyFieldAndTheTableHaveAccessibleNames() {
        QList<QWidget *> widgets;
        for (QLineEdit *w : dialog->findChildren<QLineEdit *>())
            widgets << w;
        for (QComboBox *w : dialog->findChildren<QComboBox *>())
            widgets << w;
        widgets << Table() << Child<QCheckBox>("CheckPairs") << Child<QRadioButton>("RadioPi")
                << Child<QRadioButton>("RadioT");
        QCOMPARE(widgets.size(), 10);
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
    TApplication app(argc, argv);
    TestStdValuesDialog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stdvaldlg.moc"
