#pragma once

#include "controls/plotscale.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <QtNumeric>

#include <utility>
#include <vector>

// One named curve: a level for each frequency of the plot.
struct TResponseCurve {
    QString Name;
    // One value per frequency. +inf (a perfect match's return loss) is drawn at the top edge of
    // the plot, -inf at the bottom edge; NaN leaves a gap.
    std::vector<double> Values;
    // Invalid: the colour for the curve's place in the plot's own set, which suits the palette.
    QColor Colour;
};

// Levels (dB) against frequency, for a pad's loss and its return losses.
//
// The frequency axis is logarithmic or linear (from 0 Hz when the data start near it) and
// labelled in engineering units; the level axis takes 1/2/5 steps chosen from the data. Colours
// come from the palette (Base, Text, PlaceholderText), so a dark palette gives a dark plot. Over
// the plot the mouse shows a cursor at the nearest frequency and a readout of every curve's value
// there, drawn under the axis and also given as Readout(), ReadoutChanged and the accessible
// description.
class TResponsePlot : public QWidget {
    Q_OBJECT

public:
    explicit TResponsePlot(QWidget *owner = nullptr);

    // Frequencies in Hz, strictly ascending, finite and > 0; each curve with exactly one value
    // per frequency. Data that break these are refused (false) and the plot keeps what it had.
    // No frequencies or no curves: the plot shows "No data".
    bool SetData(std::vector<double> frequencies, std::vector<TResponseCurve> curves);
    void Clear();
    const std::vector<double> &Frequencies() const { return FFrequencies; }
    const std::vector<TResponseCurve> &Curves() const { return FCurves; }
    // The colour the curve is drawn in: its own, or the plot's for this palette.
    QColor CurveColour(int index) const;

    TFrequencyScale FrequencyScale() const { return FScale; }
    void SetFrequencyScale(TFrequencyScale value);
    // The level unit, written over the level axis and after each value of the readout.
    QString LevelUnit() const { return FLevelUnit; }
    void SetLevelUnit(const QString &value);

    // "2.45 GHz: loss 19.8 dB, return loss in 31.2 dB"; empty without a cursor.
    QString Readout() const { return FReadout; }
    // The frequency index under the cursor, or -1.
    int CursorIndex() const { return FCursorIndex; }

    // Where the data are drawn, in widget coordinates, and the axes' ranges.
    QRectF PlotArea() const;
    TLevelScale LevelAxis() const;
    const std::vector<TFrequencyTick> &FrequencyAxis() const;

    // The plot as shown, without the mouse's cursor and readout, at the given device pixel
    // ratio: size() * dpr pixels. Image() uses the ratio of the screen the widget is on.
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

private:
    struct TText {
        QRectF Rect;
        QString Text;
    };
    // Everything paint needs, in logical pixels, worked out once per change of data, size,
    // font or scale.
    struct TLayout {
        QSizeF Size;
        bool Empty = true;
        QRectF Plot;
        double XLo = 1, XHi = 10;
        TLevelScale Y;
        std::vector<TFrequencyTick> XTicks;
        std::vector<std::pair<qreal, bool>> XGrid; // position, major
        std::vector<qreal> YGrid;
        std::vector<TText> XLabels;
        std::vector<TText> YLabels;
        TText Unit;
        std::vector<QLineF> Swatches;
        std::vector<TText> Names;
        // Per curve: its runs of drawable points, split at NaN.
        std::vector<std::vector<QPolygonF>> Runs;
        // The x of each frequency, for the cursor.
        std::vector<qreal> Xs;
        QRectF ReadoutRect; // empty when laid out without one
    };

    TLayout MakeLayout(QSizeF size, bool withReadout) const;
    // The legend's rows, right-aligned to `right` within `width`; returns how many.
    int LayOutLegend(TLayout &l, qreal right, qreal top, qreal width) const;
    double XOf(const TLayout &l, double hz) const;
    double YOf(const TLayout &l, double level) const;
    const TLayout &Layout() const;
    // After a change of data, size, font or scale: lay out anew and move the cursor with it.
    void Invalidate();
    void Paint(QPainter &p, const TLayout &l, bool withCursor) const;
    // Moves the cursor to the point nearest x, or removes it (NaN, or outside the plot).
    void PlaceCursor(qreal x);
    QString ReadoutAt(int index) const;

    std::vector<double> FFrequencies;
    std::vector<TResponseCurve> FCurves;
    TFrequencyScale FScale = TFrequencyScale::Logarithmic;
    QString FLevelUnit = QStringLiteral("dB");

    mutable TLayout FLayout;
    mutable bool FLayoutValid = false;

    qreal FCursorX = qQNaN();
    int FCursorIndex = -1;
    QString FReadout;
};
