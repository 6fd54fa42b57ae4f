/*
 * Builds the advice grid, designs each cell's pad for the request's band through FindBandPads, and
 * measures its first choice over a band ten times wider; BestAdvice then picks among the results.
 * AdviceCells fixes the order of the cells, AdviseCell works one cell on its own so that results
 * can be shown as they come, and Advise runs every cell in that order.
 */
#include "calc/advice.h"

#include <algorithm>
#include <cmath>

std::vector<AdviceCell> AdviceCells(const AdviceRequest &request) {
    std::vector<AdviceCell> cells;
    const double z1 = request.pad.z1, z2 = request.pad.LoadOhms();
    for (Topology t : kAllTopologies) {
        const TopologyInfo &info = Describe(t);
        // A topology whose fixed_loss equals loss_given is skipped, so a given loss drops the
        // minimum-loss pad and no loss keeps only it.
        if (info.fixed_loss == request.loss_given || !AdmitsImpedances(info, z1, z2))
            continue;
        cells.push_back({t, std::nullopt});
        for (CaseSize size : kAllCaseSizes)
            cells.push_back({t, size});
    }
    return cells;
}

Sweep ExtendedSweep(const Sweep &sweep) {
    Sweep s = sweep;
    s.stop_hz = std::min(10.0 * sweep.stop_hz, kMaxFrequencyHz);
    // An invalid or per-decade sweep, or a stop that cannot grow, returns the copy with only its
    // stop changed.
    if (CheckSweep(sweep) != SweepError::None || s.per_decade || !(s.stop_hz > sweep.stop_hz))
        return s;
    // Keeps the spacing: 101 log points from 1 kHz to 1 MHz extend to 10 MHz with
    // 100·log(10⁴)/log(10³) ≈ 133.3, rounded to 133, plus one gives 134 points.
    const double points = sweep.logarithmic
                              ? double(sweep.points - 1) * std::log(s.stop_hz / s.start_hz) /
                                    std::log(sweep.stop_hz / sweep.start_hz)
                              : double(sweep.points - 1) * (s.stop_hz - s.start_hz) /
                                    (sweep.stop_hz - sweep.start_hz);
    s.points = std::size_t(std::min(std::llround(points) + 1, (long long)kMaxSweepPoints));
    return s;
}

AdviceResult AdviseCell(const AdviceRequest &request, const AdviceCell &cell) {
    AdviceResult r;
    r.cell = cell;
    PadRequest q = request.pad;
    q.topology = cell.topology;
    // Only the first choice is used, so only one is asked for.
    q.top = 1;
    Band band;
    band.sweep = request.sweep;
    if (cell.case_size)
        band.parasitics = DescribeCase(*cell.case_size).parasitics;
    const BandSearch s = FindBandPads(q, band, request.requirement);
    r.problem = s.design.problem;
    r.band_problem = s.band_problem;
    const Sweep extended = ExtendedSweep(request.sweep);
    r.extended_stop_hz = extended.stop_hz;
    if (!s.ok() || s.choices.empty())
        return r;
    const BandChoice &c = s.choices.front();
    r.first = c;
    r.meets = c.band.meets;
    r.miss_db = c.band.miss_db;
    const BandFigures wide = EvaluateBand(LadderOf(q, band), c.positions,
                                          SweepFrequencies(extended), s.target, c.band.parts);
    r.fmax_hz = wide.fmax_hz;
    return r;
}

std::vector<AdviceResult> Advise(const AdviceRequest &request) {
    std::vector<AdviceResult> results;
    for (const AdviceCell &cell : AdviceCells(request))
        results.push_back(AdviseCell(request, cell));
    return results;
}

std::optional<std::size_t> BestAdvice(const std::vector<AdviceResult> &results) {
    std::optional<std::size_t> best;
    const auto better = [](const AdviceResult &a, const AdviceResult &b) {
        // Meeting beats missing; among cells that meet, a missing fmax counts as 0.
        if (a.meets != b.meets)
            return a.meets;
        if (a.meets)
            return a.fmax_hz.value_or(0.0) > b.fmax_hz.value_or(0.0);
        return a.miss_db < b.miss_db;
    };
    for (std::size_t i = 0; i < results.size(); ++i) {
        const AdviceResult &r = results[i];
        // Ideal-part cells and failed cells are skipped; since `better` is strict, a tie keeps the
        // earlier index.
        if (!r.ok() || !r.cell.case_size)
            continue;
        if (!best || better(r, results[*best]))
            best = i;
    }
    return best;
}
