/*
 * Works out where the grid lines of a plot's frequency and level axes go and how their values
 * read. Linear frequency axes and level axes both search upward through 1/2/5 steps, starting well
 * below the target and keeping the first step that gives at most maxTicks lines. Logarithmic
 * frequency axes get lines at 1 to 9 times each decade, and fall back to linear steps when fewer
 * than two of them would carry labels. WithEnds then labels both ends of any frequency axis. Every
 * comparison near a power of ten or an end goes through Slack.
 */
#include "controls/plotscale.h"

#include <algorithm>
#include <cmath>

namespace {

// Frequencies and levels come from arithmetic, so a tick "at" an end may miss it by a rounding.
constexpr double Slack = 1e-9;

struct TUnit {
    double Factor;
    const char *Name;
};
// Largest first: FrequencyText takes the first unit the rounded value reaches, so anything under 1
// kHz, including fractions of a hertz, falls back to the last entry, Hz.
constexpr TUnit Units[] = {{1e12, "THz"}, {1e9, "GHz"}, {1e6, "MHz"}, {1e3, "kHz"}, {1, "Hz"}};

// The next 1/2/5 step after `step`.
double NextStep(double step) {
    // Traced: 1 gives 2, 2 gives 5, 5 gives 10. Slack keeps a 1000 computed as 999.9999 in its own
    // decade.
    const double decade = std::pow(10.0, std::floor(std::log10(step) + Slack));
    const double mantissa = step / decade;
    if (mantissa < 1.5)
        return 2 * decade;
    if (mantissa < 3.5)
        return 5 * decade;
    return 10 * decade;
}

// A 1/2/5 step no larger than `raw`, to count up from.
double StepBelow(double raw) {
    // The power of ten at or below raw, e.g. 0.37 gives 0.1. A zero or negative raw gives 0 or
    // NaN, which both search loops catch with their finite check.
    return std::pow(10.0, std::floor(std::log10(raw)));
}

std::vector<TFrequencyTick> LinearTicks(double lo, double hi, int maxTicks) {
    const double span = hi - lo;
    // Starting at a tenth of span/maxTicks tries finer steps first. Example 0..1000 Hz, maxTicks
    // 10: 10 gives 101 lines, 20 gives 51, 50 gives 21, 100 gives 11, and 200 gives 6, which is
    // returned.
    for (double step = StepBelow(span / maxTicks / 10);; step = NextStep(step)) {
        if (!(step > 0) || !std::isfinite(step))
            return {};
        const double first = std::ceil(lo / step - Slack);
        const double last = std::floor(hi / step + Slack);
        if (last - first + 1 > maxTicks)
            continue;
        std::vector<TFrequencyTick> ticks;
        for (double k = first; k <= last; ++k) {
            // k * step rather than a running sum, so the 30th line is as exact as the first.
            const double hz = k == 0 ? 0.0 : k * step;
            ticks.push_back({hz, FrequencyText(hz, DigitsToShow(hz, step)), true});
        }
        return ticks;
    }
}

bool Within(double hz, double lo, double hi) {
    // Tolerance relative to each end, which suits a logarithmic axis spanning many decades.
    return hz >= lo * (1 - Slack) && hz <= hi * (1 + Slack);
}

// Tolerance relative to the span, so it scales with a linear axis.
bool Same(double a, double b, double span) {
    return std::fabs(a - b) <= span * Slack;
}

// Labels both ends, adding a line where none falls on an end. Enough digits to tell the end
// from the nearest line, and at least three.
std::vector<TFrequencyTick> WithEnds(std::vector<TFrequencyTick> ticks, double lo, double hi,
                                     TFrequencyScale scale) {
    const double span = hi - lo;
    const auto end = [&](double hz, double neighbour) {
        const int digits = std::max(3, DigitsToShow(hz, std::fabs(hz - neighbour)));
        // Only a linear axis makes an added end major; on a logarithmic one it is a minor line
        // that still carries a label.
        return TFrequencyTick{hz, FrequencyText(hz, digits), scale == TFrequencyScale::Linear};
    };
    if (ticks.empty() || !Same(ticks.front().Hz, lo, span))
        ticks.insert(ticks.begin(), end(lo, ticks.empty() ? hi : ticks.front().Hz));
    else if (ticks.front().Label.isEmpty())
        ticks.front().Label = end(lo, ticks.size() > 1 ? ticks[1].Hz : hi).Label;
    // The first branch has already inserted a line if the list was empty, so back() exists here.
    if (!Same(ticks.back().Hz, hi, span))
        ticks.push_back(end(hi, ticks.back().Hz));
    else if (ticks.back().Label.isEmpty())
        ticks.back().Label = end(hi, ticks.size() > 1 ? ticks[ticks.size() - 2].Hz : lo).Label;
    return ticks;
}

} // namespace

QString FrequencyText(double hz, int digits) {
    if (!std::isfinite(hz))
        return QString();
    if (hz == 0)
        return QStringLiteral("0 Hz");
    digits = std::clamp(digits, 1, 15);
    // Round before choosing the unit, so that 999.96 kHz reads "1 MHz", not "1000 kHz".
    const double quantum = std::pow(10.0, std::floor(std::log10(std::fabs(hz))) - digits + 1);
    const double rounded = std::round(hz / quantum) * quantum;
    const TUnit *unit = std::end(Units) - 1;
    for (const TUnit &u : Units) {
        if (std::fabs(rounded) >= u.Factor * (1 - Slack)) {
            unit = &u;
            break;
        }
    }
    const double value = rounded / unit->Factor;
    const int magnitude = int(std::floor(std::log10(std::fabs(value)) + Slack));
    // Decimals = digits - 1 - magnitude: 2.45 (GHz) gets 2 and 500 (kHz) gets 0. Trailing zeros
    // are trimmed only after a dot, so "500" is kept.
    QString text = QString::number(value, 'f', std::max(0, digits - 1 - magnitude));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text + QLatin1Char(' ') + QLatin1String(unit->Name);
}

int DigitsToShow(double value, double resolution) {
    if (value == 0 || !(resolution > 0) || !std::isfinite(value) || !std::isfinite(resolution))
        return 1;
    // Decades between value and resolution, plus one. Example: 1200 at resolution 200 gives 3 - 2
    // + 1 = 2 digits, so "1.2 kHz".
    const double digits = std::floor(std::log10(std::fabs(value)) + Slack) -
                          std::floor(std::log10(resolution) + Slack) + 1;
    return int(std::clamp(digits, 1.0, 15.0));
}

std::vector<TFrequencyTick> FrequencyTicks(double lo, double hi, TFrequencyScale scale,
                                           int maxTicks) {
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(lo < hi))
        return {};
    maxTicks = std::max(2, maxTicks);
    if (scale == TFrequencyScale::Linear)
        return WithEnds(LinearTicks(lo, hi, maxTicks), lo, hi, scale);
    if (!(lo > 0))
        return {};

    std::vector<TFrequencyTick> ticks;
    // Both decade bounds lean outward by Slack, so a line a rounding beyond an end is still tried;
    // Within decides which count.
    const int firstDecade = int(std::floor(std::log10(lo) - Slack));
    const int lastDecade = int(std::floor(std::log10(hi) + Slack));
    for (int n = firstDecade; n <= lastDecade; ++n) {
        for (int k = 1; k <= 9; ++k) {
            // Below 1 Hz dividing keeps 0.2, 0.3, ... nearer their decimal values.
            const double hz = n >= 0 ? k * std::pow(10.0, n) : k / std::pow(10.0, -n);
            if (Within(hz, lo, hi))
                ticks.push_back({hz, QString(), k == 1});
        }
    }
    const auto decades =
        std::count_if(ticks.begin(), ticks.end(), [](const TFrequencyTick &t) { return t.Major; });
    for (TFrequencyTick &t : ticks) {
        // With fewer than two decade lines, every line is labelled. Example: 20..80 Hz has no
        // decade line and labels 20 to 80, while 1.2..1.8 Hz has no line at all and falls through
        // to linear steps.
        if (t.Major || decades < 2)
            t.Label = FrequencyText(t.Hz, 1);
    }
    const auto labelled = std::count_if(ticks.begin(), ticks.end(),
                                        [](const TFrequencyTick &t) { return !t.Label.isEmpty(); });
    if (labelled >= 2)
        return WithEnds(std::move(ticks), lo, hi, scale);
    return WithEnds(LinearTicks(lo, hi, maxTicks), lo, hi, TFrequencyScale::Linear);
}

TLevelScale LevelScale(double lo, double hi, int maxTicks, bool reachZero, double minSpan) {
    // Non-finite input collapses to 0, which the flat branch widens to -1..1 unless minSpan
    // applies.
    if (!std::isfinite(lo) || !std::isfinite(hi))
        lo = hi = 0;
    if (lo > hi)
        std::swap(lo, hi);
    // A NaN minSpan skips this. Example: 10..12 with minSpan 6 becomes 8..14.
    if (std::isfinite(minSpan) && hi - lo < minSpan) {
        const double middle = (lo + hi) / 2;
        lo = middle - minSpan / 2;
        hi = middle + minSpan / 2;
    } else if (hi - lo <= Slack * std::max({1.0, std::fabs(lo), std::fabs(hi)})) {
        // Flat but for roundings, which would otherwise be drawn as a range of their own.
        const double middle = (lo + hi) / 2;
        lo = middle - 1;
        hi = middle + 1;
    }
    const double span = hi - lo;
    // Span is taken before reaching zero. Example: 5..20 has span 15 and 5 < 15, so Lo becomes 0;
    // 30..40 stays.
    if (reachZero && lo > 0 && lo < span)
        lo = 0;
    else if (reachZero && hi < 0 && -hi < span)
        hi = 0;

    maxTicks = std::max(2, maxTicks);
    // Rounds outward, unlike LinearTicks, so the axis covers lo..hi. Example 0..23 with maxTicks
    // 5: step 5 needs 0..25, which is 6 lines, so step 10 gives 0..30.
    for (double step = StepBelow((hi - lo) / maxTicks / 10);; step = NextStep(step)) {
        if (!(step > 0) || !std::isfinite(step))
            return {lo, hi, hi - lo, lo, hi};
        const double first = std::floor(lo / step + Slack);
        const double last = std::ceil(hi / step - Slack);
        if (last - first + 1 <= maxTicks)
            return {first * step, last * step, step, first * step, last * step};
    }
}

QString LevelText(double level, double step) {
    // Step 0.5 gives 1 decimal and step 2 gives 0; a step that is not positive gets 1.
    const int decimals = step > 0 ? std::max(0, -int(std::floor(std::log10(step) + Slack))) : 1;
    // A zero reached by arithmetic may carry a sign that would read "-0".
    if (step > 0 && std::fabs(level) < step * Slack)
        level = 0;
    return QString::number(level, 'f', decimals);
}

QString WithDecimalSymbol(QString text, const QString &symbol) {
    // Replaces every full stop; an empty symbol or "." leaves the text as it is.
    if (!symbol.isEmpty() && symbol != QLatin1String("."))
        text.replace(QLatin1Char('.'), symbol);
    return text;
}
