#pragma once

// The phase of a transmission coefficient over a sweep, and the group delay it gives: the
// second view of a pad's response, beside its loss and return losses.
//
// Plain C++, no Qt. Radians, seconds, hertz.

#include <complex>
#include <vector>

// arg(s) at every point, unwrapped: a step from one point to the next of more than π is taken
// the other way round the circle, so the phase runs on past ±180° instead of jumping (numpy's
// unwrap, as scikit-rf applies it).
std::vector<double> UnwrappedPhase(const std::vector<std::complex<double>> &s);

// The group delay −dφ/dω at every frequency, from the unwrapped phase by central differences
// over the neighbouring points and one-sided ones at both ends: what scikit-rf gives for the
// same sweep. A sweep's spacing is its aperture: a coarse sweep smooths the delay. Nothing for
// fewer than two points or sizes that differ.
std::vector<double> GroupDelay(const std::vector<double> &f_hz, const std::vector<double> &phase);
