// Designing for a band: the requirement's checks, the band figures (meets, miss, fmax) of pads
// with a known response, each clause of the ranking and the mirror rule on hand-made tables,
// the search against measuring every combination, and the cases an engineer tried.
#include "calc/band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace {

using C = std::complex<double>;

// Parasitics of an 0402 part, used by the cases of the issue at the end of this file.
const Parasitics k0402 = DescribeCase(CaseSize::C0402).parasitics;

// A position built from one part of the given value. The second part is zero.
PositionValue Single(double ohms) {
    PositionValue v;
    v.ohms = ohms;
    v.parts = {ohms, 0.0};
    return v;
}

// Fills the first ohms.size() positions in order and leaves the rest default, so a three-value
// list builds the π or T positions 0 to 2.
BuiltPad Pad(Topology t, double z1, double z2, std::vector<double> ohms, const Parasitics &p) {
    BuiltPad pad;
    pad.topology = t;
    pad.z1 = z1;
    pad.z2 = z2;
    pad.parasitics = p;
    for (std::size_t i = 0; i < ohms.size(); ++i)
        pad.positions[i] = Single(ohms[i]);
    return pad;
}

// Loss in dB, positive for attenuation: |S21| = 0.1 gives 20 dB. Applied to S11 or S22, it gives
// the return loss.
double LossDb(C s21) {
    return -20.0 * std::log10(std::abs(s21));
}

// --- Bad input ---------------------------------------------------------------------------------

TEST(BandInput, BadRequirementsBandsAndBuildCounts) {
    // Both figures must be finite and positive, and no greater than their maxima. Exactly the
    // maximum passes, while 1 % over it, zero, a negative value, NaN, infinity and 1e272 fail.
    const double nan = std::nan("");
    const struct {
        double tolerance, least;
        BandError error;
    } requirements[] = {
        {0.5, 20.0, BandError::None},
        {1e-6, 1e-6, BandError::None},
        {0.0, 20.0, BandError::BadLossTolerance},
        {-0.5, 20.0, BandError::BadLossTolerance},
        {nan, 20.0, BandError::BadLossTolerance},
        {HUGE_VAL, 20.0, BandError::BadLossTolerance},
        {0.5, 0.0, BandError::BadMinReturnLoss},
        {0.5, -3.0, BandError::BadMinReturnLoss},
        {0.5, nan, BandError::BadMinReturnLoss},
        {kMaxLossToleranceDb, kMaxMinReturnLossDb, BandError::None},
        {1.01 * kMaxLossToleranceDb, 20.0, BandError::BadLossTolerance},
        {0.5, 1.01 * kMaxMinReturnLossDb, BandError::BadMinReturnLoss},
        {0.5, 1e272, BandError::BadMinReturnLoss},
    };
    for (const auto &r : requirements) {
        EXPECT_EQ(CheckRequirement({r.tolerance, r.least}).error, r.error)
            << r.tolerance << " " << r.least;
    }

    // A default band passes. A stop equal to the start reports BadSweep with StopNotAboveStart,
    // and 2e12 reports StopTooHigh. The stop is then set back to 6e9, so only the parasitics can
    // fail next.
    Band band;
    EXPECT_TRUE(CheckBand(band).ok());
    band.sweep.stop_hz = band.sweep.start_hz;
    EXPECT_EQ(CheckBand(band).error, BandError::BadSweep);
    EXPECT_EQ(CheckBand(band).sweep, SweepError::StopNotAboveStart);
    band.sweep.stop_hz = 2e12;
    EXPECT_EQ(CheckBand(band).error, BandError::BadSweep);
    EXPECT_EQ(CheckBand(band).sweep, SweepError::StopTooHigh);
    band.sweep.stop_hz = 6e9;
    // A negative first term, a NaN second term, or a capacitance or inductance twice its maximum
    // each gives BadParasitics.
    for (Parasitics p : {Parasitics{-1e-9, 0, 0}, Parasitics{0, nan, 0},
                         Parasitics{0, 0, 2 * kMaxCapacitanceF}, Parasitics{2 * kMaxLsH, 0, 0}}) {
        band.parasitics = p;
        EXPECT_EQ(CheckBand(band).error, BandError::BadParasitics);
    }

    // Build counts must be whole numbers from 1 to 1e6. Zero, negative, over the top, fractional,
    // NaN and infinite counts fail.
    for (double n : {1.0, 1000.0, 1e6})
        EXPECT_TRUE(CheckYieldBuilds(n).ok()) << n;
    for (double n : {0.0, -1.0, 1e6 + 1, 2.5, nan, HUGE_VAL})
        EXPECT_EQ(CheckYieldBuilds(n).error, BandError::BadYieldBuilds) << n;
}

// Each failure leaves the choices empty and is reported in its own field. A zero tolerance and a
// one-point sweep go to band_problem, while a negative loss reaches the pad design and shows as
// design.problem BadLoss.
TEST(BandInput, TheSearchReportsProblemsAndListsNothing) {
    PadRequest q;
    q.loss_db = 10.0;
    Band band;
    BandSearch s = FindBandPads(q, band, {0.0, 20.0});
    EXPECT_EQ(s.band_problem.error, BandError::BadLossTolerance);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.choices.empty());
    band.sweep.points = 1;
    s = FindBandPads(q, band, {});
    EXPECT_EQ(s.band_problem.error, BandError::BadSweep);
    EXPECT_TRUE(s.choices.empty());
    q.loss_db = -3.0;
    s = FindBandPads(q, Band{}, {});
    EXPECT_EQ(s.design.problem.error, PadError::BadLoss);
    EXPECT_TRUE(s.choices.empty());
}

// --- Band figures of known responses -------------------------------------------------------

// Frequencies given as (loss, RLin, RLout) in dB, against 20 dB ± 0.5 dB and 20 dB return loss.
struct Row {
    // Loss and the input and output return losses at one frequency, all in dB.
    double loss, in, out;
};

// Turns each dB figure into a power ratio 10^(−dB/10): 20 dB becomes 0.01 and 30 dB becomes 0.001.
PadPowers Powers(const Row &r) {
    return {std::pow(10.0, -r.loss / 10.0), std::pow(10.0, -r.in / 10.0),
            std::pow(10.0, -r.out / 10.0)};
}

TEST(BandFigures, MeetsMissAndFmaxOfHandMadeResponses) {
    const struct {
        const char *name;
        bool ceiling;
        std::vector<Row> rows; // at 1, 2, 3 ... Hz
        bool meets;
        double miss;
        double fmax; // 0: none
    } cases[] = {
        {"inside everywhere",
         false,
         {{20.0, 30, 30}, {20.4, 25, 26}, {19.6, 21, 22}},
         true,
         0.0,
         3},
        {"exactly on the limits", false, {{20.5, 20, 20}, {19.5, 20, 20}}, true, 0.0, 2},
        {"loss out at the top",
         false,
         {{20.0, 30, 30}, {20.1, 30, 30}, {19.2, 30, 30}},
         false,
         0.3,
         2},
        {"fails at the start", false, {{21.0, 30, 30}, {20.0, 30, 30}}, false, 0.5, 0},
        {"fails in the middle only",
         false,
         {{20.0, 30, 30}, {20.0, 18, 30}, {20.0, 30, 30}},
         false,
         2.0,
         1},
        {"the largest shortfall of any term",
         false,
         {{20.9, 30, 30}, {20.0, 30, 19.0}, {20.0, 30, 30}},
         false,
         1.0,
         0},
        {"worse output", false, {{20.0, 30, 30}, {20.0, 30, 17.5}}, false, 2.5, 1},
        // The minimum-loss pad: below Lmin (by mismatch) is no fault, above Lmin + ΔL is.
        {"below Lmin", true, {{18.0, 30, 30}, {19.0, 25, 25}}, true, 0.0, 2},
        {"above Lmin + ΔL", true, {{20.3, 30, 30}, {20.8, 25, 25}}, false, 0.3, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The target is a 20 dB loss, the ceiling flag and the requirement of ±0.5 dB with 20 dB
        // return loss. With a ceiling, only loss above 20.5 dB counts: 20.8 dB misses by 0.3.
        BandTally tally({20.0, c.ceiling, {0.5, 20.0}});
        double lossMin = HUGE_VAL, lossMax = -HUGE_VAL, in = HUGE_VAL, out = HUGE_VAL;
        double error = -HUGE_VAL;
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            const Row &r = c.rows[k];
            tally.Add(double(k + 1), Powers(r));
            lossMin = std::min(lossMin, r.loss);
            lossMax = std::max(lossMax, r.loss);
            in = std::min(in, r.in);
            out = std::min(out, r.out);
            // The expected loss error is signed under a ceiling and absolute otherwise. "below
            // Lmin" gives max(−2.0, −1.0) = −1.0.
            error = std::max(error, c.ceiling ? r.loss - 20.0 : std::fabs(r.loss - 20.0));
        }
        // Three is the part count, which the figures carry through unchanged.
        const BandFigures f = tally.Figures(3);
        EXPECT_EQ(f.meets, c.meets);
        EXPECT_NEAR(f.miss_db, c.miss, 1e-9);
        if (c.fmax > 0) {
            ASSERT_TRUE(f.fmax_hz.has_value());
            EXPECT_EQ(*f.fmax_hz, c.fmax);
        } else {
            EXPECT_FALSE(f.fmax_hz.has_value());
        }
        EXPECT_NEAR(f.loss_min_db, lossMin, 1e-9);
        EXPECT_NEAR(f.loss_max_db, lossMax, 1e-9);
        EXPECT_NEAR(f.return_loss_in_min_db, in, 1e-9);
        EXPECT_NEAR(f.return_loss_out_min_db, out, 1e-9);
        EXPECT_NEAR(f.loss_error_max_db, error, 1e-9);
        EXPECT_EQ(f.parts, 3);
    }
}

// With ideal parts every frequency gives the DC figures; one frequency stands for the band.
TEST(BandFigures, IdealPartsGiveTheDcFigures) {
    const struct {
        Topology topology;
        double z2, loss;
    } pads[] = {{Topology::Pi, 50, 10}, {Topology::T, 75, 12}, {Topology::BridgedT, 50, 20},
                {Topology::H, 150, 15}, {Topology::O, 50, 6},  {Topology::MinLoss, 75, 0}};
    // Designs each pad at DC, then evaluates every DC choice over the default sweep. Without
    // parasitics, loss min and max both equal the DC loss, and the return losses match to a
    // relative 1e-7.
    for (const auto &pad : pads) {
        PadRequest q;
        q.topology = pad.topology;
        q.z1 = 50.0;
        q.z2 = pad.z2;
        q.loss_db = pad.loss;
        const PadSearch dc = FindStandardPads(q);
        ASSERT_TRUE(dc.ok());
        const TopologyInfo &info = Describe(q.topology);
        // One loose and one tight requirement, checked against every choice.
        for (const BandRequirement r : {BandRequirement{0.5, 20.0}, BandRequirement{0.01, 40.0}}) {
            for (const PadChoice &c : dc.choices) {
                SCOPED_TRACE(std::string(info.word) + " " + std::to_string(r.loss_tolerance_db));
                // fixed_loss topologies are judged on the signed loss error, as the ceiling was
                // above. The others use its magnitude.
                const BandTarget target{dc.loss_db, info.fixed_loss, r};
                Band band;
                const std::vector<double> f = SweepFrequencies(band.sweep);
                const BandFigures b =
                    EvaluateBand(LadderOf(q, band), c.positions, f, target, c.PartCount(info));
                EXPECT_NEAR(b.loss_min_db, c.loss_db, 1e-9);
                EXPECT_NEAR(b.loss_max_db, c.loss_db, 1e-9);
                EXPECT_NEAR(b.return_loss_in_min_db, c.return_loss_in_db,
                            1e-7 * c.return_loss_in_db);
                EXPECT_NEAR(b.return_loss_out_min_db, c.return_loss_out_db,
                            1e-7 * c.return_loss_out_db);
                const double error = info.fixed_loss ? c.loss_error_db : std::fabs(c.loss_error_db);
                // The expected verdict is built from the DC figures. When it meets, fmax is the
                // last swept frequency. Otherwise the miss is the larger of the loss excess and
                // the return-loss shortfall.
                const bool meets =
                    error <= r.loss_tolerance_db && c.WorseReturnLossDb() >= r.min_return_loss_db;
                EXPECT_EQ(b.meets, meets);
                EXPECT_EQ(b.fmax_hz.has_value(), meets);
                if (meets)
                    EXPECT_EQ(*b.fmax_hz, f.back());
                else
                    EXPECT_NEAR(b.miss_db,
                                std::max({error - r.loss_tolerance_db,
                                          r.min_return_loss_db - c.WorseReturnLossDb()}),
                                1e-7);
            }
        }
    }
}

// A T pad of parts with series inductance only, worked out by hand: with Za = R1 + jωL,
// Zb = R2 + jωL, Zc = R3 + jωL between Z0 at both ports,
//   S21 = 2 Z0 Zb / ((Z0 + Za)(Z0 + Zc) + Zb (2 Z0 + Za + Zc)),
//   Zin = Za + Zb ∥ (Zc + Z0), Zout = Zc + Zb ∥ (Za + Z0), S11 = (Zin - Z0) / (Zin + Z0).
// As the shunt arm's reactance grows the loss falls: fmax is the last frequency of the sweep
// before the loss leaves 20 ± 0.5 dB or a return loss falls below 20 dB, found here by
// bisection on the closed form.
struct HandT {
    // The defaults are the 39/10/43 T pad between 50 Ω with 0.4 nH in every arm.
    double r1 = 39.0, r2 = 10.0, r3 = 43.0, l = 0.4e-9, z0 = 50.0;

    // Evaluates the closed form at f and returns loss, input return loss and output return loss in
    // dB.
    Row At(double f) const {
        const double w = 2.0 * 3.14159265358979323846 * f;
        const C za(r1, w * l), zb(r2, w * l), zc(r3, w * l), z0c(z0, 0.0);
        const C s21 = 2.0 * z0c * zb / ((z0c + za) * (z0c + zc) + zb * (2.0 * z0c + za + zc));
        const C zin = za + zb * (zc + z0c) / (zb + zc + z0c);
        const C zout = zc + zb * (za + z0c) / (zb + za + z0c);
        return {LossDb(s21), -20.0 * std::log10(std::abs((zin - z0c) / (zin + z0c))),
                -20.0 * std::log10(std::abs((zout - z0c) / (zout + z0c)))};
    }
    // The same test the band applies: loss within 20 ± 0.5 dB and both return losses at least 20
    // dB.
    bool Passes(double f) const {
        const Row r = At(f);
        return std::fabs(r.loss - 20.0) <= 0.5 && r.in >= 20.0 && r.out >= 20.0;
    }
};

TEST(BandFigures, ATPadWithSeriesInductanceWorkedOutByHand) {
    const HandT hand;
    // Where the requirement first fails: it holds at 1 MHz and not at 6 GHz.
    double lo = 1e6, hi = 6e9;
    ASSERT_TRUE(hand.Passes(lo));
    ASSERT_FALSE(hand.Passes(hi));
    // Bisection on the geometric mean narrows [1 MHz, 6 GHz] toward the crossing; lo stays on the
    // passing side. Two hundred halvings of a ratio of 6000 go well below double resolution.
    for (int i = 0; i < 200; ++i) {
        const double mid = std::sqrt(lo * hi);
        (hand.Passes(mid) ? lo : hi) = mid;
    }
    // Parasitics hold only the series inductance, matching the closed form.
    Band band;
    band.parasitics = {hand.l, 0.0, 0.0};
    const std::vector<double> f = SweepFrequencies(band.sweep);
    double fmax = 0.0, lossMin = HUGE_VAL, in = HUGE_VAL, out = HUGE_VAL;
    for (double x : f) {
        // Fmax is the last swept frequency below the crossing, which assumes the requirement fails
        // only once going up.
        if (x < lo)
            fmax = x;
        const Row r = hand.At(x);
        lossMin = std::min(lossMin, r.loss);
        in = std::min(in, r.in);
        out = std::min(out, r.out);
    }
    PadRequest q;
    q.topology = Topology::T;
    q.z1 = hand.z0;
    const BuiltPad pad =
        Pad(Topology::T, hand.z0, hand.z0, {hand.r1, hand.r2, hand.r3}, band.parasitics);
    const BandTarget target{20.0, false, {0.5, 20.0}};
    // The ladder evaluation and the nodal analysis of the built pad must both agree with the
    // closed form.
    const BandFigures viaLadder = EvaluateBand(LadderOf(q, band), pad.positions, f, target, 3);
    const BandFigures viaNodes = BandFiguresOf(PadSweep(pad, f), target, 3);
    for (const BandFigures &b : {viaLadder, viaNodes}) {
        EXPECT_FALSE(b.meets);
        ASSERT_TRUE(b.fmax_hz.has_value());
        EXPECT_EQ(*b.fmax_hz, fmax);
        EXPECT_NEAR(b.loss_min_db, lossMin, 1e-9);
        // The loss falls with frequency here, so the largest loss is at the first frequency.
        EXPECT_NEAR(b.loss_max_db, hand.At(f.front()).loss, 1e-9);
        EXPECT_NEAR(b.return_loss_in_min_db, in, 1e-9);
        EXPECT_NEAR(b.return_loss_out_min_db, out, 1e-9);
        // Since the loss only falls, its shortfall is 20 − 0.5 − lossMin. The miss is the largest
        // of that and the two return-loss shortfalls.
        EXPECT_NEAR(b.miss_db, std::max({20.0 - lossMin - 0.5, 20.0 - in, 20.0 - out}), 1e-9);
    }
}

// --- The ranking on hand-made tables --------------------------------------------------------

struct Entry {
    // A hand-made table row: values of the positions, then the band figures ranking reads, with in
    // and out as return losses in dB.
    const char *name;
    std::vector<double> ohms;
    bool meets;
    int parts;
    double error, in, out, miss, loss_max;
};

// Copies the entry's position values and figures into a BandChoice. Everything else stays default.
BandChoice Choice(const Entry &e) {
    BandChoice c;
    for (std::size_t i = 0; i < e.ohms.size(); ++i)
        c.positions[i] = Single(e.ohms[i]);
    c.band.meets = e.meets;
    c.band.parts = e.parts;
    c.band.loss_error_max_db = e.error;
    c.band.return_loss_in_min_db = e.in;
    c.band.return_loss_out_min_db = e.out;
    c.band.miss_db = e.miss;
    c.band.loss_max_db = e.loss_max;
    return c;
}

// mirrors says whether mirror images fold into one reversible choice. top caps the length of the
// list.
struct RankCase {
    const char *name;
    Topology topology;
    bool mirrors;
    std::size_t top;
    std::vector<Entry> entries;
    std::vector<std::string> order; // a trailing "<>" marks a reversible choice
};

// Finds which entry a ranked choice came from by comparing position values. It adds "<>" when the
// choice is reversible and gives "?" when nothing matches.
std::string NameOf(const BandChoice &c, const std::vector<Entry> &entries) {
    for (const Entry &e : entries) {
        bool same = true;
        for (std::size_t i = 0; i < e.ohms.size(); ++i)
            same = same && c.positions[i].ohms == e.ohms[i];
        if (same)
            return std::string(e.name) + (c.reversible ? "<>" : "");
    }
    return "?";
}

TEST(BandRanking, EachClauseOnHandMadeTables) {
    const Topology pi = Topology::Pi;
    // For the minimum-loss case, the worse return losses are a 30, b 29.995, c 35 and d 29, so c
    // comes first. Of the rest, a has the highest (30) and b lies within 0.01 dB of it; b's lower
    // loss (5.6 against 5.9) puts it ahead. Then comes a, then d.
    const RankCase cases[] = {
        {"those that meet come first, however close the others",
         pi,
         false,
         10,
         {{"miss", {1, 2, 3}, false, 3, 0.51, 60, 60, 0.01, 20.5},
          {"meet", {1, 2, 4}, true, 3, 0.49, 20.5, 21, 0, 20.49}},
         {"meet", "miss"}},
        {"fewest parts first among those that meet",
         pi,
         false,
         10,
         {{"pairs", {1, 2, 3}, true, 6, 0.0, 80, 80, 0, 20.0},
          {"some", {1, 2, 4}, true, 4, 0.2, 30, 30, 0, 20.2},
          {"single", {1, 2, 5}, true, 3, 0.45, 21, 21, 0, 20.45}},
         {"single", "some", "pairs"}},
        {"within 0.01 dB of the smallest loss error the highest worse return loss, again and "
         "again",
         pi,
         false,
         10,
         {{"a", {1, 2, 3}, true, 3, 0.100, 25, 30, 0, 20.1},
          {"b", {1, 2, 4}, true, 3, 0.105, 40, 41, 0, 20.105},
          {"c", {1, 2, 5}, true, 3, 0.120, 50, 50, 0, 20.12},
          {"d", {1, 2, 6}, true, 3, 0.109, 60, 24, 0, 20.109}},
         // [0.100, 0.110]: b (worse 40) over d (24) and a (25); then a over d; then d, c.
         {"b", "a", "d", "c"}},
        {"the minimum-loss pad: the highest worse return loss, then within 0.01 dB of it the "
         "lowest loss",
         Topology::MinLoss,
         false,
         10,
         {{"a", {1, 2}, true, 2, 0.2, 30.000, 31, 0, 5.9},
          {"b", {1, 3}, true, 2, -0.1, 29.995, 40, 0, 5.6},
          {"c", {1, 4}, true, 2, 0.4, 35.0, 35, 0, 6.1},
          {"d", {1, 5}, true, 2, -0.3, 29.0, 50, 0, 5.4}},
         {"c", "b", "a", "d"}},
        {"those that miss by the smallest miss; within 0.01 dB the fewest parts, then the "
         "highest worse return loss",
         pi,
         false,
         10,
         {{"a", {1, 2, 3}, false, 6, 0.55, 30, 30, 0.050, 20.55},
          {"b", {1, 2, 4}, false, 3, 0.555, 20, 20, 0.055, 20.555},
          {"c", {1, 2, 5}, false, 3, 0.558, 25, 26, 0.058, 20.558},
          {"d", {1, 2, 6}, false, 3, 0.570, 40, 40, 0.070, 20.57}},
         {"c", "b", "a", "d"}},
        {"at most top",
         pi,
         false,
         2,
         {{"a", {1, 2, 3}, true, 3, 0.1, 30, 30, 0, 20.1},
          {"b", {1, 2, 4}, true, 3, 0.3, 30, 30, 0, 20.3},
          {"c", {1, 2, 5}, false, 3, 0.6, 30, 30, 0.1, 20.6}},
         {"a", "b"}},
        {"a mirror image between equal impedances is listed once, the lower series value first",
         Topology::T,
         true,
         10,
         {{"39/10/43", {39, 10, 43}, true, 3, 0.08, 33.93, 34.19, 0, 20.08},
          {"43/10/39", {43, 10, 39}, true, 3, 0.08, 34.19, 33.93, 0, 20.08},
          {"43/11/43", {43, 11, 43}, true, 3, 0.09, 31.0, 31.0, 0, 20.09}},
         {"39/10/43<>", "43/11/43"}},
        {"between different impedances a mirror image is another pad",
         Topology::T,
         false,
         10,
         {{"39/10/43", {39, 10, 43}, true, 3, 0.08, 33.93, 34.19, 0, 20.08},
          {"43/10/39", {43, 10, 39}, true, 3, 0.08, 34.19, 33.93, 0, 20.08}},
         {"39/10/43", "43/10/39"}},
        {"of a mirror image that does a little better, that one is listed",
         pi,
         true,
         10,
         {{"56/240/62", {56, 240, 62}, true, 3, 0.05, 28.3, 50.6, 0, 20.05},
          {"62/240/56", {62, 240, 56}, true, 3, 0.05, 50.6, 28.4, 0, 20.05}},
         {"62/240/56<>"}},
        {"the bridged-T turns R1 and R2, not R3 and R4",
         Topology::BridgedT,
         true,
         10,
         {{"a", {51, 47, 390, 4.7}, true, 4, 0.1, 30, 31, 0, 20.1},
          {"a mirrored", {47, 51, 390, 4.7}, true, 4, 0.1, 31, 30, 0, 20.1},
          {"b", {51, 47, 4.7, 390}, true, 4, 0.2, 30, 31, 0, 20.2}},
         {"a mirrored<>", "b"}},
    };
    // In the miss case, a's 0.050 sets the window [0.050, 0.060], which holds a, b and c. Fewest
    // parts leaves b and c, and c's worse return loss of 25 beats b's 20. The next window holds a
    // and b, and b has fewer parts. In the bridged-T case, a and its mirror tie, and 47 leads.
    for (const RankCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BandChoice> choices;
        for (const Entry &e : c.entries)
            choices.push_back(Choice(e));
        const std::vector<BandChoice> ranked =
            RankBandChoices(choices, c.topology, c.mirrors, c.top);
        std::vector<std::string> order;
        for (const BandChoice &r : ranked)
            order.push_back(NameOf(r, c.entries));
        EXPECT_EQ(order, c.order);
    }
}

// --- The search -----------------------------------------------------------------------------

struct SearchCase {
    const char *name;
    Topology topology;
    double z2, loss;
    ESeries series;
    bool pairs, symmetric;
    std::optional<CaseSize> size;
    double stop;
    BandRequirement requirement;
    std::size_t top;
};

// These searches cover every topology, single parts and pairs, a symmetric pad, ideal parts,
// several stops and requirements, and lists of 1, 3, 10 and 60.
const SearchCase kSearches[] = {
    {"pi that meets",
     Topology::Pi,
     50,
     20,
     ESeries::E24,
     false,
     false,
     CaseSize::C0402,
     6e9,
     {},
     10},
    {"T that misses",
     Topology::T,
     50,
     20,
     ESeries::E24,
     false,
     false,
     CaseSize::C0402,
     6e9,
     {},
     10},
    {"T that meets at the low end",
     Topology::T,
     50,
     20,
     ESeries::E24,
     false,
     false,
     CaseSize::C0402,
     1.5e9,
     {},
     10},
    {"pi with E12 pairs",
     Topology::Pi,
     75,
     12,
     ESeries::E12,
     true,
     false,
     CaseSize::C0603,
     3e9,
     {0.3, 25.0},
     10},
    {"bridged-T",
     Topology::BridgedT,
     50,
     15,
     ESeries::E12,
     false,
     false,
     CaseSize::C0201,
     6e9,
     {},
     10},
    {"bridged-T, only the first",
     Topology::BridgedT,
     50,
     15,
     ESeries::E24,
     false,
     false,
     CaseSize::C0402,
     2e9,
     {},
     1},
    {"H", Topology::H, 150, 14, ESeries::E24, false, false, CaseSize::C0805, 1e9, {}, 10},
    {"O with E12 pairs",
     Topology::O,
     50,
     10,
     ESeries::E12,
     true,
     false,
     CaseSize::C0402,
     6e9,
     {},
     10},
    {"minimum loss",
     Topology::MinLoss,
     75,
     0,
     ESeries::E24,
     false,
     false,
     CaseSize::C1206,
     6e9,
     {},
     10},
    {"minimum loss with pairs",
     Topology::MinLoss,
     75,
     0,
     ESeries::E12,
     true,
     false,
     CaseSize::C0402,
     6e9,
     {0.1, 30.0},
     10},
    {"minimum loss, E192 pairs, ideal parts",
     Topology::MinLoss,
     75,
     0,
     ESeries::E192,
     true,
     false,
     std::nullopt,
     6e9,
     {},
     10},
    {"minimum loss, E96 pairs",
     Topology::MinLoss,
     75,
     0,
     ESeries::E96,
     true,
     false,
     CaseSize::C0603,
     6e9,
     {},
     10},
    {"minimum loss, E192 pairs, 1206, the first",
     Topology::MinLoss,
     75,
     0,
     ESeries::E192,
     true,
     false,
     CaseSize::C1206,
     6e9,
     {},
     1},
    {"minimum loss, E192 pairs, 1206, three",
     Topology::MinLoss,
     75,
     0,
     ESeries::E192,
     true,
     false,
     CaseSize::C1206,
     6e9,
     {},
     3},
    {"symmetric pi", Topology::Pi, 50, 10, ESeries::E24, false, true, CaseSize::C0402, 6e9, {}, 10},
    {"ideal parts", Topology::T, 50, 10, ESeries::E24, true, false, std::nullopt, 6e9, {}, 10},
    {"many listed", Topology::Pi, 50, 20, ESeries::E24, false, false, CaseSize::C0402, 6e9, {}, 60},
};

// z1 is 50 Ω in every search case, and the load comes from the case.
PadRequest RequestOf(const SearchCase &c) {
    PadRequest q;
    q.topology = c.topology;
    q.z1 = 50.0;
    q.z2 = c.z2;
    q.loss_db = c.loss;
    q.series = c.series;
    q.pairs = c.pairs;
    q.symmetric = c.symmetric;
    q.top = c.top;
    return q;
}

// Uses 41 points up to the case's stop. Without a case size the parasitics stay default, which the
// last test treats as ideal parts.
Band BandOf(const SearchCase &c) {
    Band band;
    band.sweep.points = 41;
    band.sweep.stop_hz = c.stop;
    if (c.size)
        band.parasitics = DescribeCase(*c.size).parasitics;
    return band;
}

// The search must list, in the same order, exactly what ranking every combination gives. That
// means the same position values, reversibility, miss and fmax, compared exactly.
TEST(BandSearch, ListsWhatMeasuringEveryCombinationWould) {
    for (const SearchCase &c : kSearches) {
        SCOPED_TRACE(c.name);
        const PadRequest q = RequestOf(c);
        const Band band = BandOf(c);
        const BandSearch s = FindBandPads(q, band, c.requirement);
        ASSERT_TRUE(s.ok());
        const std::vector<BandChoice> want = RankEveryCombination(q, band, s);
        ASSERT_EQ(s.choices.size(), want.size());
        for (std::size_t k = 0; k < want.size(); ++k) {
            SCOPED_TRACE("rank " + std::to_string(k + 1));
            for (std::size_t i = 0; i < kMaxPositions; ++i)
                EXPECT_EQ(s.choices[k].positions[i].ohms, want[k].positions[i].ohms);
            EXPECT_EQ(s.choices[k].reversible, want[k].reversible);
            EXPECT_EQ(s.choices[k].band.miss_db, want[k].band.miss_db);
            EXPECT_EQ(s.choices[k].band.fmax_hz, want[k].band.fmax_hz);
        }
    }
}

// The listed figures are those of rfmodel's nodal analysis of the pad as built, and the DC
// figures are today's.
TEST(BandSearch, ListedFiguresAreThoseOfThePadAsBuilt) {
    for (const SearchCase &c : kSearches) {
        SCOPED_TRACE(c.name);
        const PadRequest q = RequestOf(c);
        const Band band = BandOf(c);
        const BandSearch s = FindBandPads(q, band, c.requirement);
        ASSERT_FALSE(s.choices.empty());
        // Rebuilds each listed pad with the band's parasitics and sweeps it over the search's own
        // frequencies and target. The figures must match, to 1e-9 for loss and 1e-7 for return
        // loss.
        for (const BandChoice &choice : s.choices) {
            BuiltPad pad;
            pad.topology = q.topology;
            pad.z1 = q.z1;
            pad.z2 = q.LoadOhms();
            pad.positions = choice.positions;
            pad.parasitics = band.parasitics;
            const BandFigures want =
                BandFiguresOf(PadSweep(pad, s.f_hz), s.target, choice.band.parts);
            const BandFigures &got = choice.band;
            EXPECT_NEAR(got.loss_min_db, want.loss_min_db, 1e-9);
            EXPECT_NEAR(got.loss_max_db, want.loss_max_db, 1e-9);
            EXPECT_NEAR(got.loss_error_max_db, want.loss_error_max_db, 1e-9);
            EXPECT_NEAR(got.return_loss_in_min_db, want.return_loss_in_min_db, 1e-7);
            EXPECT_NEAR(got.return_loss_out_min_db, want.return_loss_out_min_db, 1e-7);
            EXPECT_NEAR(got.miss_db, want.miss_db, 1e-7);
            EXPECT_EQ(got.meets, want.meets);
            EXPECT_EQ(got.fmax_hz, want.fmax_hz);
            // The DC figures come from measuring the same positions against the search's design,
            // and must match exactly.
            const PadChoice dc = MeasurePadChoice(q, s.design, choice.positions);
            EXPECT_EQ(choice.loss_db, dc.loss_db);
            EXPECT_EQ(choice.loss_min_db, dc.loss_min_db);
            EXPECT_EQ(choice.return_loss_in_db, dc.return_loss_in_db);
        }
    }
}

// --- The cases of the issue -----------------------------------------------------------------

Band Band0402() {
    // The default sweep with 0402 parasitics.
    Band band;
    band.parasitics = k0402;
    return band;
}

// A T pad, 20 dB in 50 Ω, E24, 0402, 1 MHz to 6 GHz: today's first choice, 39/10/43, is 20.08
// dB at DC and 15.3 dB with 13.5/13.7 dB return loss at 6 GHz. It misses, and says so.
TEST(BandCases, TheTPadOf0402PartsMissesAndSaysSo) {
    const BuiltPad pad = Pad(Topology::T, 50, 50, {39, 10, 43}, k0402);
    // S-parameters of the pad at 6 GHz alone, before any band search.
    const SParameters at6 = PadSParameters(pad, 6e9);
    EXPECT_NEAR(LossDb(at6.s21), 15.3, 0.05);
    EXPECT_NEAR(LossDb(at6.s11), 13.5, 0.05);
    EXPECT_NEAR(LossDb(at6.s22), 13.7, 0.05);

    PadRequest q;
    q.topology = Topology::T;
    q.loss_db = 20.0;
    const BandSearch s = FindBandPads(q, Band0402(), {});
    ASSERT_TRUE(s.ok());
    // The pad's figures over the search's frequencies and target, with 3 parts.
    const BandFigures today = BandFiguresOf(PadSweep(pad, s.f_hz), s.target, 3);
    EXPECT_FALSE(today.meets);
    EXPECT_NEAR(today.loss_min_db, 15.26, 0.01);
    EXPECT_NEAR(today.loss_max_db, 20.08, 0.01);
    EXPECT_NEAR(today.return_loss_in_min_db, 13.48, 0.01);
    ASSERT_FALSE(s.choices.empty());
    for (const BandChoice &c : s.choices)
        EXPECT_FALSE(c.band.meets);
    // The search's first choice still misses, but by less than the DC first choice does.
    EXPECT_LT(s.choices.front().band.miss_db, today.miss_db);
}

// The π pad of the same: today's first choice, 56/240/62, falls to 19.44 dB at the top; the
// band search lists first a pad that holds 20 ± 0.5 dB and 20 dB return loss to 6 GHz.
TEST(BandCases, ThePiPadOf0402PartsMeetsTheRequirement) {
    // The default PadRequest gives the π pad between 50 Ω used here.
    PadRequest q;
    q.loss_db = 20.0;
    const BandSearch s = FindBandPads(q, Band0402(), {});
    ASSERT_TRUE(s.ok());
    const BuiltPad today = Pad(Topology::Pi, 50, 50, {56, 240, 62}, k0402);
    EXPECT_FALSE(BandFiguresOf(PadSweep(today, s.f_hz), s.target, 3).meets);
    ASSERT_FALSE(s.choices.empty());
    const BandChoice &first = s.choices.front();
    EXPECT_TRUE(first.band.meets);
    EXPECT_EQ(first.band.parts, 3);
    // An fmax of 6e9 means it holds up to the default sweep's stop.
    EXPECT_EQ(first.band.fmax_hz, 6e9);
    EXPECT_LE(first.band.loss_error_max_db, 0.5);
    EXPECT_GE(first.band.WorseReturnLossDb(), 20.0);
}

// Minimum loss, 50 Ω to 75 Ω, E24: 43/91 is better on every figure than 51/100 and ranks
// above it, with ideal parts and in 0402.
TEST(BandCases, MinimumLossRanksOnTheMatchNotOnALossNobodyAskedFor) {
    for (const Band &band : {Band{}, Band0402()}) {
        PadRequest q;
        q.topology = Topology::MinLoss;
        q.z2 = 75.0;
        q.top = 100;
        const BandSearch s = FindBandPads(q, band, {});
        ASSERT_TRUE(s.ok());
        // A choice that is not found keeps the list's size as its index. A missing 43/91 therefore
        // fails the comparison, while a missing 51/100 passes it. With top 100, both are expected
        // to be listed.
        std::size_t better = s.choices.size(), worse = s.choices.size();
        for (std::size_t k = 0; k < s.choices.size(); ++k) {
            const double r1 = s.choices[k].positions[0].ohms, r2 = s.choices[k].positions[1].ohms;
            if (r1 == 43 && r2 == 91)
                better = k;
            if (r1 == 51 && r2 == 100)
                worse = k;
        }
        EXPECT_LT(better, worse) << band.IdealParts();
        if (band.IdealParts()) {
            EXPECT_EQ(better, 0u);
        }
    }
}

// E192 with pairs: single parts hold ±0.5 dB easily, so a single-part build comes first, the
// one the search without pairs finds. Only where no single-part build meets (a T pad in 0402,
// whose shunt arm's inductance a parallel pair halves) do pairs lead.
TEST(BandCases, WithE192PairsASinglePartBuildComesFirst) {
    for (Topology t : {Topology::Pi, Topology::T, Topology::O, Topology::MinLoss}) {
        for (const Band &band : {Band{}, Band0402()}) {
            SCOPED_TRACE(std::string(Describe(t).word) + (band.IdealParts() ? " ideal" : " 0402"));
            PadRequest q;
            q.topology = t;
            q.z2 = t == Topology::MinLoss ? 75.0 : 50.0;
            q.loss_db = 10.0;
            q.series = ESeries::E192;
            q.pairs = true;
            const BandSearch s = FindBandPads(q, band, {0.5, 20.0});
            q.pairs = false;
            // The same search without pairs gives the single-part first choice to compare against.
            const BandSearch singles = FindBandPads(q, band, {0.5, 20.0});
            ASSERT_FALSE(s.choices.empty() || singles.choices.empty());
            const BandChoice &first = s.choices.front();
            EXPECT_TRUE(first.band.meets);
            const bool single = singles.choices.front().band.meets;
            // Single parts fail only for the T pad with 0402 parasitics.
            EXPECT_EQ(single, t != Topology::T || band.IdealParts());
            bool allSingle = true;
            // Only the topology's own positions are checked.
            for (std::size_t i = 0; i < Describe(t).count; ++i)
                allSingle = allSingle && first.positions[i].mode == PartsMode::Single;
            EXPECT_EQ(allSingle, single);
            if (single) {
                for (std::size_t i = 0; i < Describe(t).count; ++i)
                    EXPECT_EQ(first.positions[i].ohms, singles.choices.front().positions[i].ohms);
            }
        }
    }
}

// The band ideal of the 20 dB T pad in 0402. Up to 2 GHz it meets the requirement where the DC
// ideal fails from 1.4 GHz. To 6 GHz nothing meets: the least miss gives up the low end, so it
// has the smaller miss but no fmax at all.
TEST(BandCases, TheBandIdealOfTheTPad) {
    PadRequest q;
    q.topology = Topology::T;
    q.loss_db = 20.0;
    Band band = Band0402();
    band.sweep.stop_hz = 2e9;
    BandSearch s = FindBandPads(q, band, {});
    // band_ideal holds the ideal values for the band. ideal_band and band_ideal_band are the band
    // figures of the DC ideal and of that band ideal.
    ASSERT_TRUE(s.band_ideal && s.ideal_band && s.band_ideal_band);
    ASSERT_TRUE(s.ideal_band->fmax_hz.has_value());
    EXPECT_LT(*s.ideal_band->fmax_hz, 1.5e9);
    EXPECT_TRUE(s.band_ideal_band->meets);
    EXPECT_EQ(s.band_ideal_band->fmax_hz, 2e9);
    EXPECT_TRUE(s.choices.front().band.meets);

    s = FindBandPads(q, Band0402(), {});
    ASSERT_TRUE(s.band_ideal_band && s.ideal_band);
    // Over the full band the band ideal misses by at least 0.5 dB less than the DC ideal, yet it
    // has no fmax because it fails at the first frequency.
    EXPECT_LT(s.band_ideal_band->miss_db, s.ideal_band->miss_db - 0.5);
    EXPECT_FALSE(s.band_ideal_band->fmax_hz.has_value());
    // Candidates around both ideals: the first choice lies near the band ideal's shunt arm.
    EXPECT_NEAR(s.choices.front().positions[1].ohms, (*s.band_ideal)[1], 2.0);
}

// A default request with no parasitics has no band ideal and no figures for one. Its DC ideal
// meets over the band.
TEST(BandCases, IdealPartsHaveNoBandIdeal) {
    PadRequest q;
    const BandSearch s = FindBandPads(q, Band{}, {});
    ASSERT_TRUE(s.ok());
    EXPECT_FALSE(s.band_ideal.has_value());
    EXPECT_FALSE(s.band_ideal_band.has_value());
    ASSERT_TRUE(s.ideal_band.has_value());
    EXPECT_TRUE(s.ideal_band->meets);
}

} // namespace
