#pragma once

// Which pad and which case size suit a band: every topology that can be built between the
// request's impedances, with ideal parts and with each case size, designed for the band and
// held against the requirement.
//
// Plain C++, no Qt. A cell at a time, so that a window can fill its grid as results come.

#include "calc/band.h"

#include <cstddef>
#include <optional>
#include <vector>

struct AdviceRequest {
    // The impedances, the series, pairs and the tolerance; its topology and top are not used.
    PadRequest pad;
    // Without a loss only the minimum-loss pad joins (its impedances set its loss); with one,
    // every other pad built between the impedances.
    bool loss_given = true;
    Sweep sweep;
    BandRequirement requirement;
};

struct AdviceCell {
    Topology topology = Topology::Pi;
    std::optional<CaseSize> case_size; // nothing: ideal parts
};

// The grid, topology by topology in the order of the list, each with ideal parts first and
// then every case size.
std::vector<AdviceCell> AdviceCells(const AdviceRequest &request);

struct AdviceResult {
    AdviceCell cell;
    // Why there is no first choice: the pad cannot be designed for the request, or the band or
    // the requirement is bad.
    PadProblem problem;
    BandProblem band_problem;
    std::optional<BandChoice> first; // its band figures over the request's band
    bool meets = false;
    double miss_db = 0.0;
    // Of the first choice over the band extended to ten times the stop (ExtendedSweep).
    std::optional<double> fmax_hz;
    double extended_stop_hz = 0.0;
    bool ok() const { return first.has_value(); }
};

// The band extended to ten times its stop (no further than kMaxFrequencyHz) at the same
// points a decade; a linear sweep keeps its step. No more than kMaxSweepPoints.
Sweep ExtendedSweep(const Sweep &sweep);

AdviceResult AdviseCell(const AdviceRequest &request, const AdviceCell &cell);
std::vector<AdviceResult> Advise(const AdviceRequest &request);

// The cell to name when the request's own choice does not meet the requirement: of the case
// sizes (ideal parts are not built), one that meets with the highest fmax_hz, else the
// smallest miss; nothing where no cell has a choice.
std::optional<std::size_t> BestAdvice(const std::vector<AdviceResult> &results);
