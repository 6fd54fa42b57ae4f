#pragma once

#include "calc/topology.h"

#include <QWidget>

// A small schematic of a pad, drawn from its topology's shape, with each resistor named as the
// table names its position.
class TPadDrawing : public QWidget {
public:
    explicit TPadDrawing(QWidget *owner = nullptr);

    Topology PadTopology() const { return FTopology; }
    void SetTopology(Topology topology);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topology FTopology = kAllTopologies[0];
};
