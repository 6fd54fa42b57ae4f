#include "controls/responseplot.h"

#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace {

constexpr qreal NaN = std::numeric_limits<qreal>::quiet_NaN();
constexpr qreal CurveWidth = 2.0;
constexpr qreal DotRadius = 3.5;

// Curve colours for a light and a dark background: told apart by hue, and each with a contrast
// of at least 3:1 against white or near-black respectively.
const QColor LightSet[] = {QColor(0x1f, 0x5f, 0xc4), QColor(0xd1, 0x4a, 0x0b),
                           QColor(0x1b, 0x85, 0x3f), QColor(0x9b, 0x35, 0xb0),
                           QColor(0xb0, 0x1d, 0x4a), QColor(0x00, 0x7c, 0x89),
                           QColor(0x7a, 0x5c, 0x00), QColor(0x5a, 0x5a, 0x5a)};
const QColor DarkSet[] = {QColor(0x6c, 0xa8, 0xff), QColor(0xff, 0x8c, 0x4d),
                          QColor(0x52, 0xd0, 0x86), QColor(0xd0, 0x8c, 0xf2),
                          QColor(0xff, 0x73, 0xa3), QColor(0x4d, 0xd2, 0xe0),
                          QColor(0xe0, 0xc2, 0x5c), QColor(0xb4, 0xb4, 0xb4)};
constexpr int SetSize = int(std::size(LightSet));

QColor Mix(const QColor &a, const QColor &b, qreal t) {
    return QColor::fromRgbF(float(a.redF() * t + b.redF() * (1 - t)),
                            float(a.greenF() * t + b.greenF() * (1 - t)),
                            float(a.blueF() * t + b.blueF() * (1 - t)));
}

// A 1 px line down the middle of a pixel, so that it stays one pixel (two at 2x) wide.
qreal Crisp(qreal v) {
    return std::floor(v) + 0.5;
}

// How far hz lies along an axis from lo to hi: 0 at lo, 1 at hi.
double Across(double hz, double lo, double hi, TFrequencyScale scale) {
    return scale == TFrequencyScale::Logarithmic ? std::log(hz / lo) / std::log(hi / lo)
                                                 : (hz - lo) / (hi - lo);
}

int LevelCount(const TLevelScale &s) {
    return int(std::lround((s.Hi - s.Lo) / s.Step)) + 1;
}

QString ValueText(double value, const QString &unit) {
    if (std::isnan(value))
        return QStringLiteral("\u2014");
    if (std::isinf(value))
        return (value > 0 ? QStringLiteral("\u221e ") : QStringLiteral("-\u221e ")) + unit;
    return QString::number(value, 'f', 1) + QLatin1Char(' ') + unit;
}

} // namespace

TResponsePlot::TResponsePlot(QWidget *owner) : QWidget(owner) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(tr("Frequency response"));
}

bool TResponsePlot::SetData(std::vector<double> frequencies, std::vector<TResponseCurve> curves) {
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const double f = frequencies[i];
        if (!std::isfinite(f) || !(f > 0) || (i > 0 && !(f > frequencies[i - 1])))
            return false;
    }
    for (const TResponseCurve &c : curves) {
        if (c.Values.size() != frequencies.size())
            return false;
    }
    FFrequencies = std::move(frequencies);
    FCurves = std::move(curves);
    Invalidate();
    return true;
}

void TResponsePlot::Clear() {
    SetData({}, {});
}

QColor TResponsePlot::CurveColour(int index) const {
    if (index < 0 || index >= int(FCurves.size()))
        return QColor();
    if (FCurves[std::size_t(index)].Colour.isValid())
        return FCurves[std::size_t(index)].Colour;
    const QColor *set = palette().color(QPalette::Base).lightnessF() < 0.5 ? DarkSet : LightSet;
    return set[index % SetSize];
}

void TResponsePlot::SetFrequencyScale(TFrequencyScale value) {
    if (value == FScale)
        return;
    FScale = value;
    Invalidate();
}

void TResponsePlot::SetLevelUnit(const QString &value) {
    if (value == FLevelUnit)
        return;
    FLevelUnit = value;
    Invalidate();
}

QRectF TResponsePlot::PlotArea() const {
    return Layout().Plot;
}

TLevelScale TResponsePlot::LevelAxis() const {
    return Layout().Y;
}

const std::vector<TFrequencyTick> &TResponsePlot::FrequencyAxis() const {
    return Layout().XTicks;
}

QImage TResponsePlot::Image() const {
    return Image(devicePixelRatioF());
}

QImage TResponsePlot::Image(qreal dpr) const {
    if (!(dpr > 0))
        dpr = 1;
    QImage image((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // Text at the size the screen shows it, which the layout was measured for.
    image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter p(&image);
    Paint(p, MakeLayout(size(), false), false);
    return image;
}

void TResponsePlot::CopyImage() const {
    QGuiApplication::clipboard()->setImage(Image());
}

QSize TResponsePlot::sizeHint() const {
    const int h = fontMetrics().height();
    return {36 * h, 22 * h};
}

QSize TResponsePlot::minimumSizeHint() const {
    const int h = fontMetrics().height();
    return {16 * h, 10 * h};
}

void TResponsePlot::paintEvent(QPaintEvent *) {
    QPainter p(this);
    Paint(p, Layout(), true);
}

void TResponsePlot::resizeEvent(QResizeEvent *) {
    Invalidate();
}

void TResponsePlot::changeEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        Invalidate();
        break;
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TResponsePlot::mouseMoveEvent(QMouseEvent *event) {
    const QPointF pos = event->position();
    PlaceCursor(Layout().Plot.contains(pos) ? pos.x() : NaN);
    QWidget::mouseMoveEvent(event);
}

void TResponsePlot::leaveEvent(QEvent *event) {
    PlaceCursor(NaN);
    QWidget::leaveEvent(event);
}

void TResponsePlot::Invalidate() {
    FLayoutValid = false;
    update();
    // A cursor that stays where the mouse is reads the new layout and data at once.
    PlaceCursor(FCursorX);
}

const TResponsePlot::TLayout &TResponsePlot::Layout() const {
    if (!FLayoutValid || FLayout.Size != QSizeF(size())) {
        FLayout = MakeLayout(size(), true);
        FLayoutValid = true;
    }
    return FLayout;
}

double TResponsePlot::XOf(const TLayout &l, double hz) const {
    return l.Plot.left() + Across(hz, l.XLo, l.XHi, FScale) * l.Plot.width();
}

double TResponsePlot::YOf(const TLayout &l, double level) const {
    return l.Plot.bottom() - (level - l.Y.Lo) / (l.Y.Hi - l.Y.Lo) * l.Plot.height();
}

int TResponsePlot::LayOutLegend(TLayout &l, qreal right, qreal top, qreal width) const {
    const QFontMetricsF fm(font());
    const qreal lh = std::ceil(fm.height());
    const qreal swatch = 1.6 * lh, inner = 0.4 * lh, spacing = 1.4 * lh;
    l.Swatches.clear();
    l.Names.clear();
    // Rows fill from the left and then move over to end at the plot's right edge, which keeps
    // them clear of the unit over the level axis.
    int rows = 0;
    std::size_t rowStart = 0;
    qreal x = 0;
    const auto endRow = [&] {
        const qreal shift = right - (x - spacing);
        for (std::size_t i = rowStart; i < l.Names.size(); ++i) {
            l.Swatches[i].translate(shift, 0);
            l.Names[i].Rect.translate(shift, 0);
        }
        rowStart = l.Names.size();
    };
    for (const TResponseCurve &c : FCurves) {
        const qreal textWidth = fm.horizontalAdvance(c.Name);
        const qreal entry = swatch + inner + textWidth;
        if (rows == 0 || (x > 0 && x + entry > width)) {
            if (rows > 0)
                endRow();
            x = 0;
            ++rows;
        }
        const qreal y = top + (rows - 1) * lh;
        l.Swatches.emplace_back(x, y + lh / 2, x + swatch, y + lh / 2);
        l.Names.push_back({QRectF(x + swatch + inner, y, textWidth + 1, lh), c.Name});
        x += entry + spacing;
    }
    if (rows > 0)
        endRow();
    return std::max(rows, 1);
}

TResponsePlot::TLayout TResponsePlot::MakeLayout(QSizeF size, bool withReadout) const {
    TLayout l;
    l.Size = size;
    l.Empty = FFrequencies.empty() || FCurves.empty();
    const QFontMetricsF fm(font());
    const qreal lh = std::ceil(fm.height());
    const qreal pad = std::round(0.6 * lh);
    const qreal gap = std::round(0.4 * lh);
    const qreal w = size.width(), h = size.height();

    if (l.Empty) {
        l.Plot = QRectF(pad, pad, std::max<qreal>(0, w - 2 * pad), std::max<qreal>(0, h - 2 * pad));
        return l;
    }

    l.XLo = FFrequencies.front();
    l.XHi = FFrequencies.back();
    if (l.XLo == l.XHi) {
        // One point: a decade around it, or a band either side, so that it has somewhere to be.
        if (FScale == TFrequencyScale::Logarithmic) {
            l.XLo /= std::sqrt(10.0);
            l.XHi *= std::sqrt(10.0);
        } else {
            l.XLo *= 0.5;
            l.XHi *= 1.5;
        }
    }
    // A linear axis starts at 0 Hz when the data start near it, as the level axis does at 0 dB.
    if (FScale == TFrequencyScale::Linear && l.XLo < l.XHi - l.XLo)
        l.XLo = 0;
    double dataLo = std::numeric_limits<double>::infinity(), dataHi = -dataLo;
    for (const TResponseCurve &c : FCurves) {
        for (double v : c.Values) {
            if (std::isfinite(v)) {
                dataLo = std::min(dataLo, v);
                dataHi = std::max(dataHi, v);
            }
        }
    }
    if (dataLo > dataHi)
        dataLo = dataHi = 0;

    const qreal bottomBand = gap + lh + (withReadout ? gap + lh : 0) + pad;
    const QString unit = FLevelUnit;
    const qreal unitWidth = fm.horizontalAdvance(unit);
    const qreal typicalLabel = fm.horizontalAdvance(QStringLiteral("000 MHz"));

    // The legend's rows depend on the plot's left edge, which depends on the level labels,
    // which depend on the plot's height, which depends on the legend's rows: a second pass
    // settles it.
    int rows = 1;
    qreal left = 0, right = 0, top = 0, plotHeight = 0;
    for (int pass = 0; pass < 2; ++pass) {
        top = pad + rows * lh + std::round(0.9 * lh);
        plotHeight = std::max<qreal>(1, std::floor(h - top - bottomBand));
        const int yTicks = std::max(2, int(plotHeight / (1.8 * lh)) + 1);
        l.Y = LevelScale(dataLo, dataHi, yTicks);
        qreal labelWidth = unitWidth;
        for (int i = 0; i < LevelCount(l.Y); ++i) {
            const double v = l.Y.Lo + i * l.Y.Step;
            labelWidth = std::max(labelWidth, fm.horizontalAdvance(LevelText(v, l.Y.Step)));
        }
        left = pad + labelWidth + gap;

        const qreal guessWidth = std::max<qreal>(1, w - left - pad);
        const int xTicks = std::max(2, int(guessWidth / (1.2 * typicalLabel)));
        l.XTicks = FrequencyTicks(l.XLo, l.XHi, FScale, xTicks);
        // Room for half of the end labels beyond the plot's sides.
        right = pad;
        for (const TFrequencyTick &t : l.XTicks) {
            if (t.Label.isEmpty())
                continue;
            const qreal half = fm.horizontalAdvance(t.Label) / 2;
            const qreal at = Across(t.Hz, l.XLo, l.XHi, FScale);
            left = std::max(left, pad + half - at * guessWidth);
            right = std::max(right, pad + half - (1 - at) * guessWidth);
        }
        left = std::ceil(left);
        right = std::ceil(right);

        const int needed = LayOutLegend(l, w - right, pad, w - left - right);
        if (needed == rows)
            break;
        rows = needed;
    }
    l.Plot = QRectF(left, top, std::max<qreal>(1, w - left - right), plotHeight);
    l.Unit = {QRectF(pad, pad, left - gap - pad, lh), unit};

    const qreal decadeWidth =
        FScale == TFrequencyScale::Logarithmic ? l.Plot.width() / std::log10(l.XHi / l.XLo) : 0;
    for (const TFrequencyTick &t : l.XTicks) {
        // Minor lines that would crowd into a grey band are left out.
        if (t.Major || !t.Label.isEmpty() || decadeWidth >= 3 * lh)
            l.XGrid.emplace_back(Crisp(XOf(l, t.Hz)), t.Major);
    }
    // Labels in order of rank, each only where it clears those already placed and the edges.
    std::vector<const TFrequencyTick *> ranked;
    for (const TFrequencyTick &t : l.XTicks) {
        if (t.Major && !t.Label.isEmpty())
            ranked.push_back(&t);
    }
    for (const TFrequencyTick &t : l.XTicks) {
        if (!t.Major && !t.Label.isEmpty())
            ranked.push_back(&t);
    }
    const qreal clearance = 0.8 * lh;
    for (const TFrequencyTick *t : ranked) {
        const qreal textWidth = fm.horizontalAdvance(t->Label);
        const QRectF rect(XOf(l, t->Hz) - textWidth / 2, l.Plot.bottom() + gap, textWidth, lh);
        if (rect.left() < 0 || rect.right() > w)
            continue;
        const QRectF room = rect.adjusted(-clearance, 0, clearance, 0);
        if (std::none_of(l.XLabels.begin(), l.XLabels.end(),
                         [&](const TText &o) { return o.Rect.intersects(room); }))
            l.XLabels.push_back({rect, t->Label});
    }

    for (int i = 0; i < LevelCount(l.Y); ++i) {
        const double v = l.Y.Lo + i * l.Y.Step;
        const qreal y = YOf(l, v);
        l.YGrid.push_back(Crisp(y));
        l.YLabels.push_back(
            {QRectF(pad, y - lh / 2, left - gap - pad, lh), LevelText(v, l.Y.Step)});
    }

    l.Xs.reserve(FFrequencies.size());
    for (double f : FFrequencies)
        l.Xs.push_back(XOf(l, f));
    for (const TResponseCurve &c : FCurves) {
        std::vector<QPolygonF> runs;
        QPolygonF run;
        for (std::size_t i = 0; i < c.Values.size(); ++i) {
            const double v = c.Values[i];
            if (std::isnan(v)) {
                if (!run.isEmpty())
                    runs.push_back(std::exchange(run, QPolygonF()));
                continue;
            }
            const qreal y = std::isfinite(v) ? YOf(l, v) : v > 0 ? l.Plot.top() : l.Plot.bottom();
            run.append(QPointF(l.Xs[i], y));
        }
        if (!run.isEmpty())
            runs.push_back(run);
        l.Runs.push_back(std::move(runs));
    }

    if (withReadout)
        l.ReadoutRect = QRectF(left, l.Plot.bottom() + gap + lh + gap, w - left - right, lh);
    return l;
}

void TResponsePlot::Paint(QPainter &p, const TLayout &l, bool withCursor) const {
    const QPalette &pal = palette();
    const QColor base = pal.color(QPalette::Base);
    const QColor text = pal.color(QPalette::Text);
    p.fillRect(QRectF(QPointF(0, 0), l.Size), base);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());

    const QRectF frame(Crisp(l.Plot.left()), Crisp(l.Plot.top()),
                       Crisp(l.Plot.right()) - Crisp(l.Plot.left()),
                       Crisp(l.Plot.bottom()) - Crisp(l.Plot.top()));
    if (l.Empty) {
        p.setPen(QPen(Mix(text, base, 0.4), 1));
        p.drawRect(frame);
        p.setPen(pal.color(QPalette::PlaceholderText));
        p.drawText(l.Plot, Qt::AlignCenter, tr("No data"));
        return;
    }

    const QColor minor = Mix(text, base, 0.08), major = Mix(text, base, 0.2);
    p.setPen(QPen(minor, 1));
    for (const auto &[x, isMajor] : l.XGrid) {
        if (!isMajor)
            p.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    }
    p.setPen(QPen(major, 1));
    for (const auto &[x, isMajor] : l.XGrid) {
        if (isMajor)
            p.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    }
    for (qreal y : l.YGrid)
        p.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    p.setPen(QPen(Mix(text, base, 0.45), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);

    p.setPen(text);
    for (const TText &t : l.XLabels)
        p.drawText(t.Rect, Qt::AlignCenter, t.Text);
    for (const TText &t : l.YLabels)
        p.drawText(t.Rect, Qt::AlignRight | Qt::AlignVCenter, t.Text);
    p.drawText(l.Unit.Rect, Qt::AlignRight | Qt::AlignVCenter, l.Unit.Text);
    for (const TText &t : l.Names)
        p.drawText(t.Rect, Qt::AlignLeft | Qt::AlignVCenter, t.Text);

    // A curve clamped to an edge still shows its full width.
    p.save();
    p.setClipRect(l.Plot.adjusted(-CurveWidth, -CurveWidth, CurveWidth, CurveWidth));
    for (std::size_t c = 0; c < l.Runs.size(); ++c) {
        const QColor colour = CurveColour(int(c));
        p.setPen(QPen(colour, CurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        for (const QPolygonF &run : l.Runs[c]) {
            if (run.size() > 1) {
                p.drawPolyline(run);
            } else {
                // A point with gaps either side would otherwise not show at all.
                p.setPen(Qt::NoPen);
                p.setBrush(colour);
                p.drawEllipse(run.front(), CurveWidth, CurveWidth);
                p.setPen(QPen(colour, CurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                p.setBrush(Qt::NoBrush);
            }
        }
    }
    p.restore();
    for (std::size_t c = 0; c < l.Swatches.size(); ++c) {
        p.setPen(QPen(CurveColour(int(c)), CurveWidth, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(l.Swatches[c]);
    }

    if (!withCursor || FCursorIndex < 0 || std::size_t(FCursorIndex) >= l.Xs.size())
        return;
    const std::size_t i = std::size_t(FCursorIndex);
    const qreal x = Crisp(l.Xs[i]);
    p.setPen(QPen(Mix(text, base, 0.55), 1));
    p.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    for (std::size_t c = 0; c < FCurves.size(); ++c) {
        const double v = FCurves[c].Values[i];
        if (std::isnan(v))
            continue;
        const qreal y = std::isfinite(v) ? YOf(l, v) : v > 0 ? l.Plot.top() : l.Plot.bottom();
        p.setPen(QPen(base, 1.5));
        p.setBrush(CurveColour(int(c)));
        p.drawEllipse(QPointF(l.Xs[i], y), DotRadius, DotRadius);
    }
    p.setPen(text);
    p.drawText(l.ReadoutRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font()).elidedText(FReadout, Qt::ElideRight, l.ReadoutRect.width()));
}

void TResponsePlot::PlaceCursor(qreal x) {
    int index = -1;
    // Without a cursor there is nothing to lay out for yet.
    const TLayout &l = std::isnan(x) ? FLayout : Layout();
    if (!std::isnan(x) && !l.Empty && x >= l.Plot.left() && x <= l.Plot.right()) {
        // The nearest point on screen, which on a logarithmic axis is not the nearest in Hz.
        const auto at = std::lower_bound(l.Xs.begin(), l.Xs.end(), x);
        if (at == l.Xs.end())
            index = int(l.Xs.size()) - 1;
        else if (at == l.Xs.begin() || *at - x < x - *(at - 1))
            index = int(at - l.Xs.begin());
        else
            index = int(at - l.Xs.begin()) - 1;
    }
    FCursorX = index < 0 ? NaN : x;
    const QString readout = ReadoutAt(index);
    const bool moved = index != FCursorIndex;
    FCursorIndex = index;
    if (moved)
        update();
    if (readout != FReadout) {
        FReadout = readout;
        setAccessibleDescription(FReadout);
        emit ReadoutChanged(FReadout);
    }
}

QString TResponsePlot::ReadoutAt(int index) const {
    if (index < 0 || std::size_t(index) >= FFrequencies.size())
        return QString();
    const std::size_t i = std::size_t(index);
    const double f = FFrequencies[i];
    // Enough digits to tell this point from its neighbours.
    double spacing = std::numeric_limits<double>::infinity();
    if (i > 0)
        spacing = std::min(spacing, f - FFrequencies[i - 1]);
    if (i + 1 < FFrequencies.size())
        spacing = std::min(spacing, FFrequencies[i + 1] - f);
    QString text = FrequencyText(f, std::max(3, DigitsToShow(f, spacing))) + QLatin1Char(':');
    for (std::size_t c = 0; c < FCurves.size(); ++c) {
        text += (c == 0 ? QStringLiteral(" ") : QStringLiteral(", ")) + FCurves[c].Name +
                QLatin1Char(' ') + ValueText(FCurves[c].Values[i], FLevelUnit);
    }
    return text;
}
