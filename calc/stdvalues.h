#pragma once

// Standard-value attenuator pads: the buildable choices of parts nearest an ideal pi or T pad,
// ranked by what they really do between a source and a load of the line impedance.
//
// Plain C++, no Qt, no exceptions out of these functions: bad input comes back as an error code
// with an English message. Resistances in ohms, losses in dB as positive numbers, texts UTF-8.

#include "calc/eseries.h"
#include "calc/padnetwork.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// How a position's value is built from parts of one series.
enum class PartsMode { Single, Series, Parallel };

// "single", "series", "parallel".
const char *PartsModeName(PartsMode mode);

// One position of the pad built from one standard part, or from two (possibly equal) in series
// or in parallel. The first part is the one nearest the combined value: the larger in series,
// the smaller in parallel (47 Ω + 2.2 Ω, 100 Ω ∥ 1 kΩ).
struct PositionValue {
    PartsMode mode = PartsMode::Single;
    double ohms = 0.0;             // the combined value
    std::array<double, 2> parts{}; // parts[1] is 0 for a single part
    int PartCount() const { return mode == PartsMode::Single ? 1 : 2; }
};

// The values a position is tried with, ascending. From the achievable values (single parts
// only, or with pairs also every sum and parallel combination of two parts of the series):
// the nearest distinct ones strictly below the ideal and the nearest at or above it, two on
// each side for single parts, four with pairs; fewer where the series runs out. Parts lie in
// 1 Ω..10 MΩ; a pair's value may lie outside (10 MΩ + 1 Ω, 1 Ω ∥ 1 Ω).
// Where several builds give exactly the same value, one stands for it: the fewest parts, then
// the one whose first part is nearest the value (68 + 2.2 rather than 47 + 23.2, 100 ∥ 1k
// rather than 110 ∥ 550 ...), then series before parallel.
std::vector<PositionValue> PositionCandidates(double ideal_ohms, ESeries series, bool pairs);

struct PadRequest {
    PadKind kind = PadKind::Pi;
    double z = 50.0;       // line impedance, source and load alike
    double loss_db = 10.0; // wanted loss, above 0 (callers read -10 as 10)
    ESeries series = ESeries::E24;
    bool pairs = false; // allow two parts in series or parallel per position
    // Of every physical part, above 0 and below 100; unset: SeriesTolerancePct(series).
    std::optional<double> tolerance_pct;
    // Power offered by a matched source, in watts (DbmToWatts converts); unset: no dissipation.
    std::optional<double> power_w;
    std::size_t top = 10; // how many choices to return, at least 1
};

// One buildable pad. In a pi pad the shunt value stands for both shunt resistors, in a T pad
// the series value for both series resistors; each resistor has parts of its own.
struct PadChoice {
    PositionValue shunt;
    PositionValue series;
    double loss_db = 0.0;        // insertion loss between source and load of Z
    double loss_error_db = 0.0;  // loss_db - wanted loss
    double zin_ohms = 0.0;       // input impedance, output terminated in Z
    double return_loss_db = 0.0; // +inf for a perfect match
    double vswr = 1.0;
    // Lowest and highest loss over every corner of the tolerance box, each physical part off
    // by +/- the tolerance on its own.
    double loss_min_db = 0.0;
    double loss_max_db = 0.0;
    // Per place, input to output (pi: input shunt, series, output shunt; T: input series,
    // shunt, output series), a place's parts together. Set when power was asked for.
    std::optional<PadDissipation> dissipation_w;
    // Physical parts of the whole pad.
    int PartCount(PadKind kind) const;
};

enum class PadError {
    None,
    BadImpedance,      // Z not a finite number above 0
    BadLoss,           // loss not a finite number above 0
    BadTolerance,      // tolerance not finite, or not above 0 and below 100
    BadPower,          // power not a finite number above 0
    BadCount,          // top is 0
    BadResistor,       // AnalysePad: a resistor not a finite number above 0
    LossTooSmall,      // an ideal value leaves 1 Ω..10 MΩ; a larger loss would fit
    LossTooLarge,      // an ideal value leaves 1 Ω..10 MΩ; a smaller loss would fit
    NoPadForImpedance, // no loss keeps every ideal value within 1 Ω..10 MΩ at this Z
};

struct PadSearch {
    PadError error = PadError::None;
    std::string message; // English, one sentence or two; empty when there is no error
    // Set when the inputs are valid numbers, even if they are out of range.
    double ideal_shunt = 0.0;
    double ideal_series = 0.0;
    double tolerance_pct = 0.0;     // the tolerance used
    std::vector<PadChoice> choices; // best first, at most request.top
    bool ok() const { return error == PadError::None; }
};

// Every shunt candidate with every series candidate (PositionCandidates), measured and ranked
// by RankChoices. A far-off combination can hit the loss and still be a poor pad; keeping to
// the candidates keeps the choices near the ideal pad.
PadSearch FindStandardPads(const PadRequest &request);

// Return loss of 20 dB or more ranks first. Within each of the two groups, again and again:
// among the remaining choices whose |loss error| is within kLossWindowDb of the smallest
// remaining |loss error|, the one with the highest return loss; ties go to fewer parts, then
// the lower shunt value, then the lower series value. Keeps the first `top`.
constexpr double kGoodReturnLossDb = 20.0;
constexpr double kLossWindowDb = 0.001;
std::vector<PadChoice> RankChoices(std::vector<PadChoice> choices, PadKind kind, std::size_t top);

struct PadAnalysis {
    PadError error = PadError::None;
    std::string message;
    PadFigures figures{};
    bool ok() const { return error == PadError::None; }
};

// The figures of a symmetric pad of the given shunt and series values (any positive values).
PadAnalysis AnalysePad(PadKind kind, double z, double shunt, double series);

// A resistance as parts lists write it, rounded to `digits` significant digits: "68 Ω",
// "1.5 kΩ", "2.2 MΩ", "0.5 Ω". Full stop as decimal point.
std::string FormatOhms(double ohms, int digits = 3);

// "68 Ω", "47 Ω + 2.2 Ω", "100 Ω ∥ 1 kΩ".
std::string FormatPosition(const PositionValue &value);
