#pragma once

// A built pad's physical parts, named as a schematic names them, and the parts list of them as
// CSV: what the KiCad schematic draws and what is bought for it carry the same references.
//
// Plain C++, no Qt.

#include "calc/rfmodel.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// One physical part: a pair is two parts, a balanced position one resistor in each line.
struct PadPart {
    std::string reference; // "R1", "R2", ...: position by position, then line, then part
    std::size_t position;  // of the topology's positions
    int resistor;          // of the position's resistors: 0, or 1 in the return line
    int part;              // of the resistor's parts
    double ohms;
    int a; // nodes of PadCircuitOf
    int b;
};

// Every part of the pad, in reference order. Where each position is one part, the references
// are the positions' own names (R1, R2, R3 of a π pad).
std::vector<PadPart> PadParts(const BuiltPad &pad);

// What every part of a pad is bought as.
struct PartFields {
    std::optional<CaseSize> case_size;   // none: ideal parts, no footprint
    std::optional<ESeries> series;       // none: values given by hand
    std::optional<double> tolerance_pct; // none: not known
};

// "1%", "0.5%"; empty where none is known.
std::string ToleranceText(const std::optional<double> &tolerance_pct);

// The parts list: a header, then one row per physical part: reference, the pad's position, the
// value as the schematic writes it, ohms, footprint, case, tolerance, series, rated power at
// 70 °C in W; with an input power (watts available from the source) also each part's watts
// and its load in % of its rating derated to `ambient_c`. Cells with a comma or a quote are
// quoted; a cell nothing is known for is empty.
std::string PartsListCsv(const BuiltPad &pad, const PartFields &fields,
                         std::optional<double> input_power_w = std::nullopt,
                         double ambient_c = kDefaultAmbientC);
