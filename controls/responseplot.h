#pragma once

#include "controls/plotscale.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <limits>
#include <utility>
#include <vector>

enum class TCurveLine { Solid, Dashed, Dotted };
enum class TCurveMarker { None, Circle, Square, Triangle, Diamond };

// One named curve: a level for each frequency of the plot.
struct TResponseCurve {
    QString Name;
    // One value per frequency. +inf (a perfect match's return loss) is drawn at the top edge of
    // its pane, -inf at the bottom edge; NaN leaves a gap.
    std::vector<double> Values;
    // Invalid: its group's colour, or for a curve of its own the colour for its place in the
    // plot's own set, which suits the palette.
    QColor Colour;
    // The pane it is drawn in (an index into Panes()).
    int Pane = 0;
    // The group it belongs to (an index into Groups()), or -1: a curve with its own colour and
    // legend entry.
    int Group = -1;
    TCurveLine Line = TCurveLine::Solid;
    // Markers every few line heights along the curve, placed apart from other curves' markers.
    TCurveMarker Marker = TCurveMarker::None;
    // Decimals of its value in the readout; -1: its pane's.
    int Decimals = -1;
    // Whether its pane's limits apply to it: points outside them are marked.
    bool Checked = true;
};

// Curves drawn in one colour with one legend entry, such as the loss and return losses of one
// choice of parts.
struct TCurveGroup {
    QString Name;
    // Invalid: the plot's colour for the group's place, which suits the palette.
    QColor Colour;
};

// A requirement on the levels of a pane's curves over a frequency range. With both levels, the
// band between them is shaded; with one, a line is drawn there.
struct TLevelLimit {
    // Values below Lo or above Hi are outside; NaN: no limit on that side.
    double Lo = std::numeric_limits<double>::quiet_NaN();
    double Hi = std::numeric_limits<double>::quiet_NaN();
    // Where it applies; NaN: from the start or to the end of the axis.
    double FromHz = std::numeric_limits<double>::quiet_NaN();
    double ToHz = std::numeric_limits<double>::quiet_NaN();
    // A legend entry, when not empty.
    QString Name;
};

// A level axis of its own, stacked under the others on the one frequency axis.
struct TPlotPane {
    // Written over the pane beside its unit; the pane gets a row for it.
    QString Title;
    // Over the level axis and after each value of the readout.
    QString Unit = QStringLiteral("dB");
    // Decimals of the readout of its curves.
    int Decimals = 1;
    // The axis reaches 0 when the levels lie nearer to 0 than their span (levels read against
    // 0 dB); false zooms in around the curves.
    bool ReachZero = true;
    // The least span of the axis, in its unit: levels closer together are centred in it, so
    // that the noise of a flat curve does not fill the pane.
    double MinimumSpan = 0;
    // Its share of the height against the other panes'.
    int Stretch = 1;
    std::vector<TLevelLimit> Limits;
};

// A vertical line across all panes, such as a band's edge.
struct TFrequencyMarker {
    double Hz = 0;
    QString Label;
};

// Levels (dB) against frequency, for a pad's loss and its return losses.
//
// The frequency axis is logarithmic or linear (from 0 Hz when the data start near it) and
// labelled in engineering units, at both its ends among others; each pane's level axis takes
// 1/2/5 steps chosen from its data and its limits, with a margin so that no curve runs along
// the frame. Colours come from the palette (Base, Text, PlaceholderText, Highlight), so a dark
// palette gives a dark plot. Over the plot the mouse, or Left, Right, Home, End, Page Up and
// Page Down with the focus, shows a cursor at a frequency and a readout of every curve's value
// there, drawn under the axis and also given as Readout(), ReadoutChanged and the accessible
// description. However many points there are, a repaint costs what the width costs: a curve's
// dense stretches are drawn as the band its points cover in each pixel column.
class TResponsePlot : public QWidget {
    Q_OBJECT

public:
    explicit TResponsePlot(QWidget *owner = nullptr);

    // Frequencies in Hz, strictly ascending, finite and > 0; each curve with exactly one value
    // per frequency, on a pane and in a group (or none) that exist. Data that break these are
    // refused (false) and the plot keeps what it had. No frequencies or no curves: the plot
    // shows "No data". The first form keeps the panes and groups; the second sets all at once.
    bool SetData(std::vector<double> frequencies, std::vector<TResponseCurve> curves);
    bool SetData(std::vector<double> frequencies, std::vector<TResponseCurve> curves,
                 std::vector<TPlotPane> panes, std::vector<TCurveGroup> groups = {});
    void Clear();
    const std::vector<double> &Frequencies() const { return FFrequencies; }
    const std::vector<TResponseCurve> &Curves() const { return FCurves; }
    // The colour the curve is drawn in: its own, its group's, or the plot's for this palette.
    QColor CurveColour(int index) const;

    // No panes: one, as TPlotPane gives it. Refused (false) when a curve is on a pane that
    // would no longer exist.
    bool SetPanes(std::vector<TPlotPane> panes);
    const std::vector<TPlotPane> &Panes() const { return FPanes; }
    // Refused (false) when a curve is in a group that would no longer exist.
    bool SetGroups(std::vector<TCurveGroup> groups);
    const std::vector<TCurveGroup> &Groups() const { return FGroups; }
    QColor GroupColour(int group) const;
    // Markers outside the frequency axis are not drawn.
    void SetFrequencyMarkers(std::vector<TFrequencyMarker> markers);
    const std::vector<TFrequencyMarker> &FrequencyMarkers() const { return FMarkers; }

    TFrequencyScale FrequencyScale() const { return FScale; }
    void SetFrequencyScale(TFrequencyScale value);
    // The first pane's unit.
    QString LevelUnit() const { return FPanes.front().Unit; }
    void SetLevelUnit(const QString &value);
    // The decimal symbol of the axis labels and the readout, as the program writes numbers
    // elsewhere; empty: a full stop.
    QString DecimalSymbol() const { return FDecimal; }
    void SetDecimalSymbol(const QString &value);

    // "2.45 GHz: Loss 19.812 dB, Return loss in 31.2 dB"; curves of a group follow its name:
    // "2.45 GHz: #1: Loss 19.812 dB, …; #2: Loss 19.801 dB, …". Empty without a cursor.
    QString Readout() const { return FReadout; }
    // The frequency index under the cursor, or -1.
    int CursorIndex() const { return FCursorIndex; }

    // Where the data are drawn, in widget coordinates: all panes together, and each alone;
    // and the axes' ranges and the labels drawn on them.
    QRectF PlotArea() const;
    int PaneCount() const { return int(FPanes.size()); }
    QRectF PaneArea(int pane) const;
    TLevelScale LevelAxis(int pane = 0) const;
    const std::vector<TFrequencyTick> &FrequencyAxis() const;
    QStringList FrequencyLabels() const;
    QStringList LevelLabels(int pane = 0) const;
    // A curve as drawn, in widget coordinates: its polylines, where its points are sparser
    // than three a pixel column (at most four of them a column: the first, the topmost, the
    // bottommost and the last), and the filled bands where they are denser, which reach from
    // each column's top to its bottom and a half pen width beyond.
    std::vector<QPolygonF> DrawnRuns(int curve) const;
    std::vector<QPolygonF> DrawnBands(int curve) const;
    // The centres of the marks on points outside the limits, of all curves.
    std::vector<QPointF> OutsideMarks() const;
    struct TLegendEntry {
        QString Text;
        // Where its line, band or colour sample is drawn.
        QRectF Swatch;
        QColor Colour;
    };
    std::vector<TLegendEntry> Legend() const;

    // The plot as shown, without the mouse's cursor, the readout and the focus frame, at the
    // given device pixel ratio: size() * dpr pixels. Image() uses the ratio of the screen the
    // widget is on.
    QImage Image() const;
    QImage Image(qreal dpr) const;
    // Image() onto the clipboard.
    void CopyImage() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void ReadoutChanged(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct TText {
        QRectF Rect;
        QString Text;
    };
    struct TPaneLayout {
        QRectF Rect;
        TLevelScale Y;
        std::vector<qreal> YGrid;
        std::vector<TText> YLabels;
        TText Unit;
        TText Title;
        std::vector<QRectF> Bands;
        std::vector<QLineF> LimitLines;
    };
    enum class TLegendKind { Curve, Group, Style, Band, Line };
    struct TLegendItem {
        TLegendKind Kind;
        int Index; // of the curve, the group, or the limit's pane
        QRectF Swatch;
        TText Name;
    };
    // Everything paint needs, in logical pixels, worked out once per change of data, size,
    // font or scale.
    struct TLayout {
        QSizeF Size;
        bool Empty = true;
        QRectF Plot;
        double XLo = 1, XHi = 10;
        std::vector<TFrequencyTick> XTicks;
        std::vector<std::pair<qreal, bool>> XGrid; // position, major
        std::vector<TText> XLabels;
        std::vector<TPaneLayout> Panes;
        std::vector<TLegendItem> Legend;
        // Per curve: its polylines and bands, as DrawnRuns() and DrawnBands() give them.
        std::vector<std::vector<QPolygonF>> Runs;
        std::vector<std::vector<QPolygonF>> Bands;
        std::vector<QPolygonF> Markers;
        std::vector<QPointF> Outside;
        std::vector<std::pair<qreal, TText>> FrequencyMarkers;
        // The x of each frequency, for the cursor.
        std::vector<qreal> Xs;
        QRectF ReadoutRect; // empty when laid out without one
    };

    bool Acceptable(const std::vector<double> &frequencies,
                    const std::vector<TResponseCurve> &curves, std::size_t panes,
                    std::size_t groups) const;
    TLayout MakeLayout(QSizeF size, bool withReadout) const;
    // The legend's rows, right-aligned to `right` within `width`; returns how many.
    int LayOutLegend(TLayout &l, qreal right, qreal top, qreal width) const;
    void LayOutCurves(TLayout &l) const;
    double XOf(const TLayout &l, double hz) const;
    static double YOf(const TPaneLayout &p, double level);
    const TLayout &Layout() const;
    // After a change of data, size, font or scale: lay out anew and move the cursor with it.
    void Invalidate();
    void Paint(QPainter &p, const TLayout &l, bool live) const;
    void PaintLegend(QPainter &p, const TLayout &l) const;
    // Moves the cursor to the point nearest x, or removes it (NaN, or outside the plot).
    void PlaceCursor(qreal x, bool byKey = false);
    void MoveCursorTo(int index);
    void SetCursor(int index, qreal x, bool byKey);
    QString ReadoutAt(int index) const;
    QString Number(double value, int decimals) const;
    QColor WarningColour() const;

    std::vector<double> FFrequencies;
    std::vector<TResponseCurve> FCurves;
    std::vector<TPlotPane> FPanes{TPlotPane()};
    std::vector<TCurveGroup> FGroups;
    std::vector<TFrequencyMarker> FMarkers;
    TFrequencyScale FScale = TFrequencyScale::Logarithmic;
    QString FDecimal = QStringLiteral(".");

    mutable TLayout FLayout;
    mutable bool FLayoutValid = false;

    qreal FCursorX = std::numeric_limits<qreal>::quiet_NaN();
    // A cursor the keys placed stays at its frequency when the plot is laid out anew.
    bool FCursorByKey = false;
    double FCursorHz = 0;
    int FCursorIndex = -1;
    QString FReadout;
};
