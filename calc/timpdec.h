#pragma once

#include <QDialog>

#include <memory>

class QMenu;

namespace Ui {
class FormT;
}

// The symmetric T pad: series resistors R1 and R3 around the shunt resistor R2.
class TFormT : public QDialog {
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

    // The context menu of EditR1 and EditR3: it has no items, so the edit commands of those
    // two fields are never offered.
    QMenu *PopupMenu1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::FormT> ui;
};
