#pragma once

// Designing a pad for a band: the engineer's requirement, a loss within a tolerance and a least
// return loss at both ports at every frequency of a sweep, for the pad built from its parts with
// the case's parasitics; the builds that meet it with the fewest parts, ranked; and the
// continuous values that do best over the band (the band ideal).
//
// Plain C++, no Qt, no text: problems come back as data, as PadProblem does. Losses and return
// losses in dB, frequencies in Hz.

#include "calc/ladder.h"
#include "calc/rfmodel.h"
#include "calc/stdvalues.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

// What the pad must do at every frequency of the band.
struct BandRequirement {
    double loss_tolerance_db = 0.5;   // ΔL: |loss(f) - L| <= ΔL
    double min_return_loss_db = 20.0; // RLmin, at both ports
    bool operator==(const BandRequirement &o) const {
        return loss_tolerance_db == o.loss_tolerance_db &&
               min_return_loss_db == o.min_return_loss_db;
    }
    bool operator!=(const BandRequirement &o) const { return !(*this == o); }
};

// The sweep the requirement holds over and the parts' parasitics (all zero: ideal parts, which
// give the DC figures at every frequency).
struct Band {
    Sweep sweep;
    Parasitics parasitics;
    bool IdealParts() const { return parasitics == Parasitics{}; }
    bool operator==(const Band &o) const { return sweep == o.sweep && parasitics == o.parasitics; }
    bool operator!=(const Band &o) const { return !(*this == o); }
};

// What a user can mean: past these no pad is told from another by 0.01 dB.
constexpr double kMaxLossToleranceDb = 100.0;
constexpr double kMaxMinReturnLossDb = 200.0;

enum class BandError {
    None,
    BadLossTolerance, // ΔL not a number above 0 and at most kMaxLossToleranceDb
    BadMinReturnLoss, // RLmin not a number above 0 and at most kMaxMinReturnLossDb
    BadSweep,         // see sweep (a stop above kMaxFrequencyHz included)
    BadParasitics,    // Ls, Cp or Cg not within 0..kMaxLsH, kMaxCapacitanceF
    BadYieldBuilds,   // not a whole number from 1 to kMaxYieldBuilds
};

struct BandProblem {
    BandError error = BandError::None;
    SweepError sweep = SweepError::None; // with BadSweep
    bool ok() const { return error == BandError::None; }
};

constexpr std::size_t kDefaultYieldBuilds = 1000;
constexpr std::size_t kMaxYieldBuilds = 1000000;

BandProblem CheckRequirement(const BandRequirement &requirement);
BandProblem CheckBand(const Band &band);
BandProblem CheckYieldBuilds(double builds);

// What a pad's figures over the band are held against.
struct BandTarget {
    double loss_db = 0.0; // L; the least loss Lmin for the minimum-loss pad
    // The minimum-loss pad: only loss(f) <= Lmin + ΔL is asked, its loss falls below Lmin
    // only by mismatch.
    bool loss_ceiling = false;
    BandRequirement requirement;
};

// A frequency passes when its shortfall is at most this: a pad exactly on a limit meets it,
// though its figures may round a little past.
constexpr double kBandMarginDb = 1e-9;

// What a pad does over the band.
struct BandFigures {
    double loss_min_db = 0.0;
    double loss_max_db = 0.0;
    // The largest |loss - L|; for the minimum-loss pad the largest loss - Lmin.
    double loss_error_max_db = 0.0;
    double return_loss_in_min_db = 0.0;
    double return_loss_out_min_db = 0.0;
    bool meets = false;
    // 0 when it meets; else the largest over the band of max(|loss - L| - ΔL, RLmin - RLin,
    // RLmin - RLout) (loss - Lmin - ΔL for the minimum-loss pad).
    double miss_db = 0.0;
    // The highest frequency of the sweep up to which every frequency from the start passes;
    // nothing when the start fails.
    std::optional<double> fmax_hz;
    int parts = 0; // physical parts: a balanced position counts both lines, a pair two

    double WorseReturnLossDb() const;
};

// Band figures gathered frequency by frequency, in sweep order.
class BandTally {
public:
    explicit BandTally(const BandTarget &target);
    void Add(double f_hz, const PadPowers &p);
    // Ideal parts: the one frequency added stands for every other up to last_hz.
    void Extend(double last_hz);
    BandFigures Figures(int parts) const;

private:
    BandTarget target_;
    std::size_t count_ = 0;
    bool failed_ = false;
    BandFigures f_;
};

// From the S-parameters of rfmodel's nodal analysis (PadSweep), for checking the rest.
BandFigures BandFiguresOf(const std::vector<SParameters> &sweep, const BandTarget &target,
                          int parts);
// By the chain matrices of `ladder`, at every frequency given (at the first only, with ideal
// parts).
BandFigures EvaluateBand(const PadLadder &ladder,
                         const std::array<PositionValue, kMaxPositions> &positions,
                         const std::vector<double> &f_hz, const BandTarget &target, int parts);

// A choice with its figures over the band.
struct BandChoice : PadChoice {
    BandFigures band;
    // Between equal impedances: its mirror image (R1 and R3 exchanged; for the bridged-T, R1
    // and R2), a different build with the same figures with the ports exchanged, is listed
    // as this one.
    bool reversible = false;
    std::optional<double> yield_pct; // set by AddYield
};

// The ranking of choices with band figures (from one request), best first, at most `top`:
// 1. those that meet, by parts, fewest first. Within a group, again and again: among the
//    remaining whose loss_error_max_db is within kBandWindowDb of the group's smallest, the
//    one with the highest worse return loss. For the minimum-loss pad instead: among those
//    whose worse return loss is within kBandWindowDb of the highest, the lowest loss_max_db.
// 2. then those that miss: among the remaining whose miss_db is within kBandWindowDb of the
//    smallest, the fewest parts, then the highest worse return loss.
// Ties go to the smaller loss error or miss, then the lower shunt values, then the lower series
// and bridge values. With `mirrors` (equal impedances) a choice takes its mirror image's place
// and is marked reversible.
constexpr double kBandWindowDb = 0.01;
std::vector<BandChoice> RankBandChoices(std::vector<BandChoice> choices, Topology topology,
                                        bool mirrors, std::size_t top);

// A position's values for the band search: PositionCandidates around the DC ideal and around
// the band ideal, ascending, each value once.
std::vector<PositionValue> BandCandidates(double ideal_ohms, std::optional<double> band_ideal_ohms,
                                          ESeries series, bool pairs);

struct BandSearch {
    // PreparePadSearch's: the problem with the request, the loss, the DC ideal, the
    // tolerance. Its choices stay empty.
    PadSearch design;
    BandProblem band_problem;
    BandTarget target;
    std::vector<double> f_hz; // the sweep's frequencies
    // The continuous values with the least miss_db over the band, or where several meet, the
    // greatest worse return loss; nothing with ideal parts.
    std::optional<PadValues> band_ideal;
    // Of the DC ideal and of the band ideal.
    std::optional<BandFigures> ideal_band;
    std::optional<BandFigures> band_ideal_band;
    std::vector<BandChoice> choices; // RankBandChoices, at most request.top
    bool ok() const { return design.ok() && band_problem.ok(); }
};

// Every combination of the positions' BandCandidates (mirrored positions alike with
// request.symmetric), ranked by RankBandChoices on the figures over the full sweep. Most
// combinations are set aside on a few frequencies, where those already show that they cannot
// be listed; the listed figures are the full sweep's.
BandSearch FindBandPads(const PadRequest &request, const Band &band,
                        const BandRequirement &requirement);

// Every combination FindBandPads looks at, measured over the whole sweep and ranked, none set
// aside: what it must list, for checking it. `search` is FindBandPads's of the same request.
std::vector<BandChoice> RankEveryCombination(const PadRequest &request, const Band &band,
                                             const BandSearch &search);

// The chain-matrix model of the request's pad in the band.
PadLadder LadderOf(const PadRequest &request, const Band &band);
