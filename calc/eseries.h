#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The IEC 60063 preferred-number series as printed on parts, from 1 Ω to 10 MΩ inclusive.

enum class ESeries { E6, E12, E24, E48, E96, E192 };

// The range every standard part lies in.
constexpr double kMinPartOhms = 1.0;
constexpr double kMaxPartOhms = 1e7;

// "E24".
const char *SeriesName(ESeries series);
// "E24" or "e24"; nothing for any other text.
std::optional<ESeries> SeriesFromName(std::string_view name);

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
