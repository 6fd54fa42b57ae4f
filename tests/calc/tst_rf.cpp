// The pads at radio frequencies: S-parameters against an independent chain-matrix computation
// and against the DC figures, reciprocity and passivity, the derating line, the sweeps, the
// Touchstone file and the netlist. ngspice checks the same numbers in tests/rf.
#include "calc/rfexport.h"
#include "calc/rfmodel.h"
#include "tests/textfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using C = std::complex<double>;

// Asks for a 12 dB pad from the E48 series between z1 and z2 and returns the first choice the
// search offers, so every test that uses it sees the same standard values for a given case.
PadChoice FirstChoice(Topology t, double z1, double z2, bool pairs) {
    PadRequest q;
    q.topology = t;
    q.z1 = z1;
    q.z2 = z2;
    q.loss_db = 12.0;
    q.pairs = pairs;
    q.series = ESeries::E48;
    // Only the pad topology, the two impedances, the loss, whether positions may take pairs and
    // the series are set here; everything else in the request keeps its default.
    const PadSearch s = FindStandardPads(q);
    EXPECT_TRUE(s.ok());
    return s.choices.front();
}

// Wraps a chosen pad's positions with its port references and the parasitics to apply, so the same
// standard values can be analysed with ideal parts, 0402 parts or 1206 parts.
BuiltPad Built(Topology t, double z1, double z2, const PadChoice &c, const Parasitics &p) {
    BuiltPad pad;
    pad.topology = t;
    pad.z1 = z1;
    pad.z2 = z2;
    pad.positions = c.positions;
    pad.parasitics = p;
    return pad;
}

// Every topology between the impedances it allows, single parts and pairs.
struct Case {
    Topology topology;
    double z1;
    double z2;
    bool pairs;
};

// Keeps z1 at 75 Ω and tries z2 at 75 Ω and 50 Ω, skipping pairs the topology does not admit; each
// admitted pair yields two cases, one with single parts and one with pairs.
std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Topology t : kAllTopologies) {
        for (double z2 : {75.0, 50.0}) {
            if (!AdmitsImpedances(Describe(t), 75.0, z2))
                continue;
            for (bool pairs : {false, true})
                cases.push_back({t, 75.0, z2, pairs});
        }
    }
    return cases;
}

// Builds a trace label such as "<word> 75/50 pairs" from the topology's word and the whole-ohm
// impedances.
std::string Name(const Case &c) {
    return std::string(Describe(c.topology).word) + " " + std::to_string(int(c.z1)) + "/" +
           std::to_string(int(c.z2)) + (c.pairs ? " pairs" : "");
}

// The parasitics each of these case sizes carries, shared by the tests below so the chain-matrix
// check and the pad model read the same figures.
const Parasitics k0402 = DescribeCase(CaseSize::C0402).parasitics;
const Parasitics k1206 = DescribeCase(CaseSize::C1206).parasitics;

// --- Against the DC figures and the laws every passive pad keeps ------------------------------

TEST(SParameters, IdealPartsGiveTheDcFiguresAtAnyFrequency) {
    for (const Case &c : Cases()) {
        SCOPED_TRACE(Name(c));
        const PadChoice choice = FirstChoice(c.topology, c.z1, c.z2, c.pairs);
        // Parasitics{} leaves every inductance and capacitance at zero, so each part is a pure
        // resistor and the pad should not depend on frequency.
        const BuiltPad pad = Built(c.topology, c.z1, c.z2, choice, Parasitics{});
        // From 1 Hz to 100 GHz: a frequency term that leaked in anywhere would show at the high
        // end.
        for (double f : {1.0, 1e6, 3e9, 1e11}) {
            const SParameters s = PadSParameters(pad, f);
            // The insertion loss in dB from |S21| must equal the loss the DC design quoted for the
            // same standard values.
            EXPECT_NEAR(-20.0 * std::log10(std::abs(s.s21)), choice.loss_db, 1e-9);
            // Reflection at each port follows from the DC input and output resistances against
            // that port's reference, |(Zin − Z1)/(Zin + Z1)|; a matched end gives zero.
            const double gin = std::abs((choice.zin_ohms - c.z1) / (choice.zin_ohms + c.z1));
            const double gout = std::abs((choice.zout_ohms - c.z2) / (choice.zout_ohms + c.z2));
            EXPECT_NEAR(std::abs(s.s11), gin, 1e-12);
            EXPECT_NEAR(std::abs(s.s22), gout, 1e-12);
            // Resistive: no phase but a sign.
            for (C x : {s.s11, s.s21, s.s12, s.s22})
                EXPECT_NEAR(x.imag(), 0.0, 1e-12);
        }
    }
}

TEST(SParameters, ReciprocalAndPassive) {
    for (const Case &c : Cases()) {
        SCOPED_TRACE(Name(c));
        const BuiltPad pad =
            Built(c.topology, c.z1, c.z2, FirstChoice(c.topology, c.z1, c.z2, c.pairs), k1206);
        // 301 points from 100 kHz to 20 GHz with 1206 parasitics, the larger of the two shared
        // sets, so the parasitics dominate at the top of the sweep.
        Sweep sweep;
        sweep.start_hz = 1e5;
        sweep.stop_hz = 2e10;
        sweep.points = 301;
        for (const SParameters &s : PadSweep(pad, SweepFrequencies(sweep))) {
            // Reciprocity: a network of resistors, inductors and capacitors gives S12 equal to S21
            // at every frequency.
            EXPECT_NEAR(std::abs(s.s12 - s.s21), 0.0, 1e-12) << s.f_hz;
            // Passivity: the power reflected and passed on from each port can't exceed what
            // arrived there; 1e-12 absorbs rounding.
            EXPECT_LE(std::norm(s.s11) + std::norm(s.s21), 1.0 + 1e-12) << s.f_hz;
            EXPECT_LE(std::norm(s.s22) + std::norm(s.s12), 1.0 + 1e-12) << s.f_hz;
        }
    }
}

// --- Against a chain-matrix computation of the unbalanced pads --------------------------------

struct Chain {
    // The chain (ABCD) matrix of a two-port: port-1 voltage and current in terms of port-2 voltage
    // and current, so a cascade is the product in order from port 1.
    C a, b, c, d;
};

// Ordinary 2×2 complex matrix product; the left operand is the section nearer port 1.
Chain operator*(const Chain &x, const Chain &y) {
    return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c,
            x.c * y.b + x.d * y.d};
}

// A part: R + jωLs, shunted by jωCp.
C PartImpedance(double r, const Parasitics &p, double w) {
    // The series R + jωLs in parallel with jωCp, formed as the reciprocal of the sum of the two
    // admittances.
    return 1.0 / (1.0 / C(r, w * p.ls_h) + C(0.0, w * p.cp_f));
}

// A series impedance z: V1 = V2 + z·I2, I1 = I2.
Chain Series(C z) {
    return {1.0, z, 0.0, 1.0};
}
// A shunt admittance y across the line: V1 = V2, I1 = y·V2 + I2.
Chain Shunt(C y) {
    return {1.0, 0.0, y, 1.0};
}

// A series part between two live nodes brings Cg to ground at both ends; a shunt part, whose
// other end is ground, at one.
Chain SeriesPart(double r, const Parasitics &p, double w) {
    const C cg(0.0, w * p.cg_f);
    return Shunt(cg) * Series(PartImpedance(r, p, w)) * Shunt(cg);
}
Chain ShuntPart(double r, const Parasitics &p, double w) {
    return Shunt(1.0 / PartImpedance(r, p, w) + C(0.0, w * p.cg_f));
}

// Power waves on real references.
SParameters FromChain(const Chain &m, double z1, double z2, double f) {
    // Shared denominator of the ABCD-to-S conversion with real references z1 at port 1 and z2 at
    // port 2.
    const C den = m.a * z2 + m.b + m.c * z1 * z2 + m.d * z1;
    SParameters s;
    s.f_hz = f;
    s.s11 = (m.a * z2 + m.b - m.c * z1 * z2 - m.d * z1) / den;
    // The square root of z1·z2 rescales the transmission terms between unequal references; with z1
    // = z2 = 50 it is just 50.
    s.s21 = 2.0 * std::sqrt(z1 * z2) / den;
    // S12 carries the determinant AD − BC, which is 1 for a reciprocal network, so for these pads
    // it should come out equal to S21.
    s.s12 = 2.0 * std::sqrt(z1 * z2) * (m.a * m.d - m.b * m.c) / den;
    s.s22 = (-m.a * z2 + m.b - m.c * z1 * z2 + m.d * z1) / den;
    return s;
}

TEST(SParameters, AgreeWithChainMatricesOfSinglePartPads) {
    const double r1 = 130.0, r2 = 91.0, r3 = 160.0;
    for (const Parasitics &p : {k0402, k1206}) {
        for (double f : {1e6, 1e9, 3e9, 6e9, 2e10}) {
            // Angular frequency ω = 2πf, with π written out.
            const double w = 2.0 * 3.14159265358979323846 * f;
            BuiltPad pi;
            pi.topology = Topology::Pi;
            pi.z1 = 75.0;
            pi.z2 = 50.0;
            pi.parasitics = p;
            // Each of the three positions holds one part of exactly its resistance, and the second
            // part value of zero leaves it unused, so the model and the chain below describe the
            // same three resistors.
            for (std::size_t i = 0; i < 3; ++i) {
                const double r[3] = {r1, r2, r3};
                pi.positions[i].ohms = r[i];
                pi.positions[i].parts = {r[i], 0.0};
            }
            BuiltPad t = pi;
            t.topology = Topology::T;
            // Pairs each pad with its chain built independently: a pi is shunt, series, shunt and
            // a T is series, shunt, series, with r1 at the port-1 end in both; this is the
            // position order the model must follow.
            const struct {
                const BuiltPad &pad;
                Chain chain;
            } checks[] = {
                {pi, ShuntPart(r1, p, w) * SeriesPart(r2, p, w) * ShuntPart(r3, p, w)},
                {t, SeriesPart(r1, p, w) * ShuntPart(r2, p, w) * SeriesPart(r3, p, w)},
            };
            for (const auto &check : checks) {
                // Both pads are referred to 75 Ω at port 1 and 50 Ω at port 2, the same references
                // PadSParameters takes from z1 and z2.
                const SParameters want = FromChain(check.chain, 75.0, 50.0, f);
                const SParameters got = PadSParameters(check.pad, f);
                SCOPED_TRACE(std::string(Describe(check.pad.topology).word) + " at " +
                             std::to_string(f));
                EXPECT_NEAR(std::abs(got.s11 - want.s11), 0.0, 1e-12);
                EXPECT_NEAR(std::abs(got.s21 - want.s21), 0.0, 1e-12);
                EXPECT_NEAR(std::abs(got.s12 - want.s12), 0.0, 1e-12);
                EXPECT_NEAR(std::abs(got.s22 - want.s22), 0.0, 1e-12);
            }
        }
    }
}

// The figures quoted for ideal 20 dB pads in 50 Ω: what a designer sees on the bench.
TEST(SParameters, TwentyDecibelPadsOfChipParts) {
    // Designs a 20 dB pad of topology t between 50 Ω ports, puts each value in a single part with
    // parasitics p, and returns the loss and the input return loss in dB at f.
    const auto at = [](Topology t, const Parasitics &p, double f) {
        BuiltPad pad;
        pad.topology = t;
        pad.z1 = pad.z2 = 50.0;
        pad.parasitics = p;
        const PadValues v = *DesignPad(t, 50.0, 50.0, 20.0);
        for (std::size_t i = 0; i < 3; ++i) {
            pad.positions[i].ohms = v[i];
            pad.positions[i].parts = {v[i], 0.0};
        }
        const SParameters s = PadSParameters(pad, f);
        return std::make_pair(-20.0 * std::log10(std::abs(s.s21)),
                              -20.0 * std::log10(std::abs(s.s11)));
    };
    // With the 0402 set at 6 GHz the pi keeps its loss near 19.4 dB, while the T below has fallen
    // to about 15.2 dB and its input match is poorer.
    const auto [piLoss, piRl] = at(Topology::Pi, k0402, 6e9);
    EXPECT_NEAR(piLoss, 19.4, 0.05);
    EXPECT_NEAR(piRl, 29.0, 0.5);
    const auto [tLoss, tRl] = at(Topology::T, k0402, 6e9);
    EXPECT_NEAR(tLoss, 15.2, 0.05);
    EXPECT_NEAR(tRl, 14.0, 0.5);
    const auto [tLoss3, tRl3] = at(Topology::T, k0402, 3e9);
    EXPECT_NEAR(tLoss3, 18.2, 0.05);
    EXPECT_NEAR(tRl3, 19.5, 0.05);
    // The same pi in 1206 parts loses more of its 20 dB at 6 GHz than in 0402 parts.
    EXPECT_NEAR(at(Topology::Pi, k1206, 6e9).first, 17.5, 0.05);
}

// --- Noise figure, power ratings --------------------------------------------------------------

// The available gain worked out from the chain matrix: the open-circuit voltage and the
// output impedance seen with the source in place.
TEST(NoiseFigure, OneOverTheAvailableGain) {
    for (const Case &c : Cases()) {
        SCOPED_TRACE(Name(c));
        const PadChoice choice = FirstChoice(c.topology, c.z1, c.z2, c.pairs);
        const TopologyInfo &info = Describe(c.topology);
        // Only the first info.count positions are copied; any further entries stay zero.
        PadValues r{};
        for (std::size_t i = 0; i < info.count; ++i)
            r[i] = choice.positions[i].ohms;
        // A real ABCD matrix of the DC resistor network, so the quantities below are plain
        // doubles.
        const Abcd m = PadMatrix(ShapeOf(c.topology, c.z1, c.z2), ElementValues(info, r));
        // With the output open, I2 = 0 gives V1 = A·V2 and I1 = C·V2, so the EMF V1 + z1·I1 equals
        // (A + C·z1)·V2 and V2 per volt of EMF is 1/(A + C·z1).
        const double vOpen = 1.0 / (m.a + m.c * c.z1); // per volt of EMF
        // The Thevenin impedance at port 2 with the source resistance z1 left across port 1.
        const double zOut = (m.d * c.z1 + m.b) / (m.c * c.z1 + m.a);
        // Available gain: the power available at the output, Vopen²/(4·Zout), over the power
        // available from a 1 V source behind z1, 1/(4·z1).
        const double gain = (vOpen * vOpen / (4.0 * zOut)) / (1.0 / (4.0 * c.z1));
        EXPECT_NEAR(choice.noise_figure_db, -10.0 * std::log10(gain), 1e-9);
        // A passive pad's noise figure is checked never to exceed its insertion loss.
        EXPECT_LE(choice.noise_figure_db, choice.loss_db + 1e-12);
    }
    // Matched: the loss itself.
    PadRequest q;
    q.topology = Topology::T;
    q.z1 = 48.0;
    q.loss_db = 6.0;
    const PadSearch s = FindStandardPads(q);
    ASSERT_TRUE(s.ok());
    for (const PadChoice &c : s.choices) {
        if (std::isinf(c.return_loss_out_db)) {
            EXPECT_EQ(c.noise_figure_db, c.loss_db);
        }
    }
}

TEST(Rating, DeratedLinearlyFromSeventyToOneHundredFiftyFiveDegrees) {
    // Between 70 °C and 155 °C the share falls linearly: at 112.5 °C it is (155 − 112.5)/(155 −
    // 70) = 42.5/85 = 0.5; below 70 °C it stays at 1 and above 155 °C at 0.
    const struct {
        double ambient;
        double share;
    } line[] = {{25.0, 1.0}, {70.0, 1.0}, {112.5, 0.5}, {155.0, 0.0}, {170.0, 0.0}, {-40.0, 1.0}};
    for (const auto &p : line)
        EXPECT_DOUBLE_EQ(DeratedPowerW(0.1, p.ambient), 0.1 * p.share) << p.ambient;
}

TEST(Rating, SmallestCaseAndPartsShares) {
    // Each case takes the smallest size whose derated rating covers the power, so 0.06 W and 0.063
    // W both still fit 0402.
    EXPECT_EQ(SmallestCaseFor(0.04, 25.0), CaseSize::C0201);
    EXPECT_EQ(SmallestCaseFor(0.06, 25.0), CaseSize::C0402);
    EXPECT_EQ(SmallestCaseFor(0.063, 25.0), CaseSize::C0402);
    EXPECT_EQ(SmallestCaseFor(0.2, 25.0), CaseSize::C1206);
    EXPECT_EQ(SmallestCaseFor(0.2, 112.5), std::nullopt);     // 1206 takes 0.125 W there
    EXPECT_EQ(SmallestCaseFor(0.06, 112.5), CaseSize::C0805); // 0603 takes 0.05 W there
    // At 155 °C every rating has derated to zero, so even a nanowatt fits no size.
    EXPECT_EQ(SmallestCaseFor(1e-9, 155.0), std::nullopt);

    // A position of two parts, 300 Ω and 100 Ω; the copy below holds the same two values connected
    // in parallel.
    PositionValue series;
    series.mode = PartsMode::Series;
    series.parts = {300.0, 100.0};
    PositionValue parallel = series;
    parallel.mode = PartsMode::Parallel;
    // In series the same current flows through both, so the 300 Ω part takes 300/400 = 0.75 of the
    // watt.
    EXPECT_EQ(PartWatts(series, 1.0)[0], 0.75);
    // In parallel the same voltage is across both, so the 300 Ω part takes its share of the
    // conductance: (1/300)/(1/300 + 1/100) = 0.25.
    EXPECT_EQ(PartWatts(parallel, 1.0)[0], 0.25);
    const PartRating r = RatePosition(series, 0.1, CaseSize::C0402, 25.0);
    EXPECT_DOUBLE_EQ(r.rated_w, 0.063);
    // 0.1 W across the series pair puts 0.075 W on the 300 Ω part, about 119% of the 0402 rating
    // at 25 °C, which is why the smallest size that carries it is 0603.
    EXPECT_DOUBLE_EQ(r.load_pct, 100.0 * 0.075 / 0.063);
    EXPECT_EQ(r.smallest, CaseSize::C0603);
}

TEST(Cases, NamedAsPrinted) {
    for (CaseSize size : kAllCaseSizes)
        EXPECT_EQ(CaseFromName(DescribeCase(size).name), size);
    // A name that is not one of the listed sizes gives no size rather than a default.
    EXPECT_FALSE(CaseFromName("0303").has_value());
    EXPECT_EQ(CaseNameList(", ", " or "), "0201, 0402, 0603, 0805 or 1206");
    // The 0402 parasitics are checked field by field against these figures.
    EXPECT_EQ(DescribeCase(CaseSize::C0402).parasitics, (Parasitics{0.4e-9, 0.03e-12, 0.04e-12}));
}

// --- Sweeps ------------------------------------------------------------------------------------

TEST(Sweep, EndsAsAskedAndStepsEvenly) {
    // The defaults: a logarithmic sweep of 201 points from 1 MHz to 6 GHz.
    Sweep log;
    const std::vector<double> f = SweepFrequencies(log);
    ASSERT_EQ(f.size(), 201u);
    EXPECT_EQ(f.front(), 1e6);
    EXPECT_EQ(f.back(), 6e9);
    for (std::size_t k = 1; k < f.size(); ++k)
        EXPECT_NEAR(f[k] / f[k - 1], std::pow(6000.0, 1.0 / 200.0), 1e-12);
    Sweep lin = log;
    lin.logarithmic = false;
    lin.points = 7;
    lin.start_hz = 0.5e9;
    lin.stop_hz = 3.5e9;
    // Seven linear points across 3 GHz step by 0.5 GHz and must land on these values exactly.
    EXPECT_EQ(SweepFrequencies(lin),
              (std::vector<double>{0.5e9, 1e9, 1.5e9, 2e9, 2.5e9, 3e9, 3.5e9}));
    Sweep decades = log;
    // Setting per_decade makes the count follow from the span: 3 decades at 10 a decade is 30
    // steps, so 31 points in all.
    decades.per_decade = 10;
    decades.start_hz = 1e6;
    decades.stop_hz = 1e9;
    const std::vector<double> d = SweepFrequencies(decades);
    ASSERT_EQ(d.size(), 31u);
    // d[10] is one decade above 1 MHz; the points come from powers, so they are checked to a
    // tolerance rather than exactly.
    EXPECT_NEAR(d[10], 1e7, 1e-6);
    EXPECT_NEAR(d.back(), 1e9, 1e-3);
}

// Sweeps the engine refuses, and the edges it takes. Every sweep it takes has distinct,
// finite frequencies, strictly increasing, from 2 to kMaxSweepPoints of them.
struct SweepCase {
    const char *name;
    double start;
    double stop;
    std::size_t points;
    bool logarithmic;
    std::optional<std::size_t> per_decade;
    // SweepError::None marks a sweep that must be accepted and produce frequencies.
    SweepError error;
};

std::ostream &operator<<(std::ostream &os, const SweepCase &c) {
    return os << c.name;
}

// Each row names the error CheckSweep must return, or None where the sweep must be accepted.
const SweepCase kSweepCases[] = {
    {"ZeroStart", 0.0, 1e9, 10, true, {}, SweepError::BadStart},
    {"NegativeStart", -1.0, 1e9, 10, true, {}, SweepError::BadStart},
    {"NaNStart", std::nan(""), 1e9, 10, true, {}, SweepError::BadStart},
    {"StartAboveATerahertz", 2e12, 3e12, 10, true, {}, SweepError::StartTooHigh},
    {"InfiniteStop", 1e6, HUGE_VAL, 10, true, {}, SweepError::BadStop},
    // 2πf overflowed from about 3e307 Hz and the file carried NaN.
    {"StopWhere2PiFOverflows", 1e9, 1e308, 2, true, {}, SweepError::StopTooHigh},
    {"StopJustAboveATerahertz", 1e9, 1.000000000001e12, 2, true, {}, SweepError::StopTooHigh},
    {"StopAtATerahertz", 1e9, 1e12, 2, true, {}, SweepError::None},
    {"StopAtStart", 1e9, 1e9, 10, true, {}, SweepError::StopNotAboveStart},
    {"StopBelowStart", 1e9, 1e6, 10, true, {}, SweepError::StopNotAboveStart},
    {"OnePoint", 1e6, 1e9, 1, true, {}, SweepError::BadPoints},
    {"TooManyPoints", 1e6, 1e9, kMaxSweepPoints + 1, true, {}, SweepError::BadPoints},
    {"MostPoints", 1e6, 1e9, kMaxSweepPoints, true, {}, SweepError::None},
    {"PerDecadeOnALinearSweep", 1e6, 1e9, 201, false, 10, SweepError::BadPoints},
    // One ulp apart, five points gave 1, 1, 1, 1.0000000000000002, 1.0000000000000002.
    {"RepeatingLog", 1, 1.0000000000000002, 5, true, {}, SweepError::NotDistinct},
    {"RepeatingLinear", 1, 1.0000000000000002, 5, false, {}, SweepError::NotDistinct},
    {"RepeatingManyPoints", 1, 1.0000000000000002, 100001, true, {}, SweepError::NotDistinct},
    {"RepeatingPerDecade", 1, 1.000000000000001, 201, true, 100000000000000000,
     SweepError::NotDistinct},
    // Narrow, but every step is still a different double: worked out, not refused.
    {"NarrowButDistinctLog", 1, 1 + 1e-12, 5, true, {}, SweepError::None},
    {"NarrowButDistinctLinear", 1e9, 1e9 * (1 + 1e-13), 11, false, {}, SweepError::None},
    {"TwoUlpsTwoPoints", 1, 1.0000000000000002, 2, true, {}, SweepError::None},
    // 1 a decade from 1 Hz to 9.99 Hz is 1 Hz alone; --points asks for at least 2 as well.
    {"PerDecadeOneFrequency", 1, 9.99, 201, true, 1, SweepError::PerDecadeTooFew},
    {"PerDecadeTwoFrequencies", 1, 10, 201, true, 1, SweepError::None},
    {"PerDecadeTooMany", 1e6, 6e9, 201, true, 1000000, SweepError::PerDecadeTooMany},
    {"PerDecadeFarTooMany", 1e-300, 1e12, 201, true, std::size_t(-1), SweepError::PerDecadeTooMany},
    {"TwelveHundredDecades", 1e-300, 1e12, 201, true, {}, SweepError::None},
};

class Sweeps : public ::testing::TestWithParam<SweepCase> {};

TEST_P(Sweeps, RefusedOrDistinct) {
    const SweepCase &c = GetParam();
    Sweep s;
    s.start_hz = c.start;
    s.stop_hz = c.stop;
    s.points = c.points;
    s.logarithmic = c.logarithmic;
    s.per_decade = c.per_decade;
    // The checker and the generator must agree: a refused sweep must also produce no frequencies.
    EXPECT_EQ(CheckSweep(s), c.error);
    const std::vector<double> f = SweepFrequencies(s);
    if (c.error != SweepError::None) {
        EXPECT_TRUE(f.empty());
        return;
    }
    ASSERT_GE(f.size(), 2u);
    EXPECT_LE(f.size(), kMaxSweepPoints);
    // A per-decade sweep sets its own count, so points is only compared when per_decade is empty.
    if (!c.per_decade) {
        EXPECT_EQ(f.size(), c.points);
    }
    // The first frequency must be the start itself, not a value rounded from it.
    EXPECT_EQ(f.front(), c.start);
    for (std::size_t k = 0; k < f.size(); ++k) {
        ASSERT_TRUE(std::isfinite(f[k])) << k;
        if (k > 0) {
            ASSERT_LT(f[k - 1], f[k]) << k;
        }
    }
}

// Each row becomes its own test named after the row, so a failure names the edge that broke.
INSTANTIATE_TEST_SUITE_P(Edges, Sweeps, ::testing::ValuesIn(kSweepCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Within the ranges a user can mean, the largest parasitics at the highest frequency still
// give numbers: they were unbounded, and 1e308 nH gave NaN at 6 GHz.
TEST(SParameters, FiniteAtTheEdgesOfTheRanges) {
    for (const Case &c : Cases()) {
        // Every position is set to one part of the smallest and then the largest resistance
        // allowed, with the largest inductance and capacitance in every parasitic field.
        for (double ohms : {kMinPartOhms, kMaxPartOhms}) {
            BuiltPad pad = Built(c.topology, c.z1, c.z2, FirstChoice(c.topology, c.z1, c.z2, false),
                                 {kMaxLsH, kMaxCapacitanceF, kMaxCapacitanceF});
            for (std::size_t i = 0; i < Describe(c.topology).count; ++i)
                pad.positions[i] = {PartsMode::Single, ohms, {ohms, 0.0}};
            // From 1e-300 Hz to the highest frequency allowed, every S-parameter must stay a
            // finite complex number.
            for (const SParameters &s : PadSweep(pad, {1e-300, 1.0, 6e9, kMaxFrequencyHz})) {
                for (const Complex &x : {s.s11, s.s21, s.s12, s.s22})
                    EXPECT_TRUE(std::isfinite(x.real()) && std::isfinite(x.imag()))
                        << Name(c) << " " << ohms << " Ω at " << s.f_hz << " Hz";
            }
        }
    }
}

// --- Touchstone and netlist --------------------------------------------------------------------

// The numbers read back exactly as the model gave them.
void ExpectData(const std::vector<std::string> &lines, const std::vector<SParameters> &data) {
    // Counts data rows, so a file with more or fewer rows than the sweep fails.
    std::size_t row = 0;
    for (const std::string &line : lines) {
        // Skips blank lines, '!' comments, the '#' option line and '[' keyword lines; anything
        // else is a data row.
        if (line.empty() || line[0] == '!' || line[0] == '#' || line[0] == '[')
            continue;
        ASSERT_LT(row, data.size());
        std::istringstream in(line);
        // A data row reads as the frequency followed by real and imaginary parts of S11, S21, S12
        // and S22, in that order.
        double v[9];
        for (double &x : v)
            in >> x;
        const SParameters &s = data[row++];
        // Exact equality: the file must print enough digits for each double to read back
        // unchanged.
        EXPECT_EQ(v[0], s.f_hz);
        const C got[4] = {{v[1], v[2]}, {v[3], v[4]}, {v[5], v[6]}, {v[7], v[8]}};
        EXPECT_EQ(got[0], s.s11);
        EXPECT_EQ(got[1], s.s21);
        EXPECT_EQ(got[2], s.s12);
        EXPECT_EQ(got[3], s.s22);
    }
    EXPECT_EQ(row, data.size());
}

TEST(Touchstone, VersionOneBetweenEqualImpedances) {
    const BuiltPad pad =
        Built(Topology::Pi, 50.0, 50.0, FirstChoice(Topology::Pi, 50, 50, true), k0402);
    Sweep sweep;
    sweep.points = 11;
    const std::vector<SParameters> data = PadSweep(pad, SweepFrequencies(sweep));
    const std::vector<std::string> lines = Lines(TouchstoneText(pad, data, "padcalc\nsecond"));
    // The comment text is split at its newline and each line written after "! ".
    EXPECT_EQ(lines[0], "! padcalc");
    EXPECT_EQ(lines[1], "! second");
    // Hz, S-parameters in real/imaginary form, one reference resistance for both ports.
    EXPECT_EQ(lines[2], "# Hz S RI R 50");
    // Equal references need no version 2.0 keywords, so no line may begin with '['.
    for (const std::string &line : lines)
        EXPECT_NE(line[0], '[') << line;
    ExpectData(lines, data);
}

TEST(Touchstone, VersionTwoGivesEachPortItsReference) {
    const BuiltPad pad =
        Built(Topology::O, 75.0, 50.0, FirstChoice(Topology::O, 75, 50, false), k1206);
    Sweep sweep;
    sweep.points = 5;
    const std::vector<SParameters> data = PadSweep(pad, SweepFrequencies(sweep));
    const std::vector<std::string> lines = Lines(TouchstoneText(pad, data, "padcalc"));
    // These keywords must appear in this order, with other lines allowed between them; the option
    // line gives port 1's 75 Ω and [Reference] both ports.
    const std::vector<std::string> keywords = {"[Version] 2.0",
                                               "# Hz S RI R 75",
                                               "[Number of Ports] 2",
                                               "[Two-Port Data Order] 21_12",
                                               "[Number of Frequencies] 5",
                                               "[Reference] 75 50",
                                               "[Network Data]"};
    // next advances only on the keyword expected next, so reaching the end proves the order.
    std::size_t next = 0;
    for (const std::string &line : lines) {
        if (next < keywords.size() && line == keywords[next])
            ++next;
    }
    EXPECT_EQ(next, keywords.size());
    EXPECT_EQ(lines.back(), "[End]");
    ExpectData(lines, data);
}

TEST(Netlist, PortsPartsAndTheSweep) {
    // An H pad, balanced, between 600 Ω and 150 Ω, with pairs allowed and 0402 parasitics.
    const BuiltPad pad =
        Built(Topology::H, 600.0, 150.0, FirstChoice(Topology::H, 600, 150, true), k0402);
    Sweep sweep;
    sweep.logarithmic = false;
    sweep.points = 11;
    // An 11-point linear sweep over the default 1 MHz to 6 GHz, which the expected sp line spells
    // out in plain hertz.
    const std::string net = NgspiceNetlist(pad, sweep, "h.s2p", "");
    // Between different references the .control block writes the 2.0 file itself.
    for (const char *line :
         {"V1 in in_ret dc 0 ac 1 portnum 1 z0 600", "V2 out out_ret dc 0 ac 1 portnum 2 z0 150",
          ".csparam Rbase=600", ".option rshunt=1e12", "sp lin 11 1000000 6000000000",
          "echo \"[Reference] 600 150\" >> h.s2p", "wrdata h.s2p s_1_1 s_2_1 s_1_2 s_2_2", "quit",
          ".endc", ".end"}) {
        EXPECT_NE(net.find(std::string("\n") + line + "\n"), std::string::npos) << line;
    }
    // Every part once, with its parasitics; a balanced position in both lines.
    const PadCircuit c = PadCircuitOf(pad);
    // Each part appears as one R, one L and one C line; lines starting "CG", the capacitance to
    // ground, are left out of the count.
    std::size_t resistors = 0, inductors = 0, caps = 0;
    for (const std::string &line : Lines(net)) {
        resistors += line[0] == 'R';
        inductors += line[0] == 'L';
        caps += line.rfind("C", 0) == 0 && line.rfind("CG", 0) != 0;
    }
    // Each count must equal the number of parts in the circuit the model builds from the pad.
    EXPECT_EQ(resistors, c.parts.size());
    EXPECT_EQ(inductors, c.parts.size());
    EXPECT_EQ(caps, c.parts.size());
}

// ngspice steps a decade by a whole number of points, an int, and runs on up to about a
// thousandth above the stop; the netlist says how many it will run where that is not what
// padcalc's own file has. tests/cli checks these counts with ngspice.
struct DecadeCase {
    const char *name;
    double start;
    double stop;
    std::size_t points;
    std::optional<std::size_t> per_decade;
    const char *sweep;   // the netlist's sp line
    const char *comment; // what it says of ngspice's steps; "" for nothing
};

std::ostream &operator<<(std::ostream &os, const DecadeCase &c) {
    return os << c.name;
}

const DecadeCase kDecadeCases[] = {
    // 201 points over 3.78 decades: 53 a decade is the nearest, and ngspice runs 201.
    {"Default",
     1e6,
     6e9,
     201,
     {},
     "sp dec 53 1000000 6000000000",
     "53 a decade here, for 201 points in all."},
    {"WholeDecades", 1e6, 1e9, 31, {}, "sp dec 10 1000000 1000000000", ""},
    {"PerDecade", 1e6, 6e9, 201, 20, "sp dec 20 1000000 6000000000", ""},
    // Two points over three decades: ngspice's least is one a decade, four points.
    {"FewerThanOneADecade",
     1e9,
     1e12,
     2,
     {},
     "sp dec 1 1000000000 1000000000000",
     "1 a decade here, which it runs as 4 points where padcalc's sweep has 2."},
    // ngspice's slack takes in 1 kHz, which padcalc's own decades leave out.
    {"PerDecadePastTheStop", 1, 999.9999, 201, 3, "sp dec 3 1 999.9999",
     "3 a decade here, which it runs as 10 points where padcalc's sweep has 9."},
    // The nearest whole number was 9.2e18 and std::lround overflowed; ngspice reads an int.
    {"NarrowRange",
     1,
     1 + 1e-9,
     5,
     {},
     "sp dec 2147483647 1 1.000000001",
     "2147483647 a decade here, which it runs as"},
};

class Decades : public ::testing::TestWithParam<DecadeCase> {};

TEST_P(Decades, AsNgspiceStepsThem) {
    const DecadeCase &c = GetParam();
    // An ideal 50 Ω pi; only the sweep differs between rows.
    const BuiltPad pad = Built(Topology::Pi, 50, 50, FirstChoice(Topology::Pi, 50, 50, false), {});
    Sweep sweep;
    sweep.start_hz = c.start;
    sweep.stop_hz = c.stop;
    sweep.points = c.points;
    sweep.per_decade = c.per_decade;
    ASSERT_EQ(CheckSweep(sweep), SweepError::None);
    const std::string net = NgspiceNetlist(pad, sweep, "p.s2p", "");
    EXPECT_NE(net.find(std::string("\n") + c.sweep + "\n"), std::string::npos) << net;
    // The marker line ngspice's step note follows; npos where the netlist has none.
    const std::size_t said = net.find("* ngspice steps decades by whole points: ");
    // A non-empty expected note must appear after the marker; an empty one means the netlist must
    // not carry the marker at all.
    if (*c.comment) {
        EXPECT_NE(net.find(c.comment, said), std::string::npos) << net;
    } else {
        EXPECT_EQ(said, std::string::npos) << net;
    }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, Decades, ::testing::ValuesIn(kDecadeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Netlist, IdealPartsAreResistorsAlone) {
    // With all parasitics zero the netlist must hold no inductor or capacitor lines at all.
    const BuiltPad pad = Built(Topology::Pi, 50, 50, FirstChoice(Topology::Pi, 50, 50, false), {});
    const std::string net = NgspiceNetlist(pad, Sweep{}, "p.s2p", "");
    EXPECT_EQ(net.find("\nL"), std::string::npos);
    EXPECT_EQ(net.find("\nC"), std::string::npos);
}

// The netlist is a script: a file name that could carry a command does not get in.
TEST(Netlist, OnlyAPlainFileNameReachesTheControlBlock) {
    const BuiltPad pad = Built(Topology::T, 50, 50, FirstChoice(Topology::T, 50, 50, false), {});
    // Names holding a newline and command, a space, a path, a leading dash, nothing at all, a
    // non-ASCII letter, a shell variable, a semicolon or a redirection.
    for (const char *name : {"x.s2p\nshell rm -rf /", "a b.s2p", "../up.s2p", "-flag", "", "é.s2p",
                             "$HOME.s2p", "a;b.s2p", "a>b.s2p"}) {
        const std::string net = NgspiceNetlist(pad, Sweep{}, name, "");
        // Between equal 50 Ω references the control block writes the file with wrs2p, so the name
        // follows that word.
        const std::size_t at = net.find("\nwrs2p ");
        ASSERT_NE(at, std::string::npos) << name;
        // Skips the seven characters of "\nwrs2p " and takes the rest of that line as the name
        // written.
        const std::string written = net.substr(at + 7, net.find('\n', at + 1) - at - 7);
        EXPECT_TRUE(IsPlainFileName(written)) << name << " -> " << written;
    }
    // A name of letters, digits, underscore, hyphen and dot reaches the control block unchanged.
    EXPECT_NE(NgspiceNetlist(pad, Sweep{}, "my_pad-1.s2p", "").find("\nwrs2p my_pad-1.s2p\n"),
              std::string::npos);
}

} // namespace
