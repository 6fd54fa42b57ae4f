#pragma once

#include "dialogs/paddialog.h"

#include <QChar>

#include <memory>

namespace Ui {
class FormPI;
}

// The symmetric pi pad: shunt resistors R1 and R3 around the series resistor R2. Only numbers
// can be typed into it; see FormKeyPress.
class TFormPI : public TPadDialog {
    Q_OBJECT

public:
    explicit TFormPI(QWidget *owner);
    ~TFormPI() override;

    // Compute the resistors from the impedance and the attenuation.
    void Button1Click();
    // Compute the attenuation from the resistors.
    void Button3Click();
    // Exit.
    void Button2Click();

    // Sees every character typed anywhere in the dialog before the focused control does; a
    // character set to the null character is dropped.
    void FormKeyPress(QObject *Sender, QChar &Key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool FilterKey(QObject *watched, QKeyEvent *event);
    void FilterInputMethod(QObject *watched, QInputMethodEvent *event);

    std::unique_ptr<Ui::FormPI> ui;
};
