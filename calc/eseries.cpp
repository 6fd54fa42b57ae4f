/*
 * Keeps the E-series of preferred resistor values. Each series has its printed mantissas, written
 * as three digits with 100 standing for 1.00. PADCALC_E_SERIES lists the series, and its macro
 * builds kInfo. Each entry pairs a series name with its tolerance and the table named k plus that
 * name. kInfo is indexed by the enum value, so entry i serves enum value i. SeriesHundredths and
 * SeriesOhms expand the mantissas across decades into per-series value lists, built once on first
 * use and then shared.
 */
#include "calc/eseries.h"

#include <array>

namespace {

// Written out as printed: E24 and below are not the rounded formula (2.7, 3.0, ... 8.2), and
// E192 has 9.20 where the formula gives 9.19.
const std::vector<int> kE6 = {100, 150, 220, 330, 470, 680};
const std::vector<int> kE12 = {100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
const std::vector<int> kE24 = {100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                               330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
const std::vector<int> kE48 = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                               178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                               316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                               562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
const std::vector<int> kE96 = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137,
                               140, 143, 147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191,
                               196, 200, 205, 210, 215, 221, 226, 232, 237, 243, 249, 255, 261, 267,
                               274, 280, 287, 294, 301, 309, 316, 324, 332, 340, 348, 357, 365, 374,
                               383, 392, 402, 412, 422, 432, 442, 453, 464, 475, 487, 499, 511, 523,
                               536, 549, 562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
                               750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
const std::vector<int> kE192 = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// One series: the name that SeriesName returns, its tolerance in percent, and one of the mantissa
// tables above.
struct SeriesInfo {
    const char *name;
    double tolerance_pct;
    const std::vector<int> *mantissas;
};

// #name stringizes the series' name and k##name pastes it into the table's identifier. A series
// listed by PADCALC_E_SERIES therefore needs a table here of the same name.
constexpr std::array<SeriesInfo, kSeriesCount> kInfo = {{
#define PADCALC_SERIES_INFO(name, tolerance) {#name, tolerance, &k##name},
    PADCALC_E_SERIES(PADCALC_SERIES_INFO)
#undef PADCALC_SERIES_INFO
}};

// There is no range check: series must be one of the enumerators kInfo was built for.
const SeriesInfo &Info(ESeries series) {
    return kInfo[static_cast<std::size_t>(series)];
}

// Seven decades, 1 Ω to 9.x MΩ, then 10 MΩ itself.
std::vector<std::int64_t> BuildHundredths(const std::vector<int> &mantissas) {
    // The values are in hundredths of an ohm and ascending, n mantissas giving 7n + 1 values. For
    // E6, decade 0 gives 100 to 680 (1.00 to 6.80 Ω) and decade 6 ends at 680e6 (6.8 MΩ). The loop
    // leaves scale at 1e7, so the last value is 1e9, which is 10 MΩ.
    std::vector<std::int64_t> values;
    std::int64_t scale = 1;
    for (int decade = 0; decade < 7; ++decade, scale *= 10) {
        for (int m : mantissas)
            values.push_back(m * scale);
    }
    values.push_back(100 * scale);
    return values;
}

// Each instantiation has its own static table, and the two lambdas below are distinct types, so
// hundredths and ohms are separate tables. The table is built for every series on the first call;
// the language guarantees a single initialization even with concurrent first calls.
template <class T, class Build> const std::vector<T> &PerSeries(ESeries series, Build build) {
    static const std::array<std::vector<T>, kSeriesCount> tables = [&] {
        std::array<std::vector<T>, kSeriesCount> t;
        for (std::size_t i = 0; i < kSeriesCount; ++i)
            t[i] = build(kAllSeries[i]);
        return t;
    }();
    return tables[static_cast<std::size_t>(series)];
}

} // namespace

const char *SeriesName(ESeries series) {
    return Info(series).name;
}

std::optional<ESeries> SeriesFromName(std::string_view name) {
    // The first letter may be either case and the rest must match exactly, so "e24" finds E24
    // while "E" alone or "E24 " finds nothing.
    if (name.size() < 2 || (name[0] != 'E' && name[0] != 'e'))
        return std::nullopt;
    for (ESeries s : kAllSeries) {
        if (name.substr(1) == std::string_view(SeriesName(s)).substr(1))
            return s;
    }
    return std::nullopt;
}

std::string SeriesNameList(const char *joint, const char *last_joint, std::optional<ESeries> marked,
                           const char *mark) {
    std::string text;
    // With series A, B and C, joint ", " and last_joint " or " give "A, B or C", with mark placed
    // right after the marked series.
    for (std::size_t i = 0; i < kSeriesCount; ++i) {
        if (i > 0)
            text += i + 1 == kSeriesCount ? last_joint : joint;
        text += SeriesName(kAllSeries[i]);
        if (marked == kAllSeries[i])
            text += mark;
    }
    return text;
}

double SeriesTolerancePct(ESeries series) {
    return Info(series).tolerance_pct;
}

const std::vector<int> &SeriesMantissas(ESeries series) {
    return *Info(series).mantissas;
}

const std::vector<std::int64_t> &SeriesHundredths(ESeries series) {
    return PerSeries<std::int64_t>(series,
                                   [](ESeries s) { return BuildHundredths(SeriesMantissas(s)); });
}

const std::vector<double> &SeriesOhms(ESeries series) {
    return PerSeries<double>(series, [](ESeries s) {
        std::vector<double> ohms;
        // Built from the hundredths table, so the ohm values run in the same order and count.
        for (std::int64_t h : SeriesHundredths(s))
            ohms.push_back(HundredthsToOhms(h));
        return ohms;
    });
}
