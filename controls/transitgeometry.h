#pragma once

#include <cstdint>
#include <optional>

// The frame rectangles of the picture control's transitions: pure arithmetic.

enum TTETransition : int {
    StretchFromLeft = 0,
    StretchFromRight = 1,
    StretchFromTop = 2,
    StretchFromBottom = 3,
    StretchFromTopLeft = 4,
    StretchFromBottomRight = 5,
    StretchFromXcenter = 6,
    StretchFromYcenter = 7,
    PushFromBottom = 8,
    PushFromLeft = 9,
    PushFromRight = 10,
    PushFromTop = 11,
    SlideFromLeft = 12,
    SlideFromRight = 13,
    SlideFromTop = 14,
    SlideFromBottom = 15,
    SlideFromTopLeft = 16,
    SlideFromBottomRight = 17,
    Zoom = 18,
};

constexpr int TransitionCount = 19;

// Right and Bottom are exclusive.
struct TERect {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;

    friend bool operator==(const TERect &a, const TERect &b) {
        return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
    }
    friend bool operator!=(const TERect &a, const TERect &b) { return !(a == b); }
};

// One frame's inputs. The increments are single precision on purpose: the frames depend on it
// (313 pixels in 10 steps end one pixel short of the edge).
struct StepGeometry {
    int32_t W;
    int32_t H;
    float StepWidth;
    float StepHeight;
    int32_t r;
};

// Width / Steps and Height / Steps, rounded to single precision as a run starts.
inline float StepIncrement(int32_t size, int32_t steps) {
    return static_cast<float>(static_cast<long double>(size) / static_cast<long double>(steps));
}

TERect ForegroundRect(TTETransition kind, const StepGeometry &g);

// Only the four Push kinds move the background out; the others have no background rectangle.
bool HasBackgroundRect(TTETransition kind);
std::optional<TERect> BackgroundRect(TTETransition kind, const StepGeometry &g,
                                     const TERect &foreground);
