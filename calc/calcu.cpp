#include "calc/calcu.h"

#include "calc/checkedfp.h"

#include <cmath>

using namespace checkedfp;

double Parallel(double a, double b) {
    EnvGuard guard;
    // With a 64-bit mantissa in between, Parallel(x, x) is exactly x / 2 (in double steps the
    // rounded square spoils it, e.g. for 0.1), and a * b can neither overflow nor underflow.
    const long double product = static_cast<long double>(a) * b;
    const long double sum = static_cast<long double>(a) + b;
    return Store(DivExtended(product, sum));
}

double DbToRatio(double A) {
    EnvGuard guard;
    // In double steps the rounding of ln 10 * A is magnified by the exponential (K for -60 dB
    // came out 7 ulps off); with a 64-bit mantissa in between, K is right to the last bit.
    // That product cannot overflow the extended range; only the result can leave the double's.
    static const long double ln10 = std::log(10.0L);
    return Store(std::exp(ln10 * static_cast<long double>(A) / 20.0L));
}

PiPad PiPadResistors(double Z, double A) {
    EnvGuard guard;
    const double K = DbToRatio(A);
    PiPad pad;
    pad.shunt = Div(Mul(Add(1.0, K), Z), Sub(1.0, K));
    pad.series = Div(Mul(Sub(1.0, Mul(K, K)), Z), Mul(2.0, K));
    return pad;
}

TPad TPadResistors(double Z, double A) {
    EnvGuard guard;
    const double K = DbToRatio(A);
    TPad pad;
    pad.series = Div(Mul(Sub(1.0, K), Z), Add(1.0, K));
    pad.shunt = Div(Mul(Mul(2.0, K), Z), Sub(1.0, Mul(K, K)));
    return pad;
}

double PiPadAttenuation(double Z, double R2, double R3) {
    EnvGuard guard;
    const double P = Parallel(Z, R3);
    const double ratio = Div(P, Add(P, R2));
    return Mul(20.0, Log10(ratio));
}

double TPadAttenuation(double Z, double R1, double R2, double R3) {
    EnvGuard guard;
    const double S = Add(Z, R3);
    const double P = Parallel(S, R2);
    const double ratio1 = Div(P, Add(P, R1));
    const double ratio = Div(Mul(ratio1, Z), Add(Z, R3));
    return Mul(20.0, Log10(ratio));
}
