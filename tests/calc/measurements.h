#pragma once

// Measurements for the tests and benchmarks: a pad as built, its S-parameters written as
// Touchstone files in any version, parameter, format and unit, the way other programs write
// them (from S with the inverse conversions, so that the reader's own are checked), with
// noise, or cascaded with what the model leaves out.

#include "calc/rfmodel.h"
#include "calc/touchstone.h"

#include <array>
#include <cmath>
#include <complex>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace testfile {

using C = std::complex<double>;
using M2 = std::array<C, 4>; // 11, 12, 21, 22
constexpr double kPi = 3.14159265358979323846;

struct Layout {
    int version = 1; // 1 or 2
    TouchstoneParameter parameter = TouchstoneParameter::S;
    TouchstoneFormat format = TouchstoneFormat::RI;
    const char *unit = "Hz";
    double unit_hz = 1.0;
    bool order_12_21 = false; // version 2's [Two-Port Data Order]
    int per_line = 0;         // numbers on a line before the row goes on to the next; 0: all
};

// The first choice of a search, built with the given parasitics.
inline BuiltPad FirstChoice(const PadRequest &q, const Parasitics &p) {
    const PadSearch s = FindStandardPads(q);
    BuiltPad pad;
    pad.topology = q.topology;
    pad.z1 = q.z1;
    pad.z2 = q.LoadOhms();
    if (s.ok())
        pad.positions = s.choices.front().positions;
    pad.parasitics = p;
    return pad;
}

inline std::string Number(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

inline M2 Inverse(const M2 &m) {
    const C det = m[0] * m[3] - m[1] * m[2];
    return {m[3] / det, -m[1] / det, -m[2] / det, m[0] / det};
}

inline M2 Product(const M2 &a, const M2 &b) {
    return {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
            a[2] * b[1] + a[3] * b[3]};
}

// From S = (z - 1)(z + 1)^-1: z = (1 - S)^-1 (1 + S), y = z^-1; normalised to the references.
inline M2 FromS(const M2 &s, TouchstoneParameter p) {
    const M2 plus = {1.0 + s[0], s[1], s[2], 1.0 + s[3]};
    const M2 minus = {1.0 - s[0], -s[1], -s[2], 1.0 - s[3]};
    switch (p) {
    case TouchstoneParameter::S:
        return s;
    case TouchstoneParameter::Z:
        return Product(Inverse(minus), plus);
    case TouchstoneParameter::Y:
        return Product(Inverse(plus), minus);
    }
    return s;
}

inline std::string Text(const std::vector<SParameters> &data, double z1, double z2,
                        const Layout &l) {
    std::string out = "! written by the tests\n";
    if (l.version == 2)
        out += "[Version] 2.0\n";
    out += std::string("# ") + l.unit + " " + ParameterName(l.parameter) + " " +
           FormatName(l.format) + " R " + Number(z1);
    // Version 1.1: a reference for each port on the option line.
    if (l.version == 1 && z1 != z2)
        out += " " + Number(z2);
    out += "\n";
    if (l.version == 2) {
        out += "[Number of Ports] 2\n";
        out += std::string("[Two-Port Data Order] ") + (l.order_12_21 ? "12_21" : "21_12") + "\n";
        out += "[Number of Frequencies] " + std::to_string(data.size()) + "\n";
        out += "[Reference] " + Number(z1) + "\n" + Number(z2) + "\n[Network Data]\n";
    }
    const double r[2] = {z1, z2};
    for (const SParameters &s : data) {
        M2 m = FromS({s.s11, s.s12, s.s21, s.s22}, l.parameter);
        // Version 2 writes Z in ohms and Y in siemens.
        if (l.version == 2 && l.parameter != TouchstoneParameter::S) {
            for (int i = 0; i < 2; ++i) {
                for (int j = 0; j < 2; ++j) {
                    const double k = std::sqrt(r[i] * r[j]);
                    m[std::size_t(2 * i + j)] *= l.parameter == TouchstoneParameter::Z ? k : 1 / k;
                }
            }
        }
        const bool s12First = l.version == 2 && l.order_12_21;
        const C order[4] = {m[0], s12First ? m[1] : m[2], s12First ? m[2] : m[1], m[3]};
        std::vector<std::string> numbers = {Number(s.f_hz / l.unit_hz)};
        for (const C &x : order) {
            switch (l.format) {
            case TouchstoneFormat::RI:
                numbers.push_back(Number(x.real()));
                numbers.push_back(Number(x.imag()));
                break;
            case TouchstoneFormat::MA:
                numbers.push_back(Number(std::abs(x)));
                numbers.push_back(Number(std::arg(x) * 180.0 / kPi));
                break;
            case TouchstoneFormat::DB:
                numbers.push_back(Number(20.0 * std::log10(std::abs(x))));
                numbers.push_back(Number(std::arg(x) * 180.0 / kPi));
                break;
            }
        }
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const bool wrap = l.per_line > 0 && i > 0 && i % std::size_t(l.per_line) == 0;
            out += (i == 0 ? "" : wrap ? "\n  " : " ") + numbers[i];
        }
        out += "\n";
    }
    if (l.version == 2)
        out += "[End]\n";
    return out;
}

// Every layout the tests write: both versions, S, Y and Z, RI, MA and DB, each frequency unit;
// version 2 in both data orders, every other one with its rows over two lines.
inline std::vector<Layout> AllLayouts() {
    const std::pair<const char *, double> units[] = {
        {"Hz", 1.0}, {"kHz", 1e3}, {"MHz", 1e6}, {"GHz", 1e9}};
    std::vector<Layout> all;
    int n = 0;
    for (int version : {1, 2}) {
        for (TouchstoneParameter p :
             {TouchstoneParameter::S, TouchstoneParameter::Y, TouchstoneParameter::Z}) {
            for (TouchstoneFormat f :
                 {TouchstoneFormat::RI, TouchstoneFormat::MA, TouchstoneFormat::DB}) {
                for (const auto &[unit, hz] : units) {
                    ++n;
                    all.push_back({version, p, f, unit, hz, n % 2 == 0, n % 3 == 0 ? 5 : 0});
                }
            }
        }
    }
    return all;
}

inline std::string Name(const Layout &l) {
    return "v" + std::to_string(l.version) + "_" + ParameterName(l.parameter) + "_" +
           FormatName(l.format) + "_" + l.unit;
}

// Complex Gaussian noise of RMS |n| = level on every S-parameter, from a fixed seed.
inline std::vector<SParameters> WithNoise(std::vector<SParameters> data, double level,
                                          unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> part(0.0, level / std::sqrt(2.0));
    for (SParameters &s : data) {
        for (C *x : {&s.s11, &s.s21, &s.s12, &s.s22})
            *x += C(part(random), part(random));
    }
    return data;
}

// The two-port followed at port 2 by a series inductance (a trace), both ports on z0: through
// chain (ABCD) matrices.
inline std::vector<SParameters> WithSeriesInductance(std::vector<SParameters> data, double l_h,
                                                     double z0) {
    for (SParameters &s : data) {
        const C two = 2.0 * s.s21;
        const C a = ((1.0 + s.s11) * (1.0 - s.s22) + s.s12 * s.s21) / two;
        const C b = z0 * ((1.0 + s.s11) * (1.0 + s.s22) - s.s12 * s.s21) / two;
        const C c = ((1.0 - s.s11) * (1.0 - s.s22) - s.s12 * s.s21) / (two * z0);
        const C d = ((1.0 - s.s11) * (1.0 + s.s22) + s.s12 * s.s21) / two;
        const C jwl(0.0, 2.0 * kPi * s.f_hz * l_h);
        // [a b; c d] [1 jwL; 0 1]
        const C a2 = a, b2 = a * jwl + b, c2 = c, d2 = c * jwl + d;
        const C den = a2 + b2 / z0 + c2 * z0 + d2;
        s.s11 = (a2 + b2 / z0 - c2 * z0 - d2) / den;
        s.s12 = 2.0 * (a2 * d2 - b2 * c2) / den;
        s.s21 = 2.0 / den;
        s.s22 = (-a2 + b2 / z0 - c2 * z0 + d2) / den;
    }
    return data;
}

} // namespace testfile
