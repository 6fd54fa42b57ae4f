// Measurements made by ngspice from padcalc's netlist of a pad whose parts have known
// parasitics: the fit from the 0402 case finds them within 1 %, from ngspice's own file and
// from its data written again in every version, parameter, format and unit; with -60 dB of
// noise the true values lie within the reported uncertainties. A ground via shared by the
// shunt parts, put into the netlist by hand, is something the model leaves out: the fit gives
// the verdict instead of values. Each fit's report is printed (run the program to see it).
//
// Skipped where ngspice is missing, except with CI=true, where it fails.
#include "calc/rfexport.h"
#include "calc/rffit.h"
#include "tests/calc/measurements.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

namespace {

const Parasitics kParts = {0.55e-9, 0.035e-12, 0.07e-12};

BuiltPad Pad(Topology t, double loss_db) {
    PadRequest q;
    q.topology = t;
    q.z1 = 50.0;
    q.loss_db = loss_db;
    return testfile::FirstChoice(q, kParts);
}

class Ngspice : public testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v ngspice > /dev/null 2>&1") != 0) {
            const char *ci = std::getenv("CI");
            if (ci && std::string(ci) == "true")
                FAIL() << "ngspice is missing (scripts/setup.sh installs it)";
            GTEST_SKIP() << "ngspice is missing (scripts/setup.sh installs it)";
        }
        char dir[] = "/tmp/padcalc_fit_XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        dir_ = dir;
    }
    void TearDown() override {
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }

    // ngspice's file of the netlist, as the reader reads it.
    Network Simulate(const std::string &netlist) {
        std::ofstream(dir_ + "/pad.cir") << netlist;
        std::filesystem::remove(dir_ + "/pad.s2p");
        const std::string run = "cd '" + dir_ + "' && ngspice -b pad.cir > ngspice.log 2>&1";
        EXPECT_EQ(std::system(run.c_str()), 0) << Log();
        const TouchstoneRead r = ReadTouchstoneFile(dir_ + "/pad.s2p");
        EXPECT_TRUE(r.ok()) << r.error.message << "\n" << Log();
        return r.ok() ? *r.network : Network{};
    }

    std::string Log() {
        std::ifstream in(dir_ + "/ngspice.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir_;
};

Sweep Linear201() {
    Sweep sweep;
    sweep.start_hz = 1e6;
    sweep.stop_hz = 6e9;
    sweep.points = 201;
    sweep.logarithmic = false;
    return sweep;
}

std::string Report(const std::string &title, const ParasiticFit &fit) {
    std::string text = title + "\n";
    for (const std::string &line : DescribeFit(fit))
        text += "  " + line + "\n";
    std::cout << text;
    return text;
}

BuiltPad From0402(BuiltPad pad) {
    pad.parasitics = DescribeCase(CaseSize::C0402).parasitics;
    return pad;
}

void ExpectWithin(const ParasiticFit &fit, double share) {
    EXPECT_NEAR(fit.fitted.ls_h, kParts.ls_h, share * kParts.ls_h);
    EXPECT_NEAR(fit.fitted.cp_f, kParts.cp_f, share * kParts.cp_f);
    EXPECT_NEAR(fit.fitted.cg_f, kParts.cg_f, share * kParts.cg_f);
}

TEST_F(Ngspice, FitFindsThePartsParasitics) {
    Sweep decades;
    decades.start_hz = 1e6;
    decades.stop_hz = 6e9;
    decades.per_decade = 50;
    for (const auto &[pad, sweep, title] :
         {std::tuple{Pad(Topology::Pi, 20), Linear201(), "20 dB pi pad, 201 points to 6 GHz"},
          std::tuple{Pad(Topology::Pi, 20), decades, "20 dB pi pad, 50 points a decade"},
          std::tuple{Pad(Topology::T, 10), Linear201(), "10 dB T pad, 201 points to 6 GHz"}}) {
        const Network net = Simulate(NgspiceNetlist(pad, sweep, "pad.s2p", "measured"));
        ASSERT_FALSE(net.data.empty());
        const ParasiticFit fit = FitParasitics(From0402(pad), net);
        const std::string text = Report(std::string(title) + ", ngspice's file:", fit);
        ExpectWithin(fit, 0.01);
        EXPECT_TRUE(fit.Trustworthy()) << text;

        // ngspice's numbers written again in every layout.
        for (const testfile::Layout &layout : testfile::AllLayouts()) {
            SCOPED_TRACE(testfile::Name(layout));
            const TouchstoneRead r = ReadTouchstone(testfile::Text(net.data, 50, 50, layout));
            ASSERT_TRUE(r.ok()) << r.error.message;
            const ParasiticFit again = FitParasitics(From0402(pad), *r.network);
            ExpectWithin(again, 0.01);
            EXPECT_TRUE(again.Trustworthy());
        }
    }
}

TEST_F(Ngspice, WithNoiseTheTrueValuesLieWithinTheUncertainties) {
    const BuiltPad pad = Pad(Topology::Pi, 20);
    Network net = Simulate(NgspiceNetlist(pad, Linear201(), "pad.s2p", "measured"));
    net.data = testfile::WithNoise(net.data, 1e-3, 60);
    const ParasiticFit fit = FitParasitics(From0402(pad), net);
    const std::string text = Report("20 dB pi pad, ngspice's file with -60 dB of noise:", fit);
    ASSERT_TRUE(fit.Trustworthy()) << text;
    EXPECT_LE(std::fabs(fit.ls.value - kParts.ls_h), *fit.ls.uncertainty) << text;
    EXPECT_LE(std::fabs(fit.cp.value - kParts.cp_f), *fit.cp.uncertainty) << text;
    EXPECT_LE(std::fabs(fit.cg.value - kParts.cg_f), *fit.cg.uncertainty) << text;
}

// The shunt parts' inductors go to a node of their own, and one inductance from it to ground:
// a via the two share.
std::string WithGroundVia(const std::string &netlist, const std::string &henries) {
    std::istringstream in(netlist);
    std::string out, line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name, a, b;
        words >> name >> a >> b;
        if (!name.empty() && name[0] == 'L' && b == "0")
            line = name + " " + a + " via" + line.substr(name.size() + a.size() + 3);
        if (line.rfind(".csparam", 0) == 0)
            out += "LVIA via 0 " + henries + "\n";
        out += line + "\n";
    }
    return out;
}

TEST_F(Ngspice, AGroundViaTheModelLeavesOutGetsTheVerdict) {
    const BuiltPad pad = Pad(Topology::Pi, 20);
    const std::string netlist = NgspiceNetlist(pad, Linear201(), "pad.s2p", "measured");
    const std::string via = WithGroundVia(netlist, "0.2e-9");
    ASSERT_NE(via.find("LVIA via 0 0.2e-9"), std::string::npos) << via;
    ASSERT_NE(via.find(" i1 via "), std::string::npos) << via;
    ASSERT_NE(via.find(" i3 via "), std::string::npos) << via;
    const ParasiticFit fit = FitParasitics(From0402(pad), Simulate(via));
    const std::string text = Report(
        "20 dB pi pad, ngspice's file with a 0.2 nH ground via under both shunt parts:", fit);
    EXPECT_FALSE(fit.explained) << text;
    EXPECT_FALSE(fit.Trustworthy());
    ASSERT_TRUE(fit.explained_up_to_hz.has_value()) << text;
    EXPECT_LT(*fit.explained_up_to_hz, 6e9);
    EXPECT_EQ(text.find("±"), std::string::npos) << text;
    EXPECT_NE(text.find("The model does not explain this measurement above "), std::string::npos)
        << text;
}

} // namespace
