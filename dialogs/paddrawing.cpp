#include "dialogs/paddrawing.h"

#include <QPainter>

namespace {

// The drawing is laid out on a grid of this many font heights, so it grows with the font at
// any scale.
constexpr double GridWidth = 14.0;
constexpr double GridHeight = 6.0;

} // namespace

TPadDrawing::TPadDrawing(QWidget *owner) : QWidget(owner) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TPadDrawing::SetTopology(Topology topology) {
    if (topology == FTopology)
        return;
    FTopology = topology;
    update();
}

QSize TPadDrawing::sizeHint() const {
    const int h = fontMetrics().height();
    return {int(GridWidth * h), int(GridHeight * h)};
}

void TPadDrawing::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    p.setPen(QPen(ink, 1.5));

    const double u = fontMetrics().height();
    const double left = 1.2 * u, right = width() - 1.2 * u;
    const double top = 1.6 * u, bottom = height() - 1.5 * u;
    const double bodyLong = 2.4 * u, bodyShort = 0.8 * u;

    const TopologyInfo &info = Describe(FTopology);
    const Shape shape = ShapeOf(FTopology, 1.0, 1.0);
    const auto name = [&](std::size_t position) {
        return QString::fromLatin1(info.positions[position].name);
    };
    auto horizontal = [&](double cx, const QString &label) {
        p.drawRect(QRectF(cx - bodyLong / 2, top - bodyShort / 2, bodyLong, bodyShort));
        p.drawText(QRectF(cx - bodyLong, top - 1.6 * u, 2 * bodyLong, u), Qt::AlignCenter, label);
    };
    auto vertical = [&](double x, const QString &label) {
        const double cy = (top + bottom) / 2;
        p.drawLine(QPointF(x, top), QPointF(x, cy - bodyLong / 2));
        p.drawLine(QPointF(x, cy + bodyLong / 2), QPointF(x, bottom));
        p.drawRect(QRectF(x - bodyShort / 2, cy - bodyLong / 2, bodyShort, bodyLong));
        p.drawText(QRectF(x + 0.6 * u, cy - u / 2, 2.5 * u, u), Qt::AlignLeft | Qt::AlignVCenter,
                   label);
    };

    // The arms stand evenly along the pad; a series arm sits midway between the shunts (or
    // terminals) either side of it, and the rail runs between the series bodies.
    const std::size_t n = shape.count;
    const auto slot = [&](std::size_t i) {
        return left + (right - left) * double(i + 1) / double(n + 1);
    };
    double railFrom = left;
    for (std::size_t i = 0; i < n; ++i) {
        const Arm &arm = shape.arms[i];
        switch (arm.kind) {
        case ArmKind::Shunt:
            vertical(slot(i), name(arm.position));
            break;
        case ArmKind::Series: {
            double from = left, to = right;
            for (std::size_t k = i; k-- > 0;) {
                if (shape.arms[k].kind == ArmKind::Shunt) {
                    from = slot(k);
                    break;
                }
            }
            for (std::size_t k = i + 1; k < n; ++k) {
                if (shape.arms[k].kind == ArmKind::Shunt) {
                    to = slot(k);
                    break;
                }
            }
            const double cx = (from + to) / 2;
            horizontal(cx, name(arm.position));
            p.drawLine(QPointF(railFrom, top), QPointF(cx - bodyLong / 2, top));
            railFrom = cx + bodyLong / 2;
            break;
        }
        }
    }
    p.drawLine(QPointF(railFrom, top), QPointF(right, top));
    p.drawLine(QPointF(left, bottom), QPointF(right, bottom));

    // Terminals: in on the left, out on the right.
    p.setBrush(palette().color(QPalette::Window));
    const double r = 0.2 * u;
    for (double x : {left, right})
        for (double y : {top, bottom})
            p.drawEllipse(QPointF(x, y), r, r);
    p.drawText(QRectF(left - 1.2 * u, bottom + 0.3 * u, 2.4 * u, u), Qt::AlignCenter,
               QStringLiteral("in"));
    p.drawText(QRectF(right - 1.2 * u, bottom + 0.3 * u, 2.4 * u, u), Qt::AlignCenter,
               QStringLiteral("out"));
}
