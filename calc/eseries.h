#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The IEC 60063 preferred-number series as printed on parts, from 1 Ω to 10 MΩ inclusive.
//
// The one list of the series: each with the tolerance its parts are usually sold with. Its
// decade of mantissas is in eseries.cpp, under the same name. The enum, the names, the window's
// choice, the command line and its help all come from here; the manual page is checked
// against it.
#define PADCALC_E_SERIES(X)                                                                        \
    X(E6, 20.0)                                                                                    \
    X(E12, 10.0)                                                                                   \
    X(E24, 5.0)                                                                                    \
    X(E48, 2.0)                                                                                    \
    X(E96, 1.0)                                                                                    \
    X(E192, 0.5)

enum class ESeries {
#define PADCALC_SERIES_ENUM(name, tolerance) name,
    PADCALC_E_SERIES(PADCALC_SERIES_ENUM)
#undef PADCALC_SERIES_ENUM
};

constexpr ESeries kAllSeries[] = {
#define PADCALC_SERIES_ENTRY(name, tolerance) ESeries::name,
    PADCALC_E_SERIES(PADCALC_SERIES_ENTRY)
#undef PADCALC_SERIES_ENTRY
};
constexpr std::size_t kSeriesCount = sizeof kAllSeries / sizeof kAllSeries[0];

// What the search takes when nothing else is asked for.
constexpr ESeries kDefaultSeries = ESeries::E24;

// The range every standard part lies in.
constexpr double kMinPartOhms = 1.0;
constexpr double kMaxPartOhms = 1e7;

// "E24".
const char *SeriesName(ESeries series);
// "E24" or "e24"; nothing for any other text.
std::optional<ESeries> SeriesFromName(std::string_view name);
// Every name in order, joined as a list is written: "E6, E12, E24, E48, E96 or E192" with
// last_joint " or "; `marked` gets `mark` after its name.
std::string SeriesNameList(const char *joint, const char *last_joint,
                           std::optional<ESeries> marked = std::nullopt, const char *mark = "");

// The tolerance parts of the series are usually sold with: 20 % for E6 down to 0.5 % for E192.
double SeriesTolerancePct(ESeries series);

// One decade's mantissas in hundredths, ascending: E24 is 100, 110, 120, 130, 150, ... 910.
const std::vector<int> &SeriesMantissas(ESeries series);

// Every value from 1 Ω to 10 MΩ in hundredths of an ohm, ascending. Whole numbers, so sums
// and comparisons of parts are exact.
const std::vector<std::int64_t> &SeriesHundredths(ESeries series);

// The same values in ohms, each the double nearest the printed value (2.2 Ω is the double
// nearest 2.2; 4.7 kΩ is exactly 4700).
const std::vector<double> &SeriesOhms(ESeries series);

// The double nearest hundredths / 100.
inline double HundredthsToOhms(std::int64_t hundredths) {
    return static_cast<double>(hundredths) / 100.0;
}
