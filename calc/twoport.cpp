#include "calc/twoport.h"

#include <cmath>

namespace {

Abcd operator*(const Abcd &x, const Abcd &y) {
    return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c,
            x.c * y.b + x.d * y.d};
}

Abcd ArmMatrix(const Arm &arm, const PadValues &element_ohms) {
    const double r = element_ohms[arm.position];
    switch (arm.kind) {
    case ArmKind::Series:
        return {1.0, r, 0.0, 1.0};
    case ArmKind::Shunt:
        break;
    }
    return {1.0, 0.0, 1.0 / r, 1.0};
}

} // namespace

Ports::Ports(double source_ohms, double load_ohms)
    : z1(source_ohms), z2(load_ohms), root(std::sqrt(load_ohms / source_ohms)),
      // Apart, the roots keep the product from overflowing.
      mean(source_ohms == load_ohms ? source_ohms : std::sqrt(source_ohms) * std::sqrt(load_ohms)) {
}

PadValues ElementValues(const TopologyInfo &info, const PadValues &resistor_ohms) {
    PadValues element = resistor_ohms;
    for (std::size_t i = 0; i < info.count; ++i) {
        if (info.positions[i].resistors == 2)
            element[i] = resistor_ohms[i] + resistor_ohms[i];
    }
    return element;
}

Abcd PadMatrix(const Shape &shape, const PadValues &element_ohms) {
    Abcd m = ArmMatrix(shape.arms[0], element_ohms);
    for (std::size_t i = 1; i < shape.count; ++i)
        m = m * ArmMatrix(shape.arms[i], element_ohms);
    return m;
}

// |1 / S21| with power waves: V_load = E z2 / (A z2 + B + C z1 z2 + D z1), and the load's
// share of what the source offers is 4 z1 |V_load|² / (z2 E²).
double VoltageRatio(const Abcd &m, const Ports &p) {
    return (m.a * p.root + m.b / p.mean + m.c * p.mean + m.d / p.root) / 2.0;
}

namespace {

void Reflection(double z, double reference, double &return_loss_db, double &vswr) {
    const double gamma = std::fabs((z - reference) / (z + reference));
    return_loss_db = gamma == 0.0 ? HUGE_VAL : -20.0 * std::log10(gamma);
    vswr = (1.0 + gamma) / (1.0 - gamma);
}

} // namespace

PortFigures Terminate(const Abcd &m, const Ports &p) {
    PortFigures f;
    f.loss_db = 20.0 * std::log10(VoltageRatio(m, p));
    f.zin_ohms = (m.a * p.z2 + m.b) / (m.c * p.z2 + m.d);
    f.zout_ohms = (m.d * p.z1 + m.b) / (m.c * p.z1 + m.a);
    Reflection(f.zin_ohms, p.z1, f.return_loss_in_db, f.vswr_in);
    Reflection(f.zout_ohms, p.z2, f.return_loss_out_db, f.vswr_out);
    return f;
}

PadValues DissipationPerWatt(const TopologyInfo &info, const Shape &shape,
                             const PadValues &resistor_ohms, const Ports &p) {
    const PadValues element = ElementValues(info, resistor_ohms);
    const Abcd m = PadMatrix(shape, element);
    // One watt available: E² / (4 z1) = 1. Walk back from the load, arm by arm.
    const double emf = std::sqrt(4.0 * p.z1);
    double v = emf * p.z2 / (m.a * p.z2 + m.b + m.c * p.z1 * p.z2 + m.d * p.z1);
    double i = v / p.z2;
    PadValues watts{};
    for (std::size_t k = shape.count; k-- > 0;) {
        const std::size_t at = shape.arms[k].position;
        const double r = resistor_ohms[at];
        switch (shape.arms[k].kind) {
        case ArmKind::Series:
            watts[at] = i * i * r;
            v = v + i * element[at];
            break;
        case ArmKind::Shunt:
            watts[at] = v * v / r;
            i = i + v / element[at];
            break;
        }
    }
    return watts;
}

double DbmToWatts(double dbm) {
    return std::pow(10.0, (dbm - 30.0) / 10.0);
}
