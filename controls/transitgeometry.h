#pragma once

#include <cstdint>
#include <iterator>
#include <optional>

// The frame rectangles of the picture control's transitions: pure arithmetic.

// Every transition kind, in ordinal order: the enum, the names and the count all come from here.
// The ordinals are fixed and the click cycle follows them, so a new kind goes at the end.
#define TE_TRANSITIONS(X)                                                                          \
    X(StretchFromLeft)                                                                             \
    X(StretchFromRight)                                                                            \
    X(StretchFromTop)                                                                              \
    X(StretchFromBottom)                                                                           \
    X(StretchFromTopLeft)                                                                          \
    X(StretchFromBottomRight)                                                                      \
    X(StretchFromXcenter)                                                                          \
    X(StretchFromYcenter)                                                                          \
    X(PushFromBottom)                                                                              \
    X(PushFromLeft)                                                                                \
    X(PushFromRight)                                                                               \
    X(PushFromTop)                                                                                 \
    X(SlideFromLeft)                                                                               \
    X(SlideFromRight)                                                                              \
    X(SlideFromTop)                                                                                \
    X(SlideFromBottom)                                                                             \
    X(SlideFromTopLeft)                                                                            \
    X(SlideFromBottomRight)                                                                        \
    X(Zoom)

#define TE_KIND(name) name,
enum TTETransition : int { TE_TRANSITIONS(TE_KIND) };
constexpr TTETransition AllTransitions[] = {TE_TRANSITIONS(TE_KIND)};
#undef TE_KIND

constexpr int TransitionCount = static_cast<int>(std::size(AllTransitions));

#define TE_KIND(name) #name,
constexpr const char *TransitionName(TTETransition kind) {
    constexpr const char *names[] = {TE_TRANSITIONS(TE_KIND)};
    return names[kind];
}
#undef TE_KIND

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
