#include "calc/stdvalues.h"

#include "calc/calcu.h"
#include "calc/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

const char *KindName(PadKind kind) {
    return kind == PadKind::Pi ? "π" : "T";
}

// Significant digits, no locale.
std::string FormatNumber(double x, int digits) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, digits);
    return std::string(buf, r.ptr);
}

// The range of losses that keeps one position within 1 Ω..10 MΩ at this Z.
struct LossRange {
    double lo = 0.0;
    double hi = HUGE_VAL;
    bool shunt = false;     // which position bounds lo and hi
    bool loFromMin = false; // lo is where the value crosses 1 Ω (else 10 MΩ)
};

double LossOfRatio(double k) {
    return -20.0 * std::log10(k);
}

// The voltage ratio K at which a position reaches r. Pi shunt Z(1+K)/(1-K) and T series
// Z(1-K)/(1+K) reach r at |r - Z| / (r + Z), on their own side of Z only; pi series
// Z(1-K²)/(2K) at 1 / (x + sqrt(1 + x²)) with x = r/Z, and T shunt 2KZ/(1-K²) likewise with
// x = Z/r.
double RatioAt(PadKind kind, bool shunt, double z, double r) {
    const bool aroundZ = (kind == PadKind::Pi) == shunt;
    if (aroundZ)
        return std::fabs(r - z) / (r + z);
    const double x = kind == PadKind::Pi ? r / z : z / r;
    return 1.0 / (x + std::hypot(1.0, x));
}

// Pi shunt and T shunt fall as the loss grows; the series values rise.
LossRange PositionLossRange(PadKind kind, bool shunt, double z) {
    const bool rising = !shunt;
    // On the wrong side of Z a bound is never reached (pi shunt > Z, T series < Z).
    const bool aboveZ = kind == PadKind::Pi && shunt;
    const bool belowZ = kind == PadKind::T && !shunt;
    // Unreached, the lower bound is never met and the upper never broken: both infinite.
    const auto lossAt = [&](double r) {
        if ((aboveZ && r <= z) || (belowZ && r >= z))
            return HUGE_VAL;
        return LossOfRatio(RatioAt(kind, shunt, z, r));
    };
    LossRange range;
    range.shunt = shunt;
    if (rising) {
        // Reaches 1 Ω first, 10 MΩ later.
        range.lo = lossAt(kMinPartOhms);
        range.hi = lossAt(kMaxPartOhms);
        range.loFromMin = true;
    } else {
        range.lo = lossAt(kMaxPartOhms);
        range.hi = lossAt(kMinPartOhms);
        range.loFromMin = false;
    }
    return range;
}

std::string PositionPhrase(PadKind kind, bool shunt) {
    const bool twoOfThem = (kind == PadKind::Pi) == shunt;
    return std::string("the ") + (shunt ? "shunt" : "series") +
           (twoOfThem ? " resistors of the " : " resistor of the ") + KindName(kind) + " pad";
}

PadSearch Fail(PadError error, std::string message) {
    PadSearch s;
    s.error = error;
    s.message = std::move(message);
    return s;
}

bool Positive(double x) {
    return std::isfinite(x) && x > 0.0;
}

// Checks the ideal values against 1 Ω..10 MΩ and words the failure from the bound crossed.
PadSearch CheckIdeal(const PadRequest &q, bool computed, double shunt, double series) {
    const LossRange s = PositionLossRange(q.kind, true, q.z);
    const LossRange r = PositionLossRange(q.kind, false, q.z);
    const LossRange &lo = s.lo >= r.lo ? s : r;
    const LossRange &hi = s.hi <= r.hi ? s : r;
    const std::string zText = FormatOhms(q.z, 4);
    if (lo.lo > hi.hi) {
        return Fail(PadError::NoPadForImpedance,
                    std::string("No ") + KindName(q.kind) + " pad for " + zText +
                        " keeps its resistors within 1 Ω to 10 MΩ at any loss.");
    }
    const auto inRange = [](double x) { return x >= kMinPartOhms && x <= kMaxPartOhms; };
    if (computed && inRange(shunt) && inRange(series))
        return {};
    // Outside the range, or at its very edge where the closed forms and the pad formulas
    // round apart: the nearer end decides.
    const bool tooSmall =
        q.loss_db < lo.lo || (q.loss_db <= hi.hi && q.loss_db - lo.lo < hi.hi - q.loss_db);
    const LossRange &bound = tooSmall ? lo : hi;
    const bool crossesMin = tooSmall ? bound.loFromMin : !bound.loFromMin;
    std::string message = std::string("Loss too ") + (tooSmall ? "small" : "large") + " for " +
                          zText + ": " + PositionPhrase(q.kind, bound.shunt) + " would be ";
    if (computed)
        message += FormatOhms(bound.shunt ? shunt : series, 4) + ", ";
    message += crossesMin ? "below 1 Ω." : "above 10 MΩ.";
    message +=
        " Losses from " + FormatNumber(lo.lo, 4) + " dB to " + FormatNumber(hi.hi, 4) + " dB fit.";
    PadSearch out = Fail(tooSmall ? PadError::LossTooSmall : PadError::LossTooLarge, message);
    out.ideal_shunt = computed ? shunt : 0.0;
    out.ideal_series = computed ? series : 0.0;
    return out;
}

PadSearch CheckRequest(const PadRequest &q) {
    if (!Positive(q.z))
        return Fail(PadError::BadImpedance, "The impedance must be a finite number above 0 Ω.");
    if (!Positive(q.loss_db))
        return Fail(PadError::BadLoss, "The loss must be a finite number of dB above 0.");
    if (q.tolerance_pct && !(Positive(*q.tolerance_pct) && *q.tolerance_pct < 100.0))
        return Fail(PadError::BadTolerance, "The tolerance must be above 0 % and below 100 %.");
    if (q.power_w && !Positive(*q.power_w))
        return Fail(PadError::BadPower, "The power must be a finite number of watts above 0.");
    if (q.top == 0)
        return Fail(PadError::BadCount, "At least one choice must be asked for.");
    return {};
}

struct PlacePart {
    int place; // 0 input, 1 middle, 2 output
    double ohms;
};

// Every physical part, place by place.
int PhysicalParts(PadKind kind, const PositionValue &shunt, const PositionValue &series,
                  PlacePart *out) {
    const PositionValue *places[3] = {&shunt, &series, &shunt};
    if (kind == PadKind::T) {
        places[0] = places[2] = &series;
        places[1] = &shunt;
    }
    int n = 0;
    for (int p = 0; p < 3; ++p) {
        for (int i = 0; i < places[p]->PartCount(); ++i)
            out[n++] = {p, places[p]->parts[static_cast<std::size_t>(i)]};
    }
    return n;
}

void LossSpread(PadKind kind, double z, const PadChoice &c, double tolerance, double &lossMin,
                double &lossMax) {
    PlacePart parts[6];
    const int n = PhysicalParts(kind, c.shunt, c.series, parts);
    const PartsMode modes[3] = {kind == PadKind::Pi ? c.shunt.mode : c.series.mode,
                                kind == PadKind::Pi ? c.series.mode : c.shunt.mode,
                                kind == PadKind::Pi ? c.shunt.mode : c.series.mode};
    double lowest = HUGE_VAL;
    double highest = 0.0;
    for (unsigned corner = 0; corner < (1u << n); ++corner) {
        double place[3] = {0.0, 0.0, 0.0};
        double conductance[3] = {0.0, 0.0, 0.0};
        for (int i = 0; i < n; ++i) {
            const double r =
                parts[i].ohms * ((corner >> i) & 1u ? 1.0 + tolerance : 1.0 - tolerance);
            place[parts[i].place] += r;
            conductance[parts[i].place] += 1.0 / r;
        }
        for (int p = 0; p < 3; ++p) {
            if (modes[p] == PartsMode::Parallel)
                place[p] = 1.0 / conductance[p];
        }
        const double ratio = PadVoltageRatio(kind, z, {place[0], place[1], place[2]});
        lowest = std::min(lowest, ratio);
        highest = std::max(highest, ratio);
    }
    lossMin = 20.0 * std::log10(lowest);
    lossMax = 20.0 * std::log10(highest);
}

PadChoice Measure(const PadRequest &q, double tolerance, const PositionValue &shunt,
                  const PositionValue &series) {
    PadChoice c;
    c.shunt = shunt;
    c.series = series;
    const PadResistors r = SymmetricPad(q.kind, shunt.ohms, series.ohms);
    const PadFigures f = AnalysePadNetwork(q.kind, q.z, r);
    c.loss_db = f.loss_db;
    c.loss_error_db = f.loss_db - q.loss_db;
    c.zin_ohms = f.zin_ohms;
    c.return_loss_db = f.return_loss_db;
    c.vswr = f.vswr;
    LossSpread(q.kind, q.z, c, tolerance, c.loss_min_db, c.loss_max_db);
    if (q.power_w)
        c.dissipation_w = PadDissipationW(q.kind, q.z, r, *q.power_w);
    return c;
}

// The ranking's order among choices equally close to the loss.
bool RanksBefore(const PadChoice &p, const PadChoice &q, PadKind kind) {
    if (p.return_loss_db != q.return_loss_db)
        return p.return_loss_db > q.return_loss_db;
    if (p.PartCount(kind) != q.PartCount(kind))
        return p.PartCount(kind) < q.PartCount(kind);
    if (p.shunt.ohms != q.shunt.ohms)
        return p.shunt.ohms < q.shunt.ohms;
    return p.series.ohms < q.series.ohms;
}

} // namespace

LossSpan FittingLosses(PadKind kind, double z) {
    const LossRange s = PositionLossRange(kind, true, z);
    const LossRange r = PositionLossRange(kind, false, z);
    return {std::max(s.lo, r.lo), std::min(s.hi, r.hi)};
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

int PadChoice::PartCount(PadKind kind) const {
    const int outer = kind == PadKind::Pi ? shunt.PartCount() : series.PartCount();
    const int middle = kind == PadKind::Pi ? series.PartCount() : shunt.PartCount();
    return 2 * outer + middle;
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

std::vector<PadChoice> RankChoices(std::vector<PadChoice> choices, PadKind kind, std::size_t top) {
    std::vector<PadChoice> ranked;
    for (int group = 0; group < 2 && ranked.size() < top; ++group) {
        std::vector<PadChoice> rest;
        for (const PadChoice &c : choices) {
            if ((c.return_loss_db >= kGoodReturnLossDb) == (group == 0))
                rest.push_back(c);
        }
        while (!rest.empty() && ranked.size() < top) {
            double smallest = HUGE_VAL;
            for (const PadChoice &c : rest)
                smallest = std::min(smallest, std::fabs(c.loss_error_db));
            std::size_t best = rest.size();
            for (std::size_t i = 0; i < rest.size(); ++i) {
                if (std::fabs(rest[i].loss_error_db) > smallest + kLossWindowDb)
                    continue;
                if (best == rest.size() || RanksBefore(rest[i], rest[best], kind))
                    best = i;
            }
            ranked.push_back(rest[best]);
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(best));
        }
    }
    return ranked;
}

PadSearch FindStandardPads(const PadRequest &request) {
    PadSearch checked = CheckRequest(request);
    if (!checked.ok())
        return checked;

    bool computed = true;
    double shunt = 0.0;
    double series = 0.0;
    try {
        if (request.kind == PadKind::Pi) {
            const PiPad pad = PiPadResistors(request.z, -request.loss_db);
            shunt = pad.shunt;
            series = pad.series;
        } else {
            const TPad pad = TPadResistors(request.z, -request.loss_db);
            shunt = pad.shunt;
            series = pad.series;
        }
    } catch (const Exception &) {
        // A ratio of exactly 1 or 0, or an overflow: far outside the range, worded below.
        computed = false;
    }
    PadSearch result = CheckIdeal(request, computed, shunt, series);
    if (!result.ok())
        return result;

    result.ideal_shunt = shunt;
    result.ideal_series = series;
    result.tolerance_pct = request.tolerance_pct.value_or(SeriesTolerancePct(request.series));
    const double tolerance = result.tolerance_pct / 100.0;
    const std::vector<PositionValue> shunts =
        PositionCandidates(shunt, request.series, request.pairs);
    const std::vector<PositionValue> serieses =
        PositionCandidates(series, request.series, request.pairs);
    std::vector<PadChoice> choices;
    choices.reserve(shunts.size() * serieses.size());
    for (const PositionValue &s : shunts) {
        for (const PositionValue &r : serieses)
            choices.push_back(Measure(request, tolerance, s, r));
    }
    result.choices = RankChoices(std::move(choices), request.kind, request.top);
    return result;
}

PadAnalysis AnalysePad(PadKind kind, double z, double shunt, double series) {
    PadAnalysis a;
    if (!Positive(z)) {
        a.error = PadError::BadImpedance;
        a.message = "The impedance must be a finite number above 0 Ω.";
    } else if (!Positive(shunt) || !Positive(series)) {
        a.error = PadError::BadResistor;
        a.message = "The resistors must be finite numbers of ohms above 0.";
    } else {
        a.figures = AnalysePadNetwork(kind, z, SymmetricPad(kind, shunt, series));
        // Ratios of values hundreds of decades apart leave the range of a double.
        const PadFigures &f = a.figures;
        if (!std::isfinite(f.loss_db) || !std::isfinite(f.zin_ohms) || !std::isfinite(f.vswr) ||
            std::isnan(f.return_loss_db)) {
            a = PadAnalysis{};
            a.error = PadError::BadResistor;
            a.message = "The resistors are too far apart from each other or from the impedance "
                        "to compute this pad.";
        }
    }
    return a;
}

std::string FormatOhms(double ohms, int digits) {
    // Far outside any parts list: plain exponent form.
    const double size = std::fabs(ohms);
    if (!std::isfinite(ohms) || (size != 0.0 && (size < 1e-3 || size >= 1e12)))
        return FormatNumber(ohms, digits) + " Ω";
    // d.ddde±x, then the point moved to the unit's place.
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, size, std::chars_format::scientific,
                                 std::max(digits, 1) - 1);
    const std::string sci(buf, r.ptr);
    const std::size_t e = sci.find('e');
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i) {
        if (sci[i] != '.')
            mantissa += sci[i];
    }
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int unit = exponent >= 6 ? 6 : (exponent >= 3 ? 3 : 0);
    const int point = exponent - unit + 1; // digits before the point
    std::string text;
    if (point <= 0) {
        text = "0." + std::string(static_cast<std::size_t>(-point), '0') + mantissa;
    } else {
        if (mantissa.size() < static_cast<std::size_t>(point))
            mantissa.append(static_cast<std::size_t>(point) - mantissa.size(), '0');
        text = mantissa.substr(0, static_cast<std::size_t>(point));
        if (mantissa.size() > static_cast<std::size_t>(point))
            text += "." + mantissa.substr(static_cast<std::size_t>(point));
    }
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    if (ohms < 0.0)
        text.insert(0, "-");
    return text + (unit == 6 ? " MΩ" : (unit == 3 ? " kΩ" : " Ω"));
}

std::string FormatPosition(const PositionValue &value) {
    const std::string first = FormatOhms(value.parts[0]);
    switch (value.mode) {
    case PartsMode::Series:
        return first + " + " + FormatOhms(value.parts[1]);
    case PartsMode::Parallel:
        return first + " ∥ " + FormatOhms(value.parts[1]);
    case PartsMode::Single:
        break;
    }
    return first;
}
