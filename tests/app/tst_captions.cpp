// Every caption shows whole: no label, button, group title or menu item of the main window and
// its dialogs needs more width than its widget gives it. The pad dialogs place their widgets by
// pixel for fonts of Arial's widths; a wider stand-in cuts captions off ("attenuatio").
#include "app/Main.h"

#include "dialogs/pimpedec.h"
#include "dialogs/stdvaldlg.h"
#include "dialogs/timpdec.h"
#include "dialogs/translation.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The widgets fill their style options themselves, in a protected member; a pointer to it
// taken through a subclass calls it on any instance.
template <class Widget> struct Options : Widget { using Widget::initStyleOption; };

struct Fit {
    int checked = 0;
    QStringList problems;
};

// Whole pixels, rounded up as Qt sizes widgets to text: a fraction over still loses a column.
int TextWidth(const QFont &font, const QString &text, int flags) {
    return int(std::ceil(QFontMetricsF(font).size(flags, text).width()));
}

class CaptionCheck {
public:
    explicit CaptionCheck(QWidget *window) : FWindow(window) {}

    Fit Run() {
        for (QWidget *widget : FWindow->findChildren<QWidget *>()) {
            // Menus are hidden until they pop up, and show all their items then.
            if (auto *menu = qobject_cast<QMenu *>(widget))
                Menu(menu);
            else if (widget->isVisibleTo(FWindow))
                Widget(widget);
        }
        return FFit;
    }

private:
    QWidget *FWindow;
    Fit FFit;

    QString Name(const QObject *object) const {
        const QString name = object->objectName();
        return FWindow->objectName() + QLatin1Char('/') +
               (name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name);
    }

    void Report(const QString &who, const QString &text, const QFont &font, int needs, int has) {
        ++FFit.checked;
        if (needs <= has)
            return;
        const QFontInfo info(font);
        FFit.problems << QStringLiteral("%1 \"%2\" needs %3 px, has %4 px (%5, %6 px)")
                             .arg(who, text)
                             .arg(needs)
                             .arg(has)
                             .arg(info.family())
                             .arg(info.pixelSize());
    }

    void Widget(QWidget *widget) {
        if (auto *label = qobject_cast<QLabel *>(widget))
            Label(label);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            Button(button);
        else if (auto *box = qobject_cast<QGroupBox *>(widget))
            Group(box);
        else if (auto *bar = qobject_cast<QMenuBar *>(widget))
            MenuBar(bar);
    }

    void Label(QLabel *label) {
        const QString text = label->text();
        if (text.isEmpty())
            return;
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            FFit.problems << Name(label) + QStringLiteral(": rich text, which this check cannot "
                                                          "measure yet");
            return;
        }
        // As QLabel places its text: inside its margin and, beside a frame, an indent.
        const int margin = label->margin();
        int has = label->contentsRect().width() - 2 * margin;
        int indent = label->indent();
        if (indent < 0 && label->frameWidth() > 0)
            indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin;
        if (indent > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
            has -= indent;
        // A label underlines its mnemonic only when it has a buddy; otherwise it shows the '&'.
        const int flags = label->buddy() ? Qt::TextShowMnemonic : 0;
        int needs = TextWidth(label->font(), text, flags);
        if (label->wordWrap()) {
            // The widest line when laid out at the label's width: a word that cannot be broken
            // sticks out.
            const QRectF lines =
                QFontMetricsF(label->font())
                    .boundingRect(QRectF(0, 0, has, 1e6), flags | Qt::TextWordWrap, text);
            needs = int(std::ceil(lines.width()));
        }
        Report(Name(label), text, label->font(), needs, has);
    }

    void Button(QAbstractButton *button) {
        if (button->text().isEmpty())
            return;
        QStyleOptionButton option;
        QStyle::SubElement contents;
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            (push->*&Options<QPushButton>::initStyleOption)(&option);
            contents = QStyle::SE_PushButtonContents;
        } else if (auto *check = qobject_cast<QCheckBox *>(button)) {
            (check->*&Options<QCheckBox>::initStyleOption)(&option);
            contents = QStyle::SE_CheckBoxContents;
        } else if (auto *radio = qobject_cast<QRadioButton *>(button)) {
            (radio->*&Options<QRadioButton>::initStyleOption)(&option);
            contents = QStyle::SE_RadioButtonContents;
        } else {
            FFit.problems << Name(button) + QStringLiteral(": a kind of button this check "
                                                           "cannot measure yet");
            return;
        }
        int has = button->style()->subElementRect(contents, &option, button).width();
        if (!option.icon.isNull())
            has -= option.iconSize.width() + 4; // the gap QCommonStyle leaves after the icon
        Report(Name(button), option.text, button->font(),
               TextWidth(button->font(), option.text, Qt::TextShowMnemonic), has);
    }

    void Group(QGroupBox *box) {
        if (box->title().isEmpty())
            return;
        QStyleOptionGroupBox option;
        (box->*&Options<QGroupBox>::initStyleOption)(&option);
        QStyle *style = box->style();
        QRect title =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        if (box->isCheckable())
            title |= style->subControlRect(QStyle::CC_GroupBox, &option,
                                           QStyle::SC_GroupBoxCheckBox, box);
        // The style sizes the title to its text; whatever of it lies outside the box is lost.
        const int needs = TextWidth(box->font(), box->title(), Qt::TextShowMnemonic);
        const int lost = std::max(0, -title.left()) + std::max(0, title.right() - box->width() + 1);
        Report(Name(box), box->title(), box->font(), needs, needs - lost);
    }

    // The room a menu or menu bar item leaves its text: its width less what the style puts
    // around a text of this width (a minimum width included) and the shortcut column.
    static int ItemRoom(QWidget *menu, QStyle::ContentsType type,
                        const QStyleOptionMenuItem &option, const QRect &item, int needs) {
        const QSize text(needs, item.height());
        const int around = menu->style()->sizeFromContents(type, &option, text, menu).width() -
                           needs + option.reservedShortcutWidth;
        return item.width() - around;
    }

    // Items of a menu bar are measured where the bar shows them; its overflow menu repeats
    // them.
    static bool OnMenuBar(const QAction *action) {
        const QList<QObject *> owners = action->associatedObjects();
        return std::any_of(owners.begin(), owners.end(),
                           [](QObject *owner) { return qobject_cast<QMenuBar *>(owner); });
    }

    static bool HasCaption(const QAction *action) {
        return action->isVisible() && !action->isSeparator() && !action->text().isEmpty();
    }

    void MenuBar(QMenuBar *bar) {
        for (QAction *action : bar->actions()) {
            if (!HasCaption(action))
                continue;
            QStyleOptionMenuItem option;
            (bar->*&Options<QMenuBar>::initStyleOption)(&option, action);
            const QFont font = action->font().resolve(bar->font());
            const int needs = TextWidth(font, action->text(), Qt::TextShowMnemonic);
            const QRect item = bar->actionGeometry(action);
            // An item that does not fit the bar goes behind its extension button.
            const int has = bar->rect().contains(item)
                                ? ItemRoom(bar, QStyle::CT_MenuBarItem, option, item, needs)
                                : 0;
            Report(Name(bar) + QLatin1Char('/') + ActionName(action), action->text(), font, needs,
                   has);
        }
    }

    void Menu(QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (!HasCaption(action) || OnMenuBar(action))
                continue;
            QStyleOptionMenuItem option;
            (menu->*&Options<QMenu>::initStyleOption)(&option, action);
            const QFont font = action->font().resolve(menu->font());
            const QString text = option.text.section(QLatin1Char('\t'), 0, 0);
            const int needs = TextWidth(font, text, Qt::TextShowMnemonic);
            Report(
                Name(menu) + QLatin1Char('/') + ActionName(action), text, font, needs,
                ItemRoom(menu, QStyle::CT_MenuItem, option, menu->actionGeometry(action), needs));
        }
    }

    static QString ActionName(const QAction *action) {
        return action->objectName().isEmpty() ? action->text() : action->objectName();
    }
};

Fit CheckCaptions(QWidget *window) {
    return CaptionCheck(window).Run();
}

enum class Window { Main, Pi, T, Std, StdChinese };

// How wide a fixture is made: its own size hint, as wide as its caption's text alone (with
// the mnemonic's '&' left out), as wide as the caption's widest word, or a pixel less.
enum class Width { Hint, HintLessOne, Text, Word, WordLessOne };

} // namespace

Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Width)

class TestCaptions : public QObject {
    Q_OBJECT

private slots:
    // The windows as the program opens them: the main window, and each dialog run modally
    // from it, with the fonts they set up themselves.
    void everyCaptionShowsWhole_data() {
        QTest::addColumn<Window>("window");
        // How many captions the window has: a walk that missed a dialog would pass too.
        QTest::addColumn<int>("captions");
        QTest::newRow("main window") << Window::Main << 5;
        QTest::newRow("pi dialog") << Window::Pi << 10;
        QTest::newRow("T dialog") << Window::T << 10;
        QTest::newRow("standard values") << Window::Std << 13;
        QTest::newRow("standard values in Chinese") << Window::StdChinese << 13;
    }
    void everyCaptionShowsWhole() {
        QFETCH(Window, window);
        QFETCH(int, captions);
        // The standard values window follows the locale; the rest has no translation.
        struct Language {
            explicit Language(bool chinese) {
                InstallWindowTranslation(chinese ? QLocale(QStringLiteral("zh_CN")) : QLocale::c());
            }
            ~Language() { InstallWindowTranslation(QLocale::c()); }
        } language(window == Window::StdChinese);
        TFormMain form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Fit fit;
        QString font;
        const auto check = [&fit, &font](QWidget *shown) {
            fit = CheckCaptions(shown);
            const QFontInfo info(shown->font());
            font = shown->objectName() + QStringLiteral(": ") + info.family() +
                   QStringLiteral(", %1 px").arg(info.pixelSize());
        };
        if (window == Window::Main) {
            check(&form);
        } else {
            QTimer::singleShot(0, &form, [&check] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    check(modal);
                    modal->close();
                }
            });
            if (window == Window::Pi)
                form.PI1Click();
            else if (window == Window::T)
                form.T1Click();
            else
                form.Std1Click();
        }
        qInfo("%s", qPrintable(font));
        QVERIFY2(fit.problems.isEmpty(), qPrintable(fit.problems.join(QLatin1Char('\n'))));
        QVERIFY2(fit.checked >= captions, qPrintable(QString::number(fit.checked)));
    }

    // The check itself, on widgets of each kind: at its own size hint (or, for a label, as
    // wide as what it draws) a caption fits; narrower, it is reported with both widths.
    void reportsCaptionsThatDoNotFit_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Width>("width");
        QTest::addColumn<bool>("fits");
        const QString ideal = QStringLiteral("Ideal: R1 = 96.25 Ω, R2 = 71.15 Ω");
        QTest::newRow("label") << "label"
                               << "attenuation" << Width::Hint << true;
        QTest::newRow("label, a pixel short") << "label"
                                              << "attenuation" << Width::HintLessOne << false;
        QTest::newRow("buddy label hides its '&'") << "buddy label"
                                                   << "&Loss (dB):" << Width::Text << true;
        QTest::newRow("label without buddy shows '&'") << "label"
                                                       << "&Loss (dB):" << Width::Text << false;
        QTest::newRow("wrapped label") << "wrapped label" << ideal << Width::Word << true;
        QTest::newRow("wrapped label, a word too wide")
            << "wrapped label" << ideal << Width::WordLessOne << false;
        for (const char *kind :
             {"push button", "check box", "radio button", "group box", "menu bar"}) {
            const QByteArray tag(kind);
            QTest::newRow(tag) << kind << "Standard &values" << Width::Hint << true;
            QTest::newRow(tag + ", as wide as its text")
                << kind << "Standard &values" << Width::Text << false;
        }
    }
    void reportsCaptionsThatDoNotFit() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(Width, width);
        QFETCH(bool, fits);
        QWidget window;
        window.setObjectName(QStringLiteral("Fixture"));
        QWidget *widget = nullptr;
        if (kind.endsWith(QLatin1String("label"))) {
            auto *label = new QLabel(text, &window);
            label->setWordWrap(kind == QLatin1String("wrapped label"));
            if (kind == QLatin1String("buddy label"))
                label->setBuddy(new QWidget(&window));
            widget = label;
        } else if (kind == QLatin1String("push button")) {
            widget = new QPushButton(text, &window);
        } else if (kind == QLatin1String("check box")) {
            widget = new QCheckBox(text, &window);
        } else if (kind == QLatin1String("radio button")) {
            widget = new QRadioButton(text, &window);
        } else if (kind == QLatin1String("group box")) {
            widget = new QGroupBox(text, &window);
        } else {
            auto *bar = new QMenuBar(&window);
            bar->addAction(text);
            widget = bar;
        }
        widget->setObjectName(QStringLiteral("Caption"));
        const QFontMetrics metrics(widget->font());
        int wordWidth = 0;
        for (const QString &word : text.split(QLatin1Char(' ')))
            wordWidth = std::max(wordWidth, metrics.size(0, word).width());
        // A group box without a layout has only a minimum size.
        const QSize hints = widget->sizeHint().expandedTo(widget->minimumSizeHint());
        const int hint = hints.width();
        const int w = width == Width::Hint          ? hint
                      : width == Width::HintLessOne ? hint - 1
                      : width == Width::Text ? metrics.size(Qt::TextShowMnemonic, text).width()
                      : width == Width::Word ? wordWidth
                                             : wordWidth - 1;
        widget->setGeometry(0, 0, w, hints.height() * 4);
        window.resize(w, widget->height());

        const Fit fit = CheckCaptions(&window);
        QCOMPARE(fit.checked, 1);
        if (fits) {
            QVERIFY2(fit.problems.isEmpty(), qPrintable(fit.problems.join(QLatin1Char('\n'))));
            return;
        }
        QCOMPARE(fit.problems.size(), 1);
        const QString problem = fit.problems.constFirst();
        QVERIFY2(problem.startsWith(QStringLiteral("Fixture/Caption")), qPrintable(problem));
        QVERIFY2(problem.contains(QLatin1Char('"') + text + QLatin1Char('"')), qPrintable(problem));
        // A label's room is its width; the others lose some of theirs to frame and indicator.
        if (kind.endsWith(QLatin1String("label")))
            QVERIFY2(problem.contains(QStringLiteral("has %1 px").arg(w)), qPrintable(problem));
        QVERIFY2(problem.contains(QStringLiteral(" needs ")), qPrintable(problem));
    }
};

QTEST_MAIN(TestCaptions)

#include "tst_captions.moc"
