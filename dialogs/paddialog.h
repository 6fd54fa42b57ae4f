#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>

class QLineEdit;
class QMenu;
class QPushButton;

// What the pi and T pad dialogs have in common: a fixed dialog frame at its designed place, no
// default or cancel button, an empty context menu for the two equal resistors, and the first
// field focused and selected on opening.
class TPadDialog : public QDialog {
    Q_OBJECT

public:
    // The context menu of EditR1 and EditR3: it has no items, so the edit commands of those
    // two fields are never offered.
    QMenu *PopupMenu1 = nullptr;

protected:
    explicit TPadDialog(QWidget *owner);

    // The six fields of a pad dialog, as screen readers name them.
    struct TPadFields {
        QLineEdit *R1, *R2, *R3, *Source, *Destination, *Dec;
    };
    // Gives the fields accessible names and descriptions; outer and middle say what R1 (and
    // R3) and R2 are ("Shunt resistor", "Series resistor"). Nothing visible changes.
    static void NameFields(const TPadFields &fields, const QString &outer, const QString &middle);

    // Call once the layout is built.
    void SetUpPadDialog(QLineEdit *firstEdit, std::initializer_list<QLineEdit *> popupEdits,
                        std::initializer_list<QPushButton *> buttons);

    // Connects a button to a handler; what the handler throws goes to the error display.
    template <class Dialog>
    void OnClick(QPushButton *button, Dialog *dialog, void (Dialog::*handler)());

    static double FieldValue(const QLineEdit *edit);
    static QString FieldText(double x);
    // Enter or Return without modifiers other than the keypad's.
    static bool IsEnter(const QKeyEvent *event);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void ConnectClicked(QPushButton *button, std::function<void()> handler);

    QLineEdit *FFirstEdit = nullptr;
};

template <class Dialog>
void TPadDialog::OnClick(QPushButton *button, Dialog *dialog, void (Dialog::*handler)()) {
    ConnectClicked(button, [dialog, handler] { (dialog->*handler)(); });
}
