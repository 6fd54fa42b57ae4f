// The standard-value search and the pad analysis on arbitrary requests. Nothing escapes as an
// exception; a rejected request says why and offers no choice; an accepted one gives at most
// `top` choices whose every figure is a number (a perfect match's return loss may be infinite),
// built from parts of the series, with the loss inside its tolerance spread.
//
// The first byte picks the kind, the series, pairs and which optional fields are set; the
// second how many choices. Then come the impedance, the loss, the tolerance, the power and two
// resistors, eight bytes each: taken as they are (any double, NaN included) when the byte's
// top bit is set, otherwise mapped onto a log scale where pads exist.
#include "calc/stdvalues.h"
#include "fuzz/fuzzcheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// 10^(lo + (hi - lo) * u) for the first bytes of the word, u in [0, 1].
double LogScale(std::uint64_t bits, double lo, double hi) {
    const double u = double(bits >> 11) / double(std::uint64_t(1) << 53);
    return std::pow(10.0, lo + (hi - lo) * u);
}

bool Number(double x) {
    return !std::isnan(x);
}

bool Finite(double x) {
    return std::isfinite(x);
}

void CheckPosition(const PositionValue &p, const std::vector<double> &series) {
    FUZZ_CHECK(Finite(p.ohms) && p.ohms > 0, "position %g", p.ohms);
    for (int i = 0; i < p.PartCount(); ++i)
        FUZZ_CHECK(std::binary_search(series.begin(), series.end(), p.parts[size_t(i)]),
                   "part %g is not in the series", p.parts[size_t(i)]);
    double built = p.parts[0];
    if (p.mode == PartsMode::Series)
        built = p.parts[0] + p.parts[1];
    if (p.mode == PartsMode::Parallel)
        built = p.parts[0] * p.parts[1] / (p.parts[0] + p.parts[1]);
    FUZZ_CHECK(std::abs(built - p.ohms) <= 1e-9 * p.ohms, "%g built as %g", p.ohms, built);
}

void CheckSearch(const PadRequest &q) {
    PadSearch s;
    try {
        s = FindStandardPads(q);
    } catch (...) {
        FUZZ_CHECK(false, "FindStandardPads threw");
    }
    const bool valid = Finite(q.z) && q.z > 0 && Finite(q.loss_db) && q.loss_db > 0 &&
                       (!q.tolerance_pct || (Finite(*q.tolerance_pct) && *q.tolerance_pct > 0 &&
                                             *q.tolerance_pct < 100)) &&
                       (!q.power_w || (Finite(*q.power_w) && *q.power_w > 0)) && q.top > 0;
    if (!s.ok()) {
        FUZZ_CHECK(!s.message.empty(), "an error without a message");
        FUZZ_CHECK(s.choices.empty(), "choices beside an error");
        if (valid)
            FUZZ_CHECK(s.error == PadError::LossTooSmall || s.error == PadError::LossTooLarge ||
                           s.error == PadError::NoPadForImpedance,
                       "valid numbers rejected: %s", s.message.c_str());
        return;
    }
    FUZZ_CHECK(valid, "invalid request accepted: z %g loss %g", q.z, q.loss_db);
    FUZZ_CHECK(s.message.empty(), "a message without an error: %s", s.message.c_str());
    FUZZ_CHECK(!s.choices.empty() && s.choices.size() <= q.top, "%zu choices for top %zu",
               s.choices.size(), q.top);
    for (double ideal : {s.ideal_shunt, s.ideal_series})
        FUZZ_CHECK(ideal >= kMinPartOhms && ideal <= kMaxPartOhms, "ideal %g", ideal);
    const std::vector<double> &series = SeriesOhms(q.series);
    bool good = true; // choices with a good match come first
    for (const PadChoice &c : s.choices) {
        CheckPosition(c.shunt, series);
        CheckPosition(c.series, series);
        for (double x :
             {c.loss_db, c.loss_error_db, c.zin_ohms, c.vswr, c.loss_min_db, c.loss_max_db})
            FUZZ_CHECK(Finite(x), "a figure is %g", x);
        FUZZ_CHECK(Number(c.return_loss_db) && c.return_loss_db > 0, "return loss %g",
                   c.return_loss_db);
        FUZZ_CHECK(c.loss_db > 0 && c.vswr >= 1 && c.zin_ohms > 0, "loss %g vswr %g zin %g",
                   c.loss_db, c.vswr, c.zin_ohms);
        FUZZ_CHECK(std::abs(c.loss_db - q.loss_db - c.loss_error_db) <=
                       1e-9 * std::max(1.0, c.loss_db),
                   "error %g for %g against %g", c.loss_error_db, c.loss_db, q.loss_db);
        const double slack = 1e-9 * std::max(1.0, c.loss_db);
        FUZZ_CHECK(c.loss_min_db <= c.loss_db + slack && c.loss_db <= c.loss_max_db + slack,
                   "loss %g outside %g..%g", c.loss_db, c.loss_min_db, c.loss_max_db);
        const bool thisGood = c.return_loss_db >= kGoodReturnLossDb;
        FUZZ_CHECK(good || !thisGood, "a good match ranked after a poor one");
        good = thisGood;
        FUZZ_CHECK(c.dissipation_w.has_value() == q.power_w.has_value(), "dissipation");
        if (c.dissipation_w) {
            const PadDissipation &d = *c.dissipation_w;
            for (double w : {d.input, d.middle, d.output})
                FUZZ_CHECK(Finite(w) && w >= 0, "dissipation %g", w);
            // A subnormal power keeps only a few bits: allow its last places.
            FUZZ_CHECK(d.input + d.middle + d.output <=
                           *q.power_w * (1 + 1e-9) + 8 * std::numeric_limits<double>::denorm_min(),
                       "more dissipated than offered");
        }
    }
}

void CheckAnalysis(PadKind kind, double z, double shunt, double series) {
    PadAnalysis a;
    try {
        a = AnalysePad(kind, z, shunt, series);
    } catch (...) {
        FUZZ_CHECK(false, "AnalysePad threw");
    }
    if (!a.ok()) {
        FUZZ_CHECK(!a.message.empty(), "an error without a message");
        return;
    }
    FUZZ_CHECK(Finite(z) && z > 0 && Finite(shunt) && shunt > 0 && Finite(series) && series > 0,
               "invalid analysis accepted");
    for (double x :
         {a.figures.loss_db, a.figures.zin_ohms, a.figures.vswr, a.figures.return_loss_db})
        FUZZ_CHECK(Number(x), "an analysis figure is NaN");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    constexpr std::size_t kWords = 6;
    if (size < 2 + 8 * kWords)
        return 0;
    const std::uint8_t mode = data[0];
    double x[kWords];
    for (std::size_t i = 0; i < kWords; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, data + 2 + 8 * i, 8);
        const bool raw = data[2 + 8 * i] & 0x80;
        static constexpr double lo[kWords] = {-1, -3, -2, -6, -1, -1};
        static constexpr double hi[kWords] = {7, 2.5, 2, 3, 8, 8};
        if (raw)
            std::memcpy(&x[i], &bits, 8);
        else
            x[i] = LogScale(bits, lo[i], hi[i]);
    }

    static constexpr ESeries kSeries[] = {ESeries::E6,  ESeries::E12, ESeries::E24,
                                          ESeries::E48, ESeries::E96, ESeries::E192};
    PadRequest q;
    q.kind = (mode & 1) ? PadKind::T : PadKind::Pi;
    q.series = kSeries[(mode >> 1) % 6];
    q.pairs = mode & 0x10;
    if (mode & 0x20)
        q.tolerance_pct = x[2];
    if (mode & 0x40)
        q.power_w = x[3];
    q.z = x[0];
    q.loss_db = x[1];
    q.top = data[1] % 40; // 0 is a bad count
    CheckSearch(q);
    CheckAnalysis(q.kind, x[0], x[4], x[5]);
    return 0;
}
