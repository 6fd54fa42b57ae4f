/*
 * Unwraps each complex sample's phase by adding a running multiple of 2π whenever neighbouring
 * wrapped phases jump by π or more, then takes group delay from that phase by finite differences
 * over frequency.
 */
#include "calc/rfphase.h"

#include <cmath>
#include <cstddef>

std::vector<double> UnwrappedPhase(const std::vector<std::complex<double>> &s) {
    const double pi = std::acos(-1.0);
    std::vector<double> phase;
    phase.reserve(s.size());
    double correction = 0.0;
    double previous = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double wrapped = std::arg(s[i]);
        if (i > 0) {
            // The step is taken between the raw wrapped values, so the running correction never
            // feeds back into later steps.
            const double step = wrapped - previous;
            if (std::fabs(step) >= pi) {
                // Into [-π, π), with a step of exactly ±π kept in its own direction.
                double turned = std::fmod(step + pi, 2.0 * pi);
                if (turned < 0.0)
                    turned += 2.0 * pi;
                turned -= pi;
                if (turned == -pi && step > 0.0)
                    turned = pi;
                // turned - step is always a whole multiple of 2π: a step of 1.9π turns into -0.1π,
                // which adds -2π.
                correction += turned - step;
            }
        }
        previous = wrapped;
        phase.push_back(wrapped + correction);
    }
    return phase;
}

std::vector<double> GroupDelay(const std::vector<double> &f_hz, const std::vector<double> &phase) {
    const std::size_t n = f_hz.size();
    if (n < 2 || phase.size() != n)
        return {};
    const double twoPi = 2.0 * std::acos(-1.0);
    std::vector<double> delay(n);
    for (std::size_t i = 0; i < n; ++i) {
        // At i = 0 and i = n-1 the window shrinks to the one neighbour, which gives a one-sided
        // difference.
        const std::size_t lo = i == 0 ? 0 : i - 1;
        const std::size_t hi = i + 1 == n ? i : i + 1;
        delay[i] = -(phase[hi] - phase[lo]) / (twoPi * (f_hz[hi] - f_hz[lo]));
    }
    return delay;
}
