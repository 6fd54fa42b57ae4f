#include "calc/topology.h"

#include "calc/calcu.h"
#include "calc/errors.h"
#include "calc/eseries.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

constexpr TopologyInfo kPi = {Topology::Pi,
                              "Pi",
                              "pi",
                              "π",
                              "π",
                              Impedances::Any,
                              false,
                              false,
                              3,
                              {{{"R1", Role::Shunt, Side::Input, 1, 2},
                                {"R2", Role::Series, Side::Middle, 1, 1},
                                {"R3", Role::Shunt, Side::Output, 1, 0}}}};

constexpr TopologyInfo kT = {Topology::T,
                             "T",
                             "t",
                             "T",
                             "T",
                             Impedances::Any,
                             false,
                             false,
                             3,
                             {{{"R1", Role::Series, Side::Input, 1, 2},
                               {"R2", Role::Shunt, Side::Middle, 1, 1},
                               {"R3", Role::Series, Side::Output, 1, 0}}}};

// The arms ideally equal the line impedance, so a variable attenuator changes only R3 and R4.
constexpr TopologyInfo kBridgedT = {Topology::BridgedT,
                                    "BridgedT",
                                    "bridged-t",
                                    "bridged-T",
                                    "bridged-T",
                                    Impedances::EqualOnly,
                                    false,
                                    false,
                                    4,
                                    {{{"R1", Role::Series, Side::Input, 1, 1},
                                      {"R2", Role::Series, Side::Output, 1, 0},
                                      {"R3", Role::Bridge, Side::Middle, 1, 2},
                                      {"R4", Role::Shunt, Side::Middle, 1, 3}}}};

// The balanced T: each series resistor of the T in two halves, one in each line.
constexpr TopologyInfo kH = {Topology::H,
                             "H",
                             "h",
                             "H",
                             "H",
                             Impedances::Any,
                             false,
                             true,
                             3,
                             {{{"R1", Role::Series, Side::Input, 2, 2},
                               {"R2", Role::Shunt, Side::Middle, 1, 1},
                               {"R3", Role::Series, Side::Output, 2, 0}}}};

// The balanced pi.
constexpr TopologyInfo kO = {Topology::O,
                             "O",
                             "o",
                             "O",
                             "O",
                             Impedances::Any,
                             false,
                             true,
                             3,
                             {{{"R1", Role::Shunt, Side::Input, 1, 2},
                               {"R2", Role::Series, Side::Middle, 2, 1},
                               {"R3", Role::Shunt, Side::Output, 1, 0}}}};

// An L section: the least loss that matches two different impedances.
constexpr TopologyInfo kMinLoss = {
    Topology::MinLoss,
    "MinLoss",
    "min-loss",
    "minimum-loss",
    "minimum loss",
    Impedances::UnequalOnly,
    true,
    false,
    2,
    {{{"R1", Role::Series, Side::HighZ, 1, 0}, {"R2", Role::Shunt, Side::LowZ, 1, 1}}}};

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
        return "output";
    case Side::HighZ:
        return "high";
    case Side::LowZ:
        break;
    }
    return "low";
}

const TopologyInfo &Describe(Topology topology) {
    switch (topology) {
    case Topology::Pi:
        return kPi;
    case Topology::T:
        return kT;
    case Topology::BridgedT:
        return kBridgedT;
    case Topology::H:
        return kH;
    case Topology::O:
        return kO;
    case Topology::MinLoss:
        break;
    }
    return kMinLoss;
}

bool AdmitsImpedances(const TopologyInfo &info, double z1, double z2) {
    switch (info.impedances) {
    case Impedances::Any:
        return true;
    case Impedances::EqualOnly:
        return z1 == z2;
    case Impedances::UnequalOnly:
        break;
    }
    return z1 != z2;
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

Shape ShapeOf(Topology topology, double z1, double z2) {
    const auto arms = [](std::initializer_list<Arm> list) {
        Shape shape;
        for (const Arm &arm : list)
            shape.arms[shape.count++] = arm;
        return shape;
    };
    Shape shape;
    switch (topology) {
    case Topology::Pi:
    case Topology::O:
        shape = arms({{ArmKind::Shunt, 0}, {ArmKind::Series, 1}, {ArmKind::Shunt, 2}});
        break;
    case Topology::T:
    case Topology::H:
        shape = arms({{ArmKind::Series, 0}, {ArmKind::Shunt, 1}, {ArmKind::Series, 2}});
        break;
    case Topology::BridgedT:
        shape = arms({{ArmKind::Series, 0}, {ArmKind::Shunt, 3}, {ArmKind::Series, 1}});
        shape.bridge = 2;
        break;
    case Topology::MinLoss:
        // The series resistor faces the higher impedance.
        shape = z1 > z2 ? arms({{ArmKind::Series, 0}, {ArmKind::Shunt, 1}})
                        : arms({{ArmKind::Shunt, 1}, {ArmKind::Series, 0}});
        break;
    }
    shape.balanced = Describe(topology).balanced;
    return shape;
}

double MinimumLossDb(double z1, double z2) {
    if (z1 == z2)
        return 0.0;
    const double r = std::max(z1, z2) / std::min(z1, z2);
    return 20.0 * std::log10(std::sqrt(r) + std::sqrt(r - 1.0));
}

namespace {

// The voltage ratio K = 10^(-L/20) as the pad dialogs compute it. Between a source of z and
// a load of zo, matched, the pads' formulas in K:
//   pi series (1 - K²) g / 2K, pi shunt on z's side z g (1 - K²) / (g (1 + K²) - 2K z),
//   T shunt 2K g / (1 - K²), T series on z's side (z (1 + K²) - 2K g) / (1 - K²),
// with g = √(z zo). On the higher side of the pi and the lower side of the T the bracket is
// √(z zo)-scaled (K - a)(K - b), a = 1 / (√r + √(r - 1)) being K at the least loss and
// b = 1 / a: written so, it keeps its digits as K nears a and the resistor its limit.
struct Sides {
    double z, zo, g, a, b;
};

Sides SidesOf(double z, double zo) {
    const double r = std::max(z, zo) / std::min(z, zo);
    const double b = std::sqrt(r) + std::sqrt(r - 1.0);
    return {z, zo, std::sqrt(z) * std::sqrt(zo), 1.0 / b, b};
}

double PiSeries(const Sides &s, double k) {
    return (1.0 - k * k) * s.g / (2.0 * k);
}

double PiShunt(const Sides &s, double k) {
    if (s.z > s.zo)
        return s.z * (1.0 - k * k) / ((s.a - k) * (s.b - k));
    return s.z * s.g * (1.0 - k * k) / (s.g * (1.0 + k * k) - 2.0 * k * s.z);
}

double TShunt(const Sides &s, double k) {
    return 2.0 * k * s.g / (1.0 - k * k);
}

double TSeries(const Sides &s, double k) {
    if (s.z < s.zo)
        return s.z * (s.a - k) * (s.b - k) / (1.0 - k * k);
    return (s.z * (1.0 + k * k) - 2.0 * k * s.g) / (1.0 - k * k);
}

// Every value a number, none below 0, or no pad. A value of 0 is where a loss so large has
// taken a shunt resistor: the search says so.
std::optional<PadValues> Checked(const TopologyInfo &info, const PadValues &v) {
    for (std::size_t i = 0; i < info.count; ++i) {
        if (!(std::isfinite(v[i]) && v[i] >= 0.0))
            return std::nullopt;
    }
    return v;
}

PadValues PiValues(double z1, double z2, double loss_db) {
    if (z1 == z2) {
        const PiPad pad = PiPadResistors(z1, -loss_db);
        return Values(pad.shunt, pad.series, pad.shunt);
    }
    const double k = DbToRatio(-loss_db);
    const Sides in = SidesOf(z1, z2), out = SidesOf(z2, z1);
    return Values(PiShunt(in, k), PiSeries(in, k), PiShunt(out, k));
}

PadValues TValues(double z1, double z2, double loss_db) {
    if (z1 == z2) {
        const TPad pad = TPadResistors(z1, -loss_db);
        return Values(pad.series, pad.shunt, pad.series);
    }
    const double k = DbToRatio(-loss_db);
    const Sides in = SidesOf(z1, z2), out = SidesOf(z2, z1);
    return Values(TSeries(in, k), TShunt(in, k), TSeries(out, k));
}

} // namespace

std::optional<PadValues> DesignPad(Topology topology, double z1, double z2, double loss_db) {
    const TopologyInfo &info = Describe(topology);
    if (!AdmitsImpedances(info, z1, z2))
        return std::nullopt;
    if (!info.fixed_loss && loss_db < MinimumLossDb(z1, z2))
        return std::nullopt;
    try {
        switch (topology) {
        case Topology::Pi:
            return Checked(info, PiValues(z1, z2, loss_db));
        case Topology::T:
            return Checked(info, TValues(z1, z2, loss_db));
        case Topology::H: {
            // Half of each series resistor in either line.
            const PadValues t = TValues(z1, z2, loss_db);
            return Checked(info, Values(t[0] / 2.0, t[1], t[2] / 2.0));
        }
        case Topology::O: {
            const PadValues pi = PiValues(z1, z2, loss_db);
            return Checked(info, Values(pi[0], pi[1] / 2.0, pi[2]));
        }
        case Topology::BridgedT: {
            const double k = DbToRatio(-loss_db);
            return Checked(info, {z1, z1, z1 * (1.0 - k) / k, z1 * k / (1.0 - k)});
        }
        case Topology::MinLoss: {
            const double high = std::max(z1, z2), low = std::min(z1, z2);
            const double series = std::sqrt(high) * std::sqrt(high - low);
            return Checked(info, {series, low * std::sqrt(high / (high - low)), 0.0, 0.0});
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
    // Where the arithmetic gives up, the value has gone to the end it was heading for: at the
    // small losses (below the least loss two impedances allow, too), or at the large ones.
    const double pivot = std::max(1.0, MinimumLossDb(z1, z2));
    const auto value = [&](double loss) {
        const std::optional<PadValues> v = DesignPad(topology, z1, z2, loss);
        if (v)
            return (*v)[position];
        return (loss <= pivot) == rising ? 0.0 : HUGE_VAL;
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
