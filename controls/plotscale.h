#pragma once

// Axis scales of the frequency response plot: where the grid lines go and what they read.

#include <QString>

#include <vector>

enum class TFrequencyScale { Logarithmic, Linear };

// A grid line of the frequency axis. Label is empty for a line that carries none.
struct TFrequencyTick {
    double Hz = 0;
    QString Label;
    // Decades on a logarithmic axis, every line on a linear one.
    bool Major = true;
};

// The grid lines of a frequency axis from lo to hi (Hz), ascending.
// Logarithmic: a labelled line at each decade and minor lines at 2..9 times it. With fewer than
// two decades in range the minor lines carry labels too; a range too narrow for two of either
// gets linear steps instead.
// Linear: the finest 1/2/5 steps that give at most maxTicks lines.
// Both ends carry a label, on a line of their own where no line falls on them (two more than
// maxTicks at most), so that the axis says where it starts and stops.
// Empty when the range cannot be drawn: not finite, lo >= hi, or lo <= 0 on a logarithmic axis.
std::vector<TFrequencyTick> FrequencyTicks(double lo, double hi, TFrequencyScale scale,
                                           int maxTicks = 10);

// hz in engineering units, rounded to `digits` significant digits, trailing zeros dropped:
// "1 MHz", "2.45 GHz", "500 kHz", "0 Hz". Empty for a value that is not finite.
QString FrequencyText(double hz, int digits = 3);

// The significant digits that tell value apart from its neighbours `resolution` away; at
// least 1.
int DigitsToShow(double value, double resolution);

// A level axis with lines from Lo to Hi in steps of Step; Lo and Hi are multiples of Step.
// ViewLo..ViewHi is what the plot shows, Lo..Hi with a margin.
struct TLevelScale {
    double Lo = 0;
    double Hi = 1;
    double Step = 1;
    double ViewLo = 0;
    double ViewHi = 1;
};

// The finest 1/2/5 steps, with at most maxTicks lines, that take in lo..hi; ViewLo and ViewHi
// are Lo and Hi. With reachZero the axis reaches 0 when the data lie nearer to 0 than their own
// span, so that levels read against 0 dB. A range narrower than minSpan is widened to it about
// its middle; a flat or unusable one (without minSpan) gets a span of 2 around its value (or 0).
TLevelScale LevelScale(double lo, double hi, int maxTicks, bool reachZero = true,
                       double minSpan = 0);

// A level as its axis labels it: as many decimals as the step needs ("17.5", "20", "-10").
QString LevelText(double level, double step);

// A number text of this file, written with the given decimal symbol in place of its full stop.
QString WithDecimalSymbol(QString text, const QString &symbol);
