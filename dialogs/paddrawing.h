#pragma once

#include "calc/padnetwork.h"

#include <QWidget>

// A small schematic of a pi or T pad with its resistors named R1, R2 and R3, as the pad
// dialogs name them.
class TPadDrawing : public QWidget {
public:
    explicit TPadDrawing(QWidget *owner = nullptr);

    PadKind Kind() const { return FKind; }
    void SetKind(PadKind kind);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    PadKind FKind = PadKind::Pi;
};
