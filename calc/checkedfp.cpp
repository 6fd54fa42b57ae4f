#include "calc/checkedfp.h"

#include "calc/errors.h"

#include <cfloat>
#include <cmath>

namespace checkedfp {

namespace {

// Operands are always finite here: every value in the calculators comes from text or from an
// earlier checked operation, so an infinite result can only mean overflow.
double Checked(double result) {
    if (std::isinf(result))
        throw EOverflow();
    if (std::isnan(result))
        throw EInvalidOp();
    return result;
}

// 0 / 0 is an invalid operation; anything else over 0 is a division by zero.
template <class Real> void CheckDivisor(Real a, Real b) {
    if (b == 0) {
        if (a == 0 || std::isnan(a))
            throw EInvalidOp();
        throw EZeroDivide();
    }
}

} // namespace

double Add(double a, double b) {
    return Checked(a + b);
}

double Sub(double a, double b) {
    return Checked(a - b);
}

double Mul(double a, double b) {
    return Checked(a * b);
}

double Div(double a, double b) {
    CheckDivisor(a, b);
    return Checked(a / b);
}

long double DivExtended(long double a, long double b) {
    CheckDivisor(a, b);
    return a / b;
}

double Exp(double x) {
    if (std::isnan(x))
        throw EInvalidOp();
    // exp overflows from just above ln(DBL_MAX); below that glibc's result is finite.
    if (x > 709.782712893384)
        throw EOverflow();
    return Checked(std::exp(x));
}

double Ln(double x) {
    if (std::isnan(x) || x < 0.0)
        throw EInvalidOp();
    if (x == 0.0)
        throw EZeroDivide();
    return std::log(x);
}

double Log10(double x) {
    if (std::isnan(x) || x < 0.0)
        throw EInvalidOp();
    if (x == 0.0)
        throw EZeroDivide();
    return std::log10(x);
}

double Store(long double x) {
    if (std::isnan(x))
        throw EInvalidOp();
    // Halfway between DBL_MAX and 2^1024: from here on rounding to double gives infinity.
    static const long double limit = std::ldexp(1.0L, 1024) - std::ldexp(1.0L, 970);
    if (std::fabs(x) >= limit)
        throw EOverflow();
    return static_cast<double>(x);
}

} // namespace checkedfp
