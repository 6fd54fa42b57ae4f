#pragma once

// The parasitics of a built pad's parts found from a measurement: Ls, Cp and Cg, one set for
// every part as a case size carries it, fitted by least squares to the measured complex
// S-parameters over the file's frequencies, on its references. Each value comes with what the
// measurement says of it, and the fit with whether the model explains the measurement at all:
// ground-via and trace inductance are not in the model.
//
// Plain C++, no Qt. SI units; the fit itself works in nH and pF.

#include "calc/padtext.h"
#include "calc/rfmodel.h"
#include "calc/touchstone.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

struct FittedValue {
    double value = 0.0; // H or F
    // Expanded uncertainty, coverage factor 2 (about 95 %), in the same unit. Nothing where
    // the measurement cannot fix the value: the uncertainty would be half the value or more.
    std::optional<double> uncertainty;
    bool at_limit = false; // held at 0 (or the largest value taken) to stay physical
    // Where not determined and another value acts alike over the measured frequencies (well
    // below resonance a series part is R + jω(Ls - R² Cp), so Ls against Cp or Cg): that one,
    // 0 Ls, 1 Cp, 2 Cg.
    std::optional<int> alike;
    bool Determined() const { return uncertainty.has_value(); }
};

struct FitOptions {
    // The model explains a measurement where, at every frequency, what the fit leaves of the
    // S-parameters (over five neighbouring frequencies, the RMS of the four):
    //  - stays within largest_delta_s however it scatters (0.01 is -40 dB), and
    //  - where it keeps one direction (its mean over the five, from which noise averages out)
    //    stays within the largest of negligible_delta_s, unexplained_share of what the
    //    parasitics themselves do there, and three times what the file's own scatter leaves
    //    in such a mean. A ground via shared by a pi pad's shunt parts, of a tenth of their
    //    Ls, leaves a tenth of what the parasitics do and moves the fitted Cp by a third.
    double largest_delta_s = 0.01;
    double negligible_delta_s = 1e-3;
    double unexplained_share = 0.05;
    // The least scatter taken for a measurement, RMS |ΔS|: a file that fits better (one written
    // by a simulator) says no more than a good analyser could about the values.
    double noise_floor_delta_s = 1e-4;
};

enum class FitProblem {
    None,
    NoData,   // the measurement holds no frequency
    BadStart, // the starting parasitics are not finite, negative or beyond kMaxLsH,
              // kMaxCapacitanceF
};

struct ParasiticFit {
    FitProblem problem = FitProblem::None;
    Parasitics start;
    Parasitics fitted; // the best fit: ls.value, cp.value, cg.value
    FittedValue ls, cp, cg;
    std::array<double, 2> reference_ohms{50.0, 50.0}; // the measurement's
    // RMS of |ΔS| over the four S-parameters at every frequency, at the start and after the
    // fit; the largest |ΔS| after it, of which S-parameter ("S21") and where.
    double start_rms_delta_s = 0.0;
    double rms_delta_s = 0.0;
    double worst_delta_s = 0.0;
    const char *worst_parameter = "S11";
    double worst_f_hz = 0.0;
    // At each measured frequency after the fit, the RMS |ΔS| of the four S-parameters.
    std::vector<double> delta_s;
    // Whether the model explains the measurement at every frequency (FitOptions); where not,
    // the highest frequency up to which it does (nothing: not even at the first).
    bool explained = false;
    std::optional<double> explained_up_to_hz;
    // Where not: the first frequency it does not explain, and what the fit leaves there as a
    // share of what the parasitics do.
    double unexplained_hz = 0.0;
    double unexplained_share = 0.0;
    FitOptions options;     // as the fit was judged
    bool converged = false; // the optimiser settled
    int iterations = 0;

    bool ok() const { return problem == FitProblem::None; }
    // Values to keep as a case: the model explains the measurement and fixes every value.
    bool Trustworthy() const {
        return ok() && explained && ls.Determined() && cp.Determined() && cg.Determined();
    }
};

// Starts from pad.parasitics (a case size, or the user's own); the pad's parts as built, its
// impedances replaced by the measurement's references.
ParasiticFit FitParasitics(const BuiltPad &pad, const Network &measured,
                           const FitOptions &options = {});

// What the window and the command line show, line by line: where the model explains the
// measurement, each value with its uncertainty ("Ls = 0.552 ± 0.004 nH") or why it is not
// determined, then the residual and the verdict; where it does not, the verdict ("The model
// does not explain this measurement above 2 GHz ...") first, the residual, and the best fit
// as no more than that.
std::vector<std::string> DescribeFit(const ParasiticFit &fit, const Translate &translate = {});
// The verdict alone, one or two sentences.
std::string FitVerdict(const ParasiticFit &fit, const Translate &translate = {});
std::string DescribeFitProblem(FitProblem problem, const Translate &translate = {});
