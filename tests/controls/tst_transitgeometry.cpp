// Frame rectangles of the nineteen transitions, checked against a kind-by-kind model of the
// edge rules, and against hand-worked values where single precision shows.
#include "controls/transitgeometry.h"

#include <QTest>

#include <cmath>
#include <iterator>
#include <optional>

Q_DECLARE_METATYPE(TERect)
Q_DECLARE_METATYPE(TTETransition)

namespace {

// How one edge is found, as the kind-by-kind table states it.
enum class E {
    Zero,
    Full,
    D,
    FullMinusD,
    DMinusFull,
    TwiceFullMinusD,
    HalfOfFullMinusD,
    DPlusNear
};

// Where the leaving background sits, against the incoming picture's leading edge.
enum class B { None, Above, RightOf, LeftOf, Below };

struct KindRule {
    TTETransition kind;
    E left, top, right, bottom;
    B background;
};

const KindRule Rules[] = {
    {StretchFromLeft, E::Zero, E::Zero, E::D, E::Full, B::None},
    {StretchFromRight, E::FullMinusD, E::Zero, E::Full, E::Full, B::None},
    {StretchFromTop, E::Zero, E::Zero, E::Full, E::D, B::None},
    {StretchFromBottom, E::Zero, E::FullMinusD, E::Full, E::Full, B::None},
    {StretchFromTopLeft, E::Zero, E::Zero, E::D, E::D, B::None},
    {StretchFromBottomRight, E::FullMinusD, E::FullMinusD, E::Full, E::Full, B::None},
    {StretchFromXcenter, E::HalfOfFullMinusD, E::Zero, E::DPlusNear, E::Full, B::None},
    {StretchFromYcenter, E::Zero, E::HalfOfFullMinusD, E::Full, E::DPlusNear, B::None},
    {PushFromBottom, E::Zero, E::FullMinusD, E::Full, E::TwiceFullMinusD, B::Above},
    {PushFromLeft, E::DMinusFull, E::Zero, E::D, E::Full, B::RightOf},
    {PushFromRight, E::FullMinusD, E::Zero, E::TwiceFullMinusD, E::Full, B::LeftOf},
    {PushFromTop, E::Zero, E::DMinusFull, E::Full, E::D, B::Below},
    {SlideFromLeft, E::DMinusFull, E::Zero, E::D, E::Full, B::None},
    {SlideFromRight, E::FullMinusD, E::Zero, E::TwiceFullMinusD, E::Full, B::None},
    {SlideFromTop, E::Zero, E::DMinusFull, E::Full, E::D, B::None},
    {SlideFromBottom, E::Zero, E::FullMinusD, E::Full, E::TwiceFullMinusD, B::None},
    {SlideFromTopLeft, E::DMinusFull, E::DMinusFull, E::D, E::D, B::None},
    {SlideFromBottomRight, E::FullMinusD, E::FullMinusD, E::TwiceFullMinusD, E::TwiceFullMinusD,
     B::None},
    {Zoom, E::HalfOfFullMinusD, E::HalfOfFullMinusD, E::DPlusNear, E::DPlusNear, B::None},
};

// The model's rule for a kind; null when the model has none.
const KindRule *RuleOf(TTETransition kind) {
    for (const KindRule &rule : Rules)
        if (rule.kind == kind)
            return &rule;
    return nullptr;
}

int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

// full: W or H; d: X or Y; near: the already found Left or Top.
int Edge(E rule, int full, double d, int near) {
    switch (rule) {
    case E::Zero:
        return 0;
    case E::Full:
        return full;
    case E::D:
        return Trunc(d);
    case E::FullMinusD:
        return Trunc(full - d);
    case E::DMinusFull:
        return Trunc(d - full);
    case E::TwiceFullMinusD:
        return Trunc(2.0 * full - d);
    case E::HalfOfFullMinusD:
        return Trunc((full - d) / 2);
    case E::DPlusNear:
        return Trunc(d) + near;
    }
    return -1;
}

TERect ModelForeground(const KindRule &k, int W, int H, float sw, float sh, int r) {
    const double X = r * double(sw);
    const double Y = r * double(sh);
    TERect rc{};
    rc.Left = Edge(k.left, W, X, 0);
    rc.Top = Edge(k.top, H, Y, 0);
    rc.Right = Edge(k.right, W, X, rc.Left);
    rc.Bottom = Edge(k.bottom, H, Y, rc.Top);
    return rc;
}

std::optional<TERect> ModelBackground(B rule, int W, int H, const TERect &fg) {
    switch (rule) {
    case B::None:
        return std::nullopt;
    case B::Above:
        return TERect{0, fg.Top - H, W, fg.Top};
    case B::RightOf:
        return TERect{fg.Right, 0, fg.Right + W, H};
    case B::LeftOf:
        return TERect{fg.Left - W, 0, fg.Left, H};
    case B::Below:
        return TERect{0, fg.Bottom, W, fg.Bottom + H};
    }
    return std::nullopt;
}

StepGeometry Geometry(int W, int H, int steps, int r) {
    return {W, H, StepIncrement(W, steps), StepIncrement(H, steps), r};
}

} // namespace

namespace QTest {
template <> char *toString(const TERect &r) {
    return qstrdup(QByteArray("(") + QByteArray::number(r.Left) + ", " + QByteArray::number(r.Top) +
                   ", " + QByteArray::number(r.Right) + ", " + QByteArray::number(r.Bottom) + ")");
}
} // namespace QTest

class TestTransitGeometry : public QObject {
    Q_OBJECT

private slots:
    void stepIncrementIsSinglePrecision_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("expected");
        QTest::newRow("313/10") << 313 << 10 << 31.299999237060546875;
        QTest::newRow("196/10") << 196 << 10 << 19.6000003814697265625;
        QTest::newRow("240/10 exact") << 240 << 10 << 24.0;
        QTest::newRow("100/3") << 100 << 3 << 33.333332061767578125;
    }
    void stepIncrementIsSinglePrecision() {
        QFETCH(int, size);
        QFETCH(int, steps);
        QFETCH(double, expected);
        QCOMPARE(double(StepIncrement(size, steps)), expected);
    }

    // Every kind at the first, a middle and the last step, for sizes that divide evenly and
    // sizes that do not.
    void everyKindFollowsItsEdgeRules_data() {
        QTest::addColumn<TTETransition>("kind");
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("r");
        struct Size {
            int W, H, steps;
        };
        const Size sizes[] = {{313, 196, 10}, {240, 160, 10}, {100, 100, 3}, {7, 5, 2}};
        for (const Size &s : sizes) {
            const int rs[] = {0, 1, s.steps / 2, s.steps};
            for (TTETransition kind : AllTransitions) {
                for (int r : rs) {
                    QTest::addRow("%s %dx%d/%d r=%d", TransitionName(kind), s.W, s.H, s.steps, r)
                        << kind << s.W << s.H << s.steps << r;
                }
            }
        }
    }
    void everyKindFollowsItsEdgeRules() {
        QFETCH(TTETransition, kind);
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(int, steps);
        QFETCH(int, r);
        const KindRule *rule = RuleOf(kind);
        QVERIFY(rule);
        const StepGeometry g = Geometry(W, H, steps, r);

        const TERect fg = ForegroundRect(kind, g);
        QCOMPARE(fg, ModelForeground(*rule, W, H, g.StepWidth, g.StepHeight, r));

        const std::optional<TERect> expected = ModelBackground(rule->background, W, H, fg);
        QCOMPARE(HasBackgroundRect(kind), expected.has_value());
        const std::optional<TERect> bg = BackgroundRect(kind, g, fg);
        QCOMPARE(bg.has_value(), expected.has_value());
        if (bg)
            QCOMPARE(*bg, *expected);
    }

    // The model is independent of the code but must know every kind of the list, once.
    void modelCoversEveryKind() {
        QCOMPARE(int(std::size(Rules)), TransitionCount);
        for (TTETransition kind : AllTransitions)
            QVERIFY2(RuleOf(kind), TransitionName(kind));
    }

    // Values worked out by hand where single precision decides a pixel.
    void singlePrecisionDecidesTheEdges_data() {
        QTest::addColumn<TTETransition>("kind");
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("r");
        QTest::addColumn<TERect>("expected");
        QTest::newRow("StretchFromLeft ends one short of 313")
            << StretchFromLeft << 313 << 196 << 10 << 10 << TERect{0, 0, 312, 196};
        QTest::newRow("StretchFromRight reaches 0 at 313")
            << StretchFromRight << 313 << 196 << 10 << 10 << TERect{0, 0, 313, 196};
        QTest::newRow("StretchFromBottom top is 0 not -1 at 196")
            << StretchFromBottom << 313 << 196 << 10 << 10 << TERect{0, 0, 313, 196};
        QTest::newRow("StretchFromTop bottom 196 at 196")
            << StretchFromTop << 313 << 196 << 10 << 10 << TERect{0, 0, 313, 196};
        QTest::newRow("StretchFromLeft 100 in 3 steps ends at 99")
            << StretchFromLeft << 100 << 100 << 3 << 3 << TERect{0, 0, 99, 100};
        QTest::newRow("PushFromLeft r=1 at 313")
            << PushFromLeft << 313 << 196 << 10 << 1 << TERect{-281, 0, 31, 196};
        QTest::newRow("PushFromLeft last frame 312 wide")
            << PushFromLeft << 313 << 196 << 10 << 10 << TERect{0, 0, 312, 196};
        // Truncation toward zero: from the right both edges round down and the width stays 313.
        QTest::newRow("SlideFromRight last frame 313 wide")
            << SlideFromRight << 313 << 196 << 10 << 10 << TERect{0, 0, 313, 196};
        QTest::newRow("Zoom last frame at 313x196")
            << Zoom << 313 << 196 << 10 << 10 << TERect{0, 0, 312, 196};
        QTest::newRow("Zoom first frame is a point in the middle")
            << Zoom << 313 << 196 << 10 << 0 << TERect{156, 98, 156, 98};
        QTest::newRow("StretchFromXcenter r=5 at 313")
            << StretchFromXcenter << 313 << 196 << 10 << 5 << TERect{78, 0, 234, 196};
        QTest::newRow("SlideFromBottomRight r=1 at 313x196")
            << SlideFromBottomRight << 313 << 196 << 10 << 1 << TERect{281, 176, 594, 372};
    }
    void singlePrecisionDecidesTheEdges() {
        QFETCH(TTETransition, kind);
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(int, steps);
        QFETCH(int, r);
        QFETCH(TERect, expected);
        QCOMPARE(ForegroundRect(kind, Geometry(W, H, steps, r)), expected);
    }

    void evenIncrementsGiveExactMultiples() {
        for (int r = 0; r <= 10; ++r) {
            const TERect rc = ForegroundRect(StretchFromLeft, Geometry(240, 160, 10, r));
            QCOMPARE(rc, (TERect{0, 0, 24 * r, 160}));
        }
    }

    // At the start of a Push run the incoming picture waits outside and the background still
    // covers the whole area.
    void pushStartsWithTheBackgroundInPlace_data() {
        QTest::addColumn<TTETransition>("kind");
        QTest::addColumn<TERect>("foreground");
        QTest::newRow("PushFromLeft") << PushFromLeft << TERect{-313, 0, 0, 196};
        QTest::newRow("PushFromRight") << PushFromRight << TERect{313, 0, 626, 196};
        QTest::newRow("PushFromTop") << PushFromTop << TERect{0, -196, 313, 0};
        QTest::newRow("PushFromBottom") << PushFromBottom << TERect{0, 196, 313, 392};
    }
    void pushStartsWithTheBackgroundInPlace() {
        QFETCH(TTETransition, kind);
        QFETCH(TERect, foreground);
        const StepGeometry g = Geometry(313, 196, 10, 0);
        const TERect fg = ForegroundRect(kind, g);
        QCOMPARE(fg, foreground);
        QCOMPARE(BackgroundRect(kind, g, fg).value(), (TERect{0, 0, 313, 196}));
    }
};

QTEST_APPLESS_MAIN(TestTransitGeometry)
#include "tst_transitgeometry.moc"
