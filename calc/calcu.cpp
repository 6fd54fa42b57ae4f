#include "calcu.h"

#include "checkedfp.h"

#include <cmath>

using namespace checkedfp;

double Parallel(double a, double b) {
    EnvGuard guard;
    return Div(Mul(a, b), Add(a, b));
}

double DbToRatio(double A) {
    EnvGuard guard;
    static const double ln10 = std::log(10.0);
    return Exp(Div(Mul(ln10, A), 20.0));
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
