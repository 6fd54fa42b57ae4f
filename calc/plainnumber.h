#pragma once

// Numbers as files write them: a full stop, an optional sign and exponent, nothing else in the
// word; never the locale's. Infinities and NaN are not numbers here.

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

inline std::optional<double> PlainNumber(std::string_view word) {
    // from_chars takes a minus but not a plus.
    if (word.size() > 1 && word[0] == '+' && word[1] != '-' && word[1] != '+')
        word.remove_prefix(1);
    double x = 0.0;
    const char *end = word.data() + word.size();
    const auto r = std::from_chars(word.data(), end, x, std::chars_format::general);
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(x))
        return std::nullopt;
    return x;
}
