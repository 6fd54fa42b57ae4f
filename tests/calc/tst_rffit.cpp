// The fit of the parasitics to measurements made from padcalc's own model: files in every
// version, parameter, format and unit give back Ls, Cp and Cg; with noise the true values lie
// within the reported uncertainties, which are neither too small nor too large over many
// seeds; what a measurement cannot fix is said to be so; the values stay physical; and a
// measurement of something the model leaves out gets the verdict, not values. ngspice makes
// the same measurements in tests/rf.
#include "calc/rfexport.h"
#include "calc/rffit.h"
#include "tests/calc/measurements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const Parasitics kTrue = {0.55e-9, 0.035e-12, 0.07e-12};

BuiltPad Pad(Topology t, double z1, double z2, double loss_db) {
    PadRequest q;
    q.topology = t;
    q.z1 = z1;
    q.z2 = z2;
    q.loss_db = loss_db;
    return testfile::FirstChoice(q, kTrue);
}

// The 20 dB pi pad of the README: 50 Ω, E24 parts.
BuiltPad PiPad() {
    return Pad(Topology::Pi, 50.0, 50.0, 20.0);
}

std::vector<double> Band(double start, double stop, std::size_t points) {
    Sweep sweep;
    sweep.start_hz = start;
    sweep.stop_hz = stop;
    sweep.points = points;
    return SweepFrequencies(sweep);
}

// The measurement as a file reads it back.
Network Measured(const BuiltPad &pad, const std::vector<SParameters> &data,
                 const testfile::Layout &layout = {}) {
    const TouchstoneRead r = ReadTouchstone(testfile::Text(data, pad.z1, pad.z2, layout));
    EXPECT_TRUE(r.ok()) << r.error.message;
    return r.ok() ? *r.network : Network{};
}

BuiltPad From0402(BuiltPad pad) {
    pad.parasitics = DescribeCase(CaseSize::C0402).parasitics;
    return pad;
}

void ExpectWithin(const ParasiticFit &fit, const Parasitics &want, double share) {
    EXPECT_NEAR(fit.fitted.ls_h, want.ls_h, share * want.ls_h);
    EXPECT_NEAR(fit.fitted.cp_f, want.cp_f, share * want.cp_f);
    EXPECT_NEAR(fit.fitted.cg_f, want.cg_f, share * want.cg_f);
}

std::string Lines(const ParasiticFit &fit) {
    std::string text;
    for (const std::string &line : DescribeFit(fit))
        text += line + "\n";
    return text;
}

class FitEveryLayout : public testing::TestWithParam<testfile::Layout> {};

// Noise-free, from the 0402 case, whatever the file: within 1 % (and, as the data hold them
// to double precision, much closer).
TEST_P(FitEveryLayout, RecoversTheParasitics) {
    const BuiltPad pad = PiPad();
    const Network net = Measured(pad, PadSweep(pad, Band(1e6, 6e9, 101)), GetParam());
    const ParasiticFit fit = FitParasitics(From0402(pad), net);
    ASSERT_TRUE(fit.ok());
    ExpectWithin(fit, kTrue, 0.01);
    EXPECT_TRUE(fit.Trustworthy()) << Lines(fit);
    EXPECT_TRUE(fit.converged);
}

INSTANTIATE_TEST_SUITE_P(Fit, FitEveryLayout, testing::ValuesIn(testfile::AllLayouts()),
                         [](const testing::TestParamInfo<testfile::Layout> &info) {
                             return testfile::Name(info.param);
                         });

// Every topology, equal and different impedances, from padcalc's own files; the report says
// what was found.
TEST(Fit, RecoversTheParasiticsOfEveryTopology) {
    struct Case {
        Topology topology;
        double z1, z2, loss_db;
    };
    const Case cases[] = {
        {Topology::Pi, 50, 50, 20},       {Topology::Pi, 50, 75, 10},  {Topology::T, 50, 50, 6},
        {Topology::BridgedT, 50, 50, 20}, {Topology::H, 600, 600, 20}, {Topology::O, 150, 600, 14},
        {Topology::MinLoss, 75, 50, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Describe(c.topology).word);
        BuiltPad pad = Pad(c.topology, c.z1, c.z2, c.loss_db);
        const std::vector<SParameters> data = PadSweep(pad, Band(1e6, 6e9, 201));
        const TouchstoneRead r = ReadTouchstone(TouchstoneText(pad, data, "measured"));
        ASSERT_TRUE(r.ok()) << r.error.message;
        const ParasiticFit fit = FitParasitics(From0402(pad), *r.network);
        ExpectWithin(fit, kTrue, 0.01);
        EXPECT_TRUE(fit.Trustworthy()) << Lines(fit);
        const std::string text = Lines(fit);
        // The value to the uncertainty's second digit: "Ls = 0.550000 ± 0.000088 nH".
        EXPECT_NE(text.find("Ls = 0.550"), std::string::npos) << text;
        EXPECT_NE(text.find("Cg = 0.0700"), std::string::npos) << text;
        const std::size_t at = text.find(" ± "), unit = text.find(" nH");
        ASSERT_LT(at, unit) << text;
        const std::string value = text.substr(5, at - 5), u = text.substr(at + 4, unit - at - 4);
        EXPECT_EQ(value.size() - value.find('.'), u.size() - u.find('.')) << text;
        EXPECT_EQ(u.find_first_not_of("0."), u.size() - 2) << text;
        EXPECT_NE(text.find("The model explains this measurement"), std::string::npos) << text;
    }
}

// −60 dB of noise on every S-parameter, fixed seed: the true values within the reported
// uncertainties, which are real numbers, not "not determined".
TEST(Fit, WithNoiseTheTrueValuesLieWithinTheUncertainties) {
    for (const BuiltPad &pad : {PiPad(), Pad(Topology::T, 50, 50, 10)}) {
        const std::vector<SParameters> data = PadSweep(pad, Band(1e6, 6e9, 201));
        for (const testfile::Layout &layout :
             {testfile::Layout{},
              testfile::Layout{2, TouchstoneParameter::Z, TouchstoneFormat::DB, "GHz", 1e9}}) {
            const Network net = Measured(pad, testfile::WithNoise(data, 1e-3, 2024), layout);
            const ParasiticFit fit = FitParasitics(From0402(pad), net);
            const std::string text = Lines(fit);
            ASSERT_TRUE(fit.Trustworthy()) << text;
            EXPECT_LE(std::fabs(fit.ls.value - kTrue.ls_h), *fit.ls.uncertainty) << text;
            EXPECT_LE(std::fabs(fit.cp.value - kTrue.cp_f), *fit.cp.uncertainty) << text;
            EXPECT_LE(std::fabs(fit.cg.value - kTrue.cg_f), *fit.cg.uncertainty) << text;
            // Noise of RMS 1e-3 leaves about that.
            EXPECT_NEAR(fit.rms_delta_s, 1e-3, 1e-4);
        }
    }
}

// Over many seeds the expanded uncertainty (k = 2) holds the true value about 95 % of the time,
// and is not padded: the mean |error| / U of a normal error is 0.8 σ / 2 σ = 0.4.
TEST(Fit, UncertaintiesHoldTheirCoverageOverManySeeds) {
    const BuiltPad pad = PiPad();
    const std::vector<SParameters> data = PadSweep(pad, Band(1e6, 6e9, 101));
    constexpr int kSeeds = 60;
    int inside[3] = {};
    double ratio[3] = {};
    for (int seed = 1; seed <= kSeeds; ++seed) {
        Network net;
        net.data = testfile::WithNoise(data, 1e-3, unsigned(seed));
        const ParasiticFit fit = FitParasitics(From0402(pad), net);
        ASSERT_TRUE(fit.Trustworthy()) << Lines(fit);
        const FittedValue *v[3] = {&fit.ls, &fit.cp, &fit.cg};
        const double truth[3] = {kTrue.ls_h, kTrue.cp_f, kTrue.cg_f};
        for (int k = 0; k < 3; ++k) {
            const double error = std::fabs(v[k]->value - truth[k]);
            inside[k] += error <= *v[k]->uncertainty;
            ratio[k] += error / *v[k]->uncertainty / kSeeds;
        }
    }
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_GE(inside[k], kSeeds * 85 / 100);
        EXPECT_GT(ratio[k], 0.25);
        EXPECT_LT(ratio[k], 0.6);
    }
}

// Up to 10 MHz the parts' reactances hardly touch a 50 Ω pad: with −60 dB of noise none of
// the values is determined, and none is shown as a number with an uncertainty.
TEST(Fit, WhatTheMeasurementCannotFixIsSaidToBeSo) {
    const BuiltPad pad = PiPad();
    Network net;
    net.data = testfile::WithNoise(PadSweep(pad, Band(1e6, 1e7, 101)), 1e-3, 7);
    const ParasiticFit fit = FitParasitics(From0402(pad), net);
    ASSERT_TRUE(fit.ok());
    EXPECT_FALSE(fit.ls.Determined());
    EXPECT_FALSE(fit.cp.Determined());
    EXPECT_FALSE(fit.cg.Determined());
    EXPECT_FALSE(fit.Trustworthy());
    const std::string text = Lines(fit);
    EXPECT_EQ(text.find("±"), std::string::npos) << text;
    EXPECT_NE(text.find("Ls: not determined"), std::string::npos) << text;

    // Up to 1 GHz Cp and Cg are fixed and Ls, barely there, is not.
    net.data = testfile::WithNoise(PadSweep(pad, Band(1e6, 1e9, 101)), 1e-3, 7);
    const ParasiticFit mid = FitParasitics(From0402(pad), net);
    EXPECT_TRUE(mid.cp.Determined()) << Lines(mid);
    EXPECT_TRUE(mid.cg.Determined()) << Lines(mid);

    // At 0 Hz alone nothing is: the Jacobian is zero.
    net.data = PadSweep(pad, {0.0});
    const ParasiticFit dc = FitParasitics(From0402(pad), net);
    EXPECT_FALSE(dc.ls.Determined() || dc.cp.Determined() || dc.cg.Determined()) << Lines(dc);
}

// Well below resonance a series part is R + jω(Ls - R² Cp) and a shunt part to ground
// 1/R + jω(Cp + Cg's - Ls/R²): the measurement fixes two combinations of three values, and
// says which of them it cannot tell apart. At higher frequencies it fixes all three.
TEST(Fit, ValuesThatActAlikeAreNamed) {
    const BuiltPad pad = PiPad();
    Network net;
    net.data = testfile::WithNoise(PadSweep(pad, Band(1e6, 1e8, 101)), 1e-3, 7);
    const ParasiticFit low = FitParasitics(From0402(pad), net);
    const std::string text = Lines(low);
    int alike = 0;
    for (const FittedValue *v : {&low.ls, &low.cp, &low.cg}) {
        if (v->alike) {
            ++alike;
            EXPECT_FALSE(v->Determined());
            const FittedValue *other[3] = {&low.ls, &low.cp, &low.cg};
            EXPECT_FALSE(other[*v->alike]->Determined());
            EXPECT_NE(other[*v->alike], v);
        }
    }
    EXPECT_GE(alike, 2) << text;
    EXPECT_NE(text.find("over these frequencies it acts as"), std::string::npos) << text;

    net.data = testfile::WithNoise(PadSweep(pad, Band(1e6, 6e9, 101)), 1e-3, 7);
    const ParasiticFit wide = FitParasitics(From0402(pad), net);
    for (const FittedValue *v : {&wide.ls, &wide.cp, &wide.cg})
        EXPECT_FALSE(v->alike.has_value()) << Lines(wide);
}

// A pad whose parts have no Cg, measured with noise: the fit keeps Cg at 0 or above, and 0
// lies within what it reports; from ideal parts as the start, the others come out as well.
TEST(Fit, ValuesStayPhysical) {
    BuiltPad pad = PiPad();
    pad.parasitics.cg_f = 0.0;
    const std::vector<SParameters> clean = PadSweep(pad, Band(1e6, 6e9, 201));
    int held = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Network net;
        net.data = testfile::WithNoise(clean, 1e-3, seed);
        BuiltPad start = pad;
        start.parasitics = {};
        const ParasiticFit fit = FitParasitics(start, net);
        SCOPED_TRACE(Lines(fit));
        EXPECT_GE(fit.cg.value, 0.0);
        EXPECT_GE(fit.cp.value, 0.0);
        EXPECT_GE(fit.ls.value, 0.0);
        ASSERT_TRUE(fit.Trustworthy());
        EXPECT_LE(fit.cg.value, *fit.cg.uncertainty);
        EXPECT_NEAR(fit.ls.value, kTrue.ls_h, *fit.ls.uncertainty);
        EXPECT_NEAR(fit.cp.value, kTrue.cp_f, *fit.cp.uncertainty);
        held += fit.cg.at_limit;
    }
    // Noise pushes an unbounded fit below zero about half the time.
    EXPECT_GE(held, 1);
}

// The chain matrices of the test's cascade give the two-port back with no inductance.
TEST(Fit, CascadeOfTheTestsIsExact) {
    const BuiltPad pad = Pad(Topology::T, 50, 50, 10);
    const std::vector<SParameters> data = PadSweep(pad, Band(1e6, 6e9, 11));
    const std::vector<SParameters> same = testfile::WithSeriesInductance(data, 0.0, 50.0);
    for (std::size_t k = 0; k < data.size(); ++k) {
        EXPECT_NEAR(std::abs(same[k].s11 - data[k].s11), 0.0, 1e-14);
        EXPECT_NEAR(std::abs(same[k].s21 - data[k].s21), 0.0, 1e-14);
        EXPECT_NEAR(std::abs(same[k].s22 - data[k].s22), 0.0, 1e-14);
    }
}

// A trace inductance at the output, which the model leaves out: the fit gives the verdict and
// where the model stops explaining the measurement, not confident values.
TEST(Fit, AMeasurementTheModelDoesNotContainGetsTheVerdict) {
    const BuiltPad pad = PiPad();
    const std::vector<SParameters> data =
        testfile::WithSeriesInductance(PadSweep(pad, Band(1e6, 6e9, 201)), 0.5e-9, 50.0);
    for (double noise : {0.0, 1e-3}) {
        Network net;
        net.data = testfile::WithNoise(data, noise, 3);
        const ParasiticFit fit = FitParasitics(From0402(pad), net);
        const std::string text = Lines(fit);
        ASSERT_TRUE(fit.ok());
        EXPECT_FALSE(fit.explained) << text;
        EXPECT_FALSE(fit.Trustworthy());
        ASSERT_TRUE(fit.explained_up_to_hz.has_value()) << text;
        EXPECT_LT(*fit.explained_up_to_hz, 6e9);
        EXPECT_GT(fit.unexplained_share, 0.05);
        EXPECT_GT(fit.unexplained_hz, *fit.explained_up_to_hz);
        const std::vector<std::string> lines = DescribeFit(fit);
        ASSERT_EQ(lines.size(), 3u) << text;
        EXPECT_EQ(lines[0].rfind("The model does not explain this measurement above ", 0), 0u)
            << text;
        EXPECT_EQ(text.find("±"), std::string::npos) << text;
        EXPECT_EQ(FitVerdict(fit), lines[0]);
    }
}

// Each part of the verdict on its own: the model explains a measurement whose residual is
// noise, and not one whose residual keeps its direction beyond the share of what the
// parasitics do, nor one that scatters above the largest |ΔS|.
TEST(Fit, TheVerdictsBounds) {
    const BuiltPad pad = PiPad();
    const std::vector<SParameters> clean = PadSweep(pad, Band(1e6, 6e9, 201));
    Network net;
    net.data = testfile::WithNoise(clean, 5e-3, 11); // -46 dB: noisy but only noise
    EXPECT_TRUE(FitParasitics(From0402(pad), net).explained);
    net.data = testfile::WithNoise(clean, 2e-2, 11); // -34 dB: above the largest |ΔS|
    const ParasiticFit noisy = FitParasitics(From0402(pad), net);
    EXPECT_FALSE(noisy.explained);
    EXPECT_FALSE(noisy.explained_up_to_hz.has_value()) << Lines(noisy);
    EXPECT_EQ(Lines(noisy).rfind("The model does not explain this measurement at any", 0), 0u);

    // A little inductance: explained with the default share, not with a stricter one.
    net.data = testfile::WithSeriesInductance(clean, 0.01e-9, 50.0);
    EXPECT_TRUE(FitParasitics(From0402(pad), net).explained);
    FitOptions strict;
    strict.unexplained_share = 0.001;
    strict.negligible_delta_s = 1e-5;
    const ParasiticFit judged = FitParasitics(From0402(pad), net, strict);
    EXPECT_FALSE(judged.explained);
    EXPECT_EQ(judged.options.unexplained_share, 0.001);
}

// What the fit leaves where the model misses a little is alike from one frequency to the next:
// it holds fewer independent points than frequencies, and the uncertainties widen beyond
// those of noise of the same size.
TEST(Fit, ASmoothMisfitWidensTheUncertainties) {
    const BuiltPad pad = PiPad();
    const std::vector<SParameters> clean = PadSweep(pad, Band(1e6, 6e9, 201));
    Network net;
    net.data = testfile::WithSeriesInductance(clean, 0.01e-9, 50.0);
    const ParasiticFit smooth = FitParasitics(From0402(pad), net);
    ASSERT_TRUE(smooth.Trustworthy()) << Lines(smooth);
    net.data = testfile::WithNoise(clean, smooth.rms_delta_s, 5);
    const ParasiticFit noisy = FitParasitics(From0402(pad), net);
    ASSERT_TRUE(noisy.Trustworthy()) << Lines(noisy);
    EXPECT_NEAR(noisy.rms_delta_s, smooth.rms_delta_s, 0.1 * smooth.rms_delta_s);
    EXPECT_GT(*smooth.ls.uncertainty, 5 * *noisy.ls.uncertainty);
    EXPECT_GT(*smooth.cp.uncertainty, 5 * *noisy.cp.uncertainty);
    EXPECT_GT(*smooth.cg.uncertainty, 5 * *noisy.cg.uncertainty);
}

TEST(Fit, RefusesWhatItCannotStartFrom) {
    const BuiltPad pad = PiPad();
    Network net;
    EXPECT_EQ(FitParasitics(pad, net).problem, FitProblem::NoData);
    net.data = PadSweep(pad, Band(1e6, 6e9, 11));
    const double nan = std::nan("");
    for (const Parasitics &p : {Parasitics{-1e-9, 0, 0}, Parasitics{0, 0, 2 * kMaxCapacitanceF},
                                Parasitics{kMaxLsH * 1.01, 0, 0}, Parasitics{0, nan, 0}}) {
        BuiltPad start = pad;
        start.parasitics = p;
        const ParasiticFit fit = FitParasitics(start, net);
        EXPECT_EQ(fit.problem, FitProblem::BadStart);
        EXPECT_FALSE(fit.Trustworthy());
        EXPECT_EQ(DescribeFit(fit), std::vector<std::string>{DescribeFitProblem(fit.problem)});
    }
    BuiltPad edge = pad;
    edge.parasitics = {kMaxLsH, kMaxCapacitanceF, 0};
    EXPECT_TRUE(FitParasitics(edge, net).ok());
}

} // namespace
