/*
 * Dialog for the symmetric T pad: one button designs the series and shunt resistors from the
 * source impedance and attenuation, another computes the attenuation back from the three resistor
 * fields, and the third closes the dialog.
 */
#include "dialogs/timpdec.h"

#include "ui_timpdec.h"

#include "calc/calcu.h"

TFormT::TFormT(QWidget *owner) : TPadDialog(owner), ui(std::make_unique<Ui::FormT>()) {
    ui->setupUi(this);
    SetUpPadDialog(ui->EditR1, {ui->EditR1, ui->EditR3}, {ui->Button1, ui->Button2, ui->Button3});
    NameFields(
        {ui->EditR1, ui->EditR2, ui->EditR3, ui->EditSource, ui->EditDestination, ui->EditDec},
        QStringLiteral("Series resistor"), QStringLiteral("Shunt resistor"));
    OnClick(ui->Button1, this, &TFormT::Button1Click);
    OnClick(ui->Button3, this, &TFormT::Button3Click);
    OnClick(ui->Button2, this, &TFormT::Button2Click);
}

TFormT::~TFormT() = default;

void TFormT::Button1Click() {
    const double Z = FieldValue(ui->EditSource);
    const double A = FieldValue(ui->EditDec);
    // TPadResistors can throw one of the program's floating-point errors; no field has been
    // written yet, so the fields keep their old text.
    const TPad pad = TPadResistors(Z, A);
    const QString series = FieldText(pad.series);
    const QString shunt = FieldText(pad.shunt);
    ui->EditR1->setText(series);
    ui->EditR2->setText(shunt);
    // The pad is symmetric, so R3 repeats R1's text.
    ui->EditR3->setText(ui->EditR1->text());
}

void TFormT::Button3Click() {
    const double Z = FieldValue(ui->EditSource);
    const double R3 = FieldValue(ui->EditR3);
    const double R2 = FieldValue(ui->EditR2);
    const double R1 = FieldValue(ui->EditR1);
    // All three resistors are read separately, so an R3 edited apart from R1 is used as typed.
    ui->EditDec->setText(FieldText(TPadAttenuation(Z, R1, R2, R3)));
}

void TFormT::Button2Click() {
    reject();
}
