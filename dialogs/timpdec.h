#pragma once

#include "dialogs/paddialog.h"

#include <memory>

namespace Ui {
class FormT;
}

// The symmetric T pad: series resistors R1 and R3 around the shunt resistor R2.
class TFormT : public TPadDialog {
    Q_OBJECT

public:
    explicit TFormT(QWidget *owner);
    ~TFormT() override;

    // Compute the resistors from the impedance and the attenuation.
    void Button1Click();
    // Compute the attenuation from the resistors.
    void Button3Click();
    // Exit.
    void Button2Click();

private:
    std::unique_ptr<Ui::FormT> ui;
};
