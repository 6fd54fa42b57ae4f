// The frequency response plot: its axis scales, what it draws at 1x and 2x on light and dark
// palettes, the readout under the mouse, the copied image, and data that are empty, single,
// infinite, missing or refused.
#include "controls/plotscale.h"
#include "controls/responseplot.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

Q_DECLARE_METATYPE(TFrequencyScale)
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
        << 1e6 << 6e9 << log << 10
        << QStringList{"1 MHz", "10 MHz", "100 MHz", "1 GHz", "6 GHz"} << 33 << true;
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
        << QStringList{"1 MHz", "1 GHz", "2 GHz", "3 GHz", "4 GHz", "5 GHz", "6 GHz"} << 7
        << false;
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

    // A pad's loss and return losses: nearer 0 than their span, so the axis reaches 0.
    QTest::newRow("loss and return loss") << 17.5 << 60.0 << 7 << 0.0 << 60.0 << 10.0;
    QTest::newRow("fewer lines") << 17.5 << 60.0 << 4 << 0.0 << 60.0 << 20.0;
    // Loss alone: a small span far from 0 keeps its detail.
    QTest::newRow("loss alone") << 17.5 << 20.0 << 6 << 17.5 << 20.0 << 0.5;
    QTest::newRow("uneven ends") << 17.3 << 19.9 << 8 << 17.0 << 20.0 << 0.5;
    QTest::newRow("across 0") << -3.0 << 12.0 << 6 << -5.0 << 15.0 << 5.0;
    QTest::newRow("negative") << -60.0 << -17.5 << 7 << -60.0 << 0.0 << 10.0;
    QTest::newRow("flat") << 20.0 << 20.0 << 5 << 19.0 << 21.0 << 0.5;
    QTest::newRow("flat at 0") << 0.0 << 0.0 << 5 << -1.0 << 1.0 << 0.5;
    QTest::newRow("reversed") << 60.0 << 17.5 << 7 << 0.0 << 60.0 << 10.0;
    QTest::newRow("not finite") << NaN << Inf << 5 << -1.0 << 1.0 << 0.5;
}

void TestResponsePlot::levelScale() {
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, maxTicks);
    QFETCH(double, axisLo);
    QFETCH(double, axisHi);
    QFETCH(double, step);

    const TLevelScale s = LevelScale(lo, hi, maxTicks);
    QCOMPARE(s.Lo, axisLo);
    QCOMPARE(s.Hi, axisHi);
    QCOMPARE(s.Step, step);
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
    QTest::addColumn<bool>("dark");
    QTest::addColumn<qreal>("dpr");

    QTest::newRow("light 1x") << false << 1.0;
    QTest::newRow("light 2x") << false << 2.0;
    QTest::newRow("dark 1x") << true << 1.0;
    QTest::newRow("dark 2x") << true << 2.0;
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

QTEST_MAIN(TestResponsePlot)
#include "tst_responseplot.moc"
