// The band search on arbitrary requirements and bands. Nothing escapes as an exception; a bad
// requirement or band is reported and lists nothing. For every listed choice, meets, miss_db
// and fmax_hz agree with its figures, and the figures with rfmodel's nodal analysis of the pad
// as built; where the combinations are few, the list is what measuring every one of them and
// ranking gives.
//
// The first byte picks the topology, the series, pairs and a symmetric search; the second the
// case size (or parasitics of its own), how many choices, the points and a linear sweep. Then
// come the load impedance, the loss, ΔL, RLmin, the start, the span and three parasitics, eight
// bytes each: taken as they are (any double, NaN included) when the byte's top bit is set,
// otherwise mapped onto a log scale where pads exist.
#include "calc/band.h"
#include "fuzz/fuzzcheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

double LogScale(std::uint64_t bits, double lo, double hi) {
    const double u = double(bits >> 11) / double(std::uint64_t(1) << 53);
    return std::pow(10.0, lo + (hi - lo) * u);
}

// The largest shortfall the figures show.
double Shortfall(const BandFigures &f, const BandTarget &t) {
    const BandRequirement &r = t.requirement;
    return std::max({f.loss_error_max_db - r.loss_tolerance_db,
                     r.min_return_loss_db - f.return_loss_in_min_db,
                     r.min_return_loss_db - f.return_loss_out_min_db});
}

void CheckFigures(const BandFigures &f, const BandSearch &s) {
    const BandTarget &t = s.target;
    const double shortfall = Shortfall(f, t);
    FUZZ_CHECK(f.meets == (shortfall <= kBandMarginDb), "meets %d, shortfall %g", f.meets,
               shortfall);
    FUZZ_CHECK(f.miss_db == (f.meets ? 0.0 : shortfall), "miss %g, shortfall %g", f.miss_db,
               shortfall);
    const double error = t.loss_ceiling
                             ? f.loss_max_db - t.loss_db
                             : std::max(f.loss_max_db - t.loss_db, t.loss_db - f.loss_min_db);
    FUZZ_CHECK(f.loss_error_max_db == error, "loss error %g for %g..%g", f.loss_error_max_db,
               f.loss_min_db, f.loss_max_db);
    FUZZ_CHECK(f.loss_min_db <= f.loss_max_db, "loss %g..%g", f.loss_min_db, f.loss_max_db);
    if (f.meets)
        FUZZ_CHECK(f.fmax_hz && *f.fmax_hz == s.f_hz.back(), "meets, fmax not the stop");
    if (f.fmax_hz) {
        FUZZ_CHECK(std::find(s.f_hz.begin(), s.f_hz.end(), *f.fmax_hz) != s.f_hz.end(),
                   "fmax %g not a frequency of the sweep", *f.fmax_hz);
        FUZZ_CHECK(f.meets || *f.fmax_hz < s.f_hz.back(), "misses, fmax the stop");
    }
}

// Against the nodal analysis: the same figures; the same verdicts, unless some frequency lies
// so close to a limit that the two models' roundings may part.
void CheckAgainstNodes(const PadRequest &q, const Band &band, const BandSearch &s,
                       const BandChoice &c) {
    // Far below 1 Hz the nodal analysis of a balanced pad with Cg has a plane node that a
    // double hardly ties down: there the pad is at DC, and its DC figures are the check.
    if (s.f_hz.back() < 1.0) {
        const auto close = [](double a, double b) {
            return a == b || std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
        };
        FUZZ_CHECK(close(c.band.loss_min_db, c.loss_db) && close(c.band.loss_max_db, c.loss_db),
                   "loss %g..%g below 1 Hz, %g at DC", c.band.loss_min_db, c.band.loss_max_db,
                   c.loss_db);
        if (std::min(c.return_loss_in_db, c.return_loss_out_db) < 150.0)
            FUZZ_CHECK(close(c.band.return_loss_in_min_db, c.return_loss_in_db) &&
                           close(c.band.return_loss_out_min_db, c.return_loss_out_db),
                       "return loss %g/%g below 1 Hz, %g/%g at DC", c.band.return_loss_in_min_db,
                       c.band.return_loss_out_min_db, c.return_loss_in_db, c.return_loss_out_db);
        return;
    }
    BuiltPad pad;
    pad.topology = q.topology;
    pad.z1 = q.z1;
    pad.z2 = q.LoadOhms();
    pad.positions = c.positions;
    pad.parasitics = band.parasitics;
    std::vector<SParameters> sweep = PadSweep(pad, s.f_hz);
    // A Cg of a few hundred decades below a picofarad leaves the nodal analysis a plane node
    // that no double ties down; it carries nothing, and the pad is that without it.
    if (pad.parasitics.cg_f < 1e-200 &&
        std::any_of(sweep.begin(), sweep.end(),
                    [](const SParameters &x) { return !std::isfinite(std::norm(x.s21)); })) {
        pad.parasitics.cg_f = 0.0;
        sweep = PadSweep(pad, s.f_hz);
    }
    const BandFigures n = BandFiguresOf(sweep, s.target, c.band.parts);
    const auto near = [](double a, double b, double tolerance) {
        return a == b || std::fabs(a - b) <= tolerance * std::max(1.0, std::fabs(b));
    };
    // Losses to a part in 10^9 of their size; return losses, where a near match leaves few
    // digits, to a part in 10^6.
    FUZZ_CHECK(near(c.band.loss_min_db, n.loss_min_db, 1e-9) &&
                   near(c.band.loss_max_db, n.loss_max_db, 1e-9),
               "loss %g..%g, nodes %g..%g", c.band.loss_min_db, c.band.loss_max_db, n.loss_min_db,
               n.loss_max_db);
    const bool deep = std::min(n.return_loss_in_min_db, n.return_loss_out_min_db) > 150.0;
    if (!deep)
        FUZZ_CHECK(near(c.band.return_loss_in_min_db, n.return_loss_in_min_db, 1e-6) &&
                       near(c.band.return_loss_out_min_db, n.return_loss_out_min_db, 1e-6),
                   "return loss %g/%g, nodes %g/%g", c.band.return_loss_in_min_db,
                   c.band.return_loss_out_min_db, n.return_loss_in_min_db,
                   n.return_loss_out_min_db);
    bool borderline = deep;
    const BandRequirement &r = s.target.requirement;
    for (const SParameters &x : sweep) {
        const double loss = -10.0 * std::log10(std::norm(x.s21));
        const double error =
            s.target.loss_ceiling ? loss - s.target.loss_db : std::fabs(loss - s.target.loss_db);
        const double shortfall =
            std::max({error - r.loss_tolerance_db,
                      r.min_return_loss_db + 10.0 * std::log10(std::norm(x.s11)),
                      r.min_return_loss_db + 10.0 * std::log10(std::norm(x.s22))});
        borderline = borderline || std::fabs(shortfall - kBandMarginDb) < 1e-6;
    }
    if (!borderline) {
        FUZZ_CHECK(c.band.meets == n.meets, "meets %d, nodes %d", c.band.meets, n.meets);
        FUZZ_CHECK(c.band.fmax_hz == n.fmax_hz, "fmax differs from the nodes'");
    }
}

// Every combination measured and ranked, where there are few.
void CheckAgainstEveryCombination(const PadRequest &q, const Band &band, const BandSearch &s) {
    const TopologyInfo &info = Describe(q.topology);
    std::array<std::vector<PositionValue>, kMaxPositions> cand;
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < info.count; ++i) {
        cand[i] =
            BandCandidates((*s.design.ideal)[i],
                           s.band_ideal ? std::optional<double>((*s.band_ideal)[i]) : std::nullopt,
                           q.series, q.pairs);
        combinations *= cand[i].size();
    }
    if (combinations > 3000 || s.f_hz.size() > 21)
        return;
    const std::vector<BandChoice> want = RankEveryCombination(q, band, s);
    FUZZ_CHECK(want.size() == s.choices.size(), "%zu listed, %zu by measuring every one",
               s.choices.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) {
        for (std::size_t i = 0; i < info.count; ++i)
            FUZZ_CHECK(want[k].positions[i].ohms == s.choices[k].positions[i].ohms,
                       "rank %zu: R%zu %g, by measuring every one %g", k + 1, i + 1,
                       s.choices[k].positions[i].ohms, want[k].positions[i].ohms);
        FUZZ_CHECK(want[k].reversible == s.choices[k].reversible, "rank %zu reversible", k + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    constexpr std::size_t kWords = 9;
    if (size < 2 + 8 * kWords)
        return 0;
    double x[kWords];
    bool raw[kWords];
    static constexpr double lo[kWords] = {0.5, -1, -3, -1, 3, 0.01, -12, -16, -16};
    static constexpr double hi[kWords] = {3.5, 2, 1, 2, 10, 3, -8, -12, -12};
    for (std::size_t i = 0; i < kWords; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, data + 2 + 8 * i, 8);
        raw[i] = data[2 + 8 * i] & 0x80;
        if (raw[i])
            std::memcpy(&x[i], &bits, 8);
        else
            x[i] = LogScale(bits, lo[i], hi[i]);
    }
    const std::uint8_t mode = data[0], more = data[1];

    PadRequest q;
    q.topology = kAllTopologies[mode % kTopologyCount];
    q.series = kAllSeries[(mode / kTopologyCount) % kSeriesCount];
    q.pairs = mode & 0x40;
    q.symmetric = mode & 0x80;
    q.z1 = 50.0;
    // Equal impedances half the time: mirror images only show there.
    q.z2 = (more & 0x80) ? 50.0 : x[0];
    q.loss_db = x[1];
    q.top = 1 + more % 12;
    const BandRequirement requirement{x[2], x[3]};
    Band band;
    const std::size_t kind = (more >> 4) % 7;
    if (kind > 0 && kind <= std::size(kAllCaseSizes))
        band.parasitics = DescribeCase(kAllCaseSizes[kind - 1]).parasitics;
    else if (kind > std::size(kAllCaseSizes))
        band.parasitics = {x[6], x[7], x[8]};
    band.sweep.start_hz = x[4];
    band.sweep.stop_hz = x[4] * x[5];
    band.sweep.points = 2 + (more >> 2) % 4 * 6;
    band.sweep.logarithmic = !(more & 0x2);

    BandSearch s;
    try {
        s = FindBandPads(q, band, requirement);
    } catch (...) {
        FUZZ_CHECK(false, "FindBandPads threw");
    }
    const bool goodRequirement =
        requirement.loss_tolerance_db > 0 && requirement.loss_tolerance_db <= kMaxLossToleranceDb &&
        requirement.min_return_loss_db > 0 && requirement.min_return_loss_db <= kMaxMinReturnLossDb;
    if (!s.design.ok())
        FUZZ_CHECK(s.choices.empty(), "choices beside a problem with the request");
    else if (!goodRequirement)
        FUZZ_CHECK(!s.band_problem.ok(), "a bad requirement accepted: %g, %g",
                   requirement.loss_tolerance_db, requirement.min_return_loss_db);
    if (!s.ok()) {
        FUZZ_CHECK(s.choices.empty(), "choices beside a problem");
        return 0;
    }
    FUZZ_CHECK(!s.choices.empty() && s.choices.size() <= q.top, "%zu choices for top %zu",
               s.choices.size(), q.top);
    FUZZ_CHECK(s.band_ideal.has_value() != band.IdealParts(), "a band ideal with ideal parts");
    const TopologyInfo &info = Describe(q.topology);
    for (const BandChoice &c : s.choices) {
        FUZZ_CHECK(c.band.parts == c.PartCount(info), "parts %d", c.band.parts);
        FUZZ_CHECK(!c.reversible || q.z1 == q.LoadOhms(), "reversible between %g and %g", q.z1,
                   q.LoadOhms());
        CheckFigures(c.band, s);
        CheckAgainstNodes(q, band, s, c);
    }
    CheckAgainstEveryCombination(q, band, s);
    return 0;
}
