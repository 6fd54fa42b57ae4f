#pragma once

#include <cfenv>
#include <exception>

// Double arithmetic that reports division by zero, invalid operations and overflow as
// exceptions instead of producing infinities or NaNs. Underflow and inexact results stay
// silent, as in ordinary arithmetic. No trap is ever enabled.
namespace checkedfp {

// Put one at the top of every calculation: when it ends by an exception the floating-point
// environment (flags and rounding) is put back exactly as it was, so an overflowed operation
// leaves no sticky flag behind for the next calculation.
class EnvGuard {
public:
    EnvGuard() : m_uncaught(std::uncaught_exceptions()) { std::fegetenv(&m_env); }
    ~EnvGuard() {
        if (std::uncaught_exceptions() > m_uncaught)
            std::fesetenv(&m_env);
    }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    std::fenv_t m_env;
    int m_uncaught;
};

double Add(double a, double b);
double Sub(double a, double b);
double Mul(double a, double b);
double Div(double a, double b);
double Exp(double x);
double Ln(double x);
double Log10(double x);

// A value read from text that lies beyond the double range overflows when stored.
double Store(long double x);

} // namespace checkedfp
