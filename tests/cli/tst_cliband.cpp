// design ranked by the band and advise, run in process, their JSON held against the engine
// for the same request: every figure of every choice or cell, in order. The values are read
// back from the text, so that a key written with another's value, or a choice out of place,
// shows.
#include "calc/advice.h"
#include "calc/yield.h"
#include "cli/clirun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What follows each "key": in the text, in order, up to the next comma or closing bracket.
std::vector<std::string> ValuesOf(const std::string &json, const std::string &key) {
    // Each value is collected as its raw text, so strings keep their quotes and the comparisons
    // below quote the expected word.
    std::vector<std::string> values;
    // The leading quote keeps a short key such as "meets" or "loss_min_db" from matching inside a
    // longer key that ends the same way, and the colon right after the quote assumes the JSON
    // writes no space before the value.
    const std::string mark = "\"" + key + "\":";
    // Searching on from at + 1 finds every occurrence in document order, so the vectors line up
    // with the order in which choices or cells are written.
    for (std::size_t at = json.find(mark); at != std::string::npos; at = json.find(mark, at + 1)) {
        const std::size_t from = at + mark.size();
        // For an array value this keeps only the text up to the first comma, such as "[" and the
        // first element; when no delimiter follows, npos minus from runs the substring to the end.
        values.push_back(json.substr(from, json.find_first_of(",}]", from) - from));
    }
    return values;
}

// A number as the JSON holds it, or null for what it cannot: infinite return losses.
double Number(const std::string &text) {
    // Null becomes HUGE_VAL, which is infinity on IEEE platforms, so it compares equal to an
    // infinite engine figure; strtod gives 0 for text it cannot parse.
    return text == "null" ? HUGE_VAL : std::strtod(text.c_str(), nullptr);
}

// Spelled as JSON's literals so it can be compared with the raw text that ValuesOf returns.
std::string Bool(bool b) {
    return b ? "true" : "false";
}

// The arguments are taken by value, so appending --json leaves the caller's vector unchanged.
CliOutcome RunJson(std::vector<std::string> args) {
    args.push_back("--json");
    return RunCli(args);
}

// The args and the request, band and requirement must describe the same design: the first is run
// through the command line and the rest through the engine, and their figures must match exactly.
struct DesignCase {
    const char *name;
    std::vector<std::string> args;
    PadRequest request;
    Band band;
    BandRequirement requirement;
};

// Other request fields keep their defaults, and a missing z2 is left as nullopt.
PadRequest Request(Topology t, double z1, std::optional<double> z2, double loss_db) {
    PadRequest q;
    q.topology = t;
    q.z1 = z1;
    q.z2 = z2;
    q.loss_db = loss_db;
    return q;
}

// Parasitics are taken from the case size only when one is given; otherwise the band keeps its
// default parasitics.
Band BandOf(std::optional<CaseSize> size, Sweep sweep = {}) {
    Band b;
    b.sweep = sweep;
    if (size)
        b.parasitics = DescribeCase(*size).parasitics;
    return b;
}

std::vector<DesignCase> DesignCases() {
    // The linear sweep mirrors --fstart 10MHz, --fstop 3GHz, --points 51 and --linear in the
    // bridged-T case's arguments.
    Sweep linear;
    linear.start_hz = 10e6;
    linear.stop_hz = 3e9;
    linear.points = 51;
    linear.logarithmic = false;
    Band custom = BandOf(std::nullopt, linear);
    // These values are --ls-nh 0.5, --cp-pf 0.02 and --cg-pf 0.05 converted to henries and farads,
    // in the same order.
    custom.parasitics = {0.5e-9, 0.02e-12, 0.05e-12};
    // This request mirrors --series E96, --pairs and --top 5.
    PadRequest pairs = Request(Topology::Pi, 50, std::nullopt, 20);
    pairs.series = ESeries::E96;
    pairs.pairs = true;
    pairs.top = 5;
    // This sweep mirrors --per-decade 7 and leaves the other sweep fields at their defaults.
    Sweep decades;
    decades.per_decade = 7;
    return {
        {"pi 0402: the closing note's pad",
         {"design", "pi", "--zin", "50", "--loss", "20", "--case", "0402"},
         Request(Topology::Pi, 50, std::nullopt, 20),
         BandOf(CaseSize::C0402),
         {}},
        {"T 0402: the issue's pad, which misses",
         {"design", "t", "--zin", "50", "--loss", "20", "--case", "0402"},
         Request(Topology::T, 50, std::nullopt, 20),
         BandOf(CaseSize::C0402),
         {}},
        {"min-loss 50 to 75, 0402: a ceiling, not a tolerance",
         {"design", "min-loss", "--zin", "50", "--zout", "75", "--case", "0402"},
         Request(Topology::MinLoss, 50, 75.0, 10), // the loss the command line leaves
         BandOf(CaseSize::C0402),
         {}},
        {"bridged-T with parasitics given, a linear sweep and the requirement given",
         {"design",   "bridged-t",  "--zin",   "50",       "--loss",   "10",
          "--ls-nh",  "0.5",        "--cp-pf", "0.02",     "--cg-pf",  "0.05",
          "--fstart", "10MHz",      "--fstop", "3GHz",     "--points", "51",
          "--linear", "--loss-tol", "1",       "--min-rl", "15"},
         Request(Topology::BridgedT, 50, std::nullopt, 10),
         custom,
         {1.0, 15.0}},
        {"O 600 to 150 with ideal parts: the DC figures",
         {"design", "o", "--zin", "600", "--zout", "150", "--loss", "14", "--min-rl", "25"},
         Request(Topology::O, 600, 150.0, 14),
         BandOf(std::nullopt),
         {0.5, 25.0}},
        {"pi E96 pairs in 0603 by decades, five choices",
         {"design", "pi", "--zin", "50", "--loss", "20", "--series", "E96", "--pairs", "--case",
          "0603", "--per-decade", "7", "--top", "5"},
         pairs,
         BandOf(CaseSize::C0603, decades),
         {}},
    };
}

class DesignByBand : public testing::TestWithParam<DesignCase> {};

TEST_P(DesignByBand, EveryFigureIsTheEngines) {
    const DesignCase &d = GetParam();
    const CliOutcome o = RunJson(d.args);
    ASSERT_EQ(o.status, 0) << o.err;
    // The engine is given the same request directly, and every JSON figure is held against its
    // result.
    const BandSearch s = FindBandPads(d.request, d.band, d.requirement);
    ASSERT_TRUE(s.ok());
    ASSERT_FALSE(s.choices.empty());
    const std::string &j = o.out;

    EXPECT_EQ(Number(ValuesOf(j, "loss_tolerance_db").at(0)), d.requirement.loss_tolerance_db);
    EXPECT_EQ(Number(ValuesOf(j, "min_return_loss_db").at(0)), d.requirement.min_return_loss_db);
    EXPECT_EQ(Number(ValuesOf(j, "fstart_hz").at(0)), s.f_hz.front());
    EXPECT_EQ(Number(ValuesOf(j, "fstop_hz").at(0)), s.f_hz.back());
    // The point count is compared as text against the number of frequencies the engine swept.
    EXPECT_EQ(ValuesOf(j, "points").at(0), std::to_string(s.f_hz.size()));
    EXPECT_EQ(ValuesOf(j, "linear").at(0), Bool(!d.band.sweep.logarithmic));
    if (s.band_ideal) {
        // Cutting the text at band_ideal makes the first R1, R2 and so on found afterwards that
        // object's values and not a choice's.
        const std::string ideal = j.substr(j.find("\"band_ideal\":"));
        for (std::size_t i = 0; i < Describe(d.request.topology).count; ++i)
            EXPECT_EQ(Number(ValuesOf(ideal, "R" + std::to_string(i + 1)).at(0)),
                      (*s.band_ideal)[i]);
    } else {
        // When the engine has no ideal values, the JSON is expected to hold null under that key.
        EXPECT_EQ(ValuesOf(j, "band_ideal").at(0), "null");
    }

    // Per choice, in the engine's order.
    const std::vector<std::string> parts = ValuesOf(j, "parts");
    const std::vector<std::string> reversible = ValuesOf(j, "reversible");
    const std::vector<std::string> meets = ValuesOf(j, "meets");
    const std::vector<std::string> fmax = ValuesOf(j, "fmax_hz");
    // Size checks against the choice count come before the loop, so an extra or missing choice
    // fails here rather than in an out-of-range at().
    ASSERT_EQ(meets.size(), s.choices.size());
    ASSERT_EQ(reversible.size(), s.choices.size());
    const auto numbers = [&](const char *key) { return ValuesOf(j, key); };
    const std::vector<std::string> lossMin = numbers("loss_min_db"),
                                   lossMax = numbers("loss_max_db"),
                                   errorMax = numbers("loss_error_max_db"),
                                   rlIn = numbers("return_loss_in_min_db"),
                                   rlOut = numbers("return_loss_out_min_db"),
                                   miss = numbers("miss_db"), ohms = numbers("ohms");
    const std::size_t count = Describe(d.request.topology).count;
    for (std::size_t k = 0; k < s.choices.size(); ++k) {
        SCOPED_TRACE("choice " + std::to_string(k + 1));
        const BandChoice &c = s.choices[k];
        // The ohms of each choice's positions come in order, count per choice: with count 3,
        // choice 1's second position is at index 4.
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(Number(ohms.at(k * count + i)), c.positions[i].ohms);
        // "parts" is also each position's list of parts: the choice's count follows them.
        EXPECT_EQ(Number(parts.at(k * (count + 1) + count)), c.band.parts);
        EXPECT_EQ(reversible[k], Bool(c.reversible));
        EXPECT_EQ(meets[k], Bool(c.band.meets));
        // The DC spread's loss_min_db and loss_max_db come first in each choice.
        EXPECT_EQ(Number(lossMin.at(2 * k + 1)), c.band.loss_min_db);
        EXPECT_EQ(Number(lossMax.at(2 * k + 1)), c.band.loss_max_db);
        // These keys appear once per choice, so k indexes them directly.
        EXPECT_EQ(Number(errorMax.at(k)), c.band.loss_error_max_db);
        EXPECT_EQ(Number(rlIn.at(k)), c.band.return_loss_in_min_db);
        EXPECT_EQ(Number(rlOut.at(k)), c.band.return_loss_out_min_db);
        EXPECT_EQ(Number(miss.at(k)), c.band.miss_db);
        if (c.band.fmax_hz)
            EXPECT_EQ(Number(fmax[k]), *c.band.fmax_hz);
        else
            EXPECT_EQ(fmax[k], "null");
    }
    // The yield is costly and is only computed when it is asked for with --yield.
    EXPECT_TRUE(ValuesOf(j, "yield_pct").empty()) << "a yield without --yield";
}

// Case names are replaced by their index because googletest only allows alphanumeric characters
// and underscores in parameter names, and the descriptions have spaces and colons.
INSTANTIATE_TEST_SUITE_P(Cli, DesignByBand, testing::ValuesIn(DesignCases()),
                         [](const testing::TestParamInfo<DesignCase> &info) {
                             return "case" + std::to_string(info.index);
                         });

TEST(DesignByBand, TheYieldIsTheEnginesAndRepeats) {
    const std::vector<std::string> args = {"design", "pi",   "--zin",   "50",  "--loss", "20",
                                           "--case", "0402", "--yield", "300", "--top",  "4"};
    const CliOutcome first = RunJson(args);
    ASSERT_EQ(first.status, 0) << first.err;
    // Two runs must give identical text, so the yield is expected to repeat from run to run.
    EXPECT_EQ(RunJson(args).out, first.out);
    PadRequest q = Request(Topology::Pi, 50, std::nullopt, 20);
    q.top = 4;
    const Band band = BandOf(CaseSize::C0402);
    // Top 4 matches --top 4, and the default requirement matches the arguments, which give none.
    const BandSearch s = FindBandPads(q, band, {});
    const std::vector<std::string> yields = ValuesOf(first.out, "yield_pct");
    ASSERT_EQ(yields.size(), s.choices.size());
    for (std::size_t k = 0; k < s.choices.size(); ++k)
        EXPECT_EQ(Number(yields[k]), YieldPct(q, band, s, s.choices[k], 300)) << k;
}

struct AdviseCase {
    std::vector<std::string> args;
    AdviceRequest request;
};

// Loss_given records whether --loss was passed, so the engine can tell a default loss from a
// chosen one.
AdviceRequest Advice(double z2, std::optional<double> loss) {
    AdviceRequest a;
    a.pad.z1 = 50;
    a.pad.z2 = z2;
    a.pad.loss_db = loss.value_or(10.0); // the loss the command line leaves
    a.loss_given = loss.has_value();
    return a;
}

std::vector<AdviseCase> AdviseCases() {
    // This request mirrors the fourth case's arguments: {0.2, 26} is --loss-tol 0.2 and --min-rl
    // 26, 2e9 is --fstop 2GHz and 41 is --points 41. The command line's -20 is held against a loss
    // of 20, so the sign is expected to be dropped.
    AdviceRequest tight = Advice(50, 20);
    tight.requirement = {0.2, 26};
    tight.sweep.stop_hz = 2e9;
    tight.sweep.points = 41;
    tight.pad.series = ESeries::E96;
    return {
        {{"advise", "--zin", "50", "--loss", "20"}, Advice(50, 20)},
        {{"advise", "--zin", "50", "--zout", "75"}, Advice(75, std::nullopt)},
        {{"advise", "--zin", "50", "--zout", "75", "--loss", "12"}, Advice(75, 12)},
        {{"advise", "--zin", "50", "--loss", "-20", "--series", "E96", "--loss-tol", "0.2",
          "--min-rl", "26", "--fstop", "2GHz", "--points", "41"},
         tight},
    };
}

class AdviseGrid : public testing::TestWithParam<AdviseCase> {};

TEST_P(AdviseGrid, EveryCellIsTheEngines) {
    const CliOutcome o = RunJson(GetParam().args);
    ASSERT_EQ(o.status, 0) << o.err;
    const std::vector<AdviceResult> results = Advise(GetParam().request);
    const std::string &j = o.out;
    // Slicing from cells up to best keeps the best entry's keys out of the per-cell lists, so
    // index k stays on cell k.
    const std::string cells =
        j.substr(j.find("\"cells\":"), j.find("\"best\":") - j.find("\"cells\":"));
    const std::vector<std::string> topology = ValuesOf(cells, "topology"),
                                   size = ValuesOf(cells, "case"), meets = ValuesOf(cells, "meets"),
                                   miss = ValuesOf(cells, "miss_db"),
                                   fmax = ValuesOf(cells, "fmax_hz");
    // One topology key per cell gives the cell count, which the other lists are indexed by.
    ASSERT_EQ(topology.size(), results.size());
    for (std::size_t k = 0; k < results.size(); ++k) {
        const AdviceResult &r = results[k];
        SCOPED_TRACE(topology[k] + " " + size[k]);
        EXPECT_EQ(topology[k], "\"" + std::string(Describe(r.cell.topology).word) + "\"");
        // A cell with no case size is written as "ideal".
        EXPECT_EQ(
            size[k],
            "\"" + std::string(r.cell.case_size ? DescribeCase(*r.cell.case_size).name : "ideal") +
                "\"");
        EXPECT_EQ(meets[k], Bool(r.meets));
        EXPECT_EQ(Number(miss[k]), r.miss_db);
        if (r.fmax_hz)
            EXPECT_EQ(Number(fmax[k]), *r.fmax_hz);
        else
            EXPECT_EQ(fmax[k], "null");
    }
    const std::optional<std::size_t> best = BestAdvice(results);
    ASSERT_TRUE(best);
    // The first topology after best names the chosen cell, which must be the one BestAdvice picks.
    const std::string named = j.substr(j.find("\"best\":"));
    EXPECT_EQ(ValuesOf(named, "topology").at(0),
              "\"" + std::string(Describe(results[*best].cell.topology).word) + "\"");
    EXPECT_EQ(Number(ValuesOf(j, "extended_stop_hz").at(0)), results.front().extended_stop_hz);
}

// No name generator is given here, so googletest names each case by its index.
INSTANTIATE_TEST_SUITE_P(Cli, AdviseGrid, testing::ValuesIn(AdviseCases()));

} // namespace
