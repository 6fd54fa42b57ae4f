/*
 * Counts how many builds of a chosen pad still meet the band requirement when each part is off by
 * a random amount within its tolerance, and spreads that counting over threads. CountYield draws
 * each build's parts from a Draws stream keyed by the seed and the build number. It then rebuilds
 * every position's admittances at each frequency, solves the ladder and holds the squared
 * transmission and reflection magnitudes against bounds taken from the search's target. YieldPct
 * counts builds 0 onward of one choice. AddYield cuts every choice's builds into fixed runs that
 * threads take off a shared atomic counter, and writes each run's count to its own slot, so the
 * totals do not depend on scheduling.
 */
#include "calc/yield.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// SplitMix64: a build's stream starts from the seed and its number alone.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A per-build generator. The build number is mixed before it is combined with the seed, so builds
// b and b + 1 start from unrelated states. Any subset of builds can therefore be drawn in any
// order, on any thread, and still get the same numbers.
class Draws {
public:
    Draws(std::uint64_t seed, std::size_t build)
        : state_(Mix(seed ^ Mix(static_cast<std::uint64_t>(build)))) {}
    // Uniform in [-1, 1).
    double Next() {
        state_ = Mix(state_);
        // The top 53 bits form an integer in [0, 2^53). Scaling by 2^-52 gives [0, 2), and
        // subtracting 1 gives [-1, 1). For example, a shifted value of exactly 2^52 gives 0.
        return double(state_ >> 11) * 0x1p-52 - 1.0;
    }

private:
    std::uint64_t state_;
};

// The squared magnitude at which a loss or a return loss is db.
double Power(double db) {
    // Turns a dB figure into the squared magnitude it bounds. For example, 20 dB gives 10^-2 =
    // 0.01, so a larger loss means a smaller |S21|² and a larger return loss a smaller |S11|².
    return std::pow(10.0, -db / 10.0);
}

} // namespace

YieldCount CountYield(const PadRequest &request, const Band &band, const BandSearch &search,
                      const PadChoice &choice, std::size_t first, std::size_t count,
                      std::uint64_t seed) {
    YieldCount y;
    // A failed search, or one without frequencies, reports zero builds, and Pct of that is 0.
    if (!search.ok() || search.f_hz.empty())
        return y;
    const TopologyInfo &info = Describe(request.topology);
    const PadLadder ladder = LadderOf(request, band);
    // A tolerance_pct of 5 becomes 0.05, so each part lands in [0.95, 1.05) times its value.
    const double tolerance = search.design.tolerance_pct / 100.0;
    // The requirement in squared magnitudes, as BandTally holds it.
    const BandTarget &t = search.target;
    const BandRequirement &r = t.requirement;
    // The lowest allowed |S21|² comes from the largest allowed loss, widened by the tolerance and
    // the margin. With a loss of 20 dB, a tolerance of 0.5 dB and a margin m, it is 10^-((20.5 +
    // m) / 10).
    const double s21Lo = Power(t.loss_db + r.loss_tolerance_db + kBandMarginDb);
    // With a loss ceiling there is no lower loss limit, so any transmission above s21Lo passes.
    const double s21Hi =
        t.loss_ceiling ? HUGE_VAL : Power(t.loss_db - r.loss_tolerance_db - kBandMarginDb);
    // One cap serves both reflections: |S11|² and |S22|² must both stay at or below it.
    const double rlHi = Power(r.min_return_loss_db - kBandMarginDb);
    // With ideal parts one frequency stands for all; otherwise the stop first, where most
    // builds that fail do.
    std::vector<double> w;
    if (band.IdealParts()) {
        w.push_back(AngularFrequency(search.f_hz.front()));
    } else {
        // Runs k from size - 1 down to 0. Because k-- > 0 tests before it decrements, the unsigned
        // k never wraps.
        for (std::size_t k = search.f_hz.size(); k-- > 0;)
            w.push_back(AngularFrequency(search.f_hz[k]));
    }
    PadResistorsY ys;
    // Build numbers are global, so a call with first 250 and count 125 draws builds 250 to 374
    // exactly as a single call from 0 would.
    for (std::size_t b = first; b < first + count; ++b) {
        Draws draws(seed, b);
        // Each physical resistor's parts as drawn: [position][line][part].
        double parts[kMaxPositions][2][2] = {};
        // Draws are taken in position, line, part order. Changing that order, or drawing for parts
        // a position lacks, would shift every later value of the build. Parts that are not drawn
        // stay 0.
        for (std::size_t i = 0; i < info.count; ++i) {
            const PositionValue &v = choice.positions[i];
            for (int line = 0; line < info.positions[i].resistors; ++line) {
                for (int k = 0; k < v.PartCount(); ++k)
                    parts[i][line][k] = v.parts[std::size_t(k)] * (1.0 + tolerance * draws.Next());
            }
        }
        bool meets = true;
        // The loop stops at the first frequency that fails, so a failing build costs only the
        // frequencies up to that point.
        for (std::size_t k = 0; k < w.size() && meets; ++k) {
            for (std::size_t i = 0; i < info.count; ++i) {
                const PositionValue &v = choice.positions[i];
                for (int line = 0; line < info.positions[i].resistors; ++line)
                    ys[i][std::size_t(line)] = ResistorAdmittances(
                        v.mode, parts[i][line][0], parts[i][line][1], band.parasitics, w[k]);
                // Solve is given two admittances per position, so a single-resistor position
                // repeats its one in the second slot.
                if (info.positions[i].resistors == 1)
                    ys[i][1] = ys[i][0];
            }
            const PadPowers p = ladder.Solve(ys);
            // A build meets only if, at this frequency, its transmission lies within both bounds
            // and both of its reflections stay within the cap.
            meets = p.s21 >= s21Lo && p.s21 <= s21Hi && p.s11 <= rlHi && p.s22 <= rlHi;
        }
        ++y.builds;
        if (meets)
            ++y.met;
    }
    return y;
}

double YieldPct(const PadRequest &request, const Band &band, const BandSearch &search,
                const PadChoice &choice, std::size_t builds, std::uint64_t seed) {
    return CountYield(request, band, search, choice, 0, builds, seed).Pct();
}

void AddYield(const PadRequest &request, const Band &band, BandSearch &search, std::size_t builds,
              std::uint64_t seed, unsigned threads) {
    // Work in runs of builds of one choice, taken in turn by the threads; each run's count
    // lands in its own place, and the counts are added in order.
    constexpr std::size_t kRun = 125;
    // Rounds up: 1000 builds make 8 runs and 1001 make 9, the last of which holds a single build.
    const std::size_t runs = (builds + kRun - 1) / kRun;
    // Task t is run t % runs of choice t / runs, so each choice's runs sit next to each other in
    // met.
    const std::size_t tasks = runs * search.choices.size();
    std::vector<std::size_t> met(tasks, 0);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each next++ hands a task number to exactly one thread. A thread stops once the number it
        // gets passes the last task.
        for (std::size_t t = next++; t < tasks; t = next++) {
            const std::size_t first = (t % runs) * kRun;
            // The count is trimmed to what is left: with 1001 builds, the run at 1000 takes
            // min(125, 1) = 1 build.
            met[t] = CountYield(request, band, search, search.choices[t / runs], first,
                                std::min(kRun, builds - first), seed)
                         .met;
        }
    };
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    // There are never more threads than tasks. With no choices, tasks is 0, no thread is started,
    // and work returns at once.
    threads = unsigned(std::min<std::size_t>(threads, tasks));
    std::vector<std::thread> pool;
    for (unsigned k = 1; k < threads; ++k)
        pool.emplace_back(work);
    // The calling thread works too, which is why only threads - 1 others are started.
    work();
    for (std::thread &t : pool)
        t.join();
    for (std::size_t c = 0; c < search.choices.size(); ++c) {
        std::size_t total = 0;
        for (std::size_t r = 0; r < runs; ++r)
            total += met[c * runs + r];
        // Adding each choice's runs in order gives the same total whichever thread did each run.
        // Zero builds give 0.
        search.choices[c].yield_pct = builds ? 100.0 * double(total) / double(builds) : 0.0;
    }
}
