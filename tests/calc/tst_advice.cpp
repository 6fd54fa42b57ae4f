// The advice: which cells the grid has, the band extended to ten times its stop, each cell's
// figures, and which cell to name when the request's own choice misses.
#include "calc/advice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds a request from 50 Ω to z2. With no loss, loss_db stays 0 and loss_given is false; the
// test at the end of this file shows that such a request advises only the minimum-loss pad.
AdviceRequest Request(double z2, std::optional<double> loss) {
    AdviceRequest a;
    a.pad.z1 = 50.0;
    a.pad.z2 = z2;
    a.pad.loss_db = loss.value_or(0.0);
    a.loss_given = loss.has_value();
    return a;
}

// The grid is laid out one topology at a time: first a cell with no case size (ideal parts), then
// one cell per entry of kAllCaseSizes, in that order. The table expects every topology for 20 dB
// between equal impedances, no bridged-T between 50 Ω and 75 Ω, only the minimum-loss pad at 75 Ω
// without a loss, and no cells at all at 50 Ω without a loss.
TEST(Advice, EveryPadThatCanBeBuiltTimesEveryCase) {
    const struct {
        double z2;
        std::optional<double> loss;
        std::vector<Topology> topologies;
    } cases[] = {
        {50, 20.0, {Topology::Pi, Topology::T, Topology::BridgedT, Topology::H, Topology::O}},
        {75, 12.0, {Topology::Pi, Topology::T, Topology::H, Topology::O}},
        {75, std::nullopt, {Topology::MinLoss}},
        {50, std::nullopt, {}},
    };
    for (const auto &c : cases) {
        const std::vector<AdviceCell> cells = AdviceCells(Request(c.z2, c.loss));
        // The cell count is topologies × (1 + case sizes). The first case has five topologies, and
        // five case sizes appear in this file (0201, 0402, 0603, 0805, 1206), which gives 5 × 6 =
        // 30.
        ASSERT_EQ(cells.size(), c.topologies.size() * (1 + std::size(kAllCaseSizes)));
        std::size_t k = 0;
        for (Topology t : c.topologies) {
            EXPECT_EQ(cells[k].topology, t);
            EXPECT_FALSE(cells[k++].case_size.has_value());
            for (CaseSize size : kAllCaseSizes) {
                EXPECT_EQ(cells[k].topology, t);
                EXPECT_EQ(cells[k++].case_size, size);
            }
        }
    }
}

// Ten times the stop at the same points a decade; a linear sweep keeps its step.
TEST(Advice, TheBandExtendedToTenTimesItsStop) {
    // Each case pairs a sweep (start, stop, points, logarithmic, per_decade) with its expected
    // extended stop. That stop is ten times the sweep's stop, except for the last case: 2e11 × 10
    // would exceed kMaxFrequencyHz, so the expected stop is that limit.
    const struct {
        Sweep sweep;
        double stop;
    } cases[] = {
        {{1e6, 6e9, 201, true, std::nullopt}, 6e10},
        {{1e3, 1e5, 21, true, std::nullopt}, 1e6},
        {{1e8, 3e9, 30, false, std::nullopt}, 3e10},
        {{1e6, 6e9, 0, true, 10}, 6e10},
        {{1e9, 2e11, 101, true, std::nullopt}, kMaxFrequencyHz},
    };
    for (const auto &c : cases) {
        const Sweep s = ExtendedSweep(c.sweep);
        SCOPED_TRACE(std::to_string(c.sweep.stop_hz));
        EXPECT_EQ(s.start_hz, c.sweep.start_hz);
        EXPECT_EQ(s.stop_hz, c.stop);
        EXPECT_EQ(s.logarithmic, c.sweep.logarithmic);
        EXPECT_EQ(s.per_decade, c.sweep.per_decade);
        EXPECT_EQ(CheckSweep(s), SweepError::None);
        const std::vector<double> was = SweepFrequencies(c.sweep), now = SweepFrequencies(s);
        // A per-decade sweep puts its points on a grid fixed from the start. Raising the stop
        // therefore only appends points, and the first was.size() points must match exactly.
        if (c.sweep.per_decade) {
            // The same points, and more of them.
            ASSERT_GT(now.size(), was.size());
            for (std::size_t k = 0; k < was.size(); ++k)
                EXPECT_EQ(now[k], was[k]);
            continue;
        }
        // The same spacing, to the rounding of a whole number of points.
        const auto step = [&](const std::vector<double> &f) {
            // The step is ln(stop/start)/(n−1) for a logarithmic sweep and (stop−start)/(n−1) for
            // a linear one. Example: 1e8 to 3e9 in 30 linear points gives a step of 2.9e9/29 =
            // 1e8. Keeping that step to 3e10 needs 299 steps, or 300 points.
            return c.sweep.logarithmic ? std::log(f.back() / f.front()) / double(f.size() - 1)
                                       : (f.back() - f.front()) / double(f.size() - 1);
        };
        // The tolerance is one step divided by the new number of intervals. This allows for
        // rounding the extended sweep to a whole number of points.
        EXPECT_NEAR(step(now), step(was), step(was) / double(now.size() - 1));
    }
}

// Advises the default request of 20 dB in 50 Ω. Each result's meets and miss must equal those of
// its first band choice, and its extended stop must be ten times the request's stop.
TEST(Advice, TwentyDecibelsIn50OhmOfE24Parts) {
    AdviceRequest a = Request(50, 20.0);
    const std::vector<AdviceResult> results = Advise(a);
    // Five topologies each get one ideal cell and five case sizes, making 30 results.
    ASSERT_EQ(results.size(), 30u);
    const double stop = a.sweep.stop_hz;
    for (const AdviceResult &r : results) {
        SCOPED_TRACE(std::string(Describe(r.cell.topology).word) + " " +
                     (r.cell.case_size ? DescribeCase(*r.cell.case_size).name : "ideal"));
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.meets, r.first->band.meets);
        EXPECT_EQ(r.miss_db, r.first->band.miss_db);
        EXPECT_EQ(r.extended_stop_hz, 10 * stop);
        // A cell without a case size has no parasitics. It meets everywhere, so its fmax reaches
        // the end of the extended sweep.
        if (!r.cell.case_size) {
            // Ideal parts: the DC figures at every frequency.
            EXPECT_TRUE(r.meets);
            EXPECT_EQ(r.fmax_hz, r.extended_stop_hz);
        } else if (r.meets) {
            // Meeting over the band, it meets over the extended sweep's points within it.
            ASSERT_TRUE(r.fmax_hz.has_value());
            // The extended sweep's points need not fall on the stop itself. Allowing 5 % below the
            // stop covers the last point at or under it.
            EXPECT_GT(*r.fmax_hz, stop / 1.05);
        }
    }
    // The plot of a 0402 T pad falls to 15.3 dB at 6 GHz; the π pad holds.
    const auto cell = [&](Topology t, CaseSize size) {
        for (const AdviceResult &r : results) {
            if (r.cell.topology == t && r.cell.case_size == size)
                return r;
        }
        return AdviceResult{};
    };
    EXPECT_TRUE(cell(Topology::Pi, CaseSize::C0402).meets);
    EXPECT_FALSE(cell(Topology::T, CaseSize::C0402).meets);
    EXPECT_GT(cell(Topology::T, CaseSize::C0402).miss_db, 4.0);
    // Larger cases do worse.
    EXPECT_GT(*cell(Topology::Pi, CaseSize::C0201).fmax_hz,
              *cell(Topology::Pi, CaseSize::C0402).fmax_hz);
    // Of the two larger cases, the T pad in 1206 misses by more than the one in 0805.
    EXPECT_LT(cell(Topology::T, CaseSize::C0805).miss_db,
              cell(Topology::T, CaseSize::C1206).miss_db);
    // Each cell on its own gives what the grid gives.
    const AdviceResult one = AdviseCell(a, {Topology::O, CaseSize::C0603});
    const AdviceResult &same = cell(Topology::O, CaseSize::C0603);
    EXPECT_EQ(one.meets, same.meets);
    EXPECT_EQ(one.fmax_hz, same.fmax_hz);
    EXPECT_EQ(one.first->positions[1].ohms, same.first->positions[1].ohms);
}

// The two checks fill different fields. A negative loss tolerance is caught as a band problem. A
// 250 dB loss is refused by the pad design itself and lands in problem.
TEST(Advice, ACellThatCannotBeDesignedSaysWhy) {
    AdviceRequest a = Request(50, 20.0);
    a.requirement.loss_tolerance_db = -1.0;
    AdviceResult r = AdviseCell(a, {Topology::Pi, CaseSize::C0402});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.band_problem.error, BandError::BadLossTolerance);
    // The cell here has no case size (ideal parts), yet the loss is still rejected before any band
    // is evaluated.
    a = Request(50, 250.0);
    r = AdviseCell(a, {Topology::T, std::nullopt});
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.problem.error, PadError::LossTooLarge);
}

// Builds a hand-made result with an empty BandChoice as its first choice, so that BestAdvice
// treats it as designed.
AdviceResult Result(Topology t, std::optional<CaseSize> size, bool meets, double miss,
                    std::optional<double> fmax) {
    AdviceResult r;
    r.cell = {t, size};
    r.first = BandChoice{};
    r.meets = meets;
    r.miss_db = miss;
    r.fmax_hz = fmax;
    return r;
}

// BestAdvice returns an index into the list. It gives none for an empty list and skips ideal cells
// even when they meet. Among cells that meet, it takes the highest fmax (1.5e10, index 1). When
// none meets, it takes the smallest miss (0.3 dB, index 1).
TEST(Advice, TheCellToNameWhenNothingMeets) {
    const struct {
        const char *name;
        std::vector<AdviceResult> results;
        std::optional<std::size_t> best;
    } cases[] = {
        {"nothing", {}, std::nullopt},
        {"ideal parts are not built",
         {Result(Topology::Pi, std::nullopt, true, 0, 6e10),
          Result(Topology::Pi, CaseSize::C0402, false, 0.4, std::nullopt)},
         1},
        {"one that meets, the highest fmax",
         {Result(Topology::Pi, CaseSize::C0402, true, 0, 6.5e9),
          Result(Topology::O, CaseSize::C0201, true, 0, 1.5e10),
          Result(Topology::O, CaseSize::C0402, true, 0, 9.7e9),
          Result(Topology::T, CaseSize::C0201, false, 0.01, 5.9e9)},
         1},
        {"else the smallest miss",
         {Result(Topology::Pi, CaseSize::C1206, false, 1.7, std::nullopt),
          Result(Topology::O, CaseSize::C1206, false, 0.3, 4e9),
          Result(Topology::T, CaseSize::C1206, false, 10.0, std::nullopt)},
         1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BestAdvice(c.results), c.best) << c.name;
    // Clearing a result's first choice leaves nothing designed to name, so the only candidate is
    // dropped and no index comes back.
    std::vector<AdviceResult> none = {Result(Topology::Pi, CaseSize::C0402, false, 0.4, {})};
    none[0].first.reset();
    EXPECT_FALSE(BestAdvice(none).has_value());
}

// Without a loss the impedances set it: only the minimum-loss pad is advised.
TEST(Advice, TheMinimumLossPadJoinsWithoutALoss) {
    // 50 Ω to 75 Ω without a loss: one minimum-loss topology times (1 ideal + 5 case sizes) gives
    // 6 cells. The first cell is the ideal one, and it meets.
    const std::vector<AdviceResult> results = Advise(Request(75, std::nullopt));
    ASSERT_EQ(results.size(), 6u);
    for (const AdviceResult &r : results) {
        EXPECT_EQ(r.cell.topology, Topology::MinLoss);
        ASSERT_TRUE(r.ok());
    }
    EXPECT_TRUE(results.front().meets);
}

} // namespace
