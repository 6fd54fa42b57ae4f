#pragma once

// Resistive attenuator pads. Attenuation is in dB and negative for a loss; resistances and
// the line impedance are in ohms. Failures are thrown as the exceptions of errors.h.

// (a * b) / (a + b).
double Parallel(double a, double b);

// Voltage ratio of an attenuation: e^(ln 10 * A / 20).
double DbToRatio(double A);

struct PiPad {
    double shunt;  // R1 and R3
    double series; // R2
};

struct TPad {
    double series; // R1 and R3
    double shunt;  // R2
};

PiPad PiPadResistors(double Z, double A);
TPad TPadResistors(double Z, double A);

// The input shunt resistor of a pi pad does not enter its attenuation into a load of Z.
double PiPadAttenuation(double Z, double R2, double R3);
double TPadAttenuation(double Z, double R1, double R2, double R3);
