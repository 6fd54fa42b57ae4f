#pragma once

// A pad at radio frequencies by chain matrices: the same circuit as rfmodel's nodal analysis
// (every part R in series with Ls, shunted by Cp, Cg from each end that is not ground), solved
// arm by arm. Much cheaper than the nodal analysis, for the band search, the advice and the
// yield, which evaluate thousands of pads at hundreds of frequencies; tests hold the two
// together.
//
// A balanced pad floats over its ground plane: its two lines are taken in differential and
// common mode, the common mode left open at both ports (no path through a floating source or
// load). Its two lines may differ, as drawn parts do.
//
// Plain C++, no Qt. SI units.

#include "calc/rfmodel.h"

#include <array>
#include <complex>

using Admittance = std::complex<double>;

// 1 / z by the schoolbook formula, the same to the last bit whatever the compiler is told of
// complex division (admittances are never infinite or NaN).
inline Admittance Reciprocal(Admittance z) {
    const double d = z.real() * z.real() + z.imag() * z.imag();
    return {z.real() / d, -z.imag() / d};
}

// One resistor of a position, its parts with their parasitics, seen from its two ends: the
// admittance between them and each end's admittance to ground (the ends' Cg, and the middle
// node's Cg of a series pair, carried out to the ends).
struct ResistorY {
    Admittance through;
    Admittance a; // the end nearer the input, or the top line's end across a balanced pad
    Admittance b;
};

// At angular frequency w, with parts of the given values (parts[1] unused for a single part).
ResistorY ResistorAdmittances(PartsMode mode, double part0, double part1, const Parasitics &p,
                              double w);
inline ResistorY ResistorAdmittances(const PositionValue &v, const Parasitics &p, double w) {
    return ResistorAdmittances(v.mode, v.parts[0], v.parts[1], p, w);
}

// Squared magnitudes |S21|², |S11|², |S22|² with power waves on real references z1 and z2.
struct PadPowers {
    double s21;
    double s11;
    double s22;
};

// Each position's resistors: [position][line]; line 1 is the bottom line's resistor of a
// balanced series position and is ignored elsewhere.
using PadResistorsY = std::array<std::array<ResistorY, 2>, kMaxPositions>;

// A chain matrix of complex entries: V1 = A V2 + B I2, I1 = C V2 + D I2.
struct ChainMatrix {
    Admittance a{1.0, 0.0}, b{}, c{}, d{1.0, 0.0};

    void Shunt(Admittance y) {
        a += b * y;
        c += d * y;
    }
    void Series(Admittance z) {
        b += a * z;
        d += c * z;
    }
};

// A bridged pad's sums for its powers, each linear in the bridge's admittance y: the
// denominator den0 + y den1, S11's and S22's numerators, and S21's factor 1 + y b.
struct BridgeTerms {
    Admittance den0, den1, in0, in1, out0, out1, b;
};

// The circuit of one topology between z1 and z2 with given parasitics, ready to solve for
// resistors at any frequency.
class PadLadder {
public:
    PadLadder(Topology topology, double z1, double z2, const Parasitics &parasitics);

    PadPowers Solve(const PadResistorsY &y) const;
    // Built from the positions' values, both lines of a balanced position alike.
    PadPowers Solve(const std::array<PositionValue, kMaxPositions> &positions, double f_hz) const;

    // Where the pad is one chain of arms (all but a balanced pad with Cg), Solve takes the arms
    // one after another from the unit matrix, then Close; many pads that share their first arms
    // may share that much of the work and come out the same to the last bit.
    bool Chained() const { return !shape_.balanced || !(parasitics_.cg_f > 0.0); }
    inline void ApplyArm(ChainMatrix &m, std::size_t arm, const std::array<ResistorY, 2> &y) const;
    inline PadPowers Close(const ChainMatrix &m, const ResistorY *bridge) const;
    // Close of a bridged pad in two steps: what the arms and the bridge's ends give, then the
    // bridge itself, so that bridges with the same ends share the first.
    inline BridgeTerms BridgeOf(ChainMatrix m, Admittance a, Admittance b) const;
    inline PadPowers Bridge(const BridgeTerms &terms, Admittance y) const;

    const Parasitics &parasitics() const { return parasitics_; }
    const Shape &shape() const { return shape_; }
    std::size_t positions() const { return count_; }

private:
    // False where the common mode has no admittance a double can hold (the loop is exact).
    bool TwoLines(const PadResistorsY &y, PadPowers &powers) const;
    inline PadPowers Powers(const ChainMatrix &m, double n2 = 1.0) const;

    Shape shape_;
    std::size_t count_;
    // What the power waves take of the terminations: sqrt(z2 / z1) and sqrt(z1 z2), each
    // with its reciprocal.
    double root_, unroot_, mean_, unmean_;
    Parasitics parasitics_;
};

// 2π f.
double AngularFrequency(double f_hz);

// In the header: the search calls these for every combination it looks at.

void PadLadder::ApplyArm(ChainMatrix &m, std::size_t arm, const std::array<ResistorY, 2> &y) const {
    const ResistorY &r = y[0];
    switch (shape_.arms[arm].kind) {
    case ArmKind::Series: {
        // Without Cg a balanced pad is one loop: its lines' series parts simply add.
        Admittance z = Reciprocal(r.through);
        if (shape_.balanced)
            z += Reciprocal(y[1].through);
        m.Shunt(r.a);
        m.Series(z);
        m.Shunt(r.b);
        break;
    }
    case ArmKind::Shunt:
        // The far end is ground: what it has to ground is shorted.
        m.Shunt(r.through + r.a);
        break;
    }
}

// |S21|², |S11|², |S22|² of the chain matrix m / n: with power waves on real references,
// S21 = 2 / (A r + B / g + C g + D / r) (r = sqrt(z2 / z1), g = sqrt(z1 z2); the determinant
// of a reciprocal network's chain matrix is 1), S11 and S22 the same sum with signs changed.
// A common factor n of the entries leaves S11 and S22 as they are and scales S21 (n2 = |n|²).
PadPowers PadLadder::Powers(const ChainMatrix &m, double n2) const {
    const Admittance ar = m.a * root_, bm = m.b * unmean_, cm = m.c * mean_, dr = m.d * unroot_;
    const Admittance den = ar + bm + cm + dr;
    const Admittance n11 = ar + bm - cm - dr;
    const Admittance n22 = bm - ar - cm + dr;
    const double inv = 1.0 / std::norm(den);
    return {4.0 * n2 * inv, std::norm(n11) * inv, std::norm(n22) * inv};
}

BridgeTerms PadLadder::BridgeOf(ChainMatrix m, Admittance a, Admittance b) const {
    // The bridge's ends' admittances to ground stand at the ports: from the left at the input.
    m.c += a * m.a;
    m.d += a * m.b;
    m.Shunt(b);
    // An admittance y from port to port in parallel with the cascade: the admittances add, and
    // back in chain form (as twoport.cpp's Bridged, the determinant 1 with complex entries too)
    //   [A + yB, B, C + y (A + D - 2), D + yB] / (1 + yB),
    // whose sums for the powers are each linear in y.
    const Admittance ar = m.a * root_, bm = m.b * unmean_, cm = m.c * mean_, dr = m.d * unroot_;
    const Admittance br = m.b * root_, bu = m.b * unroot_, e = (m.a + m.d - 2.0) * mean_;
    return {ar + bm + cm + dr, br + e + bu, ar + bm - cm - dr, br - e - bu, bm - ar - cm + dr,
            bu - br - e,       m.b};
}

PadPowers PadLadder::Bridge(const BridgeTerms &t, Admittance y) const {
    const double inv = 1.0 / std::norm(t.den0 + y * t.den1);
    return {4.0 * std::norm(1.0 + y * t.b) * inv, std::norm(t.in0 + y * t.in1) * inv,
            std::norm(t.out0 + y * t.out1) * inv};
}

PadPowers PadLadder::Close(const ChainMatrix &m, const ResistorY *bridge) const {
    if (!bridge)
        return Powers(m);
    return Bridge(BridgeOf(m, bridge->a, bridge->b), bridge->through);
}
