// The yield: it repeats, it may be shared out among threads, it follows the requirement when
// the parts hardly vary, and it agrees with a Monte Carlo of its own at DC, every part drawn on
// its own (both lines of a balanced position, both parts of a pair).
#include "calc/yield.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

struct Design {
    PadRequest request;
    Band band;
    BandRequirement requirement;
    BandSearch search;
};

Design Make(Topology t, double z2, double loss, ESeries series, bool pairs,
            std::optional<CaseSize> size, BandRequirement requirement,
            std::optional<double> tolerance = std::nullopt) {
    Design d;
    d.request.topology = t;
    d.request.z1 = 50.0;
    d.request.z2 = z2;
    d.request.loss_db = loss;
    d.request.series = series;
    d.request.pairs = pairs;
    d.request.tolerance_pct = tolerance;
    if (size)
        d.band.parasitics = DescribeCase(*size).parasitics;
    d.band.sweep.points = 51;
    d.requirement = requirement;
    d.search = FindBandPads(d.request, d.band, requirement);
    return d;
}

TEST(Yield, RepeatsAndMayBeSharedOut) {
    const Design d = Make(Topology::Pi, 50, 20, ESeries::E24, false, CaseSize::C0402, {});
    ASSERT_FALSE(d.search.choices.empty());
    const PadChoice &c = d.search.choices.front();
    const YieldCount whole = CountYield(d.request, d.band, d.search, c, 0, 1000);
    EXPECT_EQ(whole.builds, 1000u);
    EXPECT_GT(whole.met, 0u);
    EXPECT_LT(whole.met, 1000u);
    EXPECT_EQ(CountYield(d.request, d.band, d.search, c, 0, 1000).met, whole.met);
    std::size_t shared = 0;
    for (std::size_t first : {0, 137, 600})
        shared += CountYield(d.request, d.band, d.search, c, first,
                             first == 600 ? 400
                             : first == 0 ? 137
                                          : 463)
                      .met;
    EXPECT_EQ(shared, whole.met);
    EXPECT_EQ(YieldPct(d.request, d.band, d.search, c), whole.Pct());
    EXPECT_NE(CountYield(d.request, d.band, d.search, c, 0, 1000, kYieldSeed + 1).met, 0u);
}

// Parts that hardly vary: every build is the choice itself, which meets or does not.
TEST(Yield, WithoutSpreadEveryBuildIsTheChoice) {
    const Design designs[] = {
        Make(Topology::Pi, 50, 20, ESeries::E24, false, CaseSize::C0402, {}, 1e-9),
        Make(Topology::T, 50, 20, ESeries::E24, false, CaseSize::C0402, {}, 1e-9),
        Make(Topology::H, 150, 12, ESeries::E24, true, CaseSize::C0201, {}, 1e-9),
        Make(Topology::MinLoss, 75, 0, ESeries::E24, false, std::nullopt, {0.2, 30.0}, 1e-9),
    };
    int meeting = 0, missing = 0;
    for (const Design &d : designs) {
        ASSERT_FALSE(d.search.choices.empty());
        for (const BandChoice &c : d.search.choices) {
            SCOPED_TRACE(std::string(Describe(d.request.topology).word));
            EXPECT_EQ(YieldPct(d.request, d.band, d.search, c, 50), c.band.meets ? 100.0 : 0.0);
            (c.band.meets ? meeting : missing) += 1;
        }
    }
    EXPECT_GT(meeting, 5);
    EXPECT_GT(missing, 5);
}

// With ideal parts a build meets where its DC figures do. A Monte Carlo of the test's own, on
// the network model of the DC search: each part uniform within its tolerance, on its own; a
// balanced position's two lines in series around the loop.
double DcYield(const Design &d, const PadChoice &c, int builds) {
    const TopologyInfo &info = Describe(d.request.topology);
    const double tol = d.search.design.tolerance_pct / 100.0;
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    int met = 0;
    for (int b = 0; b < builds; ++b) {
        PadValues r{};
        for (std::size_t i = 0; i < info.count; ++i) {
            const PositionValue &v = c.positions[i];
            double sum = 0.0;
            for (int line = 0; line < info.positions[i].resistors; ++line) {
                const double a = v.parts[0] * (1.0 + tol * u(random));
                if (v.mode == PartsMode::Single) {
                    sum += a;
                    continue;
                }
                const double x = v.parts[1] * (1.0 + tol * u(random));
                sum += v.mode == PartsMode::Series ? a + x : a * x / (a + x);
            }
            r[i] = sum / info.positions[i].resistors;
        }
        const PadAnalysis a = AnalysePad(d.request.topology, d.request.z1, d.request.LoadOhms(), r);
        const PortFigures &f = a.figures;
        const double error = info.fixed_loss ? f.loss_db - d.search.target.loss_db
                                             : std::fabs(f.loss_db - d.search.target.loss_db);
        if (error <= d.requirement.loss_tolerance_db &&
            std::min(f.return_loss_in_db, f.return_loss_out_db) >= d.requirement.min_return_loss_db)
            ++met;
    }
    return 100.0 * met / builds;
}

TEST(Yield, AgreesWithAMonteCarloOfItsOwnAtDc) {
    const Design designs[] = {
        Make(Topology::Pi, 50, 20, ESeries::E24, false, std::nullopt, {0.3, 20.0}),
        Make(Topology::H, 150, 12, ESeries::E12, true, std::nullopt, {0.5, 20.0}),
        Make(Topology::O, 50, 10, ESeries::E24, true, std::nullopt, {0.4, 22.0}),
        Make(Topology::MinLoss, 75, 0, ESeries::E12, false, std::nullopt, {0.05, 30.0}),
    };
    constexpr int kBuilds = 20000;
    for (const Design &d : designs) {
        ASSERT_FALSE(d.search.choices.empty());
        const PadChoice &c = d.search.choices.front();
        const double mine = YieldPct(d.request, d.band, d.search, c, kBuilds);
        const double theirs = DcYield(d, c, kBuilds);
        SCOPED_TRACE(std::string(Describe(d.request.topology).word) + " " + std::to_string(mine) +
                     " against " + std::to_string(theirs));
        // Two estimates of one yield from 20000 builds each: 4 standard deviations apart at
        // most.
        const double p = theirs / 100.0;
        EXPECT_LE(std::fabs(mine - theirs),
                  100.0 * 4.0 * std::sqrt(2.0 * p * (1 - p) / kBuilds) + 0.05);
        EXPECT_GT(theirs, 5.0);
        EXPECT_LT(theirs, 95.0);
    }
}

// Every choice's yield, the same whatever threads share the builds (300 builds: runs that do
// not divide them).
TEST(Yield, AddYieldSetsEveryChoiceAlikeOnAnyThreads) {
    Design d = Make(Topology::T, 50, 10, ESeries::E24, false, CaseSize::C0201, {});
    ASSERT_FALSE(d.search.choices.empty());
    for (unsigned threads : {1u, 2u, 3u, 0u}) {
        AddYield(d.request, d.band, d.search, 300, kYieldSeed, threads);
        for (const BandChoice &c : d.search.choices) {
            ASSERT_TRUE(c.yield_pct.has_value());
            EXPECT_EQ(*c.yield_pct, YieldPct(d.request, d.band, d.search, c, 300)) << threads;
        }
    }
}

} // namespace
