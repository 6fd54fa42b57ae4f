#pragma once

// The one network model of a pad: a resistive two-port, from its topology's shape and a value
// per position, between a source of z1 and a load of z2. Every figure the search, the window
// and the command line show comes from here.
//
// Plain C++, no Qt. Resistances in ohms, losses in dB as positive numbers.

#include "calc/topology.h"

// The chain matrix: V1 = A V2 + B I2, I1 = C V2 + D I2, I2 flowing out of port 2.
struct Abcd {
    double a, b, c, d;
};

// The two terminations, with what the formulas take of them.
struct Ports {
    Ports(double source_ohms, double load_ohms);
    double z1;
    double z2;
    double root; // sqrt(z2 / z1): 1 exactly between equal impedances
    double mean; // sqrt(z1 z2): z1 exactly between equal impedances
};

// A position's element in the network from the values of its physical resistors: a balanced
// position's two resistors lie in series around the loop.
PadValues ElementValues(const TopologyInfo &info, const PadValues &resistor_ohms);

// The pad's chain matrix from each position's element value, arms multiplied input first.
Abcd PadMatrix(const Shape &shape, const PadValues &element_ohms);

// What the source sees and what reaches the load.
struct PortFigures {
    double loss_db;           // transducer loss: available over delivered power, in dB
    double zin_ohms;          // input impedance with the output loaded by z2
    double zout_ohms;         // output impedance with the input driven from z1
    double return_loss_in_db; // -20 log10 |Γ| at each port; +inf where Γ is 0
    double return_loss_out_db;
    double vswr_in; // (1 + |Γ|) / (1 - |Γ|)
    double vswr_out;
};

PortFigures Terminate(const Abcd &m, const Ports &ports);

// 10^(loss / 20) alone: it rises with the loss and compares without logarithms.
double VoltageRatio(const Abcd &m, const Ports &ports);

// Power in each physical resistor (a balanced position's two alike), position by position,
// for one watt available from the source.
PadValues DissipationPerWatt(const TopologyInfo &info, const Shape &shape,
                             const PadValues &resistor_ohms, const Ports &ports);

// Watts from dBm: 10^((dBm - 30) / 10).
double DbmToWatts(double dbm);
