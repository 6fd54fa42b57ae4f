#include "calc/ladder.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

using C = Admittance;

using Chain = ChainMatrix;

// 2×2 complex matrices in the lines' differential and common modes.
struct Mode {
    C m[2][2] = {};
};

// x += p * q, from copies: x may be neither, but the compiler cannot know.
void AddProduct(Mode &x, const Mode &p, const Mode &q) {
    const C p00 = p.m[0][0], p01 = p.m[0][1], p10 = p.m[1][0], p11 = p.m[1][1];
    const C q00 = q.m[0][0], q01 = q.m[0][1], q10 = q.m[1][0], q11 = q.m[1][1];
    x.m[0][0] += p00 * q00 + p01 * q10;
    x.m[0][1] += p00 * q01 + p01 * q11;
    x.m[1][0] += p10 * q00 + p11 * q10;
    x.m[1][1] += p10 * q01 + p11 * q11;
}

// x += y
void Add(Mode &x, const Mode &y) {
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j)
            x.m[i][j] += y.m[i][j];
    }
}

// The chain matrix of the two lines over the plane, [d, c, Id, Ic] at the input from the same
// at the output: blocks [[p, q], [r, u]]. It starts as the unit matrix, whose products are
// skipped while its blocks are still 0 and 1.
struct ModeChain {
    Mode p, q, r, u;
    bool unitP = true, zeroQ = true, zeroR = true, unitU = true;
    ModeChain() { p.m[0][0] = p.m[1][1] = u.m[0][0] = u.m[1][1] = C(1.0, 0.0); }
    void Shunt(const Mode &y) {
        if (!zeroQ) {
            AddProduct(p, q, y);
            unitP = false;
        }
        unitU ? Add(r, y) : AddProduct(r, u, y);
        zeroR = false;
    }
    void Series(const Mode &z) {
        unitP ? Add(q, z) : AddProduct(q, p, z);
        zeroQ = false;
        if (!zeroR) {
            AddProduct(u, r, z);
            unitU = false;
        }
    }
    // The last series arm and the output node: of p and q only the differential row is read
    // after them.
    void LastSeries(const Mode &z) {
        if (unitP || zeroR) {
            Series(z);
            return;
        }
        AddRow(q, p, z);
        AddProduct(u, r, z);
        unitU = false;
        zeroQ = false;
    }
    void LastShunt(const Mode &y) {
        if (!zeroQ) {
            AddRow(p, q, y);
            unitP = false;
        }
        unitU ? Add(r, y) : AddProduct(r, u, y);
        zeroR = false;
    }
    // x's first row += p's first row * q
    static void AddRow(Mode &x, const Mode &p, const Mode &q) {
        const C p00 = p.m[0][0], p01 = p.m[0][1];
        const C q00 = q.m[0][0], q01 = q.m[0][1], q10 = q.m[1][0], q11 = q.m[1][1];
        x.m[0][0] += p00 * q00 + p01 * q10;
        x.m[0][1] += p00 * q01 + p01 * q11;
    }
};

// What a node of the two lines has across and to the plane, as a mode admittance. With
// d = Vt - Vb, c = (Vt + Vb) / 2, Id = (It - Ib) / 2, Ic = It + Ib (so d Id + c Ic is the
// power), top and bottom to the plane give [[(yt + yb) / 4, (yt - yb) / 2],
// [(yt - yb) / 2, yt + yb]], and across the lines y adds to the first entry.
Mode NodeModes(C across, C top, C bottom) {
    Mode y;
    y.m[0][0] = across + (top + bottom) * 0.25;
    y.m[0][1] = y.m[1][0] = (top - bottom) * 0.5;
    y.m[1][1] = top + bottom;
    return y;
}

// A series arm with zt in the top line and zb in the bottom one.
Mode LineModes(C zt, C zb) {
    Mode z;
    z.m[0][0] = zt + zb;
    z.m[0][1] = z.m[1][0] = (zt - zb) * 0.5;
    z.m[1][1] = (zt + zb) * 0.25;
    return z;
}

} // namespace

double AngularFrequency(double f_hz) {
    return 2.0 * kPi * f_hz;
}

ResistorY ResistorAdmittances(PartsMode mode, double part0, double part1, const Parasitics &p,
                              double w) {
    const C cp(0.0, w * p.cp_f);
    const C cg(0.0, w * p.cg_f);
    const auto part = [&](double ohms) { return Reciprocal(C(ohms, w * p.ls_h)) + cp; };
    switch (mode) {
    case PartsMode::Parallel:
        return {part(part0) + part(part1), 2.0 * cg, 2.0 * cg};
    case PartsMode::Series: {
        // The middle node, with both parts' Cg, taken out by the star-delta transformation.
        const C y0 = part(part0), y1 = part(part1), ym = 2.0 * cg;
        const C sum = Reciprocal(y0 + y1 + ym);
        return {y0 * y1 * sum, y0 * ym * sum + cg, y1 * ym * sum + cg};
    }
    case PartsMode::Single:
        break;
    }
    return {part(part0), cg, cg};
}

PadLadder::PadLadder(Topology topology, double z1, double z2, const Parasitics &parasitics)
    : shape_(ShapeOf(topology, z1, z2)), count_(Describe(topology).count),
      root_(std::sqrt(z2 / z1)), unroot_(1.0 / root_),
      mean_(z1 == z2 ? z1 : std::sqrt(z1) * std::sqrt(z2)), unmean_(1.0 / mean_),
      parasitics_(parasitics) {}

PadPowers PadLadder::Solve(const PadResistorsY &y) const {
    PadPowers p;
    if (!Chained() && TwoLines(y, p))
        return p;
    Chain m;
    for (std::size_t k = 0; k < shape_.count; ++k)
        ApplyArm(m, k, y[shape_.arms[k].position]);
    return Close(m, shape_.bridge ? &y[*shape_.bridge][0] : nullptr);
}

PadPowers PadLadder::Solve(const std::array<PositionValue, kMaxPositions> &positions,
                           double f_hz) const {
    const double w = AngularFrequency(f_hz);
    PadResistorsY y{};
    for (std::size_t i = 0; i < count_; ++i)
        y[i][0] = y[i][1] = ResistorAdmittances(positions[i], parasitics_, w);
    return Solve(y);
}

bool PadLadder::TwoLines(const PadResistorsY &y, PadPowers &powers) const {
    // Past the last series arm only shunts across the output follow.
    std::size_t lastSeries = 0;
    for (std::size_t k = 0; k < shape_.count; ++k) {
        if (shape_.arms[k].kind == ArmKind::Series)
            lastSeries = k + 1;
    }
    ModeChain t;
    C across{}, top{}, bottom{};
    for (std::size_t k = 0; k < shape_.count; ++k) {
        const Arm &arm = shape_.arms[k];
        const ResistorY &rt = y[arm.position][0];
        switch (arm.kind) {
        case ArmKind::Series: {
            const ResistorY &rb = y[arm.position][1];
            t.Shunt(NodeModes(across, top + rt.a, bottom + rb.a));
            const Mode z = LineModes(Reciprocal(rt.through), Reciprocal(rb.through));
            k + 1 == lastSeries ? t.LastSeries(z) : t.Series(z);
            across = C{};
            top = rt.b;
            bottom = rb.b;
            break;
        }
        case ArmKind::Shunt:
            across += rt.through;
            top += rt.a;
            bottom += rt.b;
            break;
        }
    }
    t.LastShunt(NodeModes(across, top, bottom));
    // The output carries [d, c, Id, 0]; no common-mode current enters at the input either,
    // which sets c at the output: what is left is the differential two-port.
    // So near DC that Cg carries nothing a double can hold: the lines are one loop.
    if (!(std::norm(t.r.m[1][1]) > 0.0))
        return false;
    const C k = Reciprocal(t.r.m[1][1]);
    Chain m;
    m.a = t.p.m[0][0] - t.p.m[0][1] * t.r.m[1][0] * k;
    m.b = t.q.m[0][0] - t.p.m[0][1] * t.u.m[1][0] * k;
    m.c = t.r.m[0][0] - t.r.m[0][1] * t.r.m[1][0] * k;
    m.d = t.u.m[0][0] - t.r.m[0][1] * t.u.m[1][0] * k;
    powers = Powers(m);
    return true;
}
