// The pi and T pad dialogs, driven through their real widgets: layout, keyboard, the three
// buttons, and what a failing command shows.
#include "calc/numtext.h"
#include "dialogs/errortext.h"
#include "dialogs/pimpedec.h"
#include "dialogs/timpdec.h"
#include "platform/application.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Fields = QMap<QString, QString>;

// The six fields that Open requires and texts() snapshots. The commands test compares all of them
// before and after a click.
const QStringList kEdits = {"EditR1",     "EditR2",          "EditR3",
                            "EditSource", "EditDestination", "EditDec"};
// The three buttons Open requires. The command rows show Button1 computing R1 to R3, Button3 the
// attenuation, and Button2 closing the dialog.
const QStringList kButtons = {"Button1", "Button2", "Button3"};
// The focus chain from opening. EditR2 comes last, after the buttons, and Tab from it wraps back
// to EditR1.
const QStringList kTabOrder = {"EditR1",  "EditR3",  "EditSource", "EditDestination", "EditDec",
                               "Button1", "Button2", "Button3",    "EditR2"};

// One widget as the layout test expects it: object name, Qt class name, geometry relative to the
// dialog, and starting text (empty for bevels).
struct Component {
    const char *name;
    const char *className;
    int left, top, width, height;
    const char *text;
};

// The buttons and Label4 to Label7 sit where the T table puts them; most fields and bevels sit
// elsewhere.
const std::vector<Component> kPiLayout = {
    {"Bevel1", "QFrame", 56, 40, 73, 3, ""},
    {"Bevel2", "QFrame", 112, 40, 3, 25, ""},
    {"Bevel3", "QFrame", 184, 40, 73, 3, ""},
    {"Bevel4", "QFrame", 200, 42, 3, 23, ""},
    {"Bevel5", "QFrame", 256, 40, 3, 25, ""},
    {"Bevel6", "QFrame", 56, 40, 3, 25, ""},
    {"Label1", "QLabel", 104, 96, 21, 20, "R1"},
    {"Label2", "QLabel", 144, 8, 21, 20, "R2"},
    {"Label3", "QLabel", 192, 96, 21, 20, "R1"},
    {"Label4", "QLabel", 232, 96, 81, 20, "Destination"},
    {"Label5", "QLabel", 40, 96, 51, 20, "Source"},
    {"Label6", "QLabel", 104, 140, 20, 20, "dB"},
    {"Label7", "QLabel", 40, 112, 81, 20, "attenuation"},
    {"EditR1", "QLineEdit", 88, 64, 49, 28, "68"},
    {"EditR3", "QLineEdit", 176, 64, 49, 28, "68"},
    {"EditSource", "QLineEdit", 40, 64, 33, 28, "50"},
    {"EditDestination", "QLineEdit", 240, 64, 33, 28, "50"},
    {"EditDec", "QLineEdit", 40, 136, 65, 28, "-15.9"},
    {"Button1", "QPushButton", 128, 168, 89, 25, "计算元件"},
    {"Button2", "QPushButton", 224, 168, 89, 25, "Exit"},
    {"Button3", "QPushButton", 24, 168, 97, 25, "计算衰减"},
    {"EditR2", "QLineEdit", 128, 32, 57, 28, "150"},
};

// The T dialog opens with R1 and R3 at 40.9, R2 at 10.1 and -20 dB.
const std::vector<Component> kTLayout = {
    {"Bevel1", "QFrame", 56, 40, 41, 3, ""},
    {"Bevel2", "QFrame", 130, 44, 55, 3, ""},
    {"Bevel3", "QFrame", 216, 40, 41, 3, ""},
    {"Bevel4", "QFrame", 158, 48, 3, 17, ""},
    {"Bevel5", "QFrame", 256, 40, 3, 25, ""},
    {"Bevel6", "QFrame", 56, 40, 3, 25, ""},
    {"Label1", "QLabel", 104, 8, 21, 20, "R1"},
    {"Label2", "QLabel", 144, 88, 21, 20, "R2"},
    {"Label3", "QLabel", 192, 8, 21, 20, "R1"},
    {"Label4", "QLabel", 232, 96, 81, 20, "Destination"},
    {"Label5", "QLabel", 40, 96, 51, 20, "Source"},
    {"Label6", "QLabel", 104, 140, 20, 20, "dB"},
    {"Label7", "QLabel", 40, 112, 81, 20, "attenuation"},
    {"EditR1", "QLineEdit", 88, 32, 41, 28, "40.9"},
    {"EditR3", "QLineEdit", 184, 32, 41, 28, "40.9"},
    {"EditSource", "QLineEdit", 32, 64, 49, 28, "50"},
    {"EditDestination", "QLineEdit", 232, 64, 49, 28, "50"},
    {"EditDec", "QLineEdit", 32, 136, 65, 28, "-20"},
    {"Button1", "QPushButton", 128, 168, 89, 25, "计算元件"},
    {"Button2", "QPushButton", 224, 168, 89, 25, "Exit"},
    {"Button3", "QPushButton", 24, 168, 97, 25, "计算衰减"},
    {"EditR2", "QLineEdit", 136, 64, 49, 28, "10.1"},
};

// Any kind other than "pi" gets the T table, the same choice MakeDialog makes.
const std::vector<Component> &Layout(const QString &kind) {
    return kind == QLatin1String("pi") ? kPiLayout : kTLayout;
}

// The dialog has no parent, so the returned pointer is its only owner.
std::unique_ptr<QDialog> MakeDialog(const QString &kind) {
    if (kind == QLatin1String("pi"))
        return std::make_unique<TFormPI>(nullptr);
    return std::make_unique<TFormT>(nullptr);
}

// The message a failed number read shows, with the field's text kept as is in single quotes. An
// empty field gives two quotes with nothing between.
QString NotANumber(const QString &text) {
    return QLatin1Char('\'') + text + QStringLiteral("' is not a valid floating point value.");
}

// A dialog as the user sees it: shown and active.
struct Opened {
    // The dialog is destroyed along with the Opened.
    std::unique_ptr<QDialog> dialog;

    // Null if there is no such field. Open checks every kEdits name, so tests use the result
    // without checking.
    QLineEdit *edit(const QString &name) const { return dialog->findChild<QLineEdit *>(name); }
    QPushButton *button(const QString &name) const {
        return dialog->findChild<QPushButton *>(name);
    }
    QWidget *focus() const { return dialog->focusWidget(); }
    // A snapshot of all six field texts, keyed by name, for comparing before and after a command.
    Fields texts() const {
        Fields f;
        for (const QString &name : kEdits)
            f[name] = edit(name)->text();
        return f;
    }
};

// Builds the dialog and returns false if any expected field or button is missing. Then it shows
// the dialog and waits until it is the active window, so key events reach the focused field.
bool Open(const QString &kind, Opened &o) {
    o.dialog = MakeDialog(kind);
    for (const QString &name : kEdits)
        if (!o.edit(name))
            return false;
    for (const QString &name : kButtons)
        if (!o.button(name))
            return false;
    o.dialog->show();
    return QTest::qWaitForWindowActive(o.dialog.get());
}

// A key press and release carrying exactly the given text, as different platforms deliver
// different texts for the same key.
void Key(QWidget *target, int key, Qt::KeyboardModifiers modifiers, const QString &text) {
    // Sends exactly the given text with the key, not the text QTest would derive from it, so each
    // row sets what the pi filter sees.
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, modifiers);
}

// "6|8": the text with the cursor at the bar. "[68]": the text with the bracketed part
// selected.
void Prepare(QLineEdit *edit, const QString &marked) {
    // For example, "[68]" becomes "68" with the bracket opening at 0 and closing at 3, so 3 - 0 -
    // 1 = 2 characters are selected from 0. "6|8" gives "68" with the cursor at 1.
    QString text = marked;
    text.remove(QLatin1Char('|')).remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    edit->setText(text);
    const qsizetype open = marked.indexOf(QLatin1Char('['));
    if (open >= 0)
        edit->setSelection(int(open), int(marked.indexOf(QLatin1Char(']')) - open - 1));
    else
        edit->setCursorPosition(int(marked.indexOf(QLatin1Char('|'))));
}

// Runs the dialog modally; `during` is called from inside the modal run. A run that does not
// end within a few seconds ends with 42, which no test expects.
int RunModal(QDialog &dialog, const std::function<void()> &during) {
    // A zero-delay timer fires once exec() has started its loop, so during acts on the dialog
    // while it is modal. Using the dialog as context drops both timers if it is destroyed first.
    QTimer::singleShot(0, &dialog, during);
    // Ends a run that never closes, for example when during returns early, so the test goes on
    // instead of hanging.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.done(42); });
    return dialog.exec();
}

} // namespace

class TestPadDialogs : public QObject {
    Q_OBJECT

    std::vector<MessageBoxRequest> shown;

    // An empty error requires no box at all. Otherwise there must be exactly one box, with that
    // text, the application's title as caption and the critical icon.
    void checkShown(const QString &error) {
        if (error.isEmpty()) {
            // The ternary keeps front() off an empty list and still names the first unexpected
            // message when this fails.
            QVERIFY2(shown.empty(), qPrintable(shown.empty() ? QString() : shown.front().text));
            return;
        }
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown.front().text, error);
        QCOMPARE(shown.front().caption, ApplicationTitle());
        QCOMPARE(shown.front().icon, QMessageBox::Critical);
    }

private slots:
    void initTestCase() {
        // A full stop as the decimal symbol, so starting texts such as -15.9 and the computed
        // results parse and print as the rows expect.
        SetDecimalSeparator(".");
        // As the program's start-up does.
        InstallCalcMessageReader();
    }

    void init() {
        shown.clear();
        // Boxes are recorded instead of shown, so a failing command never blocks the test behind a
        // modal box.
        SetMessageBoxHook([this](const MessageBoxRequest &r) { shown.push_back(r); });
    }
    // Removes the hook, whose lambda points at this object, so nothing calls into it after the
    // test.
    void cleanup() { SetMessageBoxHook(nullptr); }

    void window_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QSize>("clientSize");
        // The pi and T client areas differ by one pixel in height.
        QTest::newRow("pi") << "pi" << QStringLiteral("π型衰减网络") << QSize(320, 222);
        QTest::newRow("T") << "T" << QStringLiteral("T型衰减网络") << QSize(320, 223);
    }
    void window() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QSize, clientSize);
        Opened o;
        QVERIFY(Open(kind, o));
        QDialog &d = *o.dialog;

        QCOMPARE(d.windowTitle(), title);
        // Size, minimum and maximum are all equal, so the dialog cannot be resized.
        QCOMPARE(d.size(), clientSize);
        QCOMPARE(d.minimumSize(), clientSize);
        QCOMPARE(d.maximumSize(), clientSize);
        // A fixed opening position.
        QCOMPARE(d.pos(), QPoint(251, 194));
        QCOMPARE(d.windowType(), Qt::Dialog);
        // No minimize or maximize button, only a close box.
        QVERIFY(!(d.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(d.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);

        // The font is checked on the dialog and on one field and one button, which would catch a
        // child with a font of its own.
        for (QWidget *w : {static_cast<QWidget *>(&d), static_cast<QWidget *>(o.edit("EditR1")),
                           static_cast<QWidget *>(o.button("Button1"))}) {
            QCOMPARE(w->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(w->font().pixelSize(), 16);
        }
        // Showing a QDialog makes an auto-default button the default one.
        for (const QString &name : kButtons) {
            QVERIFY(!o.button(name)->autoDefault());
            QVERIFY(!o.button(name)->isDefault());
        }
        // PopupMenu1 is the dialog's direct child and has no actions. The contextMenu test checks
        // that EditR1 and EditR3 pop it up.
        auto *menu = d.findChild<QMenu *>(QStringLiteral("PopupMenu1"));
        QVERIFY(menu);
        QCOMPARE(menu->parent(), &d);
        QVERIFY(menu->actions().isEmpty());
    }

    void layout_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // One row per widget in each table, named after the kind and the widget.
        for (const char *kind : {"pi", "T"}) {
            for (const Component &c : Layout(kind)) {
                QTest::addRow("%s %s", kind, c.name)
                    << kind << c.name << c.className << QRect(c.left, c.top, c.width, c.height)
                    << QString::fromUtf8(c.text);
            }
        }
    }
    void layout() {
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        // Never shown, so geometry and texts are checked as the constructor left them.
        const std::unique_ptr<QDialog> d = MakeDialog(kind);
        auto *w = d->findChild<QWidget *>(name);
        QVERIFY(w);
        // A direct child of the dialog, so its geometry is in dialog coordinates, as the table
        // gives it.
        QCOMPARE(w->parentWidget(), d.get());
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
        QCOMPARE(w->geometry(), geometry);

        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            QCOMPARE(edit->text(), text);
            // Only R1 and R3 have the arrow cursor and the custom menu policy. The contextMenu
            // test shows what that policy pops up.
            const bool ownMenu = name == QLatin1String("EditR1") || name == QLatin1String("EditR3");
            QCOMPARE(edit->cursor().shape(), ownMenu ? Qt::ArrowCursor : Qt::IBeamCursor);
            QCOMPARE(edit->contextMenuPolicy(),
                     ownMenu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            QCOMPARE(label->text(), text);
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            QCOMPARE(button->text(), text);
        } else {
            // Anything that is not a field, label or button must be a sunken panel that never
            // takes the focus.
            auto *bevel = qobject_cast<QFrame *>(w);
            QVERIFY(bevel);
            QCOMPARE(bevel->frameShape(), QFrame::Panel);
            QCOMPARE(bevel->frameShadow(), QFrame::Sunken);
            QCOMPARE(bevel->focusPolicy(), Qt::NoFocus);
        }
    }

    // Nothing beyond the layout table: no stray widget that could take the focus or cover one.
    void components_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pi") << "pi";
        QTest::newRow("T") << "T";
    }
    // PopupMenu1 is itself a widget, so it must be listed beside the table's widgets.
    void components() {
        QFETCH(QString, kind);
        const std::unique_ptr<QDialog> d = MakeDialog(kind);
        QStringList expected{QStringLiteral("PopupMenu1")};
        for (const Component &c : Layout(kind))
            expected << c.name;
        QStringList actual;
        // Direct children only; grandchildren are not counted.
        for (QWidget *w : d->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            actual << w->objectName();
        // Sorted, so creation order does not matter.
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
    }

    // Reuses the data that has only a kind column.
    void tabOrder_data() { components_data(); }
    void tabOrder() {
        QFETCH(QString, kind);
        Opened o;
        QVERIFY(Open(kind, o));
        // Opening puts the focus on EditR1, the first stop.
        QCOMPARE(o.focus()->objectName(), kTabOrder.front());
        QStringList visited{o.focus()->objectName()};
        // Nine Tabs from the first of nine stops visit each stop once and come back to the first.
        for (int i = 0; i < kTabOrder.size(); ++i) {
            QTest::keyClick(o.focus(), Qt::Key_Tab);
            visited << o.focus()->objectName();
        }
        QCOMPARE(visited, kTabOrder + QStringList{kTabOrder.front()});
        // Backtab from EditR1 wraps to the last stop, EditR2.
        QTest::keyClick(o.focus(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(o.focus()->objectName(), kTabOrder.back());
    }

    void initialFocus_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("pi") << "pi"
                            << "68";
        QTest::newRow("T") << "T"
                           << "40.9";
    }
    void initialFocus() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        const std::unique_ptr<QDialog> d = MakeDialog(kind);
        auto *r1 = d->findChild<QLineEdit *>(QStringLiteral("EditR1"));
        QVERIFY(r1);
        QString focused, selected, typed;
        // Runs modally and checks the focus and selection from inside the run, as a user would
        // first meet them.
        const int result = RunModal(*d, [&] {
            focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            selected = r1->selectedText();
            // The whole opening text is selected, so the 7 replaces it: "68" or "40.9" becomes
            // "7".
            QTest::keyClick(r1, Qt::Key_7);
            typed = r1->text();
            // Ends exec() with Rejected, which also shows the guard timer did not fire.
            d->reject();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(focused, QStringLiteral("EditR1"));
        QCOMPARE(selected, text);
        QCOMPARE(typed, QStringLiteral("7"));
    }

    // Every field not named in `changes` must keep the text it had before the click.
    void commands_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Fields>("presets");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Fields>("changes");
        QTest::addColumn<QString>("error");
        // An empty error means the command must show no box.
        const QString none;
        const QString divByZero = QStringLiteral("Floating point division by zero.");
        // No presets, so the fields are as they open.
        const Fields fresh;

        // pi
        QTest::newRow("pi fresh: components")
            << "pi" << fresh << "Button1"
            << Fields{{"EditR1", "69.1"}, {"EditR2", "151.9"}, {"EditR3", "69.1"}} << none;
        // From the opening values the attenuation comes back as -15.9, so no field changes.
        QTest::newRow("pi fresh: attenuation") << "pi" << fresh << "Button3" << Fields{} << none;
        // EditDec is emptied first. Getting -15.9 back shows that attenuation never reads it.
        QTest::newRow("pi attenuation does not read EditDec")
            << "pi" << Fields{{"EditDec", ""}} << "Button3" << Fields{{"EditDec", "-15.9"}} << none;
        QTest::newRow("pi components from 75 ohm, -6 dB")
            << "pi" << Fields{{"EditSource", "75"}, {"EditDec", "-6"}} << "Button1"
            << Fields{{"EditR1", "225.7"}, {"EditR2", "56.0"}, {"EditR3", "225.7"}} << none;
        QTest::newRow("pi attenuation from 75 ohm, R2 100, R3 200")
            << "pi"
            << Fields{{"EditSource", "75"},
                      {"EditR1", "1000"},
                      {"EditR2", "100"},
                      {"EditR3", "200"}}
            << "Button3" << Fields{{"EditDec", "-9.0"}} << none;
        QTest::newRow("pi components do not read EditR1")
            << "pi" << Fields{{"EditR1", "x"}} << "Button1"
            << Fields{{"EditR1", "69.1"}, {"EditR2", "151.9"}, {"EditR3", "69.1"}} << none;
        QTest::newRow("pi components ignore EditDestination")
            << "pi" << Fields{{"EditDestination", "75"}} << "Button1"
            << Fields{{"EditR1", "69.1"}, {"EditR2", "151.9"}, {"EditR3", "69.1"}} << none;
        QTest::newRow("pi attenuation ignores EditDestination")
            << "pi" << Fields{{"EditDestination", "zz"}, {"EditDec", ""}} << "Button3"
            << Fields{{"EditDec", "-15.9"}} << none;
        // 0 dB fails with division by zero and, like every failing row, leaves every field
        // unchanged.
        QTest::newRow("pi 0 dB") << "pi" << Fields{{"EditDec", "0"}} << "Button1" << Fields{}
                                 << divByZero;
        QTest::newRow("pi empty EditSource")
            << "pi" << Fields{{"EditSource", ""}} << "Button1" << Fields{} << NotANumber("");
        // Both fields are bad and the box names EditSource's text, so EditSource is read first.
        QTest::newRow("pi components read EditSource before EditDec")
            << "pi" << Fields{{"EditSource", "s"}, {"EditDec", "1..2"}} << "Button1" << Fields{}
            << NotANumber("s");
        QTest::newRow("pi bad EditDec")
            << "pi" << Fields{{"EditDec", "1..2"}} << "Button1" << Fields{} << NotANumber("1..2");
        // 1e400 is beyond double range and gives the overflow message, not the not-a-number one.
        QTest::newRow("pi overflowing EditSource")
            << "pi" << Fields{{"EditSource", "1e400"}} << "Button1" << Fields{}
            << QStringLiteral("Floating point overflow.");
        QTest::newRow("pi R3 of 0")
            << "pi" << Fields{{"EditR3", "0"}} << "Button3" << Fields{} << divByZero;
        // The read order for attenuation: each row below has one bad field fewer, and the box
        // names the earliest one read. The trailing space stays in the quoted text.
        QTest::newRow("pi attenuation reads EditSource first")
            << "pi"
            << Fields{{"EditSource", "s "}, {"EditR3", "r3"}, {"EditR2", "r2"}, {"EditR1", "r1"}}
            << "Button3" << Fields{} << NotANumber("s ");
        QTest::newRow("pi attenuation reads EditR3 second")
            << "pi" << Fields{{"EditR3", "r3"}, {"EditR2", "r2"}, {"EditR1", "r1"}} << "Button3"
            << Fields{} << NotANumber("r3");
        QTest::newRow("pi attenuation reads EditR2 third")
            << "pi" << Fields{{"EditR2", "r2"}, {"EditR1", "1..2"}} << "Button3" << Fields{}
            << NotANumber("r2");
        // EditR1 is read, and read last: with only it bad, the command still fails.
        QTest::newRow("pi attenuation reads the unused EditR1 last")
            << "pi" << Fields{{"EditR1", "1..2"}} << "Button3" << Fields{} << NotANumber("1..2");

        // T
        QTest::newRow("T fresh: components")
            << "T" << fresh << "Button1"
            << Fields{{"EditR1", "40.9"}, {"EditR2", "10.1"}, {"EditR3", "40.9"}} << none;
        // The T components replace whatever R1, R2 and R3 held.
        QTest::newRow("T components overwrite R1, R2, R3")
            << "T" << Fields{{"EditR1", "1"}, {"EditR2", "2"}, {"EditR3", "3"}} << "Button1"
            << Fields{{"EditR1", "40.9"}, {"EditR2", "10.1"}, {"EditR3", "40.9"}} << none;
        QTest::newRow("T fresh: attenuation")
            << "T" << fresh << "Button3" << Fields{{"EditDec", "-20.0"}} << none;
        QTest::newRow("T components from 600 ohm, -10 dB")
            << "T" << Fields{{"EditSource", "600"}, {"EditDec", "-10"}} << "Button1"
            << Fields{{"EditR1", "311.7"}, {"EditR2", "421.6"}, {"EditR3", "311.7"}} << none;
        QTest::newRow("T attenuation from 600 ohm, R1 100, R2 200, R3 300")
            << "T"
            << Fields{{"EditSource", "600"},
                      {"EditR1", "100"},
                      {"EditR2", "200"},
                      {"EditR3", "300"}}
            << "Button3" << Fields{{"EditDec", "-7.7"}} << none;
        // Swapping R1 and R3 changes the result from -7.7 to -10.7, so T attenuation does not
        // treat them alike.
        QTest::newRow("T attenuation from 600 ohm, R1 300, R2 200, R3 100")
            << "T"
            << Fields{{"EditSource", "600"},
                      {"EditR1", "300"},
                      {"EditR2", "200"},
                      {"EditR3", "100"}}
            << "Button3" << Fields{{"EditDec", "-10.7"}} << none;
        // With EditSource at 50 and -10 dB, R1 comes out as the same 26.0 that
        // keysPressAFocusedButton expects.
        QTest::newRow("T components ignore EditDestination")
            << "T" << Fields{{"EditDestination", "zz"}, {"EditDec", "-10"}} << "Button1"
            << Fields{{"EditR1", "26.0"}, {"EditR2", "35.1"}, {"EditR3", "26.0"}} << none;
        QTest::newRow("T attenuation ignores EditDestination")
            << "T" << Fields{{"EditDestination", "600"}} << "Button3"
            << Fields{{"EditDec", "-20.0"}} << none;
        QTest::newRow("T 0 dB") << "T" << Fields{{"EditDec", "0"}} << "Button1" << Fields{}
                                << divByZero;
        QTest::newRow("T empty EditDec")
            << "T" << Fields{{"EditDec", ""}} << "Button1" << Fields{} << NotANumber("");
        QTest::newRow("T components read EditSource before EditDec")
            << "T" << Fields{{"EditSource", "abc"}, {"EditDec", "def"}} << "Button1" << Fields{}
            << NotANumber("abc");
        QTest::newRow("T attenuation reads EditSource first")
            << "T"
            << Fields{{"EditSource", "s"}, {"EditR3", "r3"}, {"EditR2", "r2"}, {"EditR1", "r1"}}
            << "Button3" << Fields{} << NotANumber("s");
        QTest::newRow("T attenuation reads EditR3 second")
            << "T" << Fields{{"EditR3", "r3"}, {"EditR2", "r2"}, {"EditR1", "r1"}} << "Button3"
            << Fields{} << NotANumber("r3");
        QTest::newRow("T attenuation reads EditR2 third")
            << "T" << Fields{{"EditR2", "r2"}, {"EditR1", "r1"}} << "Button3" << Fields{}
            << NotANumber("r2");
        QTest::newRow("T attenuation reads EditR1 last")
            << "T" << Fields{{"EditR1", "r1"}} << "Button3" << Fields{} << NotANumber("r1");
    }
    // Presets are set first. The expected map then starts from every field's text and takes the
    // row's changes, so any field the row does not name must keep its text.
    void commands() {
        QFETCH(QString, kind);
        QFETCH(Fields, presets);
        QFETCH(QString, button);
        QFETCH(Fields, changes);
        QFETCH(QString, error);
        Opened o;
        QVERIFY(Open(kind, o));
        for (auto it = presets.cbegin(); it != presets.cend(); ++it)
            o.edit(it.key())->setText(it.value());
        Fields expected = o.texts();
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            expected[it.key()] = it.value();

        // A real mouse click, so the button's own handling runs.
        QTest::mouseClick(o.button(button), Qt::LeftButton);

        QCOMPARE(o.texts(), expected);
        checkShown(error);
        // No command closes the dialog, whether it fails or not.
        QVERIFY(o.dialog->isVisible());
    }

    // What reaches the parser is what the keyboard let through.
    void typedText_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<QString>("error");
        // The pi filter drops the letters but keeps the digits, the minus and the full stops, so
        // the kept "1-.." then fails to parse.
        QTest::newRow("pi letters vanish, dots and minus stay") << "pi"
                                                                << "EditSource"
                                                                << "1a-..b"
                                                                << "Button1"
                                                                << "1-.." << NotANumber("1-..");
        // EditR2 starts as "150", all selected. Every letter is dropped, so nothing replaces the
        // selection and attenuation runs with no box.
        QTest::newRow("pi letters into a selected field leave it as it was") << "pi"
                                                                             << "EditR2"
                                                                             << "abc"
                                                                             << "Button3"
                                                                             << "150" << QString();
        // T filters nothing: the letters replace the selection and the read then fails.
        QTest::newRow("T letters are accepted, then fail") << "T"
                                                           << "EditR2"
                                                           << "abc"
                                                           << "Button3"
                                                           << "abc" << NotANumber("abc");
        // 5e1 is read as a number, so there is no box.
        QTest::newRow("T an exponent can be typed") << "T"
                                                    << "EditSource"
                                                    << "5e1"
                                                    << "Button3"
                                                    << "5e1" << QString();
    }
    void typedText() {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QString, fieldText);
        QFETCH(QString, error);
        Opened o;
        QVERIFY(Open(kind, o));
        QLineEdit *edit = o.edit(field);
        edit->setFocus();
        // Selected, so the typed text replaces the opening value.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), fieldText);
        QTest::mouseClick(o.button(button), Qt::LeftButton);
        checkShown(error);
    }

    // A NUL pasted into a field reaches the box with the rest of the text after it, where a
    // message read as a C string would end at the NUL.
    void pastedNulIsShownWhole_data() { components_data(); }
    // Shift+Insert pastes, and the field keeps all three characters. Button1 then reads EditSource
    // first and fails on it.
    void pastedNulIsShownWhole() {
        QFETCH(QString, kind);
        Opened o;
        QVERIFY(Open(kind, o));
        const QString text = QStringLiteral("1") + QChar(0) + QStringLiteral("2");
        QApplication::clipboard()->setText(text);
        QLineEdit *edit = o.edit(QStringLiteral("EditSource"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit->text(), text);
        QTest::mouseClick(o.button(QStringLiteral("Button1")), Qt::LeftButton);
        checkShown(NotANumber(text));
    }

    // One key in EditR1 set up as `initial`, then "9". The T dialog filters nothing, so its
    // column shows what the key does when it gets through. The clipboard holds "77" before.
    void keyFilter_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("piResult");
        QTest::addColumn<QString>("tResult");
        QTest::addColumn<QString>("piClipboard");
        QTest::addColumn<QString>("tClipboard");
        const int none = Qt::NoModifier;
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        // Each row expects the clipboard to stay "77" unless it names other values for pi and T.
        const auto row = [](const char *name, const char *initial, int key, int modifiers,
                            const QString &text, const QString &pi, const QString &t,
                            const char *piClip = "77", const char *tClip = "77") {
            QTest::newRow(name) << initial << key << modifiers << text << pi << t << piClip
                                << tClip;
        };
        // Digits, minus and the full stop pass in both dialogs. "6|8" plus the key, then 9 at the
        // cursor, gives for example "6098".
        row("0", "6|8", Qt::Key_0, none, "0", "6098", "6098");
        row("9", "6|8", Qt::Key_9, none, "9", "6998", "6998");
        row("minus", "6|8", Qt::Key_Minus, none, "-", "6-98", "6-98");
        row("full stop", "6|8", Qt::Key_Period, none, ".", "6.98", "6.98");
        // Backspace deletes the 6 in both dialogs, with or without its \b text, so the 9 lands
        // first: "98".
        row("backspace", "6|8", Qt::Key_Backspace, none, "\b", "98", "98");
        row("backspace, no text", "6|8", Qt::Key_Backspace, none, "", "98", "98");
        // Slash and colon (the ASCII neighbours of the digits), comma, plus, space, e and E are
        // all blocked in pi and pass in T.
        row("slash (before 0)", "6|8", Qt::Key_Slash, none, "/", "698", "6/98");
        row("colon (after 9)", "6|8", Qt::Key_Colon, shift, ":", "698", "6:98");
        row("comma", "6|8", Qt::Key_Comma, none, ",", "698", "6,98");
        row("plus", "6|8", Qt::Key_Plus, shift, "+", "698", "6+98");
        row("space", "6|8", Qt::Key_Space, none, " ", "698", "6 98");
        row("e", "6|8", Qt::Key_E, none, "e", "698", "6e98");
        row("E", "6|8", Qt::Key_E, shift, "E", "698", "6E98");
        // A digit outside ASCII is blocked in pi and passes in T.
        row("fullwidth digit", "6|8", Qt::Key_unknown, none, QStringLiteral("５"), "698",
            QStringLiteral("6５98"));
        // Delete removes the 8 in both dialogs, whatever its text.
        row("delete (DEL text)", "6|8", Qt::Key_Delete, none, "\x7f", "69", "69");
        // Cursor keys pass in both dialogs and only move the cursor before the 9 is typed.
        row("left", "6|8", Qt::Key_Left, none, "", "968", "968");
        row("right", "6|8", Qt::Key_Right, none, "", "689", "689");
        row("home", "6|8", Qt::Key_Home, none, "", "968", "968");
        row("end", "6|8", Qt::Key_End, none, "", "689", "689");
        // Ctrl+A is blocked in pi whatever its text. In T it selects all, so the 9 replaces "68".
        row("ctrl+a, letter text", "6|8", Qt::Key_A, ctrl, "a", "698", "9");
        row("ctrl+a, control text", "6|8", Qt::Key_A, ctrl, "\x01", "698", "9");
        // Ctrl+V is blocked in pi; T pastes 77 at the cursor.
        row("ctrl+v, no text", "6|8", Qt::Key_V, ctrl, "", "698", "67798");
        row("ctrl+v, control text", "6|8", Qt::Key_V, ctrl, "\x16", "698", "67798");
        // With "68" selected, the 9 replaces it in both dialogs. Only the clipboard shows that T
        // copied and pi did not.
        row("ctrl+c", "[68]", Qt::Key_C, ctrl, "c", "9", "9", "77", "68");
        // The same for cut: only T puts "68" on the clipboard.
        row("ctrl+x", "[68]", Qt::Key_X, ctrl, "", "9", "9", "77", "68");
        // Ctrl+Backspace is blocked in pi; T deletes the 6 before the cursor.
        row("ctrl+backspace", "6|8", Qt::Key_Backspace, ctrl, "", "698", "98");
        // Unlike Ctrl+V, Shift+Insert pastes through the pi filter.
        row("shift+insert", "6|8", Qt::Key_Insert, shift, "", "67798", "67798");
        // Ctrl+Insert copies and Shift+Delete cuts in both dialogs, putting "68" on the clipboard.
        row("ctrl+insert", "[68]", Qt::Key_Insert, ctrl, "", "9", "9", "68", "68");
        row("shift+delete", "[68]", Qt::Key_Delete, shift, "", "9", "9", "68", "68");
    }
    void keyFilter() {
        QFETCH(QString, initial);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, piResult);
        QFETCH(QString, tResult);
        QFETCH(QString, piClipboard);
        QFETCH(QString, tClipboard);
        // Each row tries the same key on both dialogs, each opened fresh.
        const struct {
            const char *kind;
            QString result, clipboard;
        } cases[] = {{"pi", piResult, piClipboard}, {"T", tResult, tClipboard}};
        for (const auto &c : cases) {
            Opened o;
            QVERIFY(Open(c.kind, o));
            // Reset for each dialog, since either one may have changed it.
            QApplication::clipboard()->setText(QStringLiteral("77"));
            QLineEdit *edit = o.edit(QStringLiteral("EditR1"));
            Prepare(edit, initial);
            // The 9 typed next, through the normal path, shows where the cursor or selection ended
            // up.
            Key(edit, key, Qt::KeyboardModifiers(modifiers), text);
            QTest::keyClick(edit, Qt::Key_9);
            // QVERIFY2 rather than QCOMPARE, so the failure message says which dialog gave which
            // text.
            QVERIFY2(edit->text() == c.result,
                     qPrintable(QStringLiteral("%1: %2").arg(c.kind, edit->text())));
            QVERIFY2(QApplication::clipboard()->text() == c.clipboard,
                     qPrintable(QStringLiteral("%1 clipboard: %2")
                                    .arg(c.kind, QApplication::clipboard()->text())));
        }
    }

    // The pi filter sits in front of every control, not only the field with the focus at
    // opening.
    void filterCoversEveryField_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("kept");
        // From "x1 y." the pi dialog keeps "1." in every field; T keeps all of it.
        for (const QString &field : kEdits) {
            QTest::addRow("pi %s", qPrintable(field)) << "pi" << field << "1.";
            QTest::addRow("T %s", qPrintable(field)) << "T" << field << "x1 y.";
        }
    }
    void filterCoversEveryField() {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, kept);
        Opened o;
        QVERIFY(Open(kind, o));
        QLineEdit *edit = o.edit(field);
        edit->setFocus();
        // Moves the cursor to the end without selecting, so the typed text is appended to the
        // opening value.
        edit->end(false);
        const QString before = edit->text();
        QTest::keyClicks(edit, QStringLiteral("x1 y."));
        QCOMPARE(edit->text(), before + kept);
    }

    void inputMethod_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("commit");
        QTest::addColumn<QString>("result");
        // The pi filter also applies to committed input method text: only the digits and the full
        // stop of "1a,2." stay, while T keeps all of it.
        QTest::newRow("pi mixed") << "pi"
                                  << "1a,2."
                                  << "12.";
        // Nothing acceptable, so the cleared field stays empty.
        QTest::newRow("pi nothing acceptable") << "pi" << QStringLiteral("衰减") << "";
        QTest::newRow("pi all acceptable") << "pi"
                                           << "-3.5"
                                           << "-3.5";
        QTest::newRow("T mixed") << "T"
                                 << "1a,2."
                                 << "1a,2.";
    }
    void inputMethod() {
        QFETCH(QString, kind);
        QFETCH(QString, commit);
        QFETCH(QString, result);
        Opened o;
        QVERIFY(Open(kind, o));
        QLineEdit *edit = o.edit(QStringLiteral("EditR1"));
        // Cleared first, so the field shows only what the commit added.
        edit->clear();
        QInputMethodEvent event;
        event.setCommitString(commit);
        // Sent directly, as an input method delivers a finished commit.
        QApplication::sendEvent(edit, &event);
        QCOMPARE(edit->text(), result);
    }

    // No button is a default or cancel button.
    void escapeAndEnterDoNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const struct {
            const char *name;
            int key, modifiers;
        } keys[] = {{"Escape", Qt::Key_Escape, Qt::NoModifier},
                    {"Return", Qt::Key_Return, Qt::NoModifier},
                    {"Enter", Qt::Key_Enter, Qt::KeypadModifier}};
        // Escape, Return and keypad Enter in two fields, plus Escape on each button. Return and
        // Enter on a focused button press it; keysPressAFocusedButton tests that.
        for (const char *kind : {"pi", "T"}) {
            for (const char *focus : {"EditR1", "EditDec"})
                for (const auto &k : keys)
                    QTest::addRow("%s %s in %s", kind, k.name, focus)
                        << kind << focus << k.key << k.modifiers;
            for (const char *focus : {"Button1", "Button2", "Button3"})
                QTest::addRow("%s Escape on %s", kind, focus)
                    << kind << focus << int(Qt::Key_Escape) << int(Qt::NoModifier);
        }
    }
    void escapeAndEnterDoNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Opened o;
        QVERIFY(Open(kind, o));
        // Computing the components from here would change R1, R2 and R3 in both dialogs.
        o.edit(QStringLiteral("EditDec"))->setText(QStringLiteral("-10"));
        // The focus is set on the target so the key goes where a user's key would.
        QWidget *target = o.dialog->findChild<QWidget *>(focus);
        target->setFocus();
        const Fields before = o.texts();

        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QVERIFY(o.dialog->isVisible());
        // Result 0 is also QDialog::Rejected's value, so staying visible is what shows the key did
        // not close the dialog.
        QCOMPARE(o.dialog->result(), 0);
        // No field changed, so no command ran either.
        QCOMPARE(o.texts(), before);
        checkShown(QString());
    }

    // `field` empty: the dialog closed with the cancel result.
    void keysPressAFocusedButton_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        const struct {
            const char *name;
            int key, modifiers;
        } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                    {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
                    {"Space", Qt::Key_Space, Qt::NoModifier}};
        // Return, keypad Enter and Space each click the focused button. Button1 computes R1 from
        // -10 dB, Button3 recomputes EditDec from the unchanged resistors, and Button2 closes the
        // dialog.
        for (const auto &k : keys) {
            QTest::addRow("pi %s on Button1", k.name)
                << "pi"
                << "Button1" << k.key << k.modifiers << "EditR1"
                << "96.2";
            QTest::addRow("pi %s on Button3", k.name)
                << "pi"
                << "Button3" << k.key << k.modifiers << "EditDec"
                << "-15.9";
            QTest::addRow("pi %s on Button2", k.name) << "pi"
                                                      << "Button2" << k.key << k.modifiers << ""
                                                      << "";
            QTest::addRow("T %s on Button1", k.name)
                << "T"
                << "Button1" << k.key << k.modifiers << "EditR1"
                << "26.0";
            QTest::addRow("T %s on Button3", k.name)
                << "T"
                << "Button3" << k.key << k.modifiers << "EditDec"
                << "-20.0";
            QTest::addRow("T %s on Button2", k.name) << "T"
                                                     << "Button2" << k.key << k.modifiers << ""
                                                     << "";
        }
    }
    void keysPressAFocusedButton() {
        QFETCH(QString, kind);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        Opened o;
        QVERIFY(Open(kind, o));
        // -10 dB, so Button1's R1 differs from the opening value and Button3's result can be seen
        // overwriting the -10.
        o.edit(QStringLiteral("EditDec"))->setText(QStringLiteral("-10"));
        QPushButton *target = o.button(button);
        target->setFocus();
        // Confirms the button took the focus before the key is sent.
        QCOMPARE(o.focus(), target);

        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // An empty field marks the Button2 rows: the dialog must be hidden with the Rejected
        // result.
        if (field.isEmpty()) {
            QVERIFY(!o.dialog->isVisible());
            QCOMPARE(o.dialog->result(), int(QDialog::Rejected));
        } else {
            QVERIFY(o.dialog->isVisible());
            // Only the field the button writes is checked here; the commands test covers the rest.
            QCOMPARE(o.edit(field)->text(), expected);
        }
        checkShown(QString());
    }

    void exitAndCloseBoxCancel_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("pi Exit") << "pi" << false;
        QTest::newRow("pi close box") << "pi" << true;
        QTest::newRow("T Exit") << "T" << false;
        QTest::newRow("T close box") << "T" << true;
    }
    void exitAndCloseBoxCancel() {
        QFETCH(QString, kind);
        QFETCH(bool, closeBox);
        const std::unique_ptr<QDialog> d = MakeDialog(kind);
        auto *exit = d->findChild<QPushButton *>(QStringLiteral("Button2"));
        QVERIFY(exit);
        const int result = RunModal(*d, [&] {
            // Returning early leaves the dialog open until the guard timer ends it with 42, which
            // fails the compare below.
            if (!QTest::qWaitForWindowExposed(d.get()))
                return;
            if (closeBox)
                d->close();
            else
                QTest::mouseClick(exit, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!d->isVisible());
        checkShown(QString());
    }

    // A failed command is shown and the modal run goes on; the next command works.
    void failureKeepsTheDialogRunning_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("r1");
        QTest::newRow("pi") << "pi"
                            << "96.2";
        QTest::newRow("T") << "T"
                           << "26.0";
    }
    void failureKeepsTheDialogRunning() {
        QFETCH(QString, kind);
        QFETCH(QString, r1);
        const std::unique_ptr<QDialog> d = MakeDialog(kind);
        auto *dec = d->findChild<QLineEdit *>(QStringLiteral("EditDec"));
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("EditR1"));
        auto *compute = d->findChild<QPushButton *>(QStringLiteral("Button1"));
        auto *exit = d->findChild<QPushButton *>(QStringLiteral("Button2"));
        QVERIFY(dec && edit && compute && exit);
        bool visibleAfterFailure = false;
        size_t shownAfterFailure = 0;
        QString afterRetry;
        // All in one modal run: fail with 0 dB, note that the dialog is still up with one box,
        // succeed with -10 dB, then exit.
        const int result = RunModal(*d, [&] {
            if (!QTest::qWaitForWindowExposed(d.get()))
                return;
            dec->setText(QStringLiteral("0"));
            QTest::mouseClick(compute, Qt::LeftButton);
            visibleAfterFailure = d->isVisible();
            // Counted before the retry, so it counts only the failure's box.
            shownAfterFailure = shown.size();
            dec->setText(QStringLiteral("-10"));
            QTest::mouseClick(compute, Qt::LeftButton);
            // Must equal the R1 that -10 dB gives in keysPressAFocusedButton.
            afterRetry = edit->text();
            QTest::mouseClick(exit, Qt::LeftButton);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(visibleAfterFailure);
        QCOMPARE(shownAfterFailure, size_t(1));
        QCOMPARE(afterRetry, r1);
        // Still exactly one box over the whole run, so the retry showed none.
        checkShown(QStringLiteral("Floating point division by zero."));
    }

    // EditR1 and EditR3 pop up the empty PopupMenu1; the others offer the standard edit menu.
    void contextMenu_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("ownMenu");
        // One row per field of each dialog; ownMenu is true only for EditR1 and EditR3.
        for (const char *kind : {"pi", "T"})
            for (const QString &field : kEdits)
                QTest::addRow("%s %s", kind, qPrintable(field))
                    << kind << field
                    << (field == QLatin1String("EditR1") || field == QLatin1String("EditR3"));
    }
    void contextMenu() {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(bool, ownMenu);
        Opened o;
        QVERIFY(Open(kind, o));
        auto *popupMenu1 = o.dialog->findChild<QMenu *>(QStringLiteral("PopupMenu1"));
        QVERIFY(popupMenu1);
        QLineEdit *edit = o.edit(field);
        const QPoint pos(5, 5);
        // A context menu event with the mouse reason at (5, 5) inside the field, as a right click
        // sends.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, edit->mapToGlobal(pos));
        QApplication::sendEvent(edit, &event);

        // A guarded pointer, since a menu may be deleted once it closes.
        QPointer<QWidget> popup = QApplication::activePopupWidget();
        auto *menu = qobject_cast<QMenu *>(popup.data());
        // Whichever menu opened must now be the active popup.
        QVERIFY(menu);
        if (ownMenu) {
            QCOMPARE(menu, popupMenu1);
            QVERIFY(menu->actions().isEmpty());
        } else {
            QVERIFY(menu != popupMenu1);
            // The standard edit menu has actions, unlike the empty PopupMenu1.
            QVERIFY(!menu->actions().isEmpty());
        }
        // The pi dialog's key filter stays out of the menus: Escape still closes them.
        QTest::keyClick(menu, Qt::Key_Escape);
        // QTRY_VERIFY waits for the popup to close or be deleted.
        QTRY_VERIFY(popup.isNull() || !popup->isVisible());
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPadDialogs)
#include "tst_paddialogs.moc"
