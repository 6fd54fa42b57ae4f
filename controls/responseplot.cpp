#include "controls/responseplot.h"

#include <QAccessible>
#include <QClipboard>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace {

constexpr qreal NaN = std::numeric_limits<qreal>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr qreal CurveWidth = 2.0;
constexpr qreal DotRadius = 3.5;
constexpr qreal MarkerRadius = 3.5;
constexpr qreal OutsideRadius = 4.5;
// Marks on points outside the limits: one in so many pixels of a curve, the worst there, so
// that a stretch outside reads as a row of rings rather than a smear.
constexpr qreal OutsideBucket = 2 * OutsideRadius + 1;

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
// Limits and the points outside them: a red apart from every curve colour of its set.
const QColor LightWarning(0xd0, 0x00, 0x00), DarkWarning(0xff, 0x4d, 0x4d);

bool IsDark(const QPalette &p) {
    return p.color(QPalette::Base).lightnessF() < 0.5;
}

// A pointer, not the array the conditional would name: GCC 12 indexed that one at 0 whatever
// the index, in the sanitizer build and once in CI's.
const QColor *ColourSet(const QPalette &p) {
    return IsDark(p) ? DarkSet : LightSet;
}

QColor Mix(const QColor &a, const QColor &b, qreal t) {
    return QColor::fromRgbF(float(a.redF() * t + b.redF() * (1 - t)),
                            float(a.greenF() * t + b.greenF() * (1 - t)),
                            float(a.blueF() * t + b.blueF() * (1 - t)));
}

// A 1 px line down the middle of a pixel, so that it stays one pixel (two at 2x) wide.
qreal Crisp(qreal v) {
    return std::floor(v) + 0.5;
}

QRectF CrispRect(const QRectF &r) {
    return QRectF(QPointF(Crisp(r.left()), Crisp(r.top())),
                  QPointF(Crisp(r.right()), Crisp(r.bottom())));
}

// How far hz lies along an axis from lo to hi: 0 at lo, 1 at hi.
double Across(double hz, double lo, double hi, TFrequencyScale scale) {
    return scale == TFrequencyScale::Logarithmic ? std::log(hz / lo) / std::log(hi / lo)
                                                 : (hz - lo) / (hi - lo);
}

int LevelCount(const TLevelScale &s) {
    return int(std::lround((s.Hi - s.Lo) / s.Step)) + 1;
}

QPen CurvePen(const QColor &colour, TCurveLine line) {
    // Bevel joins: round ones cost three times as much and look the same at this width.
    QPen pen(colour, CurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    // In pen widths. Dashes long enough to tell from dots, and gaps wide enough that a curve
    // drawn under this one shows through them.
    switch (line) {
    case TCurveLine::Solid:
        break;
    case TCurveLine::Dashed:
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern({4, 3});
        break;
    case TCurveLine::Dotted:
        pen.setDashPattern({0.01, 3});
        break;
    }
    return pen;
}

void DrawMarker(QPainter &p, QPointF c, TCurveMarker marker, qreal r) {
    switch (marker) {
    case TCurveMarker::None:
        break;
    case TCurveMarker::Circle:
        p.drawEllipse(c, r, r);
        break;
    case TCurveMarker::Square:
        p.drawRect(QRectF(c.x() - r * 0.85, c.y() - r * 0.85, r * 1.7, r * 1.7));
        break;
    case TCurveMarker::Triangle: {
        const QPointF points[] = {c + QPointF(0, -r * 1.1), c + QPointF(r, r * 0.8),
                                  c + QPointF(-r, r * 0.8)};
        p.drawPolygon(points, 3);
        break;
    }
    case TCurveMarker::Diamond: {
        const QPointF points[] = {c + QPointF(0, -r * 1.2), c + QPointF(r, 0),
                                  c + QPointF(0, r * 1.2), c + QPointF(-r, 0)};
        p.drawPolygon(points, 4);
        break;
    }
    }
}

// What the points of a run that fall in one pixel column reach: the first, the topmost, the
// bottommost and the last, and in which order they came.
struct TColumn {
    qreal Index = 0;
    QPointF First, Top, Bottom, Last;
    int TopAt = 0, BottomAt = 0;
    int Count = 0;
};

void AddToColumns(std::vector<TColumn> &columns, QPointF p) {
    const qreal index = std::floor(p.x());
    if (columns.empty() || columns.back().Index != index) {
        columns.push_back({index, p, p, p, p, 0, 0, 1});
        return;
    }
    TColumn &c = columns.back();
    if (p.y() < c.Top.y()) {
        c.Top = p;
        c.TopAt = c.Count;
    }
    if (p.y() > c.Bottom.y()) {
        c.Bottom = p;
        c.BottomAt = c.Count;
    }
    c.Last = p;
    ++c.Count;
}

// A column's first, topmost, bottommost and last points, in their order: the polyline through
// them covers the same pixels as the one through all of its points.
void AppendExtremes(QPolygonF &line, const TColumn &c) {
    std::array<std::pair<int, QPointF>, 4> points = {
        {{0, c.First}, {c.TopAt, c.Top}, {c.BottomAt, c.Bottom}, {c.Count - 1, c.Last}}};
    std::stable_sort(points.begin(), points.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    int last = -1;
    for (const auto &[at, point] : points) {
        if (at != last)
            line.append(point);
        last = at;
    }
}

// Adjacent columns of several points each are drawn as one filled band from each column's top
// to its bottom (and on to where the column before ended), a pen's half width wider on either
// side: what a wide pen would cover along the zigzag through their extremes, for the cost of
// one simple polygon. Stroking that zigzag costs a hundred times more.
QPolygonF Band(const TColumn *from, const TColumn *to, qreal halfWidth) {
    const std::size_t n = std::size_t(to - from);
    std::vector<qreal> xs(n), tops(n), bottoms(n);
    for (std::size_t k = 0; k < n; ++k) {
        const TColumn &c = from[k];
        tops[k] = c.Top.y();
        bottoms[k] = c.Bottom.y();
        if (k > 0) {
            tops[k] = std::min(tops[k], from[k - 1].Last.y());
            bottoms[k] = std::max(bottoms[k], from[k - 1].Last.y());
        }
        xs[k] = k == 0 ? c.First.x() : k + 1 == n ? c.Last.x() : c.Index + 0.5;
    }
    // A column that reaches beyond both neighbours gets a flat end a column wide, as a pen
    // would give it: a lone spike would otherwise taper to nothing.
    const auto edge = [&](const std::vector<qreal> &y, qreal side, QPolygonF &out, std::size_t k) {
        const qreal at = y[k] + side * halfWidth;
        const bool peak =
            k > 0 && k + 1 < n && side * (y[k] - y[k - 1]) > 0 && side * (y[k] - y[k + 1]) > 0;
        if (peak) {
            out.append(QPointF(xs[k] - 0.5, at));
            out.append(QPointF(xs[k] + 0.5, at));
        } else {
            out.append(QPointF(xs[k], at));
        }
    };
    QPolygonF band;
    for (std::size_t k = 0; k < n; ++k)
        edge(tops, -1, band, k);
    for (std::size_t k = n; k-- > 0;)
        edge(bottoms, 1, band, k);
    return band;
}

constexpr int DenseColumn = 3;

// A run's columns as polylines (where points are sparse: at most four points a column) and
// bands (where they are dense).
void AddPieces(const std::vector<TColumn> &columns, std::vector<QPolygonF> &lines,
               std::vector<QPolygonF> &bands) {
    const std::size_t bandsBefore = bands.size();
    QPolygonF line;
    const TColumn *c = columns.data(), *end = c + columns.size();
    while (c != end) {
        const TColumn *dense = c;
        while (dense != end && dense->Count >= DenseColumn &&
               (dense == c || dense->Index == (dense - 1)->Index + 1))
            ++dense;
        if (dense - c >= 2) {
            // The line runs into the band and out of it again.
            line.append(c->First);
            if (line.size() > 1)
                lines.push_back(line);
            bands.push_back(Band(c, dense, CurveWidth / 2));
            line = QPolygonF{(dense - 1)->Last};
            c = dense;
        } else {
            AppendExtremes(line, *c);
            ++c;
        }
    }
    // A lone point is drawn as a dot; a band's last point alone is drawn already.
    if (line.size() > 1 || (line.size() == 1 && bands.size() == bandsBefore))
        lines.push_back(line);
}

// A polyline in pieces: Qt's rasterizer takes far longer over one long wide antialiased path
// than over the same path in short ones. Round caps close the seams; dashes run on across them.
void DrawPolyline(QPainter &p, const QPolygonF &line, QPen pen) {
    constexpr int Piece = 16;
    qreal length = 0;
    for (int from = 0; from + 1 < line.size(); from += Piece) {
        const int count = std::min(Piece + 1, int(line.size()) - from);
        if (pen.style() != Qt::SolidLine)
            pen.setDashOffset(length / pen.widthF());
        p.setPen(pen);
        p.drawPolyline(line.constData() + from, count);
        for (int i = from + 1; i < from + count; ++i)
            length += QLineF(line[i - 1], line[i]).length();
    }
}

// The brush of a dense stretch of a dashed or dotted curve: the same pattern across the band.
QBrush BandBrush(const QColor &colour, TCurveLine line) {
    if (line == TCurveLine::Solid)
        return colour;
    const qreal on = line == TCurveLine::Dashed ? 4 * CurveWidth : CurveWidth;
    const qreal period = on + (line == TCurveLine::Dashed ? 3 : 2) * CurveWidth;
    QLinearGradient pattern(0, 0, period, 0);
    pattern.setSpread(QGradient::RepeatSpread);
    pattern.setColorAt(0, colour);
    pattern.setColorAt(on / period, colour);
    pattern.setColorAt(on / period + 0.001, Qt::transparent);
    pattern.setColorAt(1, Qt::transparent);
    return pattern;
}

// How far a value lies outside a pane's limits at hz; 0 inside.
double Excess(const std::vector<TLevelLimit> &limits, double hz, double v) {
    double excess = 0;
    for (const TLevelLimit &limit : limits) {
        if (hz < limit.FromHz || hz > limit.ToHz) // false for NaN: no bound on that side
            continue;
        if (v < limit.Lo)
            excess = std::max(excess, limit.Lo - v);
        if (v > limit.Hi)
            excess = std::max(excess, v - limit.Hi);
    }
    return excess;
}

} // namespace

TResponsePlot::TResponsePlot(QWidget *owner) : QWidget(owner) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(tr("Frequency response"));
}

bool TResponsePlot::Acceptable(const std::vector<double> &frequencies,
                               const std::vector<TResponseCurve> &curves, std::size_t panes,
                               std::size_t groups) const {
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const double f = frequencies[i];
        if (!std::isfinite(f) || !(f > 0) || (i > 0 && !(f > frequencies[i - 1])))
            return false;
    }
    return std::all_of(curves.begin(), curves.end(), [&](const TResponseCurve &c) {
        return c.Values.size() == frequencies.size() && c.Pane >= 0 &&
               std::size_t(c.Pane) < panes && c.Group >= -1 &&
               (c.Group < 0 || std::size_t(c.Group) < groups);
    });
}

bool TResponsePlot::SetData(std::vector<double> frequencies, std::vector<TResponseCurve> curves) {
    if (!Acceptable(frequencies, curves, FPanes.size(), FGroups.size()))
        return false;
    FFrequencies = std::move(frequencies);
    FCurves = std::move(curves);
    Invalidate();
    return true;
}

bool TResponsePlot::SetData(std::vector<double> frequencies, std::vector<TResponseCurve> curves,
                            std::vector<TPlotPane> panes, std::vector<TCurveGroup> groups) {
    if (panes.empty())
        panes.emplace_back();
    if (!Acceptable(frequencies, curves, panes.size(), groups.size()))
        return false;
    FFrequencies = std::move(frequencies);
    FCurves = std::move(curves);
    FPanes = std::move(panes);
    FGroups = std::move(groups);
    Invalidate();
    return true;
}

void TResponsePlot::Clear() {
    SetData({}, {});
}

bool TResponsePlot::SetPanes(std::vector<TPlotPane> panes) {
    if (panes.empty())
        panes.emplace_back();
    if (!Acceptable(FFrequencies, FCurves, panes.size(), FGroups.size()))
        return false;
    FPanes = std::move(panes);
    Invalidate();
    return true;
}

bool TResponsePlot::SetGroups(std::vector<TCurveGroup> groups) {
    if (!Acceptable(FFrequencies, FCurves, FPanes.size(), groups.size()))
        return false;
    FGroups = std::move(groups);
    Invalidate();
    return true;
}

void TResponsePlot::SetFrequencyMarkers(std::vector<TFrequencyMarker> markers) {
    FMarkers = std::move(markers);
    Invalidate();
}

QColor TResponsePlot::GroupColour(int group) const {
    if (group < 0 || group >= int(FGroups.size()))
        return QColor();
    if (FGroups[std::size_t(group)].Colour.isValid())
        return FGroups[std::size_t(group)].Colour;
    return ColourSet(palette())[group % SetSize];
}

QColor TResponsePlot::CurveColour(int index) const {
    if (index < 0 || index >= int(FCurves.size()))
        return QColor();
    const TResponseCurve &curve = FCurves[std::size_t(index)];
    if (curve.Colour.isValid())
        return curve.Colour;
    if (curve.Group >= 0)
        return GroupColour(curve.Group);
    // Curves of their own take the colours after the groups'.
    const int place = int(FGroups.size()) +
                      int(std::count_if(FCurves.begin(), FCurves.begin() + index,
                                        [](const TResponseCurve &c) { return c.Group < 0; }));
    return ColourSet(palette())[place % SetSize];
}

QColor TResponsePlot::WarningColour() const {
    return IsDark(palette()) ? DarkWarning : LightWarning;
}

void TResponsePlot::SetFrequencyScale(TFrequencyScale value) {
    if (value == FScale)
        return;
    FScale = value;
    Invalidate();
}

void TResponsePlot::SetLevelUnit(const QString &value) {
    if (value == FPanes.front().Unit)
        return;
    FPanes.front().Unit = value;
    Invalidate();
}

void TResponsePlot::SetDecimalSymbol(const QString &value) {
    const QString symbol = value.isEmpty() ? QStringLiteral(".") : value;
    if (symbol == FDecimal)
        return;
    FDecimal = symbol;
    Invalidate();
}

QRectF TResponsePlot::PlotArea() const {
    return Layout().Plot;
}

QRectF TResponsePlot::PaneArea(int pane) const {
    const TLayout &l = Layout();
    if (pane < 0 || pane >= int(l.Panes.size()))
        return l.Empty ? l.Plot : QRectF();
    return l.Panes[std::size_t(pane)].Rect;
}

TLevelScale TResponsePlot::LevelAxis(int pane) const {
    const TLayout &l = Layout();
    if (pane < 0 || pane >= int(l.Panes.size()))
        return TLevelScale();
    return l.Panes[std::size_t(pane)].Y;
}

const std::vector<TFrequencyTick> &TResponsePlot::FrequencyAxis() const {
    return Layout().XTicks;
}

QStringList TResponsePlot::FrequencyLabels() const {
    std::vector<TText> labels = Layout().XLabels;
    std::sort(labels.begin(), labels.end(),
              [](const TText &a, const TText &b) { return a.Rect.left() < b.Rect.left(); });
    QStringList texts;
    for (const TText &t : labels)
        texts << t.Text;
    return texts;
}

QStringList TResponsePlot::LevelLabels(int pane) const {
    const TLayout &l = Layout();
    QStringList texts;
    if (pane >= 0 && pane < int(l.Panes.size())) {
        for (const TText &t : l.Panes[std::size_t(pane)].YLabels)
            texts << t.Text;
    }
    return texts;
}

std::vector<QPolygonF> TResponsePlot::DrawnRuns(int curve) const {
    const TLayout &l = Layout();
    if (curve < 0 || curve >= int(l.Runs.size()))
        return {};
    return l.Runs[std::size_t(curve)];
}

std::vector<QPolygonF> TResponsePlot::DrawnBands(int curve) const {
    const TLayout &l = Layout();
    if (curve < 0 || curve >= int(l.Bands.size()))
        return {};
    return l.Bands[std::size_t(curve)];
}

std::vector<QPointF> TResponsePlot::OutsideMarks() const {
    return Layout().Outside;
}

std::vector<TResponsePlot::TLegendEntry> TResponsePlot::Legend() const {
    std::vector<TLegendEntry> entries;
    const QColor text = palette().color(QPalette::Text);
    for (const TLegendItem &item : Layout().Legend) {
        QColor colour;
        switch (item.Kind) {
        case TLegendKind::Curve:
            colour = CurveColour(item.Index);
            break;
        case TLegendKind::Group:
            colour = GroupColour(item.Index);
            break;
        case TLegendKind::Style:
            colour = text;
            break;
        case TLegendKind::Band:
        case TLegendKind::Line:
            colour = WarningColour();
            break;
        }
        entries.push_back({item.Name.Text, item.Swatch, colour});
    }
    return entries;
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
    return {36 * h, (22 + 6 * (PaneCount() - 1)) * h};
}

QSize TResponsePlot::minimumSizeHint() const {
    const int h = fontMetrics().height();
    return {16 * h, (10 + 5 * (PaneCount() - 1)) * h};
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
    if (Layout().Plot.contains(pos))
        PlaceCursor(pos.x());
    else if (!FCursorByKey)
        PlaceCursor(NaN);
    QWidget::mouseMoveEvent(event);
}

void TResponsePlot::leaveEvent(QEvent *event) {
    if (!FCursorByKey)
        PlaceCursor(NaN);
    QWidget::leaveEvent(event);
}

void TResponsePlot::keyPressEvent(QKeyEvent *event) {
    const TLayout &l = Layout();
    const int n = l.Empty ? 0 : int(l.Xs.size());
    int i = FCursorIndex;
    switch (n == 0 ? 0 : event->key()) {
    case Qt::Key_Left:
        i = i < 0 ? n - 1 : std::max(0, i - 1);
        break;
    case Qt::Key_Right:
        i = i < 0 ? 0 : std::min(n - 1, i + 1);
        break;
    case Qt::Key_Home:
        i = 0;
        break;
    case Qt::Key_End:
        i = n - 1;
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A tenth of the width, at least one point; up is to the right, as on a slider.
        const int direction = event->key() == Qt::Key_PageUp ? 1 : -1;
        const qreal from = i >= 0          ? l.Xs[std::size_t(i)]
                           : direction > 0 ? l.Plot.left()
                                           : l.Plot.right();
        const qreal to = from + direction * l.Plot.width() / 10;
        const int next = int(std::lower_bound(l.Xs.begin(), l.Xs.end(), to) - l.Xs.begin());
        i = direction > 0 ? std::max(next, i + 1) : std::min(next - 1, i < 0 ? n - 1 : i - 1);
        i = std::clamp(i, 0, n - 1);
        break;
    }
    case Qt::Key_Escape:
        if (i < 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        PlaceCursor(NaN);
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    MoveCursorTo(i);
    event->accept();
}

void TResponsePlot::focusInEvent(QFocusEvent *event) {
    update();
    QWidget::focusInEvent(event);
}

void TResponsePlot::focusOutEvent(QFocusEvent *event) {
    update();
    QWidget::focusOutEvent(event);
}

void TResponsePlot::Invalidate() {
    FLayoutValid = false;
    update();
    // A cursor that stays where the mouse is reads the new layout and data at once; one the
    // keys placed stays at its frequency.
    if (FCursorByKey && FCursorIndex >= 0) {
        const TLayout &l = Layout();
        PlaceCursor(l.Empty ? NaN
                            : std::clamp<qreal>(XOf(l, FCursorHz), l.Plot.left(), l.Plot.right()),
                    true);
    } else {
        PlaceCursor(FCursorX);
    }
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

double TResponsePlot::YOf(const TPaneLayout &p, double level) {
    if (std::isinf(level))
        return level > 0 ? p.Rect.top() : p.Rect.bottom();
    return p.Rect.bottom() - (level - p.Y.ViewLo) / (p.Y.ViewHi - p.Y.ViewLo) * p.Rect.height();
}

int TResponsePlot::LayOutLegend(TLayout &l, qreal right, qreal top, qreal width) const {
    const QFontMetricsF fm(font());
    const qreal lh = std::ceil(fm.height());
    const qreal swatch = 1.6 * lh, inner = 0.4 * lh, spacing = 1.4 * lh;

    // Curves of their own, then the groups, then what the line styles of the groups' curves
    // stand for, then the limits.
    l.Legend.clear();
    const auto add = [&](TLegendKind kind, int index, const QString &name) {
        l.Legend.push_back({kind, index, QRectF(), {QRectF(), name}});
    };
    for (std::size_t c = 0; c < FCurves.size(); ++c) {
        if (FCurves[c].Group < 0)
            add(TLegendKind::Curve, int(c), FCurves[c].Name);
    }
    for (std::size_t g = 0; g < FGroups.size(); ++g)
        add(TLegendKind::Group, int(g), FGroups[g].Name);
    QStringList named;
    for (std::size_t c = 0; c < FCurves.size(); ++c) {
        if (FCurves[c].Group >= 0 && !named.contains(FCurves[c].Name)) {
            named << FCurves[c].Name;
            add(TLegendKind::Style, int(c), FCurves[c].Name);
        }
    }
    QStringList limits;
    for (std::size_t k = 0; k < FPanes.size(); ++k) {
        for (const TLevelLimit &limit : FPanes[k].Limits) {
            if (limit.Name.isEmpty() || limits.contains(limit.Name))
                continue;
            limits << limit.Name;
            const bool band = std::isfinite(limit.Lo) && std::isfinite(limit.Hi);
            add(band ? TLegendKind::Band : TLegendKind::Line, int(k), limit.Name);
        }
    }

    // Rows fill from the left and then move over to end at the plot's right edge, which keeps
    // them clear of the unit over the level axis.
    int rows = 0;
    std::size_t rowStart = 0;
    qreal x = 0;
    const auto endRow = [&](std::size_t end) {
        const qreal shift = right - (x - spacing);
        for (std::size_t i = rowStart; i < end; ++i) {
            l.Legend[i].Swatch.translate(shift, 0);
            l.Legend[i].Name.Rect.translate(shift, 0);
        }
        rowStart = end;
    };
    for (std::size_t i = 0; i < l.Legend.size(); ++i) {
        TLegendItem &item = l.Legend[i];
        const qreal textWidth = fm.horizontalAdvance(item.Name.Text);
        const qreal entry = swatch + inner + textWidth;
        if (rows == 0 || (x > 0 && x + entry > width)) {
            if (rows > 0)
                endRow(i);
            x = 0;
            ++rows;
        }
        const qreal y = top + (rows - 1) * lh;
        item.Swatch = QRectF(x, y + 0.2 * lh, swatch, 0.6 * lh);
        item.Name.Rect = QRectF(x + swatch + inner, y, textWidth + 1, lh);
        x += entry + spacing;
    }
    if (rows > 0)
        endRow(l.Legend.size());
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

    // Each pane's levels: its curves' and its limits', so that a limit is always in sight.
    const std::size_t panes = FPanes.size();
    std::vector<std::pair<double, double>> ranges(panes, {Inf, -Inf});
    const auto takeIn = [&](std::size_t k, double v) {
        if (std::isfinite(v)) {
            ranges[k].first = std::min(ranges[k].first, v);
            ranges[k].second = std::max(ranges[k].second, v);
        }
    };
    for (const TResponseCurve &c : FCurves) {
        for (double v : c.Values)
            takeIn(std::size_t(c.Pane), v);
    }
    for (std::size_t k = 0; k < panes; ++k) {
        for (const TLevelLimit &limit : FPanes[k].Limits) {
            takeIn(k, limit.Lo);
            takeIn(k, limit.Hi);
        }
        if (ranges[k].first > ranges[k].second)
            ranges[k] = {0, 0};
    }

    // A pane after the first, or one with a title, has a row over it for its unit and title;
    // a lone untitled pane has its unit in the legend's first row, as a plain plot does.
    const auto hasHeader = [&](std::size_t k) { return k > 0 || !FPanes[k].Title.isEmpty(); };
    const qreal header = gap + lh + gap;
    qreal fixed = 0;
    int stretch = 0;
    for (std::size_t k = 0; k < panes; ++k) {
        if (k > 0)
            fixed += header;
        stretch += std::max(1, FPanes[k].Stretch);
    }

    const qreal bottomBand = gap + lh + (withReadout ? gap + lh : 0) + pad;
    const qreal typicalLabel = fm.horizontalAdvance(QStringLiteral("000 MHz"));
    l.Panes.resize(panes);

    // The legend's rows depend on the plot's left edge, which depends on the level labels,
    // which depend on the plot's height, which depends on the legend's rows: a second pass
    // settles it.
    int rows = 1;
    qreal left = 0, right = 0, top = 0;
    std::vector<qreal> heights(panes);
    for (int pass = 0; pass < 2; ++pass) {
        top = pad + rows * lh + (hasHeader(0) ? header : std::round(0.9 * lh));
        const qreal available = std::max<qreal>(1, std::floor(h - top - bottomBand - fixed));
        qreal labelWidth = 0;
        for (std::size_t k = 0; k < panes; ++k) {
            const TPlotPane &pane = FPanes[k];
            heights[k] =
                std::max<qreal>(1, std::floor(available * std::max(1, pane.Stretch) / stretch));
            const int yTicks = std::max(2, int(heights[k] / (1.8 * lh)) + 1);
            TLevelScale &y = l.Panes[k].Y;
            y = LevelScale(ranges[k].first, ranges[k].second, yTicks, pane.ReachZero,
                           pane.MinimumSpan);
            labelWidth = std::max(labelWidth, fm.horizontalAdvance(pane.Unit));
            for (int i = 0; i < LevelCount(y); ++i) {
                const QString text =
                    WithDecimalSymbol(LevelText(y.Lo + i * y.Step, y.Step), FDecimal);
                labelWidth = std::max(labelWidth, fm.horizontalAdvance(text));
            }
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
            const qreal half = fm.horizontalAdvance(WithDecimalSymbol(t.Label, FDecimal)) / 2;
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
    const qreal width = std::max<qreal>(1, w - left - right);
    // The margin keeps curves off the frame: a level at the end of the axis is drawn inside.
    qreal y = top;
    for (std::size_t k = 0; k < panes; ++k) {
        TPaneLayout &pl = l.Panes[k];
        const TPlotPane &pane = FPanes[k];
        const qreal headerTop = k == 0 ? y - header + gap : y + gap;
        if (k > 0)
            y += header;
        pl.Rect = QRectF(left, y, width, heights[k]);
        y = pl.Rect.bottom();
        if (hasHeader(k)) {
            pl.Unit = {QRectF(pad, headerTop, left - gap - pad, lh), pane.Unit};
            pl.Title = {QRectF(left, headerTop, width, lh), pane.Title};
        } else {
            pl.Unit = {QRectF(pad, pad, left - gap - pad, lh), pane.Unit};
        }
        const qreal margin = std::min(std::round(0.4 * lh), std::floor(heights[k] / 8));
        const double perPixel = (pl.Y.Hi - pl.Y.Lo) / std::max<qreal>(1, heights[k] - 2 * margin);
        pl.Y.ViewLo = pl.Y.Lo - margin * perPixel;
        pl.Y.ViewHi = pl.Y.Hi + margin * perPixel;
        for (int i = 0; i < LevelCount(pl.Y); ++i) {
            const double v = pl.Y.Lo + i * pl.Y.Step;
            const qreal at = YOf(pl, v);
            pl.YGrid.push_back(Crisp(at));
            pl.YLabels.push_back({QRectF(pad, at - lh / 2, left - gap - pad, lh),
                                  WithDecimalSymbol(LevelText(v, pl.Y.Step), FDecimal)});
        }
    }
    l.Plot = QRectF(QPointF(left, top), QPointF(left + width, y));

    for (std::size_t k = 0; k < panes; ++k) {
        TPaneLayout &pl = l.Panes[k];
        for (const TLevelLimit &limit : FPanes[k].Limits) {
            const qreal x0 = std::isnan(limit.FromHz) || limit.FromHz <= l.XLo
                                 ? l.Plot.left()
                                 : std::min(l.Plot.right(), XOf(l, limit.FromHz));
            const qreal x1 = std::isnan(limit.ToHz) || limit.ToHz >= l.XHi
                                 ? l.Plot.right()
                                 : std::max(l.Plot.left(), XOf(l, limit.ToHz));
            if (!(x0 < x1))
                continue;
            if (std::isfinite(limit.Lo) && std::isfinite(limit.Hi))
                pl.Bands.push_back(
                    QRectF(QPointF(x0, YOf(pl, limit.Hi)), QPointF(x1, YOf(pl, limit.Lo))));
            for (double v : {limit.Lo, limit.Hi}) {
                if (std::isfinite(v))
                    pl.LimitLines.emplace_back(x0, YOf(pl, v), x1, YOf(pl, v));
            }
        }
    }

    const qreal decadeWidth =
        FScale == TFrequencyScale::Logarithmic ? l.Plot.width() / std::log10(l.XHi / l.XLo) : 0;
    for (const TFrequencyTick &t : l.XTicks) {
        // Minor lines that would crowd into a grey band are left out.
        if (t.Major || !t.Label.isEmpty() || decadeWidth >= 3 * lh)
            l.XGrid.emplace_back(Crisp(XOf(l, t.Hz)), t.Major);
    }
    // Labels in order of rank, each only where it clears those already placed and the edges:
    // the ends of the axis first, then the major lines, then the rest.
    std::vector<const TFrequencyTick *> ranked;
    const auto rank = [&](auto which) {
        for (const TFrequencyTick &t : l.XTicks) {
            if (!t.Label.isEmpty() && which(t) &&
                std::find(ranked.begin(), ranked.end(), &t) == ranked.end())
                ranked.push_back(&t);
        }
    };
    rank(
        [&](const TFrequencyTick &t) { return &t == &l.XTicks.front() || &t == &l.XTicks.back(); });
    rank([](const TFrequencyTick &t) { return t.Major; });
    rank([](const TFrequencyTick &) { return true; });
    const qreal clearance = 0.8 * lh;
    for (const TFrequencyTick *t : ranked) {
        const QString text = WithDecimalSymbol(t->Label, FDecimal);
        const qreal textWidth = fm.horizontalAdvance(text);
        const QRectF rect(XOf(l, t->Hz) - textWidth / 2, l.Plot.bottom() + gap, textWidth, lh);
        if (rect.left() < 0 || rect.right() > w)
            continue;
        const QRectF room = rect.adjusted(-clearance, 0, clearance, 0);
        if (std::none_of(l.XLabels.begin(), l.XLabels.end(),
                         [&](const TText &o) { return o.Rect.intersects(room); }))
            l.XLabels.push_back({rect, text});
    }

    for (const TFrequencyMarker &m : FMarkers) {
        if (!std::isfinite(m.Hz) || m.Hz < l.XLo || m.Hz > l.XHi)
            continue;
        const qreal x = XOf(l, m.Hz);
        const qreal textWidth = fm.horizontalAdvance(m.Label);
        // Beside the line, on the side with room.
        const qreal at = x + gap + textWidth <= l.Plot.right() ? x + gap : x - gap - textWidth;
        l.FrequencyMarkers.push_back(
            {x, {QRectF(at, l.Plot.top() + gap / 2, textWidth + 1, lh), m.Label}});
    }

    l.Xs.reserve(FFrequencies.size());
    for (double f : FFrequencies)
        l.Xs.push_back(XOf(l, f));
    LayOutCurves(l);

    if (withReadout)
        l.ReadoutRect = QRectF(left, l.Plot.bottom() + gap + lh + gap, w - left - right, lh);
    return l;
}

void TResponsePlot::LayOutCurves(TLayout &l) const {
    const qreal lh = std::ceil(QFontMetricsF(font()).height());
    const qreal spacing = 4 * lh;
    int marked = 0;
    for (const TResponseCurve &c : FCurves) {
        const TPaneLayout &pane = l.Panes[std::size_t(c.Pane)];
        const std::vector<TLevelLimit> &limits = FPanes[std::size_t(c.Pane)].Limits;
        const bool check = c.Checked && !limits.empty();
        std::vector<QPolygonF> lines, bands;
        std::vector<TColumn> columns;
        QPolygonF markers;
        // Each marked curve starts its markers elsewhere, so that curves on top of each other
        // show both kinds.
        qreal nextMarker = c.Marker == TCurveMarker::None
                               ? Inf
                               : pane.Rect.left() + std::fmod(0.382 * spacing * marked++, spacing);
        qreal bucket = NaN, worst = 0;
        QPointF worstAt;
        for (std::size_t i = 0; i < c.Values.size(); ++i) {
            const double v = c.Values[i];
            if (std::isnan(v)) {
                AddPieces(columns, lines, bands);
                columns.clear();
                continue;
            }
            const QPointF p(l.Xs[i], YOf(pane, v));
            AddToColumns(columns, p);
            if (p.x() >= nextMarker) {
                markers.append(p);
                nextMarker = p.x() + spacing;
            }
            if (!check)
                continue;
            const double excess = Excess(limits, FFrequencies[i], v);
            if (!(excess > 0))
                continue;
            const qreal b = std::floor(p.x() / OutsideBucket);
            if (b != bucket) {
                if (!std::isnan(bucket))
                    l.Outside.push_back(worstAt);
                bucket = b;
                worst = 0;
            }
            if (excess > worst) {
                worst = excess;
                worstAt = p;
            }
        }
        AddPieces(columns, lines, bands);
        if (!std::isnan(bucket))
            l.Outside.push_back(worstAt);
        l.Runs.push_back(std::move(lines));
        l.Bands.push_back(std::move(bands));
        l.Markers.push_back(std::move(markers));
    }
}

void TResponsePlot::Paint(QPainter &p, const TLayout &l, bool live) const {
    const QPalette &pal = palette();
    const QColor base = pal.color(QPalette::Base);
    const QColor text = pal.color(QPalette::Text);
    p.fillRect(QRectF(QPointF(0, 0), l.Size), base);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(font());

    if (l.Empty) {
        p.setPen(QPen(Mix(text, base, 0.4), 1));
        p.drawRect(CrispRect(l.Plot));
        p.setPen(pal.color(QPalette::PlaceholderText));
        p.drawText(l.Plot, Qt::AlignCenter, tr("No data"));
    } else {
        const QColor warning = WarningColour();
        const QColor band = Mix(text, base, 0.1);
        const QColor minor = Mix(text, base, 0.08), major = Mix(text, base, 0.2);
        for (const TPaneLayout &pane : l.Panes) {
            const QRectF frame = CrispRect(pane.Rect);
            for (const QRectF &r : pane.Bands)
                p.fillRect(r, band);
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
            for (qreal y : pane.YGrid)
                p.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
            p.setPen(QPen(Mix(text, base, 0.6), 1, Qt::DashDotLine));
            for (const auto &[x, label] : l.FrequencyMarkers)
                p.drawLine(QPointF(Crisp(x), frame.top()), QPointF(Crisp(x), frame.bottom()));
            p.setPen(QPen(Mix(text, base, 0.45), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(frame);
            p.setPen(QPen(warning, 1.5, Qt::DashLine, Qt::FlatCap));
            for (const QLineF &line : pane.LimitLines)
                p.drawLine(line);
        }

        p.setPen(text);
        for (const TText &t : l.XLabels)
            p.drawText(t.Rect, Qt::AlignCenter, t.Text);
        for (const TPaneLayout &pane : l.Panes) {
            for (const TText &t : pane.YLabels)
                p.drawText(t.Rect, Qt::AlignRight | Qt::AlignVCenter, t.Text);
            p.drawText(pane.Unit.Rect, Qt::AlignRight | Qt::AlignVCenter, pane.Unit.Text);
            p.drawText(pane.Title.Rect, Qt::AlignLeft | Qt::AlignVCenter, pane.Title.Text);
        }
        for (const auto &[x, label] : l.FrequencyMarkers)
            p.drawText(label.Rect, Qt::AlignLeft | Qt::AlignVCenter, label.Text);
        PaintLegend(p, l);

        // Solid curves first, so that a dashed or dotted one on top of one shows them both.
        // A curve clamped to an edge still shows its full width.
        for (bool solid : {true, false}) {
            for (std::size_t c = 0; c < l.Runs.size(); ++c) {
                const TResponseCurve &curve = FCurves[c];
                if ((curve.Line == TCurveLine::Solid) != solid)
                    continue;
                p.save();
                p.setClipRect(l.Panes[std::size_t(curve.Pane)].Rect.adjusted(
                    -CurveWidth, -CurveWidth, CurveWidth, CurveWidth));
                const QColor colour = CurveColour(int(c));
                const QPen pen = CurvePen(colour, curve.Line);
                for (const QPolygonF &run : l.Runs[c]) {
                    if (run.size() > 1) {
                        p.setBrush(Qt::NoBrush);
                        DrawPolyline(p, run, pen);
                    } else {
                        // A point with gaps either side would otherwise not show at all.
                        p.setPen(Qt::NoPen);
                        p.setBrush(colour);
                        p.drawEllipse(run.front(), CurveWidth, CurveWidth);
                    }
                }
                p.setPen(Qt::NoPen);
                p.setBrush(BandBrush(colour, curve.Line));
                for (const QPolygonF &band : l.Bands[c])
                    p.drawPolygon(band);
                p.restore();
            }
        }
        // Markers over every line, so that a curve hidden under another still shows them.
        for (std::size_t c = 0; c < l.Markers.size(); ++c) {
            if (l.Markers[c].isEmpty())
                continue;
            p.save();
            p.setClipRect(l.Panes[std::size_t(FCurves[c].Pane)].Rect.adjusted(
                -MarkerRadius, -MarkerRadius, MarkerRadius, MarkerRadius));
            p.setPen(QPen(CurveColour(int(c)), 1.5));
            p.setBrush(base);
            for (const QPointF &m : l.Markers[c])
                DrawMarker(p, m, FCurves[c].Marker, MarkerRadius);
            p.restore();
        }
        p.setPen(QPen(warning, 1.5));
        p.setBrush(Qt::NoBrush);
        for (const QPointF &m : l.Outside)
            p.drawEllipse(m, OutsideRadius, OutsideRadius);
    }

    if (!live)
        return;
    if (hasFocus()) {
        // Where Tab has landed, in the colour the style marks the focus with.
        p.setPen(QPen(pal.color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(QPointF(1, 1), l.Size - QSizeF(2, 2)));
    }
    if (l.Empty || FCursorIndex < 0 || std::size_t(FCursorIndex) >= l.Xs.size())
        return;
    const std::size_t i = std::size_t(FCursorIndex);
    const qreal x = Crisp(l.Xs[i]);
    p.setPen(QPen(Mix(text, base, 0.55), 1));
    for (const TPaneLayout &pane : l.Panes)
        p.drawLine(QPointF(x, Crisp(pane.Rect.top())), QPointF(x, Crisp(pane.Rect.bottom())));
    for (std::size_t c = 0; c < FCurves.size(); ++c) {
        const double v = FCurves[c].Values[i];
        if (std::isnan(v))
            continue;
        p.setPen(QPen(base, 1.5));
        p.setBrush(CurveColour(int(c)));
        p.drawEllipse(QPointF(l.Xs[i], YOf(l.Panes[std::size_t(FCurves[c].Pane)], v)), DotRadius,
                      DotRadius);
    }
    p.setPen(text);
    p.drawText(l.ReadoutRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font()).elidedText(FReadout, Qt::ElideRight, l.ReadoutRect.width()));
}

void TResponsePlot::PaintLegend(QPainter &p, const TLayout &l) const {
    const QColor base = palette().color(QPalette::Base);
    const QColor text = palette().color(QPalette::Text);
    const QColor warning = WarningColour();
    for (const TLegendItem &item : l.Legend) {
        const QRectF &s = item.Swatch;
        const QLineF middle(s.left(), s.center().y(), s.right(), s.center().y());
        p.setPen(text);
        p.drawText(item.Name.Rect, Qt::AlignLeft | Qt::AlignVCenter, item.Name.Text);
        switch (item.Kind) {
        case TLegendKind::Curve:
        case TLegendKind::Style: {
            const TResponseCurve &curve = FCurves[std::size_t(item.Index)];
            const QColor colour = item.Kind == TLegendKind::Curve ? CurveColour(item.Index) : text;
            p.setPen(CurvePen(colour, curve.Line));
            p.drawLine(middle);
            p.setPen(QPen(colour, 1.5));
            p.setBrush(base);
            DrawMarker(p, s.center(), curve.Marker, MarkerRadius);
            break;
        }
        case TLegendKind::Group:
            p.setPen(Qt::NoPen);
            p.setBrush(GroupColour(item.Index));
            p.drawRect(s);
            break;
        case TLegendKind::Band:
            p.fillRect(s, Mix(text, base, 0.1));
            p.setPen(QPen(warning, 1.5, Qt::DashLine, Qt::FlatCap));
            p.drawLine(s.topLeft(), s.topRight());
            p.drawLine(s.bottomLeft(), s.bottomRight());
            break;
        case TLegendKind::Line:
            p.setPen(QPen(warning, 1.5, Qt::DashLine, Qt::FlatCap));
            p.drawLine(middle);
            break;
        }
    }
    p.setBrush(Qt::NoBrush);
}

void TResponsePlot::PlaceCursor(qreal x, bool byKey) {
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
    SetCursor(index, byKey && index >= 0 ? l.Xs[std::size_t(index)] : x, byKey);
}

void TResponsePlot::MoveCursorTo(int index) {
    const TLayout &l = Layout();
    if (!l.Empty && index >= 0 && index < int(l.Xs.size()))
        SetCursor(index, l.Xs[std::size_t(index)], true);
}

void TResponsePlot::SetCursor(int index, qreal x, bool byKey) {
    FCursorByKey = index >= 0 && byKey;
    FCursorX = index < 0 ? NaN : x;
    if (FCursorByKey)
        FCursorHz = FFrequencies[std::size_t(index)];
    const QString readout = ReadoutAt(index);
    if (index != FCursorIndex)
        update();
    FCursorIndex = index;
    if (readout != FReadout) {
        FReadout = readout;
        setAccessibleDescription(FReadout);
        emit ReadoutChanged(FReadout);
    }
}

QString TResponsePlot::Number(double value, int decimals) const {
    if (std::isnan(value))
        return QStringLiteral("\u2014");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("\u221e") : QStringLiteral("-\u221e");
    QString text = QString::number(value, 'f', std::clamp(decimals, 0, 15));
    // No "-0.000" for a value that rounds to nothing.
    if (text.startsWith(QLatin1Char('-')) && std::all_of(text.begin() + 1, text.end(), [](QChar c) {
            return c == QLatin1Char('0') || c == QLatin1Char('.');
        }))
        text.remove(0, 1);
    return WithDecimalSymbol(text, FDecimal);
}

QString TResponsePlot::ReadoutAt(int index) const {
    if (index < 0 || std::size_t(index) >= FFrequencies.size())
        return QString();
    const std::size_t i = std::size_t(index);
    const double f = FFrequencies[i];
    // Enough digits to tell this point from its neighbours.
    double spacing = Inf;
    if (i > 0)
        spacing = std::min(spacing, f - FFrequencies[i - 1]);
    if (i + 1 < FFrequencies.size())
        spacing = std::min(spacing, FFrequencies[i + 1] - f);
    const auto value = [&](const TResponseCurve &c) {
        const TPlotPane &pane = FPanes[std::size_t(c.Pane)];
        const double v = c.Values[i];
        QString text =
            c.Name + QLatin1Char(' ') + Number(v, c.Decimals >= 0 ? c.Decimals : pane.Decimals);
        // A degree sign sits on its number; a unit word is set apart.
        if (!std::isnan(v) && !pane.Unit.isEmpty())
            text +=
                (pane.Unit.startsWith(QChar(0x00b0)) ? QString() : QStringLiteral(" ")) + pane.Unit;
        return text;
    };
    QStringList parts;
    QStringList own;
    for (const TResponseCurve &c : FCurves) {
        if (c.Group < 0)
            own << value(c);
    }
    if (!own.isEmpty())
        parts << own.join(QStringLiteral(", "));
    for (std::size_t g = 0; g < FGroups.size(); ++g) {
        QStringList values;
        for (const TResponseCurve &c : FCurves) {
            if (c.Group == int(g))
                values << value(c);
        }
        if (!values.isEmpty())
            parts << FGroups[g].Name + QStringLiteral(": ") + values.join(QStringLiteral(", "));
    }
    return WithDecimalSymbol(FrequencyText(f, std::max(3, DigitsToShow(f, spacing))), FDecimal) +
           QStringLiteral(": ") + parts.join(QStringLiteral("; "));
}
