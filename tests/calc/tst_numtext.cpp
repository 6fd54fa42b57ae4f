/*
 * Tests a decimal separator that is shared by the whole process, the parser that reads text into a
 * double with it, and the formatter that writes a double with it. The fixture resets the separator
 * around each test, and each parameterized case then sets its own separator before it calls
 * ParseNumber or FormatOneDecimal. Parsed values are compared bit for bit, failures by exception
 * type and exact message, and formatted text by exact string. The round-trip suite joins both
 * directions: what FormatOneDecimal writes must parse back to the value rounded to one decimal.
 */
#include "calc/errors.h"
#include "calc/numtext.h"
#include "fpbits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace {

// Multi-byte separators, as UTF-8.
const std::string kMiddleDot = "\xC2\xB7";     // U+00B7
const std::string kArabicComma = "\xD9\xAB";   // U+066B, Arabic decimal separator
const std::string kEuro = "\xE2\x82\xAC";      // U+20AC
const std::string kEmoji = "\xF0\x9F\x98\x80"; // U+1F600

// Every test starts and ends with the default separator.
class NumText : public ::testing::Test {
protected:
    // The separator is process-wide state, so without this reset a separator left by an earlier
    // case would change how the next case parses or formats, and results would depend on test
    // order.
    void SetUp() override { SetDecimalSeparator("."); }
    // Resetting on the way out as well lets a plain test such as DecimalSeparatorDefault, which
    // runs later in the same process, still see the full stop.
    void TearDown() override { SetDecimalSeparator("."); }
};

// Combines the resetting fixture with the parameter interface, so every TEST_P suite below gets
// the reset.
template <class Param>
class NumTextP : public NumText, public ::testing::WithParamInterface<Param> {};

// --- The separator ---------------------------------------------------------------------------

struct SeparatorCase {
    std::string symbol;
    std::string expected;
};

// Prints only the symbol, quoted and escaped by PrintToString, so a failing case with raw
// multi-byte bytes still shows up readably in the test output.
std::ostream &operator<<(std::ostream &os, const SeparatorCase &c) {
    return os << ::testing::PrintToString(c.symbol);
}

using SetDecimalSeparatorTest = NumTextP<SeparatorCase>;

// Setting "," first makes the fallback visible: a rejected symbol such as "\xFF" must leave ".",
// not keep the "," set just before, so a bad input resets to the full stop rather than being
// ignored.
TEST_P(SetDecimalSeparatorTest, KeepsFirstCodePointOfValidUtf8) {
    SetDecimalSeparator(",");
    SetDecimalSeparator(GetParam().symbol);
    EXPECT_EQ(DecimalSeparator(), GetParam().expected);
}

// The whole string is checked, not just its first character: ",\xFF" gives "." although its first
// character is valid. Only when every byte is well formed is the first code point kept, as ",."
// keeps ",".
INSTANTIATE_TEST_SUITE_P(Symbols, SetDecimalSeparatorTest,
                         ::testing::Values(SeparatorCase{",", ","}, SeparatorCase{".", "."},
                                           SeparatorCase{"", "."},   // nothing to read
                                           SeparatorCase{",.", ","}, // first character only
                                           SeparatorCase{kMiddleDot, kMiddleDot}, // two bytes
                                           SeparatorCase{kArabicComma + ",",
                                                         kArabicComma}, // two bytes, then more
                                           SeparatorCase{kEuro + "x", kEuro},  // three bytes
                                           SeparatorCase{kEmoji, kEmoji},      // four bytes
                                           SeparatorCase{"\xFF", "."},         // not a lead byte
                                           SeparatorCase{"\xC2", "."},         // cut short
                                           SeparatorCase{"\xB7", "."},         // lone continuation
                                           SeparatorCase{"\xC0\xAE", "."},     // overlong '.'
                                           SeparatorCase{"\xED\xA0\x80", "."}, // surrogate
                                           SeparatorCase{"\xF4\x90\x80\x80", "."}, // above U+10FFFF
                                           SeparatorCase{",\xFF", "."}));          // bad later on

// Not a fixture test: run alone (as ctest does) it sees the separator a fresh process has.
TEST(DecimalSeparatorDefault, IsFullStop) {
    // All three calls depend on the default: ParseNumber reads the full stop as the separator, and
    // FormatOneDecimal writes it.
    EXPECT_EQ(DecimalSeparator(), ".");
    EXPECT_EQ(ParseNumber("1.5"), 1.5);
    EXPECT_EQ(FormatOneDecimal(1.5), "1.5");
}

// --- ParseNumber: numbers --------------------------------------------------------------------

struct ParseCase {
    std::string separator;
    std::string text;
    double expected;
};

std::ostream &operator<<(std::ostream &os, const ParseCase &c) {
    return os << ::testing::PrintToString(c.separator) << " " << ::testing::PrintToString(c.text);
}

using ParseNumberValue = NumTextP<ParseCase>;

// Each case sets its separator after the fixture's SetUp, so the value is read under exactly that
// separator.
TEST_P(ParseNumberValue, ReadsTheCorrectlyRoundedDouble) {
    SetDecimalSeparator(GetParam().separator);
    // Bits compares the raw representation, so a result of 0.0 where -0.0 is expected fails here,
    // where a plain == would pass.
    const double value = ParseNumber(GetParam().text);
    // Bit for bit: the sign of zero counts, and so does the last bit.
    EXPECT_EQ(Bits(value), Bits(GetParam().expected)) << value << " vs " << GetParam().expected;
}

// The smallest positive subnormal is the expected result for inputs at or just above half of it,
// which round up rather than to zero.
const double kMinDenormal = std::numeric_limits<double>::denorm_min();

// A separator with no digits on either side reads as zero and keeps its sign ("-." gives -0.0),
// and ".e5" also gives zero. Spaces may surround the number, but tabs may not (see the failure
// cases).
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseNumberValue,
    ::testing::Values(ParseCase{".", "0", 0.0}, ParseCase{".", ".", 0.0},
                      ParseCase{".", "-.", -0.0}, ParseCase{".", "+.", 0.0},
                      ParseCase{".", "5.", 5.0}, ParseCase{".", ".5", 0.5},
                      ParseCase{".", "-0", -0.0}, ParseCase{".", "+7", 7.0},
                      ParseCase{".", "-12.25", -12.25}, ParseCase{".", "  12.5  ", 12.5},
                      ParseCase{".", "   -3", -3.0}, ParseCase{".", "007.500", 7.5},
                      ParseCase{".", "1E2", 100.0}, ParseCase{".", "-1.5e3", -1500.0},
                      ParseCase{".", "25e-1", 2.5}, ParseCase{".", ".5e1", 5.0},
                      ParseCase{".", "5.e1", 50.0}, ParseCase{".", ".e5", 0.0},
                      // A trailing exponent letter, with or without its sign, is ignored.
                      ParseCase{".", "1e", 1.0}, ParseCase{".", "1E+", 1.0},
                      ParseCase{".", "1e-", 1.0}, ParseCase{".", "2.5e ", 2.5},
                      // Leading exponent zeros keep the exponent's value below 500.
                      ParseCase{".", "1e00000000001", 10.0}, ParseCase{".", "1e0308", 1e308}));

// Rounding goes by the exact decimal value however long the text is: 2.4703282292062327e-324 lies
// just under half the smallest subnormal and so gives 0, while ...28e-324 lies just over it and
// gives the subnormal. The 5000 leading zeros in front of "3" do not change the value.
INSTANTIATE_TEST_SUITE_P(
    Rounding, ParseNumberValue,
    ::testing::Values(ParseCase{".", "0.1", 0.1}, ParseCase{".", "1.7976931348623157e308", DBL_MAX},
                      // Above DBL_MAX but below the halfway point to 2^1024.
                      ParseCase{".", "1.7976931348623158e308", DBL_MAX},
                      // 2^53 + 1 is a tie: to even, down; anything above it goes up.
                      ParseCase{".", "9007199254740993", 9007199254740992.0},
                      ParseCase{".", "9007199254740993.0000000000000000001", 9007199254740994.0},
                      ParseCase{".", "9007199254740995", 9007199254740996.0},
                      // Long mantissas.
                      ParseCase{".", "1" + std::string(400, '0') + "e-400", 1.0},
                      ParseCase{".", "0." + std::string(400, '0') + "1e401", 1.0},
                      ParseCase{".", std::string(5000, '0') + "3", 3.0},
                      // Too small: silently 0, keeping the sign; denormals are rounded correctly.
                      ParseCase{".", "1e-500", 0.0}, ParseCase{".", "-1e-500", -0.0},
                      ParseCase{".", "1e-4999", 0.0},
                      ParseCase{".", "2.4703282292062327e-324", 0.0},
                      ParseCase{".", "2.4703282292062328e-324", kMinDenormal},
                      ParseCase{".", "4.9e-324", kMinDenormal}, ParseCase{".", "-1e-320", -1e-320},
                      ParseCase{".", "2.2250738585072011e-308", 2.2250738585072011e-308},
                      ParseCase{".", "0e999", 0.0}));

// A multi-byte separator is matched as a whole: "7" + emoji + "5e-1" reads as 7.5 times 10^-1,
// which is 0.75.
INSTANTIATE_TEST_SUITE_P(OtherSeparators, ParseNumberValue,
                         ::testing::Values(ParseCase{",", "1,5", 1.5}, ParseCase{",", ",", 0.0},
                                           ParseCase{",", " -2,25E1 ", -22.5},
                                           ParseCase{kMiddleDot, "1" + kMiddleDot + "5", 1.5},
                                           ParseCase{kMiddleDot, kMiddleDot + "25", 0.25},
                                           ParseCase{kMiddleDot, "-3" + kMiddleDot, -3.0},
                                           ParseCase{kEmoji, "7" + kEmoji + "5e-1", 0.75}));

// --- ParseNumber: failures -------------------------------------------------------------------

enum class Failure { Convert, Overflow };

// The separator the text is read with, the text, and which of the two exceptions it must raise.
struct FailCase {
    std::string separator;
    std::string text;
    Failure failure;
};

std::ostream &operator<<(std::ostream &os, const FailCase &c) {
    return os << ::testing::PrintToString(c.separator) << " " << ::testing::PrintToString(c.text);
}

using ParseNumberFailure = NumTextP<FailCase>;

// Each branch catches only its own exception type, so a case that throws the other type escapes
// the catch and gtest reports it as a failure, and FAIL is reached only when nothing is thrown.
// The conversion message quotes the text exactly as given, spaces included.
TEST_P(ParseNumberFailure, ThrowsWithTheExactMessage) {
    SetDecimalSeparator(GetParam().separator);
    const std::string &text = GetParam().text;
    if (GetParam().failure == Failure::Convert) {
        try {
            ParseNumber(text);
            FAIL() << "no exception";
        } catch (const EConvertError &e) {
            EXPECT_EQ(std::string(e.what()), "'" + text + "' is not a valid floating point value");
        }
    } else {
        try {
            ParseNumber(text);
            FAIL() << "no exception";
        } catch (const EOverflow &e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
    }
}

// Worked cases of the exponent rule: in "1e5000" the exponent goes 5, 50, 500 and stops, leaving
// "0" unread, which is a conversion error. "1e4999" goes 4, 49, 499 and, still below 500, takes
// the last 9 as well, landing beyond the extended range.
INSTANTIATE_TEST_SUITE_P(
    NotANumber, ParseNumberFailure,
    ::testing::Values(
        FailCase{".", "", Failure::Convert}, FailCase{".", "   ", Failure::Convert},
        FailCase{".", "+", Failure::Convert}, FailCase{".", " - ", Failure::Convert},
        FailCase{".", "e5", Failure::Convert}, FailCase{".", " E5", Failure::Convert},
        FailCase{".", "-e5", Failure::Convert}, FailCase{".", "\t1", Failure::Convert},
        FailCase{".", "1\t", Failure::Convert}, FailCase{".", "1 2", Failure::Convert},
        FailCase{".", "- 1", Failure::Convert}, FailCase{".", "1 e5", Failure::Convert},
        FailCase{".", "1e 5", Failure::Convert}, FailCase{".", "1..5", Failure::Convert},
        FailCase{".", "1.5.", Failure::Convert}, FailCase{".", "++1", Failure::Convert},
        FailCase{".", "+-1", Failure::Convert}, FailCase{".", "1e+-5", Failure::Convert},
        FailCase{".", "1e5.", Failure::Convert}, FailCase{".", "1e5e5", Failure::Convert},
        FailCase{".", "1,000", Failure::Convert}, FailCase{".", "0x10", Failure::Convert},
        FailCase{".", "inf", Failure::Convert}, FailCase{".", "NAN", Failure::Convert},
        // The exponent stops taking digits once it reaches 500: the rest is left over.
        FailCase{".", "1e5000", Failure::Convert}, FailCase{".", "1e-5000", Failure::Convert},
        FailCase{".", "1e5001 ", Failure::Convert},
        // Beyond the extended range.
        FailCase{".", "1e4999", Failure::Convert}, FailCase{".", "-1.2e4932", Failure::Convert},
        FailCase{".", "0.01e4935", Failure::Convert},
        // The other separators: the full stop is then just a character.
        FailCase{",", "1.5", Failure::Convert}, FailCase{",", "1,5,", Failure::Convert},
        FailCase{kMiddleDot, "1.5", Failure::Convert},
        FailCase{kMiddleDot, "1\xC2", Failure::Convert},         // half a separator
        FailCase{kMiddleDot, "1\xC2\xB7\xB7", Failure::Convert}, // one and a half
        FailCase{kMiddleDot,
                 "\xB7"
                 "5",
                 Failure::Convert}));

// These values lie outside the double range but inside the extended range, so they raise EOverflow
// with its fixed message. "1e0500" belongs here because its exponent goes 0, 5, 50, 500 with
// nothing left unread, unlike "1e5000".
INSTANTIATE_TEST_SUITE_P(
    BeyondDouble, ParseNumberFailure,
    ::testing::Values(
        FailCase{".", "1e309", Failure::Overflow}, FailCase{".", "-1e309", Failure::Overflow},
        FailCase{".", "1e400", Failure::Overflow}, FailCase{".", "1e500", Failure::Overflow},
        FailCase{".", "1e0500", Failure::Overflow}, FailCase{".", "1e499", Failure::Overflow},
        FailCase{".", "1.7976931348623159e308", Failure::Overflow},
        FailCase{".", "0.001e312", Failure::Overflow},
        // Inside the extended range, so an overflow, not a conversion error.
        FailCase{".", "1e4932", Failure::Overflow},
        FailCase{".", "1.18973149535723176e4932", Failure::Overflow},
        FailCase{",", "2,5e400", Failure::Overflow}));

// --- FormatOneDecimal ------------------------------------------------------------------------

struct FormatCase {
    // The value to format, the separator to format it with, and the exact text FormatOneDecimal
    // must produce.
    double value;
    std::string separator;
    std::string expected;
};

std::ostream &operator<<(std::ostream &os, const FormatCase &c) {
    return os << c.value << " " << ::testing::PrintToString(c.separator);
}

using FormatOneDecimalTest = NumTextP<FormatCase>;

// Each case sets its separator, and the whole output string must match, including the separator's
// full byte sequence.
TEST_P(FormatOneDecimalTest, WritesTheText) {
    SetDecimalSeparator(GetParam().separator);
    EXPECT_EQ(FormatOneDecimal(GetParam().value), GetParam().expected);
}

// The decision is made on the exact binary value, not on the decimal literal: 0.45 is stored
// slightly above 0.45 and gives "0.5", while 0.15 is stored slightly below 0.15 and gives "0.1".
// Fixed notation reaches 999999999999999872, the double just below 1e18.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatOneDecimalTest,
    ::testing::Values(
        // Exact ties go away from zero; a double just below a tie goes down.
        FormatCase{0.25, ".", "0.3"}, FormatCase{-0.25, ".", "-0.3"}, FormatCase{2.25, ".", "2.3"},
        FormatCase{8.25, ".", "8.3"}, FormatCase{0.95, ".", "0.9"}, FormatCase{0.15, ".", "0.1"},
        FormatCase{1.45, ".", "1.4"}, FormatCase{0.45, ".", "0.5"}, FormatCase{9.95, ".", "9.9"},
        FormatCase{99.95, ".", "100.0"}, FormatCase{0.05, ".", "0.1"},
        FormatCase{-0.05, ".", "-0.1"}, FormatCase{40.909, ".", "40.9"},
        FormatCase{-19.998, ".", "-20.0"}, FormatCase{1234.5, ".", "1234.5"},
        FormatCase{7.0, ".", "7.0"},
        // No minus zero.
        FormatCase{0.0, ".", "0.0"}, FormatCase{-0.0, ".", "0.0"}, FormatCase{-0.04, ".", "0.0"},
        FormatCase{-0.049999999999999996, ".", "0.0"}, FormatCase{-kMinDenormal, ".", "0.0"},
        // The largest fixed texts: every digit is exact.
        FormatCase{1e17, ".", "100000000000000000.0"},
        FormatCase{123456789012345678.0, ".", "123456789012345680.0"},
        FormatCase{999999999999999872.0, ".", "999999999999999872.0"},
        FormatCase{-999999999999999872.0, ".", "-999999999999999872.0"},
        FormatCase{4503599627370495.5, ".", "4503599627370495.5"},
        FormatCase{2251799813685247.75, ".", "2251799813685247.8"}));

// From 1e18 upward the text is a mantissa of at most 18 significant digits with trailing zeros
// dropped, followed by "E" and an unsigned exponent. For example, 1e18 + 128 is
// 1000000000000000128; its 19th digit, 8, rounds the 18th digit up, giving 1.00000000000000013E18.
INSTANTIATE_TEST_SUITE_P(
    Exponent, FormatOneDecimalTest,
    ::testing::Values(FormatCase{1e18, ".", "1E18"}, FormatCase{-1e18, ".", "-1E18"},
                      FormatCase{2.5e21, ".", "2.5E21"},
                      // 1e300 is not exactly a double: its 18th digit shows it.
                      FormatCase{-1e300, ".", "-1.00000000000000005E300"},
                      FormatCase{DBL_MAX, ".", "1.79769313486231571E308"},
                      // 2^64 = 18446744073709551616: the 19th digit (1) rounds down.
                      FormatCase{18446744073709551616.0, ".", "1.84467440737095516E19"},
                      // 2^80 = 1208925819614629174706176: the 19th digit is 4, so down,
                      // though the value rounded to 19 digits would end in 5.
                      FormatCase{1208925819614629174706176.0, ".", "1.20892581961462917E24"},
                      FormatCase{1e18 + 128, ".", "1.00000000000000013E18"}));

// Infinities keep their sign, NaN is written without one even when negative, and none of the three
// uses the separator.
INSTANTIATE_TEST_SUITE_P(Special, FormatOneDecimalTest,
                         ::testing::Values(FormatCase{HUGE_VAL, ".", "INF"},
                                           FormatCase{-HUGE_VAL, ".", "-INF"},
                                           FormatCase{std::nan(""), ".", "NAN"},
                                           FormatCase{-std::nan(""), ",", "NAN"}));

// The separator appears only where there is a fraction to show: 3e20 becomes "3E20" with no
// separator, while 3.25e20 puts the euro sign between 3 and 25 in front of the exponent.
INSTANTIATE_TEST_SUITE_P(
    OtherSeparators, FormatOneDecimalTest,
    ::testing::Values(FormatCase{2.25, ",", "2,3"}, FormatCase{-0.0, ",", "0,0"},
                      FormatCase{2.5e21, ",", "2,5E21"}, FormatCase{1e18, ",", "1E18"},
                      FormatCase{-19.998, kMiddleDot, "-20" + kMiddleDot + "0"},
                      FormatCase{0.0, kEmoji, "0" + kEmoji + "0"}, FormatCase{3e20, kEuro, "3E20"},
                      FormatCase{3.25e20, kEuro, "3" + kEuro + "25E20"}));

// The text FormatOneDecimal writes is read back by ParseNumber with the same separator, to the
// value rounded to one decimal.
struct RoundTripCase {
    // The separator used both to format the value and to read the text back.
    std::string separator;
    // The double passed to FormatOneDecimal.
    double value;
    // The value ParseNumber must return for the formatted text, compared with ==.
    double readBack;
};

// Prints the separator quoted and escaped, then the value, so a failing round-trip case is
// readable in the test output.
std::ostream &operator<<(std::ostream &os, const RoundTripCase &c) {
    return os << ::testing::PrintToString(c.separator) << " " << c.value;
}

using RoundTrip = NumTextP<RoundTripCase>;

// Chains the two functions under one separator: -15.856 is written "-15,9" with the comma and read
// back as -15.9.
TEST_P(RoundTrip, FormattedTextParsesBack) {
    SetDecimalSeparator(GetParam().separator);
    EXPECT_EQ(ParseNumber(FormatOneDecimal(GetParam().value)), GetParam().readBack);
}

// The exponent case shows that the round trip also holds for exponent notation: 2.5e21 is written
// "2" + emoji + "5E21" and parses back to exactly 2.5e21.
INSTANTIATE_TEST_SUITE_P(Separators, RoundTrip,
                         ::testing::Values(RoundTripCase{".", 40.909, 40.9},
                                           RoundTripCase{",", -15.856, -15.9},
                                           RoundTripCase{kArabicComma, 151.92, 151.9},
                                           RoundTripCase{kEmoji, 2.5e21, 2.5e21}));

} // namespace
