/*
 * A fixed-size dialog for the symmetric T pad that works in both directions: the first button
 * reads the impedance and attenuation fields and fills R1, R2 and R3, and the third reads the
 * resistor fields and fills the attenuation. Values are parsed with ParseNumber and shown with
 * FormatOneDecimal, and every click runs its handler through RunGuarded. Key handling is split
 * between two overrides. The event filter turns an unmodified Enter or Return on a focused button
 * into a click, and keyPressEvent keeps the dialog from treating those keys, or Escape, as accept
 * or close.
 */
#include "timpdec.h"

#include "ui_timpdec.h"

#include "application.h"
#include "calcu.h"
#include "numtext.h"

#include <QKeyEvent>
#include <QMenu>
#include <QShowEvent>

namespace {

double FieldValue(const QLineEdit *edit) {
    return ParseNumber(edit->text().toStdString());
}

QString FieldText(double x) {
    return QString::fromStdString(FormatOneDecimal(x));
}

// Qt sets KeypadModifier on the keypad's Enter, so it is masked out, while Shift, Ctrl or any
// other modifier still makes the key not count.
bool IsEnter(const QKeyEvent *event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TFormT::TFormT(QWidget *owner) : QDialog(owner), ui(std::make_unique<Ui::FormT>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetLayoutFont(this, 16);
    move(251, 194);

    // Qt's buttons react to Enter only when they may become the default button, which ours
    // must not.
    for (QPushButton *button : {ui->Button1, ui->Button2, ui->Button3})
        button->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (QLineEdit *edit : {ui->EditR1, ui->EditR3}) {
        connect(edit, &QWidget::customContextMenuRequested, this,
                [this, edit](const QPoint &pos) { PopupMenu1->popup(edit->mapToGlobal(pos)); });
    }

    // All three buttons reach their handlers through RunGuarded, whether they are clicked or
    // triggered by Enter through the event filter.
    connect(ui->Button1, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { Button1Click(); }); });
    connect(ui->Button3, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { Button3Click(); }); });
    connect(ui->Button2, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { Button2Click(); }); });
}

TFormT::~TFormT() = default;

void TFormT::Button1Click() {
    const double Z = FieldValue(ui->EditSource);
    const double A = FieldValue(ui->EditDec);
    const TPad pad = TPadResistors(Z, A);
    const QString series = FieldText(pad.series);
    const QString shunt = FieldText(pad.shunt);
    ui->EditR1->setText(series);
    ui->EditR2->setText(shunt);
    // R3 copies R1's displayed text rather than formatting pad.series again, so both series fields
    // always show the same string.
    ui->EditR3->setText(ui->EditR1->text());
}

void TFormT::Button3Click() {
    const double Z = FieldValue(ui->EditSource);
    // The three resistors are read separately, so unequal R1 and R3 entries go to TPadAttenuation
    // as typed.
    const double R3 = FieldValue(ui->EditR3);
    const double R2 = FieldValue(ui->EditR2);
    const double R1 = FieldValue(ui->EditR1);
    ui->EditDec->setText(FieldText(TPadAttenuation(Z, R1, R2, R3)));
}

void TFormT::Button2Click() {
    reject();
}

bool TFormT::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && IsEnter(static_cast<QKeyEvent *>(event))) {
            // click() emits clicked, so the same guarded handler runs as for a mouse click;
            // returning true keeps the key from reaching the button and the dialog's
            // keyPressEvent.
            button->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormT::keyPressEvent(QKeyEvent *event) {
    // No default or cancel button: Escape, Enter and Return neither close nor compute.
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returning without calling QDialog::keyPressEvent skips QDialog's own handling, which
        // would reject on Escape and press a default button on Enter.
        event->ignore();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFormT::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, so focus and selection are reset only when the program itself shows the dialog.
    if (event->spontaneous())
        return;
    // Typing replaces the first field.
    ui->EditR1->setFocus(Qt::OtherFocusReason);
    ui->EditR1->selectAll();
}
