/*
 * Sets up the parts the pi and T pad dialogs share: the frame, font and position, an empty context
 * menu on the two equal resistor fields, accessible names, guarded button handlers and number
 * parsing. Subclasses call SetUpPadDialog once their layout exists; it records the first field for
 * showEvent and installs this dialog as event filter on the buttons. Key handling is split in two:
 * eventFilter turns Enter on a button into a click, while keyPressEvent stops Escape, Enter and
 * Return from closing the dialog or pressing a default button.
 */
#include "dialogs/paddialog.h"

#include "calc/numtext.h"
#include "platform/application.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

TPadDialog::TPadDialog(QWidget *owner) : QDialog(owner) {}

void TPadDialog::SetUpPadDialog(QLineEdit *firstEdit, std::initializer_list<QLineEdit *> popupEdits,
                                std::initializer_list<QPushButton *> buttons) {
    // Kept for showEvent; until this runs, showEvent does nothing.
    FFirstEdit = firstEdit;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetLayoutFont(this, 16);
    move(251, 194);

    // Qt's buttons react to Enter only when they may become the default button, which ours
    // must not.
    for (QPushButton *button : buttons)
        button->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The edits send customContextMenuRequested only under Qt::CustomContextMenu policy; the
    // position arrives in edit coordinates and is mapped to the screen.
    for (QLineEdit *edit : popupEdits) {
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit](const QPoint &pos) { PopupMenu1->popup(edit->mapToGlobal(pos)); });
    }
}

// The destination-side field R3 is named as a second R1, since the pad keeps the two equal.
void TPadDialog::NameFields(const TPadFields &f, const QString &outer, const QString &middle) {
    const auto name = [](QLineEdit *edit, const QString &text, const QString &description) {
        edit->setAccessibleName(text);
        edit->setAccessibleDescription(description);
    };
    name(f.R1, QStringLiteral("R1 (source side)"),
         outer + QStringLiteral(" at the source side, in ohms"));
    name(f.R3, QStringLiteral("R1 (destination side)"),
         outer + QStringLiteral(" at the destination side, in ohms; equal to R1"));
    name(f.R2, QStringLiteral("R2"), middle + QStringLiteral(", in ohms"));
    name(f.Source, QStringLiteral("Source"), QStringLiteral("Source impedance, in ohms"));
    name(f.Destination, QStringLiteral("Destination"),
         QStringLiteral("Destination impedance, in ohms; not used: taken equal to the source"));
    name(f.Dec, QStringLiteral("attenuation (dB)"),
         QStringLiteral("Attenuation in decibels; a loss is negative"));
}

// The handler is moved into the connection, so each click runs the same copy through RunGuarded.
void TPadDialog::ConnectClicked(QPushButton *button, std::function<void()> handler) {
    connect(button, &QPushButton::clicked, this,
            [handler = std::move(handler)] { RunGuarded(handler); });
}

double TPadDialog::FieldValue(const QLineEdit *edit) {
    return ParseNumber(edit->text().toStdString());
}

QString TPadDialog::FieldText(double x) {
    return QString::fromStdString(FormatOneDecimal(x));
}

// The keypad flag is masked out, so keypad Enter counts, while Shift+Return or Ctrl+Enter do not.
bool TPadDialog::IsEnter(const QKeyEvent *event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// A subclass that filters every child still lands here; only a button that gets Enter is clicked,
// and the press is consumed so it goes no further.
bool TPadDialog::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && IsEnter(static_cast<QKeyEvent *>(event))) {
            button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TPadDialog::keyPressEvent(QKeyEvent *event) {
    // No default or cancel button: Escape, Enter and Return neither close nor compute.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ignored without calling QDialog's handler, which would reject on Escape and press a
        // default button on Enter.
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TPadDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A spontaneous show, such as restoring a minimized window, leaves the focus and selection
    // where the user left them.
    if (event->spontaneous() || !FFirstEdit)
        return;
    // Typing replaces the first field.
    FFirstEdit->setFocus(Qt::OtherFocusReason);
    FFirstEdit->selectAll();
}
