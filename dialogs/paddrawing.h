#pragma once

#include "calc/topology.h"

#include <QWidget>

// A small schematic of a pad, drawn from its topology's shape, with each resistor named as the
// table names its position: a balanced pad with both its lines, a bridge over the cascade, the
// minimum-loss pad turned to face the impedances it joins.
class TPadDrawing : public QWidget {
public:
    explicit TPadDrawing(QWidget *owner = nullptr);

    Topology PadTopology() const { return FTopology; }
    const Shape &PadShape() const { return FShape; }
    // The impedances only turn the minimum-loss pad (its series arm faces the higher one).
    void SetPad(Topology topology, double z1, double z2);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topology FTopology = kAllTopologies[0];
    Shape FShape = ShapeOf(kAllTopologies[0], 1.0, 1.0);
};
