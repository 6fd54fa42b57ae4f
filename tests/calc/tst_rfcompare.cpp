// The model beside a measurement: the figures at each measured frequency, on the
// measurement's references, their differences and the worst of each.
#include "calc/rfcompare.h"
#include "calc/rfexport.h"
#include "tests/calc/measurements.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

BuiltPad PiPad(const Parasitics &p) {
    PadRequest q;
    q.z1 = 50.0;
    q.loss_db = 20.0;
    return testfile::FirstChoice(q, p);
}

Network Measured(const BuiltPad &pad, const std::vector<double> &f) {
    const TouchstoneRead r = ReadTouchstone(TouchstoneText(pad, PadSweep(pad, f), "measured"));
    EXPECT_TRUE(r.ok()) << r.error.message;
    return r.ok() ? *r.network : Network{};
}

const std::vector<double> kBand = {1e6, 1e9, 2e9, 3e9, 4e9, 5e9, 6e9};

TEST(Compare, TheModelBesideItselfDiffersNowhere) {
    const BuiltPad pad = PiPad(DescribeCase(CaseSize::C0402).parasitics);
    const Comparison c = CompareWithModel(pad, Measured(pad, kBand));
    ASSERT_EQ(c.points.size(), kBand.size());
    for (const ComparedPoint &p : c.points) {
        EXPECT_EQ(p.difference.loss_db, 0.0);
        EXPECT_EQ(p.difference.return_loss_in_db, 0.0);
        EXPECT_EQ(p.difference.return_loss_out_db, 0.0);
    }
    EXPECT_EQ(c.loss.difference_db, 0.0);
    for (const std::string &line : DescribeComparison(c))
        EXPECT_NE(line.find("as the model gives it"), std::string::npos) << line;
}

// Ideal parts in the model, 1206 parts measured: the model's figures are the pad's DC figures
// at every frequency; the measured ones are -20 log10 |S|; the differences grow with frequency,
// so the worst is at the top.
TEST(Compare, FiguresDifferencesAndTheWorst) {
    const BuiltPad ideal = PiPad({});
    const BuiltPad built = PiPad(DescribeCase(CaseSize::C1206).parasitics);
    const Network net = Measured(built, kBand);
    const Comparison c = CompareWithModel(ideal, net);
    PadValues r{};
    for (std::size_t i = 0; i < 3; ++i)
        r[i] = ideal.positions[i].ohms;
    const PadAnalysis dc = AnalysePad(Topology::Pi, 50.0, 50.0, r);
    ASSERT_TRUE(dc.ok());
    double worst = 0.0;
    WorstDifference in;
    for (std::size_t k = 0; k < kBand.size(); ++k) {
        const ComparedPoint &p = c.points[k];
        const SParameters &s = net.data[k];
        EXPECT_EQ(p.f_hz, kBand[k]);
        EXPECT_NEAR(p.model.loss_db, dc.figures.loss_db, 1e-9);
        EXPECT_NEAR(p.model.return_loss_in_db, dc.figures.return_loss_in_db, 1e-6);
        EXPECT_NEAR(p.measured.loss_db, -20 * std::log10(std::abs(s.s21)), 1e-12);
        EXPECT_NEAR(p.measured.return_loss_out_db, -20 * std::log10(std::abs(s.s22)), 1e-12);
        EXPECT_NEAR(p.difference.return_loss_in_db,
                    p.measured.return_loss_in_db - p.model.return_loss_in_db, 1e-12);
        worst = std::max(worst, std::fabs(p.difference.loss_db));
        if (std::fabs(p.difference.return_loss_in_db) > std::fabs(in.difference_db))
            in = {p.difference.return_loss_in_db, p.f_hz};
    }
    EXPECT_EQ(std::fabs(c.loss.difference_db), worst);
    EXPECT_EQ(c.loss.f_hz, 6e9);
    // The 1206 parts' inductance lets more through at the top: less loss than the model.
    EXPECT_LT(c.loss.difference_db, -0.5);
    EXPECT_EQ(c.return_loss_in.difference_db, in.difference_db);
    EXPECT_EQ(c.return_loss_in.f_hz, in.f_hz);
    EXPECT_GT(std::fabs(in.difference_db), 1.0);
    const std::vector<std::string> lines = DescribeComparison(c);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Loss: at most " + FixedText(-c.loss.difference_db, 2) +
                            " dB less than the model (at 6 GHz)");
}

// The model stands between the measurement's references, not the pad's own impedances.
TEST(Compare, OnTheMeasurementsReferences) {
    BuiltPad pad = PiPad(DescribeCase(CaseSize::C0603).parasitics);
    Network net;
    net.reference_ohms = {75.0, 60.0};
    net.data = {{1e9, 0.1, 0.2, 0.2, 0.3}};
    const Comparison c = CompareWithModel(pad, net);
    BuiltPad there = pad;
    there.z1 = 75.0;
    there.z2 = 60.0;
    const PortLosses want = LossesOf(PadSParameters(there, 1e9));
    EXPECT_EQ(c.reference_ohms, net.reference_ohms);
    EXPECT_EQ(c.points[0].model.loss_db, want.loss_db);
    EXPECT_EQ(c.points[0].model.return_loss_out_db, want.return_loss_out_db);
    EXPECT_NEAR(c.points[0].measured.return_loss_in_db, 20.0, 1e-12);
}

// A perfect match on both sides is an infinite return loss and no difference; on one side
// only, an infinite one.
TEST(Compare, PerfectMatches) {
    PortLosses a = LossesOf({1e9, 0.0, 0.5, 0.5, 0.0});
    EXPECT_TRUE(std::isinf(a.return_loss_in_db));
    const BuiltPad pad = PiPad({});
    Network net;
    net.data = {{1e3, 0.0, 0.1, 0.1, 0.01}};
    const Comparison c = CompareWithModel(pad, net);
    EXPECT_TRUE(std::isinf(c.points[0].difference.return_loss_in_db));
    EXPECT_GT(c.points[0].difference.return_loss_in_db, 0.0);
}

} // namespace
