/*
 * Works out a resistive pi or T pad between equal terminations from real chain (ABCD) matrices.
 * Each arm becomes a series or shunt matrix, and PadMatrix multiplies the three from input to
 * output. The loss, input impedance, return loss and VSWR all come from that one product. The
 * dissipation walks back from the load voltage that the product gives, through the pad's own
 * resistors.
 */
#include "calc/padnetwork.h"

#include <cmath>

namespace {

struct Abcd {
    double a, b, c, d;
};

// The ordinary 2×2 product. Order matters: x is the part nearer the input.
Abcd operator*(const Abcd &x, const Abcd &y) {
    return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c,
            x.c * y.b + x.d * y.d};
}

Abcd SeriesArm(double r) {
    return {1.0, r, 0.0, 1.0};
}
// The arm's admittance 1/r goes in C; for example, r = 100 Ω gives C = 0.01 S.
Abcd ShuntArm(double r) {
    return {1.0, 0.0, 1.0 / r, 1.0};
}

// Multiplied from left to right, so r.input stands at the source.
Abcd PadMatrix(PadKind kind, const PadResistors &r) {
    if (kind == PadKind::Pi)
        return ShuntArm(r.input) * SeriesArm(r.middle) * ShuntArm(r.output);
    return SeriesArm(r.input) * ShuntArm(r.middle) * SeriesArm(r.output);
}

// |1 / S21| between equal terminations: V_load falls from E/2 to E Z / (A Z + B + C Z² + D Z).
double VoltageRatio(const Abcd &m, double z) {
    return (m.a + m.b / z + m.c * z + m.d) / 2.0;
}

} // namespace

PadResistors SymmetricPad(PadKind kind, double shunt, double series) {
    if (kind == PadKind::Pi)
        return {shunt, series, shunt};
    return {series, shunt, series};
}

double PadVoltageRatio(PadKind kind, double z, const PadResistors &r) {
    return VoltageRatio(PadMatrix(kind, r), z);
}

double PadInsertionLossDb(PadKind kind, double z, const PadResistors &r) {
    return 20.0 * std::log10(PadVoltageRatio(kind, z, r));
}

PadFigures AnalysePadNetwork(PadKind kind, double z, const PadResistors &r) {
    const Abcd m = PadMatrix(kind, r);
    PadFigures f;
    f.loss_db = 20.0 * std::log10(VoltageRatio(m, z));
    // With a matched pad, Zin equals z, so gamma is 0, the return loss is +inf and the VSWR is 1.
    f.zin_ohms = (m.a * z + m.b) / (m.c * z + m.d);
    const double gamma = std::fabs((f.zin_ohms - z) / (f.zin_ohms + z));
    f.return_loss_db = gamma == 0.0 ? HUGE_VAL : -20.0 * std::log10(gamma);
    f.vswr = (1.0 + gamma) / (1.0 - gamma);
    return f;
}

// The shares of one watt, scaled: the power enters squared volts and amps linearly, and a tiny
// power would otherwise lose its precision in the squares.
PadDissipation PadDissipationW(PadKind kind, double z, const PadResistors &r, double power_w) {
    const PadDissipation w = PadDissipationPerWatt(kind, z, r);
    return {w.input * power_w, w.middle * power_w, w.output * power_w};
}

PadDissipation PadDissipationPerWatt(PadKind kind, double z, const PadResistors &r) {
    // The EMF that offers one watt: V²/(4Z) = 1, so V = √(4Z), about 14.14 V for 50 Ω.
    const double emf = std::sqrt(4.0 * z);
    const Abcd m = PadMatrix(kind, r);
    // Walk back from the load.
    const double vLoad = emf * z / (m.a * z + m.b + m.c * z * z + m.d * z);
    const double iLoad = vLoad / z;
    if (kind == PadKind::Pi) {
        // In a pi pad, the output shunt's current joins the load current in the series resistor,
        // and the input shunt carries the resulting input voltage.
        const double iSeries = iLoad + vLoad / r.output;
        const double vIn = vLoad + iSeries * r.middle;
        return {vIn * vIn / r.input, iSeries * iSeries * r.middle, vLoad * vLoad / r.output};
    }
    // In a T pad, the voltage at the middle node feeds the shunt, and the input series resistor
    // carries both currents.
    const double vMid = vLoad + iLoad * r.output;
    const double iIn = iLoad + vMid / r.middle;
    return {iIn * iIn * r.input, vMid * vMid / r.middle, iLoad * iLoad * r.output};
}

double DbmToWatts(double dbm) {
    // For example, 30 dBm gives 1 W and 0 dBm gives 1 mW.
    return std::pow(10.0, (dbm - 30.0) / 10.0);
}
