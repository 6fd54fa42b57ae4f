#pragma once

// The yield of a choice: how many builds of it meet the requirement over the band when every
// part is off by a random amount within its tolerance.
//
// Plain C++, no Qt.

#include "calc/band.h"

#include <cstddef>
#include <cstdint>

// The draws of every yield figure, so that it repeats.
constexpr std::uint64_t kYieldSeed = 0x9ad5ca1c0ffee022ULL;

struct YieldCount {
    std::size_t builds = 0;
    std::size_t met = 0;
    double Pct() const { return builds ? 100.0 * double(met) / double(builds) : 0.0; }
};

// Builds first .. first + count - 1 of a choice of `search` (FindBandPads of the same request,
// band and requirement): each physical part drawn uniformly within its tolerance around its
// value, on its own (both lines of a balanced position, both parts of a pair), and the build
// held against the requirement at every frequency of the band. A build's draws depend on the
// seed and its number alone: the builds may be shared out among threads and the counts added.
YieldCount CountYield(const PadRequest &request, const Band &band, const BandSearch &search,
                      const PadChoice &choice, std::size_t first, std::size_t count,
                      std::uint64_t seed = kYieldSeed);

// The percentage of `builds` builds that meet the requirement.
double YieldPct(const PadRequest &request, const Band &band, const BandSearch &search,
                const PadChoice &choice, std::size_t builds = kDefaultYieldBuilds,
                std::uint64_t seed = kYieldSeed);

// Sets yield_pct of every choice of the search, the builds shared out among `threads`
// threads (0: as many as the machine runs at once); the figures are the same for any number.
void AddYield(const PadRequest &request, const Band &band, BandSearch &search,
              std::size_t builds = kDefaultYieldBuilds, std::uint64_t seed = kYieldSeed,
              unsigned threads = 0);
