#include "calc/stdvalues.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

__extension__ typedef unsigned __int128 Wide;

// A build of a position in hundredths of an ohm: a is the first part, b the second (0 alone).
// Its value is num / den exactly, so equal values are found without rounding.
struct Build {
    std::int64_t a = 0;
    std::int64_t b = 0;
    PartsMode mode = PartsMode::Single;
    std::uint64_t num = 0;
    std::uint64_t den = 1;
    double ohms = 0.0;
};

// a * b stays below 2^63: parts are at most 10^9 hundredths.
Build MakeBuild(std::int64_t a, std::int64_t b, PartsMode mode) {
    Build c;
    c.a = a;
    c.b = b;
    c.mode = mode;
    if (mode == PartsMode::Parallel) {
        c.num = static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b);
        c.den = static_cast<std::uint64_t>(a + b);
        c.ohms = static_cast<double>(static_cast<long double>(c.num) /
                                     (static_cast<long double>(c.den) * 100.0L));
    } else {
        c.num = static_cast<std::uint64_t>(a + b);
        c.ohms = HundredthsToOhms(a + b);
    }
    return c;
}

// Sign of x/y - u/v.
int CompareFractions(std::uint64_t x, std::uint64_t y, std::uint64_t u, std::uint64_t v) {
    const Wide l = static_cast<Wide>(x) * v;
    const Wide r = static_cast<Wide>(u) * y;
    return l < r ? -1 : (l > r ? 1 : 0);
}

int CompareValues(const Build &p, const Build &q) {
    return CompareFractions(p.num, p.den, q.num, q.den);
}

// How far the first part is from the value: b in series, a - a∥b = a² / (a + b) in parallel.
void TrimFraction(const Build &c, std::uint64_t &num, std::uint64_t &den) {
    const auto a = static_cast<std::uint64_t>(c.a);
    const auto b = static_cast<std::uint64_t>(c.b);
    num = c.mode == PartsMode::Series ? b : (c.mode == PartsMode::Parallel ? a * a : 0);
    den = c.mode == PartsMode::Parallel ? a + b : 1;
}

// Of two builds of the same value, the one that stands for it.
bool Preferred(const Build &p, const Build &q) {
    const int pParts = p.mode == PartsMode::Single ? 1 : 2;
    const int qParts = q.mode == PartsMode::Single ? 1 : 2;
    if (pParts != qParts)
        return pParts < qParts;
    std::uint64_t pn, pd, qn, qd;
    TrimFraction(p, pn, pd);
    TrimFraction(q, qn, qd);
    const int trim = CompareFractions(pn, pd, qn, qd);
    if (trim != 0)
        return trim < 0;
    return p.mode == PartsMode::Series && q.mode == PartsMode::Parallel;
}

// The k distinct values nearest the ideal on one side, nearest first.
class NearestSide {
public:
    NearestSide(bool below, std::size_t k) : below_(below), k_(k) { items_.reserve(k + 1); }

    void Offer(const Build &c) {
        std::size_t at = 0;
        for (; at < items_.size(); ++at) {
            const int cmp = CompareValues(c, items_[at]);
            if (cmp == 0) {
                if (Preferred(c, items_[at]))
                    items_[at] = c;
                return;
            }
            if (below_ ? cmp > 0 : cmp < 0)
                break;
        }
        if (at >= k_)
            return;
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), c);
        if (items_.size() > k_)
            items_.pop_back();
    }

    const std::vector<Build> &Items() const { return items_; }
    bool Full() const { return items_.size() >= k_; }

private:
    bool below_;
    std::size_t k_;
    std::vector<Build> items_;
};

// First index in [lo, hi) whose build is at or above the ideal; the builds rise with the index.
template <class Make>
std::size_t FirstAtOrAbove(std::size_t lo, std::size_t hi, double ideal, Make make) {
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (make(mid).ohms < ideal)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Offers the k builds either side of the split in [lo, hi).
template <class Make>
void OfferAround(std::size_t lo, std::size_t hi, double ideal, std::size_t k, NearestSide &below,
                 NearestSide &above, Make make) {
    const std::size_t split = FirstAtOrAbove(lo, hi, ideal, make);
    for (std::size_t j = split, n = 0; j > lo && n < k; --j, ++n)
        below.Offer(make(j - 1));
    for (std::size_t j = split, n = 0; j < hi && n < k; ++j, ++n)
        above.Offer(make(j));
}

// Pairs by first part i, the second j in range(i) = [lo, hi); with i fixed the value rises with
// j, and the lowest and highest values rise with i. So the first parts whose values straddle the
// ideal are one run; before it every value lies below, after it above, and going outwards from
// the run each first part's values lie further off: stop once they cannot beat the k held.
template <class Range, class Make>
void OfferPairs(std::size_t n, double ideal, std::size_t k, NearestSide &below, NearestSide &above,
                Range range, Make make) {
    const auto lowest = [&](std::size_t i) { return make(i, range(i).first); };
    const auto highest = [&](std::size_t i) { return make(i, range(i).second - 1); };
    const std::size_t first = FirstAtOrAbove(0, n, ideal, highest);
    const std::size_t last = FirstAtOrAbove(first, n, ideal, lowest);
    const auto offer = [&](std::size_t i) {
        OfferAround(range(i).first, range(i).second, ideal, k, below, above,
                    [&](std::size_t j) { return make(i, j); });
    };
    for (std::size_t i = first; i < last; ++i)
        offer(i);
    for (std::size_t i = first; i > 0; --i) {
        if (below.Full() && CompareValues(highest(i - 1), below.Items().back()) < 0)
            break;
        offer(i - 1);
    }
    for (std::size_t i = last; i < n; ++i) {
        if (above.Full() && CompareValues(lowest(i), above.Items().back()) > 0)
            break;
        offer(i);
    }
}

PositionValue ToPosition(const Build &c) {
    PositionValue v;
    v.mode = c.mode;
    v.ohms = c.ohms;
    v.parts = {HundredthsToOhms(c.a), c.mode == PartsMode::Single ? 0.0 : HundredthsToOhms(c.b)};
    return v;
}

bool Positive(double x) {
    return std::isfinite(x) && x > 0.0;
}

bool InRange(double ohms) {
    return ohms >= kMinPartOhms && ohms <= kMaxPartOhms;
}

PadProblem Problem(PadError error) {
    PadProblem p;
    p.error = error;
    return p;
}

PadProblem CheckRequest(const PadRequest &q) {
    const TopologyInfo &info = Describe(q.topology);
    if (!Positive(q.z1))
        return Problem(PadError::BadImpedance);
    if (!Positive(q.LoadOhms()))
        return Problem(PadError::BadLoadImpedance);
    if (!AdmitsImpedances(info, q.z1, q.LoadOhms())) {
        return Problem(info.impedances == Impedances::EqualOnly ? PadError::ImpedancesMustMatch
                                                                : PadError::ImpedancesMustDiffer);
    }
    if (!info.fixed_loss && !Positive(q.loss_db))
        return Problem(PadError::BadLoss);
    if (q.tolerance_pct && !(Positive(*q.tolerance_pct) && *q.tolerance_pct < 100.0))
        return Problem(PadError::BadTolerance);
    if (q.power_w && !Positive(*q.power_w))
        return Problem(PadError::BadPower);
    if (q.top == 0)
        return Problem(PadError::BadCount);
    // At the least loss itself one resistor of the pad is infinite or zero: no pad either.
    const double least = MinimumLossDb(q.z1, q.LoadOhms());
    if (!info.fixed_loss && q.loss_db <= least) {
        PadProblem p = Problem(PadError::LossBelowMinimum);
        p.min_loss_db = least;
        return p;
    }
    return {};
}

// Checks the ideal values against 1 Ω..10 MΩ; outside, finds the losses that would fit and
// the position whose bound the loss crosses.
PadProblem CheckIdeal(const PadRequest &q, const std::optional<PadValues> &ideal) {
    const TopologyInfo &info = Describe(q.topology);
    bool inRange = ideal.has_value();
    for (std::size_t i = 0; inRange && i < info.count; ++i)
        inRange = InRange((*ideal)[i]);
    if (inRange)
        return {};
    // No other loss to offer where the impedances set it.
    if (info.fixed_loss)
        return Problem(PadError::NoPadForImpedance);
    // The position that ends the span on either side; the first in tie order wins a tie.
    std::array<PositionSpan, kMaxPositions> spans{};
    LossSpan fits = {0.0, HUGE_VAL};
    std::size_t loBound = 0, hiBound = 0;
    bool first = true;
    for (std::size_t i : TieOrder(info)) {
        if (i >= info.count)
            break;
        spans[i] = PositionLossSpan(q.topology, q.z1, q.LoadOhms(), i);
        if (first || spans[i].span.lo > fits.lo) {
            fits.lo = spans[i].span.lo;
            loBound = i;
        }
        if (first || spans[i].span.hi < fits.hi) {
            fits.hi = spans[i].span.hi;
            hiBound = i;
        }
        first = false;
    }
    PadProblem p;
    p.fits = fits;
    if (fits.lo > fits.hi) {
        p.error = PadError::NoPadForImpedance;
        return p;
    }
    // Outside the span, or at its very edge where the rounding of the formulas disagrees with
    // the search for the span: the nearer end decides.
    const double loss = q.loss_db;
    const bool tooSmall = loss < fits.lo || (loss <= fits.hi && loss - fits.lo < fits.hi - loss);
    p.error = tooSmall ? PadError::LossTooSmall : PadError::LossTooLarge;
    p.position = tooSmall ? loBound : hiBound;
    p.above = tooSmall ? spans[p.position].above_below_lo : spans[p.position].above_above_hi;
    if (ideal)
        p.ohms = (*ideal)[p.position];
    return p;
}

// Every physical part of a pad, resistor by resistor, for the tolerance corners.
struct PhysicalPart {
    std::size_t position;
    int resistor; // of the position's resistors
    double ohms;
};

// Where every part may be off by the tolerance on its own, the extremes lie at corners of the
// box: the loss is a ratio of expressions linear in each resistor, so it moves monotonically
// with each.
void LossSpread(const TopologyInfo &info, const Shape &shape, const Ports &ports, PadChoice &c,
                double tolerance) {
    PhysicalPart parts[2 * 2 * kMaxPositions];
    int n = 0;
    for (std::size_t p = 0; p < info.count; ++p) {
        for (int r = 0; r < info.positions[p].resistors; ++r) {
            for (int k = 0; k < c.positions[p].PartCount(); ++k)
                parts[n++] = {p, r, c.positions[p].parts[static_cast<std::size_t>(k)]};
        }
    }
    double lowest = HUGE_VAL;
    double highest = 0.0;
    for (unsigned corner = 0; corner < (1u << n); ++corner) {
        double resistor[kMaxPositions][2] = {};
        double conductance[kMaxPositions][2] = {};
        for (int i = 0; i < n; ++i) {
            const double r =
                parts[i].ohms * ((corner >> i) & 1u ? 1.0 + tolerance : 1.0 - tolerance);
            resistor[parts[i].position][parts[i].resistor] += r;
            conductance[parts[i].position][parts[i].resistor] += 1.0 / r;
        }
        PadValues element{};
        for (std::size_t p = 0; p < info.count; ++p) {
            if (c.positions[p].mode == PartsMode::Parallel) {
                for (int r = 0; r < info.positions[p].resistors; ++r)
                    resistor[p][r] = 1.0 / conductance[p][r];
            }
            element[p] =
                info.positions[p].resistors == 2 ? resistor[p][0] + resistor[p][1] : resistor[p][0];
        }
        const double ratio = VoltageRatio(PadMatrix(shape, element), ports);
        lowest = std::min(lowest, ratio);
        highest = std::max(highest, ratio);
    }
    c.loss_min_db = 20.0 * std::log10(lowest);
    c.loss_max_db = 20.0 * std::log10(highest);
}

PadValues Ohms(const TopologyInfo &info, const PadChoice &c) {
    PadValues r{};
    for (std::size_t i = 0; i < info.count; ++i)
        r[i] = c.positions[i].ohms;
    return r;
}

void Measure(const TopologyInfo &info, const Shape &shape, const Ports &ports, double loss,
             PadChoice &c) {
    const PadValues element = ElementValues(info, Ohms(info, c));
    c.SetFigures(Terminate(PadMatrix(shape, element), ports));
    c.loss_error_db = c.loss_db - loss;
}

// The ranking's order among choices equally close to the loss.
// A pad and its mirror image match alike, but their two ports' figures come out of different
// sequences of roundings: return losses this close are the same.
bool SameReturnLoss(double a, double b) {
    return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

bool RanksBefore(const PadChoice &p, const PadChoice &q, const TopologyInfo &info,
                 const std::array<std::size_t, kMaxPositions> &tieOrder) {
    if (!SameReturnLoss(p.WorseReturnLossDb(), q.WorseReturnLossDb()))
        return p.WorseReturnLossDb() > q.WorseReturnLossDb();
    if (p.PartCount(info) != q.PartCount(info))
        return p.PartCount(info) < q.PartCount(info);
    for (std::size_t k = 0; k < info.count; ++k) {
        const std::size_t i = tieOrder[k];
        if (p.positions[i].ohms != q.positions[i].ohms)
            return p.positions[i].ohms < q.positions[i].ohms;
    }
    return false;
}

} // namespace

std::array<std::size_t, kMaxPositions> TieOrder(const TopologyInfo &info) {
    std::array<std::size_t, kMaxPositions> order{};
    std::size_t n = 0;
    for (Role role : {Role::Shunt, Role::Series, Role::Bridge}) {
        for (std::size_t i = 0; i < info.count; ++i) {
            if (info.positions[i].role == role)
                order[n++] = i;
        }
    }
    return order;
}

const char *PartsModeName(PartsMode mode) {
    switch (mode) {
    case PartsMode::Series:
        return "series";
    case PartsMode::Parallel:
        return "parallel";
    case PartsMode::Single:
        break;
    }
    return "single";
}

bool IsGoodMatch(const PadChoice &c) {
    return c.WorseReturnLossDb() >= kGoodReturnLossDb - kReturnLossMarginDb;
}

void PadChoice::SetFigures(const PortFigures &f) {
    loss_db = f.loss_db;
    zin_ohms = f.zin_ohms;
    zout_ohms = f.zout_ohms;
    return_loss_in_db = f.return_loss_in_db;
    return_loss_out_db = f.return_loss_out_db;
    vswr_in = f.vswr_in;
    vswr_out = f.vswr_out;
}

double PadChoice::WorseReturnLossDb() const {
    return std::min(return_loss_in_db, return_loss_out_db);
}

int PadChoice::PartCount(const TopologyInfo &info) const {
    int n = 0;
    for (std::size_t i = 0; i < info.count; ++i)
        n += positions[i].PartCount() * info.positions[i].resistors;
    return n;
}

std::vector<PositionValue> PositionCandidates(double ideal_ohms, ESeries series, bool pairs) {
    const std::vector<std::int64_t> &v = SeriesHundredths(series);
    const std::size_t k = pairs ? 4 : 2;
    NearestSide below(true, k);
    NearestSide above(false, k);
    const std::size_t n = v.size();
    OfferAround(0, n, ideal_ohms, k, below, above,
                [&](std::size_t j) { return MakeBuild(v[j], 0, PartsMode::Single); });
    if (pairs) {
        // Series: the second part no larger than the first. Parallel: no smaller.
        OfferPairs(
            n, ideal_ohms, k, below, above,
            [&](std::size_t i) { return std::make_pair(std::size_t{0}, i + 1); },
            [&](std::size_t i, std::size_t j) { return MakeBuild(v[i], v[j], PartsMode::Series); });
        OfferPairs(
            n, ideal_ohms, k, below, above, [&](std::size_t i) { return std::make_pair(i, n); },
            [&](std::size_t i, std::size_t j) {
                return MakeBuild(v[i], v[j], PartsMode::Parallel);
            });
    }
    std::vector<PositionValue> out;
    for (auto it = below.Items().rbegin(); it != below.Items().rend(); ++it)
        out.push_back(ToPosition(*it));
    for (const Build &c : above.Items())
        out.push_back(ToPosition(c));
    return out;
}

std::vector<PadChoice> RankChoices(std::vector<PadChoice> choices, Topology topology,
                                   std::size_t top) {
    const TopologyInfo &info = Describe(topology);
    const std::array<std::size_t, kMaxPositions> tieOrder = TieOrder(info);
    // By index: a choice is a few hundred bytes and the search offers thousands. No two
    // choices tie on every key (they differ in some position's value), so the order the
    // remaining ones are kept in does not matter.
    std::vector<PadChoice> ranked;
    std::vector<std::size_t> rest;
    rest.reserve(choices.size());
    for (int group = 0; group < 2 && ranked.size() < top; ++group) {
        rest.clear();
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (IsGoodMatch(choices[i]) == (group == 0))
                rest.push_back(i);
        }
        while (!rest.empty() && ranked.size() < top) {
            double smallest = HUGE_VAL;
            for (std::size_t i : rest)
                smallest = std::min(smallest, std::fabs(choices[i].loss_error_db));
            std::size_t best = rest.size();
            for (std::size_t k = 0; k < rest.size(); ++k) {
                const PadChoice &c = choices[rest[k]];
                if (std::fabs(c.loss_error_db) > smallest + kLossWindowDb)
                    continue;
                if (best == rest.size() || RanksBefore(c, choices[rest[best]], info, tieOrder))
                    best = k;
            }
            ranked.push_back(choices[rest[best]]);
            rest[best] = rest.back();
            rest.pop_back();
        }
    }
    return ranked;
}

PadSearch PreparePadSearch(const PadRequest &request) {
    PadSearch result;
    result.problem = CheckRequest(request);
    if (!result.ok())
        return result;

    const TopologyInfo &info = Describe(request.topology);
    const double z2 = request.LoadOhms();
    if (request.z1 != z2)
        result.min_loss_db = MinimumLossDb(request.z1, z2);
    result.loss_db = info.fixed_loss ? *result.min_loss_db : request.loss_db;
    const std::optional<PadValues> ideal =
        DesignPad(request.topology, request.z1, z2, request.loss_db);
    result.problem = CheckIdeal(request, ideal);
    bool positive = ideal.has_value();
    for (std::size_t i = 0; positive && i < info.count; ++i)
        positive = Positive((*ideal)[i]);
    if (positive && (result.ok() || result.problem.error == PadError::LossTooSmall ||
                     result.problem.error == PadError::LossTooLarge))
        result.ideal = ideal;
    if (!result.ok())
        return result;

    result.tolerance_pct = request.tolerance_pct.value_or(SeriesTolerancePct(request.series));
    return result;
}

namespace {

// What the ranking does not look at, for the few it keeps.
void Complete(const PadRequest &request, const PadSearch &search, const Shape &shape,
              const Ports &ports, PadChoice &c) {
    const TopologyInfo &info = Describe(request.topology);
    LossSpread(info, shape, ports, c, search.tolerance_pct / 100.0);
    // Available gain from a matched source: |S21|² / (1 - |S22|²).
    const double gammaOut =
        std::isinf(c.return_loss_out_db) ? 0.0 : std::pow(10.0, -c.return_loss_out_db / 20.0);
    c.noise_figure_db = c.loss_db + 10.0 * std::log10(1.0 - gammaOut * gammaOut);
    if (request.power_w) {
        PadValues watts = DissipationPerWatt(info, shape, Ohms(info, c), ports);
        for (double &w : watts)
            w *= *request.power_w;
        c.dissipation_w = watts;
    }
}

} // namespace

PadChoice MeasurePadChoice(const PadRequest &request, const PadSearch &search,
                           const std::array<PositionValue, kMaxPositions> &positions) {
    const TopologyInfo &info = Describe(request.topology);
    const Shape shape = ShapeOf(request.topology, request.z1, request.LoadOhms());
    const Ports ports(request.z1, request.LoadOhms());
    PadChoice c;
    c.positions = positions;
    Measure(info, shape, ports, search.loss_db, c);
    Complete(request, search, shape, ports, c);
    return c;
}

PadSearch FindStandardPads(const PadRequest &request) {
    PadSearch result = PreparePadSearch(request);
    if (!result.ok())
        return result;

    const TopologyInfo &info = Describe(request.topology);
    const double z2 = request.LoadOhms();
    const PadValues &ideal = *result.ideal;
    const Shape shape = ShapeOf(request.topology, request.z1, z2);
    const Ports ports(request.z1, z2);

    // A symmetric search tries each mirrored pair once, with both positions alike.
    std::array<std::size_t, kMaxPositions> source{};
    std::array<std::vector<PositionValue>, kMaxPositions> candidates;
    for (std::size_t i = 0; i < info.count; ++i) {
        source[i] = request.symmetric ? std::min(i, info.positions[i].mirror) : i;
        if (source[i] == i)
            candidates[i] = PositionCandidates(ideal[i], request.series, request.pairs);
    }
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < info.count; ++i) {
        if (source[i] == i)
            combinations *= candidates[i].size();
    }
    std::vector<PadChoice> choices;
    choices.reserve(combinations);
    std::array<std::size_t, kMaxPositions> at{};
    for (;;) {
        PadChoice c;
        for (std::size_t i = 0; i < info.count; ++i)
            c.positions[i] = candidates[source[i]][at[source[i]]];
        Measure(info, shape, ports, result.loss_db, c);
        choices.push_back(c);
        // The next combination, the last position turning fastest.
        std::size_t i = info.count;
        while (i-- > 0) {
            if (source[i] != i)
                continue;
            if (++at[i] < candidates[i].size())
                break;
            at[i] = 0;
        }
        if (i == static_cast<std::size_t>(-1))
            break;
    }
    result.choices = RankChoices(std::move(choices), request.topology, request.top);
    for (PadChoice &c : result.choices)
        Complete(request, result, shape, ports, c);
    return result;
}

PadAnalysis AnalysePad(Topology topology, double z1, double z2, const PadValues &resistor_ohms) {
    const TopologyInfo &info = Describe(topology);
    PadAnalysis a;
    if (!Positive(z1)) {
        a.problem = Problem(PadError::BadImpedance);
        return a;
    }
    if (!Positive(z2)) {
        a.problem = Problem(PadError::BadLoadImpedance);
        return a;
    }
    for (std::size_t i = 0; i < info.count; ++i) {
        if (!Positive(resistor_ohms[i])) {
            a.problem = Problem(PadError::BadResistor);
            return a;
        }
    }
    const Shape shape = ShapeOf(topology, z1, z2);
    const PortFigures f =
        Terminate(PadMatrix(shape, ElementValues(info, resistor_ohms)), Ports(z1, z2));
    // Ratios of values hundreds of decades apart leave the range of a double.
    for (double x : {f.loss_db, f.zin_ohms, f.zout_ohms, f.vswr_in, f.vswr_out}) {
        if (!std::isfinite(x))
            return {Problem(PadError::UncomputableResistor), {}};
    }
    if (std::isnan(f.return_loss_in_db) || std::isnan(f.return_loss_out_db))
        return {Problem(PadError::UncomputableResistor), {}};
    a.figures = f;
    return a;
}
