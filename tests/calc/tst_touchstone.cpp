// The Touchstone reader: padcalc's own files read back exactly; every version, parameter,
// format and unit giving the same S-parameters; Y and Z against networks worked by hand; the
// grammar's corners; and every bad file refused with its line. scikit-rf reads the same files
// in tests/rf.
#include "calc/rfexport.h"
#include "calc/touchstone.h"
#include "tests/calc/measurements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

using testfile::C;

// The request sets only the two references and a 20 dB loss and leaves every other field at its
// default. The pad is built with the 0603 case's parasitics by testfile::FirstChoice. Its sweep
// serves as known S-parameters that are written out and read back.
BuiltPad TwentyDbPi(double z1, double z2) {
    PadRequest q;
    q.z1 = z1;
    q.z2 = z2;
    q.loss_db = 20.0;
    return testfile::FirstChoice(q, DescribeCase(CaseSize::C0603).parasitics);
}

// Thirty-one frequencies from 1 MHz to 6 GHz come from SweepFrequencies. Every round trip below
// compares the same grid, so a change here changes the rows of each written file.
std::vector<double> Frequencies() {
    Sweep sweep;
    sweep.start_hz = 1e6;
    sweep.stop_hz = 6e9;
    sweep.points = 31;
    return SweepFrequencies(sweep);
}

// Read reports a failed parse as a non-fatal failure, with the reader's message and the first 600
// characters of the text. It then returns an empty Network rather than dereferencing the absent
// network, so the caller's later checks fail on sizes instead of crashing.
Network Read(const std::string &text) {
    const TouchstoneRead r = ReadTouchstone(text);
    EXPECT_TRUE(r.ok()) << r.error.message << "\n" << text.substr(0, 600);
    return r.ok() ? *r.network : Network{};
}

// ExpectSame checks each frequency to a relative 1e-12. Each S entry is checked by its complex
// distance from the wanted value, so a tolerance of 0.0 demands bit-identical values.
void ExpectSame(const std::vector<SParameters> &want, const std::vector<SParameters> &got,
                double tolerance) {
    // ASSERT_EQ returns only from this helper: a length mismatch skips the row comparison, but the
    // calling test goes on.
    ASSERT_EQ(want.size(), got.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        EXPECT_NEAR(got[k].f_hz, want[k].f_hz, 1e-12 * want[k].f_hz);
        // The arrays run S11, S21, S12, S22, so the j printed in a failure counts in that order: j
        // = 1 is S21, not S12.
        const C a[4] = {want[k].s11, want[k].s21, want[k].s12, want[k].s22};
        const C b[4] = {got[k].s11, got[k].s21, got[k].s12, got[k].s22};
        for (int j = 0; j < 4; ++j)
            EXPECT_LE(std::abs(a[j] - b[j]), tolerance) << "S" << j << " at " << want[k].f_hz;
    }
}

// Two pads are written by TouchstoneText and parsed again. The expected versions show the writer
// choosing version 1 for equal 50 Ω references and 2.0 for 50 Ω to 75 Ω.
TEST(Touchstone, ReadsPadcalcsOwnFilesBackExactly) {
    for (const auto &[z1, z2, version] :
         {std::tuple{50.0, 50.0, "1"}, std::tuple{50.0, 75.0, "2.0"}}) {
        const BuiltPad pad = TwentyDbPi(z1, z2);
        const std::vector<SParameters> data = PadSweep(pad, Frequencies());
        // The comment carries a newline. If the writer let its second half stand as a bare line,
        // the reader would meet a word where a number belongs and refuse the file, so Read's
        // success covers it.
        const Network net = Read(TouchstoneText(pad, data, "pad\nwith two comment lines"));
        EXPECT_EQ(net.version, version);
        EXPECT_EQ(net.reference_ohms[0], z1);
        EXPECT_EQ(net.reference_ohms[1], z2);
        EXPECT_EQ(net.parameter, TouchstoneParameter::S);
        EXPECT_EQ(net.format, TouchstoneFormat::RI);
        // A tolerance of 0.0 means the RI text must carry enough digits for every double to come
        // back to the same bit pattern.
        ExpectSame(data, net.data, 0.0);
    }
    // This network is built by hand, with two rows of zero S-parameters, so only DescribeNetwork's
    // wording is tested. The rows yield the frequency count and span in scaled units, then both
    // references, the version, the parameter and the format.
    Network net;
    net.data = {{1e6, {}, {}, {}, {}}, {6e9, {}, {}, {}, {}}};
    net.reference_ohms = {50, 75};
    net.version = "2.1";
    net.parameter = TouchstoneParameter::Z;
    net.format = TouchstoneFormat::DB;
    EXPECT_EQ(DescribeNetwork(net),
              "2 frequencies from 1 MHz to 6 GHz on 50 Ω and 75 Ω (Touchstone 2.1, Z-parameters in "
              "DB)");
}

// The suite is parameterised over every layout from testfile::AllLayouts, so each layout runs as
// its own test.
class EveryLayout : public testing::TestWithParam<testfile::Layout> {};

// The same S-parameters whatever the file's version, parameter, format and unit, between equal
// references and between different ones (version 1.1's per-port R).
TEST_P(EveryLayout, GivesTheSameSParameters) {
    for (double z2 : {50.0, 75.0}) {
        const BuiltPad pad = TwentyDbPi(50.0, z2);
        const std::vector<SParameters> data = PadSweep(pad, Frequencies());
        const Network net = Read(testfile::Text(data, 50.0, z2, GetParam()));
        EXPECT_EQ(net.reference_ohms[0], 50.0);
        EXPECT_EQ(net.reference_ohms[1], z2);
        EXPECT_EQ(net.parameter, GetParam().parameter);
        EXPECT_EQ(net.format, GetParam().format);
        // The 1e-12 slack allows for rounding where the layout stores MA or DB, Y or Z, or a unit
        // other than Hz. Each of these needs arithmetic to reach S in RI.
        ExpectSame(data, net.data, 1e-12);
    }
}

// Each instance is named by testfile::Name, so a failure names the layout, not an index.
INSTANTIATE_TEST_SUITE_P(Touchstone, EveryLayout, testing::ValuesIn(testfile::AllLayouts()),
                         [](const testing::TestParamInfo<testfile::Layout> &info) {
                             return testfile::Name(info.param);
                         });

// Networks worked by hand: a resistor R across a line of Z0 has S11 = -(Z0/R) / (2 + Z0/R),
// S21 = 2 / (2 + Z0/R), so -1/3 and 2/3 for 50 Ω on 50 Ω, -0.2 and 0.8 on 25 Ω; in series
// S11 = R / (R + 2 Z0), 1/3 for 50 Ω on 50 Ω, and S21 = 2/3. Its Z (across) and Y (in series)
// matrices have all four entries alike; version 1 writes them normalised (z = Z/R, y = Y R).
TEST(Touchstone, YAndZOfResistorsWorkedByHand) {
    struct Case {
        const char *text;
        double s11;
        double s21;
    };
    // Worked through: in the MA case, magnitude 2 at 0° on R 25 is Z = 50 Ω across a 25 Ω line.
    // Z0/R = 0.5 gives S11 = -0.5/2.5 = -0.2 and S21 = 2/2.5 = 0.8. Version 2 writes Z
    // unnormalised, so 50 stands as is. A 50 Ω series resistor has Y entries ±0.02 S, normalised
    // to ±1. 20·log10(0.02) = -33.9794 dB, with 180° for the negative entries in the 2.1 DB case.
    const Case cases[] = {
        {"# MHz Z RI R 50\n100 1 0 1 0 1 0 1 0\n", -1.0 / 3, 2.0 / 3},
        {"# MHz Z MA R 25\n100 2 0 2 0 2 0 2 0\n", -0.2, 0.8},
        {"[Version] 2.0\n# MHz Z RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
         "[Number of Frequencies] 1\n[Network Data]\n100 50 0 50 0 50 0 50 0\n[End]\n",
         -1.0 / 3, 2.0 / 3},
        {"# GHz Y RI R 50\n1 1 0 -1 0 -1 0 1 0\n", 1.0 / 3, 2.0 / 3},
        {"[Version] 2.1\n# GHz Y DB R 50\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
         "[Number of Frequencies] 1\n[Network Data]\n"
         "1 -33.979400086720375 0 -33.979400086720375 180 -33.979400086720375 180 "
         "-33.979400086720375 0\n",
         1.0 / 3, 2.0 / 3},
    };
    for (const Case &c : cases) {
        const Network net = Read(c.text);
        // ASSERT_EQ ends the whole test, so a row count other than one skips the remaining cases.
        ASSERT_EQ(net.data.size(), 1u) << c.text;
        const SParameters &s = net.data[0];
        // S22 is held to S11 and S12 to S21 because each resistor network is symmetric and
        // reciprocal.
        EXPECT_NEAR(std::abs(s.s11 - C(c.s11)), 0.0, 1e-12) << c.text << s.s11;
        EXPECT_NEAR(std::abs(s.s22 - C(c.s11)), 0.0, 1e-12) << c.text;
        EXPECT_NEAR(std::abs(s.s21 - C(c.s21)), 0.0, 1e-12) << c.text << s.s21;
        EXPECT_NEAR(std::abs(s.s12 - C(c.s21)), 0.0, 1e-12) << c.text;
    }
}

// The grammar's corners, each file against its first row as S11, S21, S12, S22.
TEST(Touchstone, GrammarAsOtherProgramsWriteIt) {
    // Each case states the first row's expected frequency and S entries, the expected references
    // and how many data rows the reader must keep.
    struct Case {
        const char *what;
        std::string text;
        double f_hz;
        C s[4];
        // refs is a two-element std::array so EXPECT_EQ can compare it whole with
        // net.reference_ohms.
        std::array<double, 2> refs;
        std::size_t rows;
    };
    // a, b, c and d are the first row's S11, S21, S12 and S22 as decimals. Files in 12_21 order
    // write c before b, so reading must swap them back into place.
    const C a(0.1, -0.2), b(0.5, 0.25), c(0.45, 0.3), d(-0.05, 0.01);
    // The empty option line defaults to GHz, S, MA and 50 Ω. Magnitude 2 at 90° is (0, 2), 1 at
    // 180° is -1, and 0.5 at -90° is (0, -0.5). In the noise case the first option line governs:
    // kHz and 75 Ω. The five-number lines after the drop back to 1 are not counted as rows. The
    // Upper matrix repeats S12 as S21.
    const Case cases[] = {
        {"comments everywhere, blank lines, tabs, CR LF, upper and lower case",
         "! a comment\r\n\r\n  #\tmhz s ri r 50 ! options\r\n! f S11 S21 S12 S22\r\n"
         "1.5\t0.1 -0.2 0.5 0.25 0.45 0.3 -0.05 0.01 ! row\r\n\r\n"
         "2 0.1 -0.2 0.5 0.25 0.45 0.3 -0.05 0.01\r\n",
         1.5e6,
         {a, b, c, d},
         {50, 50},
         2},
        {"rows over several lines, signs and exponents",
         "# Hz S RI R 50\n+1E3 1e-1 -2E-1\n +0.5 .25\n4.5e-1 3e-1\n-5e-2 +1e-2\n"
         "2e3 0.1 -0.2 0.5 0.25 0.45 0.3 -0.05 0.01\n",
         1e3,
         {a, b, c, d},
         {50, 50},
         2},
        {"an empty option line: GHz, S, MA, 50 ohm",
         "#\n1 2 90 1 0 1 180 0.5 -90\n",
         1e9,
         {C(0, 2), C(1, 0), C(-1, 0), C(0, -0.5)},
         {50, 50},
         1},
        {"version 1 noise parameters after the rows, a second option line ignored",
         "# kHz S RI R 75\n1 0.1 -0.2 0.5 0.25 0.45 0.3 -0.05 0.01\n# GHz Z MA R 10\n"
         "2 0.1 -0.2 0.5 0.25 0.45 0.3 -0.05 0.01\n1 2.5 0.5 30 0.1\n2 2.6 0.5 40 0.1\n",
         1e3,
         {a, b, c, d},
         {75, 75},
         2},
        {"version 1.1: a reference for each port",
         "# Hz S RI R 50 75\n1 0.1 -0.2 0.5 0.25 0.45 0.3 -0.05 0.01\n",
         1.0,
         {a, b, c, d},
         {50, 75},
         1},
        {"version 2, 12_21, [Reference] on its own line, information, noise data and what "
         "follows [End]",
         "[Version] 2.1\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n"
         "[Number of Frequencies] 2\n[Number of Noise Frequencies] 1\n[Reference]\n75\n100\n"
         "[Begin Information]\nanything [at all] 1 2 3\n[End Information]\n[Network Data]\n"
         "1 0.1 -0.2 0.45 0.3 0.5 0.25 -0.05 0.01\n2 0 0 0 0 0 0 0 0\n"
         "[Noise Data]\n1 2.5 0.5 30 0.1\n[End]\nwhatever follows\n",
         1.0,
         {a, b, c, d},
         {75, 100},
         2},
        {"version 2, the option line's reference where [Reference] is left out",
         "[Version] 2.0\n# Hz S RI R 25\n[Number of Ports] 2\n[Two-Port Data Order] 21_12\n"
         "[Number of Frequencies] 1\n[Network Data]\n1 0.1 -0.2 0.5 0.25 0.45 0.3 -0.05 0.01\n",
         1.0,
         {a, b, c, d},
         {25, 25},
         1},
        {"version 2, [Matrix Format] Upper: S11, S12, S22",
         "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Number of Frequencies] 1\n"
         "[Matrix Format] Upper\n[Network Data]\n1 0.1 -0.2 0.5 0.25 -0.05 0.01\n[End]\n",
         1.0,
         {a, b, b, d},
         {50, 50},
         1},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        const Network net = Read(k.text);
        // ASSERT_EQ ends the whole test, not one case, so a wrong row count hides every later
        // case.
        ASSERT_EQ(net.data.size(), k.rows);
        const SParameters &s = net.data[0];
        EXPECT_DOUBLE_EQ(s.f_hz, k.f_hz);
        const C got[4] = {s.s11, s.s21, s.s12, s.s22};
        for (int j = 0; j < 4; ++j)
            EXPECT_LE(std::abs(got[j] - k.s[j]), 1e-15) << j << ": " << got[j];
        // This checks that [Reference] values override the option line's R, and that version 1.1's
        // two R values land on the two ports.
        EXPECT_EQ(net.reference_ohms, k.refs);
    }
}

// Every bad file: nothing loaded, one message naming the line.
TEST(Touchstone, BadFilesRefusedWithTheirLine) {
    // The line field is 1-based. Zero marks an error that belongs to no line, such as an empty
    // file, no data, a missing [Network Data] or an oversized file.
    struct Case {
        const char *what;
        std::string text;
        TouchstoneProblem problem;
        std::size_t line;
        // The name is passed to the reader as the file's name. Only the .S3P case sets it, and its
        // upper-case extension is still refused.
        std::string name = {};
    };
    // With a frequency in front, as in "1" + row, this makes one full two-port RI row of nine
    // numbers.
    const std::string row = " 0.1 -0.2 0.5 0.25 0.45 0.3 -0.05 0.01\n";
    const std::string v2 =
        "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Two-Port Data Order] 12_21\n";
    const Case cases[] = {
        {"a short line", "# Hz S RI R 50\n1" + row + "2 0.1 0.2 0.3 0.4 0.5\n3" + row,
         TouchstoneProblem::ShortRow, 3},
        {"a short last row", "# Hz S RI R 50\n1" + row + "! end\n2 0.1 0.2\n",
         TouchstoneProblem::ShortRow, 4},
        {"a long line", "# Hz S RI R 50\n1" + row + "2 0 0 0 0 0 0 0 0 0 0\n",
         TouchstoneProblem::LongRow, 3},
        {"a word where a number belongs", "# Hz S RI R 50\n1" + row + "2 0.1 0.2 0.3 x5 0 0 0 0\n",
         TouchstoneProblem::NotANumber, 3},
        {"a number that is not finite", "# Hz S RI R 50\n1 nan 0 0 0 0 0 0 0\n",
         TouchstoneProblem::NotANumber, 2},
        {"a decimal comma", "# Hz S RI R 50\n1 0,5 0 0 0 0 0 0 0\n", TouchstoneProblem::NotANumber,
         2},
        {"a number beyond a double", "# Hz S RI R 50\n1 1e400 0 0 0 0 0 0 0\n",
         TouchstoneProblem::NotANumber, 2},
        {"the same frequency twice", "# Hz S RI R 50\n1" + row + "2" + row + "2" + row,
         TouchstoneProblem::FrequencyNotRising, 4},
        {"frequencies falling", "# MHz S RI R 50\n10" + row + "\n9" + row,
         TouchstoneProblem::FrequencyNotRising, 4},
        {"a negative frequency", "# Hz S RI R 50\n-1" + row, TouchstoneProblem::BadFrequency, 2},
        {"a frequency above 1 THz", "# GHz S RI R 50\n1" + row + "1001" + row,
         TouchstoneProblem::BadFrequency, 3},
        {"[Number of Ports] twice", v2 + "[Number of Ports] 4\n", TouchstoneProblem::BadKeyword, 5},
        {"four ports in version 2", "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 4\n",
         TouchstoneProblem::NotTwoPort, 3},
        {"a one-port file", "# Hz S RI R 50\n1 0.1 0.2\n2 0.1 0.2\n3 0.1 0.2\n4 0.1 0.2\n",
         TouchstoneProblem::NotTwoPort, 2},
        {"a short one-port file", "# Hz S RI R 50\n1 0.1 0.2\n2 0.1 0.2\n",
         TouchstoneProblem::NotTwoPort, 2},
        {"a file named .s3p", "! three\n# Hz S RI R 50\n1" + row, TouchstoneProblem::NotTwoPort, 2,
         "dut.S3P"},
        {"no option line", "! padcalc\n1" + row, TouchstoneProblem::NoOptionLine, 2},
        {"an empty file", "", TouchstoneProblem::NoOptionLine, 0},
        {"no frequencies", "# Hz S RI R 50\n! nothing\n", TouchstoneProblem::NoData, 0},
        {"a word the option line does not take", "# Hz S RI R 50 ohm\n1" + row,
         TouchstoneProblem::BadOptionLine, 1},
        {"G-parameters", "# GHz G MA\n", TouchstoneProblem::BadOptionLine, 1},
        {"R without the reference", "# GHz S MA R\n", TouchstoneProblem::BadOptionLine, 1},
        {"a reference of 0", "# GHz S MA R 0\n", TouchstoneProblem::BadOptionLine, 1},
        {"two units", "# GHz MHz S MA\n", TouchstoneProblem::BadOptionLine, 1},
        {"a second option line in version 2", v2 + "# Hz S RI R 50\n",
         TouchstoneProblem::BadOptionLine, 5},
        {"a keyword in a version 1 file", "# Hz S RI R 50\n[Number of Ports] 2\n",
         TouchstoneProblem::BadKeyword, 2},
        {"[Version] after the option line", "# Hz S RI R 50\n[Version] 2.0\n",
         TouchstoneProblem::BadKeyword, 2},
        {"version 3", "[Version] 3.0\n", TouchstoneProblem::BadKeyword, 1},
        {"an unknown keyword", v2 + "[Ports] 2\n", TouchstoneProblem::BadKeyword, 5},
        {"a bad data order", "[Version] 2.0\n# Hz S RI R 50\n[Two-Port Data Order] 11_22\n",
         TouchstoneProblem::BadKeyword, 3},
        {"one reference for two ports",
         v2 + "[Number of Frequencies] 1\n[Reference] 50\n[Network Data]\n",
         TouchstoneProblem::BadKeyword, 6},
        {"a reference that is no number", v2 + "[Reference] 50 fifty\n",
         TouchstoneProblem::BadKeyword, 5},
        {"mixed-mode data", v2 + "[Mixed-Mode Order] D2,1 C2,1\n", TouchstoneProblem::BadKeyword,
         5},
        {"no [Number of Frequencies]", v2 + "[Network Data]\n1" + row,
         TouchstoneProblem::MissingKeyword, 5},
        {"no [Two-Port Data Order]",
         "[Version] 2.0\n# Hz S RI R 50\n[Number of Ports] 2\n[Number of Frequencies] 1\n"
         "[Network Data]\n1" +
             row,
         TouchstoneProblem::MissingKeyword, 5},
        {"numbers before [Network Data]", v2 + "[Number of Frequencies] 1\n1" + row,
         TouchstoneProblem::MissingKeyword, 6},
        {"fewer frequencies than said",
         v2 + "[Number of Frequencies] 3\n[Network Data]\n1" + row + "2" + row + "[End]\n",
         TouchstoneProblem::WrongCount, 5},
        {"more frequencies than said, no [End]",
         v2 + "[Number of Frequencies] 1\n[Network Data]\n1" + row + "2" + row,
         TouchstoneProblem::WrongCount, 5},
        {"no [Network Data]", v2 + "[Number of Frequencies] 1\n", TouchstoneProblem::MissingKeyword,
         0},
        {"an unclosed information block", v2 + "[Begin Information]\n1 2 3\n",
         TouchstoneProblem::BadKeyword, 5},
        {"a value beyond a double in dB", "# Hz S DB R 50\n1 1e6 0 0 0 0 0 0 0\n",
         TouchstoneProblem::BadValue, 2},
        {"Z whose S does not exist", "# Hz Z RI R 50\n1 -1 0 0 0 0 0 -1 0\n",
         TouchstoneProblem::NoSParameters, 2},
        {"a binary file", std::string("# Hz S RI R 50\n1") + row + std::string("\x7f\x45LF\0\1", 6),
         TouchstoneProblem::Binary, 3},
        {"a NUL in a comment", std::string("! a\n!\0\n", 7), TouchstoneProblem::Binary, 2},
    };
    // Every case must fail with the expected problem and line.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The empty Translate braces leave messages untranslated, and c.name is the empty default
        // except in the .S3P case.
        const TouchstoneRead r = ReadTouchstone(c.text, {}, c.name);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error.problem, c.problem) << r.error.message;
        EXPECT_EQ(r.error.line, c.line) << r.error.message;
        // Only errors tied to a line must begin "line N: ". Line-0 errors are free of that prefix.
        if (c.line) {
            EXPECT_EQ(r.error.message.rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
                << r.error.message;
        }
        // One sentence, on one line.
        EXPECT_GT(r.error.message.size(), 12u);
        EXPECT_EQ(r.error.message.find('\n'), std::string::npos) << r.error.message;
    }
}

// The expected text keeps the offending token as a lower-case x, so Translate is applied to the
// message pattern before the token is filled in. Only the fixed words change.
TEST(Touchstone, MessagesInTheReadersLanguage) {
    const Translate shout = [](const char *pattern) {
        std::string s = pattern;
        // The cast to unsigned char keeps bytes above 127, such as those of "Ω", from reaching
        // std::toupper as negative values, which the C library does not accept.
        for (char &c : s)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    const TouchstoneRead r = ReadTouchstone("# Hz S RI R 50\n1 x\n", shout);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error.message, "LINE 2: \"x\" WHERE A NUMBER BELONGS");
}

// Each process gets its own temporary directory, named by its process id, so parallel test runs do
// not share files. TearDown removes it with everything inside.
class TouchstoneFiles : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("padcalc_touchstone_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string &name, const std::string &text) {
        const std::string path = (dir_ / name).string();
        // Binary mode stops newline translation on platforms that have it. The temporary stream
        // closes at the end of the statement, so the file is complete before its path is returned
        // and read.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(TouchstoneFiles, ReadFromAPath) {
    const BuiltPad pad = TwentyDbPi(50.0, 50.0);
    const std::vector<SParameters> data = PadSweep(pad, Frequencies());
    const std::string text = TouchstoneText(pad, data, "pad");
    const TouchstoneRead good = ReadTouchstoneFile(Write("pad.s2p", text));
    ASSERT_TRUE(good.ok()) << good.error.message;
    ExpectSame(data, good.network->data, 0.0);

    // The same two-port text under a .s4p name is refused as NotTwoPort, so the name's port count
    // is checked as well as the contents.
    const TouchstoneRead named = ReadTouchstoneFile(Write("pad.s4p", text));
    EXPECT_EQ(named.error.problem, TouchstoneProblem::NotTwoPort);

    const TouchstoneRead missing = ReadTouchstoneFile((dir_ / "none.s2p").string());
    EXPECT_EQ(missing.error.problem, TouchstoneProblem::CannotRead);
    EXPECT_NE(missing.error.message.find("none.s2p"), std::string::npos);

    // A directory is refused as CannotRead, the same problem as a missing file, rather than being
    // read as empty text.
    const TouchstoneRead folder = ReadTouchstoneFile(dir_.string());
    EXPECT_EQ(folder.error.problem, TouchstoneProblem::CannotRead) << folder.error.message;
}

// A file just over 100 MB is refused from its size, unread: made sparse, it costs no disk.
TEST_F(TouchstoneFiles, OverOneHundredMegabytesRefusedUnread) {
    const std::string path = Write("huge.s2p", "# Hz S RI R 50\n");
    // resize_file pads the file with zero bytes, which reach the limit without writing them. At
    // kMaxTouchstoneBytes + 1 the file must be refused as TooLarge, with no line and a message
    // naming 100 MB.
    std::filesystem::resize_file(path, kMaxTouchstoneBytes + 1);
    const TouchstoneRead r = ReadTouchstoneFile(path);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error.problem, TouchstoneProblem::TooLarge);
    EXPECT_EQ(r.error.line, 0u);
    EXPECT_NE(r.error.message.find("100 MB"), std::string::npos) << r.error.message;

    // Shrinking back to exactly kMaxTouchstoneBytes shows the limit is inclusive.
    std::filesystem::resize_file(path, kMaxTouchstoneBytes);
    // Exactly at the limit it is read, and found to be mostly NULs.
    EXPECT_EQ(ReadTouchstoneFile(path).error.problem, TouchstoneProblem::Binary);
}

// The stream reader's fourth argument is a byte limit. text.size() - 1 is refused and text.size()
// accepted, so this limit is inclusive, like the file one.
TEST(Touchstone, ReadFromAStream) {
    const std::string text = "# Hz S RI R 50\n1 0.1 -0.2 0.5 0.25 0.45 0.3 -0.05 0.01\n";
    std::istringstream in(text);
    const TouchstoneRead r = ReadTouchstoneStream(in);
    ASSERT_TRUE(r.ok()) << r.error.message;
    EXPECT_EQ(r.network->data.size(), 1u);

    std::istringstream large(text);
    const TouchstoneRead refused = ReadTouchstoneStream(large, {}, {}, text.size() - 1);
    EXPECT_EQ(refused.error.problem, TouchstoneProblem::TooLarge);
    std::istringstream fits(text);
    EXPECT_TRUE(ReadTouchstoneStream(fits, {}, {}, text.size()).ok());
}

} // namespace
