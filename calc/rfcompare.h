#pragma once

// A measured pad beside its model: at each frequency of the measurement, the loss and the
// return loss at both ports as the model gives them and as measured, on the measurement's
// references, and where they differ most.
//
// Plain C++, no Qt. Losses in dB as positive numbers.

#include "calc/padtext.h"
#include "calc/rfmodel.h"
#include "calc/touchstone.h"

#include <array>
#include <string>
#include <vector>

// -20 log10 |S21|, |S11| and |S22|; a perfect match's return loss is +inf.
struct PortLosses {
    double loss_db = 0.0;
    double return_loss_in_db = 0.0;
    double return_loss_out_db = 0.0;
};
PortLosses LossesOf(const SParameters &s);

struct ComparedPoint {
    double f_hz = 0.0;
    PortLosses model;
    PortLosses measured;
    // Measured less modelled: positive where the measurement loses more (or, for a return
    // loss, matches better). 0 where both are infinite, ±inf where one is.
    PortLosses difference;
};

// Where a figure differs most: the difference with its sign, and its frequency.
struct WorstDifference {
    double difference_db = 0.0;
    double f_hz = 0.0;
};

struct Comparison {
    std::array<double, 2> reference_ohms{50.0, 50.0}; // the measurement's, on which both are
    std::vector<ComparedPoint> points;                // one for each measured frequency
    WorstDifference loss;
    WorstDifference return_loss_in;
    WorstDifference return_loss_out;
};

// The pad as built (its parasitics as given) between the measurement's references.
Comparison CompareWithModel(const BuiltPad &pad, const Network &measured);

// "Loss: at most 0.35 dB more than the model (at 5.9 GHz)", one line for each figure.
std::vector<std::string> DescribeComparison(const Comparison &comparison,
                                            const Translate &translate = {});
