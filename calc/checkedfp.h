#pragma once

#include <cfenv>
#include <exception>

// Double arithmetic that reports division by zero, invalid operations and overflow as
// exceptions instead of producing infinities or NaNs. Underflow and inexact results stay
// silent, as in ordinary arithmetic. No trap is ever enabled.
namespace checkedfp {

// Put one at the top of every calculation: when it ends by an exception the floating-point
// status flags are put back exactly as they were, so an overflowed operation leaves no sticky
// flag behind for the next calculation. Nothing here changes the rounding or the trap masks,
// so the flags are all there is to restore, and reading them is far cheaper than the whole
// environment.
class EnvGuard {
public:
    EnvGuard() : m_uncaught(std::uncaught_exceptions()) {
        std::fegetexceptflag(&m_flags, FE_ALL_EXCEPT);
    }
    ~EnvGuard() {
        if (std::uncaught_exceptions() > m_uncaught) {
            std::feclearexcept(FE_ALL_EXCEPT);
            std::fesetexceptflag(&m_flags, FE_ALL_EXCEPT);
        }
    }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    std::fexcept_t m_flags;
    int m_uncaught;
};

double Add(double a, double b);
double Sub(double a, double b);
double Mul(double a, double b);
double Div(double a, double b);
// The same rules for a quotient kept at extended precision, to be rounded by Store.
long double DivExtended(long double a, long double b);
double Exp(double x);
double Ln(double x);
double Log10(double x);

// A value read from text that lies beyond the double range overflows when stored.
double Store(long double x);

} // namespace checkedfp
