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

void TPadDrawing::SetKind(PadKind kind) {
    if (kind == FKind)
        return;
    FKind = kind;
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

    auto horizontal = [&](double x0, double x1, double cx, const QString &name) {
        p.drawLine(QPointF(x0, top), QPointF(cx - bodyLong / 2, top));
        p.drawLine(QPointF(cx + bodyLong / 2, top), QPointF(x1, top));
        p.drawRect(QRectF(cx - bodyLong / 2, top - bodyShort / 2, bodyLong, bodyShort));
        p.drawText(QRectF(cx - bodyLong, top - 1.6 * u, 2 * bodyLong, u), Qt::AlignCenter, name);
    };
    auto vertical = [&](double x, const QString &name) {
        const double cy = (top + bottom) / 2;
        p.drawLine(QPointF(x, top), QPointF(x, cy - bodyLong / 2));
        p.drawLine(QPointF(x, cy + bodyLong / 2), QPointF(x, bottom));
        p.drawRect(QRectF(x - bodyShort / 2, cy - bodyLong / 2, bodyShort, bodyLong));
        p.drawText(QRectF(x + 0.6 * u, cy - u / 2, 2.5 * u, u), Qt::AlignLeft | Qt::AlignVCenter,
                   name);
    };

    const double mid = (left + right) / 2;
    const double a = left + 0.28 * (right - left), b = right - 0.28 * (right - left);
    if (FKind == PadKind::Pi) {
        horizontal(left, right, mid, QStringLiteral("R2"));
        vertical(a, QStringLiteral("R1"));
        vertical(b, QStringLiteral("R3"));
    } else {
        horizontal(left, mid, (left + mid) / 2, QStringLiteral("R1"));
        horizontal(mid, right, (mid + right) / 2, QStringLiteral("R3"));
        vertical(mid, QStringLiteral("R2"));
    }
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
