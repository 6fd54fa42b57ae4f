#include "calc/band.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

// Loss or return loss from a squared magnitude.
double Db(double power) {
    return -10.0 * std::log10(power);
}

bool InRange(double x, double hi) {
    return x >= 0.0 && x <= hi;
}

// Two figures of the same pad by different roundings (a pad and its mirror image).
bool Same(double a, double b) {
    return a == b || std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

} // namespace

BandProblem CheckRequirement(const BandRequirement &r) {
    if (!(r.loss_tolerance_db > 0.0 && r.loss_tolerance_db <= kMaxLossToleranceDb))
        return {BandError::BadLossTolerance};
    if (!(r.min_return_loss_db > 0.0 && r.min_return_loss_db <= kMaxMinReturnLossDb))
        return {BandError::BadMinReturnLoss};
    return {};
}

BandProblem CheckBand(const Band &band) {
    const SweepError sweep = CheckSweep(band.sweep);
    if (sweep != SweepError::None)
        return {BandError::BadSweep, sweep};
    const Parasitics &p = band.parasitics;
    if (!(InRange(p.ls_h, kMaxLsH) && InRange(p.cp_f, kMaxCapacitanceF) &&
          InRange(p.cg_f, kMaxCapacitanceF)))
        return {BandError::BadParasitics};
    return {};
}

BandProblem CheckYieldBuilds(double builds) {
    if (!(builds >= 1.0 && builds <= double(kMaxYieldBuilds) && builds == std::floor(builds)))
        return {BandError::BadYieldBuilds};
    return {};
}

double BandFigures::WorseReturnLossDb() const {
    return std::min(return_loss_in_min_db, return_loss_out_min_db);
}

BandTally::BandTally(const BandTarget &target) : target_(target) {}

void BandTally::Add(double f_hz, const PadPowers &p) {
    const double loss = Db(p.s21);
    const double in = Db(p.s11);
    const double out = Db(p.s22);
    const double error =
        target_.loss_ceiling ? loss - target_.loss_db : std::fabs(loss - target_.loss_db);
    const double rl = target_.requirement.min_return_loss_db;
    const double shortfall =
        std::max({error - target_.requirement.loss_tolerance_db, rl - in, rl - out});
    if (count_ == 0) {
        f_.loss_min_db = f_.loss_max_db = loss;
        f_.loss_error_max_db = error;
        f_.return_loss_in_min_db = in;
        f_.return_loss_out_min_db = out;
    } else {
        f_.loss_min_db = std::min(f_.loss_min_db, loss);
        f_.loss_max_db = std::max(f_.loss_max_db, loss);
        f_.loss_error_max_db = std::max(f_.loss_error_max_db, error);
        f_.return_loss_in_min_db = std::min(f_.return_loss_in_min_db, in);
        f_.return_loss_out_min_db = std::min(f_.return_loss_out_min_db, out);
    }
    ++count_;
    if (!(shortfall <= kBandMarginDb))
        failed_ = true;
    else if (!failed_)
        f_.fmax_hz = f_hz;
}

void BandTally::Extend(double last_hz) {
    if (count_ > 0 && !failed_)
        f_.fmax_hz = last_hz;
}

BandFigures BandTally::Figures(int parts) const {
    BandFigures f = f_;
    f.parts = parts;
    f.meets = count_ > 0 && !failed_;
    // The largest shortfall of any one frequency: the maxima of its terms are the figures'.
    const BandRequirement &r = target_.requirement;
    f.miss_db = f.meets ? 0.0
                        : std::max({f.loss_error_max_db - r.loss_tolerance_db,
                                    r.min_return_loss_db - f.return_loss_in_min_db,
                                    r.min_return_loss_db - f.return_loss_out_min_db});
    return f;
}

BandFigures BandFiguresOf(const std::vector<SParameters> &sweep, const BandTarget &target,
                          int parts) {
    BandTally tally(target);
    for (const SParameters &s : sweep)
        tally.Add(s.f_hz, {std::norm(s.s21), std::norm(s.s11), std::norm(s.s22)});
    return tally.Figures(parts);
}

BandFigures EvaluateBand(const PadLadder &ladder,
                         const std::array<PositionValue, kMaxPositions> &positions,
                         const std::vector<double> &f_hz, const BandTarget &target, int parts) {
    BandTally tally(target);
    if (f_hz.empty())
        return tally.Figures(parts);
    if (ladder.parasitics() == Parasitics{}) {
        tally.Add(f_hz.front(), ladder.Solve(positions, f_hz.front()));
        tally.Extend(f_hz.back());
        return tally.Figures(parts);
    }
    for (double f : f_hz)
        tally.Add(f, ladder.Solve(positions, f));
    return tally.Figures(parts);
}

namespace {

// --- The ranking ------------------------------------------------------------------------------

struct RankItem {
    bool meets;
    int parts;
    double error;    // loss_error_max_db
    double worse;    // worse return loss
    double miss;     // miss_db
    double loss_max; // loss_max_db
    const std::array<PositionValue, kMaxPositions> *positions;
    std::size_t mirror; // its mirror image among the items; its own index where there is none
};

// The order the ranking made, and where it stopped: enough for a choice not yet measured to
// tell, from bounds on its figures, that it could not change the first `top`.
struct Ranked {
    std::vector<std::size_t> order;
    std::vector<bool> reversible;
    bool full = false;   // `top` taken
    bool misses = false; // the last taken was among those that miss
    int parts = 0;       // of the last group of those that meet
    // The window's anchor at the last pick: the smallest loss error (or miss) of those left,
    // or for the minimum-loss pad the highest worse return loss.
    double anchor = 0.0;
    // The easiest pick of the last group to beat: the lowest worse return loss (among those
    // that miss, of the picks with the most parts), and the highest loss_max_db.
    int weakest_parts = 0;
    double weakest_worse = 0.0;
    double weakest_loss_max = 0.0;
};

bool ValuesBefore(const RankItem &p, const RankItem &q, const TopologyInfo &info,
                  const std::array<std::size_t, kMaxPositions> &tie) {
    for (std::size_t k = 0; k < info.count; ++k) {
        const std::size_t i = tie[k];
        const double a = (*p.positions)[i].ohms, b = (*q.positions)[i].ohms;
        if (a != b)
            return a < b;
    }
    return false;
}

Ranked RankItems(const std::vector<RankItem> &items, const TopologyInfo &info, std::size_t top) {
    const std::array<std::size_t, kMaxPositions> tie = TieOrder(info);
    const bool ceiling = info.fixed_loss;
    std::vector<char> taken(items.size(), 0);
    Ranked r;
    // A choice and its mirror image are listed once; where their figures differ only by the
    // roundings of two ports, as the one with the lower values.
    const auto take = [&](std::size_t i) {
        taken[i] = 1;
        const std::size_t m = items[i].mirror;
        const bool merged = m != i && !taken[m];
        if (merged) {
            taken[m] = 1;
            const RankItem &p = items[i], &q = items[m];
            if (Same(p.worse, q.worse) && Same(p.error, q.error) && Same(p.miss, q.miss) &&
                Same(p.loss_max, q.loss_max) && ValuesBefore(q, p, info, tie))
                i = m;
        }
        r.order.push_back(i);
        r.reversible.push_back(merged);
    };
    // A total order, so that the picks do not hang on the order the choices come in.
    const auto before = [&](const RankItem &p, const RankItem &q, bool meets) {
        if (meets && ceiling) {
            if (p.loss_max != q.loss_max)
                return p.loss_max < q.loss_max;
            if (p.worse != q.worse)
                return p.worse > q.worse;
        } else if (meets) {
            if (p.worse != q.worse)
                return p.worse > q.worse;
            if (p.error != q.error)
                return p.error < q.error;
        } else {
            if (p.parts != q.parts)
                return p.parts < q.parts;
            if (p.worse != q.worse)
                return p.worse > q.worse;
            if (p.miss != q.miss)
                return p.miss < q.miss;
        }
        return ValuesBefore(p, q, info, tie);
    };

    // A group at a time: those that meet with each part count, fewest first, then those that
    // miss.
    std::vector<int> counts;
    for (const RankItem &c : items) {
        if (c.meets)
            counts.push_back(c.parts);
    }
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    std::vector<std::size_t> group;
    const auto run = [&](bool meets, int parts) {
        group.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].meets == meets && (!meets || items[i].parts == parts))
                group.push_back(i);
        }
        bool first = true;
        while (r.order.size() < top) {
            group.erase(std::remove_if(group.begin(), group.end(),
                                       [&](std::size_t i) { return taken[i] != 0; }),
                        group.end());
            if (group.empty())
                return;
            // The window's anchor, and which of the group fall in the window.
            double anchor = meets && ceiling ? -HUGE_VAL : HUGE_VAL;
            for (std::size_t i : group) {
                const RankItem &c = items[i];
                anchor = meets && ceiling ? std::max(anchor, c.worse)
                                          : std::min(anchor, meets ? c.error : c.miss);
            }
            const auto inWindow = [&](const RankItem &c) {
                if (meets && ceiling)
                    return c.worse >= anchor - kBandWindowDb;
                return (meets ? c.error : c.miss) <= anchor + kBandWindowDb;
            };
            // A figure that is not a number falls in no window: then the first left.
            std::size_t best = group.front();
            bool found = false;
            for (std::size_t i : group) {
                if (inWindow(items[i]) && (!found || before(items[i], items[best], meets))) {
                    best = i;
                    found = true;
                }
            }
            take(best);
            const RankItem &b = items[best];
            r.misses = !meets;
            r.parts = parts;
            r.anchor = anchor;
            if (first || b.parts > r.weakest_parts ||
                (b.parts == r.weakest_parts && b.worse < r.weakest_worse)) {
                r.weakest_parts = b.parts;
                r.weakest_worse = b.worse;
            }
            if (first || b.loss_max > r.weakest_loss_max)
                r.weakest_loss_max = b.loss_max;
            first = false;
        }
    };
    for (int parts : counts) {
        if (r.order.size() >= top)
            break;
        run(true, parts);
    }
    if (r.order.size() < top)
        run(false, 0);
    r.full = r.order.size() >= top;
    return r;
}

RankItem ItemOf(const BandChoice &c) {
    return {c.band.meets,
            c.band.parts,
            c.band.loss_error_max_db,
            c.band.WorseReturnLossDb(),
            c.band.miss_db,
            c.band.loss_max_db,
            &c.positions,
            0};
}

using Key = std::array<double, kMaxPositions>;

Key ValuesKey(const std::array<PositionValue, kMaxPositions> &positions) {
    Key k{};
    for (std::size_t i = 0; i < kMaxPositions; ++i)
        k[i] = positions[i].ohms;
    return k;
}

Key MirrorKey(const std::array<PositionValue, kMaxPositions> &positions, const TopologyInfo &info) {
    Key k{};
    for (std::size_t i = 0; i < info.count; ++i)
        k[i] = positions[info.positions[i].mirror].ohms;
    return k;
}

} // namespace

std::vector<BandChoice> RankBandChoices(std::vector<BandChoice> choices, Topology topology,
                                        bool mirrors, std::size_t top) {
    const TopologyInfo &info = Describe(topology);
    std::vector<RankItem> items;
    items.reserve(choices.size());
    std::map<Key, std::size_t> byValues;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        items.push_back(ItemOf(choices[i]));
        items.back().mirror = i;
        if (mirrors)
            byValues.emplace(ValuesKey(choices[i].positions), i);
    }
    if (mirrors) {
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const auto it = byValues.find(MirrorKey(choices[i].positions, info));
            if (it != byValues.end())
                items[i].mirror = it->second;
        }
    }
    const Ranked r = RankItems(items, info, top);
    std::vector<BandChoice> out;
    out.reserve(r.order.size());
    for (std::size_t k = 0; k < r.order.size(); ++k) {
        out.push_back(std::move(choices[r.order[k]]));
        out.back().reversible = r.reversible[k];
    }
    return out;
}

std::vector<PositionValue> BandCandidates(double ideal_ohms, std::optional<double> band_ideal_ohms,
                                          ESeries series, bool pairs) {
    std::vector<PositionValue> out;
    const auto add = [&](const std::vector<PositionValue> &values) {
        out.insert(out.end(), values.begin(), values.end());
    };
    for (const std::optional<double> &ideal :
         {std::optional<double>(ideal_ohms), band_ideal_ohms}) {
        if (!ideal)
            continue;
        add(PositionCandidates(*ideal, series, false));
        // Pairs crowd out single parts near the ideal: both are tried.
        if (pairs)
            add(PositionCandidates(*ideal, series, true));
    }
    std::stable_sort(out.begin(), out.end(), [](const PositionValue &a, const PositionValue &b) {
        return a.ohms < b.ohms;
    });
    out.erase(std::unique(
                  out.begin(), out.end(),
                  [](const PositionValue &a, const PositionValue &b) { return a.ohms == b.ohms; }),
              out.end());
    return out;
}

PadLadder LadderOf(const PadRequest &request, const Band &band) {
    return PadLadder(request.topology, request.z1, request.LoadOhms(), band.parasitics);
}

namespace {

// --- The band ideal ---------------------------------------------------------------------------

// Frequencies in the order that covers the band soonest: the stop, the start, then halves.
std::vector<std::size_t> CoverageOrder(std::size_t n) {
    std::vector<std::size_t> order;
    std::vector<char> seen(n, 0);
    const auto add = [&](std::size_t i) {
        if (i < n && !seen[i]) {
            seen[i] = 1;
            order.push_back(i);
        }
    };
    if (n == 0)
        return order;
    add(n - 1);
    add(0);
    for (std::size_t parts = 2; order.size() < n; parts *= 2) {
        for (std::size_t k = 1; k < parts; k += 2)
            add(static_cast<std::size_t>(std::llround(double(k) * double(n - 1) / double(parts))));
        if (parts > 2 * n) {
            for (std::size_t i = 0; i < n; ++i)
                add(i);
        }
    }
    return order;
}

// Linear extremes over some frequencies: bounds on the figures over all of them.
struct Extremes {
    double s21_lo = HUGE_VAL;
    double s21_hi = 0.0;
    double s11_hi = 0.0;
    double s22_hi = 0.0;
    void Add(const PadPowers &p) {
        s21_lo = std::min(s21_lo, p.s21);
        s21_hi = std::max(s21_hi, p.s21);
        s11_hi = std::max(s11_hi, p.s11);
        s22_hi = std::max(s22_hi, p.s22);
    }
};

// What the extremes of some frequencies say of the figures over the band: the loss error and
// the miss at least, the return losses at most (exactly these where every frequency is in).
struct Bounds {
    double error = 0.0;
    double worse = 0.0;
    double miss = 0.0;
    double loss_max = 0.0;
    bool could_meet = true;
};

Bounds BoundsOf(const Extremes &e, const BandTarget &t) {
    Bounds b;
    const double lossHi = Db(e.s21_lo), lossLo = Db(e.s21_hi);
    b.loss_max = lossHi;
    b.error =
        t.loss_ceiling ? lossHi - t.loss_db : std::max(lossHi - t.loss_db, t.loss_db - lossLo);
    const double in = Db(e.s11_hi), out = Db(e.s22_hi);
    b.worse = std::min(in, out);
    const BandRequirement &r = t.requirement;
    b.miss = std::max(
        {b.error - r.loss_tolerance_db, r.min_return_loss_db - in, r.min_return_loss_db - out});
    b.could_meet = !(b.miss > kBandMarginDb);
    return b;
}

// Nelder and Mead's simplex, minimising g from x0; deterministic.
template <class G>
std::vector<double> Minimise(G g, std::vector<double> x0, double step, int evaluations,
                             double tolerance) {
    const std::size_t n = x0.size();
    std::vector<std::vector<double>> x(n + 1, x0);
    std::vector<double> v(n + 1);
    for (std::size_t i = 0; i < n; ++i)
        x[i + 1][i] += step;
    for (std::size_t i = 0; i <= n; ++i)
        v[i] = g(x[i]);
    int used = int(n + 1);
    std::vector<std::size_t> idx(n + 1);
    std::vector<double> centre(n), trial(n), trial2(n);
    const auto along = [&](std::vector<double> &out, const std::vector<double> &from, double t) {
        for (std::size_t k = 0; k < n; ++k)
            out[k] = centre[k] + t * (from[k] - centre[k]);
    };
    while (used < evaluations) {
        for (std::size_t i = 0; i <= n; ++i)
            idx[i] = i;
        std::stable_sort(idx.begin(), idx.end(),
                         [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
        const std::size_t best = idx[0], worst = idx[n], second = idx[n - 1];
        double size = 0.0;
        for (std::size_t i = 0; i <= n; ++i) {
            for (std::size_t k = 0; k < n; ++k)
                size = std::max(size, std::fabs(x[i][k] - x[best][k]));
        }
        if (size < tolerance)
            break;
        std::fill(centre.begin(), centre.end(), 0.0);
        for (std::size_t i = 0; i <= n; ++i) {
            if (i == worst)
                continue;
            for (std::size_t k = 0; k < n; ++k)
                centre[k] += x[i][k] / double(n);
        }
        along(trial, x[worst], -1.0);
        const double vr = g(trial);
        ++used;
        if (vr < v[best]) {
            along(trial2, x[worst], -2.0);
            const double ve = g(trial2);
            ++used;
            if (ve < vr) {
                x[worst] = trial2;
                v[worst] = ve;
            } else {
                x[worst] = trial;
                v[worst] = vr;
            }
        } else if (vr < v[second]) {
            x[worst] = trial;
            v[worst] = vr;
        } else {
            const bool outside = vr < v[worst];
            along(trial2, outside ? trial : x[worst], 0.5);
            const double vc = g(trial2);
            ++used;
            if (vc < std::min(vr, v[worst])) {
                x[worst] = trial2;
                v[worst] = vc;
            } else {
                for (std::size_t i = 0; i <= n; ++i) {
                    if (i == best)
                        continue;
                    for (std::size_t k = 0; k < n; ++k)
                        x[i][k] = x[best][k] + 0.5 * (x[i][k] - x[best][k]);
                    v[i] = g(x[i]);
                    ++used;
                }
            }
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i <= n; ++i) {
        if (v[i] < v[best])
            best = i;
    }
    return x[best];
}

// What the band ideal minimises: the miss, or where the pad meets, less the worse return loss
// (so any pad that meets beats any that misses).
double Badness(const Bounds &b) {
    if (!b.could_meet)
        return b.miss;
    return b.worse == HUGE_VAL ? -1e300 : -b.worse;
}

std::array<PositionValue, kMaxPositions> Continuous(const PadValues &ohms) {
    std::array<PositionValue, kMaxPositions> p{};
    for (std::size_t i = 0; i < kMaxPositions; ++i) {
        p[i].ohms = ohms[i];
        p[i].parts = {ohms[i], 0.0};
    }
    return p;
}

PadValues BandIdeal(const PadRequest &q, const PadValues &ideal, const PadLadder &ladder,
                    const std::vector<double> &f, const BandTarget &target) {
    const TopologyInfo &info = Describe(q.topology);
    // Between equal impedances the problem is its own mirror image: search the symmetric pads,
    // so that each position and its mirror are searched around the same values.
    const bool symmetric = q.symmetric || q.z1 == q.LoadOhms();
    std::vector<std::size_t> free;
    for (std::size_t i = 0; i < info.count; ++i) {
        if (!symmetric || info.positions[i].mirror >= i)
            free.push_back(i);
    }
    const auto values = [&](const std::vector<double> &x) {
        PadValues v = ideal;
        for (std::size_t k = 0; k < free.size(); ++k) {
            const double r =
                std::exp(std::clamp(x[k], std::log(kMinPartOhms), std::log(kMaxPartOhms)));
            v[free[k]] = r;
            if (symmetric)
                v[info.positions[free[k]].mirror] = r;
        }
        return v;
    };
    const auto badness = [&](const std::vector<std::size_t> &which) {
        return [&, which](const std::vector<double> &x) {
            const std::array<PositionValue, kMaxPositions> p = Continuous(values(x));
            Extremes e;
            for (std::size_t i : which)
                e.Add(ladder.Solve(p, f[i]));
            return Badness(BoundsOf(e, target));
        };
    };
    std::vector<double> x0;
    for (std::size_t i : free)
        x0.push_back(std::log(ideal[i]));
    // On a few frequencies first, then the whole sweep from there.
    const std::vector<std::size_t> order = CoverageOrder(f.size());
    const std::vector<std::size_t> few(
        order.begin(), order.begin() + std::ptrdiff_t(std::min<std::size_t>(order.size(), 24)));
    std::vector<double> x = Minimise(badness(few), x0, 0.1, 300, 1e-4);
    const auto all = badness(order);
    x = Minimise(all, x, 0.01, 80, 1e-5);
    return all(x) <= all(x0) ? values(x) : ideal;
}

// --- The search -------------------------------------------------------------------------------

using Positions = std::array<PositionValue, kMaxPositions>;

// The squared magnitude at which a loss or a return loss is db.
double Power(double db) {
    return std::pow(10.0, -db / 10.0);
}

// Roughly Db, for choosing which combinations to measure first.
double RoughDb(double power) {
    if (!(power > 0.0))
        return HUGE_VAL;
    std::uint64_t bits;
    std::memcpy(&bits, &power, sizeof bits);
    const int exponent = int((bits >> 52) & 0x7ff) - 1023;
    bits = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1023) << 52);
    double t;
    std::memcpy(&t, &bits, sizeof t);
    t -= 1.0;
    const double log2 = double(exponent) + t * (1.3466 - 0.3466 * t);
    return -3.0102999566398120 * log2;
}

// The loss error beyond some x: the least |S21|² below lo, or the greatest above hi.
struct ErrorLine {
    double lo;
    double hi;
};

ErrorLine ErrorLineAt(const BandTarget &t, double x) {
    return {Power(t.loss_db + x), t.loss_ceiling ? HUGE_VAL : Power(t.loss_db - x)};
}

bool ErrorBeyond(const Extremes &e, const ErrorLine &l) {
    return e.s21_lo < l.lo || e.s21_hi > l.hi;
}

bool ErrorAtLeast(const Extremes &e, const ErrorLine &l) {
    return e.s21_lo <= l.lo || e.s21_hi >= l.hi;
}

double WorseReflection(const Extremes &e) {
    return std::max(e.s11_hi, e.s22_hi);
}

// What a combination not yet measured must show, on the frequencies seen so far, to be set
// aside: that it could change nothing of the first `top`, neither taken at any step nor the
// anchor of any window. In squared magnitudes, so that no logarithm is taken per combination;
// the slack covers the roundings.
class Limits {
public:
    Limits(const Ranked &r, const BandTarget &t, bool ceiling) : r_(r), ceiling_(ceiling) {
        constexpr double slack = 1e-7;
        const BandRequirement &q = t.requirement;
        meet_ = ErrorLineAt(t, q.loss_tolerance_db + kBandMarginDb);
        meetRl_ = Power(q.min_return_loss_db - kBandMarginDb);
        if (!r.full)
            return;
        weakRl_ = Power(r.weakest_worse - slack);
        if (r.misses) {
            beyond_ = ErrorLineAt(t, r.anchor + kBandWindowDb + slack + q.loss_tolerance_db);
            beyondRl_ = Power(q.min_return_loss_db - (r.anchor + kBandWindowDb + slack));
            atLeast_ = ErrorLineAt(t, r.anchor + slack + q.loss_tolerance_db);
            atLeastRl_ = Power(q.min_return_loss_db - (r.anchor + slack));
        } else if (ceiling) {
            beyondRl_ = Power(r.anchor - kBandWindowDb - slack);
            atLeastRl_ = Power(r.anchor - slack);
            lossMax_ = Power(r.weakest_loss_max + slack);
        } else {
            beyond_ = ErrorLineAt(t, r.anchor + kBandWindowDb + slack);
            atLeast_ = ErrorLineAt(t, r.anchor + slack);
        }
    }

    bool CouldMeet(const Extremes &e) const {
        return !ErrorBeyond(e, meet_) && !(WorseReflection(e) > meetRl_);
    }

    bool Excluded(const Extremes &e, int parts) const {
        if (!r_.full)
            return false;
        const double rl = WorseReflection(e);
        if (!r_.misses) {
            if (!CouldMeet(e))
                return true;
            if (parts != r_.parts)
                return parts > r_.parts;
            if (ceiling_)
                return rl > beyondRl_ || (rl >= atLeastRl_ && e.s21_lo < lossMax_);
            return ErrorBeyond(e, beyond_) || (ErrorAtLeast(e, atLeast_) && rl > weakRl_);
        }
        if (CouldMeet(e))
            return false;
        const bool beyond = ErrorBeyond(e, beyond_) || rl > beyondRl_;
        const bool atLeast = ErrorAtLeast(e, atLeast_) || rl >= atLeastRl_;
        return beyond || (atLeast && (parts > r_.weakest_parts ||
                                      (parts == r_.weakest_parts && rl > weakRl_)));
    }

private:
    Ranked r_;
    bool ceiling_;
    ErrorLine meet_{};
    double meetRl_ = 0.0;
    ErrorLine beyond_{}, atLeast_{};
    double beyondRl_ = 0.0, atLeastRl_ = 0.0, weakRl_ = 0.0, lossMax_ = 0.0;
};

// Whether `now`, the ranking of more choices than `before`, sets aside at least what `before`
// did (see Limits::Excluded), so that what `before` set aside need not be looked at again.
bool Covers(const Ranked &now, const Ranked &before, bool ceiling) {
    if (!before.full)
        return true;
    if (!now.full)
        return false;
    if (before.misses) {
        if (!now.misses)
            return true;
        return now.anchor <= before.anchor && (now.weakest_parts < before.weakest_parts ||
                                               (now.weakest_parts == before.weakest_parts &&
                                                now.weakest_worse >= before.weakest_worse));
    }
    if (now.misses)
        return false;
    if (now.parts != before.parts)
        return now.parts < before.parts;
    if (ceiling)
        return now.anchor >= before.anchor && now.weakest_loss_max <= before.weakest_loss_max;
    return now.anchor <= before.anchor && now.weakest_worse >= before.weakest_worse;
}

class Searcher {
public:
    Searcher(const PadRequest &q, const PadLadder &ladder, const std::vector<double> &f,
             const BandTarget &target,
             const std::array<std::vector<PositionValue>, kMaxPositions> &candidates,
             const PadValues &ideal, const std::optional<PadValues> &band_ideal)
        : info_(Describe(q.topology)), ladder_(ladder), f_(f), target_(target), cand_(candidates),
          symmetric_(q.symmetric) {
        evaluated_ =
            ladder.parasitics() == Parasitics{} ? std::min<std::size_t>(1, f.size()) : f.size();
        order_ = CoverageOrder(evaluated_);
        // Arms from input to output, the bridge last: the order combinations turn in, the
        // last fastest, so that they share the product of their first arms.
        const Shape &shape = ladder.shape();
        for (std::size_t k = 0; k < shape.count; ++k)
            loop_[loops_++] = shape.arms[k].position;
        if (shape.bridge)
            loop_[loops_++] = *shape.bridge;
        std::size_t total = 0;
        for (std::size_t i = 0; i < info_.count; ++i) {
            offset_[i] = total;
            total += cand_[i].size();
        }
        stride_ = total;
        combos_ = 1;
        for (std::size_t i = 0; i < info_.count; ++i)
            combos_ *= cand_[i].size();
        // Each candidate's admittances at the frequency every combination is looked at.
        row_.resize(total);
        FillRow(order_.empty() ? 0 : order_[0], row_.data());
        // Thousands of combinations pass the first look: grown from nothing, the table rehashes
        // a dozen times.
        state_.reserve(8192);
        // Between equal impedances a mirrored position has the same candidates: the mirror
        // image of a combination is found by its indices.
        mirrors_ = q.z1 == q.LoadOhms() && !symmetric_;
        for (std::size_t i = 0; i < info_.count && mirrors_; ++i) {
            const std::size_t m = info_.positions[i].mirror;
            mirrors_ = cand_[i].size() == cand_[m].size();
            for (std::size_t c = 0; c < cand_[i].size() && mirrors_; ++c)
                mirrors_ = cand_[i][c].ohms == cand_[m][c].ohms;
        }
        for (const std::optional<PadValues> &v : {std::optional<PadValues>(ideal), band_ideal}) {
            if (v)
                ideals_.push_back(*v);
        }
    }

    // The first `top` choices and their band figures, with the reversible flags.
    std::vector<BandChoice> Run(std::size_t top) {
        if (combos_ == 0 || evaluated_ == 0)
            return {};
        Seed(top);
        Ranked ranked = Rank(top);
        // Every combination once against the limits of the choices measured so far; what is
        // left is measured or set aside in turn. Where the limits at the end do not set aside
        // all that the scan's did, the scan is made again.
        std::vector<std::uint32_t> left = Scan(ranked);
        for (;;) {
            const Ranked scanned = ranked;
            std::vector<std::pair<double, std::uint32_t>> scored;
            for (;;) {
                scored.clear();
                for (std::uint32_t u : left)
                    scored.push_back({Score(u), u});
                std::sort(scored.begin(), scored.end());
                bool changed = false;
                // Ranked again after a few measured, more as the measured grow: a ranking
                // takes time in proportion to them.
                std::size_t since = 0;
                std::optional<Limits> limits(std::in_place, ranked, target_, info_.fixed_loss);
                for (const auto &[score, u] : scored) {
                    if (state_[u].measured >= 0 || Look(u, *limits))
                        continue;
                    Measure(u);
                    changed = true;
                    if (++since >= std::max<std::size_t>(1, measured_.size() / 16)) {
                        ranked = Rank(top);
                        limits.emplace(ranked, target_, info_.fixed_loss);
                        since = 0;
                    }
                }
                if (since > 0)
                    ranked = Rank(top);
                // Until a round measures nothing, so that every one left is set aside by the
                // limits of the last ranking: limits need not only tighten as choices come.
                if (!changed)
                    break;
                left.erase(std::remove_if(left.begin(), left.end(),
                                          [&](std::uint32_t u) { return state_[u].measured >= 0; }),
                           left.end());
            }
            if (Covers(ranked, scanned, info_.fixed_loss))
                break;
            left = Scan(ranked);
        }
        std::vector<BandChoice> out;
        for (std::size_t k = 0; k < ranked.order.size(); ++k) {
            const Measured &m = measured_[ranked.order[k]];
            BandChoice c;
            c.positions = PositionsOf(m.combo);
            c.band = m.figures;
            c.reversible = ranked.reversible[k];
            out.push_back(c);
        }
        return out;
    }

private:
    using At = std::array<std::uint32_t, kMaxPositions>;
    struct State {
        Extremes extremes;
        std::uint32_t screened = 0; // frequencies of order_ seen
        std::int32_t measured = -1; // its entry in measured_
    };
    struct Measured {
        std::uint32_t combo;
        BandFigures figures;
    };

    void FillRow(std::size_t k, ResistorY *row) const {
        const double w = AngularFrequency(f_[k]);
        for (std::size_t i = 0; i < info_.count; ++i) {
            for (std::size_t c = 0; c < cand_[i].size(); ++c)
                row[offset_[i] + c] = ResistorAdmittances(cand_[i][c], ladder_.parasitics(), w);
        }
    }

    // A combination is its candidates' indices, numbered as an odometer over loop_.
    At Decode(std::uint32_t id) const {
        At at{};
        for (std::size_t j = loops_; j-- > 0;) {
            const std::size_t i = loop_[j];
            at[i] = id % std::uint32_t(cand_[i].size());
            id /= std::uint32_t(cand_[i].size());
        }
        return at;
    }

    std::uint32_t Encode(const At &at) const {
        std::uint32_t id = 0;
        for (std::size_t j = 0; j < loops_; ++j)
            id = id * std::uint32_t(cand_[loop_[j]].size()) + at[loop_[j]];
        return id;
    }

    std::uint32_t Mirror(std::uint32_t id) const {
        if (!mirrors_)
            return id;
        const At at = Decode(id);
        At m{};
        for (std::size_t i = 0; i < info_.count; ++i)
            m[i] = at[info_.positions[i].mirror];
        return Encode(m);
    }

    bool Admitted(const At &at) const {
        for (std::size_t i = 0; i < info_.count && symmetric_; ++i) {
            if (at[i] != at[info_.positions[i].mirror])
                return false;
        }
        return true;
    }

    Positions PositionsOf(std::uint32_t id) const {
        const At at = Decode(id);
        Positions p{};
        for (std::size_t i = 0; i < info_.count; ++i)
            p[i] = cand_[i][at[i]];
        return p;
    }

    int PartsOf(const At &at) const {
        int n = 0;
        for (std::size_t i = 0; i < info_.count; ++i)
            n += cand_[i][at[i]].PartCount() * info_.positions[i].resistors;
        return n;
    }

    PadPowers Solve(const At &at, const ResistorY *row) const {
        PadResistorsY y;
        for (std::size_t i = 0; i < info_.count; ++i)
            y[i][0] = y[i][1] = row[offset_[i] + at[i]];
        return ladder_.Solve(y);
    }

    // At frequency k: the same admittances as a row of them would hold, to the last bit.
    PadPowers Solve(const At &at, std::size_t k) const {
        const double w = AngularFrequency(f_[k]);
        PadResistorsY y;
        for (std::size_t i = 0; i < info_.count; ++i)
            y[i][0] = y[i][1] = ResistorAdmittances(cand_[i][at[i]], ladder_.parasitics(), w);
        return ladder_.Solve(y);
    }

    State &StateOf(std::uint32_t id) {
        State &s = state_[id];
        if (s.screened == 0)
            Screen(id, s, 1);
        return s;
    }

    void Screen(std::uint32_t id, State &s, std::size_t depth) {
        const At at = Decode(id);
        for (; s.screened < depth; ++s.screened)
            s.extremes.Add(Solve(at, order_[s.screened]));
    }

    double Score(std::uint32_t u) {
        const double a = ScoreOf(StateOf(u).extremes, PartsOf(Decode(u)));
        const std::uint32_t m = Mirror(u);
        return m == u ? a : std::min(a, ScoreOf(StateOf(m).extremes, PartsOf(Decode(m))));
    }

    // How promising the frequencies seen make a combination: rough, for the order of work.
    double ScoreOf(const Extremes &e, int parts) const {
        const BandTarget &t = target_;
        const double lossHi = RoughDb(e.s21_lo), lossLo = RoughDb(e.s21_hi);
        const double error =
            t.loss_ceiling ? lossHi - t.loss_db : std::max(lossHi - t.loss_db, t.loss_db - lossLo);
        const double worse = RoughDb(WorseReflection(e));
        const double rl = t.requirement.min_return_loss_db;
        const double miss = std::max(error - t.requirement.loss_tolerance_db, rl - worse);
        if (miss > 0.0)
            return 1e12 + miss;
        return 1e6 * parts + (info_.fixed_loss ? -std::min(worse, 1e5) : error);
    }

    bool Excluded(std::uint32_t u, const Limits &limits) {
        const int parts = PartsOf(Decode(u));
        if (!limits.Excluded(StateOf(u).extremes, parts))
            return false;
        const std::uint32_t m = Mirror(u);
        return m == u || limits.Excluded(StateOf(m).extremes, parts);
    }

    // A closer look, a few frequencies more at a time, before the whole sweep: whether it
    // can be set aside.
    bool Look(std::uint32_t u, const Limits &now) {
        if (Excluded(u, now))
            return true;
        for (std::size_t depth = 2; depth <= 16; depth *= 2) {
            const std::size_t deeper = std::min(depth, evaluated_);
            bool more = false;
            for (std::uint32_t k : {u, Mirror(u)}) {
                State &s = StateOf(k);
                more = more || s.screened < deeper;
                Screen(k, s, deeper);
            }
            if (more && Excluded(u, now))
                return true;
        }
        return false;
    }

    // A choice and its mirror image are measured together: either could be listed.
    void Measure(std::uint32_t u) {
        for (std::uint32_t k : {u, Mirror(u)}) {
            State &s = state_[k];
            if (s.measured >= 0)
                continue;
            const At at = Decode(k);
            BandTally tally(target_);
            for (std::size_t i = 0; i < evaluated_; ++i)
                tally.Add(f_[i], Solve(at, i));
            if (evaluated_ < f_.size())
                tally.Extend(f_.back());
            s.measured = static_cast<std::int32_t>(measured_.size());
            measured_.push_back({k, tally.Figures(PartsOf(at))});
        }
    }

    Ranked Rank(std::size_t top) {
        std::vector<RankItem> items;
        items.reserve(measured_.size());
        positions_.resize(measured_.size());
        for (std::size_t k = 0; k < measured_.size(); ++k) {
            const Measured &m = measured_[k];
            positions_[k] = PositionsOf(m.combo);
            const BandFigures &f = m.figures;
            items.push_back({f.meets, f.parts, f.loss_error_max_db, f.WorseReturnLossDb(),
                             f.miss_db, f.loss_max_db, &positions_[k],
                             std::size_t(state_[Mirror(m.combo)].measured)});
        }
        return RankItems(items, info_, top);
    }

    // The first choices to measure: of the combinations of each position's candidates just
    // below and just above each ideal, and of the single parts just below and above, the most
    // promising at the stop and the start; of those, the most promising at eight frequencies.
    void Seed(std::size_t top) {
        std::array<std::vector<std::uint32_t>, kMaxPositions> near;
        for (std::size_t i = 0; i < info_.count; ++i) {
            for (const PadValues &ideal : ideals_) {
                for (bool single : {false, true}) {
                    for (std::uint32_t c : Nearest(i, ideal[i], single))
                        near[i].push_back(c);
                }
            }
            std::sort(near[i].begin(), near[i].end());
            near[i].erase(std::unique(near[i].begin(), near[i].end()), near[i].end());
        }
        std::vector<std::uint32_t> ids;
        AddCombinations(near, ids, false);
        std::vector<std::pair<std::uint32_t, double>> byUnit;
        for (std::uint32_t id : ids) {
            const At at = Decode(id);
            Extremes e;
            e.Add(Solve(at, row_.data()));
            if (order_.size() > 1)
                e.Add(Solve(at, order_[1]));
            byUnit.push_back({std::min(id, Mirror(id)), ScoreOf(e, PartsOf(at))});
        }
        std::sort(byUnit.begin(), byUnit.end());
        std::vector<std::pair<double, std::uint32_t>> scored;
        for (std::size_t k = 0; k < byUnit.size(); ++k) {
            if (k > 0 && byUnit[k].first == byUnit[k - 1].first)
                scored.back().first = std::min(scored.back().first, byUnit[k].second);
            else
                scored.push_back({byUnit[k].second, byUnit[k].first});
        }
        for (std::size_t round = 0; round < 2; ++round) {
            const std::size_t n = std::min(scored.size(), (round == 0 ? 8 : 2) * top);
            std::partial_sort(scored.begin(), scored.begin() + std::ptrdiff_t(n), scored.end());
            scored.resize(n);
            for (auto &[score, u] : scored) {
                if (round == 0) {
                    for (std::uint32_t k : {u, Mirror(u)})
                        Screen(k, StateOf(k), std::min<std::size_t>(8, evaluated_));
                    score = Score(u);
                } else {
                    Measure(u);
                }
            }
        }
    }

    // Every combination of the given candidates (as units, a choice or its mirror image).
    void AddCombinations(const std::array<std::vector<std::uint32_t>, kMaxPositions> &near,
                         std::vector<std::uint32_t> &ids, bool units) const {
        for (std::size_t i = 0; i < info_.count; ++i) {
            if (near[i].empty())
                return;
        }
        At at{};
        std::array<std::size_t, kMaxPositions> n{};
        for (;;) {
            for (std::size_t i = 0; i < info_.count; ++i)
                at[i] = near[i][n[i]];
            if (Admitted(at)) {
                const std::uint32_t id = Encode(at);
                ids.push_back(units ? std::min(id, Mirror(id)) : id);
            }
            std::size_t i = info_.count;
            while (i-- > 0) {
                if (++n[i] < near[i].size())
                    break;
                n[i] = 0;
            }
            if (i == static_cast<std::size_t>(-1))
                return;
        }
    }

    // A position's candidates just below and just above a value (single parts only).
    std::vector<std::uint32_t> Nearest(std::size_t i, double ohms, bool single) const {
        const std::vector<PositionValue> &c = cand_[i];
        const std::size_t at = std::size_t(
            std::lower_bound(c.begin(), c.end(), ohms,
                             [](const PositionValue &v, double x) { return v.ohms < x; }) -
            c.begin());
        std::vector<std::uint32_t> out;
        for (std::size_t j = at; j-- > 0;) {
            if (!single || c[j].mode == PartsMode::Single) {
                out.push_back(std::uint32_t(j));
                break;
            }
        }
        for (std::size_t j = at; j < c.size(); ++j) {
            if (!single || c[j].mode == PartsMode::Single) {
                out.push_back(std::uint32_t(j));
                break;
            }
        }
        return out;
    }

    // Every combination at the first frequency of order_ against the limits of `ranked`:
    // those not set aside, and not yet measured. Where the pad is a chain of arms, the
    // combinations that share their first arms share their product; while those that meet are
    // being listed, combinations with more parts than the last listed are set aside unseen.
    std::vector<std::uint32_t> Scan(const Ranked &ranked) {
        ScanRun run{Limits(ranked, target_, info_.fixed_loss), row_.data(), {}, {}, {}};
        run.most_parts = ranked.full && !ranked.misses ? ranked.parts : INT_MAX;
        for (std::size_t i = 0; i < info_.count; ++i) {
            run.parts[i].resize(cand_[i].size());
            for (std::size_t c = 0; c < cand_[i].size(); ++c)
                run.parts[i][c] = cand_[i][c].PartCount() * info_.positions[i].resistors;
        }
        At at{};
        ScanLevel(run, 0, at, 0, 0, ChainMatrix{});
        std::vector<std::uint32_t> &left = run.left;
        std::sort(left.begin(), left.end());
        left.erase(std::unique(left.begin(), left.end()), left.end());
        return left;
    }

    struct ScanRun {
        Limits limits;
        const ResistorY *row;
        std::array<std::vector<int>, kMaxPositions> parts;
        std::vector<std::uint32_t> left;
        int most_parts = 0;
    };

    void ScanLevel(ScanRun &run, std::size_t j, At &at, std::uint32_t id, int parts,
                   const ChainMatrix &prefix) {
        const std::size_t i = loop_[j];
        const std::size_t n = cand_[i].size();
        const Shape &shape = ladder_.shape();
        const bool chained = ladder_.Chained();
        // Each position left takes at least one part per resistor.
        int least = 0;
        for (std::size_t k = j + 1; k < loops_; ++k)
            least += info_.positions[loop_[k]].resistors;
        const ResistorY *row = run.row + offset_[i];
        // Bridges with the same ends (single parts alike, parallel pairs alike) share what the
        // arms and their ends give.
        std::array<std::pair<const ResistorY *, BridgeTerms>, 3> shared{};
        std::size_t sharing = 0;
        for (std::size_t c = 0; c < n; ++c) {
            const int p = parts + run.parts[i][c];
            if (p + least > run.most_parts)
                continue;
            at[i] = std::uint32_t(c);
            const std::uint32_t next = id * std::uint32_t(n) + std::uint32_t(c);
            if (j + 1 < loops_) {
                ChainMatrix m = prefix;
                if (chained && j < shape.count)
                    ladder_.ApplyArm(m, j, {row[c], row[c]});
                ScanLevel(run, j + 1, at, next, p, m);
                continue;
            }
            if (symmetric_ && !Admitted(at))
                continue;
            PadPowers powers;
            if (!chained) {
                powers = Solve(at, run.row);
            } else if (j < shape.count) {
                ChainMatrix m = prefix;
                ladder_.ApplyArm(m, j, {row[c], row[c]});
                powers = ladder_.Close(m, nullptr);
            } else {
                const ResistorY &y = row[c];
                std::size_t k = 0;
                while (k < sharing && !(shared[k].first->a == y.a && shared[k].first->b == y.b))
                    ++k;
                if (k == sharing) {
                    k = sharing < shared.size() ? sharing++ : shared.size() - 1;
                    shared[k] = {&y, ladder_.BridgeOf(prefix, y.a, y.b)};
                }
                powers = ladder_.Bridge(shared[k].second, y.through);
            }
            Extremes e;
            e.Add(powers);
            if (!run.limits.Excluded(e, p))
                Keep(run, next, e, p);
        }
    }

    // A combination the first frequency does not set aside: most are set aside by the start,
    // or a few frequencies more.
    void Keep(ScanRun &run, std::uint32_t id, const Extremes &e, int parts) {
        State s;
        s.extremes = e;
        s.screened = 1;
        const auto known = state_.find(id);
        if (known != state_.end()) {
            if (known->second.measured >= 0)
                return;
            s = known->second;
        }
        for (std::size_t depth = 2; depth <= 4; depth *= 2) {
            const std::size_t deeper = std::min(depth, evaluated_);
            if (s.screened >= deeper)
                continue;
            Screen(id, s, deeper);
            if (run.limits.Excluded(s.extremes, parts))
                return;
        }
        state_[id] = s;
        run.left.push_back(std::min(id, Mirror(id)));
    }

    const TopologyInfo &info_;
    const PadLadder &ladder_;
    const std::vector<double> &f_;
    BandTarget target_;
    const std::array<std::vector<PositionValue>, kMaxPositions> &cand_;
    bool symmetric_;
    bool mirrors_ = false;
    std::vector<PadValues> ideals_;
    std::size_t evaluated_ = 0; // frequencies evaluated: one with ideal parts
    std::vector<std::size_t> order_;
    std::array<std::size_t, kMaxPositions> loop_{};
    std::size_t loops_ = 0;
    std::array<std::size_t, kMaxPositions> offset_{};
    std::size_t stride_ = 0;
    std::uint32_t combos_ = 0;
    std::vector<ResistorY> row_; // at order_[0]
    std::unordered_map<std::uint32_t, State> state_;
    std::vector<Measured> measured_;
    std::vector<Positions> positions_;
};

} // namespace

BandSearch FindBandPads(const PadRequest &request, const Band &band,
                        const BandRequirement &requirement) {
    BandSearch s;
    s.design = PreparePadSearch(request);
    if (!s.design.ok())
        return s;
    s.band_problem = CheckRequirement(requirement);
    if (s.band_problem.ok())
        s.band_problem = CheckBand(band);
    if (!s.band_problem.ok())
        return s;
    const TopologyInfo &info = Describe(request.topology);
    s.target = {s.design.loss_db, info.fixed_loss, requirement};
    s.f_hz = SweepFrequencies(band.sweep);
    const PadLadder ladder = LadderOf(request, band);
    PadChoice dcIdeal;
    dcIdeal.positions = Continuous(*s.design.ideal);
    const int idealParts = dcIdeal.PartCount(info);
    s.ideal_band = EvaluateBand(ladder, dcIdeal.positions, s.f_hz, s.target, idealParts);
    if (!band.IdealParts()) {
        s.band_ideal = BandIdeal(request, *s.design.ideal, ladder, s.f_hz, s.target);
        s.band_ideal_band =
            EvaluateBand(ladder, Continuous(*s.band_ideal), s.f_hz, s.target, idealParts);
    }
    std::array<std::vector<PositionValue>, kMaxPositions> candidates;
    for (std::size_t i = 0; i < info.count; ++i) {
        candidates[i] =
            BandCandidates((*s.design.ideal)[i],
                           s.band_ideal ? std::optional<double>((*s.band_ideal)[i]) : std::nullopt,
                           request.series, request.pairs);
    }
    Searcher searcher(request, ladder, s.f_hz, s.target, candidates, *s.design.ideal, s.band_ideal);
    s.choices = searcher.Run(request.top);
    for (BandChoice &c : s.choices)
        static_cast<PadChoice &>(c) = MeasurePadChoice(request, s.design, c.positions);
    return s;
}

std::vector<BandChoice> RankEveryCombination(const PadRequest &q, const Band &band,
                                             const BandSearch &s) {
    if (!s.ok())
        return {};
    const TopologyInfo &info = Describe(q.topology);
    std::array<std::vector<PositionValue>, kMaxPositions> cand;
    for (std::size_t i = 0; i < info.count; ++i)
        cand[i] =
            BandCandidates((*s.design.ideal)[i],
                           s.band_ideal ? std::optional<double>((*s.band_ideal)[i]) : std::nullopt,
                           q.series, q.pairs);
    const PadLadder ladder = LadderOf(q, band);
    std::vector<BandChoice> all;
    std::array<std::size_t, kMaxPositions> at{};
    for (;;) {
        BandChoice c;
        bool symmetric = true;
        for (std::size_t i = 0; i < info.count; ++i) {
            c.positions[i] = cand[i][at[i]];
            symmetric = symmetric && at[i] == at[info.positions[i].mirror];
        }
        if (symmetric || !q.symmetric) {
            c.band = EvaluateBand(ladder, c.positions, s.f_hz, s.target, c.PartCount(info));
            all.push_back(c);
        }
        std::size_t i = info.count;
        while (i-- > 0) {
            if (++at[i] < cand[i].size())
                break;
            at[i] = 0;
        }
        if (i == static_cast<std::size_t>(-1))
            break;
    }
    return RankBandChoices(std::move(all), q.topology, q.z1 == q.LoadOhms(), q.top);
}
