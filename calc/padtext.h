#pragma once

// How pads are written, for the window and the command line alike: values with their units,
// the parts of a position, the wording of a rejected request, and the figure columns of the
// choices table. Numbers never depend on the locale here: a full stop is the decimal point,
// and the window puts its own separator in.
//
// Plain C++, no Qt. Texts are UTF-8.

#include "calc/stdvalues.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Fixed decimals, "∞" for an infinity, and no minus on a value that shows as zero.
std::string FixedText(double x, int decimals);
// The same with a plus sign on what is not negative: "+0.0540".
std::string SignedText(double x, int decimals);
// Up to `digits` significant digits, shortest form: "96.25", "1.5e-05".
std::string SignificantText(double x, int digits);
// The shortest text that reads back as the same double: "96.24752955742645", "1e+300".
std::string ShortestText(double x);

// A resistance as parts lists write it, rounded to `digits` significant digits: "68 Ω",
// "1.5 kΩ", "2.2 MΩ", "0.5 Ω".
std::string FormatOhms(double ohms, int digits = 3);

// A frequency the same way: "1 MHz", "2.45 GHz", "50 Hz".
std::string FormatHertz(double hz, int digits = 6);

// The units a typed frequency may end in, in any case: GHz, MHz, kHz, Hz. Splits the unit off
// the end of `text` and gives what is left, spaces before the unit dropped, and its factor (1
// without a unit).
struct TypedFrequency {
    std::string_view number;
    double factor;
};
TypedFrequency SplitFrequencyUnit(std::string_view text);

// "68 Ω", "47 Ω + 2.2 Ω", "100 Ω ∥ 1 kΩ".
std::string FormatPosition(const PositionValue &value);

// Turns a sentence pattern into the reader's language; the command line keeps it as it is,
// the window looks it up in its translations. Patterns hold %1, %2, ... for their values.
using Translate = std::function<std::string(const char *pattern)>;
// The pattern, translated, with %1, %2, ... replaced by the values: every sentence of the
// engine is worded this way.
std::string Say(const Translate &translate, const char *pattern,
                const std::vector<std::string> &values = {});

// One or two sentences on why a search was turned down.
std::string DescribeProblem(const PadRequest &request, const PadProblem &problem,
                            const Translate &translate = {});
// The same for an analysis of given resistors.
std::string DescribeAnalysisProblem(const PadProblem &problem, const Translate &translate = {});

// --- The choices table ------------------------------------------------------------------------

// What a column of figures shows of a choice. ReturnLoss and Vswr are the worse of the two
// ports.
enum class Figure {
    Loss,
    LossError,
    ReturnLoss,
    Vswr,
    ReturnLossIn,
    ReturnLossOut,
    VswrIn,
    VswrOut,
    LossMin,
    LossMax,
    NoiseFigure
};

// Where the table is shown: the command line gives more decimals than the window's cells.
enum class Presentation { CommandLine, Window };

struct FigureColumn {
    Figure figure;
    const char *name; // lower case: "loss", "return loss"
    const char *unit; // "dB", or empty
    bool sign;        // a plus on what is not negative
    int decimals[2];  // by Presentation
};

// The figures of the table of choices, in order: the worse of the two ports' match (the
// classic symmetric pads, whose ports match alike), or each port's.
enum class Match { Worse, EachPort };
const std::vector<FigureColumn> &ChoiceFigures(Match match);

double FigureValue(const PadChoice &choice, Figure figure);
std::string FigureText(const PadChoice &choice, const FigureColumn &column,
                       Presentation presentation);
