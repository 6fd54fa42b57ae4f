/*
 * Turns numbers and pad problems into display text. Numbers come out in fixed, signed, significant
 * or shortest form through std::to_chars, and ohms and hertz get k, M or G prefixes. Frequencies
 * typed with a unit are split into their number and a scale. Every sentence first passes its
 * pattern through the optional Translate and only then fills in %1..%9, so a translator works on
 * the untouched pattern. DescribeProblem maps each PadError to a sentence and hands input and
 * resistor errors to DescribeAnalysisProblem. ChoiceFigures, FigureValue and FigureText choose and
 * format the table columns for a pad choice.
 */
#include "calc/padtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

std::string Chars(double x, std::chars_format format, int precision) {
    // This leaves room for the fixed form of the largest double, which has 309 integer digits,
    // plus the decimals asked for.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, format, precision);
    return std::string(buf, r.ptr);
}

std::string Translated(const Translate &translate, const char *pattern) {
    // An empty Translate leaves the English pattern as it stands.
    return translate ? translate(pattern) : std::string(pattern);
}

// %1 .. %9 in the pattern by the values, in one pass so that a value holding "%2" stays as it
// is.
std::string Fill(const std::string &pattern, const std::vector<std::string> &values) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Only %1 to %9 are placeholders. A % before anything else, or an index past the values,
        // is copied unchanged; for example, "%3" with two values stays "%3".
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (k < values.size()) {
                out += values[k];
                // This skips the placeholder's digit, which has been consumed together with the %.
                ++i;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string Say(const Translate &translate, const char *pattern,
                const std::vector<std::string> &values = {}) {
    return Fill(Translated(translate, pattern), values);
}

// "the shunt resistors of the π pad": a mirrored pair is both of its resistors. Where every
// position is searched on its own, its name: "R3 of the π pad".
std::string PositionPhrase(const PadRequest &q, std::size_t position, const Translate &tr) {
    const TopologyInfo &info = Describe(q.topology);
    const PositionInfo &p = info.positions[position];
    if (!q.symmetric)
        return Say(tr, "%1 of the %2 pad", {p.name, info.title});
    // A position whose mirror is itself stands alone, such as a middle resistor. Any other
    // position is half of a mirrored pair.
    const bool pair = p.mirror != position;
    // The role name is translated on its own, because it is a word inside the translated sentence.
    return Say(tr, pair ? "the %1 resistors of the %2 pad" : "the %1 resistor of the %2 pad",
               {Translated(tr, RoleName(p.role)), info.title});
}

// "50 Ω", or "75 Ω to 50 Ω" between different impedances.
std::string ImpedanceText(const PadRequest &q, const Translate &tr) {
    // Equal impedances are compared exactly, and each is shown to four significant digits.
    if (q.z1 == q.LoadOhms())
        return FormatOhms(q.z1, 4);
    return Say(tr, "%1 to %2", {FormatOhms(q.z1, 4), FormatOhms(q.LoadOhms(), 4)});
}

} // namespace

std::string FixedText(double x, int decimals) {
    if (std::isinf(x))
        return x > 0 ? "∞" : "-∞";
    std::string s = Chars(x, std::chars_format::fixed, decimals);
    // A negative value that rounds to zero loses its minus: -0.04 with one decimal gives "-0.0",
    // which is shown as "0.0".
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

std::string SignedText(double x, int decimals) {
    const std::string s = FixedText(x, decimals);
    // Zero and positive values get a plus, so 0 with one decimal reads "+0.0" and +∞ reads "+∞".
    return s[0] == '-' ? s : "+" + s;
}

std::string SignificantText(double x, int digits) {
    // General form to the given number of significant digits: 2.4567 with 4 gives "2.457".
    return Chars(x, std::chars_format::general, digits);
}

std::string ShortestText(double x) {
    char buf[64];
    // The shortest text that reads back as the same double.
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

namespace {

// Rounded to `digits` significant digits, then written with the largest of the prefixes k, M
// and G (up to 10^top) that leaves a whole part: "1.5 kΩ", "2.45 GHz". From `limit` on, and
// below a thousandth, plain exponent form: far outside any use.
std::string WithPrefix(double x, int digits, const char *unit, int top, double limit) {
    const double size = std::fabs(x);
    // Zero passes on to the prefix path. Infinities, NaN and magnitudes outside [1e-3, limit) keep
    // the exponent form with an unprefixed unit.
    if (!std::isfinite(x) || (size != 0.0 && (size < 1e-3 || size >= limit)))
        return SignificantText(x, digits) + " " + unit;
    // d.ddde±x, then the point moved to the unit's place.
    const std::string sci = Chars(size, std::chars_format::scientific, std::max(digits, 1) - 1);
    const std::size_t e = sci.find('e');
    std::string mantissa;
    for (std::size_t i = 0; i < e; ++i) {
        if (sci[i] != '.')
            mantissa += sci[i];
    }
    const int exponent = std::atoi(sci.c_str() + e + 1);
    // The shift is capped at top. For example, FormatOhms(5e9, 4) gives exponent 9 and shift 6, so
    // point is 4 and the text reads "5000 MΩ".
    const int shift = std::min(top, exponent >= 0 ? exponent / 3 * 3 : 0);
    // For example, FormatHertz(2.45e9, 3) gives sci "2.45e+09", mantissa "245", exponent 9, shift
    // 9 and point 1, which makes "2.45 GHz". A value of 0.0047 gives point -2 and "0.0047".
    const int point = exponent - shift + 1; // digits before the point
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
    // Trailing zeros after the point are trimmed: "1.500 k" becomes "1.5 k", and zero's "0.000"
    // becomes "0".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    // The digits came from the magnitude, so the sign is added back here. A test on x < 0 leaves
    // -0.0 without a minus.
    if (x < 0.0)
        text.insert(0, "-");
    const char *prefix = shift == 9 ? "G" : shift == 6 ? "M" : shift == 3 ? "k" : "";
    return text + " " + prefix + unit;
}

} // namespace

std::string FormatOhms(double ohms, int digits) {
    return WithPrefix(ohms, digits, "Ω", 6, 1e12);
}

std::string FormatHertz(double hz, int digits) {
    return WithPrefix(hz, digits, "Hz", 9, 1e15);
}

TypedFrequency SplitFrequencyUnit(std::string_view text) {
    // Upper or lower case alike: no one sweeps a pad in millihertz.
    const std::pair<std::string_view, double> units[] = {
        {"ghz", 1e9}, {"mhz", 1e6}, {"khz", 1e3}, {"hz", 1.0}};
    double scale = 1.0;
    for (const auto &[unit, factor] : units) {
        if (text.size() < unit.size())
            continue;
        const std::string_view end = text.substr(text.size() - unit.size());
        const bool same = std::equal(end.begin(), end.end(), unit.begin(), [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b;
        });
        if (same) {
            text.remove_suffix(unit.size());
            scale = factor;
            break;
        }
    }
    // The spaces before the unit are trimmed after it is removed, so "2.4 GHz" gives {"2.4", 1e9}.
    // Text without a unit keeps scale 1, and its leading spaces remain.
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return {text, scale};
}

std::string FormatPosition(const PositionValue &value) {
    const std::string first = FormatOhms(value.parts[0]);
    switch (value.mode) {
    case PartsMode::Series:
        return first + " + " + FormatOhms(value.parts[1]);
    case PartsMode::Parallel:
        return first + " ∥ " + FormatOhms(value.parts[1]);
    // A single part shows parts[0] alone, and parts[1] is ignored.
    case PartsMode::Single:
        break;
    }
    return first;
}

std::string Sentence(const Translate &translate, const char *pattern,
                     const std::vector<std::string> &values) {
    return Say(translate, pattern, values);
}

std::string DescribeProblem(const PadRequest &q, const PadProblem &p, const Translate &tr) {
    switch (p.error) {
    case PadError::None:
        return {};
    case PadError::BadImpedance:
    case PadError::BadLoadImpedance:
        return DescribeAnalysisProblem(p, tr);
    case PadError::BadLoss:
        return Say(tr, "The loss must be a finite number of dB above 0.");
    case PadError::BadTolerance:
        return Say(tr, "The tolerance must be above 0 % and below 100 %.");
    case PadError::BadPower:
        return Say(tr, "The power must be a finite number of watts above 0.");
    case PadError::BadCount:
        return Say(tr, "At least one choice must be asked for.");
    case PadError::BadResistor:
    case PadError::UncomputableResistor:
        return DescribeAnalysisProblem(p, tr);
    case PadError::NoPadForImpedance:
        // A topology with a fixed loss leaves out "at any loss", because its loss cannot be
        // changed.
        return Say(tr,
                   Describe(q.topology).fixed_loss
                       ? "No %1 pad for %2 keeps its resistors within 1 Ω to 10 MΩ."
                       : "No %1 pad for %2 keeps its resistors within 1 Ω to 10 MΩ at any loss.",
                   {Describe(q.topology).title, ImpedanceText(q, tr)});
    case PadError::LossBelowMinimum:
        return Say(
            tr, "The %1 pad for %2 needs a loss of at least %3 dB.",
            {Describe(q.topology).title, ImpedanceText(q, tr), SignificantText(p.min_loss_db, 4)});
    case PadError::ImpedancesMustMatch:
        return Say(tr, "The %1 pad needs the same impedance at its input and its output.",
                   {Describe(q.topology).title});
    case PadError::ImpedancesMustDiffer:
        return Say(tr, "The %1 pad needs different impedances at its input and its output.",
                   {Describe(q.topology).title});
    case PadError::LossTooSmall:
    case PadError::LossTooLarge:
        break;
    }
    // Both loss errors share one sentence. The bound carries the full stop, which is why the
    // pattern has "%3 Losses" without one. The resistor value is shown only when p.ohms holds one.
    const std::string bound = Say(tr, p.above ? "above 10 MΩ." : "below 1 Ω.");
    const std::string value = p.ohms ? Say(tr, "%1, %2", {FormatOhms(*p.ohms, 4), bound}) : bound;
    return Say(tr,
               p.error == PadError::LossTooSmall
                   ? "Loss too small for %1: %2 would be %3 Losses from %4 dB to %5 dB fit."
                   : "Loss too large for %1: %2 would be %3 Losses from %4 dB to %5 dB fit.",
               {ImpedanceText(q, tr), PositionPhrase(q, p.position, tr), value,
                SignificantText(p.fits.lo, 4), SignificantText(p.fits.hi, 4)});
}

std::string DescribeAnalysisProblem(const PadProblem &p, const Translate &tr) {
    switch (p.error) {
    case PadError::BadImpedance:
        return Say(tr, "The impedance must be a finite number above 0 Ω.");
    case PadError::BadLoadImpedance:
        return Say(tr, "The output impedance must be a finite number above 0 Ω.");
    case PadError::BadResistor:
        return Say(tr, "The resistors must be finite numbers of ohms above 0.");
    case PadError::UncomputableResistor:
        return Say(tr, "The resistors are too far apart from each other or from the impedance "
                       "to compute this pad.");
    case PadError::None:
    case PadError::BadLoss:
    case PadError::BadTolerance:
    case PadError::BadPower:
    case PadError::BadCount:
    case PadError::LossTooSmall:
    case PadError::LossTooLarge:
    case PadError::NoPadForImpedance:
    case PadError::LossBelowMinimum:
    case PadError::ImpedancesMustMatch:
    case PadError::ImpedancesMustDiffer:
        break;
    }
    // Errors that are not about the impedances or resistors give empty text.
    return {};
}

const std::vector<FigureColumn> &ChoiceFigures(Match match) {
    // Match::Worse shows one return loss and one VSWR column for the worse port. EachPort splits
    // them into input and output and adds the noise figure. Both lists are static, so the
    // references returned stay valid.
    static const std::vector<FigureColumn> one = {
        {Figure::Loss, "loss", "dB", false, {4, 3}},
        {Figure::LossError, "error", "dB", true, {4, 3}},
        {Figure::ReturnLoss, "return loss", "dB", false, {2, 1}},
        {Figure::Vswr, "VSWR", "", false, {4, 3}},
        {Figure::LossMin, "loss min", "dB", false, {3, 2}},
        {Figure::LossMax, "loss max", "dB", false, {3, 2}},
    };
    static const std::vector<FigureColumn> both = {
        {Figure::Loss, "loss", "dB", false, {4, 3}},
        {Figure::LossError, "error", "dB", true, {4, 3}},
        {Figure::ReturnLossIn, "return loss in", "dB", false, {2, 1}},
        {Figure::ReturnLossOut, "return loss out", "dB", false, {2, 1}},
        {Figure::VswrIn, "VSWR in", "", false, {4, 3}},
        {Figure::VswrOut, "VSWR out", "", false, {4, 3}},
        {Figure::LossMin, "loss min", "dB", false, {3, 2}},
        {Figure::LossMax, "loss max", "dB", false, {3, 2}},
        {Figure::NoiseFigure, "noise figure", "dB", false, {3, 2}},
    };
    switch (match) {
    case Match::Worse:
        return one;
    case Match::EachPort:
        break;
    }
    return both;
}

double FigureValue(const PadChoice &c, Figure figure) {
    switch (figure) {
    case Figure::Loss:
        return c.loss_db;
    case Figure::LossError:
        return c.loss_error_db;
    case Figure::ReturnLoss:
        return c.WorseReturnLossDb();
    case Figure::Vswr:
        // The single VSWR column shows the larger of the two ports' values.
        return std::max(c.vswr_in, c.vswr_out);
    case Figure::ReturnLossIn:
        return c.return_loss_in_db;
    case Figure::ReturnLossOut:
        return c.return_loss_out_db;
    case Figure::VswrIn:
        return c.vswr_in;
    case Figure::VswrOut:
        return c.vswr_out;
    case Figure::LossMin:
        return c.loss_min_db;
    case Figure::LossMax:
        return c.loss_max_db;
    case Figure::NoiseFigure:
        break;
    }
    // NoiseFigure leaves the switch and is returned here.
    return c.noise_figure_db;
}

std::string FigureText(const PadChoice &c, const FigureColumn &column, Presentation presentation) {
    // Presentation's enum value picks a column's decimals: the loss pair {4, 3} gives 4 decimals
    // for the first presentation and 3 for the second.
    const int decimals = column.decimals[static_cast<int>(presentation)];
    const double x = FigureValue(c, column.figure);
    // Columns marked sign, such as the loss error, always show their sign, with + for zero as
    // well.
    return column.sign ? SignedText(x, decimals) : FixedText(x, decimals);
}
