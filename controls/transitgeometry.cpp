/*
 * Works out, for one step of a picture transition, where the incoming picture's rectangle lies
 * and, for the four Push kinds, where the outgoing picture's rectangle lies beside it.
 * ForegroundRect computes the step's advance, X = r * StepWidth and Y = r * StepHeight, in long
 * double. It then sets Left, Right, Top and Bottom in four separate switches, so each kind moves
 * only the edges it lists. BackgroundRect takes that foreground and places a full W-by-H rectangle
 * flush against the edge the push moved. Every computed edge goes through T, and sums of edges use
 * wrapping 32-bit arithmetic.
 */
#include "controls/transitgeometry.h"

#include <cmath>
#include <limits>

namespace {

// Extended precision holds r * StepWidth exactly for every 32-bit r, and the sums with W and H
// that follow lose nothing a double would keep.
using Real = long double;

// Truncates toward zero rather than flooring, so X - W = -312.5 gives -312, not -313. It then
// clamps to the int32 range so the final cast always has a value it can hold.
int32_t T(Real v) {
    const Real t = std::trunc(v);
    if (t >= static_cast<Real>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<Real>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

// Adds in unsigned arithmetic, so a sum past the int32 range wraps modulo 2^32 instead of being
// signed overflow. For example, INT32_MAX + 1 comes back as INT32_MIN.
int32_t Plus(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t Minus(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

} // namespace

TERect ForegroundRect(TTETransition kind, const StepGeometry &g) {
    const Real W = g.W;
    const Real H = g.H;
    // With the header's case of 313 pixels in 10 steps, the float increment makes X at r = 10 fall
    // just below 313, and T then cuts it to 312.
    const Real X = static_cast<Real>(g.r) * static_cast<Real>(g.StepWidth);
    const Real Y = static_cast<Real>(g.r) * static_cast<Real>(g.StepHeight);

    // Every edge starts at its rest value; each switch ends with the kinds that keep it there.
    TERect rc{0, 0, g.W, g.H};

    // Left edge, with W = 100 and X = 30. The sliding and pushing-from-left kinds start W to the
    // left and move right (-70). The right-hand kinds start at W - X (70). The centred kinds split
    // the leftover width evenly ((100 - 30) / 2 = 35).
    switch (kind) {
    case PushFromLeft:
    case SlideFromLeft:
    case SlideFromTopLeft:
        rc.Left = T(X - W);
        break;
    case StretchFromRight:
    case StretchFromBottomRight:
    case PushFromRight:
    case SlideFromRight:
    case SlideFromBottomRight:
        rc.Left = T(W - X);
        break;
    case StretchFromXcenter:
    case Zoom:
        rc.Left = T((W - X) / 2);
        break;
    case StretchFromLeft:
    case StretchFromTop:
    case StretchFromBottom:
    case StretchFromTopLeft:
    case StretchFromYcenter:
    case PushFromBottom:
    case PushFromTop:
    case SlideFromTop:
    case SlideFromBottom:
        break;
    }

    switch (kind) {
    case PushFromRight:
    case SlideFromRight:
    case SlideFromBottomRight:
        rc.Right = T(2 * W - X);
        break;
    case StretchFromLeft:
    case StretchFromTopLeft:
    case PushFromLeft:
    case SlideFromLeft:
    case SlideFromTopLeft:
        rc.Right = T(X);
        break;
    case StretchFromXcenter:
    case Zoom:
        // Right is T(X) + Left rather than a separately truncated centre sum, so the width is
        // exactly T(X): 30 + 35 = 65 in the example. This only works because the Left switch runs
        // first.
        rc.Right = Plus(T(X), rc.Left);
        break;
    case StretchFromRight:
    case StretchFromTop:
    case StretchFromBottom:
    case StretchFromBottomRight:
    case StretchFromYcenter:
    case PushFromBottom:
    case PushFromTop:
    case SlideFromTop:
    case SlideFromBottom:
        break;
    }

    // Top follows the same pattern as Left, using H and Y: the top kinds give Y - H, the bottom
    // kinds give H - Y, and the centred kinds give (H - Y) / 2.
    switch (kind) {
    case PushFromTop:
    case SlideFromTop:
    case SlideFromTopLeft:
        rc.Top = T(Y - H);
        break;
    case StretchFromBottom:
    case StretchFromBottomRight:
    case PushFromBottom:
    case SlideFromBottom:
    case SlideFromBottomRight:
        rc.Top = T(H - Y);
        break;
    case StretchFromYcenter:
    case Zoom:
        rc.Top = T((H - Y) / 2);
        break;
    case StretchFromLeft:
    case StretchFromRight:
    case StretchFromTop:
    case StretchFromTopLeft:
    case StretchFromXcenter:
    case PushFromLeft:
    case PushFromRight:
    case SlideFromLeft:
    case SlideFromRight:
        break;
    }

    switch (kind) {
    case PushFromBottom:
    case SlideFromBottom:
    case SlideFromBottomRight:
        rc.Bottom = T(2 * H - Y);
        break;
    case StretchFromTop:
    case StretchFromTopLeft:
    case PushFromTop:
    case SlideFromTop:
    case SlideFromTopLeft:
        rc.Bottom = T(Y);
        break;
    case StretchFromYcenter:
    case Zoom:
        // Like Right, Bottom depends on Top already being set, which keeps the height exactly
        // T(Y).
        rc.Bottom = Plus(T(Y), rc.Top);
        break;
    case StretchFromLeft:
    case StretchFromRight:
    case StretchFromBottom:
    case StretchFromBottomRight:
    case StretchFromXcenter:
    case PushFromLeft:
    case PushFromRight:
    case SlideFromLeft:
    case SlideFromRight:
        break;
    }

    return rc;
}

bool HasBackgroundRect(TTETransition kind) {
    return kind == PushFromBottom || kind == PushFromLeft || kind == PushFromRight ||
           kind == PushFromTop;
}

// The outgoing picture is pushed out on the far side of the incoming one. With PushFromLeft,
// fg.Right = 30 and W = 100, it spans 30 to 130, leaving to the right as fg.Right grows. fg must
// come from ForegroundRect with the same kind and g.
std::optional<TERect> BackgroundRect(TTETransition kind, const StepGeometry &g, const TERect &fg) {
    // 32-bit wrap-around, as the other edge sums: no signed overflow at the extremes.
    switch (kind) {
    case PushFromBottom:
        return TERect{0, Minus(fg.Top, g.H), g.W, fg.Top};
    case PushFromLeft:
        return TERect{fg.Right, 0, Plus(fg.Right, g.W), g.H};
    case PushFromRight:
        return TERect{Minus(fg.Left, g.W), 0, fg.Left, g.H};
    case PushFromTop:
        return TERect{0, fg.Bottom, g.W, Plus(fg.Bottom, g.H)};
    case StretchFromLeft:
    case StretchFromRight:
    case StretchFromTop:
    case StretchFromBottom:
    case StretchFromTopLeft:
    case StretchFromBottomRight:
    case StretchFromXcenter:
    case StretchFromYcenter:
    case SlideFromLeft:
    case SlideFromRight:
    case SlideFromTop:
    case SlideFromBottom:
    case SlideFromTopLeft:
    case SlideFromBottomRight:
    case Zoom:
        break;
    }
    // Reached for every non-Push kind, and also for a value outside the enum, which matches no
    // case.
    return std::nullopt;
}
