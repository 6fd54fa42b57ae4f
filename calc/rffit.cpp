/*
 * Fits a built pad's three parasitics, Ls, Cp and Cg, to a measured two-port by least squares over
 * the real and imaginary parts of all four S-parameters at every measured frequency. FitParasitics
 * puts the pad on the measurement's reference impedances and fits with FitWithinBounds. That
 * function runs Minimise over the Residuals functor, holding a value at a bound or letting it go
 * again between runs. From the Jacobian and residuals at the solution, Uncertainties and Verdict
 * fill in error bars and how far the model explains the data. DescribeFit and FitVerdict turn the
 * resulting ParasiticFit into translated sentences.
 */
#include "calc/rffit.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>
#include <unsupported/Eigen/NumericalDiff>

#include <algorithm>
#include <cmath>

namespace {

// The fit's own units, in which the values of chip parts are of order 1: nH, pF, pF.
constexpr int kValues = 3;
// Fit units to SI: a fitted x[0] of 0.4 means 0.4 nH, 4e-10 H.
constexpr double kScale[kValues] = {1e-9, 1e-12, 1e-12};
// Upper bounds in fit units; the lower bound of every value is 0, as FitWithinBounds and
// FitParasitics check it.
constexpr double kLimit[kValues] = {kMaxLsH / 1e-9, kMaxCapacitanceF / 1e-12,
                                    kMaxCapacitanceF / 1e-12};
// Indexed like kScale, for the lines DescribeFit writes.
const char *const kNames[kValues] = {"Ls", "Cp", "Cg"};
const char *const kUnits[kValues] = {"nH", "pF", "pF"};
// Four complex S-parameters, real and imaginary parts.
constexpr int kPerFrequency = 8;

using Vector = Eigen::VectorXd;
using Full = std::array<double, kValues>;

// SI to fit units: a cp_f of 3e-14 F becomes 0.03.
Full ToFit(const Parasitics &p) {
    return {p.ls_h / kScale[0], p.cp_f / kScale[1], p.cg_f / kScale[2]};
}

Parasitics FromFit(const Full &x) {
    return {x[0] * kScale[0], x[1] * kScale[1], x[2] * kScale[2]};
}

// The model less the measurement at every frequency; the values not being fitted stay where
// `fixed` holds them.
struct Residuals : Eigen::DenseFunctor<double> {
    // There is one input per free value and eight outputs per measured frequency. The pad and the
    // measurement are held by reference and must outlive the functor. The frequencies are copied
    // once, so every evaluation sweeps the measurement's own grid.
    Residuals(const BuiltPad &pad, const Network &measured, std::vector<int> free, Full fixed)
        : Eigen::DenseFunctor<double>(int(free.size()), int(kPerFrequency * measured.data.size())),
          pad_(pad), measured_(measured), free_(std::move(free)), fixed_(fixed) {
        f_.reserve(measured.data.size());
        for (const SParameters &s : measured.data)
            f_.push_back(s.f_hz);
    }

    // Puts the free values into a copy of fixed_ at the indices in free_. With free_ {0, 2}, x
    // (0.5, 0.07) and fixed_ (0.3, 0.02, 0.04), this gives (0.5, 0.02, 0.07).
    Full Values(const Vector &x) const {
        Full all = fixed_;
        for (std::size_t i = 0; i < free_.size(); ++i)
            all[std::size_t(free_[i])] = x[Eigen::Index(i)];
        return all;
    }

    // Layout: r[8k + 2j] is the real part and r[8k + 2j + 1] the imaginary part of parameter j
    // (S11, S21, S12, S22) at frequency k. This relies on PadSweep returning one entry per
    // frequency of f_, in the order of measured.data.
    int operator()(const Vector &x, Vector &r) const {
        BuiltPad p = pad_;
        p.parasitics = FromFit(Values(x));
        const std::vector<SParameters> model = PadSweep(p, f_);
        for (std::size_t k = 0; k < model.size(); ++k) {
            const SParameters &a = model[k], &b = measured_.data[k];
            const Complex d[4] = {a.s11 - b.s11, a.s21 - b.s21, a.s12 - b.s12, a.s22 - b.s22};
            for (int j = 0; j < 4; ++j) {
                r[Eigen::Index(kPerFrequency * k + 2 * j)] = d[j].real();
                r[Eigen::Index(kPerFrequency * k + 2 * j + 1)] = d[j].imag();
            }
        }
        return 0;
    }

    // References, not copies: the caller's pad and measurement must outlive every evaluation.
    const BuiltPad &pad_;
    const Network &measured_;
    std::vector<int> free_;
    Full fixed_;
    std::vector<double> f_;
};

using Differentiated = Eigen::NumericalDiff<Residuals, Eigen::Central>;

// x holds all three values in fit units, held ones included.
struct Solution {
    Full x{};
    bool converged = false;
    int iterations = 0;
};

// Levenberg-Marquardt over the free values from `start`, the others held where they are.
Solution Minimise(const BuiltPad &pad, const Network &measured, const std::vector<int> &free,
                  const Full &start) {
    Solution s;
    s.x = start;
    // With every value held there is nothing to minimise; the start counts as converged after 0
    // iterations.
    if (free.empty()) {
        s.converged = true;
        return s;
    }
    // The start doubles as `fixed`, so held values stay exactly where the caller put them.
    Residuals residuals(pad, measured, free, start);
    // Central differences cost two model sweeps per free value for each Jacobian.
    Differentiated diff(residuals);
    Eigen::LevenbergMarquardt<Differentiated> lm(diff);
    Vector x(Eigen::Index(free.size()));
    for (std::size_t i = 0; i < free.size(); ++i)
        x[Eigen::Index(i)] = start[std::size_t(free[i])];
    // minimize leaves the best free values found in x.
    const Eigen::LevenbergMarquardtSpace::Status status = lm.minimize(x);
    s.x = residuals.Values(x);
    s.iterations = int(lm.iterations());
    // The first group are the solver's convergence tests. The second group means it stopped for
    // another reason, such as too many evaluations or bad input.
    switch (status) {
    case Eigen::LevenbergMarquardtSpace::RelativeReductionTooSmall:
    case Eigen::LevenbergMarquardtSpace::RelativeErrorTooSmall:
    case Eigen::LevenbergMarquardtSpace::RelativeErrorAndReductionTooSmall:
    case Eigen::LevenbergMarquardtSpace::CosinusTooSmall:
    case Eigen::LevenbergMarquardtSpace::FtolTooSmall:
    case Eigen::LevenbergMarquardtSpace::XtolTooSmall:
    case Eigen::LevenbergMarquardtSpace::GtolTooSmall:
        s.converged = true;
        break;
    case Eigen::LevenbergMarquardtSpace::NotStarted:
    case Eigen::LevenbergMarquardtSpace::Running:
    case Eigen::LevenbergMarquardtSpace::ImproperInputParameters:
    case Eigen::LevenbergMarquardtSpace::TooManyFunctionEvaluation:
    case Eigen::LevenbergMarquardtSpace::UserAsked:
        s.converged = false;
        break;
    }
    return s;
}

// The residual vector for all three values as given, with none fitted.
Vector ResidualsAt(const BuiltPad &pad, const Network &measured, const Full &x) {
    const Residuals all(pad, measured, {0, 1, 2}, x);
    Vector r(all.values());
    all(Eigen::Map<const Vector>(x.data(), kValues), r);
    return r;
}

// The Jacobian at x, every value free.
Eigen::MatrixXd JacobianAt(const BuiltPad &pad, const Network &measured, const Full &x) {
    // Its columns are the derivatives with respect to Ls, Cp and Cg in fit units, whatever is held
    // during the fit.
    const Residuals all(pad, measured, {0, 1, 2}, x);
    Differentiated diff(all);
    Eigen::MatrixXd j(all.values(), kValues);
    Vector at = Eigen::Map<const Vector>(x.data(), kValues);
    diff.df(at, j);
    return j;
}

// Keeps the values physical: Levenberg-Marquardt knows no bounds, so a value that leaves
// [0, limit] is held at the bound it crossed and the others are fitted again; a held value
// whose gradient points back inside is let go again.
Solution FitWithinBounds(const BuiltPad &pad, const Network &measured, const Full &start) {
    // Each round holds or lets go one value, so 2 · 3 + 1 = 7 rounds bound the number of
    // minimisations.
    std::array<bool, kValues> held{};
    Full from = start;
    Solution s;
    int steps = 0;
    for (int round = 0; round < 2 * kValues + 1; ++round) {
        std::vector<int> free;
        for (int k = 0; k < kValues; ++k) {
            if (!held[std::size_t(k)])
                free.push_back(k);
        }
        s = Minimise(pad, measured, free, from);
        steps += s.iterations;
        // The free value furthest outside its range gets held. With Cp at -0.01 and Cg 0.005 above
        // its limit, Cp is held first.
        int worst = -1;
        double beyond = 0.0;
        for (int k : free) {
            const double v = s.x[std::size_t(k)];
            const double out = v < 0.0 ? -v : v > kLimit[k] ? v - kLimit[k] : 0.0;
            if (out > beyond) {
                beyond = out;
                worst = k;
            }
        }
        if (worst >= 0) {
            held[std::size_t(worst)] = true;
            // The restart is clamped, so the newly held value sits exactly on the bound it
            // crossed.
            for (int k = 0; k < kValues; ++k)
                from[std::size_t(k)] = std::clamp(s.x[std::size_t(k)], 0.0, kLimit[k]);
            continue;
        }
        // A held value is right where the sum of squares grows as it moves inside.
        const Vector r = ResidualsAt(pad, measured, s.x);
        // Jᵀr is the gradient of half the sum of squares. At 0, moving inside means growing, which
        // helps when g < 0. At the limit, moving inside means shrinking, which helps when g > 0.
        const Vector g = JacobianAt(pad, measured, s.x).transpose() * r;
        int release = -1;
        for (int k = 0; k < kValues; ++k) {
            const double inward = s.x[std::size_t(k)] <= 0.0 ? -g[k] : g[k];
            if (held[std::size_t(k)] && inward > 0.0)
                release = k;
        }
        // No held value would lower the sum by moving inside, so the bounded solution stands.
        if (release < 0)
            break;
        // Lets go of one value only (the last found) and restarts from where this round ended.
        held[std::size_t(release)] = false;
        from = s.x;
    }
    // Reports the iterations of all rounds together; `converged` is that of the last minimisation.
    s.iterations = steps;
    return s;
}

// Two squares make one complex |ΔS|². If all four ΔS at one frequency are 0.01, squaredNorm is
// 4e-4 over 8 entries, giving sqrt(2 · 4e-4 / 8) = 0.01. An empty vector gives 0.
double Rms(const Vector &r) {
    // Each complex |ΔS|² is two of the squares.
    return r.size() ? std::sqrt(2.0 * r.squaredNorm() / double(r.size())) : 0.0;
}

using Four = std::array<Complex, 4>; // S11, S21, S12, S22

// Undoes the layout of Residuals::operator(): size / 8 frequencies of four complex values.
std::vector<Four> ByFrequency(const Vector &r) {
    std::vector<Four> out(std::size_t(r.size() / kPerFrequency));
    for (std::size_t k = 0; k < out.size(); ++k) {
        for (std::size_t j = 0; j < 4; ++j)
            out[k][j] = {r[Eigen::Index(kPerFrequency * k + 2 * j)],
                         r[Eigen::Index(kPerFrequency * k + 2 * j + 1)]};
    }
    return out;
}

// For {0.02, 0, 0, 0} this gives sqrt(4e-4 / 4) = 0.01.
double RmsOfFour(const Four &x) {
    return std::sqrt((std::norm(x[0]) + std::norm(x[1]) + std::norm(x[2]) + std::norm(x[3])) / 4.0);
}

// How alike what the fit leaves is from one frequency to the next: about 0 for noise, near 1
// where the model misses something that changes smoothly with frequency.
double NeighbourCorrelation(const std::vector<Four> &left) {
    // The lag-one autocorrelation, Σ Re(conj(lₖ) lₖ₋₁) / Σ|lₖ|². The same residual at each of n
    // frequencies gives (n - 1) / n. A sign alternating between frequencies gives nearly -1, and
    // all zeros give 0.
    double same = 0.0, all = 0.0;
    for (std::size_t k = 0; k < left.size(); ++k) {
        for (std::size_t j = 0; j < 4; ++j) {
            all += std::norm(left[k][j]);
            if (k > 0)
                same += (std::conj(left[k][j]) * left[k - 1][j]).real();
        }
    }
    return all > 0.0 ? same / all : 0.0;
}

// Each value's expanded uncertainty from the Jacobian at the solution: covariance
// s² (JᵀJ)⁻¹, s² the residual variance, in fit units. Where what is left is alike from one
// frequency to the next it holds fewer independent points than frequencies: s² grows by
// (1 + ρ) / (1 - ρ), as for correlated samples, up to their number. Never below the floor.
void Uncertainties(ParasiticFit &fit, const Eigen::MatrixXd &j, const Vector &r, int free,
                   double rho, const FitOptions &options) {
    FittedValue *values[kValues] = {&fit.ls, &fit.cp, &fit.cg};
    const Eigen::Index m = r.size();
    // Residuals less values fitted, never below 1.
    const double dof = double(std::max<Eigen::Index>(1, m - free));
    const double frequencies = double(m / kPerFrequency);
    // With ρ = 0.5 the variance grows by 1.5 / 0.5 = 3. A ρ of 0 or less leaves it as it is, and
    // the growth never exceeds the number of frequencies.
    const double correlated = rho > 0.0 ? std::min((1.0 + rho) / (1.0 - rho), frequencies) : 1.0;
    // A |ΔS| floor per complex value becomes a variance per real residual. A floor of 0.001 gives
    // 5e-7.
    const double floor = options.noise_floor_delta_s * options.noise_floor_delta_s / 2.0;
    const double variance = std::max(r.squaredNorm() / dof * correlated, floor);

    // Scaled to unit diagonal, so that the eigenvalues say how well the data fix each
    // direction regardless of units.
    const Eigen::Matrix3d jtj = j.transpose() * j;
    // A value the model does not respond to has a zero column, so d is 0 and its uncertainty is
    // reset below.
    Eigen::Vector3d d;
    for (int k = 0; k < kValues; ++k)
        d[k] = jtj(k, k) > 0.0 ? 1.0 / std::sqrt(jtj(k, k)) : 0.0;
    const Eigen::Matrix3d a = d.asDiagonal() * jtj * d.asDiagonal();
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> eig(a);
    const Eigen::Vector3d lambda = eig.eigenvalues(); // ascending
    const Eigen::Matrix3d v = eig.eigenvectors();
    // An eigenvalue counts when it exceeds 1e-12 of the largest (or of 1e-12 itself). The inverse
    // is a pseudo-inverse over those directions only.
    constexpr double kSingular = 1e-12;
    Eigen::Matrix3d inverse = Eigen::Matrix3d::Zero();
    std::array<bool, kValues> unfixed{};
    for (int e = 0; e < kValues; ++e) {
        if (lambda[e] > kSingular * std::max(lambda[kValues - 1], kSingular)) {
            inverse += v.col(e) * v.col(e).transpose() / lambda[e];
            continue;
        }
        // Every value with a component above 1e-3 in an ignored direction is unfixed.
        for (int k = 0; k < kValues; ++k)
            unfixed[std::size_t(k)] = unfixed[std::size_t(k)] || std::fabs(v(k, e)) > 1e-3;
    }
    const Full x = ToFit(fit.fitted);
    // kAllCaseSizes[0] is taken as the smallest case; its parasitics give a lower bound on a
    // value's size.
    const Full smallest = ToFit(DescribeCase(kAllCaseSizes[0]).parasitics);
    for (int k = 0; k < kValues; ++k) {
        FittedValue &fv = *values[k];
        if (d[k] == 0.0 || unfixed[std::size_t(k)]) {
            fv.uncertainty.reset();
        } else {
            // Twice the standard deviation in scaled coordinates, brought back to fit units by
            // d[k], since the covariance of x is D A⁺ D.
            const double u = 2.0 * std::sqrt(variance * inverse(k, k)) * d[k];
            // Half its own size, or of the smallest case's where the value is near zero.
            const double size = std::max(std::fabs(x[std::size_t(k)]), smallest[std::size_t(k)]);
            // An uncertainty of half the size or more says the data hardly fix the value. For Ls =
            // 0.4 nH, u = 0.25 nH is dropped.
            if (std::isfinite(u) && u < 0.5 * size)
                fv.uncertainty = u * kScale[k];
            else
                fv.uncertainty.reset();
        }
        // Another value it cannot be told from: the two share the direction the data do not
        // fix at all, or their estimates are correlated nearly fully.
        if (fv.Determined())
            continue;
        double most = 0.0;
        for (int l = 0; l < kValues; ++l) {
            if (l == k)
                continue;
            double alike = 0.0;
            if (unfixed[std::size_t(k)] && unfixed[std::size_t(l)]) {
                // Both unfixed: they count as alike when both weigh over 0.3 in column 0, the
                // eigenvector of the smallest eigenvalue.
                alike = std::fabs(v(k, 0)) > 0.3 && std::fabs(v(l, 0)) > 0.3 ? 1.0 : 0.0;
            } else if (inverse(k, k) > 0.0 && inverse(l, l) > 0.0) {
                // Otherwise their correlation coefficient from the pseudo-inverse.
                alike = std::fabs(inverse(k, l)) / std::sqrt(inverse(k, k) * inverse(l, l));
            }
            // Of those correlated 0.95 or more, the most correlated one is named.
            if (alike >= 0.95 && alike > most) {
                most = alike;
                fv.alike = l;
            }
        }
    }
}

// Up to where the model explains the measurement (FitOptions): `left` is what the fit
// leaves at each frequency, `effect` what the fitted parasitics do there (the pad with them
// against the pad of ideal parts).
void Verdict(ParasiticFit &fit, const std::vector<Four> &left, const std::vector<Four> &effect,
             const std::vector<double> &frequencies, const FitOptions &options) {
    const std::size_t n = left.size();
    // The scatter of the file's noise, from the steps between neighbours, which leave out
    // whatever changes smoothly.
    double steps = 0.0;
    // Differences of neighbours cancel what changes smoothly and double the variance of
    // independent noise.
    for (std::size_t k = 1; k < n; ++k) {
        for (std::size_t j = 0; j < 4; ++j)
            steps += std::norm(left[k][j] - left[k - 1][j]);
    }
    // Per parameter and frequency: divided over 4 parameters, n - 1 steps and the factor 2 of a
    // difference. A single frequency gives 0.
    const double noise = n > 1 ? std::sqrt(steps / (2.0 * 4.0 * double(n - 1))) : 0.0;
    fit.options = options;
    // Explained unless some window below fails.
    fit.explained = true;
    fit.explained_up_to_hz.reset();
    for (std::size_t k = 0; k < n; ++k) {
        // A window of up to five frequencies centred on k, cut at the ends: k = 0 takes 0 to 2,
        // and the last of ten takes 7 to 9.
        const std::size_t lo = k >= 2 ? k - 2 : 0, hi = std::min(n, k + 3);
        const double count = double(hi - lo);
        double squares = 0.0;
        Four mean{};
        for (std::size_t i = lo; i < hi; ++i) {
            squares += RmsOfFour(left[i]) * RmsOfFour(left[i]);
            for (std::size_t j = 0; j < 4; ++j)
                mean[j] += left[i][j] / count;
        }
        // The mean over the window averages noise away, so bias is the part of the residual that
        // is not noise.
        const double scatter = std::sqrt(squares / count), bias = RmsOfFour(mean);
        const double does = RmsOfFour(effect[k]);
        // The largest of three allowances: the negligible level, the given share of what the
        // parasitics do, and three standard errors of the window's mean. Noise 0.002 over five
        // points gives 3 · 0.002 / √5 ≈ 0.0027.
        const double allowed =
            std::max({options.negligible_delta_s, options.unexplained_share * does,
                      3.0 * noise / std::sqrt(count)});
        // The first failing frequency ends the scan. explained_up_to_hz stays unset if that is the
        // first frequency, and unexplained_share is HUGE_VAL where the parasitics do nothing.
        if (scatter > options.largest_delta_s || bias > allowed) {
            fit.explained = false;
            fit.unexplained_share = does > 0.0 ? bias / does : HUGE_VAL;
            fit.unexplained_hz = frequencies[k];
            if (k > 0)
                fit.explained_up_to_hz = frequencies[k - 1];
            return;
        }
    }
}

// Four significant digits in nH or pF.
std::string ValueText(double si, int k) {
    return SignificantText(si / kScale[k], 4);
}

// "0.5506 ± 0.00085": the uncertainty to two digits, the value to as many decimals.
std::pair<std::string, std::string> WithUncertainty(double si, double u_si, int k) {
    const double x = si / kScale[k], u = u_si / kScale[k];
    if (!(u > 0.0))
        return {ValueText(si, k), SignificantText(u, 2)};
    // Two significant digits of u. For u = 0.00085, floor(log10 u) = -4, so 1 + 4 = 5 decimals.
    // Any u of 100 or more gives 0 decimals.
    const int decimals = std::clamp(1 - int(std::floor(std::log10(u))), 0, 15);
    return {FixedText(x, decimals), FixedText(u, decimals)};
}

} // namespace

// An out-of-range or non-finite start is BadStart. No frequencies gives NoData, which overrides
// BadStart when both apply.
ParasiticFit FitParasitics(const BuiltPad &pad, const Network &measured,
                           const FitOptions &options) {
    ParasiticFit fit;
    fit.start = pad.parasitics;
    fit.fitted = pad.parasitics;
    fit.reference_ohms = measured.reference_ohms;
    const Full start = ToFit(pad.parasitics);
    for (int k = 0; k < kValues; ++k) {
        if (!(start[std::size_t(k)] >= 0.0 && start[std::size_t(k)] <= kLimit[k]))
            fit.problem = FitProblem::BadStart;
    }
    if (measured.data.empty())
        fit.problem = FitProblem::NoData;
    if (!fit.ok())
        return fit;

    // The model must be on the measurement's references, or the two S-matrices would not compare.
    BuiltPad onReferences = pad;
    onReferences.z1 = measured.reference_ohms[0];
    onReferences.z2 = measured.reference_ohms[1];
    fit.start_rms_delta_s = Rms(ResidualsAt(onReferences, measured, start));
    const Solution s = FitWithinBounds(onReferences, measured, start);
    fit.converged = s.converged;
    fit.iterations = s.iterations;
    fit.fitted = FromFit(s.x);
    FittedValue *values[kValues] = {&fit.ls, &fit.cp, &fit.cg};
    int free = 0;
    for (int k = 0; k < kValues; ++k) {
        const double x = s.x[std::size_t(k)];
        values[k]->value = x * kScale[k];
        // A value on a bound is not counted as fitted in the degrees of freedom Uncertainties
        // uses.
        values[k]->at_limit = x <= 0.0 || x >= kLimit[k];
        free += values[k]->at_limit ? 0 : 1;
    }

    const Vector r = ResidualsAt(onReferences, measured, s.x);
    fit.rms_delta_s = Rms(r);
    const std::vector<Four> left = ByFrequency(r);
    // What the fitted parasitics do: the pad with them against the pad of ideal parts.
    const std::vector<Four> effect = ByFrequency(ResidualsAt(onReferences, measured, s.x) -
                                                 ResidualsAt(onReferences, measured, Full{}));
    const char *const names[4] = {"S11", "S21", "S12", "S22"};
    std::vector<double> frequencies;
    for (std::size_t k = 0; k < left.size(); ++k) {
        for (std::size_t j = 0; j < 4; ++j) {
            // Strict > keeps the first of equal worst values, in frequency then parameter order.
            if (std::abs(left[k][j]) > fit.worst_delta_s) {
                fit.worst_delta_s = std::abs(left[k][j]);
                fit.worst_parameter = names[j];
                fit.worst_f_hz = measured.data[k].f_hz;
            }
        }
        fit.delta_s.push_back(RmsOfFour(left[k]));
        frequencies.push_back(measured.data[k].f_hz);
    }
    // Must come after fit.fitted is set above, since Uncertainties reads the fitted values from
    // it.
    Uncertainties(fit, JacobianAt(onReferences, measured, s.x), r, free, NeighbourCorrelation(left),
                  options);
    Verdict(fit, left, effect, frequencies, options);
    return fit;
}

std::string DescribeFitProblem(FitProblem problem, const Translate &tr) {
    switch (problem) {
    case FitProblem::None:
        return {};
    case FitProblem::NoData:
        return Say(tr, "The measurement holds no frequency to fit.");
    case FitProblem::BadStart:
        // The limits shown are the constants in nH and pF, to six significant digits.
        return Say(
            tr,
            "The parasitics to start from must lie within 0 to %1 nH (Ls) and 0 "
            "to %2 pF (Cp, Cg).",
            {SignificantText(kMaxLsH * 1e9, 6), SignificantText(kMaxCapacitanceF * 1e12, 6)});
    }
    return {};
}

std::string FitVerdict(const ParasiticFit &fit, const Translate &tr) {
    if (!fit.ok())
        return DescribeFitProblem(fit.problem, tr);
    if (fit.explained) {
        std::string text =
            Say(tr,
                "The model explains this measurement: at every frequency what the fit leaves is "
                "noise, or less than %1 % of what the parasitics do, or below %2.",
                {SignificantText(100.0 * fit.options.unexplained_share, 3),
                 SignificantText(fit.options.negligible_delta_s, 3)});
        if (!fit.converged)
            text += " " + Say(tr, "The fit did not settle; the values may improve from "
                                  "another start.");
        return text;
    }
    std::string worst = Say(tr, "after the fit |ΔS| reaches %1 (%2 at %3)",
                            {SignificantText(fit.worst_delta_s, 2), fit.worst_parameter,
                             FormatHertz(fit.worst_f_hz, 3)});
    // The share is shown only when it is finite and at least 1 %, and only as a whole percent.
    if (std::isfinite(fit.unexplained_share) && fit.unexplained_share >= 0.01)
        worst += Say(tr, "; at %1 it leaves %2 % of what the parasitics do",
                     {FormatHertz(fit.unexplained_hz, 3),
                      SignificantText(std::floor(100.0 * fit.unexplained_share), 3)});
    const std::string first =
        fit.explained_up_to_hz
            ? Say(tr, "The model does not explain this measurement above %1: %2.",
                  {FormatHertz(*fit.explained_up_to_hz, 2), worst})
            : Say(tr,
                  "The model does not explain this measurement at any of its "
                  "frequencies: %1.",
                  {worst});
    return first + " " +
           Say(tr, "Ground-via and trace inductance, which the model leaves out, are the "
                   "usual cause; the values found are not this board's parasitics.");
}

// An unexplained measurement gives three lines: the verdict, the residual and the best values
// without uncertainties. Otherwise there is one line per value, then the residual and the verdict.
std::vector<std::string> DescribeFit(const ParasiticFit &fit, const Translate &tr) {
    if (!fit.ok())
        return {DescribeFitProblem(fit.problem, tr)};
    const FittedValue *values[kValues] = {&fit.ls, &fit.cp, &fit.cg};
    std::vector<std::string> lines;
    // A worst |ΔS| of 0 means every residual is exactly zero.
    const std::string residual =
        fit.worst_delta_s > 0.0
            ? Say(tr, "Residual: RMS |ΔS| %1 (%2 at the start), worst %3 (%4 at %5).",
                  {SignificantText(fit.rms_delta_s, 2), SignificantText(fit.start_rms_delta_s, 2),
                   SignificantText(fit.worst_delta_s, 2), fit.worst_parameter,
                   FormatHertz(fit.worst_f_hz, 3)})
            : Say(tr,
                  "Residual: none, the fit gives the measurement exactly (RMS |ΔS| %1 "
                  "at the start).",
                  {SignificantText(fit.start_rms_delta_s, 2)});
    if (!fit.explained) {
        std::string best;
        for (int k = 0; k < kValues; ++k)
            best += Say(tr, k ? ", %1 = %2 %3" : "%1 = %2 %3",
                        {kNames[k], ValueText(values[k]->value, k), kUnits[k]});
        return {FitVerdict(fit, tr), residual,
                Say(tr, "The best fit, which does not explain it: %1.", {best})};
    }
    for (int k = 0; k < kValues; ++k) {
        const FittedValue &v = *values[k];
        // Determined: an uncertainty survived; a value on a bound still shows it, marked as held.
        if (v.Determined()) {
            const std::string held =
                v.at_limit ? " " + Say(tr, "(held at the limit)") : std::string();
            const auto text = WithUncertainty(v.value, *v.uncertainty, k);
            lines.push_back(Say(tr, "%1 = %2 ± %3 %4%5",
                                {kNames[k], text.first, text.second, kUnits[k], held}));
        } else if (v.alike) {
            lines.push_back(Say(tr,
                                "%1: not determined; over these frequencies it acts as "
                                "%2 does, and the measurement cannot tell them apart.",
                                {kNames[k], kNames[*v.alike]}));
        } else {
            lines.push_back(Say(tr,
                                "%1: not determined; the measurement hardly shows it (its "
                                "best fit: %2 %3).",
                                {kNames[k], ValueText(v.value, k), kUnits[k]}));
        }
    }
    lines.push_back(residual);
    lines.push_back(FitVerdict(fit, tr));
    return lines;
}
