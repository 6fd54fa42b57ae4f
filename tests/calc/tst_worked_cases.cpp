// Worked cases of every topology, searched with every position on its own, against
// tools/reference/make_topology_reference.py: the same rules worked out independently, with
// exact fractions for the parts and the networks (nodal analysis, the balanced pads floating)
// and 50-digit decimals for the roots and logarithms. The tables below are its output.
#include "calc/padtext.h"
#include "calc/stdvalues.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>

namespace {

// One position's expected parts. Single uses first, with second 0.0 in the tables, while Series
// and Parallel use both values. They are compared with EXPECT_EQ, so the tables must hold the
// series values exactly as the search returns them.
struct Build {
    PartsMode mode;
    double first;
    double second;
};

// One expected entry in a ranked search. The inputs come first, then the parts at that rank and
// the figures the search must report for them.
struct WorkedCase {
    Topology topology;
    double z1;
    double z2;
    double loss; // 0: none asked (the minimum-loss pad)
    ESeries series;
    // With pairs, a position may be two parts in series or in parallel. The table notes count 64
    // combinations for three positions singly and 512 with pairs, 4³ and 8³. The bridged-T's four
    // positions give 256 and 4096, and the two-position min-loss pad gives 16 and 64.
    bool pairs;
    // The rank is 1-based: rank 1 is s.choices[0].
    int rank;
    // A case holds kMaxPositions builds, but CheckRanked compares only Describe(topology).count of
    // them. The trailing Single 0/0 entries of three- and two-position pads are never checked.
    std::array<Build, kMaxPositions> builds;
    // loss_db is the loss the chosen parts give, not the loss asked. For the first pi case it is
    // 10.05398306891 dB against 10 asked.
    double loss_db;
    double return_loss_in_db;
    double return_loss_out_db;
    // loss_min_db and loss_max_db bracket loss_db in every row. For the first pi case they are
    // 9.6067 and 10.5193 dB around 10.0540 dB.
    double loss_min_db;
    double loss_max_db;
};

// This lets gtest print a parameter as topology word, impedances, loss, series, "pairs" when set,
// and rank. Failing instances of Ranked and ClassicRanked are then readable.
std::ostream &operator<<(std::ostream &os, const WorkedCase &c) {
    return os << Describe(c.topology).word << " " << c.z1 << "->" << c.z2 << " Ω " << c.loss
              << " dB " << SeriesName(c.series) << (c.pairs ? " pairs" : "") << " #" << c.rank;
}

// Only the fields the cases vary are set, and every other PadRequest field keeps its default.
// symmetric picks the search: Ranked passes false and ClassicRanked passes true.
PadRequest Request(Topology topology, double z1, double z2, double loss, ESeries series, bool pairs,
                   bool symmetric) {
    PadRequest q;
    q.topology = topology;
    q.z1 = z1;
    q.z2 = z2;
    q.loss_db = loss;
    q.series = series;
    q.pairs = pairs;
    q.symmetric = symmetric;
    return q;
}

// Mode and both part values must match exactly. FormatPosition shows the whole position when they
// do not.
void ExpectBuild(const PositionValue &v, const Build &b) {
    EXPECT_EQ(v.mode, b.mode) << FormatPosition(v);
    EXPECT_EQ(v.parts[0], b.first) << FormatPosition(v);
    EXPECT_EQ(v.parts[1], b.second) << FormatPosition(v);
}

// Return losses above 100 dB come from reflections near 1e-5 and below: a double's rounding
// shows in their ninth digit.
void ExpectReturnLoss(double got, double expected) {
    // For example, a 120 dB expectation gets 1.2e-5 dB of slack, and a 30 dB one gets 3e-8 dB.
    EXPECT_NEAR(got, expected, expected > 100 ? 1e-7 * expected : 1e-9 * expected);
}

// CheckRanked runs the standard-value search, takes the choice at the case's rank and compares its
// parts and every reported figure with the table.
void CheckRanked(const WorkedCase &c, bool symmetric) {
    const PadSearch s =
        FindStandardPads(Request(c.topology, c.z1, c.z2, c.loss, c.series, c.pairs, symmetric));
    // The request is rebuilt only so DescribeProblem can say why the search failed.
    ASSERT_TRUE(s.ok()) << DescribeProblem(
        Request(c.topology, c.z1, c.z2, c.loss, c.series, c.pairs, symmetric), s.problem);
    // ASSERT_GE stops before indexing when the search returns fewer choices than the rank needs.
    ASSERT_GE(s.choices.size(), static_cast<std::size_t>(c.rank));
    const PadChoice &got = s.choices[static_cast<std::size_t>(c.rank - 1)];
    const TopologyInfo &info = Describe(c.topology);
    // Each position is traced by its name, so a mismatch says which resistor differs.
    for (std::size_t i = 0; i < info.count; ++i) {
        SCOPED_TRACE(info.positions[i].name);
        ExpectBuild(got.positions[i], c.builds[i]);
    }
    EXPECT_NEAR(got.loss_db, c.loss_db, 1e-9 * c.loss_db);
    // The error must equal the achieved loss minus the search's target. For the first pi case that
    // is 10.05398306891 − 10 = 0.05398306891 dB.
    EXPECT_NEAR(got.loss_error_db, c.loss_db - s.loss_db, 1e-9 * c.loss_db);
    ExpectReturnLoss(got.return_loss_in_db, c.return_loss_in_db);
    ExpectReturnLoss(got.return_loss_out_db, c.return_loss_out_db);
    // The bounds' slack scales with the achieved loss, not with the bounds themselves. In the
    // min-loss rows, loss_db is the achieved loss, never the 0 asked, so the slack stays above
    // zero.
    EXPECT_NEAR(got.loss_min_db, c.loss_min_db, 1e-9 * c.loss_db);
    EXPECT_NEAR(got.loss_max_db, c.loss_max_db, 1e-9 * c.loss_db);
}

class Ranked : public ::testing::TestWithParam<WorkedCase> {};

// Ranked searches with symmetric false, so R1 and R3 may differ: the 100 kΩ pi ranks
// 150k/120k/180k first.
TEST_P(Ranked, AsTheReferenceRanksThem) {
    CheckRanked(GetParam(), false);
}

// clang-format off
const WorkedCase kRanked[] = {

    // topology, Z1, Z2, loss (0: none asked, the minimum), series, pairs, rank, builds,
    // loss, return loss in, return loss out, loss min, loss max. 1e300 is an infinite return
    // loss (a perfect match).
    // pi 50->50 10 dB E24: 64 combinations; as the symmetric reference
    {Topology::Pi, 50.0, 50.0, 10.0, ESeries::E24, false, 1, {{{PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 68.0, 0.0}, {PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.05398306891, 32.5829484244495, 32.5829484244495, 9.60665157832512, 10.5193387818247},
    {Topology::Pi, 50.0, 50.0, 10.0, ESeries::E24, false, 2, {{{PartsMode::Single, 100.0, 0.0}, {PartsMode::Single, 75.0, 0.0}, {PartsMode::Single, 100.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0690038688402, 34.1514035219587, 34.1514035219587, 9.62548801564876, 10.5291304271826},
    {Topology::Pi, 50.0, 50.0, 10.0, ESeries::E24, false, 3, {{{PartsMode::Single, 110.0, 0.0}, {PartsMode::Single, 82.0, 0.0}, {PartsMode::Single, 110.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0742383161518, 24.2276520286363, 24.2276520286363, 9.63557530222113, 10.5280863084284},
    // pi 75->75 3 dB E96 pairs: 512 combinations; as the symmetric reference
    {Topology::Pi, 75.0, 75.0, 3.0, ESeries::E96, true, 1, {{{PartsMode::Parallel, 442.0, 57600.0}, {PartsMode::Series, 22.1, 4.32}, {PartsMode::Parallel, 442.0, 57600.0}, {PartsMode::Single, 0.0, 0.0}}}, 2.99977246660593, 119.834039205196, 119.834039205196, 2.9702122067348, 3.02962128679132},
    {Topology::Pi, 75.0, 75.0, 3.0, ESeries::E96, true, 2, {{{PartsMode::Series, 412.0, 26.7}, {PartsMode::Parallel, 28.7, 332.0}, {PartsMode::Series, 412.0, 26.7}, {PartsMode::Single, 0.0, 0.0}}}, 2.99934768256727, 114.774860900002, 114.774860900002, 2.96979153356512, 3.02919235142867},
    {Topology::Pi, 75.0, 75.0, 3.0, ESeries::E96, true, 3, {{{PartsMode::Parallel, 442.0, 57600.0}, {PartsMode::Series, 22.1, 4.32}, {PartsMode::Series, 432.0, 6.65}, {PartsMode::Single, 0.0, 0.0}}}, 2.99974553726316, 125.438556876601, 113.634282257295, 2.97018554243748, 3.02959408779283},
    // pi 50->75 10 dB E24: 64 combinations
    {Topology::Pi, 50.0, 75.0, 10.0, ESeries::E24, false, 1, {{{PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 180.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.98863986643612, 25.2881387394958, 38.138990529574, 9.55682296543203, 10.4366671330555},
    {Topology::Pi, 50.0, 75.0, 10.0, ESeries::E24, false, 2, {{{PartsMode::Single, 68.0, 0.0}, {PartsMode::Single, 82.0, 0.0}, {PartsMode::Single, 220.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0156321361835, 26.6292627484289, 41.1271799746442, 9.58456670858218, 10.4638705657271},
    {Topology::Pi, 50.0, 75.0, 10.0, ESeries::E24, false, 3, {{{PartsMode::Single, 68.0, 0.0}, {PartsMode::Single, 75.0, 0.0}, {PartsMode::Single, 180.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.95631621565729, 24.5374552583972, 23.7371657344241, 9.52247772791982, 10.4086278679207},
    // pi 75->50 10 dB E24: 64 combinations
    {Topology::Pi, 75.0, 50.0, 10.0, ESeries::E24, false, 1, {{{PartsMode::Single, 180.0, 0.0}, {PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.98863986643612, 38.138990529574, 25.2881387394958, 9.55682296543203, 10.4366671330555},
    {Topology::Pi, 75.0, 50.0, 10.0, ESeries::E24, false, 2, {{{PartsMode::Single, 220.0, 0.0}, {PartsMode::Single, 82.0, 0.0}, {PartsMode::Single, 68.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0156321361835, 41.1271799746442, 26.6292627484289, 9.58456670858218, 10.4638705657271},
    {Topology::Pi, 75.0, 50.0, 10.0, ESeries::E24, false, 3, {{{PartsMode::Single, 180.0, 0.0}, {PartsMode::Single, 75.0, 0.0}, {PartsMode::Single, 68.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.95631621565729, 23.7371657344241, 24.5374552583972, 9.52247772791982, 10.4086278679207},
    // pi 75->50 6 dB E96 pairs: 512 combinations
    {Topology::Pi, 75.0, 50.0, 6.0, ESeries::E96, true, 1, {{{PartsMode::Series, 2370.0, 16.9}, {PartsMode::Parallel, 71.5, 127.0}, {PartsMode::Parallel, 86.6, 90900.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.99989306805902, 121.64950110303, 119.643197623464, 5.94717568278573, 6.0530331271308},
    {Topology::Pi, 75.0, 50.0, 6.0, ESeries::E96, true, 2, {{{PartsMode::Parallel, 2490.0, 57600.0}, {PartsMode::Parallel, 71.5, 127.0}, {PartsMode::Parallel, 86.6, 90900.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.99989765503195, 117.360373055161, 120.82605648731, 5.94718021530645, 6.05303776954783},
    {Topology::Pi, 75.0, 50.0, 6.0, ESeries::E96, true, 3, {{{PartsMode::Series, 2370.0, 16.9}, {PartsMode::Parallel, 52.3, 365.0}, {PartsMode::Parallel, 86.6, 90900.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.99987428188727, 110.878450493341, 126.68106424474, 5.94715704473013, 6.0530141932341},
    // pi 75->50 5.75 dB E48: 64 combinations; just above Lmin: the input shunt near 21 kOhm
    {Topology::Pi, 75.0, 50.0, 5.75, ESeries::E48, false, 1, {{{PartsMode::Single, 21500.0, 0.0}, {PartsMode::Single, 44.2, 0.0}, {PartsMode::Single, 86.6, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.78666229660102, 47.5522365405509, 58.9662769645856, 5.68595931813205, 5.88895652671472},
    {Topology::Pi, 75.0, 50.0, 5.75, ESeries::E48, false, 2, {{{PartsMode::Single, 22600.0, 0.0}, {PartsMode::Single, 44.2, 0.0}, {PartsMode::Single, 86.6, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.78592179416382, 47.3766159078178, 58.795238797559, 5.68523643273137, 5.88819774659694},
    {Topology::Pi, 75.0, 50.0, 5.75, ESeries::E48, false, 3, {{{PartsMode::Single, 19600.0, 0.0}, {PartsMode::Single, 44.2, 0.0}, {PartsMode::Single, 86.6, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.78813693112389, 47.9128654235043, 59.317208405091, 5.68739887450348, 5.89046755460511},
    // pi 100000->100000 10 dB E12: 64 combinations; 150k/120k/150k reflects exactly 1/10
    {Topology::Pi, 100000.0, 100000.0, 10.0, ESeries::E12, false, 1, {{{PartsMode::Single, 150000.0, 0.0}, {PartsMode::Single, 120000.0, 0.0}, {PartsMode::Single, 180000.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0120470113837, 20.4696219169905, 25.5750720190566, 9.12988599758089, 10.9729268907448},
    {Topology::Pi, 100000.0, 100000.0, 10.0, ESeries::E12, false, 2, {{{PartsMode::Single, 180000.0, 0.0}, {PartsMode::Single, 120000.0, 0.0}, {PartsMode::Single, 150000.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0120470113837, 25.5750720190566, 20.4696219169905, 9.12988599758089, 10.9729268907448},
    {Topology::Pi, 100000.0, 100000.0, 10.0, ESeries::E12, false, 3, {{{PartsMode::Single, 180000.0, 0.0}, {PartsMode::Single, 150000.0, 0.0}, {PartsMode::Single, 220000.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.108481352404, 44.0005853310754, 27.7423181982183, 9.23250047633516, 11.051648385064},
    // t 50->50 6 dB E12 pairs: 512 combinations; as the symmetric reference
    {Topology::T, 50.0, 50.0, 6.0, ESeries::E12, true, 1, {{{PartsMode::Parallel, 18.0, 220.0}, {PartsMode::Parallel, 68.0, 4700.0}, {PartsMode::Parallel, 18.0, 220.0}, {PartsMode::Single, 0.0, 0.0}}}, 6.00002072845833, 65.105997487806, 65.105997487806, 5.44640976019028, 6.60572834911817},
    {Topology::T, 50.0, 50.0, 6.0, ESeries::E12, true, 2, {{{PartsMode::Series, 8.2, 8.2}, {PartsMode::Parallel, 120.0, 150.0}, {PartsMode::Series, 12.0, 4.7}, {PartsMode::Single, 0.0, 0.0}}}, 6.00030335155219, 51.7338532518116, 69.5047741020413, 5.44692427718339, 6.60590397657707},
    {Topology::T, 50.0, 50.0, 6.0, ESeries::E12, true, 3, {{{PartsMode::Series, 12.0, 4.7}, {PartsMode::Parallel, 120.0, 150.0}, {PartsMode::Series, 8.2, 8.2}, {PartsMode::Single, 0.0, 0.0}}}, 6.00030335155219, 69.5047741020413, 51.7338532518116, 5.44692427718339, 6.60590397657707},
    // t 600->600 20 dB E48: 64 combinations; as the symmetric reference
    {Topology::T, 600.0, 600.0, 20.0, ESeries::E48, false, 1, {{{PartsMode::Single, 536.0, 0.0}, {PartsMode::Single, 133.0, 0.0}, {PartsMode::Single, 536.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 19.9818691598186, 27.1564634085675, 27.1564634085675, 19.693991579954, 20.2723194221927},
    {Topology::T, 600.0, 600.0, 20.0, ESeries::E48, false, 2, {{{PartsMode::Single, 464.0, 0.0}, {PartsMode::Single, 115.0, 0.0}, {PartsMode::Single, 464.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 19.9799363578095, 31.1855041403443, 31.1855041403443, 19.7003728539409, 20.262200536717},
    {Topology::T, 600.0, 600.0, 20.0, ESeries::E48, false, 3, {{{PartsMode::Single, 487.0, 0.0}, {PartsMode::Single, 127.0, 0.0}, {PartsMode::Single, 536.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 19.9608882638651, 59.7971584893656, 28.006610350211, 19.6758436063139, 20.2485485101376},
    // t 75->50 10 dB E24: 64 combinations
    {Topology::T, 75.0, 50.0, 10.0, ESeries::E24, false, 1, {{{PartsMode::Single, 43.0, 0.0}, {PartsMode::Single, 43.0, 0.0}, {PartsMode::Single, 22.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0063458476442, 29.1083706075447, 29.3802989260273, 9.57188356819793, 10.4577232553612},
    {Topology::T, 75.0, 50.0, 10.0, ESeries::E24, false, 2, {{{PartsMode::Single, 56.0, 0.0}, {PartsMode::Single, 51.0, 0.0}, {PartsMode::Single, 22.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0144049795254, 23.4170957780291, 21.9261357609655, 9.57576104307959, 10.46874599493},
    {Topology::T, 75.0, 50.0, 10.0, ESeries::E24, false, 3, {{{PartsMode::Single, 56.0, 0.0}, {PartsMode::Single, 47.0, 0.0}, {PartsMode::Single, 18.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0276213801823, 25.1354680176334, 31.9564726216605, 9.59397190321554, 10.4771319505751},
    // t 50->75 12 dB E96 pairs: 512 combinations
    {Topology::T, 50.0, 75.0, 12.0, ESeries::E96, true, 1, {{{PartsMode::Series, 22.6, 1.3}, {PartsMode::Parallel, 63.4, 68.1}, {PartsMode::Parallel, 52.3, 82500.0}, {PartsMode::Single, 0.0, 0.0}}}, 12.0006658314604, 109.584799915689, 119.633786053392, 11.898965755976, 12.1030721620208},
    {Topology::T, 50.0, 75.0, 12.0, ESeries::E96, true, 2, {{{PartsMode::Series, 22.6, 1.3}, {PartsMode::Parallel, 63.4, 68.1}, {PartsMode::Parallel, 52.3, 84500.0}, {PartsMode::Single, 0.0, 0.0}}}, 12.0007112152896, 110.493879155502, 107.572454741551, 11.899010802709, 12.1031178817191},
    {Topology::T, 50.0, 75.0, 12.0, ESeries::E96, true, 3, {{{PartsMode::Series, 22.6, 1.3}, {PartsMode::Parallel, 63.4, 68.1}, {PartsMode::Parallel, 52.3, 80600.0}, {PartsMode::Single, 0.0, 0.0}}}, 12.0006206317476, 108.765097785705, 104.086720621444, 11.8989208919936, 12.1030266277997},
    // t 50->75 5.9 dB E24: 48 combinations; just above Lmin: the input arm 1.02 Ohm, one part below
    {Topology::T, 50.0, 75.0, 5.9, ESeries::E24, false, 1, {{{PartsMode::Single, 1.1, 0.0}, {PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 47.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.90130255425307, 30.1127630134183, 30.3047100475333, 5.64619448378932, 6.16609265677183},
    {Topology::T, 50.0, 75.0, 5.9, ESeries::E24, false, 2, {{{PartsMode::Single, 1.1, 0.0}, {PartsMode::Single, 100.0, 0.0}, {PartsMode::Single, 51.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.89692656676408, 23.8590540587706, 24.2315026641894, 5.642290138823, 6.16048536481032},
    {Topology::T, 50.0, 75.0, 5.9, ESeries::E24, false, 3, {{{PartsMode::Single, 1.2, 0.0}, {PartsMode::Single, 100.0, 0.0}, {PartsMode::Single, 51.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.90505164675757, 23.7413348284569, 24.1952463371163, 5.64994237418318, 6.16910262741215},
    // bridged-t 50->50 20 dB E24: 256 combinations
    {Topology::BridgedT, 50.0, 50.0, 20.0, ESeries::E24, false, 1, {{{PartsMode::Single, 47.0, 0.0}, {PartsMode::Single, 51.0, 0.0}, {PartsMode::Single, 510.0, 0.0}, {PartsMode::Single, 6.2, 0.0}}}, 20.001980178513, 36.751502334179, 34.6384762118518, 19.5639761746789, 20.4342970256767},
    {Topology::BridgedT, 50.0, 50.0, 20.0, ESeries::E24, false, 2, {{{PartsMode::Single, 51.0, 0.0}, {PartsMode::Single, 47.0, 0.0}, {PartsMode::Single, 510.0, 0.0}, {PartsMode::Single, 6.2, 0.0}}}, 20.001980178513, 34.6384762118518, 36.751502334179, 19.5639761746789, 20.4342970256767},
    {Topology::BridgedT, 50.0, 50.0, 20.0, ESeries::E24, false, 3, {{{PartsMode::Single, 51.0, 0.0}, {PartsMode::Single, 51.0, 0.0}, {PartsMode::Single, 390.0, 0.0}, {PartsMode::Single, 4.7, 0.0}}}, 19.9969871528804, 44.6839562817369, 44.6839562817369, 19.5464586311079, 20.4424482356078},
    // bridged-t 50->50 20 dB E96 pairs: 4096 combinations
    {Topology::BridgedT, 50.0, 50.0, 20.0, ESeries::E96, true, 1, {{{PartsMode::Parallel, 51.1, 2320.0}, {PartsMode::Parallel, 51.1, 2320.0}, {PartsMode::Parallel, 464.0, 15000.0}, {PartsMode::Parallel, 5.62, 487.0}}}, 20.0004422228813, 135.018210592026, 135.018210592026, 19.9221225524005, 20.0788335186133},
    {Topology::BridgedT, 50.0, 50.0, 20.0, ESeries::E96, true, 2, {{{PartsMode::Parallel, 51.1, 2320.0}, {PartsMode::Parallel, 51.1, 2320.0}, {PartsMode::Series, 442.0, 8.06}, {PartsMode::Parallel, 10.5, 11.8}}}, 20.0001705230879, 133.413508483775, 133.413508483775, 19.9218514321099, 20.0785615471674},
    {Topology::BridgedT, 50.0, 50.0, 20.0, ESeries::E96, true, 3, {{{PartsMode::Parallel, 56.2, 453.0}, {PartsMode::Parallel, 56.2, 453.0}, {PartsMode::Parallel, 464.0, 15000.0}, {PartsMode::Parallel, 9.09, 14.3}}}, 19.9993938325153, 132.962366867059, 132.962366867059, 19.9210647635186, 20.0777840789222},
    // bridged-t 600->600 6 dB E12: 256 combinations
    {Topology::BridgedT, 600.0, 600.0, 6.0, ESeries::E12, false, 1, {{{PartsMode::Single, 560.0, 0.0}, {PartsMode::Single, 560.0, 0.0}, {PartsMode::Single, 680.0, 0.0}, {PartsMode::Single, 680.0, 0.0}}}, 5.99933369199346, 32.9240435182971, 32.9240435182971, 5.54172883170732, 6.47277986224042},
    {Topology::BridgedT, 600.0, 600.0, 6.0, ESeries::E12, false, 2, {{{PartsMode::Single, 470.0, 0.0}, {PartsMode::Single, 680.0, 0.0}, {PartsMode::Single, 820.0, 0.0}, {PartsMode::Single, 820.0, 0.0}}}, 5.99874924779142, 26.3572220167026, 20.6577009631645, 5.51299776687011, 6.50348220965746},
    {Topology::BridgedT, 600.0, 600.0, 6.0, ESeries::E12, false, 3, {{{PartsMode::Single, 680.0, 0.0}, {PartsMode::Single, 470.0, 0.0}, {PartsMode::Single, 820.0, 0.0}, {PartsMode::Single, 820.0, 0.0}}}, 5.99874924779142, 20.6577009631645, 26.3572220167026, 5.51299776687011, 6.50348220965746},
    // h 600->600 20 dB E24: 64 combinations
    {Topology::H, 600.0, 600.0, 20.0, ESeries::E24, false, 1, {{{PartsMode::Single, 300.0, 0.0}, {PartsMode::Single, 150.0, 0.0}, {PartsMode::Single, 300.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 20, 20, 20, 19.269010224523, 20.7464326777114},
    {Topology::H, 600.0, 600.0, 20.0, ESeries::E24, false, 2, {{{PartsMode::Single, 220.0, 0.0}, {PartsMode::Single, 120.0, 0.0}, {PartsMode::Single, 270.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 20.0433212351302, 26.9790709596233, 28.3717895224512, 19.3410741177501, 20.7621499562109},
    {Topology::H, 600.0, 600.0, 20.0, ESeries::E24, false, 3, {{{PartsMode::Single, 270.0, 0.0}, {PartsMode::Single, 120.0, 0.0}, {PartsMode::Single, 220.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 20.0433212351302, 28.3717895224512, 26.9790709596233, 19.3410741177501, 20.7621499562109},
    // h 75->50 10 dB E24 pairs: 512 combinations; 10 parts: 1024 corners
    {Topology::H, 75.0, 50.0, 10.0, ESeries::E24, true, 1, {{{PartsMode::Parallel, 43.0, 56.0}, {PartsMode::Parallel, 47.0, 510.0}, {PartsMode::Parallel, 9.1, 1300.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0002625824701, 81.4902543946883, 90.2167231071344, 9.56952736332647, 10.4475462843671},
    {Topology::H, 75.0, 50.0, 10.0, ESeries::E24, true, 2, {{{PartsMode::Parallel, 36.0, 75.0}, {PartsMode::Parallel, 47.0, 510.0}, {PartsMode::Parallel, 9.1, 1300.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0003890375764, 80.1056240696361, 90.6367113073044, 9.56964894234629, 10.4476775442107},
    {Topology::H, 75.0, 50.0, 10.0, ESeries::E24, true, 3, {{{PartsMode::Parallel, 36.0, 75.0}, {PartsMode::Parallel, 47.0, 510.0}, {PartsMode::Parallel, 9.1, 1200.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.99948011366473, 81.0780668750476, 77.4553178044238, 9.56878623076188, 10.4467217579315},
    // h 50->75 7 dB E12: 64 combinations
    {Topology::H, 50.0, 75.0, 7.0, ESeries::E12, false, 1, {{{PartsMode::Single, 3.3, 0.0}, {PartsMode::Single, 68.0, 0.0}, {PartsMode::Single, 22.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 7.01467947659074, 57.894231180142, 62.6281885932476, 6.4121908766314, 7.66831377393018},
    {Topology::H, 50.0, 75.0, 7.0, ESeries::E12, false, 2, {{{PartsMode::Single, 3.3, 0.0}, {PartsMode::Single, 82.0, 0.0}, {PartsMode::Single, 27.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 7.01440950029102, 24.0021629318014, 22.2876651509419, 6.41046394269226, 7.66311307486167},
    {Topology::H, 50.0, 75.0, 7.0, ESeries::E12, false, 3, {{{PartsMode::Single, 2.2, 0.0}, {PartsMode::Single, 56.0, 0.0}, {PartsMode::Single, 18.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 6.96960963796208, 20.7766868392305, 21.6923884683431, 6.38485227188967, 7.61004261400284},
    // o 600->600 10 dB E12: 64 combinations
    {Topology::O, 600.0, 600.0, 10.0, ESeries::E12, false, 1, {{{PartsMode::Single, 1000.0, 0.0}, {PartsMode::Single, 390.0, 0.0}, {PartsMode::Single, 1200.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.85520778053675, 25.7728081274183, 40.3127826861435, 8.98969548585213, 10.7936005535408},
    {Topology::O, 600.0, 600.0, 10.0, ESeries::E12, false, 2, {{{PartsMode::Single, 1200.0, 0.0}, {PartsMode::Single, 390.0, 0.0}, {PartsMode::Single, 1000.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.85520778053675, 40.3127826861435, 25.7728081274183, 8.98969548585213, 10.7936005535408},
    {Topology::O, 600.0, 600.0, 10.0, ESeries::E12, false, 3, {{{PartsMode::Single, 1200.0, 0.0}, {PartsMode::Single, 470.0, 0.0}, {PartsMode::Single, 1500.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.81321306712274, 29.9591978419527, 21.6824094584436, 8.96620353107156, 10.7212919642085},
    // o 75->50 10 dB E48: 64 combinations
    {Topology::O, 75.0, 50.0, 10.0, ESeries::E48, false, 1, {{{PartsMode::Single, 226.0, 0.0}, {PartsMode::Single, 44.2, 0.0}, {PartsMode::Single, 75.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0116927712612, 35.0630965167613, 44.3605206296723, 9.83817263384089, 10.1878050281981},
    {Topology::O, 75.0, 50.0, 10.0, ESeries::E48, false, 2, {{{PartsMode::Single, 215.0, 0.0}, {PartsMode::Single, 42.2, 0.0}, {PartsMode::Single, 71.5, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0233515414547, 48.2681853004497, 31.2313650681538, 9.84887808851784, 10.200526427697},
    {Topology::O, 75.0, 50.0, 10.0, ESeries::E48, false, 3, {{{PartsMode::Single, 205.0, 0.0}, {PartsMode::Single, 44.2, 0.0}, {PartsMode::Single, 78.7, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0245242092033, 54.4965553381521, 41.9875940871854, 9.85003315787577, 10.2016437580244},
    // o 50->75 8 dB E24 pairs: 512 combinations
    {Topology::O, 50.0, 75.0, 8.0, ESeries::E24, true, 1, {{{PartsMode::Parallel, 91.0, 910.0}, {PartsMode::Parallel, 33.0, 1600.0}, {PartsMode::Parallel, 360.0, 7500.0}, {PartsMode::Single, 0.0, 0.0}}}, 8.00019016846955, 71.8502569951785, 66.3431716412944, 7.64993570034662, 8.36478514692675},
    {Topology::O, 50.0, 75.0, 8.0, ESeries::E24, true, 2, {{{PartsMode::Parallel, 91.0, 910.0}, {PartsMode::Parallel, 43.0, 130.0}, {PartsMode::Series, 330.0, 13.0}, {PartsMode::Single, 0.0, 0.0}}}, 7.99928590174041, 69.1879281389928, 61.7702629309656, 7.64904175906832, 8.36387769669341},
    {Topology::O, 50.0, 75.0, 8.0, ESeries::E24, true, 3, {{{PartsMode::Series, 82.0, 1.0}, {PartsMode::Series, 30.0, 2.4}, {PartsMode::Series, 330.0, 13.0}, {PartsMode::Single, 0.0, 0.0}}}, 8.00035308311145, 60.7045686155213, 84.7622671056004, 7.6500784435238, 8.36495031145987},
    // o 600->150 12 dB E96: 64 combinations
    {Topology::O, 600.0, 150.0, 12.0, ESeries::E96, false, 1, {{{PartsMode::Single, 9530.0, 0.0}, {PartsMode::Single, 267.0, 0.0}, {PartsMode::Single, 165.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 11.9996139802753, 33.6481423174845, 33.028652904706, 11.9191869301314, 12.0805613553426},
    {Topology::O, 600.0, 150.0, 12.0, ESeries::E96, false, 2, {{{PartsMode::Single, 10000.0, 0.0}, {PartsMode::Single, 274.0, 0.0}, {PartsMode::Single, 169.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 11.9976554151638, 41.8868429195939, 39.1819522568363, 11.9173168616421, 12.0785018871776},
    {Topology::O, 600.0, 150.0, 12.0, ESeries::E96, false, 3, {{{PartsMode::Single, 9530.0, 0.0}, {PartsMode::Single, 287.0, 0.0}, {PartsMode::Single, 178.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 12.0026140950808, 39.248245724896, 37.7622526119722, 11.9221503200456, 12.0835691028901},
    // o 75->50 10 dB E192 pairs: 512 combinations; the densest candidates
    {Topology::O, 75.0, 50.0, 10.0, ESeries::E192, true, 1, {{{PartsMode::Parallel, 312.0, 619.0}, {PartsMode::Series, 42.2, 1.37}, {PartsMode::Parallel, 88.7, 590.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.99982889424301, 137.954975948582, 127.799193253186, 9.95604767836975, 10.0437753412916},
    {Topology::O, 75.0, 50.0, 10.0, ESeries::E192, true, 2, {{{PartsMode::Parallel, 208.0, 76800.0}, {PartsMode::Parallel, 43.7, 14700.0}, {PartsMode::Parallel, 88.7, 590.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.99990140152047, 136.577716523131, 126.385118962942, 9.95611990426297, 10.0438481305164},
    {Topology::O, 75.0, 50.0, 10.0, ESeries::E192, true, 3, {{{PartsMode::Parallel, 215.0, 5900.0}, {PartsMode::Series, 42.2, 1.37}, {PartsMode::Parallel, 88.7, 590.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.9998345050099, 125.6896856156, 126.520847669116, 9.95605326051743, 10.0437809808721},
    // min-loss 75->50 Lmin E24: 16 combinations
    {Topology::MinLoss, 75.0, 50.0, 0.0, ESeries::E24, false, 1, {{{PartsMode::Single, 51.0, 0.0}, {PartsMode::Single, 100.0, 0.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.80704542840594, 24.645397305398, 25.289090972826, 5.55766757662521, 6.06512690171273},
    {Topology::MinLoss, 75.0, 50.0, 0.0, ESeries::E24, false, 2, {{{PartsMode::Single, 47.0, 0.0}, {PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.80824345461019, 31.1580540664324, 33.6472151953612, 5.55862065747972, 6.06732414481681},
    {Topology::MinLoss, 75.0, 50.0, 0.0, ESeries::E24, false, 3, {{{PartsMode::Single, 39.0, 0.0}, {PartsMode::Single, 82.0, 0.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.60527873796707, 29.3575164615598, 32.5396996799706, 5.36418300701995, 5.85677710275135},
    // min-loss 50->75 Lmin E96 pairs: 64 combinations
    {Topology::MinLoss, 50.0, 75.0, 0.0, ESeries::E96, true, 1, {{{PartsMode::Parallel, 54.9, 205.0}, {PartsMode::Parallel, 86.6, 9530000.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.7196831868971, 102.320255813106, 100.131005868258, 5.6697293093146, 5.77003261012977},
    {Topology::MinLoss, 50.0, 75.0, 0.0, ESeries::E96, true, 2, {{{PartsMode::Parallel, 54.9, 205.0}, {PartsMode::Parallel, 86.6, 9760000.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.71968264994429, 102.390677260635, 100.116412466164, 5.66972877656902, 5.77003206891427},
    {Topology::MinLoss, 50.0, 75.0, 0.0, ESeries::E96, true, 3, {{{PartsMode::Parallel, 54.9, 205.0}, {PartsMode::Parallel, 86.6, 10000000.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.7196821159797, 102.461277609419, 100.101924551593, 5.66972824678826, 5.77003153071072},
    // min-loss 600->150 Lmin E12: 16 combinations
    {Topology::MinLoss, 600.0, 150.0, 0.0, ESeries::E12, false, 1, {{{PartsMode::Single, 560.0, 0.0}, {PartsMode::Single, 180.0, 0.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 11.5829639715645, 29.4538573532788, 34.4095470274939, 10.8414118296595, 12.3676775623446},
    {Topology::MinLoss, 600.0, 150.0, 0.0, ESeries::E12, false, 2, {{{PartsMode::Single, 470.0, 0.0}, {PartsMode::Single, 150.0, 0.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 11.6336846391249, 26.3688559436333, 23.6748844656841, 10.8937604460535, 12.4239104351303},
    {Topology::MinLoss, 600.0, 150.0, 0.0, ESeries::E12, false, 3, {{{PartsMode::Single, 470.0, 0.0}, {PartsMode::Single, 180.0, 0.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.9294822823231, 27.570014905653, 37.4465538701034, 10.2287540431791, 11.6762859708542},
    // min-loss 150->600 Lmin E24 pairs: 64 combinations
    {Topology::MinLoss, 150.0, 600.0, 0.0, ESeries::E24, true, 1, {{{PartsMode::Series, 510.0, 10.0}, {PartsMode::Parallel, 200.0, 1300.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 11.4389520549666, 69.2808441087762, 69.2808441087762, 11.0681459390312, 11.8210216321247},
    {Topology::MinLoss, 150.0, 600.0, 0.0, ESeries::E24, true, 2, {{{PartsMode::Series, 510.0, 10.0}, {PartsMode::Parallel, 180.0, 4700.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 11.4383595038322, 67.7068997184759, 69.1579130614482, 11.067570663757, 11.8204108788563},
    {Topology::MinLoss, 150.0, 600.0, 0.0, ESeries::E24, true, 3, {{{PartsMode::Series, 510.0, 9.1}, {PartsMode::Parallel, 240.0, 620.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 11.4391721086411, 66.2736118037804, 66.7027133594094, 11.0683682766768, 11.8212572112422},
    // min-loss 600->150 Lmin E192 pairs: 64 combinations
    {Topology::MinLoss, 600.0, 150.0, 0.0, ESeries::E192, true, 1, {{{PartsMode::Series, 517.0, 2.61}, {PartsMode::Parallel, 174.0, 37900.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 11.438918848645, 107.097697606179, 120.119503242058, 11.40136384901, 11.4765863224098},
    {Topology::MinLoss, 600.0, 150.0, 0.0, ESeries::E192, true, 2, {{{PartsMode::Series, 517.0, 2.61}, {PartsMode::Parallel, 249.0, 569.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 11.4389330762762, 106.869449612058, 111.619566545856, 11.4013780342059, 11.4766005926982},
    {Topology::MinLoss, 600.0, 150.0, 0.0, ESeries::E192, true, 3, {{{PartsMode::Series, 517.0, 2.61}, {PartsMode::Parallel, 176.0, 10900.0}, {PartsMode::Single, 0.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 11.4389511861384, 106.587336615626, 106.540841853491, 11.4013960900539, 11.4766187568575},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EveryTopology, Ranked, ::testing::ValuesIn(kRanked));

// The classic commands' search, R1 and R3 of the same parts.
class ClassicRanked : public ::testing::TestWithParam<WorkedCase> {};

// With symmetric true, every row of kClassicRanked has the same parts in R1 and R3, so only two
// positions are free. That gives 16 combinations singly and 64 with pairs. The 100 kΩ pi then
// ranks 220k/150k/220k first. Its third choice, 150k/120k/150k, shows the exact 20 dB return loss
// of a 1/10 reflection.
TEST_P(ClassicRanked, AsTheReferenceRanksThem) {
    CheckRanked(GetParam(), true);
}

// clang-format off
const WorkedCase kClassicRanked[] = {

    // pi 50->50 10 dB E24: 16 combinations
    {Topology::Pi, 50.0, 50.0, 10.0, ESeries::E24, false, 1, {{{PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 68.0, 0.0}, {PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.05398306891, 32.5829484244495, 32.5829484244495, 9.60665157832512, 10.5193387818247},
    {Topology::Pi, 50.0, 50.0, 10.0, ESeries::E24, false, 2, {{{PartsMode::Single, 100.0, 0.0}, {PartsMode::Single, 75.0, 0.0}, {PartsMode::Single, 100.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0690038688402, 34.1514035219587, 34.1514035219587, 9.62548801564876, 10.5291304271826},
    {Topology::Pi, 50.0, 50.0, 10.0, ESeries::E24, false, 3, {{{PartsMode::Single, 110.0, 0.0}, {PartsMode::Single, 82.0, 0.0}, {PartsMode::Single, 110.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.0742383161518, 24.2276520286363, 24.2276520286363, 9.63557530222113, 10.5280863084284},
    // pi 75->75 3 dB E96 pairs: 64 combinations
    {Topology::Pi, 75.0, 75.0, 3.0, ESeries::E96, true, 1, {{{PartsMode::Parallel, 442.0, 57600.0}, {PartsMode::Series, 22.1, 4.32}, {PartsMode::Parallel, 442.0, 57600.0}, {PartsMode::Single, 0.0, 0.0}}}, 2.99977246660593, 119.834039205196, 119.834039205196, 2.9702122067348, 3.02962128679132},
    {Topology::Pi, 75.0, 75.0, 3.0, ESeries::E96, true, 2, {{{PartsMode::Series, 412.0, 26.7}, {PartsMode::Parallel, 28.7, 332.0}, {PartsMode::Series, 412.0, 26.7}, {PartsMode::Single, 0.0, 0.0}}}, 2.99934768256727, 114.774860900002, 114.774860900002, 2.96979153356512, 3.02919235142867},
    {Topology::Pi, 75.0, 75.0, 3.0, ESeries::E96, true, 3, {{{PartsMode::Parallel, 698.0, 1180.0}, {PartsMode::Parallel, 29.4, 261.0}, {PartsMode::Parallel, 698.0, 1180.0}, {PartsMode::Single, 0.0, 0.0}}}, 3.00017928111829, 111.602096848648, 111.602096848648, 2.97061508660946, 3.03003207362281},
    // pi 100000->100000 10 dB E12: 16 combinations
    {Topology::Pi, 100000.0, 100000.0, 10.0, ESeries::E12, false, 1, {{{PartsMode::Single, 220000.0, 0.0}, {PartsMode::Single, 150000.0, 0.0}, {PartsMode::Single, 220000.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.66124896714135, 26.7079779459049, 26.7079779459049, 8.82237534935157, 10.5624421553901},
    {Topology::Pi, 100000.0, 100000.0, 10.0, ESeries::E12, false, 2, {{{PartsMode::Single, 180000.0, 0.0}, {PartsMode::Single, 120000.0, 0.0}, {PartsMode::Single, 180000.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 9.56384530164376, 26.5954486524873, 26.5954486524873, 8.71767085264272, 10.4842468954148},
    {Topology::Pi, 100000.0, 100000.0, 10.0, ESeries::E12, false, 3, {{{PartsMode::Single, 150000.0, 0.0}, {PartsMode::Single, 120000.0, 0.0}, {PartsMode::Single, 150000.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 10.4575749056068, 20, 20, 9.53939367651872, 11.4589610816878},
    // t 50->50 6 dB E12 pairs: 64 combinations
    {Topology::T, 50.0, 50.0, 6.0, ESeries::E12, true, 1, {{{PartsMode::Parallel, 18.0, 220.0}, {PartsMode::Parallel, 68.0, 4700.0}, {PartsMode::Parallel, 18.0, 220.0}, {PartsMode::Single, 0.0, 0.0}}}, 6.00002072845833, 65.105997487806, 65.105997487806, 5.44640976019028, 6.60572834911817},
    {Topology::T, 50.0, 50.0, 6.0, ESeries::E12, true, 2, {{{PartsMode::Parallel, 22.0, 68.0}, {PartsMode::Parallel, 68.0, 4700.0}, {PartsMode::Parallel, 22.0, 68.0}, {PartsMode::Single, 0.0, 0.0}}}, 5.99716727488668, 69.1175192160282, 69.1175192160282, 5.44382768280773, 6.60259831025656},
    {Topology::T, 50.0, 50.0, 6.0, ESeries::E12, true, 3, {{{PartsMode::Series, 12.0, 4.7}, {PartsMode::Parallel, 68.0, 6800.0}, {PartsMode::Series, 12.0, 4.7}, {PartsMode::Single, 0.0, 0.0}}}, 5.99794806647852, 53.7426136389379, 53.7426136389379, 5.44432892205682, 6.603558432337},
    // t 600->600 20 dB E48: 16 combinations
    {Topology::T, 600.0, 600.0, 20.0, ESeries::E48, false, 1, {{{PartsMode::Single, 536.0, 0.0}, {PartsMode::Single, 133.0, 0.0}, {PartsMode::Single, 536.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 19.9818691598186, 27.1564634085675, 27.1564634085675, 19.693991579954, 20.2723194221927},
    {Topology::T, 600.0, 600.0, 20.0, ESeries::E48, false, 2, {{{PartsMode::Single, 464.0, 0.0}, {PartsMode::Single, 115.0, 0.0}, {PartsMode::Single, 464.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 19.9799363578095, 31.1855041403443, 31.1855041403443, 19.7003728539409, 20.262200536717},
    {Topology::T, 600.0, 600.0, 20.0, ESeries::E48, false, 3, {{{PartsMode::Single, 511.0, 0.0}, {PartsMode::Single, 127.0, 0.0}, {PartsMode::Single, 511.0, 0.0}, {PartsMode::Single, 0.0, 0.0}}}, 19.9572348662812, 33.813549189655, 33.813549189655, 19.6721918162717, 20.2448947725664},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Symmetric, ClassicRanked, ::testing::ValuesIn(kClassicRanked));

// The exact values DesignPad must return, one per position, with 0 where the topology has no such
// position. For a 600 Ω 20 dB T, K = 10 gives arms of 600·9/11 = 490.909 Ω and a shunt of
// 2·600·10/99 = 121.212 Ω. The H's arms are half that, 245.455 Ω, with the same shunt.
struct IdealCase {
    Topology topology;
    double z1;
    double z2;
    double loss;
    // Indexed like the positions, up to kMaxPositions. For a 50 Ω 10 dB pi, K = √10 gives shunts
    // of 50·(K+1)/(K−1) = 96.248 Ω and a series arm of 50·(K²−1)/(2K) = 71.151 Ω.
    PadValues ideal;
};

// clang-format off
const IdealCase kIdeal[] = {

    {Topology::Pi, 50.0, 50.0, 10.0, {96.2475295574264, 71.1512473537885, 96.2475295574264, 0}}, // Lmin 0 dB
    {Topology::Pi, 75.0, 75.0, 3.0, {438.603269460402, 26.4221910089481, 438.603269460402, 0}}, // Lmin 0 dB
    {Topology::Pi, 50.0, 75.0, 10.0, {77.1073145695171, 87.1421252896669, 207.434877334099, 0}}, // Lmin 5.71947547533359 dB
    {Topology::Pi, 75.0, 50.0, 10.0, {207.434877334099, 87.1421252896669, 77.1073145695171, 0}}, // Lmin 5.71947547533359 dB
    {Topology::Pi, 75.0, 50.0, 6.0, {2386.20303386481, 45.7465198336776, 86.5171133299107, 0}}, // Lmin 5.71947547533359 dB
    {Topology::Pi, 75.0, 50.0, 5.75, {21406.426996411, 43.565108051746, 86.6014773208512, 0}}, // Lmin 5.71947547533359 dB
    {Topology::Pi, 100000.0, 100000.0, 10.0, {192495.059114853, 142302.494707577, 192495.059114853, 0}}, // Lmin 0 dB
    {Topology::T, 50.0, 50.0, 6.0, {16.6139424583122, 66.9310406477062, 16.6139424583122, 0}}, // Lmin 0 dB
    {Topology::T, 600.0, 600.0, 20.0, {490.909090909091, 121.212121212121, 490.909090909091, 0}}, // Lmin 0 dB
    {Topology::T, 75.0, 50.0, 10.0, {48.6335183754731, 43.0331482911935, 18.0779628199176, 0}}, // Lmin 5.71947547533359 dB
    {Topology::T, 50.0, 75.0, 12.0, {23.8984785325048, 32.8360125748493, 52.2657240861818, 0}}, // Lmin 5.71947547533359 dB
    {Topology::T, 50.0, 75.0, 5.9, {1.02098565603495, 83.5756860860138, 43.3193215270593, 0}}, // Lmin 5.71947547533359 dB
    {Topology::BridgedT, 50.0, 50.0, 20.0, {50, 50, 450, 5.55555555555556}}, // Lmin 0 dB
    {Topology::BridgedT, 50.0, 50.0, 20.0, {50, 50, 450, 5.55555555555556}}, // Lmin 0 dB
    {Topology::BridgedT, 600.0, 600.0, 6.0, {600, 600, 597.157388981328, 602.856142522347}}, // Lmin 0 dB
    {Topology::H, 600.0, 600.0, 20.0, {245.454545454545, 121.212121212121, 245.454545454545, 0}}, // Lmin 0 dB
    {Topology::H, 75.0, 50.0, 10.0, {24.3167591877366, 43.0331482911935, 9.0389814099588, 0}}, // Lmin 5.71947547533359 dB
    {Topology::H, 50.0, 75.0, 7.0, {3.29115576299955, 68.3437059586216, 22.0226601341547, 0}}, // Lmin 5.71947547533359 dB
    {Topology::O, 600.0, 600.0, 10.0, {1154.97035468912, 426.907484122731, 1154.97035468912, 0}}, // Lmin 0 dB
    {Topology::O, 75.0, 50.0, 10.0, {207.434877334099, 43.5710626448334, 77.1073145695171, 0}}, // Lmin 5.71947547533359 dB
    {Topology::O, 50.0, 75.0, 8.0, {82.763450755444, 32.3605038638733, 344.260838160203, 0}}, // Lmin 5.71947547533359 dB
    {Topology::O, 600.0, 150.0, 12.0, {9635.43648363589, 279.741229678801, 173.093253328142, 0}}, // Lmin 11.4389509506672 dB
    {Topology::O, 75.0, 50.0, 10.0, {207.434877334099, 43.5710626448334, 77.1073145695171, 0}}, // Lmin 5.71947547533359 dB
    {Topology::MinLoss, 75.0, 50.0, 0.0, {43.3012701892219, 86.6025403784439, 0, 0}}, // Lmin 5.71947547533359 dB
    {Topology::MinLoss, 50.0, 75.0, 0.0, {43.3012701892219, 86.6025403784439, 0, 0}}, // Lmin 5.71947547533359 dB
    {Topology::MinLoss, 600.0, 150.0, 0.0, {519.615242270663, 173.205080756888, 0, 0}}, // Lmin 11.4389509506672 dB
    {Topology::MinLoss, 150.0, 600.0, 0.0, {519.615242270663, 173.205080756888, 0, 0}}, // Lmin 11.4389509506672 dB
    {Topology::MinLoss, 600.0, 150.0, 0.0, {519.615242270663, 173.205080756888, 0, 0}}, // Lmin 11.4389509506672 dB
};
// clang-format on

TEST(Ideal, AsTheReferenceDesignsThem) {
    // DesignPad takes no E-series, so rows repeat wherever kRanked searches the same pad in two
    // series, such as the 50 Ω 20 dB bridged-T.
    for (const IdealCase &c : kIdeal) {
        const std::optional<PadValues> got = DesignPad(c.topology, c.z1, c.z2, c.loss);
        ASSERT_TRUE(got.has_value()) << Describe(c.topology).word << " " << c.z1 << "->" << c.z2;
        // The slack is relative to the expected value, so a zero entry must come back exactly 0. A
        // nonzero value in an unused position fails.
        for (std::size_t i = 0; i < kMaxPositions; ++i)
            EXPECT_NEAR((*got)[i], c.ideal[i], 1e-12 * c.ideal[i])
                << Describe(c.topology).word << " " << c.z1 << "->" << c.z2 << " R" << i + 1;
    }
}

// The least loss a resistive pad can have between z1 and z2, in dB. It is 0 when they are equal.
struct LeastLoss {
    double z1;
    double z2;
    // For a ratio r = z1/z2 above 1, db is 20·log10(√r + √(r−1)). For 75 to 50, r = 1.5 gives
    // 20·log10(1.2247 + 0.7071) = 5.7195 dB. For 600 to 150, r = 4 gives 20·log10(2 + √3) =
    // 11.4390 dB. Swapping the ends gives the same value.
    double db;
};

// clang-format off
const LeastLoss kLeastLoss[] = {

    {50.0, 50.0, 0},
    {75.0, 75.0, 0},
    {50.0, 75.0, 5.71947547533359},
    {75.0, 50.0, 5.71947547533359},
    {100000.0, 100000.0, 0},
    {600.0, 600.0, 0},
    {600.0, 150.0, 11.4389509506672},
    {150.0, 600.0, 11.4389509506672},
};
// clang-format on

TEST(Ideal, LeastLossAsTheReferenceHasIt) {
    // std::max(1.0, db) turns the slack into 1e-13 absolute for the zero-loss cases, where a
    // purely relative slack would be zero.
    for (const LeastLoss &c : kLeastLoss)
        EXPECT_NEAR(MinimumLossDb(c.z1, c.z2), c.db, 1e-13 * std::max(1.0, c.db))
            << c.z1 << "->" << c.z2;
}

// The power each resistor of the rank-1 choice dissipates when the source offers 1 W into z1.
struct WattsCase {
    Topology topology;
    double z1;
    double z2;
    double loss;
    ESeries series;
    bool pairs;
    PadValues watts; // in each resistor, for 1 W available, rank 1
};

// clang-format off
const WattsCase kWatts[] = {

    {Topology::Pi, 50.0, 50.0, 10.0, ESeries::E24, false, {0.523942305104456, 0.322474993109636, 0.0542663117108873, 0}},
    {Topology::Pi, 75.0, 50.0, 10.0, ESeries::E24, false, {0.40640611917778, 0.438089497729578, 0.0550889665672725, 0}},
    {Topology::T, 50.0, 50.0, 6.0, ESeries::E12, true, {0.332403487340163, 0.332820332974631, 0.0835884268275682, 0}},
    {Topology::T, 50.0, 75.0, 12.0, ESeries::E96, true, {0.478003171163373, 0.414946623916095, 0.0439641431390345, 0}},
    {Topology::BridgedT, 50.0, 50.0, 20.0, ESeries::E24, false, {0.809029475497916, 0.000176775736462931, 0.0768713776000622, 0.103715653850068}},
    {Topology::H, 600.0, 600.0, 20.0, ESeries::E24, false, {0.405, 0.16, 0.005, 0}},
    {Topology::H, 75.0, 50.0, 10.0, ESeries::E24, true, {0.324255130811621, 0.215350991528456, 0.0180723928774873, 0}},
    {Topology::O, 75.0, 50.0, 10.0, ESeries::E48, false, {0.343679148279129, 0.244895320774022, 0.0664874174047118, 0}},
    {Topology::O, 75.0, 50.0, 10.0, ESeries::E192, true, {0.361547873287473, 0.236800634944325, 0.0648469168905933, 0}},
    {Topology::MinLoss, 75.0, 50.0, 0.0, ESeries::E24, false, {0.602668020517848, 0.131300222335043, 0, 0}},
    {Topology::MinLoss, 50.0, 75.0, 0.0, ESeries::E96, true, {0.154700010766109, 0.577363611738845, 0, 0}},
};
// clang-format on

TEST(Dissipation, AsTheReferenceHasIt) {
    // Worked through for the 600 Ω 20 dB H, rank 300/150/300: the source's squared voltage is
    // 4·600·1 = 2400 and the input is 600 + 150 ∥ 1200 = 733.33 Ω. I² = 2400/1333.33² = 0.00135,
    // so each 300 Ω arm takes 0.405 W and the shunt 24/150 = 0.16 W. Each output arm takes
    // (4.899/1200)²·300 = 0.005 W.
    for (const WattsCase &c : kWatts) {
        PadRequest q = Request(c.topology, c.z1, c.z2, c.loss, c.series, c.pairs, false);
        // power_w must be set for the search to fill dissipation_w; the loop below dereferences it
        // without a check.
        q.power_w = 1.0;
        const PadSearch s = FindStandardPads(q);
        ASSERT_TRUE(s.ok());
        // The slack is absolute, 1e-12 W, since every expected value is below 1 W.
        for (std::size_t i = 0; i < kMaxPositions; ++i)
            EXPECT_NEAR((*s.choices.front().dissipation_w)[i], c.watts[i], 1e-12)
                << Describe(c.topology).word << " " << c.z1 << "->" << c.z2 << " R" << i + 1;
    }
}

// The port impedances and VSWRs of each rank-1 choice, seen with the other port terminated in its
// own reference.
struct PortCase {
    Topology topology;
    double z1;
    double z2;
    double loss;
    ESeries series;
    bool pairs;
    // Worked through for the 100 kΩ pi, rank 150k/120k/180k: zin = 150k ∥ (120k + 180k ∥ 100k) =
    // 150k ∥ 184.29k = 82 692 Ω. zout = 180k ∥ (120k + 150k ∥ 100k) = 180k ∥ 180k = 90 kΩ.
    double zin;
    double zout;
    // VSWR is the larger of the port impedance and its reference over the smaller. 100000/82692.3
    // = 1.2093 and 100000/90000 = 1.1111. For the 600 Ω H, 733.33/600 = 1.2222.
    double vswr_in;
    double vswr_out;
};

// clang-format off
const PortCase kPorts[] = {

    {Topology::Pi, 50.0, 50.0, 10.0, ESeries::E24, false, 47.7050687826764, 47.7050687826764, 1.04810665356711, 1.04810665356711},
    {Topology::Pi, 75.0, 75.0, 3.0, ESeries::E96, true, 74.9998471065586, 74.9998471065586, 1.00000203858337, 1.00000203858337},
    {Topology::Pi, 50.0, 75.0, 10.0, ESeries::E24, false, 55.7528793189785, 73.1643319847525, 1.11505758637957, 1.02508965728861},
    {Topology::Pi, 75.0, 50.0, 10.0, ESeries::E24, false, 73.1643319847525, 55.7528793189785, 1.02508965728861, 1.11505758637957},
    {Topology::Pi, 75.0, 50.0, 6.0, ESeries::E96, true, 74.9998759445511, 50.0001041934867, 1.00000165407539, 1.00000208386973},
    {Topology::Pi, 75.0, 50.0, 5.75, ESeries::E48, false, 75.6313986976385, 50.1127653337122, 1.00841864930185, 1.00225530667424},
    {Topology::Pi, 100000.0, 100000.0, 10.0, ESeries::E12, false, 82692.3076923077, 90000, 1.2093023255814, 1.11111111111111},
    {Topology::T, 50.0, 50.0, 6.0, ESeries::E12, true, 50.0555829320092, 50.0555829320092, 1.00111165864018, 1.00111165864018},
    {Topology::T, 600.0, 600.0, 20.0, ESeries::E48, false, 655.060677698976, 655.060677698976, 1.09176779616496, 1.09176779616496},
    {Topology::T, 75.0, 50.0, 10.0, ESeries::E24, false, 69.9217391304348, 53.5155279503106, 1.0726277826141, 1.07031055900621},
    {Topology::T, 50.0, 75.0, 12.0, ESeries::E96, true, 49.9996682900005, 74.9998435406566, 1.000006634244, 1.00000208612893},
    {Topology::T, 50.0, 75.0, 5.9, ESeries::E24, false, 53.2220657276995, 79.7241379310345, 1.06444131455399, 1.06298850574713},
    {Topology::BridgedT, 50.0, 50.0, 20.0, ESeries::E24, false, 48.5672919270143, 51.8888738383061, 1.02949944327015, 1.03777747676612},
    {Topology::BridgedT, 50.0, 50.0, 20.0, ESeries::E96, true, 50.0000177455534, 50.0000177455534, 1.00000035491107, 1.00000035491107},
    {Topology::BridgedT, 600.0, 600.0, 6.0, ESeries::E12, false, 627.726787620064, 627.726787620064, 1.04621131270011, 1.04621131270011},
    {Topology::H, 600.0, 600.0, 20.0, ESeries::E24, false, 733.333333333333, 733.333333333333, 1.22222222222222, 1.22222222222222},
    {Topology::H, 75.0, 50.0, 10.0, ESeries::E24, true, 75.0126361602, 49.9969157437769, 1.000168482136, 1.00006168892975},
    {Topology::H, 50.0, 75.0, 7.0, ESeries::E12, false, 49.8727272727273, 74.8892455858748, 1.00255195041925, 1.00147890946502},
    {Topology::O, 600.0, 600.0, 10.0, ESeries::E12, false, 541.284403669725, 588.535031847134, 1.10847457627119, 1.01948051948052},
    {Topology::O, 75.0, 50.0, 10.0, ESeries::E48, false, 77.6957026713124, 49.3983373000632, 1.03594270228417, 1.01217981682829},
    {Topology::O, 50.0, 75.0, 8.0, ESeries::E24, true, 49.9744508663833, 74.9277690217808, 1.00051124390911, 1.00096400812626},
    {Topology::O, 600.0, 150.0, 12.0, ESeries::E96, false, 575.574523226006, 143.452062564898, 1.04243668854051, 1.0456454743001},
    {Topology::O, 75.0, 50.0, 10.0, ESeries::E192, true, 75.0000189820239, 49.9999592582049, 1.00000025309365, 1.00000081483657},
    {Topology::MinLoss, 75.0, 50.0, 0.0, ESeries::E24, false, 84.3333333333333, 55.7522123893805, 1.12444444444444, 1.11504424778761},
    {Topology::MinLoss, 50.0, 75.0, 0.0, ESeries::E96, true, 49.9992344318018, 75.0014775604017, 1.00001531159841, 1.00001970080536},
    {Topology::MinLoss, 600.0, 150.0, 0.0, ESeries::E12, false, 641.818181818182, 155.820895522388, 1.06969696969697, 1.03880597014925},
    {Topology::MinLoss, 150.0, 600.0, 0.0, ESeries::E24, true, 150.103092783505, 600.412371134021, 1.00068728522337, 1.00068728522337},
    {Topology::MinLoss, 600.0, 150.0, 0.0, ESeries::E192, true, 599.994699773276, 149.999704099524, 1.00000883378924, 1.00000197267373},
};
// clang-format on

TEST(Ports, RankOneAsTheReferenceHasIt) {
    for (const PortCase &c : kPorts) {
        const PadSearch s =
            FindStandardPads(Request(c.topology, c.z1, c.z2, c.loss, c.series, c.pairs, false));
        ASSERT_TRUE(s.ok());
        // Only the first choice is checked; the ranking itself is covered by Ranked.
        const PadChoice &got = s.choices.front();
        const std::string what = std::string(Describe(c.topology).word) + " " +
                                 std::to_string(c.z1) + "->" + std::to_string(c.z2);
        // The impedances get relative slack because they run from under 50 Ω to 100 kΩ.
        EXPECT_NEAR(got.zin_ohms, c.zin, 1e-12 * c.zin) << what;
        EXPECT_NEAR(got.zout_ohms, c.zout, 1e-12 * c.zout) << what;
        // The VSWRs are all close to 1, so an absolute 1e-12 is tighter than the impedances'
        // relative slack would be.
        EXPECT_NEAR(got.vswr_in, c.vswr_in, 1e-12) << what;
        EXPECT_NEAR(got.vswr_out, c.vswr_out, 1e-12) << what;
    }
}

} // namespace
