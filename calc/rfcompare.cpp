/*
 * Runs the model of a pad at the frequencies of a measurement, with its ports on the measurement's
 * references, and sets its losses beside the measured ones. CompareWithModel also keeps, for each
 * of the three figures, the difference of largest magnitude and where it falls. DescribeComparison
 * words those three results as one line each.
 */
#include "calc/rfcompare.h"

#include <cmath>

namespace {

// A zero |S| gives +inf, since log10(0) is -inf.
double LossDb(const Complex &s) {
    return -20.0 * std::log10(std::abs(s));
}

// The equality test makes two equal infinite losses differ by 0, not by inf − inf, which is NaN.
double Difference(double measured, double model) {
    return measured == model ? 0.0 : measured - model;
}

// The comparison is strict, so on a tie the earlier frequency stays. While every difference is 0,
// the worst stays at 0 at 0 Hz.
void Track(WorstDifference &worst, double difference, double f_hz) {
    if (std::fabs(difference) > std::fabs(worst.difference_db))
        worst = {difference, f_hz};
}

} // namespace

PortLosses LossesOf(const SParameters &s) {
    return {LossDb(s.s21), LossDb(s.s11), LossDb(s.s22)};
}

Comparison CompareWithModel(const BuiltPad &pad, const Network &measured) {
    // A copy with the port impedances swapped for the measurement's references, so model and
    // measurement are on the same references.
    BuiltPad onReferences = pad;
    onReferences.z1 = measured.reference_ohms[0];
    onReferences.z2 = measured.reference_ohms[1];
    std::vector<double> f;
    f.reserve(measured.data.size());
    for (const SParameters &s : measured.data)
        f.push_back(s.f_hz);
    // model[k] is read alongside measured.data[k] in the loop below.
    const std::vector<SParameters> model = PadSweep(onReferences, f);

    Comparison c;
    c.reference_ohms = measured.reference_ohms;
    c.points.reserve(f.size());
    for (std::size_t k = 0; k < f.size(); ++k) {
        ComparedPoint p;
        p.f_hz = f[k];
        p.model = LossesOf(model[k]);
        p.measured = LossesOf(measured.data[k]);
        p.difference = {Difference(p.measured.loss_db, p.model.loss_db),
                        Difference(p.measured.return_loss_in_db, p.model.return_loss_in_db),
                        Difference(p.measured.return_loss_out_db, p.model.return_loss_out_db)};
        Track(c.loss, p.difference.loss_db, p.f_hz);
        Track(c.return_loss_in, p.difference.return_loss_in_db, p.f_hz);
        Track(c.return_loss_out, p.difference.return_loss_out_db, p.f_hz);
        c.points.push_back(p);
    }
    return c;
}

std::vector<std::string> DescribeComparison(const Comparison &c, const Translate &tr) {
    const std::pair<const char *, const WorstDifference *> figures[] = {
        {"Loss", &c.loss},
        {"Return loss in", &c.return_loss_in},
        {"Return loss out", &c.return_loss_out}};
    std::vector<std::string> lines;
    for (const auto &[name, worst] : figures) {
        const double d = worst->difference_db;
        // A worst difference of 0 means no point differed at all, so the line says the measurement
        // matches the model.
        if (c.points.empty() || d == 0.0) {
            lines.push_back(Say(tr, "%1: as the model gives it", {Say(tr, name)}));
            continue;
        }
        lines.push_back(
            Say(tr,
                d > 0 ? "%1: at most %2 dB more than the model (at %3)"
                      : "%1: at most %2 dB less than the model (at %3)",
                {Say(tr, name), FixedText(std::fabs(d), 2), FormatHertz(worst->f_hz, 4)}));
    }
    return lines;
}
