/*
 * Tests the attenuator-pad arithmetic: resistor values checked against the one-decimal texts the
 * dialogs show, exact values of Parallel and DbToRatio, and round trips from resistors back to
 * decibels. Every failing calculation must throw the exact EMathError subclass for its kind, with
 * that kind's fixed message. The table kFailures feeds both that suite and the one that checks the
 * floating-point environment afterwards. EnvironmentAfterFailure saves the environment in SetUp
 * and restores it in TearDown, so its rounding modes and flags stay within each case. The last
 * suite drives the checkedfp operations right at the edges of the double range.
 */
#include "calc/calcu.h"
#include "calc/checkedfp.h"
#include "calc/errors.h"
#include "calc/numtext.h"
#include "fpbits.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// --- Worked values, as the dialogs show them -------------------------------------------------

struct ShownCase {
    const char *name;
    // Called only inside the test body, so a throw or a wrong value is reported under this case's
    // name rather than while the suite is being instantiated.
    std::function<std::vector<double>()> compute;
    std::vector<std::string> shown;
};

// Gives gtest a readable parameter in failure messages instead of a byte dump.
std::ostream &operator<<(std::ostream &os, const ShownCase &c) {
    return os << c.name;
}

class Shown : public ::testing::TestWithParam<ShownCase> {};

TEST_P(Shown, FormatsToTheDialogTexts) {
    // Set before formatting, since every expected text uses a point as the separator.
    SetDecimalSeparator(".");
    const std::vector<double> values = GetParam().compute();
    std::vector<std::string> texts;
    for (double v : values)
        texts.push_back(FormatOneDecimal(v));
    EXPECT_EQ(texts, GetParam().shown);
}

// Returns shunt then series, while T below returns series then shunt; each order matches the order
// of the texts in the table, so swapping one swaps what is compared.
std::vector<double> Pi(double Z, double A) {
    const PiPad pad = PiPadResistors(Z, A);
    return {pad.shunt, pad.series};
}

std::vector<double> T(double Z, double A) {
    const TPad pad = TPadResistors(Z, A);
    return {pad.series, pad.shunt};
}

// Each case lists its values in the order its helper returns them. For the -400 dB pi pad, K is
// 1e-20, the shunt rounds to 50.0 and the series value equals 50 / (2 · 1e-20) = 2.5E21, printed
// in exponent form. The T attenuation case feeds back the rounded resistors of TPad_50_m20 and
// still lands on -20.0.
INSTANTIATE_TEST_SUITE_P(
    Pads, Shown,
    ::testing::Values(
        ShownCase{"TPad_50_m20", [] { return T(50, -20); }, {"40.9", "10.1"}},
        ShownCase{"PiPad_50_m15_9", [] { return Pi(50, -15.9); }, {"69.1", "151.9"}},
        ShownCase{"PiAtt_50_150_68",
                  [] { return std::vector<double>{PiPadAttenuation(50, 150, 68)}; },
                  {"-15.9"}},
        ShownCase{"TAtt_50_40_9_10_1_40_9",
                  [] { return std::vector<double>{TPadAttenuation(50, 40.9, 10.1, 40.9)}; },
                  {"-20.0"}},
        // K = 1e-20: the series resistor leaves the fixed form.
        ShownCase{"PiPad_50_m400", [] { return Pi(50, -400); }, {"50.0", "2.5E21"}},
        // A gain: negative resistors, shown without complaint.
        ShownCase{"PiPad_50_gain6", [] { return Pi(50, 6); }, {"-150.5", "-37.4"}},
        ShownCase{"TPad_50_gain6", [] { return T(50, 6); }, {"-16.6", "-66.9"}},
        // K underflows to 0 without a word: the T pad is then a plain series resistor.
        ShownCase{"TPad_50_m7000", [] { return T(50, -7000); }, {"50.0", "0.0"}},
        ShownCase{"TPad_75_m6", [] { return T(75, -6); }, {"24.9", "100.4"}},
        ShownCase{"PiPad_600_m3", [] { return Pi(600, -3); }, {"3508.8", "211.4"}}),
    [](const auto &info) { return std::string(info.param.name); });

// --- Exact values ----------------------------------------------------------------------------

TEST(Parallel, IsHalfForEqualAndZeroForAZero) {
    // At 1e300 and 1e-300 the product x·x would overflow or underflow, yet Parallel must still
    // return exactly x/2; 0.1 and 0.3 are not exact in binary, and -7.5 is negative.
    for (double x : {1.0, 50.0, 0.1, 0.3, 1e-300, 1e300, 3e300 / 4, -7.5}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(Parallel(x, x), x / 2);
        // A zero on either side gives exactly zero as long as the other resistor is nonzero;
        // Parallel(0, 0) throws instead, see kFailures.
        EXPECT_EQ(Parallel(0.0, x), 0.0);
        EXPECT_EQ(Parallel(x, 0.0), 0.0);
    }
}

struct RatioCase {
    double A;
    double K; // the decimal value of 10^(A/20), rounded to double
};

std::ostream &operator<<(std::ostream &os, const RatioCase &c) {
    return os << c.A;
}

class DbToRatioTest : public ::testing::TestWithParam<RatioCase> {};

// At most one unit of difference, as Ulps counts it, between DbToRatio and the correctly rounded
// decimal K.
TEST_P(DbToRatioTest, WithinTheLastBit) {
    EXPECT_LE(Ulps(DbToRatio(GetParam().A), GetParam().K), 1)
        << DbToRatio(GetParam().A) << " vs " << GetParam().K;
}

// Only whole multiples of 20 dB, so each K is a power of ten that can be written exactly as a
// decimal literal.
INSTANTIATE_TEST_SUITE_P(Decades, DbToRatioTest,
                         ::testing::Values(RatioCase{-20, 0.1}, RatioCase{-40, 0.01},
                                           RatioCase{-60, 0.001}, RatioCase{-100, 1e-5},
                                           RatioCase{-200, 1e-10}, RatioCase{20, 10.0},
                                           RatioCase{120, 1e6}, RatioCase{-400, 1e-20}));

TEST(DbToRatio, ZeroIsExactlyOne) {
    // Exact equality: 0 dB must give exactly 1, which is what makes 1 - K exactly zero in the A =
    // 0 failures.
    EXPECT_EQ(DbToRatio(0.0), 1.0);
}

TEST(DbToRatio, FarBelowTheRangeIsSilentlyZero) {
    // -7000 dB is 10^-350, below the smallest denormal (about 4.9e-324), so the result is 0, with
    // no exception.
    EXPECT_EQ(DbToRatio(-7000.0), 0.0);
    EXPECT_GT(DbToRatio(-6400.0), 0.0); // a denormal, not yet 0
}

TEST(PiPadAttenuation, InvertsTheSynthesis) {
    // Round trips on the exact resistor values, not on the one-decimal texts.
    for (double A : {-0.5, -3.0, -15.9, -20.0, -60.0}) {
        SCOPED_TRACE(A);
        const PiPad pi = PiPadResistors(50, A);
        // 1e-9 dB is far below the one-decimal display, so any precision lost in inverting the
        // formulas shows here.
        EXPECT_NEAR(PiPadAttenuation(50, pi.series, pi.shunt), A, 1e-9);
        const TPad t = TPadResistors(600, A);
        // The symmetric T's series value is passed as both the first and the last of
        // TPadAttenuation's three resistors.
        EXPECT_NEAR(TPadAttenuation(600, t.series, t.shunt, t.series), A, 1e-9);
    }
}

// --- Failures --------------------------------------------------------------------------------

enum class Kind { ZeroDivide, Invalid, Overflow };

struct FailCase {
    const char *name;
    std::function<void()> run;
    // The exception type run must throw; Message gives the text it must carry.
    Kind kind;
};

std::ostream &operator<<(std::ostream &os, const FailCase &c) {
    return os << c.name;
}

const char *Message(Kind kind) {
    switch (kind) {
    case Kind::ZeroDivide:
        return "Floating point division by zero";
    case Kind::Invalid:
        return "Invalid floating point operation";
    case Kind::Overflow:
        return "Floating point overflow";
    }
    return "";
}

// Compares exact dynamic types, so neither a subclass of EZeroDivide nor a plain EMathError
// passes.
bool IsKind(const EMathError &e, Kind kind) {
    switch (kind) {
    case Kind::ZeroDivide:
        return typeid(e) == typeid(EZeroDivide);
    case Kind::Invalid:
        return typeid(e) == typeid(EInvalidOp);
    case Kind::Overflow:
        return typeid(e) == typeid(EOverflow);
    }
    return false;
}

// Shared by Failures and by EnvCases below, and each name becomes a gtest case name, so names must
// stay unique and hold only letters, digits and underscores. Z = 0 with A = 0 makes the division
// 0/0, which is Invalid rather than ZeroDivide. At -7000 dB K is 0: the T pad survives that, but
// the pi pad's series division does not.
const std::vector<FailCase> kFailures = {
    // A = 0: K = 1 and 1 - K = 0.
    {"PiPad_A0", [] { PiPadResistors(50, 0); }, Kind::ZeroDivide},
    {"PiPad_A0_Z0", [] { PiPadResistors(0, 0); }, Kind::Invalid},
    {"TPad_A0", [] { TPadResistors(50, 0); }, Kind::ZeroDivide},
    {"TPad_A0_Z0", [] { TPadResistors(0, 0); }, Kind::Invalid},
    {"TPad_A0_negZ", [] { TPadResistors(-50, 0); }, Kind::ZeroDivide},
    {"Parallel_0_0", [] { Parallel(0, 0); }, Kind::Invalid},
    {"Parallel_opposite", [] { Parallel(-5, 5); }, Kind::ZeroDivide},
    // The logarithm of a ratio of 0, and of a negative ratio.
    {"PiAtt_R3_0", [] { PiPadAttenuation(50, 150, 0); }, Kind::ZeroDivide},
    {"PiAtt_negative_ratio", [] { PiPadAttenuation(50, -150, 68); }, Kind::Invalid},
    {"TAtt_R2_0", [] { TPadAttenuation(50, 40.9, 0, 40.9); }, Kind::ZeroDivide},
    {"TAtt_negative_ratio", [] { TPadAttenuation(50, -60, 10.1, 40.9); }, Kind::Invalid},
    {"TAtt_all_0", [] { TPadAttenuation(0, 0, 0, 0); }, Kind::Invalid},
    // Results beyond the double range (whatever the precision in between).
    {"DbToRatio_6200", [] { DbToRatio(6200); }, Kind::Overflow},
    {"PiPad_gain_6200", [] { PiPadResistors(50, 6200); }, Kind::Overflow},
    {"PiPad_series_overflow", [] { PiPadResistors(50, -6200); }, Kind::Overflow},
    {"PiPad_huge_Z", [] { PiPadResistors(1e300, -400); }, Kind::Overflow},
    {"TPad_huge_shunt", [] { TPadResistors(1e300, -1e-14); }, Kind::Overflow},
    // K underflowed to 0: the pi pad's series division.
    {"PiPad_K_0", [] { PiPadResistors(50, -7000); }, Kind::ZeroDivide},
};

class Failures : public ::testing::TestWithParam<FailCase> {};

// FAIL is reached only when run returns normally; an exception of any other type is not caught
// here, and gtest records it as a failure of this case.
TEST_P(Failures, ThrowTheirMessage) {
    try {
        GetParam().run();
        FAIL() << "no exception";
    } catch (const EMathError &e) {
        EXPECT_TRUE(IsKind(e, GetParam().kind)) << typeid(e).name();
        EXPECT_STREQ(e.what(), Message(GetParam().kind));
    }
}

INSTANTIATE_TEST_SUITE_P(Calculations, Failures, ::testing::ValuesIn(kFailures),
                         [](const auto &info) { return std::string(info.param.name); });

// --- The floating-point environment after a failure ------------------------------------------

constexpr int kReported = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

struct EnvCase {
    FailCase failure;
    // One of the <cfenv> rounding macros, set in SetUp before the failure runs.
    int rounding;
};

std::ostream &operator<<(std::ostream &os, const EnvCase &c) {
    return os << c.failure.name << " rounding " << c.rounding;
}

class EnvironmentAfterFailure : public ::testing::TestWithParam<EnvCase> {
protected:
    // Saves the whole environment, clears every flag and sets the case's rounding mode; if the
    // platform refuses that mode, the ASSERT stops the case before its body runs.
    void SetUp() override {
        std::fegetenv(&m_saved);
        std::feclearexcept(FE_ALL_EXCEPT);
        ASSERT_EQ(std::fesetround(GetParam().rounding), 0);
    }
    // Restores the saved environment so that neither the rounding mode nor any flag leaks into
    // later tests.
    void TearDown() override { std::fesetenv(&m_saved); }

private:
    std::fenv_t m_saved;
};

TEST_P(EnvironmentAfterFailure, IsAsBefore) {
    // Caught as the common base; the exact kind is checked by Failures, not here.
    EXPECT_THROW(GetParam().failure.run(), Exception);
    // No division-by-zero, invalid or overflow flag may remain after the throw; on a failure, the
    // streamed value shows every flag set, inexact included.
    EXPECT_EQ(std::fetestexcept(kReported), 0) << std::fetestexcept(FE_ALL_EXCEPT);
    // Upward rounding is among the cases, so a calculation that reset the mode to nearest would be
    // caught here.
    EXPECT_EQ(std::fegetround(), GetParam().rounding);
    // fegetexcept, a glibc extension, returns the enabled traps; there must still be none.
    EXPECT_EQ(fegetexcept(), 0); // no trap switched on
}

// Each shared failure runs twice, under nearest and under upward rounding, plus three parse
// failures whose Kind is carried but not checked in this suite.
std::vector<EnvCase> EnvCases() {
    std::vector<EnvCase> cases;
    for (const FailCase &f : kFailures)
        for (int rounding : {FE_TONEAREST, FE_UPWARD})
            cases.push_back({f, rounding});
    // Text failures too (their kind is checked in tst_numtext).
    cases.push_back({{"Parse_1e400", [] { ParseNumber("1e400"); }, Kind::Overflow}, FE_TONEAREST});
    cases.push_back({{"Parse_1e4999", [] { ParseNumber("1e4999"); }, Kind::Invalid}, FE_TONEAREST});
    cases.push_back({{"Parse_bad", [] { ParseNumber("1x"); }, Kind::Invalid}, FE_UPWARD});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Calculations, EnvironmentAfterFailure, ::testing::ValuesIn(EnvCases()),
                         [](const auto &info) {
                             // Appends the rounding mode to the failure's name, so each shared
                             // entry gives two distinct case names.
                             return std::string(info.param.failure.name) +
                                    (info.param.rounding == FE_TONEAREST ? "_nearest" : "_upward");
                         });

TEST(EnvironmentAfterFailure, EarlierFlagsAreKept) {
    // The environment is put back as it was, not cleared: a flag raised before stays raised.
    std::fenv_t saved;
    std::fegetenv(&saved);
    std::feclearexcept(FE_ALL_EXCEPT);
    // Inexact is raised before the failure, and afterwards exactly this flag must remain: the
    // calculation neither clears the flags it found nor leaves its own behind.
    std::feraiseexcept(FE_INEXACT);
    EXPECT_THROW(PiPadResistors(1e300, -400), EOverflow);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);
    std::fesetenv(&saved);
}

// The same input before and after two failures must give bit-identical resistors, so nothing a
// failure changed carries over into later calculations.
TEST(EnvironmentAfterFailure, NextCalculationIsUnaffected) {
    const PiPad before = PiPadResistors(50, -15.9);
    EXPECT_THROW(PiPadResistors(1e300, -400), EOverflow);
    EXPECT_THROW(Parallel(0, 0), EInvalidOp);
    const PiPad after = PiPadResistors(50, -15.9);
    EXPECT_EQ(after.shunt, before.shunt);
    EXPECT_EQ(after.series, before.series);
}

// --- The checked operations at their limits --------------------------------------------------

struct LimitCase {
    const char *name;
    std::function<double()> run;
    double expected; // NaN: the operation must throw `kind`, which is otherwise unused
    Kind kind;
};

std::ostream &operator<<(std::ostream &os, const LimitCase &c) {
    return os << c.name;
}

class CheckedLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(CheckedLimits, ResultOrFailure) {
    // NaN marks the throwing cases; a NaN result could never be expected through EXPECT_EQ anyway,
    // since NaN never equals itself.
    if (std::isnan(GetParam().expected)) {
        try {
            GetParam().run();
            FAIL() << "no exception";
        } catch (const EMathError &e) {
            EXPECT_TRUE(IsKind(e, GetParam().kind)) << typeid(e).name();
        }
    } else {
        // Exact equality: at these limits the result must be the plain IEEE value, not one nudged
        // away from the edge.
        EXPECT_EQ(GetParam().run(), GetParam().expected);
    }
}

// The largest x whose exponential is finite, and the next double.
const double kExpMax = 709.782712893383973096;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// 2^1024 - 2^970 lies halfway between DBL_MAX (2^1024 - 2^971) and 2^1024. Round-to-nearest takes
// the value just below it down to DBL_MAX, while the halfway value itself rounds to even, which is
// 2^1024, and so overflows.
const long double kStoreLimit = std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970);

// ExpVeryNegative, DivUnderflow, StoreTiny and Log10Denormal show that underflow and denormal
// results come back as 0 or as their plain value without error; only overflow, division by zero
// and invalid operations throw. Log10 of either zero is a division by zero, and the log of any
// negative number is an invalid operation.
INSTANTIATE_TEST_SUITE_P(
    Operations, CheckedLimits,
    ::testing::Values(
        LimitCase{"ExpMax", [] { return checkedfp::Exp(kExpMax); }, std::exp(kExpMax),
                  Kind::Overflow},
        LimitCase{"ExpAboveMax", [] { return checkedfp::Exp(std::nextafter(kExpMax, 1000.0)); },
                  kNaN, Kind::Overflow},
        LimitCase{"ExpVeryNegative", [] { return checkedfp::Exp(-1e6); }, 0.0, Kind::Overflow},
        LimitCase{"DivNegZero", [] { return checkedfp::Div(-1, 0); }, kNaN, Kind::ZeroDivide},
        LimitCase{"DivByMinusZero", [] { return checkedfp::Div(1, -0.0); }, kNaN, Kind::ZeroDivide},
        LimitCase{"DivOverflow", [] { return checkedfp::Div(1e300, 1e-300); }, kNaN,
                  Kind::Overflow},
        LimitCase{"DivUnderflow", [] { return checkedfp::Div(1e-300, 1e300); }, 0.0,
                  Kind::Overflow},
        LimitCase{"MulUpToMax", [] { return checkedfp::Mul(DBL_MAX / 2, 2.0); }, DBL_MAX,
                  Kind::Overflow},
        LimitCase{"SubOverflow", [] { return checkedfp::Sub(-DBL_MAX, DBL_MAX); }, kNaN,
                  Kind::Overflow},
        LimitCase{"Log10Zero", [] { return checkedfp::Log10(0.0); }, kNaN, Kind::ZeroDivide},
        LimitCase{"Log10MinusZero", [] { return checkedfp::Log10(-0.0); }, kNaN, Kind::ZeroDivide},
        LimitCase{"Log10Negative", [] { return checkedfp::Log10(-1e-300); }, kNaN, Kind::Invalid},
        LimitCase{"LnNegative", [] { return checkedfp::Ln(-1.0); }, kNaN, Kind::Invalid},
        LimitCase{"Log10Denormal", [] { return checkedfp::Log10(1e-320); }, std::log10(1e-320),
                  Kind::Overflow},
        LimitCase{"StoreJustBelowHalfway",
                  [] { return checkedfp::Store(std::nextafter(kStoreLimit, 0.0L)); }, DBL_MAX,
                  Kind::Overflow},
        LimitCase{"StoreHalfway", [] { return checkedfp::Store(kStoreLimit); }, kNaN,
                  Kind::Overflow},
        LimitCase{"StoreNegativeHalfway", [] { return checkedfp::Store(-kStoreLimit); }, kNaN,
                  Kind::Overflow},
        LimitCase{"StoreTiny", [] { return checkedfp::Store(1e-4000L); }, 0.0, Kind::Overflow}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
