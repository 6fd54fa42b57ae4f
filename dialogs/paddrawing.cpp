#include "dialogs/paddrawing.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Laid out in font heights, so the drawing grows with the font at any scale. The width between
// the terminals; the height of the tallest pad (the bridged-T, whose bridge rides above it).
constexpr double SpanWidth = 13.0;
constexpr double BridgeRise = 2.2;
constexpr double PadHeight = 7.0;

bool SameArms(const Shape &a, const Shape &b) {
    if (a.count != b.count || a.bridge != b.bridge || a.balanced != b.balanced)
        return false;
    for (std::size_t i = 0; i < a.count; ++i) {
        if (a.arms[i].kind != b.arms[i].kind || a.arms[i].position != b.arms[i].position)
            return false;
    }
    return true;
}

QString TerminalText(const char *text) {
    return QCoreApplication::translate("TPadDrawing", text);
}

} // namespace

TPadDrawing::TPadDrawing(QWidget *owner) : QWidget(owner) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TPadDrawing::SetPad(Topology topology, double z1, double z2) {
    const Shape shape = ShapeOf(topology, z1, z2);
    if (topology == FTopology && SameArms(shape, FShape))
        return;
    FTopology = topology;
    FShape = shape;
    update();
}

QSize TPadDrawing::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const int u = metrics.height();
    const int labels = std::max(metrics.horizontalAdvance(TerminalText("in")),
                                metrics.horizontalAdvance(TerminalText("out")));
    return {int(SpanWidth * u) + 2 * (labels + u), int((PadHeight + BridgeRise) * u)};
}

void TPadDrawing::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const QColor paper = palette().color(QPalette::Window);
    const QFontMetricsF metrics(font());
    const double u = metrics.height();
    p.setPen(QPen(ink, std::max(1.0, u / 11.0)));

    const QString in = TerminalText("in"), out = TerminalText("out");
    const double margin = std::max(metrics.horizontalAdvance(in), metrics.horizontalAdvance(out));
    const double left = margin + u, right = width() - margin - u;
    const double bodyLong = 2.4 * u, bodyShort = 0.8 * u;

    // Rows from the top: the bridge, the signal line with the series names above it, the
    // return line; below it the ground or, in a balanced pad, the names of the second line's
    // resistors. Pads without a bridge sit in the middle of the room the bridged-T needs.
    const bool bridged = FShape.bridge.has_value();
    const double height = PadHeight * u + (bridged ? BridgeRise * u : 0.0);
    const double start = (this->height() - height) / 2;
    const double bridgeY = start + 1.6 * u;
    const double top = start + 1.6 * u + (bridged ? BridgeRise * u : 0.0);
    const double bottom = top + 3.6 * u;
    const double middle = (top + bottom) / 2;

    const TopologyInfo &info = Describe(FTopology);
    const auto name = [&](std::size_t position) {
        return QString::fromLatin1(info.positions[position].name);
    };
    const auto dot = [&](double x, double y) {
        p.save();
        p.setBrush(ink);
        p.drawEllipse(QPointF(x, y), 0.13 * u, 0.13 * u);
        p.restore();
    };
    // A resistor lying along a line, named above it (or below, on the second line).
    const auto horizontal = [&](double cx, double y, const QString &label, bool above) {
        p.drawRect(QRectF(cx - bodyLong / 2, y - bodyShort / 2, bodyLong, bodyShort));
        const double ly = above ? y - bodyShort / 2 - 1.1 * u : y + bodyShort / 2 + 0.1 * u;
        p.drawText(QRectF(cx - bodyLong, ly, 2 * bodyLong, u), Qt::AlignCenter, label);
    };
    const auto vertical = [&](double x, const QString &label) {
        p.drawLine(QPointF(x, top), QPointF(x, middle - bodyLong / 2));
        p.drawLine(QPointF(x, middle + bodyLong / 2), QPointF(x, bottom));
        p.drawRect(QRectF(x - bodyShort / 2, middle - bodyLong / 2, bodyShort, bodyLong));
        p.drawText(QRectF(x + 0.6 * u, middle - u / 2, 3 * u, u), Qt::AlignLeft | Qt::AlignVCenter,
                   label);
        dot(x, top);
        dot(x, bottom);
    };

    // The arms stand evenly along the pad; a series arm sits midway between the shunts (or
    // terminals) either side of it. The lines run between the series bodies; a balanced pad
    // has its series resistors in both lines, an unbalanced one a plain return line.
    const std::size_t n = FShape.count;
    const auto slot = [&](std::size_t i) {
        return left + (right - left) * double(i + 1) / double(n + 1);
    };
    double lineFrom = left;
    double firstBody = right, lastBody = left;
    for (std::size_t i = 0; i < n; ++i) {
        const Arm &arm = FShape.arms[i];
        switch (arm.kind) {
        case ArmKind::Shunt:
            vertical(slot(i), name(arm.position));
            break;
        case ArmKind::Series: {
            double from = left, to = right;
            for (std::size_t k = i; k-- > 0;) {
                if (FShape.arms[k].kind == ArmKind::Shunt) {
                    from = slot(k);
                    break;
                }
            }
            for (std::size_t k = i + 1; k < n; ++k) {
                if (FShape.arms[k].kind == ArmKind::Shunt) {
                    to = slot(k);
                    break;
                }
            }
            const double cx = (from + to) / 2;
            horizontal(cx, top, name(arm.position), true);
            p.drawLine(QPointF(lineFrom, top), QPointF(cx - bodyLong / 2, top));
            if (FShape.balanced) {
                horizontal(cx, bottom, name(arm.position), false);
                p.drawLine(QPointF(lineFrom, bottom), QPointF(cx - bodyLong / 2, bottom));
            }
            lineFrom = cx + bodyLong / 2;
            firstBody = std::min(firstBody, cx - bodyLong / 2);
            lastBody = std::max(lastBody, cx + bodyLong / 2);
            break;
        }
        }
    }
    p.drawLine(QPointF(lineFrom, top), QPointF(right, top));
    p.drawLine(QPointF(FShape.balanced ? lineFrom : left, bottom), QPointF(right, bottom));

    // The bridge joins the input and the output ahead of and after every series arm.
    if (FShape.bridge) {
        const double from = (left + firstBody) / 2, to = (lastBody + right) / 2;
        const double cx = (left + right) / 2;
        QPainterPath wire(QPointF(from, top));
        wire.lineTo(from, bridgeY);
        wire.lineTo(cx - bodyLong / 2, bridgeY);
        wire.moveTo(cx + bodyLong / 2, bridgeY);
        wire.lineTo(to, bridgeY);
        wire.lineTo(to, top);
        p.drawPath(wire);
        horizontal(cx, bridgeY, name(*FShape.bridge), true);
        dot(from, top);
        dot(to, top);
    }

    // An unbalanced pad's return line is the ground.
    if (!FShape.balanced) {
        const double x = (left + right) / 2, y = bottom + 0.5 * u;
        p.drawLine(QPointF(x, bottom), QPointF(x, y));
        for (int k = 0; k < 3; ++k) {
            const double half = (0.6 - 0.2 * k) * u, dy = y + 0.22 * k * u;
            p.drawLine(QPointF(x - half, dy), QPointF(x + half, dy));
        }
        dot(x, bottom);
    }

    // Terminals: in on the left, out on the right, a pair on each side.
    p.save();
    p.setBrush(paper);
    const double r = 0.2 * u;
    for (double x : {left, right})
        for (double y : {top, bottom})
            p.drawEllipse(QPointF(x, y), r, r);
    p.restore();
    p.drawText(QRectF(0, middle - u / 2, left - 0.5 * u, u), Qt::AlignRight | Qt::AlignVCenter, in);
    p.drawText(QRectF(right + 0.5 * u, middle - u / 2, width() - right - 0.5 * u, u),
               Qt::AlignLeft | Qt::AlignVCenter, out);
}
