#pragma once

// Standard-value attenuator pads: the buildable choices of parts nearest an ideal pad of any
// topology, ranked by what they really do between the source and the load.
//
// Plain C++, no Qt, no exceptions out of these functions, no text: a rejected request comes
// back as a PadProblem, the code and the numbers that explain it, for the window and the
// command line to word (padtext.h). Resistances in ohms, losses in dB as positive numbers.

#include "calc/eseries.h"
#include "calc/topology.h"
#include "calc/twoport.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// How a position's value is built from parts of one series.
enum class PartsMode { Single, Series, Parallel };

// "single", "series", "parallel".
const char *PartsModeName(PartsMode mode);

// One resistor of a position built from one standard part, or from two (possibly equal) in
// series or in parallel. The first part is the one nearest the combined value: the larger in
// series, the smaller in parallel (47 Ω + 2.2 Ω, 100 Ω ∥ 1 kΩ).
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
// the one whose first part is nearest the value, then series before parallel. In E12, 60 Ω is
// 33 + 27 rather than 100 ∥ 150 or 120 ∥ 120, and 20 Ω is 22 ∥ 220 rather than 10 + 10.
std::vector<PositionValue> PositionCandidates(double ideal_ohms, ESeries series, bool pairs);

struct PadRequest {
    Topology topology = Topology::Pi;
    double z1 = 50.0;         // source impedance
    std::optional<double> z2; // load impedance; unset: z1
    // Wanted loss, above 0 (callers read -10 as 10); unused where the impedances set it (the
    // minimum-loss pad).
    double loss_db = 10.0;
    ESeries series = kDefaultSeries;
    bool pairs = false; // allow two parts in series or parallel per resistor
    // Mirrored positions (R1 and R3 of a pi or T pad) take the same parts: the classic
    // symmetric pad. Otherwise every position is searched on its own.
    bool symmetric = false;
    // Of every physical part, above 0 and below 100; unset: SeriesTolerancePct(series).
    std::optional<double> tolerance_pct;
    // Power available from the source, in watts (DbmToWatts converts); unset: no dissipation.
    std::optional<double> power_w;
    std::size_t top = 10; // how many choices to return, at least 1

    double LoadOhms() const { return z2.value_or(z1); }
    // Every field: a cache keyed on a request stays right when a field is added here.
    bool operator==(const PadRequest &o) const {
        return topology == o.topology && z1 == o.z1 && z2 == o.z2 && loss_db == o.loss_db &&
               series == o.series && pairs == o.pairs && symmetric == o.symmetric &&
               tolerance_pct == o.tolerance_pct && power_w == o.power_w && top == o.top;
    }
    bool operator!=(const PadRequest &o) const { return !(*this == o); }
};

// One buildable pad and what it does between the source and the load.
struct PadChoice {
    // Position by position; a balanced position's two resistors are built alike.
    std::array<PositionValue, kMaxPositions> positions{};
    double loss_db = 0.0;           // transducer loss
    double loss_error_db = 0.0;     // loss_db - the loss designed for
    double zin_ohms = 0.0;          // input impedance, output loaded
    double zout_ohms = 0.0;         // output impedance, input driven from the source
    double return_loss_in_db = 0.0; // +inf for a perfect match
    double return_loss_out_db = 0.0;
    double vswr_in = 1.0;
    double vswr_out = 1.0;
    // Lowest and highest loss over every corner of the tolerance box, each physical part off
    // by +/- the tolerance on its own.
    double loss_min_db = 0.0;
    double loss_max_db = 0.0;
    // At 290 K, driven from the source impedance: 1 / available gain. The loss, for a pad
    // matched at its output.
    double noise_figure_db = 0.0;
    // Watts in each physical resistor (a balanced position's two alike), a resistor's parts
    // together. Set when power was asked for.
    std::optional<PadValues> dissipation_w;

    // Takes the loss, both impedances, return losses and VSWRs of the network model.
    void SetFigures(const PortFigures &f);
    double WorseReturnLossDb() const;
    // Physical parts of the whole pad.
    int PartCount(const TopologyInfo &info) const;
};

enum class PadError {
    None,
    BadImpedance,         // Z1 not a finite number above 0
    BadLoadImpedance,     // Z2 not a finite number above 0
    BadLoss,              // loss not a finite number above 0
    BadTolerance,         // tolerance not finite, or not above 0 and below 100
    BadPower,             // power not a finite number above 0
    BadCount,             // top is 0
    BadResistor,          // AnalysePad: a resistor not a finite number above 0
    UncomputableResistor, // AnalysePad: values too far apart for a double
    LossTooSmall,         // an ideal value leaves 1 Ω..10 MΩ; a larger loss would fit
    LossTooLarge,         // an ideal value leaves 1 Ω..10 MΩ; a smaller loss would fit
    NoPadForImpedance,    // no loss keeps every ideal value within 1 Ω..10 MΩ
    LossBelowMinimum,     // Z1 and Z2 differ by more than this loss can match
    ImpedancesMustMatch,  // the topology is for equal impedances only (bridged-T)
    ImpedancesMustDiffer, // the topology is for different impedances only (minimum loss)
};

// Why a request was turned down, with the numbers that explain it.
struct PadProblem {
    PadError error = PadError::None;
    // LossTooSmall, LossTooLarge: the position whose ideal value leaves the range, whether it
    // would be above 10 MΩ (else below 1 Ω), and its value where the design gives one.
    std::size_t position = 0;
    bool above = false;
    std::optional<double> ohms;
    // LossTooSmall, LossTooLarge, NoPadForImpedance: the losses that fit (lo > hi: none).
    LossSpan fits = {0.0, 0.0};
    // LossBelowMinimum: the least loss the impedances allow.
    double min_loss_db = 0.0;
};

struct PadSearch {
    PadProblem problem;
    // The loss the pad is designed for: the one asked for, or the least loss of a minimum-loss
    // pad. Set once the request is checked.
    double loss_db = 0.0;
    // The least loss the impedances allow, where they differ.
    std::optional<double> min_loss_db;
    // Each position's ideal value: on success, and with LossTooSmall or LossTooLarge where the
    // design gives values above 0.
    std::optional<PadValues> ideal;
    double tolerance_pct = 0.0;     // the tolerance used
    std::vector<PadChoice> choices; // best first, at most request.top
    bool ok() const { return problem.error == PadError::None; }
};

// Every candidate of each position with every candidate of every other (PositionCandidates),
// measured and ranked by RankChoices. A far-off combination can hit the loss and still be a
// poor pad; keeping to the candidates keeps the choices near the ideal pad.
PadSearch FindStandardPads(const PadRequest &request);

// What FindStandardPads settles before it tries any parts: the request checked, the loss
// designed for, the ideal values and the tolerance; no choices. Other searches start here.
PadSearch PreparePadSearch(const PadRequest &request);
// A pad of the given parts measured as FindStandardPads measures its choices, against the
// loss of `search` (from PreparePadSearch of the same request).
PadChoice MeasurePadChoice(const PadRequest &request, const PadSearch &search,
                           const std::array<PositionValue, kMaxPositions> &positions);

// A worse return loss of 20 dB or more ranks first; one that is 20 dB in exact arithmetic but
// rounds a little below (|Γ| = 1/10 exactly) counts too. Within each of the two groups, again
// and again: among the remaining choices whose |loss error| is within kLossWindowDb of the
// smallest remaining |loss error|, the one with the highest worse return loss; ties go to
// fewer parts, then the lower shunt values, then the lower series and bridge values. Keeps
// the first `top`.
constexpr double kGoodReturnLossDb = 20.0;
constexpr double kReturnLossMarginDb = 1e-9;
constexpr double kLossWindowDb = 0.001;
bool IsGoodMatch(const PadChoice &choice);
// Positions in the order ties between equally good choices are broken: shunts, then series,
// then bridges; the lower value first.
std::array<std::size_t, kMaxPositions> TieOrder(const TopologyInfo &info);
std::vector<PadChoice> RankChoices(std::vector<PadChoice> choices, Topology topology,
                                   std::size_t top);

struct PadAnalysis {
    PadProblem problem;
    PortFigures figures{};
    bool ok() const { return problem.error == PadError::None; }
};

// The figures of a pad with the given value of every physical resistor (any positive values),
// between a source of z1 and a load of z2.
PadAnalysis AnalysePad(Topology topology, double z1, double z2, const PadValues &resistor_ohms);
