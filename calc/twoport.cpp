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

namespace {

Abcd CascadeMatrix(const Shape &shape, const PadValues &element_ohms) {
    Abcd m = ArmMatrix(shape.arms[0], element_ohms);
    for (std::size_t i = 1; i < shape.count; ++i)
        m = m * ArmMatrix(shape.arms[i], element_ohms);
    return m;
}

// A conductance g from port to port in parallel with the cascade (A D - B C = 1, as in every
// resistive network): the admittances add, and back in chain form
//   A' = (A + gB) / (1 + gB), B' = B / (1 + gB), C' = (C + g (A + D - 2)) / (1 + gB),
//   D' = (D + gB) / (1 + gB),
// without the determinant's cancellation.
Abcd Bridged(const Abcd &m, double g) {
    const double gb = g * m.b;
    const double n = 1.0 + gb;
    return {(m.a + gb) / n, m.b / n, (m.c + g * (m.a + m.d - 2.0)) / n, (m.d + gb) / n};
}

} // namespace

Abcd PadMatrix(const Shape &shape, const PadValues &element_ohms) {
    const Abcd m = CascadeMatrix(shape, element_ohms);
    return shape.bridge ? Bridged(m, 1.0 / element_ohms[*shape.bridge]) : m;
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

namespace {

// Dissipation of a cascade whose port voltages are known (a bridged pad's, which gives both
// ports from its chain matrix): the nodes between its series arms solve as a tridiagonal system
// that is diagonally dominant, so no node voltage loses digits to a difference of currents.
void CascadeDissipation(const Shape &shape, const PadValues &element,
                        const PadValues &resistor_ohms, double v_in, double v_out,
                        PadValues &watts) {
    // Node 0 is the input, each series arm leads to the next node, the last node the output.
    std::array<double, kMaxPositions + 1> g_shunt{};
    std::array<double, kMaxPositions> g_series{};
    std::size_t nodes = 0;
    for (std::size_t k = 0; k < shape.count; ++k) {
        const double g = 1.0 / element[shape.arms[k].position];
        switch (shape.arms[k].kind) {
        case ArmKind::Series:
            g_series[nodes++] = g;
            break;
        case ArmKind::Shunt:
            g_shunt[nodes] += g;
            break;
        }
    }
    // Inner nodes 1 .. nodes-1: -g[k-1] V[k-1] + (g[k-1] + g[k] + shunt[k]) V[k] - g[k] V[k+1]
    // = 0, by elimination forwards and substitution back.
    std::array<double, kMaxPositions + 1> v{}, diag{}, rhs{};
    v[0] = v_in;
    v[nodes] = v_out;
    for (std::size_t k = 1; k < nodes; ++k) {
        diag[k] = g_series[k - 1] + g_series[k] + g_shunt[k];
        rhs[k] = k == 1 ? g_series[0] * v_in : 0.0;
        if (k + 1 == nodes)
            rhs[k] += g_series[k] * v_out;
        if (k > 1) {
            const double f = g_series[k - 1] / diag[k - 1];
            diag[k] -= f * g_series[k - 1];
            rhs[k] += f * rhs[k - 1];
        }
    }
    for (std::size_t k = nodes - 1; k >= 1; --k) {
        v[k] = (rhs[k] + (k + 1 < nodes ? g_series[k] * v[k + 1] : 0.0)) / diag[k];
        if (k == 1)
            break;
    }
    std::size_t node = 0;
    for (std::size_t k = 0; k < shape.count; ++k) {
        const std::size_t at = shape.arms[k].position;
        switch (shape.arms[k].kind) {
        case ArmKind::Series: {
            const double i = (v[node] - v[node + 1]) / element[at];
            watts[at] = i * i * resistor_ohms[at];
            ++node;
            break;
        }
        case ArmKind::Shunt:
            watts[at] = v[node] * v[node] / element[at];
            break;
        }
    }
}

} // namespace

PadValues DissipationPerWatt(const TopologyInfo &info, const Shape &shape,
                             const PadValues &resistor_ohms, const Ports &p) {
    const PadValues element = ElementValues(info, resistor_ohms);
    const Abcd m = PadMatrix(shape, element);
    // One watt available: E² / (4 z1) = 1.
    const double emf = std::sqrt(4.0 * p.z1);
    double v = emf * p.z2 / (m.a * p.z2 + m.b + m.c * p.z1 * p.z2 + m.d * p.z1);
    double i = v / p.z2;
    PadValues watts{};
    if (shape.bridge) {
        const std::size_t at = *shape.bridge;
        const double v_in = m.a * v + m.b * i;
        const double through = (v_in - v) / element[at];
        watts[at] = through * through * resistor_ohms[at];
        CascadeDissipation(shape, element, resistor_ohms, v_in, v, watts);
        return watts;
    }
    // Walk back from the load, arm by arm.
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
