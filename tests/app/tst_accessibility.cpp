// What assistive technology hears: every edit field of the pad dialogs names what it holds,
// the buttons read as their captions, and the picture of the main window says what it is.
#include "app/Main.h"

#include "dialogs/pimpedec.h"
#include "dialogs/timpdec.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// A missing interface yields a readable marker instead of a null dereference, so the comparison
// fails and shows what it got.
QString AccessibleText(QWidget *widget, QAccessible::Text which) {
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(which) : QStringLiteral("<no accessible interface>");
}

// Any tag other than "pi" builds the T dialog. The dialog has no parent and the unique_ptr owns
// it.
std::unique_ptr<QDialog> MakePad(const QString &pad) {
    if (pad == QLatin1String("pi"))
        return std::make_unique<TFormPI>(nullptr);
    return std::make_unique<TFormT>(nullptr);
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    // Each pad gets six rows, tagged as in "pi EditR1". The pi pad's side resistors are shunts and
    // the T pad's are series, while R2 is the opposite. EditR1 and EditR3 are both named R1 and
    // differ only by the side they name.
    void fieldNames_data() {
        QTest::addColumn<QString>("pad");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("describes");
        for (const char *pad : {"pi", "T"}) {
            const bool pi = QLatin1String(pad) == QLatin1String("pi");
            // Returns the row's QTestData so that the name and description columns can be streamed
            // onto it.
            auto row = [pad](const char *field) -> QTestData & {
                const QByteArray tag = QByteArray(pad) + ' ' + field;
                return QTest::newRow(tag.constData()) << QString::fromLatin1(pad) << field;
            };
            row("EditR1") << "R1 (source side)"
                          << (pi ? "Shunt resistor at the source side"
                                 : "Series resistor at the source side");
            row("EditR3") << "R1 (destination side)"
                          << (pi ? "Shunt resistor at the destination side"
                                 : "Series resistor at the destination side");
            row("EditR2") << "R2" << (pi ? "Series resistor" : "Shunt resistor");
            row("EditSource") << "Source"
                              << "Source impedance";
            row("EditDestination") << "Destination"
                                   << "not used";
            row("EditDec") << "attenuation (dB)"
                           << "a loss is negative";
        }
    }
    void fieldNames() {
        QFETCH(QString, pad);
        QFETCH(QString, field);
        QFETCH(QString, name);
        QFETCH(QString, describes);
        const auto dialog = MakePad(pad);
        auto *edit = dialog->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        QCOMPARE(AccessibleText(edit, QAccessible::Name), name);
        // The description only has to contain the expected phrase, and on failure the whole
        // description is printed.
        QVERIFY2(AccessibleText(edit, QAccessible::Description).contains(describes),
                 qPrintable(AccessibleText(edit, QAccessible::Description)));
    }

    // Two fields with one name could not be told apart; a field added later without a name
    // would be read out by its contents alone.
    void everyFieldHasItsOwnName_data() {
        QTest::addColumn<QString>("pad");
        QTest::newRow("pi") << "pi";
        QTest::newRow("T") << "T";
    }
    void everyFieldHasItsOwnName() {
        QFETCH(QString, pad);
        const auto dialog = MakePad(pad);
        const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>();
        // Fixes the number of fields, so a field that is added or removed fails here before the
        // names are compared.
        QCOMPARE(edits.size(), 6);
        QStringList names;
        for (QLineEdit *edit : edits) {
            const QString name = AccessibleText(edit, QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(edit->objectName()));
            // Each name is looked up among those already seen, so a second field with the same
            // name fails and prints that name.
            QVERIFY2(!names.contains(name), qPrintable(name));
            names << name;
        }
    }

    // Uses the same two pad rows as the previous test.
    void buttonsReadAsTheirCaptions_data() { everyFieldHasItsOwnName_data(); }
    void buttonsReadAsTheirCaptions() {
        QFETCH(QString, pad);
        const auto dialog = MakePad(pad);
        const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        // Each pad has exactly three buttons, and each accessible name must equal text() exactly
        // as it stands.
        QCOMPARE(buttons.size(), 3);
        for (QPushButton *button : buttons)
            QCOMPARE(AccessibleText(button, QAccessible::Name), button->text());
    }

    // The main window is built but never shown, so the accessible texts come from the widget
    // alone.
    void picture() {
        TFormMain form;
        QCOMPARE(AccessibleText(form.TransitionEffect1, QAccessible::Name),
                 QStringLiteral("PadWorks logo"));
        QVERIFY(AccessibleText(form.TransitionEffect1, QAccessible::Description)
                    .contains(QStringLiteral("click")));
    }
};

QTEST_MAIN(TestAccessibility)

#include "tst_accessibility.moc"
