#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

// The bit pattern of a double: comparisons that see the sign of zero and the last bit.
inline std::uint64_t Bits(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Distance in units in the last place between two finite doubles.
inline long long Ulps(double a, double b) {
    const auto key = [](double x) {
        std::int64_t i;
        std::memcpy(&i, &x, sizeof i);
        return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
    };
    return std::llabs(key(a) - key(b));
}
