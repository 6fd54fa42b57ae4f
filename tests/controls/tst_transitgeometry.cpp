// Frame rectangles of the nineteen transitions, checked against a kind-by-kind model of the
// edge rules, and against hand-worked values where single precision shows.
#include "controls/transitgeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

namespace {

// How one edge is found, as the kind-by-kind table states it.
enum class E {
    Zero,
    Full,
    D,
    FullMinusD,
    // DMinusFull stays negative until the last step, so the picture sits partly off its leading
    // side. For PushFromLeft at 313 wide and r=1 it gives trunc(31.2999992 - 313) = -281.
    DMinusFull,
    TwiceFullMinusD,
    // HalfOfFullMinusD centres a growing span. For StretchFromXcenter at 313 wide and r=5, d is
    // 156.499996 and the left edge is trunc(78.250002) = 78.
    HalfOfFullMinusD,
    // DPlusNear puts the far edge at the near edge plus trunc(d), so the width is the truncated
    // offset. In the case above the right edge is 78 + 156 = 234.
    DPlusNear
};

// Where the leaving background sits, against the incoming picture's leading edge.
enum class B { None, Above, RightOf, LeftOf, Below };

// One row of the model: a rule for each edge, and where the leaving background is drawn, if
// anywhere.
struct KindRule {
    TTETransition kind;
    E left, top, right, bottom;
    B background;
};

// One row per kind. Each Push row has the same edge rules as the Slide row from the same side and
// differs only in its background.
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
    // Linear search, so if the table held two rows for a kind, the first would win.
    for (const KindRule &rule : Rules)
        if (rule.kind == kind)
            return &rule;
    return nullptr;
}

// Truncates toward zero, not down. Negative values move up, so -281.7 becomes -281, not -282.
int Trunc(double v) {
    return static_cast<int>(std::trunc(v));
}

// full: W or H; d: X or Y; near: the already found Left or Top.
int Edge(E rule, int full, double d, int near) {
    // Only DPlusNear reads near, so Left and Top must be found before Right and Bottom.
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
        // For SlideFromBottomRight at 313x196 and r=1: 2*313 - 31.2999992 = 594.7 gives 594, and
        // 2*196 - 19.6000004 = 372.4 gives 372.
        return Trunc(2.0 * full - d);
    case E::HalfOfFullMinusD:
        return Trunc((full - d) / 2);
    case E::DPlusNear:
        return Trunc(d) + near;
    }
    return -1;
}

// The float increment is widened before the multiply, so its own error carries into the product.
// 10 * 31.299999237 = 312.99999237 truncates to 312, one short of 313.
TERect ModelForeground(const KindRule &k, int W, int H, float sw, float sh, int r) {
    const double X = r * double(sw);
    const double Y = r * double(sh);
    TERect rc{};
    // Left and Top come first, each with 0 as near, because the far edges' DPlusNear rule adds
    // them.
    rc.Left = Edge(k.left, W, X, 0);
    rc.Top = Edge(k.top, H, Y, 0);
    rc.Right = Edge(k.right, W, X, rc.Left);
    rc.Bottom = Edge(k.bottom, H, Y, rc.Top);
    return rc;
}

// Places a full-size area flush against the foreground's leading edge. At r=0, for every Push
// kind, it covers exactly 0..W by 0..H.
std::optional<TERect> ModelBackground(B rule, int W, int H, const TERect &fg) {
    switch (rule) {
    case B::None:
        // HasBackgroundRect must report false for every kind with this rule.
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

// The increments come from StepIncrement itself, so the model checks the edge arithmetic, not the
// division. StepIncrementTest checks the division on its own.
StepGeometry Geometry(int W, int H, int steps, int r) {
    return {W, H, StepIncrement(W, steps), StepIncrement(H, steps), r};
}

} // namespace

// Lets gtest print a TERect as its four edges when an EXPECT_EQ on rects fails.
std::ostream &operator<<(std::ostream &os, const TERect &r) {
    return os << '(' << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ')';
}

namespace {

std::string KindName(const ::testing::TestParamInfo<TTETransition> &info) {
    return TransitionName(info.param);
}

// --- The increments ----------------------------------------------------------------------------

struct IncrementCase {
    int size;
    int steps;
    // The exact double value of the expected float quotient, written out in full so the comparison
    // can be exact.
    double expected;
};

std::ostream &operator<<(std::ostream &os, const IncrementCase &c) {
    return os << c.size << '/' << c.steps;
}

class StepIncrementTest : public ::testing::TestWithParam<IncrementCase> {};

TEST_P(StepIncrementTest, IsSinglePrecision) {
    const IncrementCase &c = GetParam();
    // Only a single-precision result passes this exact comparison. 313/10 in float is
    // 31.299999237060546875, while a double quotient would differ from it.
    EXPECT_EQ(double(StepIncrement(c.size, c.steps)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StepIncrementTest,
                         ::testing::Values(IncrementCase{313, 10, 31.299999237060546875},
                                           IncrementCase{196, 10, 19.6000003814697265625},
                                           IncrementCase{240, 10, 24.0}, // exact
                                           IncrementCase{100, 3, 33.333332061767578125}));

// --- Every kind against the model --------------------------------------------------------------

TEST(EdgeModel, CoversEveryKind) {
    // Together with the loop below, this requires one row per kind: the counts match and every
    // kind finds a row.
    EXPECT_EQ(int(std::size(Rules)), TransitionCount);
    for (TTETransition kind : AllTransitions)
        EXPECT_NE(RuleOf(kind), nullptr) << TransitionName(kind);
}

class EveryKind : public ::testing::TestWithParam<TTETransition> {};

// Every kind at the first, a middle and the last step, for sizes that divide evenly and sizes
// that do not.
TEST_P(EveryKind, FollowsItsEdgeRules) {
    const TTETransition kind = GetParam();
    const KindRule *rule = RuleOf(kind);
    ASSERT_NE(rule, nullptr);
    struct Size {
        int W, H, steps;
    };
    // 313x196 and 100/3 give inexact float increments and 240x160 divides evenly. 7x5 in two steps
    // gives exact increments of 3.5 and 2.5.
    const Size sizes[] = {{313, 196, 10}, {240, 160, 10}, {100, 100, 3}, {7, 5, 2}};
    for (const Size &s : sizes) {
        // First, second, middle and last step. With two steps the middle is 1 again, so that step
        // just repeats.
        for (int r : {0, 1, s.steps / 2, s.steps}) {
            SCOPED_TRACE(::testing::Message() << s.W << 'x' << s.H << '/' << s.steps << " r=" << r);
            const StepGeometry g = Geometry(s.W, s.H, s.steps, r);

            const TERect fg = ForegroundRect(kind, g);
            // The model gets the same float increments as the code, so any difference lies in the
            // edge rules or their rounding.
            EXPECT_EQ(fg, ModelForeground(*rule, s.W, s.H, g.StepWidth, g.StepHeight, r));

            // Built from the code's own foreground, so this checks only where the background sits
            // against it.
            const std::optional<TERect> expected = ModelBackground(rule->background, s.W, s.H, fg);
            EXPECT_EQ(HasBackgroundRect(kind), expected.has_value());
            // Comparing optionals also requires BackgroundRect to give nothing for kinds without a
            // background.
            EXPECT_EQ(BackgroundRect(kind, g, fg), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::ValuesIn(AllTransitions), KindName);

// --- Hand-worked values where single precision decides a pixel ---------------------------------

struct WorkedCase {
    const char *name;
    TTETransition kind;
    int W, H, steps, r;
    TERect expected;
};

std::ostream &operator<<(std::ostream &os, const WorkedCase &c) {
    return os << TransitionName(c.kind) << ' ' << c.W << 'x' << c.H << '/' << c.steps
              << " r=" << c.r;
}

class SinglePrecision : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(SinglePrecision, DecidesTheEdges) {
    const WorkedCase &c = GetParam();
    EXPECT_EQ(ForegroundRect(c.kind, Geometry(c.W, c.H, c.steps, c.r)), c.expected);
}

// Each rect is traced through the float increment. For example, StretchFromLeft with 100 in 3
// steps ends at trunc(3 * 33.333332) = trunc(99.999996) = 99.
const WorkedCase WorkedCases[] = {
    {"StretchFromLeftEndsOneShortOf313", StretchFromLeft, 313, 196, 10, 10, {0, 0, 312, 196}},
    {"StretchFromRightReaches0At313", StretchFromRight, 313, 196, 10, 10, {0, 0, 313, 196}},
    {"StretchFromBottomTopIs0At196", StretchFromBottom, 313, 196, 10, 10, {0, 0, 313, 196}},
    {"StretchFromTopBottom196At196", StretchFromTop, 313, 196, 10, 10, {0, 0, 313, 196}},
    {"StretchFromLeft100In3StepsEndsAt99", StretchFromLeft, 100, 100, 3, 3, {0, 0, 99, 100}},
    {"PushFromLeftR1At313", PushFromLeft, 313, 196, 10, 1, {-281, 0, 31, 196}},
    {"PushFromLeftLastFrame312Wide", PushFromLeft, 313, 196, 10, 10, {0, 0, 312, 196}},
    // Truncation toward zero: from the right both edges round down and the width stays 313.
    {"SlideFromRightLastFrame313Wide", SlideFromRight, 313, 196, 10, 10, {0, 0, 313, 196}},
    {"ZoomLastFrameAt313x196", Zoom, 313, 196, 10, 10, {0, 0, 312, 196}},
    {"ZoomFirstFrameIsAPointInTheMiddle", Zoom, 313, 196, 10, 0, {156, 98, 156, 98}},
    {"StretchFromXcenterR5At313", StretchFromXcenter, 313, 196, 10, 5, {78, 0, 234, 196}},
    {"SlideFromBottomRightR1", SlideFromBottomRight, 313, 196, 10, 1, {281, 176, 594, 372}},
};

INSTANTIATE_TEST_SUITE_P(Worked, SinglePrecision, ::testing::ValuesIn(WorkedCases),
                         [](const ::testing::TestParamInfo<WorkedCase> &info) {
                             // Each case is named by its own name field, which must be unique and
                             // use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(EvenIncrements, GiveExactMultiples) {
    for (int r = 0; r <= 10; ++r) {
        // 24.0 is exact in float, so r * 24 carries no error and every step lands on a whole
        // pixel.
        const TERect rc = ForegroundRect(StretchFromLeft, Geometry(240, 160, 10, r));
        EXPECT_EQ(rc, (TERect{0, 0, 24 * r, 160})) << "r=" << r;
    }
}

// --- Push --------------------------------------------------------------------------------------

// At the start of a Push run the incoming picture waits outside and the background still covers
// the whole area.
struct PushStartCase {
    TTETransition kind;
    // Where the incoming picture lies at r=0: one full width or height beyond the side it enters
    // from.
    TERect foreground;
};

std::ostream &operator<<(std::ostream &os, const PushStartCase &c) {
    return os << TransitionName(c.kind);
}

class PushStart : public ::testing::TestWithParam<PushStartCase> {};

TEST_P(PushStart, LeavesTheBackgroundInPlace) {
    const PushStartCase &c = GetParam();
    // r=0, so there is no offset yet.
    const StepGeometry g = Geometry(313, 196, 10, 0);
    const TERect fg = ForegroundRect(c.kind, g);
    EXPECT_EQ(fg, c.foreground);
    // The background sits flush against a foreground that lies wholly outside, so it covers the
    // whole area.
    EXPECT_EQ(BackgroundRect(c.kind, g, fg), (TERect{0, 0, 313, 196}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PushStart,
                         ::testing::Values(PushStartCase{PushFromLeft, {-313, 0, 0, 196}},
                                           PushStartCase{PushFromRight, {313, 0, 626, 196}},
                                           PushStartCase{PushFromTop, {0, -196, 313, 0}},
                                           PushStartCase{PushFromBottom, {0, 196, 313, 392}}),
                         [](const ::testing::TestParamInfo<PushStartCase> &info) {
                             return std::string(TransitionName(info.param.kind));
                         });

} // namespace
