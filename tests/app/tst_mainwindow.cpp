// The main window: its frame and menu, the dialogs it runs, the rights notice, the embedded
// pictures and the logo animation.
#include "app/Main.h"

#include "dialogs/pimpedec.h"
#include "dialogs/stdvaldlg.h"
#include "dialogs/timpdec.h"
#include "dialogs/translation.h"
#include "platform/application.h"

#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

namespace {

// The same green the picture control is given as its background colour (0, 128, 0), so a pixel
// matching it is background and not logo.
const QRgb Green = qRgb(0, 128, 0);

// Compares only the low 24 bits, the red, green and blue channels, so a pixel still counts as
// green whatever its alpha byte holds.
bool IsGreen(QRgb c) {
    return (c & 0xffffffu) == (Green & 0xffffffu);
}

// Reads a whole file or Qt resource; on an open failure it returns an empty array, which then
// makes the size and header checks that use it fail.
QByteArray ResourceBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Runs `check` on the modal widget as soon as the modal run has started, then closes it.
void WhenModal(const std::function<void(QWidget *)> &check) {
    // A zero-delay single shot only runs once the event loop spins; the dialog's own modal loop
    // does that after the opening call has blocked, so the check sees the dialog as the active
    // modal widget. If nothing is modal by then, the check receives null and nothing is closed.
    QTimer::singleShot(0, [check] {
        QWidget *modal = QApplication::activeModalWidget();
        check(modal);
        if (modal)
            modal->close();
    });
}

// The dialogs of the Select menu.
enum class Pad { Pi, T, Std };

// Calls the same click handler the Select menu item would; each handler blocks until its dialog is
// closed, so a WhenModal callback must be queued before this call.
void OpenPad(TFormMain &form, Pad pad) {
    switch (pad) {
    case Pad::Pi:
        form.PI1Click();
        break;
    case Pad::T:
        form.T1Click();
        break;
    case Pad::Std:
        form.Std1Click();
        break;
    }
}

// Returns the global pointer that the dialog of that kind is reached through; the tests expect it
// to be set only while that dialog runs.
QWidget *PadGlobal(Pad pad) {
    switch (pad) {
    case Pad::Pi:
        return FormPI;
    case Pad::T:
        return FormT;
    case Pad::Std:
        return FormStd;
    }
    return nullptr;
}

// A null widget yields false for every kind, because dynamic_cast of a null pointer is null.
bool IsPadDialog(QWidget *w, Pad pad) {
    switch (pad) {
    case Pad::Pi:
        return dynamic_cast<TFormPI *>(w) != nullptr;
    case Pad::T:
        return dynamic_cast<TFormT *>(w) != nullptr;
    case Pad::Std:
        return dynamic_cast<TFormStd *>(w) != nullptr;
    }
    return false;
}

// Lists each line edit as objectName=text, in findChildren order, so two lists from the same
// dialog class can be compared directly.
QStringList EditTexts(QWidget *dialog) {
    QStringList texts;
    for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
        texts << edit->objectName() + QLatin1Char('=') + edit->text();
    return texts;
}

// The click cycle: each kind and the one that follows it.
constexpr TTETransition Successors[][2] = {
    {StretchFromLeft, StretchFromRight},
    {StretchFromRight, StretchFromTop},
    {StretchFromTop, StretchFromBottom},
    {StretchFromBottom, StretchFromTopLeft},
    {StretchFromTopLeft, StretchFromBottomRight},
    {StretchFromBottomRight, StretchFromXcenter},
    {StretchFromXcenter, StretchFromYcenter},
    {StretchFromYcenter, PushFromBottom},
    {PushFromBottom, PushFromLeft},
    {PushFromLeft, PushFromRight},
    {PushFromRight, SlideFromLeft},
    {PushFromTop, PushFromRight},
    {SlideFromLeft, SlideFromRight},
    {SlideFromRight, SlideFromTop},
    {SlideFromTop, SlideFromBottom},
    {SlideFromBottom, SlideFromTopLeft},
    {SlideFromTopLeft, SlideFromBottomRight},
    {SlideFromBottomRight, Zoom},
    {Zoom, StretchFromLeft},
};

// Row i is kind i, so the table names every kind of the list exactly once.
constexpr bool SuccessorsCoverEveryKind() {
    // Checks both length and order: row i must start with AllTransitions[i]. A reordered list
    // fails just as a missing row does. PushFromTop is the only kind no row leads to, so clicking
    // from StretchFromLeft goes through 18 kinds and never reaches it.
    if (std::size(Successors) != std::size(AllTransitions))
        return false;
    for (size_t i = 0; i < std::size(Successors); ++i)
        if (Successors[i][0] != AllTransitions[i])
            return false;
    return true;
}
// Runs at compile time, so a kind added to AllTransitions without a row here stops the build.
static_assert(SuccessorsCoverEveryKind(), "a transition kind is missing from the successor table");

} // namespace

// Registers the enum types so QTest::addColumn and QFETCH can carry them in data rows.
Q_DECLARE_METATYPE(TTETransition)
Q_DECLARE_METATYPE(Pad)

class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TFormMain> form;
    // Message box requests caught by the hook in place of real boxes; init empties it before each
    // test.
    std::vector<MessageBoxRequest> shown;

    // The animated logo control that is embedded in the window.
    TTransitionEffect *Picture() const { return form->TransitionEffect1; }

    // Waits until the window is actually exposed, so geometry, focus and painting checks see a
    // real on-screen window.
    void ShowForm() {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // A fresh run from step 0 that the test steps by hand; nothing here spins the event loop,
    // so the control's own timer does not tick in between.
    void RestartPicture() {
        // Stop and then Start resets the run to step 0; repaint paints at once rather than queuing
        // an update, so the surface is current before any manual Step.
        Picture()->Stop();
        Picture()->Start();
        Picture()->repaint();
    }

private slots:
    // Each test gets a fresh window; the global FormMain points at it because the dialogs and
    // handlers reach the main window through that global.
    void init() {
        shown.clear();
        form = std::make_unique<TFormMain>();
        FormMain = form.get();
    }

    // The hook is cleared first so a later test sees real boxes; the dialog globals must all be
    // null again, meaning no dialog outlived its run or the window.
    void cleanup() {
        SetMessageBoxHook(nullptr);
        FormMain = nullptr;
        form.reset();
        QVERIFY(FormPI == nullptr);
        QVERIFY(FormT == nullptr);
        QVERIFY(FormStd == nullptr);
    }

    // Worked cases: the file name alone is cut at its first dot, then gets one capital and the
    // rest lower case, so "C:/x/PADCALC.EXE" gives "Padcalc"; dots in folders do not count, and
    // "/home/u/.padcalc" cuts to the empty string.
    void applicationTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("unix program") << "/usr/bin/padcalc"
                                      << "padcalc";
        QTest::newRow("upper case with extension") << "C:/x/PADCALC.EXE"
                                                   << "Padcalc";
        QTest::newRow("cut at the first dot") << "a.b.c"
                                              << "a";
        QTest::newRow("no dot, mixed case") << "/opt/Pad Tools/PadCalc"
                                            << "Padcalc";
        QTest::newRow("dot in the folder only") << "/opt/v1.2/PADCALC"
                                                << "Padcalc";
        QTest::newRow("one character") << "/bin/X"
                                       << "X";
        QTest::newRow("leading dot") << "/home/u/.padcalc"
                                     << "";
        QTest::newRow("non-ASCII") << "/tmp/ÄRGER.bin"
                                   << "Ärger";
    }
    void applicationTitle() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitleFromPath(path), title);
    }

    // A full stop is added only when the last character sorts after '.' (0x2E): '/' is 0x2F and
    // gains one, while '!', '-', ',', ')' and the quote are all below it and do not. '.' itself is
    // left as a single stop, and an empty message stays empty.
    void exceptionDisplayText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("letter") << "Floating point overflow"
                                << "Floating point overflow.";
        QTest::newRow("digit") << "code 1"
                               << "code 1.";
        QTest::newRow("full stop kept single") << "Done."
                                               << "Done.";
        QTest::newRow("slash sorts after the stop") << "a/"
                                                    << "a/.";
        QTest::newRow("exclamation sorts before") << "Oops!"
                                                  << "Oops!";
        QTest::newRow("hyphen sorts before") << "x -"
                                             << "x -";
        QTest::newRow("comma sorts before") << "a,"
                                            << "a,";
        QTest::newRow("closing bracket sorts before") << "(b)"
                                                      << "(b)";
        QTest::newRow("quote sorts before") << "'x'"
                                            << "'x'";
        QTest::newRow("Chinese") << "错误"
                                 << "错误.";
    }
    void exceptionDisplayText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ExceptionDisplayText(message), shown);
    }

    // The logo as it travels in the program: a plain 24-bit bottom-up Windows bitmap.
    void logoHeader_data() {
        // Each row reads one little-endian header field at a byte offset of the logo file.
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<qint64>("expected");
        // 212742 is 54 header bytes plus 211 rows of 1008 bytes; 336 pixels times 3 bytes gives
        // exactly 1008, a multiple of four, so rows carry no padding.
        QTest::newRow("file size") << 2 << 4 << qint64(212742);
        QTest::newRow("pixel offset") << 10 << 4 << qint64(54);
        QTest::newRow("info header size") << 14 << 4 << qint64(40);
        QTest::newRow("width") << 18 << 4 << qint64(336);
        QTest::newRow("height, positive: bottom-up") << 22 << 4 << qint64(211);
        QTest::newRow("planes") << 26 << 2 << qint64(1);
        QTest::newRow("bits per pixel") << 28 << 2 << qint64(24);
        QTest::newRow("BI_RGB") << 30 << 4 << qint64(0);
        QTest::newRow("image size: 211 rows of 1008") << 34 << 4 << qint64(1008 * 211);
        QTest::newRow("no palette") << 46 << 4 << qint64(0);
    }
    void logoHeader() {
        QFETCH(int, offset);
        QFETCH(int, bytes);
        QFETCH(qint64, expected);
        const QByteArray bmp = ResourceBytes(QStringLiteral(":/logo.bmp"));
        // The size and the "BM" signature are checked on every row before the field is read, so a
        // missing resource fails here instead of reading past an empty array.
        QCOMPARE(bmp.size(), 212742);
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        const auto *data = reinterpret_cast<const uchar *>(bmp.constData()) + offset;
        // Two-byte fields are read unsigned; four-byte ones are read as a signed 32-bit value
        // because the height field is signed and its sign gives the row order.
        const qint64 value = bytes == 2 ? qint64(qFromLittleEndian<quint16>(data))
                                        : qint64(qFromLittleEndian<qint32>(data));
        QCOMPARE(value, expected);
    }

    // Decoding the resource directly and reading the control's own bitmap must give the same 336
    // by 211 size.
    void logoDecodesToTheStoredSize() {
        const QImage logo = QImage::fromData(ResourceBytes(QStringLiteral(":/logo.bmp")));
        QCOMPARE(logo.size(), QSize(336, 211));
        // The picture control got it too: no decoding error was recorded.
        QCOMPARE(Picture()->Bitmap().size(), QSize(336, 211));
        QCOMPARE(Picture()->ErrorText(), QString());
    }

    void iconIs32By32With16Colours() {
        const QByteArray png = ResourceBytes(QStringLiteral(":/mainicon.png"));
        // IHDR follows the 8-byte signature, its 4-byte length and its 4-byte type; width and
        // height take bytes 16 to 23, so bit depth falls at byte 24 and colour type at 25.
        QVERIFY(png.startsWith("\x89PNG"));
        // IHDR: bit depth 4, palette colour type.
        QCOMPARE(int(png.at(24)), 4);
        QCOMPARE(int(png.at(25)), 3);
        const QImage icon = QImage::fromData(png);
        QCOMPARE(icon.size(), QSize(32, 32));
        // A 4-bit palette holds at most 16 entries, which the decoded colour table must fill.
        QCOMPARE(icon.colorCount(), 16);
        QVERIFY(!form->windowIcon().isNull());
        QVERIFY(form->windowIcon().availableSizes().contains(QSize(32, 32)));
    }

    void windowSettings() {
        QCOMPARE(form->objectName(), QStringLiteral("FormMain"));
        QCOMPARE(form->windowTitle(), QStringLiteral("衰减网络计算"));
        QCOMPARE(form->pos(), QPoint(251, 195));
        QCOMPARE(form->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(form->font().pixelSize(), 11);
        // The window background is drawn in the button colour.
        QCOMPARE(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
        // The menu bar widget is the window's MainMenu1 itself.
        QCOMPARE(form->menuBar(), form->MainMenu1);
    }

    void fixedSizeWithMinimiseButNoMaximise() {
        ShowForm();
        // Equal minimum and maximum fix the size, which is why the resize below leaves it
        // unchanged.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->size(), form->minimumSize());
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

        // 600 by 500 falls outside the fixed size, so the window must stay where it was.
        form->resize(600, 500);
        QCOMPARE(form->size(), form->minimumSize());
    }

    void clientAreaUnderTheMenuBar() {
        ShowForm();
        const QRect menu = form->MainMenu1->geometry();
        QCOMPARE(menu.topLeft(), QPoint(0, 0));
        QCOMPARE(menu.width(), 331);
        QWidget *client = form->centralWidget();
        // The central area begins just under the menu bar and is 331 by 214, so the window height
        // is the menu height plus 214.
        QCOMPARE(client->geometry(), QRect(0, menu.bottom() + 1, 331, 214));
        QCOMPARE(form->size(), QSize(331, menu.height() + 214));

        QCOMPARE(form->Bevel1->parentWidget(), client);
        // A 2-pixel sunken panel spans the top of the client area, directly under the menu bar.
        QCOMPARE(form->Bevel1->geometry(), QRect(0, 0, 331, 2));
        QCOMPARE(form->Bevel1->frameShape(), QFrame::Panel);
        QCOMPARE(form->Bevel1->frameShadow(), QFrame::Sunken);
        QCOMPARE(Picture()->parentWidget(), client);
        // The picture leaves 8 pixels at the top and left and 10 at the right and bottom: 8 + 313
        // = 321 of 331, 8 + 196 = 204 of 214.
        QCOMPARE(Picture()->geometry(), QRect(8, 8, 313, 196));
    }

    void menuStructure() {
        const QList<QAction *> bar = form->MainMenu1->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar.at(0), form->Select1->menuAction());
        QCOMPARE(bar.at(0)->text(), QStringLiteral("&Select"));
        QCOMPARE(bar.at(1), form->About1);
        QCOMPARE(form->About1->text(), QStringLiteral("&About"));
        // About is a plain action on the bar and opens no submenu.
        QCOMPARE(form->About1->menu(), nullptr);

        const QList<QAction *> select = form->Select1->actions();
        QCOMPARE(select.size(), 3);
        QCOMPARE(select.at(0), form->PI1);
        QCOMPARE(form->PI1->text(), QStringLiteral("π&PI"));
        QCOMPARE(select.at(1), form->T1);
        QCOMPARE(form->T1->text(), QStringLiteral("T&T"));
        QCOMPARE(select.at(2), form->Std1);
        // In the window's language: English here, where no translation is installed.
        QCOMPARE(form->Std1->text(), QStringLiteral("&Standard values…"));
        // The item's label is taken from the standard values dialog's own text, which is why it
        // alone changes with the installed translation.
        QCOMPARE(form->Std1->text(), TFormStd::MenuText());
    }

    // Under zh_CN the standard values item is Chinese; the main window's own items and the π
    // and T dialogs keep their texts.
    void onlyTheStandardValuesItemFollowsTheLocale() {
        // Gathers every visible string a window carries, namely its title, each child's
        // objectName=text/accessibleName and each action's text, so any translated string would
        // change the list.
        const auto texts = [](QWidget *window) {
            QStringList all{window->windowTitle()};
            for (QWidget *w : window->findChildren<QWidget *>())
                all << w->objectName() + QLatin1Char('=') + w->property("text").toString() +
                           QLatin1Char('/') + w->accessibleName();
            for (QAction *a : window->findChildren<QAction *>())
                all << a->objectName() + QLatin1Char('=') + a->text();
            return all;
        };
        // Taken before the translation is installed, as the reference the later lists must match.
        const QStringList englishPi = texts(std::make_unique<TFormPI>(nullptr).get());
        const QStringList englishT = texts(std::make_unique<TFormT>(nullptr).get());
        // The call returns the name of the locale it installed; a mismatch means no Chinese
        // translation was loaded.
        QCOMPARE(InstallWindowTranslation(QLocale(QStringLiteral("zh_CN"))),
                 QStringLiteral("zh_CN"));
        {
            // Scoped so this window is destroyed before the translation is reset below.
            TFormMain chinese;
            QCOMPARE(chinese.Std1->text(), QStringLiteral("标准阻值(&S)…"));
            QCOMPARE(chinese.Select1->menuAction()->text(), QStringLiteral("&Select"));
            QCOMPARE(chinese.About1->text(), QStringLiteral("&About"));
            QCOMPARE(chinese.PI1->text(), QStringLiteral("π&PI"));
            QCOMPARE(chinese.T1->text(), QStringLiteral("T&T"));
            QCOMPARE(texts(std::make_unique<TFormPI>(nullptr).get()), englishPi);
            QCOMPARE(texts(std::make_unique<TFormT>(nullptr).get()), englishT);
        }
        // Going back to the C locale restores English for the tests that follow; the new window
        // built next confirms it.
        InstallWindowTranslation(QLocale::c());
        QCOMPARE(TFormMain().Std1->text(), QStringLiteral("&Standard values…"));
    }

    void aboutShowsTheRightsNotice() {
        // With the hook set, the request is recorded instead of a real box being shown, so trigger
        // returns at once.
        SetMessageBoxHook([this](const MessageBoxRequest &r) { shown.push_back(r); });
        form->About1->trigger();
        QCOMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].caption, QStringLiteral("Warning"));
        QCOMPARE(shown[0].icon, QMessageBox::Warning);
        QCOMPARE(shown[0].text, QStringLiteral("Copyright © PadWorks, December 2026"));
    }

    // The real box: one OK button, and the keys that dismiss it.
    void aboutBoxDismissedBy_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    // No hook here, so the real QMessageBox runs; About1Click blocks until the box closes, which
    // lets the timer lambdas write to these locals by reference.
    void aboutBoxDismissedBy() {
        QFETCH(int, key);
        ShowForm();
        QString text;
        int buttons = -1;
        bool okIsDefault = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
            okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
            // The key is sent only after the box's text, icon, button count and default button
            // have been read, since the key closes it.
            QTest::keyClick(box, Qt::Key(key));
        });
        // Should the key not close it, the box would stay: close it so the test ends.
        QTimer guard;
        guard.setSingleShot(true);
        bool closedByGuard = false;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                closedByGuard = true;
                w->close();
            }
        });
        // Three seconds is the limit for the key to work; after that the guard closes the box and
        // marks the test as failed.
        guard.start(3000);
        form->About1Click();
        QVERIFY(!closedByGuard);
        QCOMPARE(text, QStringLiteral("Copyright © PadWorks, December 2026"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, 1);
        QVERIFY(okIsDefault);
    }

    void padDialogRunsModallyAndIsFreed_data() {
        QTest::addColumn<Pad>("pad");
        QTest::newRow("pi") << Pad::Pi;
        QTest::newRow("T") << Pad::T;
        QTest::newRow("standard values") << Pad::Std;
    }
    // While the dialog runs, its global must point to it and its parent must be the main window;
    // once the call returns, both the global and the guarded pointer must be null, so the dialog
    // was deleted, not just hidden.
    void padDialogRunsModallyAndIsFreed() {
        QFETCH(Pad, pad);
        ShowForm();
        QPointer<QWidget> dialog;
        bool globalIsTheDialog = false;
        bool ownedByTheWindow = false;
        bool rightClass = false;
        WhenModal([&](QWidget *modal) {
            dialog = modal;
            globalIsTheDialog = modal && PadGlobal(pad) == modal;
            ownedByTheWindow = modal && modal->parentWidget() == form.get();
            rightClass = IsPadDialog(modal, pad);
        });
        OpenPad(*form, pad);
        QVERIFY(rightClass);
        QVERIFY(globalIsTheDialog);
        QVERIFY(ownedByTheWindow);
        QVERIFY(PadGlobal(pad) == nullptr);
        QVERIFY(dialog.isNull());
    }

    void reopenedDialogShowsItsTexts_data() { padDialogRunsModallyAndIsFreed_data(); }
    // Each edit is selected and overwritten with "987", so the typed list differs from the
    // built-in one whenever the dialog has an edit.
    void reopenedDialogShowsItsTexts() {
        QFETCH(Pad, pad);
        ShowForm();
        QStringList builtIn;
        QStringList typed;
        WhenModal([&](QWidget *modal) {
            builtIn = EditTexts(modal);
            const QList<QLineEdit *> edits = modal->findChildren<QLineEdit *>();
            for (QLineEdit *edit : edits) {
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("987"));
            }
            typed = EditTexts(modal);
        });
        OpenPad(*form, pad);
        QVERIFY(!builtIn.isEmpty());
        QVERIFY(typed != builtIn);

        QStringList reopened;
        WhenModal([&](QWidget *modal) { reopened = EditTexts(modal); });
        OpenPad(*form, pad);
        // The pad dialogs start afresh; the standard values window keeps what was typed for
        // the rest of the run.
        QCOMPARE(reopened, pad == Pad::Std ? typed : builtIn);
        // The remaining checks apply only to the standard values window.
        if (pad != Pad::Std)
            return;
        // Another main window, another run: the built-in texts.
        FormMain = nullptr;
        // FormMain is cleared first, so the global never points at the old window while the
        // assignment destroys it.
        form = std::make_unique<TFormMain>();
        FormMain = form.get();
        ShowForm();
        WhenModal([&](QWidget *modal) { reopened = EditTexts(modal); });
        OpenPad(*form, pad);
        QCOMPARE(reopened, builtIn);
    }

    void menuThroughTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Pad>("pad");
        QTest::newRow("Alt+S, P") << int(Qt::Key_P) << Pad::Pi;
        QTest::newRow("Alt+S, T") << int(Qt::Key_T) << Pad::T;
        QTest::newRow("Alt+S, S") << int(Qt::Key_S) << Pad::Std;
    }
    // The window must be active for Alt shortcuts to reach its menu bar.
    void menuThroughTheKeyboard() {
        QFETCH(int, key);
        QFETCH(Pad, pad);
        ShowForm();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        QTest::keyClick(form.get(), Qt::Key_S, Qt::AltModifier);
        // Alt+S opens the Select popup; QTRY waits because the popup appears through queued
        // events.
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(form->Select1));

        bool opened = false;
        WhenModal([&](QWidget *modal) { opened = IsPadDialog(modal, pad); });
        // The letter is the mnemonic of the item: P in "π&PI", the second T in "T&T" and S in
        // "&Standard values…".
        QTest::keyClick(form->Select1, Qt::Key(key));
        QVERIFY(opened);
    }

    // About sits on the menu bar itself: Alt+A or a click triggers it without a submenu.
    void aboutFromTheMenuBar_data() {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("Alt+A") << true;
        QTest::newRow("click") << false;
    }
    // Alt+A uses the mnemonic of "&About"; the click lands at the centre of the action's rectangle
    // on the bar.
    void aboutFromTheMenuBar() {
        QFETCH(bool, keyboard);
        ShowForm();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        SetMessageBoxHook([this](const MessageBoxRequest &r) { shown.push_back(r); });
        if (keyboard)
            QTest::keyClick(form.get(), Qt::Key_A, Qt::AltModifier);
        else
            QTest::mouseClick(form->MainMenu1, Qt::LeftButton, Qt::NoModifier,
                              form->MainMenu1->actionGeometry(form->About1).center());
        // QTRY is needed because the trigger comes through queued events; afterwards no menu popup
        // may stay open.
        QTRY_COMPARE(shown.size(), size_t(1));
        QCOMPARE(shown[0].caption, QStringLiteral("Warning"));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void pictureSettings() {
        TTransitionEffect *p = Picture();
        // These are the values the window gives the control when it is built; later tests rely on
        // Steps 10, Interval 100 and the 313-pixel width.
        QCOMPARE(p->BGColor(), QColor(0, 128, 0));
        QCOMPARE(p->BGType(), btColor);
        QCOMPARE(p->Autosize(), asFitWidth);
        QCOMPARE(p->Interval(), 100);
        QCOMPARE(p->Steps(), 10);
        QCOMPARE(p->Transition(), StretchFromLeft);
        QVERIFY(!p->AutoSwap());
        QVERIFY(!p->Loop());
        QVERIFY(!p->PlaySound());
        QVERIFY(!p->Swap());
        QVERIFY(p->SoundFile().isEmpty());
        QVERIFY(p->BGBitmap().isNull());
        // FormCreate has started the first run.
        QVERIFY(p->Timer()->isActive());
        QCOMPARE(p->CurrentStep(), 0);
    }

    // One row per table row, named after the current kind, so a failing row shows which step of
    // the cycle broke.
    void nextTransition_data() {
        QTest::addColumn<TTETransition>("current");
        QTest::addColumn<TTETransition>("next");
        for (const auto &row : Successors)
            QTest::addRow("%s", TransitionName(row[0])) << row[0] << row[1];
    }
    void nextTransition() {
        QFETCH(TTETransition, current);
        QFETCH(TTETransition, next);
        TTransitionEffect *p = Picture();
        // One step first makes CurrentStep 1, so the check below proves NextTransition leaves the
        // step where it was.
        p->Step();
        p->SetTransition(current);
        form->NextTransition();
        QCOMPARE(p->Transition(), next);
        // Nothing else moves.
        QCOMPARE(p->CurrentStep(), 1);
        QCOMPARE(p->Steps(), 10);
        QCOMPARE(p->Interval(), 100);
    }

    // Each click goes to a slightly different spot; after 18 clicks the kind is StretchFromLeft
    // again and all 18 are distinct, which makes the cycle exactly 18 long and leaves out
    // PushFromTop.
    void eighteenClicksCloseTheCycle() {
        ShowForm();
        std::vector<TTETransition> seen;
        for (int click = 0; click < 18; ++click) {
            QTest::mouseClick(Picture(), Qt::LeftButton, Qt::NoModifier, QPoint(20 + click, 30));
            seen.push_back(Picture()->Transition());
            QVERIFY(Picture()->Timer()->isActive());
        }
        QCOMPARE(seen.back(), StretchFromLeft);
        const std::set<TTETransition> distinct(seen.begin(), seen.end());
        QCOMPARE(distinct.size(), size_t(18));
        QCOMPARE(distinct.count(PushFromTop), size_t(0));
    }

    // Let the window's own timer play the first run: eleven frames, and the last one leaves
    // the stretched logo on all but the rightmost column.
    void firstRunEndToEnd() {
        // The callback counts every frame the control draws from here on.
        int frames = 0;
        Picture()->OnAfterStep = [&frames](TTransitionEffect *) { ++frames; };
        ShowForm();
        // Waits up to ten seconds for the timer to stop, which ends the run without Loop;
        // CurrentStep is back at 0 by then.
        QTRY_VERIFY_WITH_TIMEOUT(!Picture()->Timer()->isActive(), 10000);
        QCOMPARE(frames, 11);
        QCOMPARE(Picture()->CurrentStep(), 0);

        const QImage surface = Picture()->Surface().convertToFormat(QImage::Format_RGB32);
        // Every row of column 312 must be background, because the logo is stretched only across
        // columns 0 to 311.
        QCOMPARE(surface.size(), QSize(313, 196));
        for (int y = 0; y < 196; ++y)
            QVERIFY2(IsGreen(surface.pixel(312, y)), qPrintable(QString::number(y)));

        // The logo has no green in it, so any green left of the last column is a gap.
        int greenInLogo = 0;
        for (int y = 0; y < 196; ++y)
            for (int x = 0; x < 312; ++x)
                greenInLogo += IsGreen(surface.pixel(x, y));
        QCOMPARE(greenInLogo, 0);

        // Same picture, same way up: compare block averages with the logo stretched to 312.
        const QImage expected = QImage::fromData(ResourceBytes(QStringLiteral(":/logo.bmp")))
                                    .scaled(312, 196)
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage got = surface.copy(0, 0, 312, 196);
        // 24-pixel cells: 312 / 24 gives 13 columns and 196 / 24 gives 8 full rows; the last 4
        // rows (192 to 195) fall outside any whole cell and are not compared.
        constexpr int Cell = 24;
        for (int cy = 0; cy + Cell <= 196; cy += Cell) {
            for (int cx = 0; cx + Cell <= 312; cx += Cell) {
                long sum[2][3] = {};
                for (int y = cy; y < cy + Cell; ++y) {
                    for (int x = cx; x < cx + Cell; ++x) {
                        const QRgb e = expected.pixel(x, y);
                        const QRgb g = got.pixel(x, y);
                        sum[0][0] += qRed(e), sum[0][1] += qGreen(e), sum[0][2] += qBlue(e);
                        sum[1][0] += qRed(g), sum[1][1] += qGreen(g), sum[1][2] += qBlue(g);
                    }
                }
                for (int ch = 0; ch < 3; ++ch) {
                    // The sum difference over a cell divided by its 576 pixels is the difference
                    // in mean channel value; up to 16 allows for scaling differences yet still
                    // catches a flipped or shifted image.
                    const long diff = std::labs(sum[0][ch] - sum[1][ch]) / (Cell * Cell);
                    QVERIFY2(diff <= 16,
                             qPrintable(QStringLiteral("cell %1,%2 channel %3 off by %4")
                                            .arg(cx)
                                            .arg(cy)
                                            .arg(ch)
                                            .arg(diff)));
                }
            }
        }
    }

    // A click in the middle of a run switches the kind and goes on from the step reached,
    // over a freshly painted green area.
    void clickDuringARun() {
        ShowForm();
        // Steps are driven by hand from here on; nothing spins the event loop between them.
        RestartPicture();
        TTransitionEffect *p = Picture();
        for (int i = 0; i < 4; ++i)
            p->Step();
        QCOMPARE(p->CurrentStep(), 4);

        // StretchFromLeft is followed by StretchFromRight, while the step stays at 4 and the timer
        // stays running.
        QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QCOMPARE(p->Transition(), StretchFromRight);
        QCOMPARE(p->CurrentStep(), 4);
        QVERIFY(p->Timer()->isActive());

        // Right after the click, a forced repaint shows only background across all 313 by 196
        // pixels: the click clears the area before the run goes on.
        p->repaint();
        QImage surface = p->Surface().convertToFormat(QImage::Format_RGB32);
        int notGreen = 0;
        for (int y = 0; y < 196; ++y)
            for (int x = 0; x < 313; ++x)
                notGreen += !IsGreen(surface.pixel(x, y));
        QCOMPARE(notGreen, 0);

        // Frame 4 of StretchFromRight: from T(313 - 4 * 31.3f) = 187 to the right edge.
        p->Step();
        QCOMPARE(p->CurrentStep(), 5);
        surface = p->Surface().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 196; y += 13) {
            QVERIFY(IsGreen(surface.pixel(186, y)));
            QVERIFY(!IsGreen(surface.pixel(187, y)));
            QVERIFY(!IsGreen(surface.pixel(312, y)));
        }
    }

    // The modal loop of a dialog keeps the picture's timer ticking.
    void animatesWhileADialogRuns() {
        ShowForm();
        RestartPicture();
        TTransitionEffect *p = Picture();
        int stepAtOpen = -1;
        int stepSeen = -1;
        bool dialogWasModal = false;
        QTimer poll;
        // Polls every 10 ms: the first sighting of the dialog records the step reached, and the
        // first later sighting with a higher step records it and closes the dialog.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (stepAtOpen < 0) {
                stepAtOpen = p->CurrentStep();
                dialogWasModal = IsPadDialog(modal, Pad::Pi);
                return;
            }
            if (p->CurrentStep() > stepAtOpen) {
                stepSeen = p->CurrentStep();
                modal->close();
            }
        });
        poll.start(10);
        // Should the picture stand still, end the dialog anyway.
        QTimer::singleShot(5000, [] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        // Blocks in the dialog's modal loop, where both the picture's timer and the poll keep
        // firing.
        form->PI1Click();
        poll.stop();
        QVERIFY(dialogWasModal);
        QVERIFY(stepAtOpen >= 0);
        QVERIFY2(stepSeen > stepAtOpen, "no frame was drawn while the dialog ran");
    }

    // The picture plays no sound: after everything above, a first run and the window's end,
    // neither the sound player nor Qt Multimedia has been loaded.
    void noSoundLibraryLoaded() {
        ShowForm();
        // The first run is played through and the window destroyed, so any library loaded on the
        // way would be mapped by now.
        QTRY_VERIFY_WITH_TIMEOUT(!Picture()->Timer()->isActive(), 10000);
        FormMain = nullptr;
        form.reset();
        // On Linux, /proc/self/maps lists every file mapped into the process; finding the Widgets
        // library shows the list was read.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libQt6Widgets"));
        QVERIFY(!mapped.contains("padcalc_soundplayer"));
        QVERIFY(!mapped.contains("libQt6Multimedia"));
    }
};

int main(int argc, char **argv) {
    // The program's own application object is built before the test object, so the windows the
    // tests create see the same application set-up as the program.
    TApplication app(argc, argv);
    TestMainWindow test;
    // Runs every private slot in declaration order, with init before and cleanup after each one.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
