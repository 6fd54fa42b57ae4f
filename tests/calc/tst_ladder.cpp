// The chain-matrix model the band search, the advice and the yield evaluate pads with, held
// against rfmodel's nodal analysis of the same circuit: every topology, single parts and both
// kinds of pair in every position, parasitics alone and together, from 1 Hz to 1 THz, and
// balanced pads whose two lines differ.
#include "calc/ladder.h"
#include "calc/rfmodel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A position's resistor of `ohms` built as asked: alone, or from two parts in series or in
// parallel that are not alike (a pair of equal parts would hide which end is which).
PositionValue Build(double ohms, PartsMode mode) {
    PositionValue v;
    v.mode = mode;
    v.ohms = ohms;
    switch (mode) {
    case PartsMode::Single:
        v.parts = {ohms, 0.0};
        break;
    case PartsMode::Series:
        v.parts = {0.7 * ohms, 0.3 * ohms};
        break;
    case PartsMode::Parallel:
        v.parts = {1.25 * ohms, 5.0 * ohms};
        break;
    }
    return v;
}

struct Modes {
    const char *name;
    PartsMode mode[kMaxPositions];
};

const Modes kModes[] = {
    {"single", {PartsMode::Single, PartsMode::Single, PartsMode::Single, PartsMode::Single}},
    {"series", {PartsMode::Series, PartsMode::Series, PartsMode::Series, PartsMode::Series}},
    {"parallel",
     {PartsMode::Parallel, PartsMode::Parallel, PartsMode::Parallel, PartsMode::Parallel}},
    {"mixed", {PartsMode::Series, PartsMode::Parallel, PartsMode::Single, PartsMode::Series}},
    {"mixed2", {PartsMode::Parallel, PartsMode::Series, PartsMode::Series, PartsMode::Single}},
};

struct NamedParasitics {
    const char *name;
    Parasitics p;
};

const NamedParasitics kParasitics[] = {
    {"ideal", {}},
    {"0402", DescribeCase(CaseSize::C0402).parasitics},
    {"1206", DescribeCase(CaseSize::C1206).parasitics},
    {"Ls", {1e-9, 0.0, 0.0}},
    {"Cp", {0.0, 0.1e-12, 0.0}},
    {"Cg", {0.0, 0.0, 0.1e-12}},
    {"largest", {kMaxLsH, kMaxCapacitanceF, kMaxCapacitanceF}},
};

const double kFrequencies[] = {1.0, 1e6, 1e9, 6e9, 1e11, 1e12};

// |S|² from the two models, as close as their roundings allow.
void ExpectSame(const PadPowers &got, const SParameters &want) {
    const auto near = [](double g, double w) { EXPECT_NEAR(g, w, 1e-9 * w + 1e-13); };
    near(got.s21, std::norm(want.s21));
    near(got.s11, std::norm(want.s11));
    near(got.s22, std::norm(want.s22));
}

TEST(PadLadder, AgreesWithTheNodalAnalysis) {
    for (Topology t : kAllTopologies) {
        const TopologyInfo &info = Describe(t);
        for (double z2 : {75.0, 50.0}) {
            if (!AdmitsImpedances(info, 75.0, z2))
                continue;
            const PadValues ideal = *DesignPad(t, 75.0, z2, 12.0);
            for (const Modes &modes : kModes) {
                BuiltPad pad;
                pad.topology = t;
                pad.z1 = 75.0;
                pad.z2 = z2;
                for (std::size_t i = 0; i < info.count; ++i)
                    pad.positions[i] = Build(ideal[i], modes.mode[i]);
                for (const NamedParasitics &p : kParasitics) {
                    pad.parasitics = p.p;
                    const PadLadder ladder(t, 75.0, z2, p.p);
                    const std::vector<double> f(std::begin(kFrequencies), std::end(kFrequencies));
                    const std::vector<SParameters> nodal = PadSweep(pad, f);
                    for (std::size_t k = 0; k < f.size(); ++k) {
                        SCOPED_TRACE(std::string(info.word) + " 75/" + std::to_string(int(z2)) +
                                     " " + modes.name + " " + p.name + " at " +
                                     std::to_string(f[k]) + " Hz");
                        ExpectSame(ladder.Solve(pad.positions, f[k]), nodal[k]);
                    }
                }
            }
        }
    }
}

// A balanced pad built from drawn parts: its bottom line's parts off from the top line's.
// With Cg the lines' mismatch turns some of the signal into common mode over the plane.
TEST(PadLadder, BalancedPadsWithLinesThatDiffer) {
    for (Topology t : {Topology::H, Topology::O}) {
        const TopologyInfo &info = Describe(t);
        const PadValues ideal = *DesignPad(t, 600.0, 150.0, 15.0);
        for (const Modes &modes : kModes) {
            BuiltPad pad;
            pad.topology = t;
            pad.z1 = 600.0;
            pad.z2 = 150.0;
            for (std::size_t i = 0; i < info.count; ++i)
                pad.positions[i] = Build(ideal[i], modes.mode[i]);
            for (const NamedParasitics &p : kParasitics) {
                pad.parasitics = p.p;
                PadCircuit circuit = PadCircuitOf(pad);
                // The bottom line 4 % high, its second parts 7 % low.
                for (PadCircuit::Part &part : circuit.parts) {
                    if (part.resistor == 1)
                        part.ohms *= part.part == 0 ? 1.04 : 0.93;
                }
                const std::vector<double> f(std::begin(kFrequencies), std::end(kFrequencies));
                const std::vector<SParameters> nodal =
                    CircuitSweep(circuit, p.p, pad.z1, pad.z2, f);
                const PadLadder ladder(t, pad.z1, pad.z2, p.p);
                for (std::size_t k = 0; k < f.size(); ++k) {
                    SCOPED_TRACE(std::string(info.word) + " " + modes.name + " " + p.name + " at " +
                                 std::to_string(f[k]) + " Hz");
                    const double w = AngularFrequency(f[k]);
                    PadResistorsY y{};
                    for (std::size_t i = 0; i < info.count; ++i) {
                        const PositionValue &v = pad.positions[i];
                        y[i][0] = ResistorAdmittances(v, p.p, w);
                        y[i][1] = info.positions[i].resistors == 2
                                      ? ResistorAdmittances(v.mode, v.parts[0] * 1.04,
                                                            v.parts[1] * 0.93, p.p, w)
                                      : y[i][0];
                    }
                    ExpectSame(ladder.Solve(y), nodal[k]);
                }
            }
        }
    }
}

// The search shares the product of the first arms between pads: that must be the very
// number a whole solve gives, or its bounds would not hold.
TEST(PadLadder, ArmByArmIsTheWholeSolveToTheLastBit) {
    for (Topology t : {Topology::Pi, Topology::BridgedT, Topology::MinLoss}) {
        const TopologyInfo &info = Describe(t);
        const double z2 = AdmitsImpedances(info, 50.0, 75.0) ? 75.0 : 50.0;
        const PadValues ideal = *DesignPad(t, 50.0, z2, 10.0);
        const Parasitics p = DescribeCase(CaseSize::C0603).parasitics;
        const PadLadder ladder(t, 50.0, z2, p);
        const double w = AngularFrequency(3e9);
        PadResistorsY y{};
        for (std::size_t i = 0; i < info.count; ++i)
            y[i][0] = y[i][1] = ResistorAdmittances(Build(ideal[i], PartsMode::Series), p, w);
        ChainMatrix m;
        const Shape &shape = ladder.shape();
        for (std::size_t a = 0; a < shape.count; ++a)
            ladder.ApplyArm(m, a, y[shape.arms[a].position]);
        const PadPowers arms = ladder.Close(m, shape.bridge ? &y[*shape.bridge][0] : nullptr);
        const PadPowers whole = ladder.Solve(y);
        EXPECT_EQ(arms.s21, whole.s21) << info.word;
        EXPECT_EQ(arms.s11, whole.s11) << info.word;
        EXPECT_EQ(arms.s22, whole.s22) << info.word;
    }
}

} // namespace

namespace {

// So near DC that Cg carries no current a double can hold, a balanced pad is its loop: the
// common mode over the plane must not turn into a division by nothing.
TEST(PadLadder, BalancedPadsSoNearDcThatCgIsNothing) {
    for (Topology t : {Topology::H, Topology::O}) {
        const TopologyInfo &info = Describe(t);
        const PadValues ideal = *DesignPad(t, 600.0, 150.0, 15.0);
        std::array<PositionValue, kMaxPositions> positions{};
        for (std::size_t i = 0; i < info.count; ++i)
            positions[i] = Build(ideal[i], PartsMode::Series);
        const PadLadder loop(t, 600.0, 150.0, {});
        const PadLadder plane(t, 600.0, 150.0, DescribeCase(CaseSize::C1206).parasitics);
        const PadPowers dc = loop.Solve(positions, 1.0);
        for (double f : {1e-300, 1e-310}) {
            const PadPowers p = plane.Solve(positions, f);
            EXPECT_NEAR(p.s21, dc.s21, 1e-12 * dc.s21) << info.word << " at " << f;
            EXPECT_NEAR(p.s11, dc.s11, 1e-12 * dc.s11 + 1e-20) << info.word << " at " << f;
        }
    }
}

} // namespace
