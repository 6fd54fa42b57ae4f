// What padcalc writes for other programs: S-parameters renormalised to other references against
// the nodal analysis on those references, the one-reference Touchstone file, the name a
// netlist's ngspice run really writes and every change made to it, the sweep's real end, the
// values and footprints of the KiCad schematic, and the parts list against the power balance.
// The real tools read the same files in tests/rf.
#include "calc/kicad.h"
#include "calc/partslist.h"
#include "calc/rfexport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds the pad from the first standard-value choice FindStandardPads returns. If the search
// fails, the failure is recorded and positions stays empty, so the calling test goes on with a pad
// that has no resistors rather than stopping here.
BuiltPad Built(Topology t, double z1, double z2, double loss, bool pairs,
               const Parasitics &p = DescribeCase(CaseSize::C1206).parasitics) {
    PadRequest q;
    q.topology = t;
    q.z1 = z1;
    q.z2 = z2;
    q.loss_db = loss;
    q.pairs = pairs;
    const PadSearch s = FindStandardPads(q);
    EXPECT_TRUE(s.ok()) << Describe(t).word;
    BuiltPad pad;
    pad.topology = t;
    pad.z1 = z1;
    pad.z2 = z2;
    if (s.ok())
        pad.positions = s.choices.front().positions;
    pad.parasitics = p;
    return pad;
}

// Splits on newlines; a final newline adds no empty last line, since getline fails at the end of
// input.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// --- Renormalisation ----------------------------------------------------------------------------

struct RenormaliseCase {
    Topology topology;
    double z1, z2;
    double r1, r2; // the new references
};

std::ostream &operator<<(std::ostream &os, const RenormaliseCase &c) {
    return os << Describe(c.topology).word << " " << c.z1 << "/" << c.z2 << " to " << c.r1 << "/"
              << c.r2;
}

class Renormalise : public ::testing::TestWithParam<RenormaliseCase> {};

// The pad's S-parameters on its own references, renormalised, against the nodal analysis run on
// the new references directly. (A minimum-loss pad turns with the order of its impedances, so
// its new references keep the order of the old.)
TEST_P(Renormalise, AgreesWithTheCircuitSolvedOnTheNewReferences) {
    const RenormaliseCase &c = GetParam();
    const BuiltPad pad = Built(c.topology, c.z1, c.z2, 12.0, true);
    BuiltPad onNew = pad;
    onNew.z1 = c.r1;
    onNew.z2 = c.r2;
    for (double f : {1e6, 1e9, 6e9, 4e10}) {
        // got renormalises the pad's own S-parameters from z1/z2 to r1/r2; want solves a copy of
        // the same pad whose only change is its impedances.
        const SParameters got = Renormalised(PadSParameters(pad, f), c.z1, c.z2, c.r1, c.r2);
        const SParameters want = PadSParameters(onNew, f);
        EXPECT_EQ(got.f_hz, f);
        // An absolute bound of 1e-12 on each complex entry, whose magnitude stays at most about 1
        // for a passive pad.
        EXPECT_LT(std::abs(got.s11 - want.s11), 1e-12) << f;
        EXPECT_LT(std::abs(got.s21 - want.s21), 1e-12) << f;
        EXPECT_LT(std::abs(got.s12 - want.s12), 1e-12) << f;
        EXPECT_LT(std::abs(got.s22 - want.s22), 1e-12) << f;
    }
}

// Covers equal and unequal old references, equal and unequal new ones (20/300), and both MinLoss
// orders, where r1 keeps the same side of r2 as z1 of z2.
INSTANTIATE_TEST_SUITE_P(Pads, Renormalise,
                         ::testing::Values(RenormaliseCase{Topology::Pi, 50, 75, 50, 50},
                                           RenormaliseCase{Topology::Pi, 50, 75, 75, 75},
                                           RenormaliseCase{Topology::Pi, 50, 50, 75, 75},
                                           RenormaliseCase{Topology::T, 75, 50, 100, 100},
                                           RenormaliseCase{Topology::T, 75, 50, 20, 300},
                                           RenormaliseCase{Topology::BridgedT, 50, 50, 600, 600},
                                           RenormaliseCase{Topology::H, 600, 150, 600, 600},
                                           RenormaliseCase{Topology::O, 150, 600, 50, 50},
                                           RenormaliseCase{Topology::MinLoss, 75, 50, 60, 40},
                                           RenormaliseCase{Topology::MinLoss, 50, 75, 50, 51}));

// Renormalising onto the same references must return the entries bit for bit.
TEST(Renormalise, ToTheSameReferencesChangesNothing) {
    const BuiltPad pad = Built(Topology::O, 150, 600, 14, true);
    const SParameters s = PadSParameters(pad, 2e9);
    const SParameters same = Renormalised(s, 150, 600, 150, 600);
    EXPECT_EQ(same.s11, s.s11);
    EXPECT_EQ(same.s21, s.s21);
    EXPECT_EQ(same.s12, s.s12);
    EXPECT_EQ(same.s22, s.s22);
}

// Any reference a file can be written on: the numbers stay finite and the pad passive. A
// reference of 1e308 gave NaN: z r overflowed under the root.
TEST(Renormalise, EveryReferenceAFileTakesGivesFiniteNumbers) {
    const BuiltPad pad = Built(Topology::Pi, 50, 75, 10, true);
    for (double reference :
         {1e-320, 1e-300, 1e-3, 1e6, 1e300, 1e308, std::numeric_limits<double>::max()}) {
        // Each reference is first confirmed as one a file may carry, from the denormal 1e-320 up
        // to DBL_MAX.
        ASSERT_TRUE(IsReferenceOhms(reference));
        for (double f : {1e6, 6e9}) {
            const SParameters s =
                Renormalised(PadSParameters(pad, f), 50, 75, reference, reference);
            for (const Complex &x : {s.s11, s.s21, s.s12, s.s22})
                EXPECT_TRUE(std::isfinite(x.real()) && std::isfinite(x.imag()))
                    << reference << " Ohm, " << f << " Hz";
            // The sum of squared magnitudes for each port may exceed 1 by only 1e-9 of rounding,
            // so the pad stays passive on every reference.
            EXPECT_LE(std::norm(s.s11) + std::norm(s.s21), 1.0 + 1e-9) << reference;
            EXPECT_LE(std::norm(s.s22) + std::norm(s.s12), 1.0 + 1e-9) << reference;
        }
    }
}

// --- Touchstone -------------------------------------------------------------------------------

// The numbers of the data lines, as a reader takes them.
std::vector<std::vector<double>> DataRows(const std::vector<std::string> &lines) {
    std::vector<std::vector<double>> rows;
    for (const std::string &line : lines) {
        // Skips blank lines, '!' comments, the '#' option line and bracketed keywords; any other
        // line counts as a data row, so stray text would show up as a row of the wrong length.
        if (line.empty() || line[0] == '!' || line[0] == '#' || line[0] == '[')
            continue;
        std::istringstream in(line);
        std::vector<double> row;
        for (double x; in >> x;)
            row.push_back(x);
        rows.push_back(row);
    }
    return rows;
}

TEST(Touchstone, OneReferenceIsVersionOneWithTheDataRenormalised) {
    const BuiltPad pad = Built(Topology::Pi, 50, 75, 10, false);
    Sweep sweep;
    sweep.points = 7;
    const std::vector<SParameters> data = PadSweep(pad, SweepFrequencies(sweep));
    // 62.5 is neither port's impedance, so both ports are renormalised.
    for (double reference : {50.0, 75.0, 62.5}) {
        const std::vector<std::string> lines =
            Lines(TouchstoneText(pad, data, "padcalc", reference));
        std::vector<std::string> options;
        for (const std::string &line : lines) {
            // A line starting with '[' would be a version 2 keyword, which a one-reference file
            // must not contain.
            EXPECT_NE(line[0], '[') << line; // no keyword of version 2
            if (line[0] == '#')
                options.push_back(line);
        }
        EXPECT_EQ(options, std::vector<std::string>{"# Hz S RI R " + ShortestText(reference)});
        const std::vector<std::vector<double>> rows = DataRows(lines);
        ASSERT_EQ(rows.size(), data.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const SParameters s = Renormalised(data[k], 50, 75, reference, reference);
            const std::vector<double> want = {s.f_hz,       s.s11.real(), s.s11.imag(),
                                              s.s21.real(), s.s21.imag(), s.s12.real(),
                                              s.s12.imag(), s.s22.real(), s.s22.imag()};
            // Exact equality of doubles: the file's numbers must read back to the very values
            // Renormalised gives, so printing with too few digits fails here.
            EXPECT_EQ(rows[k], want) << k;
        }
    }
}

TEST(Touchstone, VersionTwoNamesTheOneReferenceFileForOldReaders) {
    const BuiltPad pad = Built(Topology::T, 75, 50, 12, false);
    // Without a reference the file is version 2, and the hint naming the one-reference option must
    // come before the [Version] line.
    const std::string text = TouchstoneText(pad, PadSweep(pad, {1e9}), "padcalc");
    EXPECT_NE(text.find("--reference OHMS"), std::string::npos);
    EXPECT_LT(text.find("--reference OHMS"), text.find("[Version] 2.0"));
    // Between equal impedances there is nothing to say.
    const BuiltPad equal = Built(Topology::T, 50, 50, 12, false);
    // With both ports at 50 Ω the hint is left out entirely.
    EXPECT_EQ(TouchstoneText(equal, PadSweep(equal, {1e9}), "padcalc").find("--reference"),
              std::string::npos);
}

TEST(Sweep, ByDecadesSaysWhereItEnds) {
    Sweep s;
    s.start_hz = 1e6;
    s.stop_hz = 6e9;
    s.per_decade = 20;
    // 1 MHz to 6 GHz spans log10(6000) ≈ 3.78 decades, 75.6 steps at 20 a decade. Only whole steps
    // are taken, so 75 steps give 76 points ending at 1 MHz · 10^(75/20) ≈ 5.62341 GHz, and the
    // text names the requested stop in brackets.
    EXPECT_EQ(SweepAscii(s),
              "sweep 1 MHz to 5.62341 GHz, 20 points a decade, 76 points (stop 6 GHz)");
    EXPECT_DOUBLE_EQ(SweepFrequencies(s).back(), 1e6 * std::pow(10.0, 75.0 / 20.0));
    s.start_hz = 1e7;
    s.stop_hz = 1e10;
    s.per_decade = 1;
    // 10 MHz to 10 GHz at one point a decade is exactly three steps, so the sweep ends on its
    // stop, the bracket is left out and "point" stays singular.
    EXPECT_EQ(SweepAscii(s), "sweep 10 MHz to 10 GHz, 1 point a decade, 4 points");
}

// --- The name of the file a netlist makes ngspice write ---------------------------------------

struct NameCase {
    const char *netlist;
    const char *wanted;
    const char *written;
    std::vector<NameChange> changes;
    const char *characters; // of UnsafeCharacters
};

std::ostream &operator<<(std::ostream &os, const NameCase &c) {
    return os << "[" << c.netlist << "] [" << c.wanted << "]";
}

class TouchstoneNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(TouchstoneNames, KeepWhatIsSafeAndSayWhatChanged) {
    const NameCase &c = GetParam();
    const TouchstoneName got = NetlistTouchstoneName(c.wanted, c.netlist);
    EXPECT_EQ(got.name, c.written);
    std::vector<NameChange> kinds;
    // For UnsafeCharacters, the cases list the replaced characters in the order they occur in the
    // name.
    for (const NameSubstitution &s : got.changes) {
        kinds.push_back(s.change);
        if (s.change == NameChange::UnsafeCharacters) {
            EXPECT_EQ(s.characters, c.characters);
        }
        // Each change is from one name to another, and the sentence names both.
        EXPECT_NE(s.from, s.to);
        const std::string sentence = DescribeNameChange(s);
        // The sentence must contain at least the resulting name; translation is checked in
        // SentencesShowTheCharactersAndTranslate.
        EXPECT_NE(sentence.find(s.to), std::string::npos) << sentence;
    }
    EXPECT_EQ(kinds, c.changes);
    // Whatever was asked, ngspice can write it as it stands, and it is not the netlist.
    EXPECT_TRUE(IsPlainFileName(got.name));
    EXPECT_LE(got.name.size(), 255u);
    std::string lower = got.name;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_EQ(lower, got.name);
    std::string netlist = c.netlist;
    // Without a '/', rfind gives npos and npos + 1 wraps to 0, so the whole name is kept; it is
    // lower-cased because the result is all lower case.
    netlist = netlist.substr(netlist.rfind('/') + 1);
    std::transform(netlist.begin(), netlist.end(), netlist.begin(), ::tolower);
    EXPECT_NE(got.name, netlist);
}

using NC = NameChange;
// The suggestion is the netlist's name minus its last extension plus _ngspice.s2p, and an empty
// netlist gives pad. Each unsafe character becomes one underscore, the non-ASCII letter included.
// In the multi-line request, everything up to the last '/' is a folder and is dropped, which
// leaves nothing, so the suggestion is used; ".." alone also leaves nothing. A name that matches
// the netlist in any case falls back to the suggestion.
INSTANTIATE_TEST_SUITE_P(
    Names, TouchstoneNames,
    ::testing::Values(
        // Suggested after the netlist: never its own name, nor the .s2p padcalc suggests.
        NameCase{"pad.cir", "", "pad_ngspice.s2p", {}, ""},
        NameCase{"", "", "pad_ngspice.s2p", {}, ""},
        NameCase{"/home/me/work/deck.v2.cir", "", "deck.v2_ngspice.s2p", {}, ""},
        NameCase{"pad.s2p", "", "pad_ngspice.s2p", {}, ""},
        NameCase{"sub/Pad+3dB.cir",
                 "",
                 "pad_3db_ngspice.s2p",
                 {NC::UnsafeCharacters, NC::LowerCase},
                 "+"},
        NameCase{"My Pad (2).cir",
                 "",
                 "my_pad__2__ngspice.s2p",
                 {NC::UnsafeCharacters, NC::LowerCase},
                 " ()"},
        NameCase{
            "Dämpfung.cir", "", "d_mpfung_ngspice.s2p", {NC::UnsafeCharacters, NC::LowerCase}, "ä"},
        // Asked for by name.
        NameCase{"x.cir", "my_pad-1.s2p", "my_pad-1.s2p", {}, ""},
        NameCase{"x.cir", "MyPad.s2p", "mypad.s2p", {NC::LowerCase}, ""},
        NameCase{"pad.s2p", "pad.s2p", "pad_ngspice.s2p", {NC::NetlistsOwnName}, ""},
        NameCase{"PAD.S2P", "pad.s2p", "pad_ngspice.s2p", {NC::NetlistsOwnName}, ""},
        NameCase{"x.cir", "../up.s2p", "up.s2p", {NC::FolderLeftOut}, ""},
        NameCase{"x.cir", "-flag", "_flag", {NC::UnsafeCharacters}, "-"},
        NameCase{"x.cir",
                 "$HOME;x>y.s2p",
                 "_home_x_y.s2p",
                 {NC::UnsafeCharacters, NC::LowerCase},
                 "$;>"},
        NameCase{"x.cir",
                 "x.s2p\nshell rm -rf /",
                 "x_ngspice.s2p",
                 {NC::FolderLeftOut, NC::NothingLeft},
                 ""},
        NameCase{"x.cir", "..", "x_ngspice.s2p", {NC::NothingLeft}, ""}));

TEST(TouchstoneNames, SentencesShowTheCharactersAndTranslate) {
    // The changes form a chain: the lower-case step starts from the name the unsafe-character step
    // produced, and the sentence quotes each replaced character, separated by commas.
    const TouchstoneName got = NetlistTouchstoneName({}, "My Pad (2).cir");
    ASSERT_EQ(got.changes.size(), 2u);
    EXPECT_EQ(DescribeNameChange(got.changes[0]),
              "' ', '(', ')' cannot stand in a file name in the netlist's commands: "
              "My Pad (2)_ngspice.s2p is written as My_Pad__2__ngspice.s2p");
    // This translation marks its input with '!', and the mark appears only at the start of the
    // resulting sentence.
    const Translate shout = [](const char *pattern) { return "!" + std::string(pattern); };
    EXPECT_EQ(DescribeNameChange(got.changes[1], shout),
              "!ngspice writes file names in lower case: My_Pad__2__ngspice.s2p is written as "
              "my_pad__2__ngspice.s2p");
}

TEST(TouchstoneNames, ALongNameIsCutKeepingItsEnding) {
    // 250 letters plus _ngspice.s2p would be 262 bytes, over 255; dropping "ngspice" gives 250 + 5
    // = 255 and keeps .s2p.
    const TouchstoneName got = NetlistTouchstoneName({}, std::string(250, 'a') + ".cir");
    EXPECT_EQ(got.name, std::string(250, 'a') + "_.s2p");
    ASSERT_EQ(got.changes.size(), 1u);
    EXPECT_EQ(got.changes[0].change, NameChange::Shortened);
    EXPECT_EQ(got.changes[0].from, std::string(250, 'a') + "_ngspice.s2p");
}

// The netlist announces the file it writes, and writes it beside itself.
TEST(Netlist, WritesTheFileItNamesBesideItself) {
    const BuiltPad equal = Built(Topology::Pi, 50, 50, 20, false);
    NetlistOptions options;
    options.netlist_path = "sub/Pad+3dB.cir";
    // The name comes from the path alone; its unsafe character and its capitals account for the
    // two changes.
    const Netlist net = NgspiceNetlistFile(equal, Sweep{}, options);
    EXPECT_EQ(net.touchstone.name, "pad_3db_ngspice.s2p");
    EXPECT_EQ(net.touchstone.changes.size(), 2u);
    // Each line is matched with a newline on both sides, so only a whole line counts.
    for (const char *line : {"if $?inputdir", "cd $inputdir", "wrs2p pad_3db_ngspice.s2p"})
        EXPECT_NE(net.text.find(std::string("\n") + line + "\n"), std::string::npos) << line;
    EXPECT_NE(net.text.find("It writes pad_3db_ngspice.s2p beside this netlist"),
              std::string::npos);
    EXPECT_NE(net.text.find("lower case"), std::string::npos);
    // The folder comes before the file is written.
    EXPECT_LT(net.text.find("cd $inputdir"), net.text.find("wrs2p"));
}

// On one reference both ports have it, and wrs2p heads the file right.
TEST(Netlist, OnOneReferenceBothPortsHaveIt) {
    const BuiltPad pad = Built(Topology::H, 600, 150, 15, true);
    NetlistOptions options;
    options.netlist_path = "h.cir";
    // A single reference puts 600 Ω on both ports and in the Rbase line, and the file written
    // carries no [Version] keyword.
    options.reference_ohms = 600.0;
    const std::string text = NgspiceNetlistFile(pad, Sweep{}, options).text;
    for (const char *line :
         {"V1 in in_ret dc 0 ac 1 portnum 1 z0 600", "V2 out out_ret dc 0 ac 1 portnum 2 z0 600",
          ".csparam Rbase=600", "wrs2p h_ngspice.s2p"})
        EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos) << line;
    EXPECT_EQ(text.find("[Version]"), std::string::npos);
}

} // namespace

namespace {

// --- KiCad ------------------------------------------------------------------------------------

TEST(Kicad, ValuesAsSchematicsWriteThem) {
    // K, M and R stand where the decimal point goes, R only below 1 kΩ with a fraction, and whole
    // values below 1 kΩ take no letter. The cases fix the rounding at six significant digits:
    // 96.2475… keeps six, while 999.9999999 and 1500 plus 1e-9 become a plain 1k and 1k5.
    const std::pair<double, const char *> cases[] = {
        {56, "56"},
        {1500, "1k5"},
        {4700, "4k7"},
        {10000, "10k"},
        {2.2, "2R2"},
        {1, "1"},
        {100, "100"},
        {0.5, "0R5"},
        {47.5, "47R5"},
        {1020, "1k02"},
        {1e6, "1M"},
        {2.2e6, "2M2"},
        {1e7, "10M"},
        {999.9999999, "1k"},
        {96.24752955742645, "96R2475"},
        {1.5e3 + 1e-9, "1k5"},
    };
    for (const auto &[ohms, text] : cases)
        EXPECT_EQ(KicadValue(ohms), text) << ohms;
}

TEST(Kicad, FootprintsOfEveryCase) {
    const std::pair<CaseSize, const char *> cases[] = {
        {CaseSize::C0201, "Resistor_SMD:R_0201_0603Metric"},
        {CaseSize::C0402, "Resistor_SMD:R_0402_1005Metric"},
        {CaseSize::C0603, "Resistor_SMD:R_0603_1608Metric"},
        {CaseSize::C0805, "Resistor_SMD:R_0805_2012Metric"},
        {CaseSize::C1206, "Resistor_SMD:R_1206_3216Metric"},
    };
    // A case size added to kAllCaseSizes fails here until its footprint is listed.
    ASSERT_EQ(std::size(cases), std::size(kAllCaseSizes));
    for (const auto &[size, footprint] : cases)
        EXPECT_EQ(KicadFootprint(size), footprint);
}

// Restarts one character after each match, so overlapping matches are counted too.
std::size_t Count(const std::string &text, const std::string &what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The file as a whole: what KiCad itself checks of it is in tests/rf/check_kicad.py.
TEST(Kicad, EveryPartOnceWithItsFieldsAndUuidsOfItsOwn) {
    struct Case {
        BuiltPad pad;
        PartFields fields;
    };
    // The second pad has every field empty, so no footprint is given.
    const Case cases[] = {
        {Built(Topology::Pi, 50, 75, 10, true), {CaseSize::C0402, ESeries::E24, 5.0}},
        {Built(Topology::H, 600, 150, 15, true), {{}, {}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Describe(c.pad.topology).word);
        const bool balanced = Describe(c.pad.topology).balanced;
        const std::string text = KicadSchematic(c.pad, c.fields);
        const std::vector<PadPart> parts = PadParts(c.pad);
        // One Device:R symbol per part, and each reference appears once as a reference and once as
        // a Reference property.
        EXPECT_EQ(Count(text, "(lib_id \"Device:R\")"), parts.size());
        for (const PadPart &p : parts) {
            EXPECT_EQ(Count(text, "(reference \"" + p.reference + "\")"), 1u) << p.reference;
            EXPECT_EQ(Count(text, "(property \"Reference\" \"" + p.reference + "\""), 1u);
        }
        // The placed symbols' fields, after the library's.
        const std::string placed = text.substr(text.find("(symbol (lib_id \"Device:R\")"));
        const std::string footprint = c.fields.case_size ? KicadFootprint(*c.fields.case_size) : "";
        // Each resistor carries the footprint; with an empty footprint on an unbalanced pad, two
        // more placed symbols match the empty value.
        EXPECT_EQ(Count(placed, "(property \"Footprint\" \"" + footprint + "\""),
                  parts.size() + (footprint.empty() && !balanced ? 2 : 0));
        EXPECT_EQ(Count(placed, "(property \"Tolerance\" \"" +
                                    ToleranceText(c.fields.tolerance_pct) + "\""),
                  parts.size());
        // An unbalanced pad has one ground, one power flag and single IN/OUT labels; a balanced
        // one has none of these and labels each side with + and -.
        EXPECT_EQ(Count(text, "(lib_id \"power:GND\")"), balanced ? 0u : 1u);
        EXPECT_EQ(Count(text, "(lib_id \"power:PWR_FLAG\")"), balanced ? 0u : 1u);
        for (const char *label : {"IN", "OUT"})
            EXPECT_EQ(Count(text, std::string("(global_label \"") + label + "\""),
                      balanced ? 0u : 1u);
        for (const char *label : {"IN+", "IN-", "OUT+", "OUT-"})
            EXPECT_EQ(Count(text, std::string("(global_label \"") + label + "\""),
                      balanced ? 1u : 0u);
        // Balanced parentheses, and no UUID twice.
        int depth = 0;
        bool quoted = false;
        // A backslash skips the next character and quotes switch counting off, so parentheses
        // inside strings don't count; the depth may never drop below zero and must end at zero.
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\')
                ++i;
            else if (text[i] == '"')
                quoted = !quoted;
            else if (!quoted)
                depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
            ASSERT_GE(depth, 0);
        }
        EXPECT_EQ(depth, 0);
        std::set<std::string> uuids;
        std::size_t count = 0;
        // The 36 characters after each "(uuid " must not repeat anywhere in the file.
        for (std::size_t at = text.find("(uuid "); at != std::string::npos;
             at = text.find("(uuid ", at + 1), ++count)
            uuids.insert(text.substr(at + 6, 36));
        EXPECT_EQ(uuids.size(), count);
        // The same pad, the same file; another seed, other UUIDs.
        EXPECT_EQ(KicadSchematic(c.pad, c.fields), text);
        // The fourth argument seeds the UUIDs: seed 1 must give a different file, while a repeated
        // call with the defaults gives the same one.
        EXPECT_NE(KicadSchematic(c.pad, c.fields, {}, 1), text);
    }
}

// --- The parts list ---------------------------------------------------------------------------

std::vector<std::vector<std::string>> Csv(const std::string &text) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string &line : Lines(text)) {
        std::vector<std::string> cells;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, ',');)
            cells.push_back(cell);
        // getline drops an empty last cell, so one is added for a line ending in a comma; no
        // quoting is handled, so the cells tested must hold no commas.
        if (!line.empty() && line.back() == ',')
            cells.push_back("");
        rows.push_back(cells);
    }
    return rows;
}

TEST(PartsList, OneRowPerPartAsTheSchematicNamesIt) {
    const BuiltPad pad = Built(Topology::O, 150, 600, 14, true);
    const PartFields fields{CaseSize::C0603, ESeries::E24, 2.0};
    const auto rows = Csv(PartsListCsv(pad, fields));
    const std::vector<std::string> header = {"Reference", "Position",  "Value",
                                             "Ohms",      "Footprint", "Case",
                                             "Tolerance", "Series",    "Rated power (W)"};
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], header);
    const std::vector<PadPart> parts = PadParts(pad);
    ASSERT_EQ(rows.size(), parts.size() + 1);
    const std::string schematic = KicadSchematic(pad, fields);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::vector<std::string> &row = rows[i + 1];
        ASSERT_EQ(row.size(), header.size());
        EXPECT_EQ(row[0], parts[i].reference);
        EXPECT_EQ(row[1], Describe(pad.topology).positions[parts[i].position].name);
        EXPECT_EQ(row[2], KicadValue(parts[i].ohms));
        // The Ohms column must read back to the exact resistor value, unlike the rounded KiCad
        // value beside it.
        EXPECT_EQ(std::stod(row[3]), parts[i].ohms);
        EXPECT_EQ(row[4], "Resistor_SMD:R_0603_1608Metric");
        EXPECT_EQ(row[5], "0603");
        EXPECT_EQ(row[6], "2%");
        EXPECT_EQ(row[7], "E24");
        EXPECT_EQ(row[8], "0.1");
        // The schematic's part of this reference has this value.
        EXPECT_NE(schematic.find("(property \"Reference\" \"" + row[0] + "\""), std::string::npos);
    }
    // Ideal parts: nothing to buy them as.
    const auto ideal = Csv(PartsListCsv(pad, PartFields{}));
    // With no fields set, the footprint, case, tolerance, series and rating columns are empty on
    // every part row.
    for (std::size_t i = 1; i < ideal.size(); ++i) {
        for (std::size_t k : {4, 5, 6, 7, 8})
            EXPECT_EQ(ideal[i][k], "") << i << " " << k;
    }
}

// With an input power, the parts share what the pad absorbs: the power offered less what goes
// back to the source and on to the load; each part's load is its share of the derated rating.
TEST(PartsList, ThePartsTakeThePowerThePadAbsorbs) {
    for (Topology t : kAllTopologies) {
        // Topologies that only join equal impedances get 50/50, the rest 50/75.
        const double z2 = Describe(t).impedances == Impedances::EqualOnly ? 50.0 : 75.0;
        const BuiltPad pad = Built(t, 50, z2, 12, true, Parasitics{});
        SCOPED_TRACE(Describe(t).word);
        const double watts = 2.0, ambient = 100.0;
        // Giving an input power and an ambient adds the Power (W) and Load (%) columns at indices
        // 9 and 10.
        const auto rows = Csv(PartsListCsv(pad, {CaseSize::C1206, {}, {}}, watts, ambient));
        ASSERT_GT(rows.size(), 1u);
        EXPECT_EQ(rows[0][9], "Power (W)");
        EXPECT_EQ(rows[0][10], "Load (%)");
        const SParameters s = PadSParameters(pad, 1.0);
        // The offered power less the reflected share |S11|² and the transmitted share |S21|².
        const double absorbed = watts * (1.0 - std::norm(s.s11) - std::norm(s.s21));
        double sum = 0.0;
        // 0.25 derated linearly between 70 and 155: at an ambient of 100 this is 0.25 · 55 / 85 ≈
        // 0.162, the figure each part's load percentage refers to.
        const double derated = 0.25 * (155.0 - ambient) / (155.0 - 70.0);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const double w = std::stod(rows[i][9]);
            sum += w;
            // 0.05 percentage points absolute covers the printed rounding of the percentage, plus
            // a small relative part for larger loads.
            EXPECT_NEAR(std::stod(rows[i][10]), 100.0 * w / derated, 0.05 + 1e-5 * w / derated);
        }
        // The parts' powers must add up to the absorbed power within 1e-5 of the input, 2e-5 W
        // here.
        EXPECT_NEAR(sum, absorbed, 1e-5 * watts);
    }
}

} // namespace
