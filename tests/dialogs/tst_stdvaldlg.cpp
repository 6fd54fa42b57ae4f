// The standard values window as its widgets wire it: the fields feed the design and show its
// marks, a key press fills the table at once while the plot follows from a worker, the
// topology buttons come from the engine's list, the keyboard reaches everything (each Alt
// letter once), the window keeps what the user set when it is closed and opened again, the
// table's columns can be chosen and fit a 1024×768 screen, rows can be pinned to the plot, and
// each pad is drawn.
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "controls/responseplot.h"
#include "dialogs/measurement.h"
#include "dialogs/paddrawing.h"
#include "dialogs/stdvaldlg.h"
#include "platform/application.h"
#include "tests/calc/measurements.h"
#include "tests/dialogs/stdvaldriver.h"
#include "tests/dialogs/stdvaltext.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

Q_DECLARE_METATYPE(Topology)

namespace {

double LossDb(const Complex &s) {
    return -20.0 * std::log10(std::abs(s));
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

// A widget reached with Alt and a key, and how: a label's buddy, a button, a tab.
struct Mnemonic {
    QString who;
    QKeySequence key;
    QWidget *target;
    int tab = -1;
};

} // namespace

class TestStdValuesDialog : public QObject, TStdValuesDriver {
    Q_OBJECT

    // Picks a topology and types the impedances and the loss (no loss: the field is left alone).
    void Choose(Topology topology, const QString &z1, const QString &z2,
                const QString &loss = QString()) {
        Retype("EditZ", z1);
        Retype("EditZOut", z2);
        if (!loss.isNull())
            Retype("EditLoss", loss);
        dialog->TopologyButton(topology)->click();
    }

    QTabBar *Tabs() const { return Child<QTabBar>("TabResults"); }

    // Every Alt key of the window: the labels of the fields, the buttons and the tabs.
    std::vector<Mnemonic> Mnemonics() const {
        std::vector<Mnemonic> found;
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->buddy())
                found.push_back(
                    {label->objectName(), QKeySequence::mnemonic(label->text()), label->buddy()});
        }
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
            if (!button->text().isEmpty())
                found.push_back(
                    {button->objectName(), QKeySequence::mnemonic(button->text()), button});
        }
        for (int tab = 0; tab < Tabs()->count(); ++tab)
            found.push_back(
                {Tabs()->tabText(tab), QKeySequence::mnemonic(Tabs()->tabText(tab)), Tabs(), tab});
        return found;
    }

private slots:
    void init() { QVERIFY(Open()); }
    void cleanup() {
        QVERIFY(Close()); // nothing here raises a box
    }

    void opensWithTheDefaultPad() {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Standard values"));
        QCOMPARE(Child("EditZ")->text(), QStringLiteral("50"));
        QCOMPARE(Child("EditZOut")->text(), QString());
        QCOMPARE(Child("EditZOut")->placeholderText(), QStringLiteral("50"));
        QCOMPARE(Child("EditLoss")->text(), QStringLiteral("10"));
        QVERIFY(Child("EditLoss")->isEnabled());
        QCOMPARE(Child("EditAmbient")->text(), QStringLiteral("25"));
        QCOMPARE(Child("EditStart")->text(), QStringLiteral("1 MHz"));
        QCOMPARE(Child("EditStop")->text(), QStringLiteral("6 GHz"));
        QCOMPARE(Child("EditPoints")->text(), QStringLiteral("201"));
        QVERIFY(Child<QCheckBox>("CheckLog")->isChecked());
        QCOMPARE(Child<QComboBox>("ComboSeries")->currentText(), QStringLiteral("E24"));
        QCOMPARE(Child<QComboBox>("ComboCase")->currentText(), QStringLiteral("Ideal"));
        QVERIFY(Child<QRadioButton>("RadioPi")->isChecked());
        QCOMPARE(Rows(), 10);
        QCOMPARE(Cell(0, 0), QStringLiteral("1"));
        QCOMPARE(Status(), QStringLiteral("Best 10 choices"));
        QVERIFY(Child<QLabel>("LabelIdeal")->text().contains(Unbroken("R1 = 96.25 Ω")));
        // The first row is selected and plotted.
        QCOMPARE(dialog->SelectedRank(), 1);
        QCOMPARE(Plot()->Curves().size(), std::size_t(3));
        // The loss is what one changes most: typing replaces it.
        QCOMPARE(dialog->focusWidget(), Child("EditLoss"));
        QCOMPARE(Child("EditLoss")->selectedText(), QStringLiteral("10"));
    }

    // One radio button a topology, made from the engine's list: its name, Alt and its place in
    // the list, and what it reads as.
    void topologyButtonsComeFromTheList() {
        const QList<QRadioButton *> radios = dialog->findChildren<QRadioButton *>();
        QCOMPARE(radios.size(), int(kTopologyCount));
        for (std::size_t i = 0; i < kTopologyCount; ++i) {
            const Topology t = kAllTopologies[i];
            const TopologyInfo &info = Describe(t);
            QRadioButton *button = dialog->TopologyButton(t);
            QVERIFY2(button, info.id);
            QCOMPARE(button->objectName(), QStringLiteral("Radio") + QLatin1String(info.id));
            QCOMPARE(button->text(),
                     QStringLiteral("&%1 %2").arg(i + 1).arg(QString::fromUtf8(info.button)));
            QCOMPARE(button->accessibleName(),
                     QString::fromUtf8(info.title) + QStringLiteral(" pad"));
            // The minimum-loss pad joins different impedances; the bridged-T equal ones.
            Retype("EditZOut",
                   info.impedances == Impedances::UnequalOnly ? QStringLiteral("75") : QString());
            button->click();
            QCOMPARE(dialog->LastRequest().topology, t);
            QVERIFY(dialog->LastSearch().ok());
            QCOMPARE(Rows(), 10);
            QVERIFY(Child<QLabel>("LabelIdeal")->text().contains(Unbroken("R2 = ")));
            QCOMPARE(Child<TPadDrawing>("PadDrawing")->PadTopology(), t);
        }
    }

    // A key press fills the table at once; the plot's sweep runs on a worker and lands later,
    // and sweeps overtaken by later key presses are dropped unseen.
    void typingFillsTheTableAtOnceAndThePlotLater() {
        const std::vector<double> before = Plot()->Curves().at(0).Values;
        QSignalSpy landed(dialog->Panel(), &ResponsePanel::Shown);
        // setText alone: no event is handled in between.
        for (const char *loss : {"3", "4", "6"})
            Child("EditLoss")->setText(QLatin1String(loss));
        const PadChoice &first = dialog->LastSearch().choices.at(0);
        QVERIFY(std::abs(first.loss_db - 6.0) < 0.5);
        QCOMPARE(Cell(0, 4), Text(FixedText(first.loss_db, 3)));
        QVERIFY(dialog->Panel()->Busy());
        QCOMPARE(Plot()->Curves().at(0).Values, before);
        QVERIFY(Settled());
        QCOMPARE(landed.count(), 1);
        for (double loss : Plot()->Curves().at(0).Values)
            QVERIFY(std::abs(loss - first.loss_db) < 1e-9);
    }

    // The fields show the design's marks: tinted, said to assistive technology, named in the
    // status line; fixed, plain again.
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
        QTest::newRow("stop") << "EditStop"
                              << "3 GHz";
    }
    void badTextIsMarkedAndClearsWhenFixed() {
        QFETCH(QString, field);
        QFETCH(QString, good);
        const QByteArray name = field.toLatin1();
        QLineEdit *edit = Child(name.constData());
        const QColor plain = edit->palette().color(QPalette::Base);
        const QString description = edit->accessibleDescription();

        Retype(name.constData(), QStringLiteral("1x"));
        QVERIFY(Marked(edit));
        QVERIFY(edit->palette().color(QPalette::Base) != plain);
        QVERIFY(Status().contains(edit->accessibleName() + QStringLiteral(": ")));
        QVERIFY(edit->accessibleDescription().startsWith(edit->accessibleName()));
        QCOMPARE(edit->text(), QStringLiteral("1x")); // nothing the user typed is lost
        for (const QLineEdit *other : dialog->findChildren<QLineEdit *>())
            QCOMPARE(Marked(other), other == edit);
        QCOMPARE(Rows(), field == QLatin1String("EditStop") ? 10 : 0);

        Retype(name.constData(), good);
        QVERIFY(!Marked(edit));
        QCOMPARE(edit->palette().color(QPalette::Base), plain);
        QCOMPARE(edit->accessibleDescription(), description);
        QVERIFY(!Status().contains(QStringLiteral("not a")));
        QCOMPARE(Rows(), 10);
    }

    // The minimum-loss pad's loss is the impedances': the field shows it and takes no typing,
    // and gives the user's own back.
    void minimumLossPadShowsItsLoss() {
        QLineEdit *loss = Child("EditLoss");
        Choose(Topology::MinLoss, QStringLiteral("75"), QStringLiteral("50"), QStringLiteral("13"));
        QVERIFY(!loss->isEnabled());
        QCOMPARE(loss->text(), QStringLiteral("5.719"));
        QCOMPARE(loss->placeholderText(), QStringLiteral("—"));
        Child<QRadioButton>("RadioT")->click();
        QVERIFY(loss->isEnabled());
        QCOMPARE(loss->text(), QStringLiteral("13"));
    }

    void copyPutsTheTableOnTheClipboard() {
        QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        Child<QPushButton>("ButtonCopy")->click();
        const QString copied = clipboard->text();
        QCOMPARE(copied, dialog->TableText());
        const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 12); // the pad, the headers, ten choices
        QVERIFY2(lines[0].startsWith(QStringLiteral("π pad, 50 Ω to 50 Ω, 10 dB, E24")),
                 qPrintable(lines[0]));
        // The columns shown, in the order shown.
        QVERIFY2(lines[1].startsWith(
                     QStringLiteral("#\tR1 shunt\tR2 series\tR3 shunt\tLoss (dB)\tError (dB)\t"
                                    "Return loss in (dB)\tReturn loss out (dB)\tLoss min (dB)")),
                 qPrintable(lines[1]));
        QVERIFY(!lines[1].contains(QStringLiteral("VSWR")));

        // Ctrl+C copies the table from anywhere but a field, where it copies the field's text.
        clipboard->clear();
        Table()->setFocus();
        QTest::keySequence(Table(), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), dialog->TableText());
        Child("EditZ")->setFocus();
        Child("EditZ")->selectAll();
        QTest::keySequence(Child("EditZ"), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), QStringLiteral("50"));

        // The first line names both impedances as typed, and the pad by its title.
        Choose(Topology::O, QStringLiteral("600"), QStringLiteral("150"), QStringLiteral("12"));
        Child<QCheckBox>("CheckPairs")->click();
        QCOMPARE(dialog->TableText().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("O pad, 600 Ω to 150 Ω, 12 dB, E24 with pairs, 5 % tolerance"));
    }

    // With no choices, Copy leaves the clipboard alone and the status line says why, in those
    // words alone.
    void copyWithoutChoicesSaysWhy() {
        QClipboard *clipboard = QGuiApplication::clipboard();
        Retype("EditLoss", QStringLiteral("1x"));
        const QString why = Child("EditLoss")->accessibleDescription();
        for (const auto &copy : std::vector<std::function<void()>>{
                 [this] { Child<QPushButton>("ButtonCopy")->click(); },
                 [this] {
                     Table()->setFocus();
                     QTest::keySequence(Table(), QKeySequence::Copy);
                 }}) {
            clipboard->setText(QStringLiteral("before"));
            copy();
            QCOMPARE(clipboard->text(), QStringLiteral("before"));
            QCOMPARE(Status(), QStringLiteral("Nothing to copy: ") + why);
        }
        // The next key press has its own word again.
        Retype("EditLoss", QStringLiteral("10"));
        QCOMPARE(Status(), QStringLiteral("Best 10 choices"));
    }

    // Every label of a field, every button and every tab has an Alt key, none shared in the
    // window; each reaches its widget: a field takes the focus, a button is pressed (a menu
    // button opens its menu), a tab shows its page.
    void everyAltKeyIsUniqueAndReachesItsWidget() {
        const std::vector<Mnemonic> mnemonics = Mnemonics();
        // Fourteen fields, two lists; six topologies, two boxes, six buttons; four tabs.
        QCOMPARE(int(mnemonics.size()), 16 + 6 + 2 + 6 + 4);
        std::map<QKeySequence, QString> seen;
        for (const Mnemonic &m : mnemonics) {
            QVERIFY2(!m.key.isEmpty(), qPrintable(m.who + QStringLiteral(" has no Alt key")));
            const auto [at, added] = seen.emplace(m.key, m.who);
            QVERIFY2(added, qPrintable(m.key.toString() + QStringLiteral(": ") + at->second +
                                       QStringLiteral(" and ") + m.who));
        }
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        for (const Mnemonic &m : mnemonics) {
            // Widgets of the response panel are on its pages; a tab is reached from another.
            if (m.tab >= 0)
                Tabs()->setCurrentIndex((m.tab + 1) % Tabs()->count());
            else
                Tabs()->setCurrentIndex(dialog->Panel()->isAncestorOf(m.target) ? 1 : 0);
            auto *button = qobject_cast<QAbstractButton *>(m.target);
            auto *push = qobject_cast<QPushButton *>(button);
            QSignalSpy clicked(button ? button : Child<QPushButton>("ButtonCopy"),
                               &QAbstractButton::clicked);
            if (m.who == QLatin1String("ButtonClose"))
                continue; // below, last
            // A topology pressed before may have left nothing to save.
            dialog->TopologyButton(Topology::Pi)->click();
            QVERIFY(Settled());
            if (push && push->menu()) {
                // The menu opens; closed again as soon as it shows.
                QMenu *opened = nullptr;
                QTimer poll;
                connect(&poll, &QTimer::timeout, [&opened] {
                    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                        opened = menu;
                        menu->close();
                    }
                });
                poll.start(10);
                QTest::keySequence(dialog.get(), m.key);
                QTRY_VERIFY2_WITH_TIMEOUT(opened, qPrintable(m.who), 2000);
                QCOMPARE(opened, push->menu());
                continue;
            }
            QTest::keySequence(dialog.get(), m.key);
            if (m.tab >= 0) {
                QTRY_COMPARE(Tabs()->currentIndex(), m.tab);
            } else if (button) {
                QTRY_VERIFY2_WITH_TIMEOUT(clicked.count() == 1, qPrintable(m.who), 2000);
                if (auto *radio = qobject_cast<QRadioButton *>(button))
                    QCOMPARE(dialog->TopologyButton(dialog->LastRequest().topology), radio);
            } else {
                QTRY_COMPARE(QApplication::focusWidget(), m.target);
            }
        }
        QTest::keySequence(dialog.get(), QKeySequence(Qt::ALT | Qt::Key_X));
        QTRY_VERIFY(!dialog->isVisible());
    }

    // In the topology group the arrow keys pick, round the list; only the checked button is a
    // Tab stop, so Tab and Shift+Tab land on it.
    void topologyGroupTakesTheArrowKeys() {
        QRadioButton *pi = Child<QRadioButton>("RadioPi");
        QRadioButton *t = Child<QRadioButton>("RadioT");
        QRadioButton *last = dialog->TopologyButton(kAllTopologies[kTopologyCount - 1]);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        Child("EditZ")->setFocus();
        QTest::keyClick(Child("EditZ"), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), pi);
        QTest::keyClick(pi, Qt::Key_Right);
        QVERIFY(t->isChecked());
        QCOMPARE(QApplication::focusWidget(), t);
        QCOMPARE(dialog->LastRequest().topology, Topology::T);
        QTest::keyClick(t, Qt::Key_Up);
        QTest::keyClick(pi, Qt::Key_Left);
        QVERIFY(last->isChecked());
        QCOMPARE(dialog->LastRequest().topology, kAllTopologies[kTopologyCount - 1]);
        for (QRadioButton *radio : dialog->findChildren<QRadioButton *>())
            QCOMPARE(bool(radio->focusPolicy() & Qt::TabFocus), radio == last);
        // Away and back with Shift+Tab: on the checked one.
        QTest::keyClick(last, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Child("EditZ"));
        QTest::keyClick(Child("EditZ"), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), last);
    }

    // In the window the plots are Tab stops after the panel's buttons; the arrow keys move the
    // readout, which screen readers read; Escape takes a keyboard cursor away first and closes
    // the window when there is none.
    void plotTakesTheKeysInsideTheWindow() {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        Tabs()->setCurrentIndex(1);
        QVERIFY(Settled());
        auto *copy = Child<QPushButton>("ButtonCopyPlot");
        copy->setFocus();
        QWidget *at = copy;
        for (int i = 0; i < 10 && at != Plot(); ++i) {
            QTest::keyClick(at, Qt::Key_Tab);
            at = QApplication::focusWidget();
        }
        QCOMPARE(at, static_cast<QWidget *>(Plot()));
        QCOMPARE(Plot()->CursorIndex(), -1);
        QTest::keyClick(Plot(), Qt::Key_Right);
        QTest::keyClick(Plot(), Qt::Key_Right);
        QCOMPARE(Plot()->CursorIndex(), 1);
        QTest::keyClick(Plot(), Qt::Key_End);
        QCOMPARE(Plot()->CursorIndex(), int(Plot()->Frequencies().size()) - 1);
        QVERIFY(Plot()->Readout().startsWith(QStringLiteral("6 GHz: Loss ")));
        QCOMPARE(Plot()->accessibleDescription(), Plot()->Readout());

        QTest::keyClick(Plot(), Qt::Key_Escape);
        QCOMPARE(Plot()->CursorIndex(), -1);
        QVERIFY(Plot()->Readout().isEmpty());
        QVERIFY(dialog->isVisible());
        QTest::keyClick(Plot(), Qt::Key_Escape);
        QTRY_VERIFY(!dialog->isVisible());
    }

    // Tab leaves the table, the arrow keys move inside it. The plot follows the selected row:
    // moving along a row, or a sort that moves the row, leaves it as it is.
    void tableKeysMoveAndSelect() {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QTableView *table = Table();
        table->setFocus();
        QCOMPARE(dialog->SelectedRank(), 1);
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Down);
        QCOMPARE(table->currentIndex().row(), 2);
        QCOMPARE(dialog->SelectedRank(), 3);
        QVERIFY(Settled());
        QCOMPARE(Child<QLabel>("LabelPlotted")->text().left(3), QStringLiteral("#3:"));
        QSignalSpy plotted(dialog->Panel(), &ResponsePanel::Shown);
        QTest::keyClick(table, Qt::Key_Right);
        QTest::keyClick(table, Qt::Key_Right);
        QCOMPARE(table->currentIndex().column(), 2);
        // Sorted by the loss with a click on its heading, the third choice moves and stays
        // selected.
        QHeaderView *header = table->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), 4);
        QVERIFY(dialog->Proxy()->RowOf(3) != 2);
        QCOMPARE(dialog->SelectedRank(), 3);
        QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), dialog->Proxy()->RowOf(3));
        QVERIFY(Settled());
        QCOMPARE(plotted.count(), 0);
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != table);
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>("ButtonCopy"));
    }

    // A case's parasitics are there to read, not a stop on the way through; custom ones are.
    void readOnlyFieldsAreNotTabStops() {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QComboBox *parts = Child<QComboBox>("ComboCase");
        parts->setCurrentText(QStringLiteral("0402"));
        for (const char *name : {"EditLs", "EditCp", "EditCg"}) {
            QVERIFY(Child(name)->isReadOnly());
            QVERIFY(!(Child(name)->focusPolicy() & Qt::TabFocus));
        }
        parts->setFocus();
        QTest::keyClick(parts, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Child("EditAmbient"));
        parts->setCurrentText(QStringLiteral("Custom"));
        parts->setFocus();
        QTest::keyClick(parts, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Child("EditLs"));
    }

    // Closed (with Escape or Exit) and opened again, the window shows every field, the column
    // choice, the open tab and the save folder as they were; Back to defaults puts the fields
    // and the columns back.
    void remembersWhatTheUserSet() {
        QVERIFY(Close());
        StandardValuesMemory memory;
        QVERIFY(Open(&memory));
        Choose(Topology::O, QStringLiteral("600"), QStringLiteral("150"), QStringLiteral("12"));
        Child<QCheckBox>("CheckPairs")->click();
        Child<QComboBox>("ComboSeries")->setCurrentText(QStringLiteral("E48"));
        Child<QComboBox>("ComboCase")->setCurrentText(QStringLiteral("Custom"));
        Retype("EditLs", QStringLiteral("1.5"));
        Child<QComboBox>("ComboCase")->setCurrentText(QStringLiteral("0603"));
        Retype("EditPower", QStringLiteral("27 dBm"));
        Retype("EditAmbient", QStringLiteral("40"));
        Retype("EditStop", QStringLiteral("3 GHz"));
        Child<QCheckBox>("CheckLog")->click();
        dialog->SetColumnShown(1, false);
        Tabs()->setCurrentIndex(2);
        QTemporaryDir folder;
        dialog->SetSaveFileChooser(
            [&folder](QWidget *, const QString &, const QString &, const QString &, QString *) {
                return QDir(folder.path()).filePath(QStringLiteral("kept.s2p"));
            });
        QVERIFY(Settled());
        dialog->Panel()->SaveTouchstone();
        const DesignInputs kept = dialog->Design()->Inputs();
        QStringList texts;
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            texts << edit->objectName() + QLatin1Char('=') + edit->text();
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        dialog.reset();

        QVERIFY(Open(&memory));
        QCOMPARE(dialog->Design()->Inputs(), kept);
        QStringList again;
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            again << edit->objectName() + QLatin1Char('=') + edit->text();
        QCOMPARE(again, texts);
        QVERIFY(Child<QRadioButton>("RadioO")->isChecked());
        QVERIFY(Child<QCheckBox>("CheckPairs")->isChecked());
        QVERIFY(!Child<QCheckBox>("CheckLog")->isChecked());
        QCOMPARE(Child<QComboBox>("ComboSeries")->currentText(), QStringLiteral("E48"));
        QCOMPARE(Child<QComboBox>("ComboCase")->currentText(), QStringLiteral("0603"));
        QVERIFY(Table()->isColumnHidden(1));
        QCOMPARE(Tabs()->currentIndex(), 2);
        QCOMPARE(dialog->Panel()->View(), 1);
        QCOMPARE(QFileInfo(dialog->Panel()->SaveFolder()).canonicalFilePath(),
                 QFileInfo(folder.path()).canonicalFilePath());
        // The user's own parasitics wait behind the case, as before.
        Child<QComboBox>("ComboCase")->setCurrentText(QStringLiteral("Custom"));
        QCOMPARE(Child("EditLs")->text(), QStringLiteral("1.5"));

        Child<QPushButton>("ButtonDefaults")->click();
        QCOMPARE(dialog->Design()->Inputs(), DesignInputs::Defaults());
        // Typing goes on at the loss, replacing it, as when the window opens.
        QCOMPARE(dialog->focusWidget(), Child("EditLoss"));
        QCOMPARE(Child("EditLoss")->selectedText(), QStringLiteral("10"));
        QCOMPARE(Child("EditZ")->text(), QStringLiteral("50"));
        QVERIFY(Child<QRadioButton>("RadioPi")->isChecked());
        QVERIFY(!Table()->isColumnHidden(1));
        Child<QPushButton>("ButtonClose")->click();
        dialog.reset();
        QCOMPARE(memory.inputs, DesignInputs::Defaults());
        QVERIFY(memory.columns.empty());
    }

    // The fit kept as the custom case, and a case file read back, reach the custom fields in
    // the program's decimal symbol; the plot then shows the fitted parts against the
    // measurement, and the fit stays, being of the same parts.
    void fitAndCaseFillTheCustomFields() {
        Child<QComboBox>("ComboCase")->setCurrentText(QStringLiteral("0402"));
        Retype("EditLoss", QStringLiteral("20"));
        SetDecimalSeparator(",");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(dialog.get(), &change);
        QVERIFY(Settled());
        const std::optional<BuiltPad> pad = dialog->Design()->Pad(dialog->SelectedRank());
        QVERIFY(pad.has_value());
        BuiltPad board = *pad;
        board.parasitics = {0.55e-9, 0.035e-12, 0.07e-12};
        std::vector<double> f;
        for (int i = 0; i <= 100; ++i)
            f.push_back(1e6 + (6e9 - 1e6) * i / 100);
        QTemporaryDir folder;
        const QString measured = folder.filePath(QStringLiteral("board.s2p"));
        QFile file(measured);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(testfile::Text(PadSweep(board, f), 50, 50, {})));
        file.close();
        QString opened = measured;
        dialog->SetOpenFileChooser([&opened](QWidget *, const QString &, const QString &,
                                             const QString &) { return opened; });
        ResponsePanel *panel = dialog->Panel();
        panel->LoadMeasurement();
        QVERIFY(Settled());
        QCOMPARE(Plot()->Curves().size(), std::size_t(6));
        QVERIFY(panel->ShownComparison().has_value());
        const double before = std::abs(panel->ShownComparison()->return_loss_in.difference_db);
        panel->FitToMeasurement();
        QVERIFY(QTest::qWaitFor([panel] { return !panel->Measured()->Fitting(); }, 20000));
        const std::optional<ParasiticFit> fit = panel->Measured()->Result();
        QVERIFY(fit.has_value() && fit->Trustworthy());

        panel->UseFit();
        QVERIFY(Settled());
        QCOMPARE(Child<QComboBox>("ComboCase")->currentText(), QStringLiteral("Custom"));
        const std::pair<const char *, double> fields[] = {{"EditLs", fit->fitted.ls_h * 1e9},
                                                          {"EditCp", fit->fitted.cp_f * 1e12},
                                                          {"EditCg", fit->fitted.cg_f * 1e12}};
        for (const auto &[name, value] : fields) {
            const QString text = Child(name)->text();
            QVERIFY2(text.contains(QLatin1Char(',')), qPrintable(text));
            QVERIFY2(std::abs(QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() /
                                  value -
                              1.0) < 1e-5,
                     qPrintable(text));
        }
        QVERIFY2(Status().startsWith(QStringLiteral("Custom parasitics from the fit to board.s2p")),
                 qPrintable(Status()));
        QVERIFY(panel->Measured()->Result().has_value());
        QVERIFY(panel->ShownComparison().has_value());
        QVERIFY(std::abs(panel->ShownComparison()->return_loss_in.difference_db) < before / 10);

        const QString kept = folder.filePath(QStringLiteral("bench.txt"));
        QFile caseFile(kept);
        QVERIFY(caseFile.open(QIODevice::WriteOnly));
        caseFile.write("name = bench, 0603\nls_nh = 0.6\ncp_pf = 0.04\ncg_pf = 0.06\n");
        caseFile.close();
        opened = kept;
        panel->LoadCase();
        QVERIFY(Settled());
        QCOMPARE(Child("EditLs")->text(), QStringLiteral("0,6"));
        QCOMPARE(Child("EditCp")->text(), QStringLiteral("0,04"));
        QCOMPARE(Child("EditCg")->text(), QStringLiteral("0,06"));
        QVERIFY2(Status().contains(QStringLiteral("bench, 0603")), qPrintable(Status()));
    }

    // The header's menu shows and hides columns; the choice holds for other pads and for the
    // rest of the run.
    void headerMenuChoosesTheColumns() {
        QStringList offered;
        QTimer::singleShot(0, this, [&offered] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *action : menu->actions()) {
                if (action->isCheckable())
                    offered << action->text() + (action->isChecked() ? "+" : "-");
                if (action->text() == QLatin1String("VSWR in") ||
                    action->text() == QLatin1String("Error (dB)"))
                    action->trigger();
            }
            menu->close();
        });
        QHeaderView *header = Table()->horizontalHeader();
        emit header->customContextMenuRequested(QPoint(10, 5));
        QCOMPARE(offered.size(), Columns() - 1); // every column but the rank
        QVERIFY(offered.contains(QStringLiteral("VSWR out-")));
        QVERIFY(offered.contains(QStringLiteral("Loss (dB)+")));
        QStringList shown;
        for (int c = 0; c < Columns(); ++c) {
            if (!Table()->isColumnHidden(c))
                shown << Heading(c);
        }
        QVERIFY(shown.contains(QStringLiteral("VSWR in")));
        QVERIFY(!shown.contains(QStringLiteral("Error (dB)")));
        QVERIFY(dialog->TableText()
                    .section(QLatin1Char('\n'), 1, 1)
                    .contains(QStringLiteral("VSWR in")));

        // Another pad, other columns: the choice holds.
        Choose(Topology::BridgedT, QStringLiteral("600"), QString(), QStringLiteral("20"));
        for (int c = 0; c < Columns(); ++c) {
            if (Heading(c) == QLatin1String("VSWR in"))
                QVERIFY(!Table()->isColumnHidden(c));
            if (Heading(c) == QLatin1String("Error (dB)"))
                QVERIFY(Table()->isColumnHidden(c));
        }
    }

    // On the smallest screen it is made for, the window opens whole with room for a title bar,
    // shows the default columns without scrolling sideways for every pad of single parts with
    // power and a case's load, and has room for the plot.
    void fitsA1024By768Screen() {
        const QScreen *screen = dialog->screen();
        if (screen->size() != QSize(1024, 768))
            QSKIP("needs the 1024×768 offscreen screen main() sets up");
        const int titleBar = 48;
        const QRect room = screen->availableGeometry();
        Retype("EditPower", QStringLiteral("1")); // the widest table
        Child<QComboBox>("ComboCase")->setCurrentText(QStringLiteral("0402"));
        for (Topology t : kAllTopologies) {
            Choose(t, QStringLiteral("600"),
                   Describe(t).impedances == Impedances::EqualOnly ? QString()
                                                                   : QStringLiteral("150"),
                   QStringLiteral("20"));
            QVERIFY(dialog->LastSearch().ok());
            QVERIFY(dialog->Design()->RatesLoad());
            const QString what = QLatin1String(Describe(t).id);
            QVERIFY2(dialog->frameGeometry().width() <= room.width(),
                     qPrintable(what + QString::number(dialog->frameGeometry().width())));
            QVERIFY2(dialog->frameGeometry().height() + titleBar <= room.height(),
                     qPrintable(what + QString::number(dialog->frameGeometry().height())));
            QVERIFY2(Table()->horizontalHeader()->length() <= Table()->viewport()->width(),
                     qPrintable(QStringLiteral("%1: %2 px of columns, %3 px to show them")
                                    .arg(what)
                                    .arg(Table()->horizontalHeader()->length())
                                    .arg(Table()->viewport()->width())));
            const QSize least = dialog->minimumSizeHint();
            QVERIFY(least.width() <= 1024 && least.height() + titleBar <= 768);
        }
        // The plot on its own page has room for its axes, its legend and ten lines of levels.
        Tabs()->setCurrentIndex(1);
        QVERIFY(Settled());
        const TResponsePlot *plot = Plot();
        QVERIFY(!plot->Curves().empty());
        QVERIFY(plot->width() >= plot->minimumSizeHint().width() &&
                plot->height() >= plot->minimumSizeHint().height());
        QVERIFY2(plot->PlotArea().height() >= 10 * plot->fontMetrics().height(),
                 qPrintable(QString::number(plot->PlotArea().height())));
        QVERIFY(plot->PlotArea().width() >= 600);
    }

    // The window opens as large as its content, fields sized for what they hold; when columns
    // appear it grows to show them.
    void sizedForItsContent() {
        // Today's longest value, "2.4835 GHz", is 10 characters: room for twice that at most.
        const int chars = Child("EditZ")->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            QVERIFY2(edit->width() <= 20 * chars,
                     qPrintable(QStringLiteral("%1: %2 px, %3 px a character")
                                    .arg(edit->objectName())
                                    .arg(edit->width())
                                    .arg(chars)));
        QVERIFY(Table()->horizontalHeader()->length() <= Table()->viewport()->width());
        QVERIFY2(dialog->width() <= dialog->sizeHint().width(),
                 qPrintable(QString::number(dialog->width())));
        const int width = dialog->width();
        // A balanced pad of pairs with its parts' loads: wider columns and three more.
        Choose(Topology::H, QStringLiteral("600"), QStringLiteral("150"), QStringLiteral("12"));
        Child<QCheckBox>("CheckPairs")->click();
        Child<QComboBox>("ComboCase")->setCurrentText(QStringLiteral("0402"));
        Retype("EditPower", QStringLiteral("1"));
        QVERIFY2(dialog->width() > width, qPrintable(QString::number(dialog->width())));
        QVERIFY2(Table()->horizontalHeader()->length() <= Table()->viewport()->width(),
                 qPrintable(QString::number(Table()->horizontalHeader()->length())));
    }

    // Up to four rows drawn beside the selected one, each in its own colour and named in the
    // legend; in both views; a new search lets them go.
    void pinnedRowsAreDrawnBesideTheSelected() {
        Child<QComboBox>("ComboCase")->setCurrentText(QStringLiteral("0805"));
        // The band's choices in place of the DC ones.
        QVERIFY(Settled());
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        Table()->setFocus();
        // Insert pins the current row; the context menu offers the same.
        QAction *pin = Table()->findChild<QAction *>(QStringLiteral("ActionPin"));
        QVERIFY(pin && Table()->actions().contains(pin));
        for (int rank : {3, 5, 7, 9}) {
            Table()->selectionModel()->setCurrentIndex(
                dialog->Proxy()->index(dialog->Proxy()->RowOf(rank), 0),
                QItemSelectionModel::NoUpdate);
            QTest::keyClick(Table(), Qt::Key_Insert);
        }
        QCOMPARE(dialog->Pins(), (std::vector<int>{3, 5, 7, 9}));
        QVERIFY(Settled());
        // The selected row's three curves, then each pinned row's loss and worse return loss,
        // a group in its own colour with its own legend entry.
        const std::vector<TResponseCurve> &curves = Plot()->Curves();
        QCOMPARE(curves.size(), std::size_t(3 + 2 * 4));
        QCOMPARE(Plot()->Groups().size(), std::size_t(4));
        QStringList legend;
        for (const TResponsePlot::TLegendEntry &entry : Plot()->Legend())
            legend << entry.Text;
        std::set<QRgb> colours;
        const BuiltPad selected = *dialog->Design()->Pad(1);
        for (std::size_t k = 0; k < 4; ++k) {
            const int rank = 3 + 2 * int(k);
            const TResponseCurve &loss = curves[3 + 2 * k];
            const TResponseCurve &match = curves[4 + 2 * k];
            QCOMPARE(Plot()->Groups()[k].Name, QStringLiteral("#%1").arg(rank));
            QVERIFY(legend.contains(Plot()->Groups()[k].Name));
            QCOMPARE(loss.Group, int(k));
            QCOMPARE(match.Group, int(k));
            QCOMPARE(loss.Pane, 0);
            QCOMPARE(match.Pane, 1);
            const QColor colour = Plot()->GroupColour(int(k));
            QCOMPARE(Plot()->CurveColour(int(3 + 2 * k)), colour);
            QCOMPARE(Plot()->CurveColour(int(4 + 2 * k)), colour);
            colours.insert(colour.rgb());
            // Its own choice, against the engine.
            const BuiltPad pad = *dialog->Design()->Pad(rank);
            const double top = Plot()->Frequencies().back();
            const SParameters s = PadSParameters(pad, top);
            QCOMPARE(loss.Values.back(), LossDb(s.s21));
            QCOMPARE(match.Values.back(), std::min(LossDb(s.s11), LossDb(s.s22)));
            // The rank cell shows the colour.
            QCOMPARE(dialog->Model()->index(rank - 1, 0).data(Qt::DecorationRole).value<QColor>(),
                     colour);
        }
        // Four colours, none of them a curve of the selected row's, whose colours stay what they
        // are without pins.
        QCOMPARE(colours.size(), std::size_t(4));
        for (int c = 0; c < 3; ++c) {
            QVERIFY(!colours.count(Plot()->CurveColour(c).rgb()));
            QVERIFY(curves[std::size_t(c)].Group < 0);
        }
        // The second view: the same groups, the phase and the delay of each.
        const TResponsePlot *phase = dialog->Panel()->PhasePlot();
        QCOMPARE(phase->Curves().size(), std::size_t(2 + 2 * 4));
        QCOMPARE(phase->Groups().size(), std::size_t(4));
        QCOMPARE(phase->CurveColour(2), Plot()->GroupColour(0));
        QCOMPARE(selected.positions[0].ohms, dialog->Design()->Pad(1)->positions[0].ohms);
        // The readout names each pinned row before its values, with the loss to a thousandth.
        Plot()->setFocus();
        QTest::keyClick(Plot(), Qt::Key_End);
        const QString readout = Plot()->Readout();
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^6 GHz: Loss \\d+\\.\\d{3} dB, Return loss in .*; #3: Loss "
                                    "\\d+\\.\\d{3} dB, Worse return loss .*; #9: "))
                     .match(readout)
                     .hasMatch(),
                 qPrintable(readout));
        const QColor fifth = Plot()->GroupColour(1);

        // A fifth is refused, and the status says why.
        dialog->TogglePin(2);
        QCOMPARE(dialog->Pins().size(), std::size_t(4));
        QVERIFY2(Status().startsWith(QStringLiteral("Up to 4 rows can be pinned")),
                 qPrintable(Status()));
        // Unpinned, a pin frees its colour; the others keep theirs.
        dialog->TogglePin(5);
        dialog->TogglePin(2);
        QVERIFY(Settled());
        QCOMPARE(Plot()->Groups().front().Name, QStringLiteral("#3"));
        QCOMPARE(Plot()->Groups().back().Name, QStringLiteral("#2"));
        QCOMPARE(Plot()->GroupColour(3), fifth);
        // The selected row pinned too is drawn once.
        dialog->TogglePin(9);
        dialog->TogglePin(1);
        QCOMPARE(dialog->Pins(), (std::vector<int>{3, 7, 2, 1}));
        QVERIFY(Settled());
        QCOMPARE(Plot()->Curves().size(), std::size_t(3 + 2 * 3));
        QCOMPARE(Plot()->Groups().size(), std::size_t(3));
        // Another sweep keeps them; new choices let them go.
        Retype("EditStop", QStringLiteral("3 GHz"));
        QCOMPARE(dialog->Pins().size(), std::size_t(4));
        Retype("EditLoss", QStringLiteral("12"));
        QVERIFY(dialog->Pins().empty());
        QVERIFY(Settled());
        QCOMPARE(Plot()->Curves().size(), std::size_t(3));
    }

    // Under a decimal comma the table, the caption, the ideal values and the plots' labels and
    // readouts take it; the plotted numbers stay what the engine gives.
    void followsTheDecimalSymbol() {
        Child<QComboBox>("ComboCase")->setCurrentText(QStringLiteral("0402"));
        QVERIFY(Settled());
        const std::vector<double> values = Plot()->Curves().at(1).Values;
        QCOMPARE(Plot()->DecimalSymbol(), QStringLiteral("."));
        SetDecimalSeparator(",");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(dialog.get(), &change);
        QVERIFY(Settled());
        QVERIFY(Cell(0, 4).contains(QLatin1Char(',')));
        QVERIFY(Child<QLabel>("LabelIdeal")->text().contains(Unbroken("96,25 Ω")));
        QCOMPARE(Child("EditLs")->text(), QStringLiteral("0,4"));
        QCOMPARE(Plot()->Curves().at(1).Values, values);
        for (TResponsePlot *plot : {Plot(), dialog->Panel()->PhasePlot()}) {
            Child<QTabBar>("TabResults")->setCurrentIndex(plot == Plot() ? 1 : 2);
            QVERIFY(QTest::qWaitForWindowExposed(plot));
            QCOMPARE(plot->DecimalSymbol(), QStringLiteral(","));
            // The loss pane is zoomed in: its labels have decimals.
            const QStringList labels = plot->LevelLabels(plot == Plot() ? 0 : 1);
            QVERIFY2(labels.join(QLatin1Char(' ')).contains(QLatin1Char(',')) &&
                         !labels.join(QLatin1Char(' ')).contains(QLatin1Char('.')),
                     qPrintable(labels.join(QLatin1Char(' '))));
        }
        Child<QTabBar>("TabResults")->setCurrentIndex(1);
        Plot()->setFocus();
        QTest::keyClick(Plot(), Qt::Key_Home);
        QVERIFY2(QRegularExpression(QStringLiteral("^1 MHz: Loss \\d+,\\d{3} dB, Return loss in "
                                                   "\\d+,\\d dB, Return loss out \\d+,\\d dB$"))
                     .match(Plot()->Readout())
                     .hasMatch(),
                 qPrintable(Plot()->Readout()));
        Retype("EditLoss", QStringLiteral("6,5"));
        QVERIFY(!Marked(Child("EditLoss")));
        Retype("EditLoss", QStringLiteral("6.5"));
        QVERIFY(Marked(Child("EditLoss")));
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
        // The window draws the pad it searches: both lines of a balanced one, the bridge over
        // the bridged-T, the minimum-loss pad turned as its impedances turn it.
        for (Topology t : kAllTopologies) {
            Choose(t, QStringLiteral("600"),
                   Describe(t).impedances == Impedances::EqualOnly ? QString()
                                                                   : QStringLiteral("150"),
                   QStringLiteral("20"));
            const TPadDrawing *shown = Child<TPadDrawing>("PadDrawing");
            QCOMPARE(shown->PadTopology(), t);
            QCOMPARE(shown->PadShape().balanced, Describe(t).balanced);
            QCOMPARE(shown->PadShape().bridge.has_value(), t == Topology::BridgedT);
        }
        Choose(Topology::MinLoss, QStringLiteral("50"), QStringLiteral("75"));
        const TPadDrawing *drawing = Child<TPadDrawing>("PadDrawing");
        QCOMPARE(drawing->PadTopology(), Topology::MinLoss);
        QCOMPARE(drawing->PadShape().arms[0].kind, ArmKind::Shunt);
        Choose(Topology::H, QStringLiteral("600"), QStringLiteral("150"), QStringLiteral("12"));
        QVERIFY(drawing->PadShape().balanced);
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

    void everyFieldAndTheTableHaveAccessibleNames() {
        QList<QWidget *> widgets;
        for (QLineEdit *w : dialog->findChildren<QLineEdit *>())
            widgets << w;
        for (QComboBox *w : dialog->findChildren<QComboBox *>())
            widgets << w;
        for (QRadioButton *w : dialog->findChildren<QRadioButton *>())
            widgets << w;
        for (TResponsePlot *w : dialog->findChildren<TResponsePlot *>())
            widgets << w;
        widgets << Table() << Child<QCheckBox>("CheckPairs") << Child<TPadDrawing>("PadDrawing")
                << Child<QCheckBox>("CheckLog") << Tabs() << dialog->AdviceTable();
        // Fourteen fields, two lists, six topologies, two plots and the six above.
        QCOMPARE(widgets.size(), 30);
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
