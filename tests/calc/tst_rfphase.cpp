// The phase of S21 and the group delay: responses whose phase and delay are known in closed
// form, swept linearly and logarithmically, across many turns of the circle. scikit-rf checks
// the same numbers for a swept pad in tests/dialogs (tst_stdvalrf).
#include "calc/rfphase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

using C = std::complex<double>;

const double kPi = std::acos(-1.0);

std::vector<double> Linear(double lo, double hi, int n) {
    std::vector<double> f;
    for (int i = 0; i < n; ++i)
        f.push_back(lo + (hi - lo) * i / (n - 1));
    return f;
}

std::vector<double> Logarithmic(double lo, double hi, int n) {
    std::vector<double> f;
    for (int i = 0; i < n; ++i)
        f.push_back(lo * std::pow(hi / lo, double(i) / (n - 1)));
    return f;
}

struct SweepCase {
    const char *name;
    std::vector<double> f;
};

class DelayLine : public ::testing::TestWithParam<SweepCase> {};

// A line of 1 ns: its phase falls by a whole turn every GHz from where the sweep starts, its
// delay is 1 ns everywhere, and central differences of a straight line are exact.
TEST_P(DelayLine, PhaseRunsOnAndTheDelayIsTheLines) {
    const std::vector<double> &f = GetParam().f;
    const double tau = 1e-9;
    std::vector<C> s;
    for (double hz : f)
        s.push_back(std::polar(0.3, -2 * kPi * hz * tau));
    const std::vector<double> phase = UnwrappedPhase(s);
    ASSERT_EQ(phase.size(), f.size());
    EXPECT_NEAR(phase[0], std::arg(s[0]), 1e-15);
    for (std::size_t i = 0; i < f.size(); ++i)
        EXPECT_NEAR(phase[i] - phase[0], -2 * kPi * (f[i] - f[0]) * tau, 1e-9 * (1 + f[i] * tau))
            << f[i];
    const std::vector<double> delay = GroupDelay(f, phase);
    ASSERT_EQ(delay.size(), f.size());
    for (std::size_t i = 0; i < f.size(); ++i)
        EXPECT_NEAR(delay[i], tau, 1e-6 * tau) << f[i];
}

// Past -180° and on: the line turns ten times.
TEST(UnwrappedPhase, RunsOnOverTenTurns) {
    std::vector<C> s;
    for (double hz : Linear(0.0, 10e9, 101))
        s.push_back(std::polar(1.0, -2 * kPi * hz * 1e-9));
    EXPECT_NEAR(UnwrappedPhase(s).back(), -20 * kPi, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, DelayLine,
                         ::testing::Values(SweepCase{"linear", Linear(0.0, 10e9, 1001)},
                                           SweepCase{"logarithmic", Logarithmic(1e6, 10e9, 4001)},
                                           SweepCase{"two points", Linear(9.9e9, 10e9, 2)}),
                         [](const auto &info) {
                             std::string name = info.param.name;
                             for (char &c : name)
                                 c = c == ' ' ? '_' : c;
                             return name;
                         });

// A single pole at fc: phase -atan(f/fc), group delay 1/(2π fc) / (1 + (f/fc)²). Central
// differences over a 1 % logarithmic step come within a few parts in 10⁵.
TEST(GroupDelay, SinglePoleFollowsItsClosedForm) {
    const double fc = 100e6;
    const std::vector<double> f = Logarithmic(1e6, 10e9, 1001);
    std::vector<C> s;
    for (double hz : f)
        s.push_back(1.0 / C(1.0, hz / fc));
    const std::vector<double> phase = UnwrappedPhase(s);
    const std::vector<double> delay = GroupDelay(f, phase);
    for (std::size_t i = 1; i + 1 < f.size(); ++i) {
        const double x = f[i] / fc;
        EXPECT_NEAR(phase[i], -std::atan(x), 1e-12) << f[i];
        const double expected = 1 / (2 * kPi * fc) / (1 + x * x);
        EXPECT_NEAR(delay[i], expected, 1e-4 * expected) << f[i];
    }
    // The ends are one-sided, still within a step's worth.
    EXPECT_NEAR(delay.front(), 1 / (2 * kPi * fc), 1e-2 / (2 * kPi * fc));
}

// A step of more than π goes the short way round; less stays as it is; exactly π keeps its
// direction (numpy's rule).
TEST(UnwrappedPhase, StepsTakeTheShortWayRound) {
    const auto unwrap = [](std::vector<double> wrapped) {
        std::vector<C> s;
        for (double a : wrapped)
            s.push_back(std::polar(1.0, a));
        return UnwrappedPhase(s);
    };
    const std::vector<double> jump = unwrap({0.0, 3.0, -3.0});
    EXPECT_NEAR(jump[2], -3.0 + 2 * kPi, 1e-12);
    const std::vector<double> small = unwrap({0.0, 3.0, 0.2});
    EXPECT_NEAR(small[2], 0.2, 1e-12);
    const std::vector<double> down = unwrap({0.0, -3.0, 3.0, -3.0});
    EXPECT_NEAR(down[2], 3.0 - 2 * kPi, 1e-12);
    EXPECT_NEAR(down[3], -3.0, 1e-12);
}

TEST(GroupDelay, NeedsTwoPointsOfEachKind) {
    EXPECT_TRUE(GroupDelay({1e9}, {0.0}).empty());
    EXPECT_TRUE(GroupDelay({1e9, 2e9}, {0.0}).empty());
    EXPECT_TRUE(UnwrappedPhase({}).empty());
}

} // namespace
