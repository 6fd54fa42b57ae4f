// The standard-value engine. The expected searches were worked out independently by
// tools/reference/make_stdvalues_reference.py: every pair of parts enumerated with exact
// fractions, each combination solved by nodal analysis, the ranking applied as a plain loop.

#include "calc/padtext.h"
#include "calc/stdvalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// --- The series as printed -------------------------------------------------------------------

struct DecadeCase {
    // Which series the row describes; `operator<<` below prints it by name so gtest can label each
    // instance.
    ESeries series;
    // Each entry is a value of the first decade times 100, so 470 stands for 4.70 Ω there, 4.7 kΩ
    // three decades up; the list must match `SeriesMantissas` element for element, order included.
    std::vector<int> mantissas; // hundredths
};

// Lets gtest print a failing parameter as "E24" and the like instead of raw bytes.
std::ostream &operator<<(std::ostream &os, const DecadeCase &c) {
    return os << SeriesName(c.series);
}

// One row per series, E6 to E192, each holding one decade's values in ascending order; every test
// below that walks the series reads them from here.
const DecadeCase kDecades[] = {
    {ESeries::E6, {100, 150, 220, 330, 470, 680}},
    {ESeries::E12, {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820}},
    {ESeries::E24, {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                    330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910}},
    {ESeries::E48,
     {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
      215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
      464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953}},
    {ESeries::E96,
     {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
      147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
      215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
      316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
      464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
      681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976}},
    {ESeries::E192,
     {100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
      124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
      154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
      191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
      237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
      294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
      365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
      453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
      562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
      698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
      866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988}},
};

// The double a decimal text reads as: "470e1" for 4.7 kΩ.
double Decimal(int mantissa, int exponent) {
    // The value is built as text, mantissa then decimal exponent, so that `from_chars` returns the
    // double nearest the printed number; multiplying 4.7 by 1000 in floating point need not land
    // on that same double.
    const std::string text = std::to_string(mantissa) + "e" + std::to_string(exponent);
    double x = 0.0;
    // `x` starts at 0.0 and is only overwritten by the parse; the texts built here are plain
    // integers joined by "e".
    std::from_chars(text.data(), text.data() + text.size(), x);
    return x;
}

// Parameterised over `kDecades`, one instance per series.
class Decades : public ::testing::TestWithParam<DecadeCase> {};

// Checks seven decades per series, 1 Ω up to 9.xx MΩ, plus the closing 10 MΩ, both as doubles and
// as exact hundredths.
TEST_P(Decades, EveryDecadeFromOneOhmToTenMegohmsAsPrinted) {
    const DecadeCase &c = GetParam();
    const std::size_t n = c.mantissas.size();
    EXPECT_EQ(SeriesMantissas(c.series), c.mantissas);
    const std::vector<double> &ohms = SeriesOhms(c.series);
    // Seven decades plus one closing value: E6 gives 7 × 6 + 1 = 43 entries, E192 gives 1345.
    ASSERT_EQ(ohms.size(), 7 * n + 1);
    // Decade 0 is exponent −2, so mantissa 100 reads as "100e-2" = 1 Ω; decade 6 is exponent 4, so
    // 680 reads as 6.8 MΩ.
    for (int decade = 0; decade < 7; ++decade) {
        for (std::size_t i = 0; i < n; ++i) {
            // The double nearest the printed value, not a product that rounds off.
            EXPECT_EQ(ohms[decade * n + i], Decimal(c.mantissas[i], decade - 2))
                << c.mantissas[i] << " in decade " << decade;
            // The integer view counts hundredths of an ohm: 470 in decade 3 is 470 × 1000 = 470000
            // hundredths, i.e. 4700 Ω; `pow(10, decade)` is exact for these small powers, so the
            // cast loses nothing.
            EXPECT_EQ(SeriesHundredths(c.series)[decade * n + i],
                      static_cast<std::int64_t>(c.mantissas[i] * std::pow(10, decade)));
        }
    }
    // The last entry closes the range at exactly 10 MΩ, the one value outside the seven full
    // decades.
    EXPECT_EQ(ohms.back(), 1e7);
}

// One instance per row of `kDecades`, under the prefix IEC60063.
INSTANTIATE_TEST_SUITE_P(IEC60063, Decades, ::testing::ValuesIn(kDecades));

// Each series name must survive a round trip through `SeriesName` and `SeriesFromName`, in upper
// and in lower case alike.
TEST(ESeriesNames, ReadAndWritten) {
    for (const DecadeCase &c : kDecades) {
        EXPECT_EQ(SeriesFromName(SeriesName(c.series)), c.series);
        std::string lower = SeriesName(c.series);
        lower[0] = 'e';
        EXPECT_EQ(SeriesFromName(lower), c.series);
    }
    // Rejected texts: empty, a letter alone, a number that is no series, digits without the
    // letter, a trailing space, extra digits and a wrong letter; each must give no value rather
    // than a nearest match.
    for (const char *bad : {"", "E", "E7", "24", "E24 ", "E1922", "F24"})
        EXPECT_FALSE(SeriesFromName(bad).has_value()) << bad;
    // The tolerance each series stands for, from 20 % for E6 down to 0.5 % for E192; the search
    // reports this figure when no tolerance is asked for (see TopAndTolerance).
    EXPECT_EQ(SeriesTolerancePct(ESeries::E6), 20.0);
    EXPECT_EQ(SeriesTolerancePct(ESeries::E12), 10.0);
    EXPECT_EQ(SeriesTolerancePct(ESeries::E24), 5.0);
    EXPECT_EQ(SeriesTolerancePct(ESeries::E48), 2.0);
    EXPECT_EQ(SeriesTolerancePct(ESeries::E96), 1.0);
    EXPECT_EQ(SeriesTolerancePct(ESeries::E192), 0.5);
}

// --- The network --------------------------------------------------------------------------

TEST(PadNetwork, PowerIsConserved) {
    // What the source offers is reflected, dissipated in the pad, or reaches the load.
    PadRequest q;
    // Pairs widen the candidates, so the balance is checked on series and parallel combinations as
    // well as on single parts.
    q.pairs = true;
    // 2 W of available power makes the search fill `dissipation_w` for every choice.
    q.power_w = 2.0;
    // Both symmetric and asymmetric requests, each for π and T pads.
    for (bool symmetric : {true, false}) {
        for (Topology t : {Topology::Pi, Topology::T}) {
            q.topology = t;
            q.symmetric = symmetric;
            const PadSearch s = FindStandardPads(q);
            ASSERT_TRUE(s.ok()) << DescribeProblem(q, s.problem);
            for (const PadChoice &c : s.choices) {
                ASSERT_TRUE(c.dissipation_w.has_value());
                // Reflection coefficient magnitude from the input VSWR: a VSWR of 1.5 gives |Γ| =
                // 0.5 / 2.5 = 0.2, so 4 % of the offered power comes back.
                const double gamma = (c.vswr_in - 1.0) / (c.vswr_in + 1.0);
                const PadValues &d = *c.dissipation_w;
                // Power dissipated in the pad is the sum over its three positions.
                const double pad = d[0] + d[1] + d[2];
                // The load receives the available power reduced by the loss: 10 dB of loss leaves
                // 2 W × 0.1 = 0.2 W.
                const double load = 2.0 * std::pow(10.0, -c.loss_db / 10.0);
                // What enters the pad, 2 W × (1 − |Γ|²), must equal what it burns plus what
                // reaches the load, to 1e-12 W.
                EXPECT_NEAR(pad + load, 2.0 * (1.0 - gamma * gamma), 1e-12);
            }
        }
    }
    // dBm to watts: 30 dBm is 1 W, 0 dBm is 1 mW and −13 dBm is 10^−4.3 W, about 50 µW.
    EXPECT_DOUBLE_EQ(DbmToWatts(30.0), 1.0);
    EXPECT_DOUBLE_EQ(DbmToWatts(0.0), 1e-3);
    EXPECT_DOUBLE_EQ(DbmToWatts(-13.0), std::pow(10.0, -4.3));
}

// --- Candidates and search against the brute force ------------------------------------------

struct Parts {
    // Single, Series or Parallel; for Single the second part is given as 0.0.
    PartsMode mode;
    double first;
    double second;
};

// Compares the mode and both parts exactly, then checks that the stored combined ohms agree with
// the parts to 1e-15 relative.
void ExpectParts(const PositionValue &v, const Parts &p) {
    EXPECT_EQ(v.mode, p.mode);
    EXPECT_EQ(v.parts[0], p.first);
    EXPECT_EQ(v.parts[1], p.second);
    // Combined value by mode: series adds, parallel is product over sum (22 ∥ 220 = 4840 / 242 =
    // 20 Ω), and a single part is its first value.
    const double combined = p.mode == PartsMode::Series ? p.first + p.second
                            : p.mode == PartsMode::Parallel
                                ? p.first * p.second / (p.first + p.second)
                                : p.first;
    EXPECT_NEAR(v.ohms / combined, 1.0, 1e-15);
}

// One candidate search: the ideal ohms, the series, whether pairs are allowed, and the expected
// list in ascending order.
struct CandidateCase {
    double ideal;
    ESeries series;
    bool pairs;
    std::vector<Parts> expected;
};

// Names each instance in gtest output by ideal value, series and "pairs".
std::ostream &operator<<(std::ostream &os, const CandidateCase &c) {
    return os << c.ideal << " Ω " << SeriesName(c.series) << (c.pairs ? " pairs" : "");
}

// Ascending. "Nearest" counts distinct values: 20 Ω is 10 + 10 and 22 ∥ 220 and stands once,
// as the pair whose first part is nearer.
const CandidateCase kCandidateCases[] = {
    {71.15,
     ESeries::E24,
     false,
     {{PartsMode::Single, 62.0, 0.0},
      {PartsMode::Single, 68.0, 0.0},
      {PartsMode::Single, 75.0, 0.0},
      {PartsMode::Single, 82.0, 0.0}}},
    {71.15,
     ESeries::E24,
     true,
     {{PartsMode::Parallel, 75.0, 1300.0},
      {PartsMode::Parallel, 110.0, 200.0},
      {PartsMode::Series, 68.0, 3.0},
      {PartsMode::Series, 62.0, 9.1},
      {PartsMode::Series, 68.0, 3.3},
      {PartsMode::Parallel, 91.0, 330.0},
      {PartsMode::Parallel, 75.0, 1500.0},
      {PartsMode::Parallel, 82.0, 560.0}}},
    // Only 1 Ω lies below.
    {1.05,
     ESeries::E12,
     false,
     {{PartsMode::Single, 1.0, 0.0}, {PartsMode::Single, 1.2, 0.0}, {PartsMode::Single, 1.5, 0.0}}},
    // Above 10 MΩ only pairs.
    {9700000.0,
     ESeries::E6,
     true,
     {{PartsMode::Series, 4700000.0, 3300000.0},
      {PartsMode::Series, 6800000.0, 1500000.0},
      {PartsMode::Series, 6800000.0, 2200000.0},
      {PartsMode::Series, 4700000.0, 4700000.0},
      {PartsMode::Single, 10000000.0, 0.0},
      {PartsMode::Series, 10000000.0, 1.0},
      {PartsMode::Series, 10000000.0, 1.5},
      {PartsMode::Series, 10000000.0, 2.2}}},
    {19.99,
     ESeries::E12,
     true,
     {{PartsMode::Series, 18.0, 1.5},
      {PartsMode::Parallel, 22.0, 180.0},
      {PartsMode::Series, 15.0, 4.7},
      {PartsMode::Series, 18.0, 1.8},
      {PartsMode::Parallel, 22.0, 220.0},
      {PartsMode::Series, 18.0, 2.2},
      {PartsMode::Parallel, 27.0, 82.0},
      {PartsMode::Parallel, 22.0, 270.0}}},
    // 60 Ω is 33 + 27, 100 ∥ 150 and 120 ∥ 120.
    {59.99,
     ESeries::E12,
     true,
     {{PartsMode::Series, 56.0, 3.3},
      {PartsMode::Parallel, 68.0, 470.0},
      {PartsMode::Parallel, 82.0, 220.0},
      {PartsMode::Series, 56.0, 3.9},
      {PartsMode::Series, 33.0, 27.0},
      {PartsMode::Parallel, 68.0, 560.0},
      {PartsMode::Series, 56.0, 4.7},
      {PartsMode::Series, 39.0, 22.0}}},
};

// Parameterised over `kCandidateCases`, whose lists come from the reference enumeration.
class Candidates : public ::testing::TestWithParam<CandidateCase> {};

// `PositionCandidates` must return exactly the expected count, in ascending order, each with the
// expected parts and mode.
TEST_P(Candidates, NearestDistinctValuesEitherSide) {
    const CandidateCase &c = GetParam();
    const std::vector<PositionValue> got = PositionCandidates(c.ideal, c.series, c.pairs);
    // For 71.15 Ω in E24 with pairs the list is four values below and four above: 75 ∥ 1300 ≈
    // 70.91 up through 68 + 3 = 71.0 and 62 + 9.1 = 71.1, then 68 + 3.3 = 71.3 to 82 ∥ 560 ≈
    // 71.53.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Labels a failure with the candidate as the parts list writes it.
        SCOPED_TRACE(FormatPosition(got[i]));
        ExpectParts(got[i], c.expected[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(BruteForce, Candidates, ::testing::ValuesIn(kCandidateCases));

// An ideal value equal to a part falls on the upper side: 100 Ω in E12 gives 68 and 82 below, 100
// and 120 at or above.
TEST(Candidates, AnIdealValueOnAPartCountsAsAbove) {
    const std::vector<PositionValue> got = PositionCandidates(100.0, ESeries::E12, false);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[1].ohms, 82.0);
    EXPECT_EQ(got[2].ohms, 100.0);
    EXPECT_EQ(got[3].ohms, 120.0);
}

// One ranked result from the reference search: the request, the 1-based rank, the parts at the
// first shunt and first series position, and the figures expected for that choice.
struct BestCase {
    Topology kind;
    double z;
    double loss;
    ESeries series;
    bool pairs;
    // 1-based, as a list would number it; the test reads `choices[rank - 1]`.
    int rank;
    Parts shunt;
    Parts seriesParts;
    // Achieved loss, matched return loss and the loss range over the part tolerance, all in dB.
    double loss_db;
    double return_loss_db;
    double loss_min_db;
    double loss_max_db;
};

std::ostream &operator<<(std::ostream &os, const BestCase &c) {
    return os << Describe(c.kind).word << " " << c.z << " Ω " << c.loss << " dB "
              << SeriesName(c.series) << (c.pairs ? " pairs" : "") << " #" << c.rank;
}

// Ranks 1 to 3 for each request, over π and T, from 1 Ω to 1 MΩ and E12 to E192; the figures carry
// enough digits for the 1e-9 dB checks below.
const BestCase kBestCases[] = {
    // clang-format off
    {Topology::Pi, 50.0, 10.0, ESeries::E24, false, 1, {PartsMode::Single, 91.0, 0.0}, {PartsMode::Single, 68.0, 0.0}, 10.05398306891, 32.5829484244495, 9.60665157832512, 10.5193387818247},
    {Topology::Pi, 50.0, 10.0, ESeries::E24, false, 2, {PartsMode::Single, 100.0, 0.0}, {PartsMode::Single, 75.0, 0.0}, 10.0690038688402, 34.1514035219587, 9.62548801564876, 10.5291304271826},
    {Topology::Pi, 50.0, 10.0, ESeries::E24, false, 3, {PartsMode::Single, 110.0, 0.0}, {PartsMode::Single, 82.0, 0.0}, 10.0742383161518, 24.2276520286363, 9.63557530222113, 10.5280863084283},
    {Topology::Pi, 75.0, 3.0, ESeries::E96, true, 1, {PartsMode::Parallel, 442.0, 57600.0}, {PartsMode::Series, 22.1, 4.32}, 2.99977246660593, 119.834039203904, 2.9702122067348, 3.02962128679132},
    {Topology::Pi, 75.0, 3.0, ESeries::E96, true, 2, {PartsMode::Series, 412.0, 26.7}, {PartsMode::Parallel, 28.7, 332.0}, 2.99934768256727, 114.77486090036, 2.96979153356512, 3.02919235142867},
    {Topology::Pi, 75.0, 3.0, ESeries::E96, true, 3, {PartsMode::Parallel, 698.0, 1180.0}, {PartsMode::Parallel, 29.4, 261.0}, 3.00017928111829, 111.602096848938, 2.97061508660946, 3.03003207362281},
    {Topology::Pi, 1.0, 8.0, ESeries::E24, false, 1, {PartsMode::Single, 2.2, 0.0}, {PartsMode::Single, 1.0, 0.0}, 8.00176426584607, 32.7555108718899, 7.63375065236732, 8.386062462472},
    {Topology::Pi, 1.0, 8.0, ESeries::E24, false, 2, {PartsMode::Single, 2.4, 0.0}, {PartsMode::Single, 1.1, 0.0}, 8.02968617288134, 36.4690059692534, 7.6629675362219, 8.4115480690413},
    {Topology::Pi, 1.0, 8.0, ESeries::E24, false, 3, {PartsMode::Single, 2.7, 0.0}, {PartsMode::Single, 1.2, 0.0}, 7.94878597032761, 24.5832509094164, 7.58890276798445, 8.32231277228079},
    {Topology::Pi, 1000000.0, 1.8, ESeries::E24, true, 1, {PartsMode::Series, 8200000.0, 1500000.0}, {PartsMode::Series, 200000.0, 9100.0}, 1.80029570169936, 71.017610531863, 1.71271225717679, 1.89232079407911},
    {Topology::Pi, 1000000.0, 1.8, ESeries::E24, true, 2, {PartsMode::Series, 8200000.0, 1500000.0}, {PartsMode::Parallel, 220000.0, 4300000.0}, 1.80112051239312, 68.9114910110302, 1.71349674081863, 1.8931861669764},
    {Topology::Pi, 1000000.0, 1.8, ESeries::E24, true, 3, {PartsMode::Series, 9100000.0, 560000.0}, {PartsMode::Parallel, 220000.0, 3900000.0}, 1.80036135815338, 67.6607998488184, 1.71277907282913, 1.89240114968869},
    {Topology::T, 50.0, 6.0, ESeries::E12, true, 1, {PartsMode::Parallel, 68.0, 4700.0}, {PartsMode::Parallel, 18.0, 220.0}, 6.00002072845832, 65.1059974877992, 5.44640976019028, 6.60572834911817},
    {Topology::T, 50.0, 6.0, ESeries::E12, true, 2, {PartsMode::Parallel, 68.0, 4700.0}, {PartsMode::Parallel, 22.0, 68.0}, 5.99716727488668, 69.1175192160274, 5.44382768280773, 6.60259831025656},
    {Topology::T, 50.0, 6.0, ESeries::E12, true, 3, {PartsMode::Parallel, 68.0, 6800.0}, {PartsMode::Series, 12.0, 4.7}, 5.99794806647852, 53.7426136389374, 5.44432892205683, 6.603558432337},
    {Topology::T, 600.0, 20.0, ESeries::E48, false, 1, {PartsMode::Single, 133.0, 0.0}, {PartsMode::Single, 536.0, 0.0}, 19.9818691598186, 27.1564634085675, 19.693991579954, 20.2723194221927},
    {Topology::T, 600.0, 20.0, ESeries::E48, false, 2, {PartsMode::Single, 115.0, 0.0}, {PartsMode::Single, 464.0, 0.0}, 19.9799363578095, 31.1855041403443, 19.7003728539409, 20.262200536717},
    {Topology::T, 600.0, 20.0, ESeries::E48, false, 3, {PartsMode::Single, 127.0, 0.0}, {PartsMode::Single, 511.0, 0.0}, 19.9572348662812, 33.813549189655, 19.6721918162717, 20.2448947725664},
    {Topology::Pi, 50.0, 10.0, ESeries::E192, true, 1, {PartsMode::Parallel, 96.5, 36500.0}, {PartsMode::Parallel, 87.6, 379.0}, 10.0002600542015, 135.00802067556, 9.95522187019108, 10.045470086663},
    {Topology::Pi, 50.0, 10.0, ESeries::E192, true, 2, {PartsMode::Parallel, 96.5, 36500.0}, {PartsMode::Parallel, 71.5, 14700.0}, 10.0002620913072, 131.977967193836, 9.95522390072323, 10.0454721303299},
    {Topology::Pi, 50.0, 10.0, ESeries::E192, true, 3, {PartsMode::Parallel, 96.5, 37000.0}, {PartsMode::Parallel, 71.5, 14500.0}, 9.99980005270207, 125.44431701952, 9.9547635384016, 10.0450084129467},
    // clang-format on
};

class Best : public ::testing::TestWithParam<BestCase> {};

// Checks one ranked choice against the brute force: parts, mirrored positions, loss, loss error,
// return losses and tolerance range.
TEST_P(Best, RankedAsTheBruteForceRanksThem) {
    const BestCase &c = GetParam();
    PadRequest q;
    q.topology = c.kind;
    // Symmetric requests only, so one impedance stands for both ports and mirrored positions must
    // agree.
    q.symmetric = true;
    q.z1 = c.z;
    q.loss_db = c.loss;
    q.series = c.series;
    q.pairs = c.pairs;
    const PadSearch s = FindStandardPads(q);
    ASSERT_TRUE(s.ok()) << DescribeProblem(q, s.problem);
    // The search must return at least as many choices as the rank looked up.
    ASSERT_GE(s.choices.size(), static_cast<std::size_t>(c.rank));
    const PadChoice &got = s.choices[c.rank - 1];
    const TopologyInfo &info = Describe(c.kind);
    // The first position of each role is enough, since the mirror check below covers the rest; in
    // a π pad that is position 0 for the shunt and 1 for the series part.
    const PositionValue &shunt = got.positions[FirstPositionOf(info, Role::Shunt)];
    const PositionValue &series = got.positions[FirstPositionOf(info, Role::Series)];
    {
        SCOPED_TRACE("shunt " + FormatPosition(shunt));
        ExpectParts(shunt, c.shunt);
    }
    {
        SCOPED_TRACE("series " + FormatPosition(series));
        ExpectParts(series, c.seriesParts);
    }
    // Mirrored positions alike.
    for (std::size_t i = 0; i < info.count; ++i)
        EXPECT_EQ(got.positions[i].ohms, got.positions[info.positions[i].mirror].ohms);
    EXPECT_NEAR(got.loss_db, c.loss_db, 1e-9);
    // The loss error is achieved minus requested: for the first E24 π case 10.05398 − 10 = 0.05398
    // dB.
    EXPECT_NEAR(got.loss_error_db, c.loss_db - c.loss, 1e-9);
    // Above 100 dB the match is good to 1e-7 of Z: the last digits are rounding.
    EXPECT_NEAR(got.return_loss_in_db, c.return_loss_db, c.return_loss_db > 100 ? 1e-4 : 1e-8);
    // A symmetric pad matches equally at both ports, so the two return losses must be identical,
    // not merely close.
    EXPECT_EQ(got.return_loss_out_db, got.return_loss_in_db);
    // The loss range the part tolerance allows, against the reference to 1e-9 dB.
    EXPECT_NEAR(got.loss_min_db, c.loss_min_db, 1e-9);
    EXPECT_NEAR(got.loss_max_db, c.loss_max_db, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(BruteForce, Best, ::testing::ValuesIn(kBestCases));

// A default request, first with room for every choice, then cut to three with a near-zero
// tolerance.
TEST(FindStandardPads, TopAndTolerance) {
    PadRequest q;
    q.symmetric = true;
    q.top = 100;
    PadSearch all = FindStandardPads(q);
    ASSERT_TRUE(all.ok());
    // With `top` at 100 nothing is cut, so the full cross product appears.
    EXPECT_EQ(all.choices.size(), 16u); // four shunt candidates by four series candidates
    // With no tolerance requested the search reports 5 %.
    EXPECT_EQ(all.tolerance_pct, 5.0);
    // No power asked for, so no dissipation is computed.
    EXPECT_FALSE(all.choices[0].dissipation_w.has_value());

    q.top = 3;
    q.tolerance_pct = 0.001;
    const PadSearch few = FindStandardPads(q);
    // `top` of 3 cuts the list to exactly three.
    ASSERT_EQ(few.choices.size(), 3u);
    EXPECT_EQ(few.tolerance_pct, 0.001);
    // The first three choices and their order match the uncut search: tolerance changes the loss
    // range but not the ranking.
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(few.choices[i].positions[k].ohms, all.choices[i].positions[k].ohms);
        // A tight tolerance closes the spread around the nominal loss.
        EXPECT_NEAR(few.choices[i].loss_min_db, few.choices[i].loss_db, 1e-4);
        EXPECT_NEAR(few.choices[i].loss_max_db, few.choices[i].loss_db, 1e-4);
        // The range stays strictly around the nominal loss even at 0.001 %.
        EXPECT_LT(few.choices[i].loss_min_db, few.choices[i].loss_db);
        EXPECT_GT(few.choices[i].loss_max_db, few.choices[i].loss_db);
    }
}

// --- Ranking ---------------------------------------------------------------------------------

// A pi pad: shunt R1 = R3, series R2.
PadChoice Choice(double error, double returnLoss, double shunt = 100.0, bool pair = false) {
    // The two shunt positions get `shunt` ohms and the series position 70 Ω, so choices differ
    // only in the fields a test sets.
    PadChoice c;
    for (std::size_t i : {0, 2}) {
        c.positions[i].ohms = shunt;
        c.positions[i].parts = {shunt, 0.0};
    }
    c.positions[1].ohms = 70.0;
    c.positions[1].parts = {70.0, 0.0};
    // Marks the series position as a pair without changing its ohms, so only the part count
    // differs: `PartCount` gives 4 instead of 3.
    if (pair)
        c.positions[1].mode = PartsMode::Series;
    c.loss_error_db = error;
    // In and out return losses are set alike, so `WorseReturnLossDb` returns `returnLoss`.
    c.return_loss_in_db = returnLoss;
    c.return_loss_out_db = returnLoss;
    return c;
}

// Reduces a ranking to the sequence of its worse return losses, which identifies each choice in
// the tests below.
std::vector<double> ReturnLosses(const std::vector<PadChoice> &choices) {
    std::vector<double> out;
    for (const PadChoice &c : choices)
        out.push_back(c.WorseReturnLossDb());
    return out;
}

// The ranking must not depend on the order choices arrive in.
TEST(RankChoices, PicksAgainFromWhatIsLeft) {
    // 0.0008 is within the window of 0, 0.0016 is within that of 0.0008 but not of 0: a sort
    // with a tolerant comparator has no consistent order here. The selection loop takes 30
    // (best return loss within 0.001 of 0), then 25 (only it is within 0.001 of 0), then 40.
    std::vector<PadChoice> choices = {Choice(0.0, 25.0), Choice(0.0008, 30.0),
                                      Choice(-0.0016, 40.0)};
    // Sorting by return loss first lets `next_permutation` visit all six orders of the three
    // choices.
    std::sort(choices.begin(), choices.end(), [](const PadChoice &a, const PadChoice &b) {
        return a.return_loss_in_db < b.return_loss_in_db;
    });
    // Every order of input must give 30, 25, 40.
    do {
        EXPECT_EQ(ReturnLosses(RankChoices(choices, Topology::Pi, 10)),
                  (std::vector<double>{30.0, 25.0, 40.0}));
    } while (std::next_permutation(choices.begin(), choices.end(),
                                   [](const PadChoice &a, const PadChoice &b) {
                                       return a.return_loss_in_db < b.return_loss_in_db;
                                   }));
}

// Choices with a good match come before poor ones; among those, a smaller loss error first; among
// exact ties, fewer parts, then lower shunt ohms.
TEST(RankChoices, GoodMatchesFirstThenTies) {
    const std::vector<PadChoice> choices = {
        Choice(0.0, 19.9),              // exact but a poor match: after every good one
        Choice(0.5, 20.0),              // poor loss, good match
        Choice(0.2, 30.0, 110.0),       // ties on error and return loss ...
        Choice(0.2, 30.0, 100.0, true), // ... more parts
        Choice(0.2, 30.0, 100.0),       // fewest parts, lower shunt
        Choice(-0.1, HUGE_VAL),         // a perfect match
    };
    // The perfect match leads (|error| 0.1), then the three ties at 0.2 dB and 30 dB, then 0.5 dB,
    // and last the exact loss whose 19.9 dB match falls below the 20 dB of the others.
    const std::vector<PadChoice> ranked = RankChoices(choices, Topology::Pi, 10);
    ASSERT_EQ(ranked.size(), 6u);
    const TopologyInfo &pi = Describe(Topology::Pi);
    EXPECT_EQ(ranked[0].WorseReturnLossDb(), HUGE_VAL);
    // Within the tie, 100 Ω with three parts beats 110 Ω with three, which beats 100 Ω with four.
    EXPECT_EQ(ranked[1].positions[0].ohms, 100.0);
    EXPECT_EQ(ranked[1].PartCount(pi), 3);
    EXPECT_EQ(ranked[2].positions[0].ohms, 110.0);
    EXPECT_EQ(ranked[3].PartCount(pi), 4);
    EXPECT_EQ(ranked[4].loss_error_db, 0.5);
    EXPECT_EQ(ranked[5].WorseReturnLossDb(), 19.9);

    // A limit of 2 keeps the first two of the same order.
    const std::vector<PadChoice> top = RankChoices(choices, Topology::Pi, 2);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[1].positions[0].ohms, 100.0);
}

// --- Bad input -------------------------------------------------------------------------------

struct ErrorCase {
    // Each case sets one bad input, or a loss no standard part can reach, and lists the code and
    // the words its message must contain.
    const char *name;
    Topology kind;
    double z;
    double loss;
    // Left empty, the request keeps its own default.
    std::optional<double> tolerance;
    std::optional<double> power;
    std::size_t top;
    PadError error;
    // Substrings that must appear in `DescribeProblem`'s text; an empty list checks only the code.
    std::vector<const char *> words; // in the message
};

// Prints the case name so failures identify the case.
std::ostream &operator<<(std::ostream &os, const ErrorCase &c) {
    return os << c.name;
}

const double kNaN = std::nan("");
// In PiSeriesBelow, 0.1 dB at 50 Ω gives a voltage ratio K ≈ 1.01158 and a series resistor of 25 ×
// (K² − 1) / K ≈ 0.5757 Ω, below the 1 Ω bottom of the series, hence "0.5757 Ω" and "below 1 Ω" in
// the message.
const ErrorCase kErrorCases[] = {
    {"ZeroZ", Topology::Pi, 0.0, 10, {}, {}, 10, PadError::BadImpedance, {"impedance"}},
    {"NegativeZ", Topology::T, -50.0, 10, {}, {}, 10, PadError::BadImpedance, {"impedance"}},
    {"InfiniteZ", Topology::Pi, HUGE_VAL, 10, {}, {}, 10, PadError::BadImpedance, {"finite"}},
    {"NaNZ", Topology::Pi, kNaN, 10, {}, {}, 10, PadError::BadImpedance, {"impedance"}},
    {"ZeroLoss", Topology::Pi, 50, 0.0, {}, {}, 10, PadError::BadLoss, {"loss"}},
    {"NegativeLoss", Topology::Pi, 50, -10.0, {}, {}, 10, PadError::BadLoss, {"above 0"}},
    {"NaNLoss", Topology::T, 50, kNaN, {}, {}, 10, PadError::BadLoss, {"loss"}},
    {"ZeroTolerance", Topology::Pi, 50, 10, 0.0, {}, 10, PadError::BadTolerance, {"tolerance"}},
    {"WholeTolerance", Topology::Pi, 50, 10, 100.0, {}, 10, PadError::BadTolerance, {"100"}},
    {"NaNTolerance", Topology::Pi, 50, 10, kNaN, {}, 10, PadError::BadTolerance, {"tolerance"}},
    {"ZeroPower", Topology::Pi, 50, 10, {}, 0.0, 10, PadError::BadPower, {"power"}},
    {"InfinitePower", Topology::Pi, 50, 10, {}, HUGE_VAL, 10, PadError::BadPower, {"power"}},
    {"NoChoices", Topology::Pi, 50, 10, {}, {}, 0, PadError::BadCount, {"one"}},
    // Each position crossing each bound, and the losses that would fit.
    {"PiSeriesBelow",
     Topology::Pi,
     50,
     0.1,
     {},
     {},
     10,
     PadError::LossTooSmall,
     {"too small for 50 Ω", "series resistor of the π pad", "0.5757 Ω", "below 1 Ω",
      "0.1737 dB to 112 dB"}},
    {"PiSeriesAbove",
     Topology::Pi,
     50,
     120,
     {},
     {},
     10,
     PadError::LossTooLarge,
     {"too large", "series resistor of the π pad", "above 10 MΩ"}},
    {"PiShuntAbove",
     Topology::Pi,
     5e6,
     1,
     {},
     {},
     10,
     PadError::LossTooSmall,
     {"too small for 5 MΩ", "shunt resistors of the π pad", "above 10 MΩ"}},
    {"PiShuntBelow",
     Topology::Pi,
     0.9,
     30,
     {},
     {},
     10,
     PadError::LossTooLarge,
     {"too large", "shunt resistors of the π pad", "below 1 Ω"}},
    {"TSeriesBelow",
     Topology::T,
     50,
     0.1,
     {},
     {},
     10,
     PadError::LossTooSmall,
     {"too small", "series resistors of the T pad", "below 1 Ω"}},
    {"TShuntBelow",
     Topology::T,
     50,
     60,
     {},
     {},
     10,
     PadError::LossTooLarge,
     {"too large", "shunt resistor of the T pad", "below 1 Ω", "to 40 dB"}},
    {"TShuntAbove",
     Topology::T,
     1e6,
     0.1,
     {},
     {},
     10,
     PadError::LossTooSmall,
     {"too small for 1 MΩ", "shunt resistor of the T pad", "above 10 MΩ"}},
    {"TSeriesAbove",
     Topology::T,
     1.2e7,
     30,
     {},
     {},
     10,
     PadError::LossTooLarge,
     {"too large", "series resistors of the T pad", "above 10 MΩ"}},
    // The pad formulas fail outright (the voltage ratio rounds to 1, or to 0).
    {"VanishingLoss",
     Topology::Pi,
     50,
     1e-300,
     {},
     {},
     10,
     PadError::LossTooSmall,
     {"would be below 1 Ω"}},
    {"HugeLoss",
     Topology::T,
     50,
     1e6,
     {},
     {},
     10,
     PadError::LossTooLarge,
     {"shunt resistor of the T pad", "below 1 Ω"}},
    {"NoPiPad",
     Topology::Pi,
     0.5,
     10,
     {},
     {},
     10,
     PadError::NoPadForImpedance,
     {"No π pad for 0.5 Ω"}},
    {"NoPiPadAtTenMegohms", Topology::Pi, 1e7, 10, {}, {}, 10, PadError::NoPadForImpedance, {}},
    {"NoTPad", Topology::T, 1.0, 10, {}, {}, 10, PadError::NoPadForImpedance, {"No T pad for 1 Ω"}},
    {"NoTPadAtHugeZ", Topology::T, 1e300, 10, {}, {}, 10, PadError::NoPadForImpedance, {}},
};

// Parameterised over `kErrorCases`, each named by its case.
class Errors : public ::testing::TestWithParam<ErrorCase> {};

// Any bad input must come back as a code and a non-empty message, with no choices.
TEST_P(Errors, ComeBackAsCodeAndMessage) {
    const ErrorCase &c = GetParam();
    PadRequest q;
    q.topology = c.kind;
    q.symmetric = true;
    q.z1 = c.z;
    q.loss_db = c.loss;
    // The optional tolerance and power pass through as they are, so empty ones keep the request's
    // defaults.
    q.tolerance_pct = c.tolerance;
    q.power_w = c.power;
    q.top = c.top;
    const PadSearch s = FindStandardPads(q);
    const std::string message = DescribeProblem(q, s.problem);
    EXPECT_EQ(s.problem.error, c.error) << message;
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.choices.empty());
    EXPECT_FALSE(message.empty());
    // Each listed word must appear in the message; the output names the missing one.
    for (const char *word : c.words)
        EXPECT_NE(message.find(word), std::string::npos) << message << " lacks " << word;
}

// Test names come from each case's name.
INSTANTIATE_TEST_SUITE_P(BadInput, Errors, ::testing::ValuesIn(kErrorCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The fitting losses, checked against the pad formulas themselves: just inside each end the
// search runs, just outside it fails on the right side.
struct SpanCase {
    Topology kind;
    double z;
};

std::ostream &operator<<(std::ostream &os, const SpanCase &c) {
    return os << Describe(c.kind).word << " " << c.z;
}

class Spans : public ::testing::TestWithParam<SpanCase> {};

// Steps a relative 1e-9 inside and outside each end of `FittingLosses`: inside the search
// succeeds, below the low end it fails as too small, above the high end as too large.
TEST_P(Spans, EndWhereAnIdealValueLeavesTheRange) {
    const SpanCase &c = GetParam();
    const LossSpan span = FittingLosses(c.kind, c.z, c.z);
    // Each impedance listed here must have a non-empty span.
    ASSERT_LT(span.lo, span.hi);
    PadRequest q;
    q.topology = c.kind;
    q.symmetric = true;
    q.z1 = c.z;
    // One choice is enough; only the error code is read.
    q.top = 1;
    // Runs the search at one loss and returns only the code, reusing the same request.
    const auto at = [&](double loss) {
        q.loss_db = loss;
        return FindStandardPads(q).problem.error;
    };
    EXPECT_EQ(at(span.lo * (1 + 1e-9)), PadError::None) << span.lo;
    EXPECT_EQ(at(span.lo * (1 - 1e-9)), PadError::LossTooSmall) << span.lo;
    // A span with no upper bound has an infinite `hi`, which has no outside to test.
    if (std::isfinite(span.hi)) {
        EXPECT_EQ(at(span.hi * (1 - 1e-9)), PadError::None) << span.hi;
        EXPECT_EQ(at(span.hi * (1 + 1e-9)), PadError::LossTooLarge) << span.hi;
    }
}

// Impedances near the ends of the range, 0.95 and 1 Ω and 1.2e7 Ω, as well as middling ones.
INSTANTIATE_TEST_SUITE_P(Impedances, Spans,
                         ::testing::Values(SpanCase{Topology::Pi, 50.0},
                                           SpanCase{Topology::Pi, 1.0},
                                           SpanCase{Topology::Pi, 0.95},
                                           SpanCase{Topology::Pi, 1e6}, SpanCase{Topology::T, 50.0},
                                           SpanCase{Topology::T, 5.0}, SpanCase{Topology::T, 1e6},
                                           SpanCase{Topology::T, 1.2e7}));

// At the least loss itself one resistor of the pad is infinite or zero: the message names the
// least loss there as one ulp below it, not a resistor above 10 MΩ. One ulp above, the pad
// exists in arithmetic but leaves the range.
TEST(FindStandardPads, TheLeastLossItselfIsTooLittle) {
    // Unequal impedances, 50 to 75 Ω and back, for four topologies.
    for (Topology t : {Topology::Pi, Topology::T, Topology::H, Topology::O}) {
        for (const auto &[z1, z2] : {std::pair{50.0, 75.0}, std::pair{75.0, 50.0}}) {
            PadRequest q;
            q.topology = t;
            q.z1 = z1;
            q.z2 = z2;
            // For a 1.5 impedance ratio the least loss is 20 log10(√1.5 + √0.5) ≈ 20 log10 1.9319
            // ≈ 5.719 dB, the same in either direction.
            const double least = MinimumLossDb(z1, z2);
            // One ulp below, exactly at and one ulp above the least loss.
            for (double loss : {std::nextafter(least, 0.0), least, std::nextafter(least, 10.0)}) {
                q.loss_db = loss;
                const PadSearch s = FindStandardPads(q);
                const std::string message = DescribeProblem(q, s.problem);
                // At or below the least loss the error must be `LossBelowMinimum`; one ulp above
                // it must be some other outcome.
                const bool below = loss <= least;
                EXPECT_EQ(s.problem.error == PadError::LossBelowMinimum, below)
                    << Describe(t).word << " " << z1 << "/" << z2 << " at " << loss << ": "
                    << message;
                if (below) {
                    // The message names the least loss in both directions, as the ratio is the
                    // same.
                    EXPECT_NE(message.find("at least 5.719 dB"), std::string::npos) << message;
                }
            }
        }
    }
}

// A span whose `lo` exceeds `hi` is empty: no loss gives every ideal value within 1 Ω to 10 MΩ.
TEST(FittingLosses, EmptyWhereNoPadExists) {
    for (const SpanCase &c :
         {SpanCase{Topology::Pi, 0.5}, SpanCase{Topology::Pi, 9e6}, SpanCase{Topology::Pi, 1e7},
          SpanCase{Topology::T, 1.0}, SpanCase{Topology::T, 1.5}, SpanCase{Topology::T, 2e7}}) {
        const LossSpan span = FittingLosses(c.kind, c.z, c.z);
        EXPECT_GT(span.lo, span.hi) << c;
    }
}

// --- Analysis and texts ----------------------------------------------------------------------

TEST(AnalysePad, IdealPadAndBadValues) {
    // A default request supplies the ideal values, which `AnalysePad` must take back to 10 dB and
    // 50 Ω at both ports.
    const PadSearch s = FindStandardPads(PadRequest{});
    ASSERT_TRUE(s.ok());
    const PadAnalysis a = AnalysePad(Topology::Pi, 50.0, 50.0, *s.ideal);
    ASSERT_TRUE(a.ok());
    EXPECT_NEAR(a.figures.loss_db, 10.0, 1e-12);
    EXPECT_NEAR(a.figures.zin_ohms, 50.0, 1e-10);
    EXPECT_NEAR(a.figures.zout_ohms, 50.0, 1e-10);
    // The ideal values are doubles, so the match is very good but not exact; more than 200 dB is
    // required, not infinity.
    EXPECT_GT(a.figures.return_loss_in_db, 200.0);
    EXPECT_GT(a.figures.return_loss_out_db, 200.0);
    EXPECT_NEAR(a.figures.vswr_in, 1.0, 1e-12);

    // Zero impedance is rejected before the resistors are looked at.
    EXPECT_EQ(AnalysePad(Topology::T, 0.0, 0.0, {10.0, 10.0, 10.0}).problem.error,
              PadError::BadImpedance);
    // A zero, NaN or negative resistor is `BadResistor`.
    EXPECT_EQ(AnalysePad(Topology::T, 50.0, 50.0, {10.0, 0.0, 10.0}).problem.error,
              PadError::BadResistor);
    EXPECT_EQ(AnalysePad(Topology::Pi, 50.0, 50.0, {10.0, kNaN, 10.0}).problem.error,
              PadError::BadResistor);
    EXPECT_EQ(AnalysePad(Topology::Pi, 50.0, 50.0, {-1.0, 10.0, -1.0}).problem.error,
              PadError::BadResistor);
    // Positive and finite, but too far apart for a double: an error, not a NaN (found by the
    // fuzzer).
    const PadAnalysis extreme =
        AnalysePad(Topology::Pi, 50.0, 50.0, {1.1317310883e-314, 7.2e156, 1.1317310883e-314});
    // Values whose arithmetic would overflow or underflow get their own code and a message rather
    // than NaN figures.
    EXPECT_EQ(extreme.problem.error, PadError::UncomputableResistor);
    EXPECT_FALSE(DescribeAnalysisProblem(extreme.problem).empty());
}

TEST(AnalysePad, AMatchedPadHasInfiniteReturnLoss) {
    // The T pad of K = 1/2 at 48 Ω (series Z/3, shunt 4Z/3) comes out exact in binary.
    const PadAnalysis a = AnalysePad(Topology::T, 48.0, 48.0, {16.0, 64.0, 16.0});
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.figures.zin_ohms, 48.0);
    EXPECT_EQ(a.figures.zout_ohms, 48.0);
    EXPECT_EQ(a.figures.return_loss_in_db, HUGE_VAL);
    EXPECT_EQ(a.figures.vswr_in, 1.0);
    // The voltage halves, so the loss is 20 log10 2 ≈ 6.02 dB.
    EXPECT_DOUBLE_EQ(a.figures.loss_db, 20.0 * std::log10(2.0));
}

// A position and the exact text `FormatPosition` must give for it.
struct TextCase {
    PositionValue value;
    const char *text;
};

// Sets only mode and parts; `FormatPosition` is checked on these alone.
PositionValue Value(PartsMode mode, double first, double second = 0.0) {
    PositionValue v;
    v.mode = mode;
    v.parts = {first, second};
    return v;
}

// Parts are written with SI prefixes, series joined by "+" and parallel by "∥"; the list covers
// the ends of the range and a three-digit value like 1.02 kΩ.
TEST(FormatPosition, AsPartsListsWriteIt) {
    const TextCase cases[] = {
        {Value(PartsMode::Single, 68.0), "68 Ω"},
        {Value(PartsMode::Single, 1500.0), "1.5 kΩ"},
        {Value(PartsMode::Single, 2.2e6), "2.2 MΩ"},
        {Value(PartsMode::Single, 1e7), "10 MΩ"},
        {Value(PartsMode::Single, 1.0), "1 Ω"},
        {Value(PartsMode::Single, 976e3), "976 kΩ"},
        {Value(PartsMode::Single, 1020.0), "1.02 kΩ"},
        {Value(PartsMode::Parallel, 100.0, 1000.0), "100 Ω ∥ 1 kΩ"},
        {Value(PartsMode::Series, 47.0, 2.2), "47 Ω + 2.2 Ω"},
        {Value(PartsMode::Series, 1e7, 1.5), "10 MΩ + 1.5 Ω"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(FormatPosition(c.value), c.text);
}

// Rounds to three significant digits unless more are asked for, and picks the unit only after
// rounding: 999.6 Ω rounds to 1000 and prints as "1 kΩ", 999960 Ω at four digits rounds to 1000 kΩ
// and prints as "1 MΩ".
TEST(FormatOhms, RoundsThenPicksTheUnit) {
    EXPECT_EQ(FormatOhms(96.24826), "96.2 Ω");
    EXPECT_EQ(FormatOhms(96.24826, 4), "96.25 Ω");
    EXPECT_EQ(FormatOhms(999.6), "1 kΩ");
    EXPECT_EQ(FormatOhms(999949.0, 4), "999.9 kΩ");
    EXPECT_EQ(FormatOhms(999960.0, 4), "1 MΩ");
    EXPECT_EQ(FormatOhms(0.5), "0.5 Ω");
    EXPECT_EQ(FormatOhms(0.0575646, 4), "0.05756 Ω");
    // MΩ is the largest unit, so 2.5e11 Ω stays in MΩ.
    EXPECT_EQ(FormatOhms(2.5e11), "250000 MΩ");
    // A value too small for fixed digits is written in exponent form.
    EXPECT_EQ(FormatOhms(1e-300), "1e-300 Ω");
    EXPECT_EQ(FormatOhms(0.0), "0 Ω");
}

} // namespace
