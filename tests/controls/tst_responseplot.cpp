// The frequency response plot: its axis scales, what it draws at 1x and 2x on light and dark
// palettes, the readout under the mouse and the keys, the copied image, and data that are
// empty, single, infinite, missing or refused; stacked panes, groups of curves, curves on top of
// each other, limits, the decimal symbol, dense curves and the focus.
#include "controls/plotscale.h"
#include "controls/responseplot.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

Q_DECLARE_METATYPE(TFrequencyScale)
Q_DECLARE_METATYPE(TCurveLine)
Q_DECLARE_METATYPE(TCurveMarker)
Q_DECLARE_METATYPE(std::vector<double>)

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

QPalette Light() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    // Unlike anything else drawn, so that the "No data" text can be found.
    p.setColor(QPalette::PlaceholderText, QColor(255, 0, 255));
    return p;
}

QPalette Dark() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xe8));
    p.setColor(QPalette::PlaceholderText, QColor(255, 0, 255));
    return p;
}

// The plot as its paint event draws it, into an image of the given ratio.
QImage Render(TResponsePlot &plot, qreal dpr) {
    QImage image(plot.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    plot.render(&image);
    return image;
}

bool Near(const QColor &a, const QColor &b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether a device pixel within `radius` logical pixels of p has (nearly) colour c. A line's
// core pixels carry its colour; antialiasing blends only its edges.
bool Touches(const QImage &image, QPointF p, const QColor &c, qreal radius = 1.0,
             int tolerance = 12) {
    const qreal dpr = image.devicePixelRatio();
    const int cx = int(p.x() * dpr), cy = int(p.y() * dpr), r = int(std::ceil(radius * dpr));
    for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
            if (image.valid(x, y) && Near(image.pixelColor(x, y), c, tolerance))
                return true;
        }
    }
    return false;
}

// The part of the image under a logical rectangle.
QImage Part(const QImage &image, const QRectF &r) {
    const qreal dpr = image.devicePixelRatio();
    return image.copy(QRectF(r.topLeft() * dpr, r.size() * dpr).toAlignedRect());
}

QColor At(const QImage &image, QPointF p) {
    const qreal dpr = image.devicePixelRatio();
    return image.pixelColor(int(p.x() * dpr), int(p.y() * dpr));
}

// Whether any pixel of the rectangle (logical) has (nearly) colour c.
bool AnyIn(const QImage &image, const QRectF &r, const QColor &c, int tolerance = 12) {
    const qreal dpr = image.devicePixelRatio();
    for (int y = int(r.top() * dpr); y < int(r.bottom() * dpr); ++y) {
        for (int x = int(r.left() * dpr); x < int(r.right() * dpr); ++x) {
            if (image.valid(x, y) && Near(image.pixelColor(x, y), c, tolerance))
                return true;
        }
    }
    return false;
}

double Luminance(const QColor &c) {
    const auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double Contrast(const QColor &a, const QColor &b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Four decades, so that each frequency sits a third of the plot from the next on the log axis.
const std::vector<double> Decades = {1e6, 1e7, 1e8, 1e9};

// A point of a pane: t across (0 left, 1 right), level on its level axis.
QPointF PlotPoint(const TResponsePlot &plot, double t, double level, int pane = 0) {
    const QRectF a = plot.PaneArea(pane);
    const TLevelScale y = plot.LevelAxis(pane);
    return {a.left() + t * a.width(),
            a.bottom() - (level - y.ViewLo) / (y.ViewHi - y.ViewLo) * a.height()};
}

// Rows of a light and a dark palette, each at 1x and 2x.
void PaletteRows() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qreal>("dpr");

    QTest::newRow("light 1x") << false << 1.0;
    QTest::newRow("light 2x") << false << 2.0;
    QTest::newRow("dark 1x") << true << 1.0;
    QTest::newRow("dark 2x") << true << 2.0;
}

QStringList Labels(const std::vector<TFrequencyTick> &ticks) {
    QStringList labels;
    for (const TFrequencyTick &t : ticks) {
        if (!t.Label.isEmpty())
            labels << t.Label;
    }
    return labels;
}

} // namespace

class TestResponsePlot : public QObject {
    Q_OBJECT

private slots:
    void frequencyTicks_data();
    void frequencyTicks();
    void frequencyTicksRefused_data();
    void frequencyTicksRefused();
    void frequencyText_data();
    void frequencyText();
    void levelScale_data();
    void levelScale();
    void levelText_data();
    void levelText();

    void drawsCurves_data();
    void drawsCurves();
    void curveColoursSuitThePalette_data();
    void curveColoursSuitThePalette();
    void readoutFollowsMouse_data();
    void readoutFollowsMouse();
    void readoutTellsNeighboursApart();
    void readoutFollowsNewData();
    void copiedImage();
    void frequencyAxisFollowsScale();
    void noData_data();
    void noData();
    void onePoint();
    void tinySizes();
    void infiniteAndMissingValues();
    void refusedData_data();
    void refusedData();

    void decimalSymbol_data();
    void decimalSymbol();
    void bothEndsLabelled_data();
    void bothEndsLabelled();
    void panes_data();
    void panes();
    void curvesKeepOffTheFrame_data();
    void curvesKeepOffTheFrame();
    void overlappingCurves_data();
    void overlappingCurves();
    void groups();
    void refusedPanesAndGroups_data();
    void refusedPanesAndGroups();
    void limits();
    void decimation_data();
    void decimation();
    void keyboard_data();
    void keyboard();
    void keyboardCursorStays();
    void focusFrame_data();
    void focusFrame();
    void phaseAndDelay();
};

void TestResponsePlot::frequencyTicks_data() {
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<TFrequencyScale>("scale");
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("lines");
    // Lines at 1..9 x decade only, majors at the decades.
    QTest::addColumn<bool>("decadic");

    const auto log = TFrequencyScale::Logarithmic;
    const auto lin = TFrequencyScale::Linear;
    // 1, 10, 100 MHz with their 2..9 each, then 1 GHz and 2..6 GHz; the end is labelled.
    QTest::newRow("log 1 MHz..6 GHz")
        << 1e6 << 6e9 << log << 10 << QStringList{"1 MHz", "10 MHz", "100 MHz", "1 GHz", "6 GHz"}
        << 33 << true;
    // Ends off the 1..9 lines get lines and labels of their own.
    QTest::newRow("log ends between lines")
        << 1.5e6 << 6.3e9 << log << 10
        << QStringList{"1.5 MHz", "10 MHz", "100 MHz", "1 GHz", "6.3 GHz"} << 34 << false;
    QTest::newRow("log 1 kHz..1 MHz")
        << 1e3 << 1e6 << log << 10 << QStringList{"1 kHz", "10 kHz", "100 kHz", "1 MHz"} << 28
        << true;
    QTest::newRow("log 10 Hz..10 GHz")
        << 10.0 << 1e10 << log << 10
        << QStringList{"10 Hz", "100 Hz", "1 kHz",   "10 kHz", "100 kHz",
                       "1 MHz", "10 MHz", "100 MHz", "1 GHz",  "10 GHz"}
        << 82 << true;
    // Ends that miss a decade by a rounding still count as on it.
    QTest::newRow("log ends off by a rounding")
        << 1e6 * (1 + 1e-12) << 1e9 * (1 - 1e-12) << log << 10
        << QStringList{"1 MHz", "10 MHz", "100 MHz", "1 GHz"} << 28 << true;
    QTest::newRow("log inside one decade")
        << 2e6 << 8e6 << log << 10
        << QStringList{"2 MHz", "3 MHz", "4 MHz", "5 MHz", "6 MHz", "7 MHz", "8 MHz"} << 7 << true;
    QTest::newRow("log across one decade")
        << 5e5 << 3e6 << log << 10 << QStringList{"500 kHz", "600 kHz", "700 kHz", "800 kHz",
                                                  "900 kHz", "1 MHz",   "2 MHz",   "3 MHz"}
        << 8 << true;
    // No 1..9 x decade line at all: linear steps on the log axis.
    QTest::newRow("log narrow band")
        << 2.4e9 << 2.5e9 << log << 10
        << QStringList{"2.4 GHz", "2.42 GHz", "2.44 GHz", "2.46 GHz", "2.48 GHz", "2.5 GHz"} << 6
        << false;
    QTest::newRow("log one line only")
        << 2.9e9 << 3.2e9 << log << 10
        << QStringList{"2.9 GHz", "2.95 GHz", "3 GHz", "3.05 GHz", "3.1 GHz", "3.15 GHz", "3.2 GHz"}
        << 7 << false;
    QTest::newRow("linear 0..6 GHz")
        << 0.0 << 6e9 << lin << 10
        << QStringList{"0 Hz", "1 GHz", "2 GHz", "3 GHz", "4 GHz", "5 GHz", "6 GHz"} << 7 << false;
    QTest::newRow("linear 0..6 GHz, room for 13")
        << 0.0 << 6e9 << lin << 13
        << QStringList{"0 Hz",    "500 MHz", "1 GHz",   "1.5 GHz", "2 GHz",   "2.5 GHz", "3 GHz",
                       "3.5 GHz", "4 GHz",   "4.5 GHz", "5 GHz",   "5.5 GHz", "6 GHz"}
        << 13 << false;
    QTest::newRow("linear 0..6 GHz, room for 3")
        << 0.0 << 6e9 << lin << 3 << QStringList{"0 Hz", "5 GHz", "6 GHz"} << 3 << false;
    QTest::newRow("linear from 1 MHz")
        << 1e6 << 6e9 << lin << 10
        << QStringList{"1 MHz", "1 GHz", "2 GHz", "3 GHz", "4 GHz", "5 GHz", "6 GHz"} << 7 << false;
    // An end between lines keeps the digits it needs.
    QTest::newRow("linear to 2.45 GHz")
        << 0.0 << 2.45e9 << lin << 6
        << QStringList{"0 Hz", "500 MHz", "1 GHz", "1.5 GHz", "2 GHz", "2.45 GHz"} << 6 << false;
    QTest::newRow("linear kHz to MHz")
        << 0.0 << 1.2e6 << lin << 8
        << QStringList{"0 Hz", "200 kHz", "400 kHz", "600 kHz", "800 kHz", "1 MHz", "1.2 MHz"} << 7
        << false;
}

void TestResponsePlot::frequencyTicks() {
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(TFrequencyScale, scale);
    QFETCH(int, maxTicks);
    QFETCH(QStringList, labels);
    QFETCH(int, lines);
    QFETCH(bool, decadic);

    const std::vector<TFrequencyTick> ticks = FrequencyTicks(lo, hi, scale, maxTicks);
    QCOMPARE(Labels(ticks), labels);
    QCOMPARE(int(ticks.size()), lines);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        QVERIFY2(ticks[i].Hz >= lo * (1 - 1e-9) && ticks[i].Hz <= hi * (1 + 1e-9),
                 qPrintable(QString::number(ticks[i].Hz)));
        if (i > 0)
            QVERIFY(ticks[i].Hz > ticks[i - 1].Hz);
        if (scale == TFrequencyScale::Linear)
            QVERIFY(ticks[i].Major);
    }
    if (decadic) {
        // Decades are the major lines, the rest k x decade.
        for (const TFrequencyTick &t : ticks) {
            const double mantissa = t.Hz / std::pow(10.0, std::floor(std::log10(t.Hz) + 1e-9));
            QVERIFY(std::fabs(mantissa - std::round(mantissa)) < 1e-6);
            QCOMPARE(t.Major, std::round(mantissa) == 1);
        }
    }
}

void TestResponsePlot::frequencyTicksRefused_data() {
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<TFrequencyScale>("scale");

    const auto log = TFrequencyScale::Logarithmic;
    const auto lin = TFrequencyScale::Linear;
    QTest::newRow("empty range") << 1e6 << 1e6 << log;
    QTest::newRow("reversed") << 1e9 << 1e6 << lin;
    QTest::newRow("log from 0") << 0.0 << 1e9 << log;
    QTest::newRow("log from below 0") << -1e6 << 1e9 << log;
    QTest::newRow("NaN") << NaN << 1e9 << lin;
    QTest::newRow("infinite") << 1e6 << Inf << log;
}

void TestResponsePlot::frequencyTicksRefused() {
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(TFrequencyScale, scale);
    QVERIFY(FrequencyTicks(lo, hi, scale).empty());
}

void TestResponsePlot::frequencyText_data() {
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");

    QTest::newRow("decade") << 1e6 << 3 << "1 MHz";
    QTest::newRow("rounded") << 2.4475e9 << 3 << "2.45 GHz";
    QTest::newRow("rounds up into the next unit") << 999.96e3 << 3 << "1 MHz";
    QTest::newRow("hundreds") << 500e6 << 1 << "500 MHz";
    QTest::newRow("more digits") << 1.0015e9 << 4 << "1.002 GHz";
    QTest::newRow("one and a half") << 1.5e9 << 2 << "1.5 GHz";
    QTest::newRow("zero") << 0.0 << 3 << "0 Hz";
    QTest::newRow("hertz") << 12.5 << 3 << "12.5 Hz";
    QTest::newRow("kilohertz") << 47e3 << 3 << "47 kHz";
    QTest::newRow("below a hertz") << 0.25 << 2 << "0.25 Hz";
    QTest::newRow("terahertz") << 1e13 << 3 << "10 THz";
    QTest::newRow("NaN") << NaN << 3 << "";
}

void TestResponsePlot::frequencyText() {
    QFETCH(double, hz);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QCOMPARE(FrequencyText(hz, digits), text);
}

void TestResponsePlot::levelScale_data() {
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<double>("axisLo");
    QTest::addColumn<double>("axisHi");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("reachZero");
    QTest::addColumn<double>("minSpan");

    // A pad's loss and return losses: nearer 0 than their span, so the axis reaches 0.
    QTest::newRow("loss and return loss")
        << 17.5 << 60.0 << 7 << 0.0 << 60.0 << 10.0 << true << 0.0;
    QTest::newRow("fewer lines") << 17.5 << 60.0 << 4 << 0.0 << 60.0 << 20.0 << true << 0.0;
    // Loss alone: a small span far from 0 keeps its detail.
    QTest::newRow("loss alone") << 17.5 << 20.0 << 6 << 17.5 << 20.0 << 0.5 << true << 0.0;
    QTest::newRow("uneven ends") << 17.3 << 19.9 << 8 << 17.0 << 20.0 << 0.5 << true << 0.0;
    QTest::newRow("across 0") << -3.0 << 12.0 << 6 << -5.0 << 15.0 << 5.0 << true << 0.0;
    QTest::newRow("negative") << -60.0 << -17.5 << 7 << -60.0 << 0.0 << 10.0 << true << 0.0;
    QTest::newRow("flat") << 20.0 << 20.0 << 5 << 19.0 << 21.0 << 0.5 << true << 0.0;
    QTest::newRow("flat at 0") << 0.0 << 0.0 << 5 << -1.0 << 1.0 << 0.5 << true << 0.0;
    QTest::newRow("reversed") << 60.0 << 17.5 << 7 << 0.0 << 60.0 << 10.0 << true << 0.0;
    QTest::newRow("not finite") << NaN << Inf << 5 << -1.0 << 1.0 << 0.5 << true << 0.0;
    // Zoomed in around the curves: a 0.6 dB droop fills the axis in 0.1 dB steps.
    QTest::newRow("loss droop") << 19.4 << 20.0 << 7 << 19.4 << 20.0 << 0.1 << false << 0.0;
    QTest::newRow("return loss, zoomed")
        << 17.5 << 60.0 << 7 << 10.0 << 60.0 << 10.0 << false << 0.0;
    QTest::newRow("below 0, zoomed")
        << -60.0 << -17.5 << 7 << -60.0 << -10.0 << 10.0 << false << 0.0;
    // A least span keeps a flat loss from filling the pane with its noise.
    QTest::newRow("flat, least span 1") << 20.0 << 20.0 << 6 << 19.5 << 20.5 << 0.5 << false << 1.0;
    QTest::newRow("narrow, least span 1")
        << 19.9 << 20.0 << 6 << 19.0 << 20.5 << 0.5 << false << 1.0;
    QTest::newRow("wider than the least span")
        << 19.4 << 20.0 << 7 << 19.4 << 20.0 << 0.1 << false << 0.5;
    // Roundings apart are flat, not a range of their own.
    QTest::newRow("rounding noise")
        << 20 - 1e-13 << 20 + 1e-13 << 5 << 19.0 << 21.0 << 0.5 << false << 0.0;
}

void TestResponsePlot::levelScale() {
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, maxTicks);
    QFETCH(double, axisLo);
    QFETCH(double, axisHi);
    QFETCH(double, step);
    QFETCH(bool, reachZero);
    QFETCH(double, minSpan);

    const TLevelScale s = LevelScale(lo, hi, maxTicks, reachZero, minSpan);
    QCOMPARE(s.Lo, axisLo);
    QCOMPARE(s.Hi, axisHi);
    QCOMPARE(s.Step, step);
    QCOMPARE(s.ViewLo, s.Lo);
    QCOMPARE(s.ViewHi, s.Hi);
    QVERIFY(std::lround((s.Hi - s.Lo) / s.Step) + 1 <= maxTicks);
}

void TestResponsePlot::levelText_data() {
    QTest::addColumn<double>("level");
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("text");

    QTest::newRow("whole") << 20.0 << 10.0 << "20";
    QTest::newRow("half steps") << 17.5 << 0.5 << "17.5";
    QTest::newRow("half steps, whole value") << 18.0 << 0.5 << "18.0";
    QTest::newRow("fine steps") << 0.25 << 0.05 << "0.25";
    QTest::newRow("negative") << -10.0 << 5.0 << "-10";
    QTest::newRow("zero reached by arithmetic") << -1e-15 << 5.0 << "0";
}

void TestResponsePlot::levelText() {
    QFETCH(double, level);
    QFETCH(double, step);
    QFETCH(QString, text);
    QCOMPARE(LevelText(level, step), text);
}

void TestResponsePlot::drawsCurves_data() {
    PaletteRows();
}

void TestResponsePlot::drawsCurves() {
    QFETCH(bool, dark);
    QFETCH(qreal, dpr);

    TResponsePlot plot;
    const QPalette palette = dark ? Dark() : Light();
    plot.setPalette(palette);
    plot.resize(420, 300);
    // A flat line at mid-height and a diagonal from corner to corner: levels 0..20 give the
    // level axis exactly 0..20.
    QVERIFY(plot.SetData(
        Decades, {{"flat", {10, 10, 10, 10}, {}}, {"ramp", {0, 20.0 / 3, 40.0 / 3, 20}, {}}}));
    QCOMPARE(plot.LevelAxis().Lo, 0.0);
    QCOMPARE(plot.LevelAxis().Hi, 20.0);

    const QImage image = Render(plot, dpr);
    QCOMPARE(image.size(), plot.size() * dpr);
    const QColor base = palette.color(QPalette::Base);
    const QColor flat = plot.CurveColour(0), ramp = plot.CurveColour(1);
    QVERIFY(flat != ramp);

    for (double t : {0.05, 0.2, 0.45, 0.6, 0.8, 0.95}) {
        const QPointF onFlat = PlotPoint(plot, t, 10);
        const QPointF onRamp = PlotPoint(plot, t, 20 * t);
        QVERIFY2(Touches(image, onFlat, flat), qPrintable(QStringLiteral("flat at t=%1").arg(t)));
        QVERIFY2(Touches(image, onRamp, ramp), qPrintable(QStringLiteral("ramp at t=%1").arg(t)));
        // A curve is only where it belongs: not a line's width or two off it.
        QVERIFY(!Touches(image, PlotPoint(plot, t, 10) + QPointF(0, 6), flat, 1.0, 40));
        QVERIFY(!Touches(image, PlotPoint(plot, t, 20 * t) + QPointF(0, -8), ramp, 1.0, 40));
    }
    // Between the grid lines and away from both curves: the background.
    for (const auto &[hz, level] :
         {std::pair{1.5e6, 12.5}, std::pair{15e6, 3.5}, std::pair{150e6, 17.5}}) {
        const double t = std::log10(hz / 1e6) / 3;
        QCOMPARE(At(image, PlotPoint(plot, t, level)), base);
    }
    // Outside the plot too, and the labels in the text colour.
    QCOMPARE(image.pixelColor(1, 1), base);
    const QRectF levelLabels(0, plot.PlotArea().top(), plot.PlotArea().left(),
                             plot.PlotArea().height());
    QVERIFY(AnyIn(image, levelLabels, palette.color(QPalette::Text), 40));
}

void TestResponsePlot::curveColoursSuitThePalette_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestResponsePlot::curveColoursSuitThePalette() {
    QFETCH(bool, dark);
    TResponsePlot plot;
    plot.setPalette(dark ? Dark() : Light());
    std::vector<TResponseCurve> curves;
    for (int i = 0; i < 8; ++i)
        curves.push_back({QString::number(i), {1.0, 2.0}, {}});
    curves.push_back({"own colour", {1.0, 2.0}, QColor(10, 20, 30)});
    QVERIFY(plot.SetData({1e6, 2e6}, curves));

    const QColor base = plot.palette().color(QPalette::Base);
    for (int i = 0; i < 8; ++i) {
        const QColor c = plot.CurveColour(i);
        QVERIFY2(Contrast(c, base) >= 3.0,
                 qPrintable(QStringLiteral("curve %1: %2").arg(i).arg(c.name())));
        for (int j = 0; j < i; ++j)
            QVERIFY2(!Near(c, plot.CurveColour(j), 40),
                     qPrintable(QStringLiteral("%1, %2").arg(i).arg(j)));
    }
    QCOMPARE(plot.CurveColour(8), QColor(10, 20, 30));
    QVERIFY(!plot.CurveColour(9).isValid());
}

void TestResponsePlot::readoutFollowsMouse_data() {
    QTest::addColumn<double>("t");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("readout");

    QTest::newRow("near the first point")
        << 0.02 << 0 << QString::fromUtf8("1 MHz: loss 20.0 dB, return loss in \u221e dB");
    QTest::newRow("just short of 10 MHz")
        << 0.30 << 1 << "10 MHz: loss 19.5 dB, return loss in 40.0 dB";
    // 45 MHz is nearer 10 MHz in hertz, but the cursor goes by what the eye sees.
    QTest::newRow("nearer 100 MHz on screen")
        << 0.55 << 2 << "100 MHz: loss 19.0 dB, return loss in 31.2 dB";
    QTest::newRow("last point, no return loss")
        << 0.99 << 3 << QString::fromUtf8("1 GHz: loss 18.2 dB, return loss in \u2014");
}

void TestResponsePlot::readoutFollowsMouse() {
    QFETCH(double, t);
    QFETCH(int, index);
    QFETCH(QString, readout);

    TResponsePlot plot;
    plot.setPalette(Light());
    plot.resize(420, 300);
    QVERIFY(plot.SetData(Decades, {{"loss", {20, 19.5, 19, 18.2}, {}},
                                   {"return loss in", {Inf, 40, 31.2, NaN}, {}}}));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QCOMPARE(plot.accessibleName(), QStringLiteral("Frequency response"));
    QSignalSpy changed(&plot, &TResponsePlot::ReadoutChanged);
    const QImage before = plot.grab().toImage();
    const QImage copyBefore = plot.Image(1);

    const QRectF area = plot.PlotArea();
    const QPoint at(int(area.left() + t * area.width()), int(area.center().y()));
    QTest::mouseMove(&plot, at);
    QCOMPARE(plot.CursorIndex(), index);
    QCOMPARE(plot.Readout(), readout);
    QCOMPARE(plot.accessibleDescription(), readout);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), readout);

    // The cursor line is drawn at the point, and the readout under the axis; neither goes
    // into the copied image.
    const QImage after = plot.grab().toImage();
    const qreal x = area.left() + index * area.width() / 3;
    const QRectF cursorBand(x - 1, area.top() + 2, 2, area.height() - 4);
    const QRectF readoutBand(0, area.bottom() + 2, plot.width(), plot.height() - area.bottom() - 2);
    QVERIFY(Part(before, cursorBand) != Part(after, cursorBand));
    QVERIFY(Part(before, readoutBand) != Part(after, readoutBand));
    QCOMPARE(plot.Image(1), copyBefore);

    // Moving within the same point's reach says nothing new; leaving the plot clears it.
    QTest::mouseMove(&plot, at + QPoint(1, 5));
    QCOMPARE(changed.count(), 1);
    QTest::mouseMove(&plot, QPoint(2, 2));
    QCOMPARE(plot.CursorIndex(), -1);
    QCOMPARE(plot.Readout(), QString());
    QCOMPARE(plot.accessibleDescription(), QString());
    QCOMPARE(changed.count(), 2);
}

void TestResponsePlot::readoutTellsNeighboursApart() {
    TResponsePlot plot;
    plot.resize(420, 300);
    plot.SetFrequencyScale(TFrequencyScale::Linear);
    // A fine linear sweep: three digits would read all three as "1 GHz".
    QVERIFY(plot.SetData({1.000e9, 1.001e9, 1.002e9}, {{"loss", {6, 6.1, 6.2}, {}}}));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QRectF area = plot.PlotArea();
    QTest::mouseMove(&plot, QPoint(int(area.right() - 2), int(area.center().y())));
    QCOMPARE(plot.Readout(), QStringLiteral("1.002 GHz: loss 6.2 dB"));
}

void TestResponsePlot::readoutFollowsNewData() {
    TResponsePlot plot;
    plot.resize(420, 300);
    QVERIFY(plot.SetData(Decades, {{"loss", {1, 2, 3, 4}, {}}}));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QRectF area = plot.PlotArea();
    QTest::mouseMove(&plot, QPoint(int(area.left() + area.width() / 3), int(area.center().y())));
    QCOMPARE(plot.Readout(), QStringLiteral("10 MHz: loss 2.0 dB"));

    // New results under a resting mouse read at once; so does a change of unit.
    QSignalSpy changed(&plot, &TResponsePlot::ReadoutChanged);
    QVERIFY(plot.SetData(Decades, {{"loss", {5, 6, 7, 8}, {}}}));
    QCOMPARE(plot.Readout(), QStringLiteral("10 MHz: loss 6.0 dB"));
    plot.SetLevelUnit(QStringLiteral("dBm"));
    QCOMPARE(plot.Readout(), QStringLiteral("10 MHz: loss 6.0 dBm"));
    QCOMPARE(changed.count(), 2);
    plot.Clear();
    QCOMPARE(plot.Readout(), QString());
    QCOMPARE(plot.CursorIndex(), -1);
}

void TestResponsePlot::copiedImage() {
    TResponsePlot plot;
    plot.setPalette(Dark());
    plot.resize(333, 222);
    QVERIFY(plot.SetData(Decades, {{"loss", {20, 19.5, 19, 18.2}, {}}}));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));

    for (qreal dpr : {1.0, 1.5, 2.0}) {
        const QImage image = plot.Image(dpr);
        QCOMPARE(image.size(), (QSizeF(plot.size()) * dpr).toSize());
        QCOMPARE(image.devicePixelRatio(), dpr);
        QCOMPARE(image.pixelColor(0, 0), Dark().color(QPalette::Base));
        QVERIFY(AnyIn(image, QRectF(QPointF(0, 0), plot.size()), plot.CurveColour(0), 8));
    }

    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    plot.CopyImage();
    const QImage copied = clipboard->image();
    const qreal screenDpr = plot.devicePixelRatioF();
    QCOMPARE(copied.size(), (QSizeF(plot.size()) * screenDpr).toSize());
    QCOMPARE(copied.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             plot.Image(screenDpr).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestResponsePlot::frequencyAxisFollowsScale() {
    std::vector<double> hz;
    std::vector<double> loss;
    for (int i = 0; i <= 200; ++i) {
        hz.push_back(1e6 * std::pow(6000.0, i / 200.0));
        loss.push_back(20 - 2.5 * i / 200);
    }
    TResponsePlot plot;
    plot.resize(600, 360);
    QVERIFY(plot.SetData(hz, {{"loss", loss, {}}}));
    QCOMPARE(plot.FrequencyScale(), TFrequencyScale::Logarithmic);
    QCOMPARE(Labels(plot.FrequencyAxis()),
             (QStringList{"1 MHz", "10 MHz", "100 MHz", "1 GHz", "6 GHz"}));
    const QRectF logArea = plot.PlotArea();

    // Linear: data that start near 0 Hz get an axis from 0 Hz.
    plot.SetFrequencyScale(TFrequencyScale::Linear);
    const QStringList linear = Labels(plot.FrequencyAxis());
    QVERIFY2(linear.size() >= 4, qPrintable(linear.join(", ")));
    QCOMPARE(linear.front(), QStringLiteral("0 Hz"));
    QCOMPARE(linear.back(), QStringLiteral("6 GHz"));
    QCOMPARE(plot.PlotArea().top(), logArea.top());
}

void TestResponsePlot::noData_data() {
    QTest::addColumn<std::vector<double>>("hz");
    QTest::addColumn<bool>("withCurve");

    QTest::newRow("nothing") << std::vector<double>{} << false;
    QTest::newRow("frequencies, no curves") << Decades << false;
    QTest::newRow("a curve without points") << std::vector<double>{} << true;
}

void TestResponsePlot::noData() {
    QFETCH(std::vector<double>, hz);
    QFETCH(bool, withCurve);

    TResponsePlot plot;
    plot.setPalette(Light());
    plot.resize(300, 200);
    std::vector<TResponseCurve> curves;
    if (withCurve)
        curves.push_back({"loss", {}, {}});
    QVERIFY(plot.SetData(hz, curves));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));

    const QRectF area = plot.PlotArea();
    QTest::mouseMove(&plot, area.center().toPoint());
    QCOMPARE(plot.CursorIndex(), -1);
    QCOMPARE(plot.Readout(), QString());
    for (qreal dpr : {1.0, 2.0}) {
        const QImage image = Render(plot, dpr);
        // The frame and the "No data" text in the middle.
        QVERIFY(AnyIn(image, QRectF(area.center() - QPointF(40, 10), QSizeF(80, 20)),
                      Light().color(QPalette::PlaceholderText), 60));
        QVERIFY(At(image, area.topLeft() + QPointF(area.width() / 2, 0.5)) !=
                Light().color(QPalette::Base));
    }
}

void TestResponsePlot::onePoint() {
    TResponsePlot plot;
    plot.setPalette(Light());
    plot.resize(300, 200);
    QVERIFY(plot.SetData({1e9}, {{"level", {5}, {}}}));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));

    // A decade around the point, which sits in the middle as a dot.
    const QRectF area = plot.PlotArea();
    QVERIFY(Touches(Render(plot, 1), PlotPoint(plot, 0.5, 5), plot.CurveColour(0)));
    QVERIFY(!Labels(plot.FrequencyAxis()).isEmpty());
    QTest::mouseMove(&plot, QPoint(int(area.left() + 3), int(area.center().y())));
    QCOMPARE(plot.Readout(), QStringLiteral("1 GHz: level 5.0 dB"));

    plot.SetFrequencyScale(TFrequencyScale::Linear);
    QVERIFY(!plot.Image(2).isNull());
    QVERIFY(!Labels(plot.FrequencyAxis()).isEmpty());
}

void TestResponsePlot::tinySizes() {
    TResponsePlot plot;
    QVERIFY(plot.SetData(Decades, {{"loss", {20, 19.5, 19, 18.2}, {}}}));
    for (const QSize size : {QSize(1, 1), QSize(30, 20), QSize(90, 60)}) {
        plot.resize(size);
        QCOMPARE(Render(plot, 2).size(), size * 2);
        QCOMPARE(plot.Image(1).size(), size);
        QVERIFY(plot.LevelAxis().Lo <= 18.2 && plot.LevelAxis().Hi >= 20);
    }
}

void TestResponsePlot::infiniteAndMissingValues() {
    TResponsePlot plot;
    plot.setPalette(Light());
    plot.resize(420, 300);
    // b: perfect matches (clamped to the top edge), a missing value (a gap), then one value
    // alone (a dot); c: nothing at all.
    QVERIFY(plot.SetData(Decades, {{"a", {0, 0, 0, 0}, {}},
                                   {"b", {Inf, Inf, NaN, 10.3}, {}},
                                   {"c", {NaN, NaN, NaN, NaN}, {}}}));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    QCOMPARE(plot.LevelAxis().Lo, 0.0);
    QVERIFY(plot.LevelAxis().Hi >= 10.3);

    const QImage image = Render(plot, 2);
    const QColor b = plot.CurveColour(1);
    const QRectF area = plot.PlotArea();
    QVERIFY(Touches(image, QPointF(area.left() + area.width() / 6, area.top()), b));
    QVERIFY(Touches(image, PlotPoint(plot, 1, 10.3), b));
    // Nothing of b between 10 MHz and 1 GHz.
    for (double t : {0.45, 0.6, 0.8}) {
        const QRectF column(area.left() + t * area.width(), area.top() - 2, 1, area.height() + 4);
        QVERIFY2(!AnyIn(image, column, b, 40), qPrintable(QString::number(t)));
    }
    QVERIFY(!AnyIn(image, area, plot.CurveColour(2), 8));

    QTest::mouseMove(&plot, QPoint(int(area.left() + 2), int(area.center().y())));
    QCOMPARE(plot.Readout(), QString::fromUtf8("1 MHz: a 0.0 dB, b \u221e dB, c \u2014"));
    QTest::mouseMove(&plot,
                     QPoint(int(area.left() + area.width() * 2 / 3), int(area.center().y())));
    QCOMPARE(plot.Readout(), QString::fromUtf8("100 MHz: a 0.0 dB, b \u2014, c \u2014"));
    // The cursor's dots on clamped and missing values draw without trouble.
    QVERIFY(!Render(plot, 1).isNull());

    // Everything infinite: no finite level to scale by, still a plot.
    QVERIFY(plot.SetData({1e6, 1e9}, {{"a", {Inf, -Inf}, {}}}));
    const QImage allInfinite = Render(plot, 2);
    const TLevelScale y = plot.LevelAxis();
    for (double t : {0.1, 0.5, 0.9}) {
        const QPointF on = PlotPoint(plot, t, y.ViewHi - t * (y.ViewHi - y.ViewLo));
        QVERIFY2(Touches(allInfinite, on, plot.CurveColour(0)), qPrintable(QString::number(t)));
    }
}

void TestResponsePlot::refusedData_data() {
    QTest::addColumn<std::vector<double>>("hz");
    QTest::addColumn<std::vector<double>>("values");

    QTest::newRow("descending") << std::vector<double>{1e9, 1e6} << std::vector<double>{1, 2};
    QTest::newRow("repeated") << std::vector<double>{1e6, 1e6} << std::vector<double>{1, 2};
    QTest::newRow("zero") << std::vector<double>{0, 1e6} << std::vector<double>{1, 2};
    QTest::newRow("negative") << std::vector<double>{-1e6, 1e6} << std::vector<double>{1, 2};
    QTest::newRow("NaN") << std::vector<double>{1e6, NaN} << std::vector<double>{1, 2};
    QTest::newRow("infinite") << std::vector<double>{1e6, Inf} << std::vector<double>{1, 2};
    QTest::newRow("too few values") << std::vector<double>{1e6, 1e7} << std::vector<double>{1};
    QTest::newRow("too many values")
        << std::vector<double>{1e6, 1e7} << std::vector<double>{1, 2, 3};
}

void TestResponsePlot::refusedData() {
    QFETCH(std::vector<double>, hz);
    QFETCH(std::vector<double>, values);

    TResponsePlot plot;
    QVERIFY(plot.SetData(Decades, {{"loss", {1, 2, 3, 4}, {}}}));
    QVERIFY(!plot.SetData(hz, {{"other", values, {}}}));
    QCOMPARE(plot.Frequencies(), Decades);
    QCOMPARE(int(plot.Curves().size()), 1);
    QCOMPARE(plot.Curves()[0].Name, QStringLiteral("loss"));
}

namespace {

// A pad's sweep from 1 MHz to 6 GHz: a loss that droops by 0.6 dB and return losses that fall
// towards the top, the output's 0.5 dB above the input's.
struct TPadSweep {
    std::vector<double> Hz, Loss, In, Out;
};

TPadSweep PadSweep(int points, double lo = 1e6, double hi = 6e9) {
    TPadSweep s;
    for (int i = 0; i < points; ++i) {
        const double t = double(i) / (points - 1);
        s.Hz.push_back(lo * std::pow(hi / lo, t));
        s.Loss.push_back(20 - 0.6 * t * t);
        s.In.push_back(45 - 22 * t * t);
        s.Out.push_back(45.5 - 22 * t * t);
    }
    return s;
}

TResponseCurve Curve(const QString &name, std::vector<double> values, int pane = 0, int group = -1,
                     TCurveLine line = TCurveLine::Solid) {
    TResponseCurve c{name, std::move(values), {}};
    c.Pane = pane;
    c.Group = group;
    c.Line = line;
    return c;
}

// Loss over return loss, as the standard values window shows a choice.
std::vector<TPlotPane> LossAndReturnLoss() {
    std::vector<TPlotPane> panes(2);
    panes[0].Title = QStringLiteral("Loss");
    panes[0].ReachZero = false;
    panes[0].MinimumSpan = 1;
    panes[0].Decimals = 3;
    panes[1].Title = QStringLiteral("Return loss");
    return panes;
}

// Where the plot puts a frequency, by the test's own arithmetic.
qreal XAt(const TResponsePlot &plot, double hz) {
    const QRectF a = plot.PlotArea();
    double lo = plot.Frequencies().front();
    const double hi = plot.Frequencies().back();
    if (plot.FrequencyScale() == TFrequencyScale::Logarithmic)
        return a.left() + std::log(hz / lo) / std::log(hi / lo) * a.width();
    if (lo < hi - lo)
        lo = 0;
    return a.left() + (hz - lo) / (hi - lo) * a.width();
}

qreal YAt(const TResponsePlot &plot, double level, int pane = 0) {
    const QRectF a = plot.PaneArea(pane);
    const TLevelScale y = plot.LevelAxis(pane);
    return a.bottom() - (level - y.ViewLo) / (y.ViewHi - y.ViewLo) * a.height();
}

// The share of the points along a curve where the pixel at its centre has colour c.
double ShareAlong(const QImage &image, const TResponsePlot &plot, const std::vector<double> &hz,
                  const std::vector<double> &levels, int pane, const QColor &c) {
    int hits = 0, samples = 0;
    for (std::size_t i = 0; i < hz.size(); i += std::max<std::size_t>(1, hz.size() / 300)) {
        ++samples;
        if (Near(At(image, QPointF(XAt(plot, hz[i]), YAt(plot, levels[i], pane))), c, 40))
            ++hits;
    }
    return double(hits) / samples;
}

void PressKeys(QWidget *w, const QList<int> &keys) {
    for (int key : keys)
        QTest::keyClick(w, Qt::Key(key));
}

} // namespace

void TestResponsePlot::decimalSymbol_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("written");

    QTest::newRow("comma") << ","
                           << ",";
    QTest::newRow("full stop") << "."
                               << ".";
    QTest::newRow("none given: a full stop") << ""
                                             << ".";
    QTest::newRow("Arabic decimal separator") << QString(QChar(0x066b)) << QString(QChar(0x066b));
}

void TestResponsePlot::decimalSymbol() {
    QFETCH(QString, symbol);
    QFETCH(QString, written);

    // A linear axis to 2.45 GHz, whose end label has decimals.
    TPadSweep s = PadSweep(201, 1.25e9, 2.45e9);
    TResponsePlot plot;
    plot.resize(640, 480);
    plot.SetFrequencyScale(TFrequencyScale::Linear);
    QVERIFY(plot.SetData(s.Hz, {Curve("Loss", s.Loss), Curve("Return loss in", s.In, 1)},
                         LossAndReturnLoss()));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.setFocus();
    QTest::keyClick(&plot, Qt::Key_End);
    QCOMPARE(plot.Readout(), QStringLiteral("2.45 GHz: Loss 19.400 dB, Return loss in 23.0 dB"));

    QSignalSpy changed(&plot, &TResponsePlot::ReadoutChanged);
    plot.SetDecimalSymbol(symbol);
    QCOMPARE(plot.DecimalSymbol(), written);
    const QString expected = QStringLiteral("2%1.45 GHz: Loss 19%1400 dB, Return loss in 23%1.0 dB")
                                 .replace(QStringLiteral("%1."), written)
                                 .replace(QStringLiteral("%1"), written);
    QCOMPARE(plot.Readout(), expected);
    QCOMPARE(plot.accessibleDescription(), expected);
    QCOMPARE(changed.count(), written == QLatin1String(".") ? 0 : 1);

    // Every label that has decimals writes them with the symbol; none keeps a full stop.
    const QStringList frequencies = plot.FrequencyLabels();
    QCOMPARE(frequencies.back(), QStringLiteral("2%1 GHz").arg(written + QStringLiteral("45")));
    const QStringList levels = plot.LevelLabels(0) + plot.LevelLabels(1);
    int withDecimals = 0;
    for (const QString &label : frequencies + levels) {
        if (written != QLatin1String("."))
            QVERIFY2(!label.contains(QLatin1Char('.')), qPrintable(label));
        withDecimals += label.contains(written);
    }
    // The zoomed loss axis has decimals on every line.
    QVERIFY2(withDecimals >= plot.LevelLabels(0).size(), qPrintable(levels.join(u' ')));
}

void TestResponsePlot::bothEndsLabelled_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<TFrequencyScale>("scale");
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const auto log = TFrequencyScale::Logarithmic;
    const auto lin = TFrequencyScale::Linear;
    QTest::newRow("log, wide") << 900 << log << 1e6 << 6e9 << "1 MHz"
                               << "6 GHz";
    QTest::newRow("log, narrow") << 260 << log << 1e6 << 6e9 << "1 MHz"
                                 << "6 GHz";
    QTest::newRow("log, ends between lines") << 600 << log << 1.5e6 << 6.3e9 << "1.5 MHz"
                                             << "6.3 GHz";
    QTest::newRow("log, one decade") << 400 << log << 2.4e9 << 2.5e9 << "2.4 GHz"
                                     << "2.5 GHz";
    QTest::newRow("linear, from 0 Hz") << 900 << lin << 1e6 << 6e9 << "0 Hz"
                                       << "6 GHz";
    QTest::newRow("linear, narrow") << 260 << lin << 1e6 << 6e9 << "0 Hz"
                                    << "6 GHz";
    QTest::newRow("linear, odd end") << 600 << lin << 1.5e9 << 2.45e9 << "1.5 GHz"
                                     << "2.45 GHz";
}

void TestResponsePlot::bothEndsLabelled() {
    QFETCH(int, width);
    QFETCH(TFrequencyScale, scale);
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(QString, first);
    QFETCH(QString, last);

    const TPadSweep s = PadSweep(201, lo, hi);
    TResponsePlot plot;
    plot.resize(width, 300);
    plot.SetFrequencyScale(scale);
    QVERIFY(plot.SetData(s.Hz, {Curve("Loss", s.Loss)}));
    const QStringList labels = plot.FrequencyLabels();
    QVERIFY2(labels.size() >= 2, qPrintable(labels.join(u',')));
    QCOMPARE(labels.front(), first);
    QCOMPARE(labels.back(), last);
}

void TestResponsePlot::panes_data() {
    PaletteRows();
}

void TestResponsePlot::panes() {
    QFETCH(bool, dark);
    QFETCH(qreal, dpr);

    const TPadSweep s = PadSweep(201);
    TResponsePlot plot;
    plot.setPalette(dark ? Dark() : Light());
    plot.resize(720, 520);
    QVERIFY(plot.SetData(s.Hz,
                         {Curve("Loss", s.Loss), Curve("Return loss in", s.In, 1),
                          Curve("Return loss out", s.Out, 1, -1, TCurveLine::Dashed)},
                         LossAndReturnLoss()));
    QCOMPARE(plot.PaneCount(), 2);

    // Stacked on one frequency axis, the loss on top.
    const QRectF loss = plot.PaneArea(0), rl = plot.PaneArea(1), all = plot.PlotArea();
    QCOMPARE(loss.left(), rl.left());
    QCOMPARE(loss.right(), rl.right());
    QVERIFY(loss.bottom() < rl.top());
    QVERIFY(all.contains(loss) && all.contains(rl));
    QVERIFY2(loss.height() > 150 && rl.height() > 150,
             qPrintable(QStringLiteral("%1, %2").arg(loss.height()).arg(rl.height())));

    // The loss axis zoomed in around the loss: 0.1 dB is plain to see, and the droop fills
    // much of the pane. The return loss has an axis of its own.
    const TLevelScale y0 = plot.LevelAxis(0), y1 = plot.LevelAxis(1);
    QVERIFY2(y0.ViewLo < 19.4 && y0.ViewHi > 20 && y0.ViewHi - y0.ViewLo < 1.5,
             qPrintable(QStringLiteral("%1..%2").arg(y0.ViewLo).arg(y0.ViewHi)));
    QVERIFY(y0.Step <= 0.2);
    const qreal tenth = 0.1 * loss.height() / (y0.ViewHi - y0.ViewLo);
    QVERIFY2(tenth >= 5, qPrintable(QString::number(tenth)));
    QVERIFY(y1.ViewLo < 23 && y1.ViewHi > 45.5 && y1.Step >= 5);

    // Each curve within its own pane, clear of the frame.
    for (int c = 0; c < 3; ++c) {
        const QRectF pane = plot.PaneArea(c == 0 ? 0 : 1);
        for (const QPolygonF &run : plot.DrawnRuns(c)) {
            for (const QPointF &p : run) {
                QVERIFY2(p.y() > pane.top() + 2 && p.y() < pane.bottom() - 2,
                         qPrintable(QStringLiteral("curve %1 at %2").arg(c).arg(p.y())));
            }
        }
    }
    const std::vector<QPolygonF> lossRuns = plot.DrawnRuns(0);
    QCOMPARE(int(lossRuns.size()), 1);
    QVERIFY(lossRuns[0].back().y() - lossRuns[0].front().y() >= 6 * tenth - 1);

    // And drawn there: the loss's colour in the top pane only, the return losses' in the lower.
    const QImage image = Render(plot, dpr);
    const QColor lossColour = plot.CurveColour(0), inColour = plot.CurveColour(1);
    QVERIFY(AnyIn(image, loss, lossColour, 8));
    QVERIFY(!AnyIn(image, rl, lossColour, 40));
    QVERIFY(AnyIn(image, rl, inColour, 8));
    QVERIFY(!AnyIn(image, loss, inColour, 40));
    QVERIFY(Touches(image, QPointF(XAt(plot, s.Hz[150]), YAt(plot, s.Loss[150], 0)), lossColour));
    QVERIFY(Touches(image, QPointF(XAt(plot, s.Hz[50]), YAt(plot, s.In[50], 1)), inColour));
    // The titles and units over the panes, in the text colour.
    const QColor text = plot.palette().color(QPalette::Text);
    for (const QRectF &pane : {loss, rl})
        QVERIFY(AnyIn(image, QRectF(0, pane.top() - 20, plot.width(), 18), text, 60));

    // Back to one pane: the plot as it always was.
    QVERIFY(!plot.SetPanes({}));
    QVERIFY(plot.SetData(s.Hz, {Curve("Loss", s.Loss)}, {}));
    QCOMPARE(plot.PaneCount(), 1);
    QCOMPARE(plot.PaneArea(0), plot.PlotArea());
}

void TestResponsePlot::curvesKeepOffTheFrame_data() {
    QTest::addColumn<std::vector<double>>("levels");

    // Levels on the axis's end lines, which would otherwise run along the frame.
    QTest::newRow("0 to 20") << std::vector<double>{0, 20, 0, 20};
    QTest::newRow("negative") << std::vector<double>{-60, -10, -35, -60};
    QTest::newRow("flat") << std::vector<double>{20, 20, 20, 20};
    QTest::newRow("one step") << std::vector<double>{19, 20, 19, 20};
}

void TestResponsePlot::curvesKeepOffTheFrame() {
    QFETCH(std::vector<double>, levels);
    TResponsePlot plot;
    plot.resize(420, 300);
    QVERIFY(plot.SetData(Decades, {{"level", levels, {}}}));
    const QRectF area = plot.PlotArea();
    const std::vector<QPolygonF> runs = plot.DrawnRuns(0);
    QCOMPARE(int(runs.size()), 1);
    for (const QPointF &p : runs[0]) {
        QVERIFY2(p.y() >= area.top() + 4 && p.y() <= area.bottom() - 4,
                 qPrintable(
                     QStringLiteral("%1 in %2..%3").arg(p.y()).arg(area.top()).arg(area.bottom())));
    }
}

void TestResponsePlot::overlappingCurves_data() {
    QTest::addColumn<TCurveLine>("line");
    QTest::addColumn<TCurveMarker>("marker");
    // Whether the curve with the line style or markers comes first in the list.
    QTest::addColumn<bool>("styledFirst");
    QTest::addColumn<int>("points");

    const auto none = TCurveMarker::None;
    QTest::newRow("dashed over solid") << TCurveLine::Dashed << none << false << 201;
    // Listed first, it is still drawn on top of the solid one.
    QTest::newRow("dashed, listed first") << TCurveLine::Dashed << none << true << 201;
    QTest::newRow("dotted") << TCurveLine::Dotted << none << false << 201;
    QTest::newRow("dashed, dense") << TCurveLine::Dashed << none << false << 100001;
    QTest::newRow("dotted, dense, listed first") << TCurveLine::Dotted << none << true << 100001;
    // Markers show over every line, even that of a solid curve drawn over their own.
    QTest::newRow("circles under a solid curve")
        << TCurveLine::Solid << TCurveMarker::Circle << true << 201;
    QTest::newRow("diamonds, dense")
        << TCurveLine::Solid << TCurveMarker::Diamond << true << 100001;
}

void TestResponsePlot::overlappingCurves() {
    QFETCH(TCurveLine, line);
    QFETCH(TCurveMarker, marker);
    QFETCH(bool, styledFirst);
    QFETCH(int, points);

    // A symmetric pad: both return losses the same at every frequency.
    const TPadSweep s = PadSweep(points);
    std::vector<TResponseCurve> curves = {Curve("Return loss in", s.In),
                                          Curve("Return loss out", s.In, 0, -1, line)};
    curves[1].Marker = marker;
    if (styledFirst)
        std::swap(curves[0], curves[1]);
    TResponsePlot plot;
    plot.setPalette(Light());
    plot.resize(640, 360);
    QVERIFY(plot.SetData(s.Hz, curves));
    const int plain = styledFirst ? 1 : 0, styled = 1 - plain;
    const QImage image = Render(plot, 2);

    // Both colours show over the plot, each over many pixels. (A curve hidden under another
    // shows none: only the blend of their edges, which is neither colour.)
    const auto pixels = [&](const QColor &c) {
        int count = 0;
        const QRectF area = plot.PlotArea();
        for (int y = int(area.top() * 2); y < int(area.bottom() * 2); ++y) {
            for (int x = int(area.left() * 2); x < int(area.right() * 2); ++x)
                count += Near(image.pixelColor(x, y), c, 12);
        }
        return count;
    };
    const int plainPixels = pixels(plot.CurveColour(plain));
    const int styledPixels = pixels(plot.CurveColour(styled));
    QVERIFY2(plainPixels > 200 && styledPixels > 200,
             qPrintable(QStringLiteral("%1, %2").arg(plainPixels).arg(styledPixels)));
    // With a line style, both along the curve too, each over a fair share of its length.
    if (line != TCurveLine::Solid) {
        const double plainShare = ShareAlong(image, plot, s.Hz, s.In, 0, plot.CurveColour(plain));
        const double styledShare = ShareAlong(image, plot, s.Hz, s.In, 0, plot.CurveColour(styled));
        QVERIFY2(plainShare > 0.15 && styledShare > 0.15,
                 qPrintable(QStringLiteral("%1, %2").arg(plainShare).arg(styledShare)));
    }
    // The legend shows the difference too: the styled swatch differs from the plain one.
    const std::vector<TResponsePlot::TLegendEntry> legend = plot.Legend();
    QCOMPARE(int(legend.size()), 2);
    const auto shape = [&](int i) {
        QImage swatch = Part(image, legend[std::size_t(i)].Swatch);
        swatch.setDevicePixelRatio(1);
        for (int y = 0; y < swatch.height(); ++y) {
            for (int x = 0; x < swatch.width(); ++x) {
                const bool ink = !Near(swatch.pixelColor(x, y), Light().color(QPalette::Base), 60);
                swatch.setPixelColor(x, y, ink ? Qt::black : Qt::white);
            }
        }
        return swatch;
    };
    QVERIFY(shape(plain) != shape(styled));
}

void TestResponsePlot::groups() {
    constexpr int Groups = 5; // four pinned choices and the current one
    std::vector<TCurveGroup> groups;
    std::vector<TResponseCurve> curves;
    std::vector<double> hz;
    for (int g = 0; g < Groups; ++g) {
        TPadSweep s = PadSweep(201);
        for (double &v : s.Loss)
            v += 0.05 * g;
        for (double &v : s.In)
            v -= 2 * g;
        for (double &v : s.Out)
            v -= 2 * g;
        hz = s.Hz;
        groups.push_back({QStringLiteral("#%1").arg(g + 1), {}});
        curves.push_back(Curve("Loss", s.Loss, 0, g));
        curves.push_back(Curve("Return loss in", s.In, 1, g));
        curves.push_back(Curve("Return loss out", s.Out, 1, g, TCurveLine::Dashed));
    }
    // A curve of its own beside them, and one group in a colour of its own.
    TResponseCurve ideal =
        Curve("Ideal", std::vector<double>(hz.size(), 20.0), 0, -1, TCurveLine::Dotted);
    curves.insert(curves.begin(), ideal);
    groups[3].Colour = QColor(0x80, 0x40, 0x00);

    TResponsePlot plot;
    plot.setPalette(Light());
    plot.resize(800, 560);
    QVERIFY(plot.SetData(hz, curves, LossAndReturnLoss(), groups));

    // Each group in one colour, told apart from the others' and from the curve of its own.
    std::vector<QColor> colours;
    for (int g = 0; g < Groups; ++g) {
        colours.push_back(plot.GroupColour(g));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(plot.CurveColour(1 + 3 * g + k), colours.back());
    }
    QCOMPARE(colours[3], QColor(0x80, 0x40, 0x00));
    colours.push_back(plot.CurveColour(0));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY2(!Near(colours[i], colours[j], 40),
                     qPrintable(QStringLiteral("%1 %2, %3 %4")
                                    .arg(i)
                                    .arg(colours[i].name(QColor::HexArgb))
                                    .arg(j)
                                    .arg(colours[j].name(QColor::HexArgb))));
    }

    // A legend entry for the curve of its own, each group, and what the lines stand for.
    const std::vector<TResponsePlot::TLegendEntry> legend = plot.Legend();
    QStringList texts;
    for (const auto &e : legend)
        texts << e.Text;
    QCOMPARE(texts, (QStringList{"Ideal", "#1", "#2", "#3", "#4", "#5", "Loss", "Return loss in",
                                 "Return loss out"}));
    const QImage image = Render(plot, 2);
    for (std::size_t i = 0; i < legend.size(); ++i) {
        const QColor expected = i == 0   ? plot.CurveColour(0)
                                : i <= 5 ? plot.GroupColour(int(i) - 1)
                                         : plot.palette().color(QPalette::Text);
        QCOMPARE(legend[i].Colour, expected);
        QVERIFY2(AnyIn(image, legend[i].Swatch, expected, 12), qPrintable(texts[int(i)]));
        QVERIFY(legend[i].Swatch.bottom() < plot.PaneArea(0).top());
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY(!legend[i].Swatch.intersects(legend[j].Swatch));
    }
    // Every group's loss drawn in its colour where it is.
    for (int g = 0; g < Groups; ++g) {
        const TResponseCurve &c = curves[std::size_t(1 + 3 * g)];
        QVERIFY2(Touches(image, QPointF(XAt(plot, hz[100]), YAt(plot, c.Values[100])), colours[g]),
                 qPrintable(QString::number(g)));
    }

    // The readout names each group before its values.
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.setFocus();
    QTest::keyClick(&plot, Qt::Key_Home);
    QVERIFY2(plot.Readout().startsWith(QStringLiteral(
                 "1 MHz: Ideal 20.000 dB; #1: Loss 20.000 dB, Return loss in 45.0 dB, Return loss "
                 "out 45.5 dB; #2: Loss 20.050 dB, Return loss in 43.0 dB")),
             qPrintable(plot.Readout()));
    QVERIFY(plot.Readout().endsWith(QStringLiteral("#5: Loss 20.200 dB, Return loss in 37.0 dB, "
                                                   "Return loss out 37.5 dB")));

    // Groups and panes the curves name must exist.
    QVERIFY(!plot.SetGroups({}));
    QVERIFY(!plot.SetPanes({}));
    QCOMPARE(int(plot.Groups().size()), Groups);
    QCOMPARE(plot.PaneCount(), 2);
}

void TestResponsePlot::refusedPanesAndGroups_data() {
    QTest::addColumn<int>("pane");
    QTest::addColumn<int>("group");

    QTest::newRow("pane beyond the last") << 2 << -1;
    QTest::newRow("negative pane") << -1 << -1;
    QTest::newRow("group beyond the last") << 0 << 1;
    QTest::newRow("group below -1") << 0 << -2;
}

void TestResponsePlot::refusedPanesAndGroups() {
    QFETCH(int, pane);
    QFETCH(int, group);

    TResponsePlot plot;
    QVERIFY(plot.SetData(Decades, {{"loss", {1, 2, 3, 4}, {}}}));
    const std::vector<TResponseCurve> curves = {Curve("other", {1, 2, 3, 4}, pane, group)};
    QVERIFY(!plot.SetData(Decades, curves, std::vector<TPlotPane>(2), {{"#1", {}}}));
    QVERIFY(!plot.SetData(Decades, curves));
    QCOMPARE(plot.Curves().at(0).Name, QStringLiteral("loss"));
    QCOMPARE(plot.PaneCount(), 1);
    QVERIFY(plot.Groups().empty());
}

void TestResponsePlot::limits() {
    TPadSweep s = PadSweep(201);
    // A dip below the least return loss before the band starts, which is no fault.
    s.In[10] = 15;
    std::vector<TPlotPane> panes = LossAndReturnLoss();
    panes[0].Limits.push_back({19.5, 20.5, NaN, NaN, QStringLiteral("20 dB \u00b1 0.5 dB")});
    panes[1].Limits.push_back({25, NaN, 10e6, NaN, QStringLiteral("at least 25 dB")});
    // The return loss out is shown, not checked.
    TResponseCurve out = Curve("Return loss out", std::vector<double>(s.Hz.size(), 12), 1);
    out.Checked = false;

    TResponsePlot plot;
    plot.setPalette(Light());
    plot.resize(800, 560);
    QVERIFY(
        plot.SetData(s.Hz, {Curve("Loss", s.Loss), Curve("Return loss in", s.In, 1), out}, panes));
    plot.SetFrequencyMarkers({{10e6, QStringLiteral("band")}, {20e9, QStringLiteral("off")}});
    QCOMPARE(int(plot.FrequencyMarkers().size()), 2);

    // Every mark sits on a point of a checked curve outside its limits, and every stretch
    // outside has marks.
    const std::vector<QPointF> marks = plot.OutsideMarks();
    int onLoss = 0, onIn = 0;
    for (const QPointF &m : marks) {
        bool found = false;
        for (std::size_t i = 0; i < s.Hz.size() && !found; ++i) {
            const qreal x = XAt(plot, s.Hz[i]);
            if (std::abs(x - m.x()) > 0.01)
                continue;
            if (std::abs(YAt(plot, s.Loss[i], 0) - m.y()) < 0.01) {
                QVERIFY2(s.Loss[i] < 19.5, qPrintable(QString::number(s.Loss[i])));
                found = true;
                ++onLoss;
            } else if (std::abs(YAt(plot, s.In[i], 1) - m.y()) < 0.01) {
                QVERIFY2(s.In[i] < 25 && s.Hz[i] >= 10e6, qPrintable(QString::number(s.In[i])));
                found = true;
                ++onIn;
            }
        }
        QVERIFY2(found, qPrintable(QStringLiteral("%1, %2").arg(m.x()).arg(m.y())));
    }
    // The loss leaves the band for the last 9 % of the axis, the return loss in the last 5 %:
    // a mark every ten pixels or so.
    const qreal width = plot.PlotArea().width();
    QVERIFY2(onLoss >= int(0.087 * width / 10), qPrintable(QString::number(onLoss)));
    QVERIFY2(onIn >= int(0.046 * width / 10), qPrintable(QString::number(onIn)));
    // The worst point of each is marked.
    const auto marked = [&](QPointF p) {
        return std::any_of(marks.begin(), marks.end(),
                           [&](QPointF m) { return QLineF(m, p).length() < 0.01; });
    };
    QVERIFY(marked(QPointF(XAt(plot, s.Hz.back()), YAt(plot, s.Loss.back(), 0))));
    QVERIFY(marked(QPointF(XAt(plot, s.Hz.back()), YAt(plot, s.In.back(), 1))));

    // Drawn: the band shaded, the limit line from the band's start on, the markers, the marks.
    const QImage image = Render(plot, 2);
    const QColor base = Light().color(QPalette::Base);
    const QColor warning = plot.Legend().back().Colour;
    // Between the grid lines at 1.5 MHz, inside the band and above it.
    const qreal x = XAt(plot, 1.5e6);
    QVERIFY(At(image, QPointF(x, YAt(plot, 20.25, 0))) != base);
    QCOMPARE(At(image, QPointF(x, YAt(plot, 20.55, 0))), base);
    QVERIFY(Touches(image, QPointF(x, YAt(plot, 20.5, 0)), warning, 1.5));
    QVERIFY(Touches(image, QPointF(XAt(plot, 1e8), YAt(plot, 25, 1)), warning, 1.5));
    QVERIFY(!Touches(image, QPointF(XAt(plot, 3e6), YAt(plot, 25, 1)), warning, 1.5, 40));
    for (const QPointF &m : marks)
        QVERIFY(Touches(image, m + QPointF(4.5, 0), warning, 1.5));
    // The band's marker across both panes, where the grid has no line.
    const qreal band = XAt(plot, 10e6);
    const QColor grid = At(image, QPointF(band, YAt(plot, 19.65, 0)));
    QVERIFY(grid != base);
    QVERIFY(At(image, QPointF(band, YAt(plot, 5, 1))) != base);

    // A limit stays in sight: the axis takes in a least return loss under all the curves.
    panes[1].Limits[0].Lo = 8;
    QVERIFY(plot.SetPanes(panes));
    QVERIFY(plot.LevelAxis(1).ViewLo <= 8);
    // Without limits, no marks.
    QVERIFY(plot.SetPanes(LossAndReturnLoss()));
    QVERIFY(plot.OutsideMarks().empty());
}

void TestResponsePlot::decimation_data() {
    QTest::addColumn<int>("points");
    QTest::addColumn<double>("noise");
    QTest::addColumn<TFrequencyScale>("scale");

    QTest::newRow("100,001, noisy") << 100001 << 3.0 << TFrequencyScale::Logarithmic;
    QTest::newRow("100,001, smooth") << 100001 << 0.0 << TFrequencyScale::Logarithmic;
    // Logarithmic points on a linear axis: crowded on the left, sparse on the right.
    QTest::newRow("100,001 on a linear axis") << 100001 << 3.0 << TFrequencyScale::Linear;
    QTest::newRow("1001") << 1001 << 3.0 << TFrequencyScale::Logarithmic;
    QTest::newRow("201, every point kept") << 201 << 3.0 << TFrequencyScale::Logarithmic;
    // Columns of three points a few pixels apart: each drawn as a line through its extremes.
    QTest::newRow("clusters of three") << -3 * 151 << 3.0 << TFrequencyScale::Logarithmic;
}

void TestResponsePlot::decimation() {
    QFETCH(int, points);
    QFETCH(double, noise);
    QFETCH(TFrequencyScale, scale);

    // Negative: that many points in threes, the middle one of each highest or lowest.
    const bool clustered = points < 0;
    points = std::abs(points);
    TPadSweep s = PadSweep(points);
    for (int i = 0; i < points; ++i) {
        s.In[std::size_t(i)] += noise * std::sin(i * 2.3999) * std::sin(i * 0.7071);
        if (clustered) {
            const int k = i / 3;
            s.Hz[std::size_t(i)] =
                1e6 * std::pow(6000.0, double(k) / (points / 3 - 1)) * (1 + 1e-7 * (i % 3));
            s.In[std::size_t(i)] += i % 3 == 1 ? (k % 2 ? 4 : -4) : 0;
        }
    }
    // One point far above its neighbours, which must not be lost.
    const std::size_t spike = std::size_t(points) * 2 / 5;
    s.In[spike] += 12;
    TResponsePlot plot;
    plot.setPalette(Light());
    plot.resize(720, 400);
    plot.SetFrequencyScale(scale);
    QVERIFY(plot.SetData(s.Hz, {Curve("Return loss in", s.In)}));
    const std::vector<QPolygonF> runs = plot.DrawnRuns(0), bands = plot.DrawnBands(0);

    // What is drawn in each pixel column: how many points, and from where to where.
    const QRectF area = plot.PlotArea();
    const int columns = int(std::ceil(area.right())) + 2;
    std::vector<int> count(std::size_t(columns), 0);
    std::vector<qreal> top(std::size_t(columns), Inf), bottom(std::size_t(columns), -Inf);
    const auto take = [&](const QPolygonF &shape) {
        for (const QPointF &p : shape) {
            const std::size_t c = std::size_t(std::floor(p.x()));
            QVERIFY(c < count.size());
            ++count[c];
            top[c] = std::min(top[c], p.y());
            bottom[c] = std::max(bottom[c], p.y());
        }
    };
    for (const QPolygonF &run : runs)
        take(run);
    for (const QPolygonF &band : bands)
        take(band);
    // A few points a column at most, however many there are.
    QVERIFY2(*std::max_element(count.begin(), count.end()) <= 6,
             qPrintable(QString::number(*std::max_element(count.begin(), count.end()))));
    // Every point lies within what is drawn in its column: the extremes are kept.
    for (std::size_t i = 0; i < s.Hz.size(); ++i) {
        const QPointF p(XAt(plot, s.Hz[i]), YAt(plot, s.In[i]));
        const std::size_t c = std::size_t(std::floor(p.x()));
        QVERIFY2(p.y() >= top[c] - 0.01 && p.y() <= bottom[c] + 0.01,
                 qPrintable(QStringLiteral("point %1 at %2, column %3: %4..%5")
                                .arg(i)
                                .arg(p.y())
                                .arg(c)
                                .arg(top[c])
                                .arg(bottom[c])));
    }
    if (!clustered && points <= area.width()) {
        // Sparser than the pixels: every point is a corner of the line.
        QVERIFY(bands.empty());
        QCOMPARE(int(runs.size()), 1);
        QCOMPARE(int(runs[0].size()), points);
    }
    // And the spike is there on screen.
    const QImage image = Render(plot, 2);
    QVERIFY(Touches(image, QPointF(XAt(plot, s.Hz[spike]), YAt(plot, s.In[spike])),
                    plot.CurveColour(0), 1.5));
}

void TestResponsePlot::keyboard_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("index");

    using K = QList<int>;
    QTest::newRow("Right starts at the first point") << K{Qt::Key_Right} << 0;
    QTest::newRow("Left starts at the last point") << K{Qt::Key_Left} << 3;
    QTest::newRow("point by point") << K{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right} << 2;
    QTest::newRow("and back") << K{Qt::Key_End, Qt::Key_Left, Qt::Key_Left} << 1;
    QTest::newRow("Left stops at the first") << K{Qt::Key_Home, Qt::Key_Left} << 0;
    QTest::newRow("Right stops at the last") << K{Qt::Key_End, Qt::Key_Right} << 3;
    QTest::newRow("Home") << K{Qt::Key_End, Qt::Key_Home} << 0;
    QTest::newRow("End") << K{Qt::Key_Home, Qt::Key_End} << 3;
    // A tenth of the width, but never less than a point.
    QTest::newRow("Page Up") << K{Qt::Key_Home, Qt::Key_PageUp} << 1;
    QTest::newRow("Page Down") << K{Qt::Key_End, Qt::Key_PageDown} << 2;
    QTest::newRow("Escape") << K{Qt::Key_End, Qt::Key_Escape} << -1;
}

void TestResponsePlot::keyboard() {
    QFETCH(QList<int>, keys);
    QFETCH(int, index);

    const QStringList readouts = {"1 MHz: loss 20.0 dB", "10 MHz: loss 19.5 dB",
                                  "100 MHz: loss 19.0 dB", "1 GHz: loss 18.2 dB"};
    TResponsePlot plot;
    plot.resize(420, 300);
    QVERIFY(plot.SetData(Decades, {{"loss", {20, 19.5, 19, 18.2}, {}}}));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.setFocus();
    QSignalSpy changed(&plot, &TResponsePlot::ReadoutChanged);
    PressKeys(&plot, keys);
    QCOMPARE(plot.CursorIndex(), index);
    const QString readout = index < 0 ? QString() : readouts[index];
    QCOMPARE(plot.Readout(), readout);
    // What a screen reader reads.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&plot);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Description), readout);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Frequency response"));
    QVERIFY(changed.count() >= 1);
    QCOMPARE(changed.last().at(0).toString(), readout);
}

void TestResponsePlot::keyboardCursorStays() {
    TResponsePlot plot;
    plot.resize(420, 300);
    QVERIFY(plot.SetData(Decades, {{"loss", {20, 19.5, 19, 18.2}, {}}}));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.setFocus();
    PressKeys(&plot, {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right});
    QCOMPARE(plot.Readout(), QStringLiteral("100 MHz: loss 19.0 dB"));

    // New data and another size keep the cursor at its frequency; the mouse leaving the plot
    // does not take it away.
    QVERIFY(plot.SetData({1e5, 1e6, 1e7, 1e8, 1e9}, {{"loss", {21, 20, 19.5, 19, 18.2}, {}}}));
    QCOMPARE(plot.CursorIndex(), 3);
    QCOMPARE(plot.Readout(), QStringLiteral("100 MHz: loss 19.0 dB"));
    plot.resize(300, 200);
    QCOMPARE(plot.Readout(), QStringLiteral("100 MHz: loss 19.0 dB"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&plot, &leave);
    QCOMPARE(plot.CursorIndex(), 3);
    QTest::keyClick(&plot, Qt::Key_Right);
    QCOMPARE(plot.Readout(), QStringLiteral("1 GHz: loss 18.2 dB"));

    // No data: the keys pass on, as to the window.
    plot.Clear();
    QCOMPARE(plot.CursorIndex(), -1);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(&plot, &right);
    QVERIFY(!right.isAccepted());
    QCOMPARE(plot.CursorIndex(), -1);
}

void TestResponsePlot::focusFrame_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

void TestResponsePlot::focusFrame() {
    QFETCH(bool, dark);
    QPalette palette = dark ? Dark() : Light();
    const QColor highlight(0x00, 0xc8, 0x00);
    palette.setColor(QPalette::Highlight, highlight);

    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *plot = new TResponsePlot(&window);
    plot->setPalette(palette);
    plot->setGeometry(0, 30, 420, 300);
    QVERIFY(plot->SetData(Decades, {{"loss", {20, 19.5, 19, 18.2}, {}}}));
    window.resize(420, 330);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->setFocus();
    QVERIFY(edit->hasFocus());
    const auto frame = [&] {
        const QImage image = plot->grab().toImage();
        return Near(image.pixelColor(1, image.height() / 2), highlight, 30) &&
               Near(image.pixelColor(image.width() / 2, 1), highlight, 30);
    };
    QVERIFY(!frame());

    // Tab lands on the plot, which shows it; the copied image does not.
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(plot->hasFocus());
    QVERIFY(frame());
    QVERIFY(!AnyIn(plot->Image(1), QRectF(0, 0, 3, plot->height()), highlight, 30));
    QTest::keyClick(plot, Qt::Key_End);
    QCOMPARE(plot->CursorIndex(), 3);

    QTest::keyClick(plot, Qt::Key_Backtab);
    QVERIFY(edit->hasFocus());
    QVERIFY(!frame());
}

void TestResponsePlot::phaseAndDelay() {
    // The second view of a sweep: the phase of S21 in degrees over the group delay in ns.
    std::vector<double> hz, phase, delay;
    for (int i = 0; i <= 100; ++i) {
        const double f = 1e6 * std::pow(6000.0, i / 100.0), tau = 25e-12 * (1 + 0.3 * i / 100.0);
        hz.push_back(f);
        phase.push_back(-360 * f * tau);
        delay.push_back(tau * 1e9);
    }
    std::vector<TPlotPane> panes(2);
    panes[0].Unit = QString(QChar(0x00b0));
    panes[1].Unit = QStringLiteral("ns");
    panes[1].Decimals = 4;
    panes[1].ReachZero = false;
    panes[1].MinimumSpan = 0.001;
    TResponsePlot plot;
    plot.resize(640, 480);
    plot.SetDecimalSymbol(QStringLiteral(","));
    QVERIFY(plot.SetData(hz, {Curve("Phase", phase), Curve("Group delay", delay, 1)}, panes));
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.setFocus();
    QTest::keyClick(&plot, Qt::Key_End);
    QCOMPARE(plot.Readout(), QString::fromUtf8("6 GHz: Phase -70,2\u00b0, Group delay 0,0325 ns"));
    // A delay of picoseconds gets an axis of its own scale, not one from 0 to 1 ns.
    const TLevelScale y = plot.LevelAxis(1);
    QVERIFY2(y.ViewLo > 0.02 && y.ViewHi < 0.035 && y.Step <= 0.002,
             qPrintable(QStringLiteral("%1..%2 by %3").arg(y.ViewLo).arg(y.ViewHi).arg(y.Step)));
    QVERIFY(plot.LevelLabels(1).contains(QStringLiteral("0,030")));
}

QTEST_MAIN(TestResponsePlot)
#include "tst_responseplot.moc"
