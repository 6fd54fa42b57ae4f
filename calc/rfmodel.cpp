#include "calc/rfmodel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr CaseInfo kCases[] = {
#define PADCALC_CASE_INFO(id, name, ls, cp, cg, watts) {name, {ls, cp, cg}, watts},
    PADCALC_CASE_SIZES(PADCALC_CASE_INFO)
#undef PADCALC_CASE_INFO
};

// Complex arithmetic without the library's care for infinities and NaNs, which the admittances
// of real parts never reach and which costs a call per product.
struct Cx {
    double re = 0.0;
    double im = 0.0;
};

inline Cx operator+(Cx a, Cx b) {
    return {a.re + b.re, a.im + b.im};
}
inline Cx operator-(Cx a, Cx b) {
    return {a.re - b.re, a.im - b.im};
}
inline Cx operator*(Cx a, Cx b) {
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
// Where |a|² leaves the range of a double (below 1e-154: the admittance of a tiny Cg at a low
// frequency) the elimination would divide 0 by 0; Smith's division keeps the size of a.
inline Cx Inverse(Cx a) {
    const double d = a.re * a.re + a.im * a.im;
    if (d >= std::numeric_limits<double>::min() && d <= std::numeric_limits<double>::max())
        return {a.re / d, -a.im / d};
    if (std::fabs(a.re) >= std::fabs(a.im)) {
        const double r = a.im / a.re, s = a.re + a.im * r;
        return {1.0 / s, -r / s};
    }
    const double r = a.re / a.im, s = a.re * r + a.im;
    return {r / s, -1.0 / s};
}
inline double Size(Cx a) {
    return std::fabs(a.re) + std::fabs(a.im);
}

// The most nodes a pad has is 12: an H pad of series pairs, ground and both lines.
constexpr int kMaxNodes = 24;

// The admittance matrix over the unknown nodes, solved for two excitations at once.
class NodalSystem {
public:
    explicit NodalSystem(int n) : n_(n) {}

    // Between two nodes, either of which may be the reference (-1).
    void Stamp(int a, int b, Cx y) {
        if (a >= 0)
            m_[a][a] = m_[a][a] + y;
        if (b >= 0)
            m_[b][b] = m_[b][b] + y;
        if (a >= 0 && b >= 0) {
            m_[a][b] = m_[a][b] - y;
            m_[b][a] = m_[b][a] - y;
        }
    }
    void Inject(int rhs, int node, double current) {
        if (node >= 0)
            m_[node][n_ + rhs].re += current;
    }

    // Gaussian elimination with partial pivoting; the solution is left in the right-hand sides.
    void Solve() {
        for (int c = 0; c < n_; ++c) {
            int pivot = c;
            for (int r = c + 1; r < n_; ++r) {
                if (Size(m_[r][c]) > Size(m_[pivot][c]))
                    pivot = r;
            }
            if (pivot != c) {
                for (int k = c; k < n_ + 2; ++k)
                    std::swap(m_[c][k], m_[pivot][k]);
            }
            const Cx inv = Inverse(m_[c][c]);
            for (int r = c + 1; r < n_; ++r) {
                if (m_[r][c].re == 0.0 && m_[r][c].im == 0.0)
                    continue;
                const Cx f = m_[r][c] * inv;
                for (int k = c + 1; k < n_ + 2; ++k)
                    m_[r][k] = m_[r][k] - f * m_[c][k];
            }
        }
        for (int rhs = n_; rhs < n_ + 2; ++rhs) {
            for (int r = n_ - 1; r >= 0; --r) {
                Cx sum = m_[r][rhs];
                for (int k = r + 1; k < n_; ++k)
                    sum = sum - m_[r][k] * m_[k][rhs];
                m_[r][rhs] = sum * Inverse(m_[r][r]);
            }
        }
    }
    Cx Voltage(int rhs, int node) const { return node >= 0 ? m_[node][n_ + rhs] : Cx{}; }

private:
    int n_;
    Cx m_[kMaxNodes][kMaxNodes + 2] = {};
};

Complex ToComplex(Cx a) {
    return {a.re, a.im};
}

} // namespace

const CaseInfo &DescribeCase(CaseSize size) {
    return kCases[static_cast<std::size_t>(size)];
}

std::optional<CaseSize> CaseFromName(std::string_view name) {
    for (CaseSize size : kAllCaseSizes) {
        if (name == DescribeCase(size).name)
            return size;
    }
    return std::nullopt;
}

std::string CaseNameList(const char *joint, const char *last_joint) {
    std::string text;
    const std::size_t n = std::size(kAllCaseSizes);
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0)
            text += i + 1 == n ? last_joint : joint;
        text += DescribeCase(kAllCaseSizes[i]).name;
    }
    return text;
}

double DeratedPowerW(double rated_w, double ambient_c) {
    constexpr double full = 70.0, none = 155.0;
    if (ambient_c <= full)
        return rated_w;
    if (ambient_c >= none)
        return 0.0;
    return rated_w * (none - ambient_c) / (none - full);
}

std::optional<CaseSize> SmallestCaseFor(double watts, double ambient_c) {
    for (CaseSize size : kAllCaseSizes) {
        if (DeratedPowerW(DescribeCase(size).rated_w, ambient_c) >= watts)
            return size;
    }
    return std::nullopt;
}

namespace {

// How many frequencies a sweep by decades has: a whole number a decade from the start, as far
// as the stop with a rounding's slack (log10(1 + 1e-12)). Not rounded to an integer: it may be
// far beyond any count.
double PerDecadeCount(const Sweep &s) {
    return std::floor(double(*s.per_decade) * (std::log10(s.stop_hz / s.start_hz) + 4.343e-13)) +
           1.0;
}

// The frequencies of a sweep whose count is in range, distinct or not.
std::vector<double> Frequencies(const Sweep &s) {
    std::vector<double> f;
    if (s.per_decade) {
        const auto count = static_cast<std::size_t>(PerDecadeCount(s));
        const double nd = double(*s.per_decade);
        f.reserve(count);
        for (std::size_t k = 0; k < count; ++k)
            f.push_back(s.start_hz * std::pow(10.0, double(k) / nd));
        return f;
    }
    const double last = double(s.points - 1);
    const double lo = std::log(s.start_hz), span = std::log(s.stop_hz) - lo;
    f.reserve(s.points);
    for (std::size_t k = 0; k < s.points; ++k) {
        const double t = double(k) / last;
        f.push_back(s.logarithmic ? std::exp(lo + span * t)
                                  : s.start_hz + (s.stop_hz - s.start_hz) * t);
    }
    // The ends as asked, not as the rounding of the steps has them.
    f.front() = s.start_hz;
    f.back() = s.stop_hz;
    return f;
}

// Steps of more than a part in 1e9 stay distinct through every rounding above (a few ulps of
// the exponent or of the stop); only narrower sweeps are worked out to see.
bool AllDistinct(const Sweep &s) {
    double step = 0.0;
    if (s.per_decade)
        step = std::pow(10.0, 1.0 / double(*s.per_decade)) - 1.0;
    else if (s.logarithmic)
        step = std::pow(s.stop_hz / s.start_hz, 1.0 / double(s.points - 1)) - 1.0;
    else
        step = (s.stop_hz - s.start_hz) / double(s.points - 1) / s.stop_hz;
    if (step > 1e-9)
        return true;
    const std::vector<double> f = Frequencies(s);
    return std::adjacent_find(f.begin(), f.end(), std::greater_equal<double>()) == f.end();
}

} // namespace

SweepError CheckSweep(const Sweep &s) {
    if (!(std::isfinite(s.start_hz) && s.start_hz > 0.0))
        return SweepError::BadStart;
    if (s.start_hz > kMaxFrequencyHz)
        return SweepError::StartTooHigh;
    if (!std::isfinite(s.stop_hz))
        return SweepError::BadStop;
    if (s.stop_hz > kMaxFrequencyHz)
        return SweepError::StopTooHigh;
    if (!(s.stop_hz > s.start_hz))
        return SweepError::StopNotAboveStart;
    if (s.per_decade) {
        if (!s.logarithmic || *s.per_decade < 1)
            return SweepError::BadPoints;
        const double count = PerDecadeCount(s);
        if (count > double(kMaxSweepPoints))
            return SweepError::PerDecadeTooMany;
        if (count < 2.0)
            return SweepError::PerDecadeTooFew;
    } else if (s.points < 2 || s.points > kMaxSweepPoints) {
        return SweepError::BadPoints;
    }
    return AllDistinct(s) ? SweepError::None : SweepError::NotDistinct;
}

std::vector<double> SweepFrequencies(const Sweep &s) {
    if (CheckSweep(s) != SweepError::None)
        return {};
    return Frequencies(s);
}

PadCircuit PadCircuitOf(const BuiltPad &pad) {
    const Shape shape = ShapeOf(pad.topology, pad.z1, pad.z2);
    PadCircuit c;
    c.balanced = shape.balanced;
    c.nodes = 1; // ground
    const auto node = [&c] { return c.nodes++; };
    // A resistor of a position between two nodes, part by part.
    const auto resistor = [&](std::size_t position, int which, int a, int b) {
        const PositionValue &v = pad.positions[position];
        switch (v.mode) {
        case PartsMode::Single:
            c.parts.push_back({position, which, 0, a, b, v.parts[0]});
            break;
        case PartsMode::Series: {
            const int middle = node();
            c.parts.push_back({position, which, 0, a, middle, v.parts[0]});
            c.parts.push_back({position, which, 1, middle, b, v.parts[1]});
            break;
        }
        case PartsMode::Parallel:
            c.parts.push_back({position, which, 0, a, b, v.parts[0]});
            c.parts.push_back({position, which, 1, a, b, v.parts[1]});
            break;
        }
    };
    // One line with ground as its return, or two lines.
    int top = node();
    int bottom = shape.balanced ? node() : 0;
    c.in = {top, bottom};
    for (std::size_t k = 0; k < shape.count; ++k) {
        const Arm &arm = shape.arms[k];
        switch (arm.kind) {
        case ArmKind::Series: {
            const int next = node();
            resistor(arm.position, 0, top, next);
            top = next;
            if (shape.balanced) {
                const int nextBottom = node();
                resistor(arm.position, 1, bottom, nextBottom);
                bottom = nextBottom;
            }
            break;
        }
        case ArmKind::Shunt:
            resistor(arm.position, 0, top, bottom);
            break;
        }
    }
    c.out = {top, bottom};
    if (shape.bridge)
        resistor(*shape.bridge, 0, c.in.plus, c.out.plus);
    return c;
}

namespace {

// The nodal analysis of a circuit at one frequency, both ports driven in turn.
struct Solved {
    Cx v1[2]; // port 1's voltage with port 1, then port 2, driven by an EMF of 1 V
    Cx v2[2];
};

Solved SolveCircuit(const PadCircuit &c, const Parasitics &p, double z1, double z2, double f) {
    const double w = 2.0 * kPi * f;
    // A balanced pad's voltages are taken from its input's return; its ground plane is a node
    // of its own, present only where the parts reach it.
    const int reference = c.balanced ? c.in.minus : 0;
    // Where w Cg is too small for a double's full precision, the plane is cut off as without
    // Cg: its admittance is far below that of any part.
    const bool grounded = w * p.cg_f >= std::numeric_limits<double>::min();
    const bool plane = c.balanced && grounded;
    int index[kMaxNodes];
    int n = 0;
    for (int k = 0; k < c.nodes; ++k)
        index[k] = (k == reference || (k == 0 && c.balanced && !plane)) ? -1 : n++;
    NodalSystem sys(n);
    const Cx wCp{0.0, w * p.cp_f};
    const Cx wCg{0.0, w * p.cg_f};
    for (const PadCircuit::Part &part : c.parts) {
        sys.Stamp(index[part.a], index[part.b], Inverse(Cx{part.ohms, w * p.ls_h}) + wCp);
        if (grounded) {
            for (int end : {part.a, part.b}) {
                if (end != 0)
                    sys.Stamp(index[end], index[0], wCg);
            }
        }
    }
    sys.Stamp(index[c.in.plus], index[c.in.minus], Cx{1.0 / z1, 0.0});
    sys.Stamp(index[c.out.plus], index[c.out.minus], Cx{1.0 / z2, 0.0});
    // Norton equivalents of an EMF of 1 V behind each port's reference impedance.
    sys.Inject(0, index[c.in.plus], 1.0 / z1);
    sys.Inject(0, index[c.in.minus], -1.0 / z1);
    sys.Inject(1, index[c.out.plus], 1.0 / z2);
    sys.Inject(1, index[c.out.minus], -1.0 / z2);
    sys.Solve();
    Solved s;
    for (int rhs = 0; rhs < 2; ++rhs) {
        s.v1[rhs] = sys.Voltage(rhs, index[c.in.plus]) - sys.Voltage(rhs, index[c.in.minus]);
        s.v2[rhs] = sys.Voltage(rhs, index[c.out.plus]) - sys.Voltage(rhs, index[c.out.minus]);
    }
    return s;
}

// Power waves: a port driven by an EMF E behind its reference z sees a = E / 2√z; the wave
// leaving it is (2V - E) / 2√z, and the other port's, terminated in its reference, V / √z.
SParameters ToS(const Solved &s, double z1, double z2, double f) {
    const Cx one{1.0, 0.0};
    const double r12 = std::sqrt(z1 / z2), r21 = std::sqrt(z2 / z1);
    SParameters sp;
    sp.f_hz = f;
    sp.s11 = ToComplex(Cx{2.0, 0.0} * s.v1[0] - one);
    sp.s21 = ToComplex(Cx{2.0 * r12, 0.0} * s.v2[0]);
    sp.s12 = ToComplex(Cx{2.0 * r21, 0.0} * s.v1[1]);
    sp.s22 = ToComplex(Cx{2.0, 0.0} * s.v2[1] - one);
    return sp;
}

} // namespace

SParameters PadSParameters(const BuiltPad &pad, double f_hz) {
    const PadCircuit c = PadCircuitOf(pad);
    return ToS(SolveCircuit(c, pad.parasitics, pad.z1, pad.z2, f_hz), pad.z1, pad.z2, f_hz);
}

std::vector<SParameters> PadSweep(const BuiltPad &pad, const std::vector<double> &f_hz) {
    return CircuitSweep(PadCircuitOf(pad), pad.parasitics, pad.z1, pad.z2, f_hz);
}

std::vector<SParameters> CircuitSweep(const PadCircuit &c, const Parasitics &p, double z1,
                                      double z2, const std::vector<double> &f_hz) {
    std::vector<SParameters> out;
    out.reserve(f_hz.size());
    for (double f : f_hz)
        out.push_back(ToS(SolveCircuit(c, p, z1, z2, f), z1, z2, f));
    return out;
}

std::array<double, 2> PartWatts(const PositionValue &v, double watts) {
    switch (v.mode) {
    case PartsMode::Series:
        return {watts * v.parts[0] / (v.parts[0] + v.parts[1]),
                watts * v.parts[1] / (v.parts[0] + v.parts[1])};
    case PartsMode::Parallel:
        return {watts * v.parts[1] / (v.parts[0] + v.parts[1]),
                watts * v.parts[0] / (v.parts[0] + v.parts[1])};
    case PartsMode::Single:
        break;
    }
    return {watts, 0.0};
}

PartRating RatePosition(const PositionValue &value, double watts, CaseSize size, double ambient_c) {
    const std::array<double, 2> parts = PartWatts(value, watts);
    const double most = std::max(parts[0], parts[1]);
    PartRating r;
    r.rated_w = DeratedPowerW(DescribeCase(size).rated_w, ambient_c);
    r.load_pct = r.rated_w > 0.0 ? 100.0 * most / r.rated_w : HUGE_VAL;
    r.smallest = SmallestCaseFor(most, ambient_c);
    return r;
}
