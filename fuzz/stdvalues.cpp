// The standard-value search and the pad analysis on arbitrary requests. Nothing escapes as an
// exception; a rejected request says why and offers no choice; an accepted one gives at most
// `top` choices whose every figure is a number (a perfect match's return loss may be infinite),
// built from parts of the series, with the loss inside its tolerance spread. The first choice,
// built with parasitics and swept, is reciprocal and passive, and its Touchstone file reads back.
//
// The first byte picks the topology (with the second's top bits), the series, pairs, which
// optional fields are set and whether the search is symmetric; the second how many choices.
// Then come the source impedance, the loss, the tolerance, the power, two resistors and, if
// there is one, the load impedance, eight bytes each: taken as they are (any double, NaN
// included) when the byte's top bit is set, otherwise mapped onto a log scale where pads exist.
#include "calc/stdvalues.h"
#include "calc/padtext.h"
#include "calc/rfexport.h"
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
    const TopologyInfo &info = Describe(q.topology);
    const double z2 = q.LoadOhms();
    const bool impedances = Finite(q.z1) && q.z1 > 0 && Finite(z2) && z2 > 0;
    const bool loss = info.fixed_loss || (Finite(q.loss_db) && q.loss_db > 0 &&
                                          (!impedances || q.loss_db >= MinimumLossDb(q.z1, z2)));
    const bool valid = impedances && AdmitsImpedances(info, q.z1, z2) && loss &&
                       (!q.tolerance_pct || (Finite(*q.tolerance_pct) && *q.tolerance_pct > 0 &&
                                             *q.tolerance_pct < 100)) &&
                       (!q.power_w || (Finite(*q.power_w) && *q.power_w > 0)) && q.top > 0;
    const std::string message = DescribeProblem(q, s.problem);
    if (!s.ok()) {
        FUZZ_CHECK(!message.empty(), "an error without a message");
        FUZZ_CHECK(s.choices.empty(), "choices beside an error");
        if (valid)
            FUZZ_CHECK(s.problem.error == PadError::LossTooSmall ||
                           s.problem.error == PadError::LossTooLarge ||
                           s.problem.error == PadError::NoPadForImpedance,
                       "valid numbers rejected: %s", message.c_str());
        return;
    }
    FUZZ_CHECK(valid, "invalid request accepted: z %g loss %g", q.z1, q.loss_db);
    FUZZ_CHECK(message.empty(), "a message without an error: %s", message.c_str());
    FUZZ_CHECK(!s.choices.empty() && s.choices.size() <= q.top, "%zu choices for top %zu",
               s.choices.size(), q.top);
    FUZZ_CHECK(s.ideal.has_value(), "no ideal values");
    for (std::size_t i = 0; i < info.count; ++i)
        FUZZ_CHECK((*s.ideal)[i] >= kMinPartOhms && (*s.ideal)[i] <= kMaxPartOhms, "ideal %g",
                   (*s.ideal)[i]);
    const std::vector<double> &series = SeriesOhms(q.series);
    bool good = true; // choices with a good match come first
    for (const PadChoice &c : s.choices) {
        for (std::size_t i = 0; i < info.count; ++i) {
            CheckPosition(c.positions[i], series);
            if (q.symmetric)
                FUZZ_CHECK(c.positions[i].ohms == c.positions[info.positions[i].mirror].ohms,
                           "a symmetric pad that is not");
        }
        for (double x : {c.loss_db, c.loss_error_db, c.zin_ohms, c.zout_ohms, c.vswr_in, c.vswr_out,
                         c.loss_min_db, c.loss_max_db})
            FUZZ_CHECK(Finite(x), "a figure is %g", x);
        for (double rl : {c.return_loss_in_db, c.return_loss_out_db})
            FUZZ_CHECK(Number(rl) && rl > 0, "return loss %g", rl);
        FUZZ_CHECK(c.loss_db > 0 && c.vswr_in >= 1 && c.vswr_out >= 1 && c.zin_ohms > 0 &&
                       c.zout_ohms > 0,
                   "loss %g vswr %g zin %g", c.loss_db, c.vswr_in, c.zin_ohms);
        FUZZ_CHECK(std::abs(c.loss_db - s.loss_db - c.loss_error_db) <=
                       1e-9 * std::max(1.0, c.loss_db),
                   "error %g for %g against %g", c.loss_error_db, c.loss_db, s.loss_db);
        const double slack = 1e-9 * std::max(1.0, c.loss_db);
        FUZZ_CHECK(c.loss_min_db <= c.loss_db + slack && c.loss_db <= c.loss_max_db + slack,
                   "loss %g outside %g..%g", c.loss_db, c.loss_min_db, c.loss_max_db);
        const bool thisGood = c.WorseReturnLossDb() >= kGoodReturnLossDb;
        FUZZ_CHECK(good || !thisGood, "a good match ranked after a poor one");
        good = thisGood;
        FUZZ_CHECK(c.dissipation_w.has_value() == q.power_w.has_value(), "dissipation");
        if (c.dissipation_w) {
            double total = 0.0;
            for (std::size_t i = 0; i < info.count; ++i) {
                const double w = (*c.dissipation_w)[i];
                FUZZ_CHECK(Finite(w) && w >= 0, "dissipation %g", w);
                total += w * info.positions[i].resistors;
            }
            // A subnormal power keeps only a few bits: allow its last places.
            FUZZ_CHECK(total <=
                           *q.power_w * (1 + 1e-9) + 8 * std::numeric_limits<double>::denorm_min(),
                       "more dissipated than offered");
        }
    }
}

// The first choice built with parasitics and swept: the S-parameters are numbers, reciprocal
// and passive, and the Touchstone file holds them exactly.
void CheckSweepOf(const PadRequest &q, const PadChoice &c, const Parasitics &p, Sweep sweep) {
    BuiltPad pad;
    pad.topology = q.topology;
    pad.z1 = q.z1;
    pad.z2 = q.LoadOhms();
    pad.positions = c.positions;
    pad.parasitics = p;
    const std::vector<double> f = SweepFrequencies(sweep);
    FUZZ_CHECK(f.empty() == (CheckSweep(sweep) != SweepError::None), "sweep of %zu for %g..%g",
               f.size(), sweep.start_hz, sweep.stop_hz);
    const std::vector<SParameters> data = PadSweep(pad, f);
    for (const SParameters &s : data) {
        for (Complex x : {s.s11, s.s21, s.s12, s.s22})
            FUZZ_CHECK(std::isfinite(x.real()) && std::isfinite(x.imag()), "S at %g", s.f_hz);
        FUZZ_CHECK(std::abs(s.s12 - s.s21) <= 1e-9, "not reciprocal at %g", s.f_hz);
        FUZZ_CHECK(std::norm(s.s11) + std::norm(s.s21) <= 1.0 + 1e-9, "gain at %g", s.f_hz);
        FUZZ_CHECK(std::norm(s.s22) + std::norm(s.s12) <= 1.0 + 1e-9, "gain back at %g", s.f_hz);
    }
    const std::string text = TouchstoneText(pad, data, "fuzz");
    std::size_t row = 0, at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == '!' || line[0] == '#' || line[0] == '[')
            continue;
        FUZZ_CHECK(row < data.size(), "more rows than frequencies");
        double v[9];
        const char *next = line.c_str();
        for (double &x : v)
            x = std::strtod(next, const_cast<char **>(&next));
        const SParameters &s = data[row++];
        FUZZ_CHECK(v[0] == s.f_hz && v[3] == s.s21.real() && v[8] == s.s22.imag(),
                   "row %zu does not read back", row);
    }
    FUZZ_CHECK(row == data.size(), "%zu rows for %zu frequencies", row, data.size());
}

void CheckAnalysis(Topology topology, double z, double z2, const PadValues &r) {
    PadAnalysis a;
    try {
        a = AnalysePad(topology, z, z2, r);
    } catch (...) {
        FUZZ_CHECK(false, "AnalysePad threw");
    }
    if (!a.ok()) {
        FUZZ_CHECK(!DescribeAnalysisProblem(a.problem).empty(), "an error without a message");
        return;
    }
    bool valid = Finite(z) && z > 0 && Finite(z2) && z2 > 0;
    for (std::size_t i = 0; i < Describe(topology).count; ++i)
        valid = valid && Finite(r[i]) && r[i] > 0;
    FUZZ_CHECK(valid, "invalid analysis accepted");
    const PortFigures &f = a.figures;
    for (double x : {f.loss_db, f.zin_ohms, f.zout_ohms, f.vswr_in, f.vswr_out, f.return_loss_in_db,
                     f.return_loss_out_db})
        FUZZ_CHECK(Number(x), "an analysis figure is NaN");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The load impedance is a seventh word, where there is one.
    constexpr std::size_t kWords = 7;
    if (size < 2 + 8 * (kWords - 1))
        return 0;
    const std::uint8_t mode = data[0];
    const std::size_t words = std::min(kWords, (size - 2) / 8);
    double x[kWords] = {};
    for (std::size_t i = 0; i < words; ++i) {
        std::uint64_t bits;
        std::memcpy(&bits, data + 2 + 8 * i, 8);
        const bool raw = data[2 + 8 * i] & 0x80;
        static constexpr double lo[kWords] = {-1, -3, -2, -6, -1, -1, -1};
        static constexpr double hi[kWords] = {7, 2.5, 2, 3, 8, 8, 7};
        if (raw)
            std::memcpy(&x[i], &bits, 8);
        else
            x[i] = LogScale(bits, lo[i], hi[i]);
    }

    PadRequest q;
    q.topology = kAllTopologies[((mode & 1) | (data[1] >> 6) << 1) % kTopologyCount];
    q.series = kAllSeries[(mode >> 1) % kSeriesCount];
    q.symmetric = mode & 0x80;
    q.pairs = mode & 0x10;
    if (mode & 0x20)
        q.tolerance_pct = x[2];
    if (mode & 0x40)
        q.power_w = x[3];
    q.z1 = x[0];
    if (words == kWords)
        q.z2 = x[6];
    q.loss_db = x[1];
    q.top = data[1] % 40; // 0 is a bad count
    CheckSearch(q);
    // Parasitics and a short sweep from the second byte's low bits and the power and tolerance
    // words, on scales where parts exist.
    const PadSearch s = FindStandardPads(q);
    if (s.ok()) {
        std::uint64_t bits[3] = {};
        for (std::size_t i = 0; i < 3 && 2 + 8 * (i + 2) + 8 <= size; ++i)
            std::memcpy(&bits[i], data + 2 + 8 * (i + 2), 8);
        const Parasitics p = {LogScale(bits[0], -12, -7) * (data[1] & 1),
                              LogScale(bits[1], -16, -11) * (data[1] >> 1 & 1),
                              LogScale(bits[2], -16, -11) * (data[1] >> 2 & 1)};
        Sweep sweep;
        sweep.start_hz = LogScale(bits[0] * 31, 3, 9);
        sweep.stop_hz = sweep.start_hz * LogScale(bits[1] * 17, 0, 3);
        sweep.points = 2 + data[1] % 5;
        sweep.logarithmic = data[1] & 8;
        CheckSweepOf(q, s.choices.front(), p, sweep);
    }
    // The shunt value in every shunt position, the series value elsewhere; an unsymmetric
    // pad has its last resistor changed.
    const TopologyInfo &info = Describe(q.topology);
    PadValues r{};
    for (std::size_t i = 0; i < info.count; ++i)
        r[i] = info.positions[i].role == Role::Shunt ? x[4] : x[5];
    if (!q.symmetric)
        r[info.count - 1] *= 1.5;
    CheckAnalysis(q.topology, x[0], q.LoadOhms(), r);
    return 0;
}
