// The topology descriptions, their design functions and the one network model, each checked
// against what the test works out on its own: a nodal analysis of the pad's circuit as the
// test draws it, and the closed forms of the pad dialogs.
#include "calc/calcu.h"
#include "calc/padtext.h"
#include "calc/stdvalues.h"
#include "calc/topology.h"
#include "calc/twoport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Name(const ::testing::TestParamInfo<Topology> &info) {
    return Describe(info.param).id;
}

class Description : public ::testing::TestWithParam<Topology> {};

TEST_P(Description, PositionsNamedInOrderAndMirroredEndForEnd) {
    const TopologyInfo &info = Describe(GetParam());
    EXPECT_EQ(info.topology, GetParam());
    ASSERT_GE(info.count, 2u);
    ASSERT_LE(info.count, kMaxPositions);
    EXPECT_EQ(TopologyFromWord(info.word), GetParam());
    std::string upper = info.word;
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(TopologyFromWord(upper), GetParam());
    for (std::size_t i = 0; i < info.count; ++i) {
        const PositionInfo &p = info.positions[i];
        EXPECT_EQ(std::string(p.name), "R" + std::to_string(i + 1));
        ASSERT_LT(p.mirror, info.count) << p.name;
        const PositionInfo &m = info.positions[p.mirror];
        EXPECT_EQ(m.mirror, i) << p.name;
        EXPECT_EQ(m.role, p.role) << p.name;
        EXPECT_EQ(m.resistors, p.resistors) << p.name;
        // Turned end for end, input and output change places; the middle, and the side of the
        // higher or the lower impedance, stay.
        const Side opposite = p.side == Side::Input    ? Side::Output
                              : p.side == Side::Output ? Side::Input
                                                       : p.side;
        EXPECT_EQ(m.side, opposite) << p.name;
        EXPECT_TRUE(p.resistors == 1 || p.resistors == 2) << p.name;
    }
}

TEST_P(Description, ShapeUsesEveryPositionOnceInItsRole) {
    const TopologyInfo &info = Describe(GetParam());
    for (double z2 : {50.0, 75.0, 20.0}) {
        const Shape shape = ShapeOf(GetParam(), 50.0, z2);
        std::multiset<std::size_t> used;
        for (std::size_t k = 0; k < shape.count; ++k) {
            const Arm &arm = shape.arms[k];
            used.insert(arm.position);
            ASSERT_LT(arm.position, info.count);
            const Role role = info.positions[arm.position].role;
            EXPECT_EQ(arm.kind == ArmKind::Shunt, role == Role::Shunt)
                << info.positions[arm.position].name;
        }
        if (shape.bridge) {
            used.insert(*shape.bridge);
            EXPECT_EQ(info.positions[*shape.bridge].role, Role::Bridge);
        }
        EXPECT_EQ(used.size(), info.count);
        EXPECT_EQ(std::set<std::size_t>(used.begin(), used.end()).size(), info.count);
    }
}

INSTANTIATE_TEST_SUITE_P(Every, Description, ::testing::ValuesIn(kAllTopologies), Name);

// --- An independent nodal analysis ------------------------------------------------------------

// Nodes 1..n; node 0 is ground, and the return line of a balanced pad's input.
struct Resistor {
    int a;
    int b;
    double r;
    std::size_t position; // whose resistor it is
};

struct Port {
    int plus;
    int minus;
};

// A source of EMF e and resistance zs across one port, a load of zl across the other. Worked in
// extended precision: a resistor near 0 (a T pad at its least loss) makes the system stiff.
std::vector<double> Solve(int nodes, std::vector<Resistor> rs, Port source, double zs, double e,
                          Port load, double zl) {
    rs.push_back({source.plus, source.minus, zs, kMaxPositions});
    rs.push_back({load.plus, load.minus, zl, kMaxPositions});
    std::vector<std::vector<long double>> m(nodes, std::vector<long double>(nodes + 1, 0.0L));
    for (const Resistor &x : rs) {
        const long double g = 1.0L / x.r;
        if (x.a > 0)
            m[x.a - 1][x.a - 1] += g;
        if (x.b > 0)
            m[x.b - 1][x.b - 1] += g;
        if (x.a > 0 && x.b > 0) {
            m[x.a - 1][x.b - 1] -= g;
            m[x.b - 1][x.a - 1] -= g;
        }
    }
    // The source as its Norton equivalent.
    if (source.plus > 0)
        m[source.plus - 1][nodes] += static_cast<long double>(e) / zs;
    if (source.minus > 0)
        m[source.minus - 1][nodes] -= static_cast<long double>(e) / zs;
    for (int c = 0; c < nodes; ++c) {
        int pivot = c;
        for (int r = c + 1; r < nodes; ++r) {
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c]))
                pivot = r;
        }
        std::swap(m[c], m[pivot]);
        for (int r = 0; r < nodes; ++r) {
            if (r == c)
                continue;
            const long double f = m[r][c] / m[c][c];
            for (int k = c; k <= nodes; ++k)
                m[r][k] -= f * m[c][k];
        }
    }
    std::vector<double> v(nodes + 1, 0.0);
    for (int r = 0; r < nodes; ++r)
        v[r + 1] = static_cast<double>(m[r][nodes] / m[r][r]);
    return v;
}

// The circuit of each pad as this test draws it. A balanced pad's input return is ground;
// its output floats.
struct Circuit {
    int nodes;
    Port in;
    Port out;
    std::vector<Resistor> resistors;
};

Circuit Draw(Topology t, const PadValues &r, double z1, double z2) {
    switch (t) {
    case Topology::Pi:
        return {2, {1, 0}, {2, 0}, {{1, 0, r[0], 0}, {1, 2, r[1], 1}, {2, 0, r[2], 2}}};
    case Topology::T:
        return {3, {1, 0}, {3, 0}, {{1, 2, r[0], 0}, {2, 0, r[1], 1}, {2, 3, r[2], 2}}};
    case Topology::BridgedT:
        // Input 1, junction 2, output 3.
        return {3,
                {1, 0},
                {3, 0},
                {{1, 2, r[0], 0}, {2, 3, r[1], 1}, {1, 3, r[2], 2}, {2, 0, r[3], 3}}};
    case Topology::H:
        // In + 1 and - 0, the shunt between 2 and 3, out + 4 and - 5.
        return {
            5,
            {1, 0},
            {4, 5},
            {{1, 2, r[0], 0}, {0, 3, r[0], 0}, {2, 3, r[1], 1}, {2, 4, r[2], 2}, {3, 5, r[2], 2}}};
    case Topology::O:
        // In + 1 and - 0, out + 2 and - 3.
        return {3,
                {1, 0},
                {2, 3},
                {{1, 0, r[0], 0}, {1, 2, r[1], 1}, {0, 3, r[1], 1}, {2, 3, r[2], 2}}};
    case Topology::MinLoss:
        // The series resistor on the higher impedance's side.
        if (z1 > z2)
            return {2, {1, 0}, {2, 0}, {{1, 2, r[0], 0}, {2, 0, r[1], 1}}};
        return {2, {1, 0}, {2, 0}, {{1, 0, r[1], 1}, {1, 2, r[0], 0}}};
    }
    return {};
}

struct Measured {
    double loss_db;
    double zin;
    double zout;
    PadValues watts; // in the resistors of a position together, for one watt available
};

double Across(const std::vector<double> &v, Port p) {
    return v[p.plus] - v[p.minus];
}

Measured Measure(Topology t, const PadValues &r, double z1, double z2) {
    const Circuit c = Draw(t, r, z1, z2);
    const double e = 2.0 * std::sqrt(z1); // one watt available
    const std::vector<double> fwd = Solve(c.nodes, c.resistors, c.in, z1, e, c.out, z2);
    const double eBack = 2.0 * std::sqrt(z2);
    const std::vector<double> back = Solve(c.nodes, c.resistors, c.out, z2, eBack, c.in, z1);
    Measured m{};
    const double vOut = Across(fwd, c.out), vIn = Across(fwd, c.in);
    m.loss_db = 10.0 * std::log10(1.0 / (vOut * vOut / z2));
    m.zin = vIn / ((e - vIn) / z1);
    const double vBack = Across(back, c.out);
    m.zout = vBack / ((eBack - vBack) / z2);
    for (const Resistor &x : c.resistors) {
        const double drop = fwd[x.a] - fwd[x.b];
        m.watts[x.position] += drop * drop / x.r;
    }
    return m;
}

// Any values, not only designed ones: the model against the drawing, figure by figure.
TEST(NetworkModel, AgreesWithNodalAnalysisForUnevenPads) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> decades(0.0, 6.0);
    const auto resistor = [&] { return std::pow(10.0, decades(random)); };
    for (Topology t : kAllTopologies) {
        const TopologyInfo &info = Describe(t);
        int compared = 0;
        for (int trial = 0; trial < 200; ++trial) {
            const double z1 = resistor();
            const double z2 = trial % 2 ? z1 : resistor();
            PadValues r{};
            for (std::size_t i = 0; i < info.count; ++i)
                r[i] = resistor();
            const Measured m = Measure(t, r, z1, z2);
            const Shape shape = ShapeOf(t, z1, z2);
            const Ports ports(z1, z2);
            const PortFigures f = Terminate(PadMatrix(shape, ElementValues(info, r)), ports);
            // A balanced pad's output is the difference of two node voltages near half the
            // input's: past 80 dB the drawing's own rounding outgrows the comparison.
            if (info.balanced && m.loss_db > 80.0)
                continue;
            ++compared;
            SCOPED_TRACE(::testing::Message()
                         << info.word << " Z " << z1 << "/" << z2 << " R " << r[0] << ", " << r[1]
                         << ", " << r[2] << ", " << r[3]);
            EXPECT_NEAR(f.loss_db, m.loss_db, 1e-9);
            EXPECT_NEAR(f.zin_ohms / m.zin, 1.0, 1e-10);
            EXPECT_NEAR(f.zout_ohms / m.zout, 1.0, 1e-10);
            const double gamma = std::fabs((m.zin - z1) / (m.zin + z1));
            const double gammaOut = std::fabs((m.zout - z2) / (m.zout + z2));
            EXPECT_NEAR(f.return_loss_in_db, -20.0 * std::log10(gamma), 1e-6);
            EXPECT_NEAR(f.return_loss_out_db, -20.0 * std::log10(gammaOut), 1e-6);
            EXPECT_NEAR(f.vswr_in / ((1.0 + gamma) / (1.0 - gamma)), 1.0, 1e-7);
            EXPECT_NEAR(f.vswr_out / ((1.0 + gammaOut) / (1.0 - gammaOut)), 1.0, 1e-7);
            const PadValues watts = DissipationPerWatt(info, shape, r, ports);
            for (std::size_t i = 0; i < info.count; ++i) {
                EXPECT_NEAR(watts[i] * info.positions[i].resistors / m.watts[i], 1.0, 1e-9)
                    << info.positions[i].name;
            }
        }
        EXPECT_GT(compared, 120) << info.word;
    }
}

struct DesignCase {
    Topology topology;
    double z1;
    double z2;
    double loss_db;
};

std::ostream &operator<<(std::ostream &os, const DesignCase &c) {
    return os << Describe(c.topology).word << " " << c.z1 << "/" << c.z2 << " Ω " << c.loss_db
              << " dB";
}

class Design : public ::testing::TestWithParam<DesignCase> {};

// The designed pad, built exactly, has the loss asked for and is matched at both ports.
TEST_P(Design, MatchesBothPortsAtTheLoss) {
    const DesignCase &c = GetParam();
    const std::optional<PadValues> r = DesignPad(c.topology, c.z1, c.z2, c.loss_db);
    ASSERT_TRUE(r.has_value());
    const Measured m = Measure(c.topology, *r, c.z1, c.z2);
    EXPECT_NEAR(m.loss_db, c.loss_db, 1e-9 * std::max(1.0, c.loss_db));
    EXPECT_NEAR(m.zin / c.z1, 1.0, 1e-9);
    EXPECT_NEAR(m.zout / c.z2, 1.0, 1e-9);
    // The model agrees with the drawing.
    const TopologyInfo &info = Describe(c.topology);
    const PortFigures f = Terminate(
        PadMatrix(ShapeOf(c.topology, c.z1, c.z2), ElementValues(info, *r)), Ports(c.z1, c.z2));
    EXPECT_NEAR(f.loss_db, m.loss_db, 1e-9 * std::max(1.0, c.loss_db));
    EXPECT_NEAR(f.zin_ohms / m.zin, 1.0, 1e-9);
    EXPECT_NEAR(f.zout_ohms / m.zout, 1.0, 1e-9);
}

// Lmin between 75 Ω and 50 Ω, and between 600 Ω and 150 Ω.
const double kLmin75 = MinimumLossDb(75, 50);
const double kLmin600 = MinimumLossDb(600, 150);

const DesignCase kDesignCases[] = {
    {Topology::Pi, 50, 50, 10},
    {Topology::Pi, 50, 50, 0.5},
    {Topology::Pi, 600, 600, 40},
    {Topology::Pi, 1, 1, 3},
    {Topology::Pi, 50, 75, 10},
    {Topology::Pi, 75, 50, 10},
    {Topology::Pi, 600, 150, 30},
    {Topology::Pi, 75, 50, kLmin75 + 0.01},
    {Topology::Pi, 50, 75, kLmin75 *(1 + 1e-9)},
    {Topology::T, 50, 50, 10},
    {Topology::T, 75, 75, 0.1},
    {Topology::T, 600, 600, 60},
    {Topology::T, 1e6, 1e6, 20},
    {Topology::T, 50, 75, 6},
    {Topology::T, 150, 600, 20},
    {Topology::T, 75, 50, kLmin75 + 0.01},
    {Topology::T, 600, 150, kLmin600 *(1 + 1e-9)},
    {Topology::BridgedT, 50, 50, 20},
    {Topology::BridgedT, 600, 600, 6},
    {Topology::BridgedT, 75, 75, 0.2},
    {Topology::BridgedT, 50, 50, 60},
    {Topology::H, 600, 600, 20},
    {Topology::H, 600, 150, 15},
    {Topology::H, 150, 600, kLmin600 + 0.01},
    {Topology::O, 600, 600, 20},
    {Topology::O, 600, 150, 12},
    {Topology::O, 50, 75, kLmin75 *(1 + 1e-9)},
    {Topology::MinLoss, 75, 50, kLmin75},
    {Topology::MinLoss, 50, 75, kLmin75},
    {Topology::MinLoss, 600, 150, kLmin600},
    {Topology::MinLoss, 1e6, 1, MinimumLossDb(1e6, 1)},
};

INSTANTIATE_TEST_SUITE_P(Cases, Design, ::testing::ValuesIn(kDesignCases));

TEST(Design, EqualImpedancesGiveTheDialogsClosedFormsBitForBit) {
    for (double z : {50.0, 75.0, 600.0, 1.0}) {
        for (double loss : {0.5, 3.0, 10.0, 15.9, 20.0, 60.0}) {
            const PiPad pi = PiPadResistors(z, -loss);
            const TPad t = TPadResistors(z, -loss);
            EXPECT_EQ(DesignPad(Topology::Pi, z, z, loss),
                      (PadValues{pi.shunt, pi.series, pi.shunt, 0}));
            EXPECT_EQ(DesignPad(Topology::T, z, z, loss),
                      (PadValues{t.series, t.shunt, t.series, 0}));
        }
    }
    // A ratio that rounds to 1, or to 0 under a division, gives no pad, and nothing thrown.
    EXPECT_FALSE(DesignPad(Topology::Pi, 50, 50, 1e-300).has_value());
    EXPECT_FALSE(DesignPad(Topology::T, 50, 50, 1e-300).has_value());
    EXPECT_FALSE(DesignPad(Topology::Pi, 50, 50, 1e6).has_value());
    // The T pad's shunt just goes to 0 there.
    EXPECT_EQ(DesignPad(Topology::T, 50, 50, 1e6), (PadValues{50, 0, 50, 0}));
}

// --- The search over every position ------------------------------------------------------------

// Searched on its own, each position can take a value its mirror does not: the symmetric builds
// are among the combinations, so the best found is at least as close to the loss.
TEST(Search, EveryPositionOnItsOwnContainsTheSymmetricBuilds) {
    for (Topology t : kAllTopologies) {
        const TopologyInfo &info = Describe(t);
        if (info.impedances == Impedances::UnequalOnly)
            continue;
        std::size_t groups = 0;
        for (std::size_t i = 0; i < info.count; ++i)
            groups += info.positions[i].mirror >= i;
        for (bool pairs : {false, true}) {
            SCOPED_TRACE(std::string(info.word) + (pairs ? " pairs" : ""));
            PadRequest q;
            q.topology = t;
            q.pairs = pairs;
            q.loss_db = 6.0;
            q.z1 = 75.0;
            q.top = 100000;
            q.symmetric = true;
            const PadSearch symmetric = FindStandardPads(q);
            q.symmetric = false;
            const PadSearch each = FindStandardPads(q);
            ASSERT_TRUE(symmetric.ok() && each.ok());
            const auto power = [](std::size_t base, std::size_t n) {
                std::size_t x = 1;
                while (n--)
                    x *= base;
                return x;
            };
            const std::size_t per = pairs ? 8 : 4;
            EXPECT_EQ(symmetric.choices.size(), power(per, groups));
            EXPECT_EQ(each.choices.size(), power(per, info.count));
            const auto same = [&](const PadChoice &a, const PadChoice &b) {
                for (std::size_t i = 0; i < info.count; ++i) {
                    if (a.positions[i].ohms != b.positions[i].ohms)
                        return false;
                }
                return true;
            };
            for (const PadChoice &s : symmetric.choices) {
                for (std::size_t i = 0; i < info.count; ++i)
                    EXPECT_EQ(s.positions[i].ohms, s.positions[info.positions[i].mirror].ohms);
                const auto found = std::find_if(each.choices.begin(), each.choices.end(),
                                                [&](const PadChoice &c) { return same(c, s); });
                ASSERT_NE(found, each.choices.end()) << FormatPosition(s.positions[0]);
                EXPECT_EQ(found->loss_db, s.loss_db);
                EXPECT_EQ(found->WorseReturnLossDb(), s.WorseReturnLossDb());
                EXPECT_EQ(found->loss_min_db, s.loss_min_db);
            }
            EXPECT_LE(std::fabs(each.choices[0].loss_error_db),
                      std::fabs(symmetric.choices[0].loss_error_db) + kLossWindowDb);
        }
    }
}

TEST(ESeries, NamesListedAsTheHelpWritesThem) {
    EXPECT_EQ(SeriesNameList(", ", " or ", kDefaultSeries, " (default)"),
              "E6, E12, E24 (default), E48, E96 or E192");
    EXPECT_EQ(SeriesNameList(", ", ", "), "E6, E12, E24, E48, E96, E192");
}

} // namespace
