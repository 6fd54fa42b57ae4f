#include "dialogs/pimpedec.h"

#include "ui_pimpedec.h"

#include "calc/calcu.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

// What a key press types, as a character filter has to judge it. Keys that move the focus or
// the cursor, delete, or work the clipboard through Insert type nothing, whatever text the
// platform attaches (Delete comes with DEL on X11). Ctrl with a letter types the control
// character even where the platform reports the plain letter or no text at all.
QString TypedCharacters(const QKeyEvent *event) {
    const int key = event->key();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return {};
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QString(QChar(key - Qt::Key_A + 1));
        switch (key) {
        case Qt::Key_BracketLeft:
            return QString(QChar(0x1b));
        case Qt::Key_Backslash:
            return QString(QChar(0x1c));
        case Qt::Key_BracketRight:
            return QString(QChar(0x1d));
        case Qt::Key_Backspace:
            return QString(QChar(0x7f));
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QString(QChar('\n'));
        default:
            break;
        }
    }
    if (!event->text().isEmpty())
        return event->text();
    switch (key) {
    case Qt::Key_Backspace:
        return QString(QChar('\b'));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar('\r'));
    case Qt::Key_Escape:
        return QString(QChar(0x1b));
    default:
        return {};
    }
}

} // namespace

TFormPI::TFormPI(QWidget *owner) : TPadDialog(owner), ui(std::make_unique<Ui::FormPI>()) {
    ui->setupUi(this);
    // Key preview: the dialog judges every character typed into its controls before the
    // control with the focus does. Not in the context menu, which comes next.
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    SetUpPadDialog(ui->EditR1, {ui->EditR1, ui->EditR3}, {ui->Button1, ui->Button2, ui->Button3});
    NameFields(
        {ui->EditR1, ui->EditR2, ui->EditR3, ui->EditSource, ui->EditDestination, ui->EditDec},
        QStringLiteral("Shunt resistor"), QStringLiteral("Series resistor"));

    OnClick(ui->Button1, this, &TFormPI::Button1Click);
    OnClick(ui->Button3, this, &TFormPI::Button3Click);
    OnClick(ui->Button2, this, &TFormPI::Button2Click);
}

TFormPI::~TFormPI() = default;

void TFormPI::Button1Click() {
    const double Z = FieldValue(ui->EditSource);
    const double A = FieldValue(ui->EditDec);
    const PiPad pad = PiPadResistors(Z, A);
    const QString shunt = FieldText(pad.shunt);
    const QString series = FieldText(pad.series);
    ui->EditR1->setText(shunt);
    ui->EditR2->setText(series);
    ui->EditR3->setText(ui->EditR1->text());
}

void TFormPI::Button3Click() {
    const double Z = FieldValue(ui->EditSource);
    const double R3 = FieldValue(ui->EditR3);
    const double R2 = FieldValue(ui->EditR2);
    // R1 does not enter the attenuation, but a field that is not a number still fails.
    static_cast<void>(FieldValue(ui->EditR1));
    ui->EditDec->setText(FieldText(PiPadAttenuation(Z, R2, R3)));
}

void TFormPI::Button2Click() {
    reject();
}

void TFormPI::FormKeyPress(QObject * /*Sender*/, QChar &Key) {
    const char16_t c = Key.unicode();
    if (c == u'\b' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9'))
        return;
    Key = QChar();
}

bool TFormPI::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && FilterKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::InputMethod)
        FilterInputMethod(watched, static_cast<QInputMethodEvent *>(event));
    return TPadDialog::eventFilter(watched, event);
}

bool TFormPI::FilterKey(QObject *watched, QKeyEvent *event) {
    // Pressing a button with Enter or Space is a key action, not a typed character.
    if (qobject_cast<QPushButton *>(watched) && (IsEnter(event) || event->key() == Qt::Key_Space))
        return false;
    const QString typed = TypedCharacters(event);
    for (QChar c : typed) {
        FormKeyPress(watched, c);
        if (c.isNull())
            return true;
    }
    return false;
}

void TFormPI::FilterInputMethod(QObject *watched, QInputMethodEvent *event) {
    const QString commit = event->commitString();
    QString kept;
    for (QChar c : commit) {
        FormKeyPress(watched, c);
        if (!c.isNull())
            kept += c;
    }
    if (kept != commit)
        event->setCommitString(kept, event->replacementStart(), event->replacementLength());
}
