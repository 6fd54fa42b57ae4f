#pragma once

// A resistive pad between a source of Z and a load of Z, in double. Resistances in ohms,
// losses in dB as positive numbers.

enum class PadKind { Pi, T };

// The three physical places of a pad, input to output. Pi: input shunt, series, output shunt.
// T: input series, shunt, output series.
struct PadResistors {
    double input;
    double middle;
    double output;
};

// The same value in both outer places: pi (shunt, series, shunt), T (series, shunt, series).
PadResistors SymmetricPad(PadKind kind, double shunt, double series);

// What the source sees and what reaches the load.
struct PadFigures {
    double loss_db;        // insertion loss, -20 log10 |S21|
    double zin_ohms;       // input impedance with the output terminated in Z
    double return_loss_db; // -20 log10 |Γ|, Γ = (Zin - Z) / (Zin + Z); +inf when Γ is 0
    double vswr;           // (1 + |Γ|) / (1 - |Γ|)
};

PadFigures AnalysePadNetwork(PadKind kind, double z, const PadResistors &r);

// Insertion loss alone, and as the voltage ratio |1 / S21| it comes from (rises with the loss;
// compares without logarithms).
double PadInsertionLossDb(PadKind kind, double z, const PadResistors &r);
double PadVoltageRatio(PadKind kind, double z, const PadResistors &r);

// Power dissipated in each place, in watts, when a matched source of Z offers power_w (its EMF
// V has V² / (4 Z) = power_w).
struct PadDissipation {
    double input;
    double middle;
    double output;
};

PadDissipation PadDissipationW(PadKind kind, double z, const PadResistors &r, double power_w);
// The same for one watt offered.
PadDissipation PadDissipationPerWatt(PadKind kind, double z, const PadResistors &r);

// Watts from dBm: 10^((dBm - 30) / 10).
double DbmToWatts(double dbm);
