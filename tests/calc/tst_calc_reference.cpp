// Checks against the committed cases of tests/calc/data/, worked out independently with exact
// arithmetic by tools/reference/make_calc_reference.py.

#include "calc/calcu.h"
#include "calc/errors.h"
#include "calc/numtext.h"
#include "fpbits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the calc library's number formatting, number parsing and pad formulas against
// tab-separated case files in PADCALC_CALC_DATA_DIR. ReadRows splits each case line into fields,
// Unescape decodes text fields, and FromBits turns 64-bit hex patterns into doubles. Hex turns
// results back into hex for comparison and messages. Each test collects failures in a Mismatches,
// which reports the first 20 in full and a total when it is destroyed. The fixture resets the
// global decimal separator to "." around every test, because the ParseNumber rows change it row by
// row.
const std::string kDataDir = PADCALC_CALC_DATA_DIR;

// An unreadable file gives an empty vector, which callers catch through their row-count assertion.
// Every tab starts a new field, so adjacent tabs give an empty field and a line without tabs gives
// one field.
std::vector<std::vector<std::string>> ReadRows(const std::string &name) {
    std::ifstream in(kDataDir + "/" + name);
    std::vector<std::vector<std::string>> rows;
    if (!in)
        return rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            // On the last field tab is npos, so tab - start wraps to a huge count and substr takes
            // the rest of the line.
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        rows.push_back(fields);
    }
    return rows;
}

// \\, \t and \xHH.
std::string Unescape(const std::string &text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text is copied literally.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == 't') {
            out += '\t';
        } else if (c == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtoul(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Copies the bit pattern byte for byte into the double, so exact values, signed zeros and NaNs
// come through the text file unchanged.
double FromBits(const std::string &hex) {
    const std::uint64_t bits = std::strtoull(hex.c_str(), nullptr, 16);
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// Sixteen zero-padded digits plus the terminator fill the buffer exactly, so the result compares
// as text with the hex fields of the data files.
std::string Hex(double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

// Reports the first few mismatches in full and counts the rest.
class Mismatches {
public:
    explicit Mismatches(const char *what) : m_what(what) {}
    // Runs when the test body ends and reports a total only when some mismatches were not shown.
    ~Mismatches() {
        if (m_count > kShown)
            ADD_FAILURE() << m_what << ": " << m_count << " mismatches in all";
    }
    // ADD_FAILURE marks the test failed without leaving the loop, so every row is still checked.
    void Add(const std::string &detail) {
        if (++m_count <= kShown)
            ADD_FAILURE() << m_what << ": " << detail;
    }

private:
    static constexpr int kShown = 20;
    const char *m_what;
    int m_count = 0;
};

class Reference : public ::testing::Test {
protected:
    // Resetting in both places keeps a separator left by one ParseNumber row from leaking into
    // other tests.
    void SetUp() override { SetDecimalSeparator("."); }
    void TearDown() override { SetDecimalSeparator("."); }
};

TEST_F(Reference, FormatOneDecimal) {
    const auto rows = ReadRows("format_one_decimal.txt");
    // A missing file gives zero rows, so this threshold also catches a wrong data directory.
    ASSERT_GT(rows.size(), 3000u) << "missing or short data file in " << kDataDir;
    Mismatches mismatches("FormatOneDecimal");
    for (const auto &row : rows) {
        // A malformed row aborts the whole test rather than being counted as a mismatch.
        ASSERT_EQ(row.size(), 2u);
        const double x = FromBits(row[0]);
        const std::string text = FormatOneDecimal(x);
        if (text != row[1])
            mismatches.Add(row[0] + " (" + std::to_string(x) + "): \"" + text + "\", expected \"" +
                           row[1] + "\"");
    }
}

TEST_F(Reference, ParseNumber) {
    const auto rows = ReadRows("parse_number.txt");
    ASSERT_GT(rows.size(), 4000u) << "missing or short data file in " << kDataDir;
    Mismatches mismatches("ParseNumber");
    int kinds[3] = {0, 0, 0};
    for (const auto &row : rows) {
        ASSERT_EQ(row.size(), 4u);
        // Fields are the escaped separator, the expected outcome, the escaped input and, for "ok",
        // the result's hex bits.
        const std::string separator = Unescape(row[0]);
        const std::string &kind = row[1];
        const std::string text = Unescape(row[2]);
        SetDecimalSeparator(separator);
        // Uses the raw escaped fields so messages stay printable.
        const std::string where = "[" + row[0] + "] \"" + row[2] + "\": ";
        std::string got;
        try {
            got = "ok " + Hex(ParseNumber(text));
        } catch (const EConvertError &e) {
            got = "convert";
            // For input "1,5" the message must read '1,5' is not a valid floating point value.
            if (e.what() != "'" + text + "' is not a valid floating point value")
                mismatches.Add(where + "message " + e.what());
        } catch (const EOverflow &) {
            got = "overflow";
        } catch (const std::exception &e) {
            got = std::string("other exception ") + e.what();
        }
        // For an "ok" row the bits must match exactly. Otherwise the kind itself is compared, so
        // any other exception always mismatches.
        const std::string expected = kind == "ok" ? "ok " + row[3] : kind;
        if (got != expected)
            mismatches.Add(where + got + ", expected " + expected);
        // Every kind other than "ok" and "convert" is counted as an overflow.
        ++kinds[kind == "ok" ? 0 : kind == "convert" ? 1 : 2];
    }
    // The file has all three outcomes in quantity.
    EXPECT_GT(kinds[0], 1000);
    EXPECT_GT(kinds[1], 500);
    EXPECT_GT(kinds[2], 20);
}

// The formulas: exact where only + - * / are involved. A result downstream of the exponential
// or the logarithm may differ by a few ulps with another maths library: DbToRatio and the
// attenuations are allowed kUlps; the resistors are checked exactly when this library's K
// equals the reference K (always so with glibc on x86-64), as they are then pure arithmetic.
constexpr long long kUlps = 4;

TEST_F(Reference, Formulas) {
    const auto rows = ReadRows("formulas.txt");
    ASSERT_GT(rows.size(), 400u) << "missing or short data file in " << kDataDir;
    Mismatches mismatches("formulas");
    int resistorRowsSkipped = 0;
    int failures = 0;
    for (const auto &row : rows) {
        ASSERT_EQ(row.size(), 3u);
        const std::string &op = row[0];
        // Arguments and results are space-separated hex patterns. A result field of "error" is
        // followed by the expected error name.
        std::vector<double> args;
        {
            std::istringstream in(row[1]);
            std::string hex;
            while (in >> hex)
                args.push_back(FromBits(hex));
        }
        std::vector<double> expected;
        std::string expectedError;
        {
            std::istringstream in(row[2]);
            std::string word;
            while (in >> word) {
                if (word == "error")
                    in >> expectedError;
                else
                    expected.push_back(FromBits(word));
            }
        }
        const std::string where = op + " " + row[1] + ": ";

        std::vector<double> got;
        std::string gotError;
        // Stays true for operations other than pi and t, whose results are always compared.
        bool exactK = true;
        try {
            if (op == "parallel") {
                got = {Parallel(args.at(0), args.at(1))};
            } else if (op == "dbtoratio") {
                got = {DbToRatio(args.at(0))};
            } else if (op == "pi") {
                const PiPad pad = PiPadResistors(args.at(0), args.at(1));
                // Recomputed here to see whether this library's K matches the reference's first
                // result bit for bit.
                const double K = DbToRatio(args.at(1));
                exactK = !expected.empty() && K == expected[0];
                // Results follow the data file's order: K, shunt, series for pi, and K, series,
                // shunt below for t.
                got = {K, pad.shunt, pad.series};
            } else if (op == "t") {
                const TPad pad = TPadResistors(args.at(0), args.at(1));
                const double K = DbToRatio(args.at(1));
                exactK = !expected.empty() && K == expected[0];
                got = {K, pad.series, pad.shunt};
            } else if (op == "piatt") {
                got = {PiPadAttenuation(args.at(0), args.at(1), args.at(2))};
            } else if (op == "tatt") {
                got = {TPadAttenuation(args.at(0), args.at(1), args.at(2), args.at(3))};
            } else {
                // FAIL returns from the test function, ending the whole test.
                FAIL() << "unknown operation " << op;
            }
        } catch (const EZeroDivide &) {
            gotError = "zerodiv";
        } catch (const EInvalidOp &) {
            gotError = "invalid";
        } catch (const EOverflow &) {
            gotError = "overflow";
        }

        // On an error row, or when the library threw, only the error names are compared. A result
        // where an error was expected leaves gotError empty and so mismatches.
        if (!expectedError.empty() || !gotError.empty()) {
            failures += !expectedError.empty();
            if (gotError != expectedError)
                mismatches.Add(where + "error \"" + gotError + "\", expected \"" + expectedError +
                               "\"");
            continue;
        }
        // For example, an error expected but values computed, or a pad row listing fewer than
        // three results.
        if (got.size() != expected.size()) {
            mismatches.Add(where + "wrong number of results");
            continue;
        }
        const bool pad = op == "pi" || op == "t";
        if (pad && !exactK)
            ++resistorRowsSkipped;
        for (std::size_t i = 0; i < got.size(); ++i) {
            const bool transcendental =
                op == "dbtoratio" || op == "piatt" || op == "tatt" || (pad && i == 0);
            // A K off by even an ulp carries into the resistor values, so they cannot be held to
            // zero ulps then.
            if (pad && i > 0 && !exactK)
                continue;
            // Results passing through the exponential or logarithm get kUlps of slack. Pure
            // arithmetic gets none.
            const long long allowed = transcendental ? kUlps : 0;
            if (Ulps(got[i], expected[i]) > allowed)
                mismatches.Add(where + "result " + std::to_string(i) + " " + Hex(got[i]) +
                               ", expected " + Hex(expected[i]));
        }
    }
    // Guards against a data file that has lost its error cases.
    EXPECT_GT(failures, 20); // the failure rows are there
    // With the reference's own maths library nothing is skipped; elsewhere, most is compared.
    EXPECT_LT(resistorRowsSkipped, 40) << "K differs from the reference too often";
    // Skipped rows are reported as a note rather than a failure, so differing maths libraries
    // still show why rows went unchecked.
    if (resistorRowsSkipped > 0)
        std::cout << "[ NOTE ] " << resistorRowsSkipped
                  << " pad rows with a K off by an ulp: resistors not compared\n";
}

} // namespace
