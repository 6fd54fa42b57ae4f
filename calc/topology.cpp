#include "calc/topology.h"

#include "calc/calcu.h"
#include "calc/errors.h"
#include "calc/eseries.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr TopologyInfo kPi = {Topology::Pi,
                              "Pi",
                              "pi",
                              "π",
                              3,
                              {{{"R1", Role::Shunt, Side::Input, 1, 2},
                                {"R2", Role::Series, Side::Middle, 1, 1},
                                {"R3", Role::Shunt, Side::Output, 1, 0}}}};

constexpr TopologyInfo kT = {Topology::T,
                             "T",
                             "t",
                             "T",
                             3,
                             {{{"R1", Role::Series, Side::Input, 1, 2},
                               {"R2", Role::Shunt, Side::Middle, 1, 1},
                               {"R3", Role::Series, Side::Output, 1, 0}}}};

PadValues Values(double r1, double r2, double r3) {
    return {r1, r2, r3, 0.0};
}

// Positive doubles order as their bit patterns do, so halving the distance between patterns
// finds the very double at which a monotone test changes.
std::uint64_t Bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

double FromBits(std::uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// The smallest x in (lo, hi] with p(x), given p(lo) false and p(hi) true.
template <class P> double FirstTrue(double lo, double hi, P p) {
    std::uint64_t a = Bits(lo), b = Bits(hi);
    while (b - a > 1) {
        const std::uint64_t mid = a + (b - a) / 2;
        if (p(FromBits(mid)))
            b = mid;
        else
            a = mid;
    }
    return FromBits(b);
}

// Losses the design functions are asked about when a span is sought: below the floor the
// voltage ratio rounds to 1, above the ceiling no part of the series comes near any value.
constexpr double kLossFloor = 1e-300;
constexpr double kLossCeiling = 1e5;

} // namespace

const char *RoleName(Role role) {
    switch (role) {
    case Role::Series:
        return "series";
    case Role::Shunt:
        return "shunt";
    case Role::Bridge:
        break;
    }
    return "bridge";
}

const char *SideName(Side side) {
    switch (side) {
    case Side::Input:
        return "input";
    case Side::Middle:
        return "middle";
    case Side::Output:
        break;
    }
    return "output";
}

const TopologyInfo &Describe(Topology topology) {
    switch (topology) {
    case Topology::Pi:
        return kPi;
    case Topology::T:
        return kT;
    }
    return kPi;
}

std::optional<Topology> TopologyFromWord(std::string_view word) {
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (Topology t : kAllTopologies) {
        if (lower == Describe(t).word)
            return t;
    }
    return std::nullopt;
}

std::size_t FirstPositionOf(const TopologyInfo &info, Role role) {
    for (std::size_t i = 0; i < info.count; ++i) {
        if (info.positions[i].role == role)
            return i;
    }
    return info.count;
}

Shape ShapeOf(Topology topology, double, double) {
    Shape shape;
    switch (topology) {
    case Topology::Pi:
        shape.arms = {{{ArmKind::Shunt, 0}, {ArmKind::Series, 1}, {ArmKind::Shunt, 2}}};
        shape.count = 3;
        break;
    case Topology::T:
        shape.arms = {{{ArmKind::Series, 0}, {ArmKind::Shunt, 1}, {ArmKind::Series, 2}}};
        shape.count = 3;
        break;
    }
    return shape;
}

std::optional<PadValues> DesignPad(Topology topology, double z1, double z2, double loss_db) {
    if (z1 != z2)
        return std::nullopt;
    try {
        switch (topology) {
        case Topology::Pi: {
            const PiPad pad = PiPadResistors(z1, -loss_db);
            return Values(pad.shunt, pad.series, pad.shunt);
        }
        case Topology::T: {
            const TPad pad = TPadResistors(z1, -loss_db);
            return Values(pad.series, pad.shunt, pad.series);
        }
        }
    } catch (const Exception &) {
        // The voltage ratio rounded to 1 or 0, or a value overflowed: no pad at this loss.
    }
    return std::nullopt;
}

PositionSpan PositionLossSpan(Topology topology, double z1, double z2, std::size_t position) {
    // Series and bridge values rise with the loss, shunt values fall.
    const bool rising = Describe(topology).positions[position].role != Role::Shunt;
    // Where the arithmetic gives up, the value has gone to the end it was heading for.
    const auto value = [&](double loss) {
        const std::optional<PadValues> v = DesignPad(topology, z1, z2, loss);
        if (v)
            return (*v)[position];
        return (loss < 1.0) == rising ? 0.0 : HUGE_VAL;
    };
    // Coming into the range from the small losses' side, and staying in it.
    const auto enters = [&](double loss) {
        const double r = value(loss);
        return rising ? r >= kMinPartOhms : r <= kMaxPartOhms;
    };
    const auto leaves = [&](double loss) {
        const double r = value(loss);
        return rising ? r > kMaxPartOhms : r < kMinPartOhms;
    };
    PositionSpan s;
    s.above_below_lo = !rising;
    s.above_above_hi = rising;
    if (enters(kLossFloor))
        s.span.lo = 0.0;
    else if (!enters(kLossCeiling))
        s.span.lo = HUGE_VAL;
    else
        s.span.lo = FirstTrue(kLossFloor, kLossCeiling, enters);
    if (!leaves(kLossCeiling))
        s.span.hi = HUGE_VAL;
    else if (leaves(kLossFloor))
        s.span.hi = -HUGE_VAL;
    else
        s.span.hi = std::nextafter(FirstTrue(kLossFloor, kLossCeiling, leaves), 0.0);
    return s;
}

LossSpan FittingLosses(Topology topology, double z1, double z2) {
    LossSpan span = {0.0, HUGE_VAL};
    for (std::size_t i = 0; i < Describe(topology).count; ++i) {
        const LossSpan s = PositionLossSpan(topology, z1, z2, i).span;
        span.lo = std::max(span.lo, s.lo);
        span.hi = std::min(span.hi, s.hi);
    }
    return span;
}
