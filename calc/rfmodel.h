#pragma once

// What a built pad does at radio frequencies: each chip resistor with its series inductance and
// stray capacitances, the pad's S-parameters over a sweep, its noise figure, and whether each
// part's case can take the power it dissipates.
//
// Plain C++, no Qt. SI units: ohms, henries, farads, hertz, watts, degrees Celsius.

#include "calc/stdvalues.h"

#include <array>
#include <complex>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A chip resistor R: R in series with Ls, that branch shunted by Cp, and Cg from each end that
// is not ground to ground (the pads' capacitance to the ground plane; the lines of a balanced
// pad float above it).
struct Parasitics {
    double ls_h = 0.0;
    double cp_f = 0.0;
    double cg_f = 0.0;
    bool operator==(const Parasitics &o) const {
        return ls_h == o.ls_h && cp_f == o.cp_f && cg_f == o.cg_f;
    }
    bool operator!=(const Parasitics &o) const { return !(*this == o); }
};

// What a user can mean for a chip-resistor pad; the window and the command line refuse values
// outside, naming the range. Far beyond them the arithmetic overflows (2πf, ωL) and a file
// would carry NaN.
constexpr double kMaxFrequencyHz = 1e12;
constexpr double kMaxLsH = 100e-9;
constexpr double kMaxCapacitanceF = 100e-12; // Cp and Cg
constexpr double kMinAmbientC = -55.0;
constexpr double kMaxAmbientC = 155.0;
constexpr double kDefaultAmbientC = 25.0;
constexpr double kMaxPowerW = 1000.0; // +60 dBm

// The one list of case sizes: X(id, name, Ls H, Cp F, Cg F, rated power at 70 °C in W).
// Typical values for thin-film chip resistors on a small board, a starting point for the
// user's own from a data sheet or a measurement.
#define PADCALC_CASE_SIZES(X)                                                                      \
    X(C0201, "0201", 0.2e-9, 0.02e-12, 0.02e-12, 0.05)                                             \
    X(C0402, "0402", 0.4e-9, 0.03e-12, 0.04e-12, 0.063)                                            \
    X(C0603, "0603", 0.6e-9, 0.04e-12, 0.06e-12, 0.1)                                              \
    X(C0805, "0805", 0.8e-9, 0.05e-12, 0.08e-12, 0.125)                                            \
    X(C1206, "1206", 1.0e-9, 0.06e-12, 0.10e-12, 0.25)

enum class CaseSize {
#define PADCALC_CASE_ENUM(id, name, ls, cp, cg, watts) id,
    PADCALC_CASE_SIZES(PADCALC_CASE_ENUM)
#undef PADCALC_CASE_ENUM
};

constexpr CaseSize kAllCaseSizes[] = {
#define PADCALC_CASE_ENTRY(id, name, ls, cp, cg, watts) CaseSize::id,
    PADCALC_CASE_SIZES(PADCALC_CASE_ENTRY)
#undef PADCALC_CASE_ENTRY
};

struct CaseInfo {
    const char *name; // "0402"
    Parasitics parasitics;
    double rated_w; // at 70 °C and below
};

const CaseInfo &DescribeCase(CaseSize size);
std::optional<CaseSize> CaseFromName(std::string_view name);
// "0201, 0402, 0603, 0805 or 1206".
std::string CaseNameList(const char *joint, const char *last_joint);

// The power a case takes at an ambient temperature: all of its rating up to 70 °C, then
// linearly less, to nothing at 155 °C.
double DeratedPowerW(double rated_w, double ambient_c);
// The smallest case size whose derated power is at least watts; nothing where none is.
std::optional<CaseSize> SmallestCaseFor(double watts, double ambient_c);

// A frequency sweep from start to stop inclusive: points evenly spaced, on a logarithmic or a
// linear scale; or, logarithmic, a whole number of points per decade from the start for as far
// as the stop (the way ngspice sweeps by decades).
struct Sweep {
    double start_hz = 1e6;
    double stop_hz = 6e9;
    std::size_t points = 201;
    bool logarithmic = true;
    std::optional<std::size_t> per_decade;
    bool operator==(const Sweep &o) const {
        return start_hz == o.start_hz && stop_hz == o.stop_hz && points == o.points &&
               logarithmic == o.logarithmic && per_decade == o.per_decade;
    }
    bool operator!=(const Sweep &o) const { return !(*this == o); }
};

enum class SweepError {
    None,
    BadStart,     // not a frequency above 0
    StartTooHigh, // above kMaxFrequencyHz
    BadStop,      // not a frequency
    StopTooHigh,  // above kMaxFrequencyHz
    StopNotAboveStart,
    BadPoints,        // points outside 2 .. kMaxSweepPoints (or per_decade on a linear sweep)
    PerDecadeTooMany, // per_decade gives more than kMaxSweepPoints frequencies
    PerDecadeTooFew,  // per_decade gives a single frequency
    NotDistinct,      // start and stop too close for that many distinct frequencies
};
constexpr std::size_t kMaxSweepPoints = 100001;
// Every sweep it passes has from 2 to kMaxSweepPoints finite frequencies, strictly increasing.
SweepError CheckSweep(const Sweep &sweep);
// Empty where CheckSweep fails.
std::vector<double> SweepFrequencies(const Sweep &sweep);

using Complex = std::complex<double>;

struct SParameters {
    double f_hz;
    Complex s11, s21, s12, s22;
};

// A pad as built: its parts, the impedances it sits between (real reference impedances of the
// two ports) and the parasitics of every part.
struct BuiltPad {
    Topology topology = Topology::Pi;
    double z1 = 50.0;
    double z2 = 50.0;
    std::array<PositionValue, kMaxPositions> positions{};
    Parasitics parasitics;
};

// The S-parameters with power waves on real references z1 at port 1 and z2 at port 2, by
// nodal analysis of the pad's circuit, every part with its parasitics.
SParameters PadSParameters(const BuiltPad &pad, double f_hz);
std::vector<SParameters> PadSweep(const BuiltPad &pad, const std::vector<double> &f_hz);

// How the parts of one resistor carry its power: in series in proportion to their values, in
// parallel inversely.
std::array<double, 2> PartWatts(const PositionValue &value, double resistor_watts);

// One resistor's parts against a case's rating at an ambient temperature.
struct PartRating {
    double rated_w;  // each part's, derated
    double load_pct; // the most loaded part's share of it
    // The smallest case that takes the most loaded part; nothing where none does.
    std::optional<CaseSize> smallest;
};
PartRating RatePosition(const PositionValue &value, double resistor_watts, CaseSize size,
                        double ambient_c);

// The circuit of a built pad, part by part, as the nodal analysis solves it and the netlist
// writes it. Node 0 is ground: the ground plane under a balanced pad's floating lines.
struct PadCircuit {
    struct Part {
        std::size_t position; // whose part it is
        int resistor;         // of the position's resistors (two in a balanced position)
        int part;             // of the resistor's parts
        int a;                // node
        int b;                // node
        double ohms;
    };
    struct Port {
        int plus;
        int minus;
    };
    int nodes = 0; // 0 .. nodes - 1
    Port in{0, 0};
    Port out{0, 0};
    std::vector<Part> parts;
    bool balanced = false;
};

PadCircuit PadCircuitOf(const BuiltPad &pad);

// The S-parameters of a circuit as PadSweep solves a pad's, its parts' values as they stand
// (a balanced pad's two lines may differ, as drawn parts do).
std::vector<SParameters> CircuitSweep(const PadCircuit &circuit, const Parasitics &parasitics,
                                      double z1, double z2, const std::vector<double> &f_hz);
