// The engine's words that the window shows, for the translations: the engine is plain C++ and
// writes English; the window looks each pattern up in the "padtext" and "topology" contexts of
// its translations (TranslatePattern, QCoreApplication::translate). lupdate collects them from
// here. tst_stdvaltranslation fails on a pattern the engine uses that has no translation.
#include <QtGlobal>

namespace {

// QT_TRANSLATE_NOOP yields its source text unchanged and only marks it with its context for
// lupdate, so each entry has to match the English pattern the engine writes exactly, punctuation,
// units and %1-style markers included: a translation is found only for identical text in the same
// context. The unnamed namespace keeps the array private to this file, and the heading comments
// name the engine functions whose patterns follow.
[[maybe_unused]] const char *const kPadtext[] = {
    // DescribeProblem and DescribeAnalysisProblem.
    QT_TRANSLATE_NOOP("padtext", "%1 of the %2 pad"),
    QT_TRANSLATE_NOOP("padtext", "the %1 resistors of the %2 pad"),
    QT_TRANSLATE_NOOP("padtext", "the %1 resistor of the %2 pad"),
    QT_TRANSLATE_NOOP("padtext", "%1 to %2"),
    QT_TRANSLATE_NOOP("padtext", "The loss must be a finite number of dB above 0."),
    QT_TRANSLATE_NOOP("padtext", "The tolerance must be above 0 % and below 100 %."),
    QT_TRANSLATE_NOOP("padtext", "The power must be a finite number of watts above 0."),
    QT_TRANSLATE_NOOP("padtext", "At least one choice must be asked for."),
    QT_TRANSLATE_NOOP("padtext", "No %1 pad for %2 keeps its resistors within 1 Ω to 10 MΩ."),
    QT_TRANSLATE_NOOP("padtext",
                      "No %1 pad for %2 keeps its resistors within 1 Ω to 10 MΩ at any loss."),
    QT_TRANSLATE_NOOP("padtext", "The %1 pad for %2 needs a loss of at least %3 dB."),
    QT_TRANSLATE_NOOP("padtext",
                      "The %1 pad needs the same impedance at its input and its output."),
    QT_TRANSLATE_NOOP("padtext",
                      "The %1 pad needs different impedances at its input and its output."),
    QT_TRANSLATE_NOOP("padtext", "above 10 MΩ."),
    QT_TRANSLATE_NOOP("padtext", "below 1 Ω."),
    QT_TRANSLATE_NOOP("padtext", "%1, %2"),
    QT_TRANSLATE_NOOP("padtext",
                      "Loss too small for %1: %2 would be %3 Losses from %4 dB to %5 dB fit."),
    QT_TRANSLATE_NOOP("padtext",
                      "Loss too large for %1: %2 would be %3 Losses from %4 dB to %5 dB fit."),
    QT_TRANSLATE_NOOP("padtext", "The impedance must be a finite number above 0 Ω."),
    QT_TRANSLATE_NOOP("padtext", "The output impedance must be a finite number above 0 Ω."),
    QT_TRANSLATE_NOOP("padtext", "The resistors must be finite numbers of ohms above 0."),
    QT_TRANSLATE_NOOP("padtext", "The resistors are too far apart from each other or from the "
                                 "impedance to compute this pad."),
    // RoleName.
    QT_TRANSLATE_NOOP("padtext", "series"),
    QT_TRANSLATE_NOOP("padtext", "shunt"),
    QT_TRANSLATE_NOOP("padtext", "bridge"),
    // ChoiceFigures.
    QT_TRANSLATE_NOOP("padtext", "loss"),
    QT_TRANSLATE_NOOP("padtext", "error"),
    QT_TRANSLATE_NOOP("padtext", "return loss"),
    QT_TRANSLATE_NOOP("padtext", "VSWR"),
    QT_TRANSLATE_NOOP("padtext", "return loss in"),
    QT_TRANSLATE_NOOP("padtext", "return loss out"),
    QT_TRANSLATE_NOOP("padtext", "VSWR in"),
    QT_TRANSLATE_NOOP("padtext", "VSWR out"),
    QT_TRANSLATE_NOOP("padtext", "loss min"),
    QT_TRANSLATE_NOOP("padtext", "loss max"),
    QT_TRANSLATE_NOOP("padtext", "noise figure"),
    // The measurement beside the model (DescribeComparison), the fit (DescribeFit), the
    // Touchstone reader (its messages and DescribeNetwork), the case file reader, and the
    // netlist's file names (DescribeNameChange).
    QT_TRANSLATE_NOOP("padtext", "Loss"),
    QT_TRANSLATE_NOOP("padtext", "Return loss in"),
    QT_TRANSLATE_NOOP("padtext", "Return loss out"),
    QT_TRANSLATE_NOOP("padtext", "The measurement holds no frequency to fit."),
    QT_TRANSLATE_NOOP(
        "padtext",
        "The parasitics to start from must lie within 0 to %1 nH (Ls) and 0 to %2 pF (Cp, Cg)."),
    QT_TRANSLATE_NOOP("padtext",
                      "The model explains this measurement: at every frequency what the fit leaves "
                      "is noise, or less than %1 % of what the parasitics do, or below %2."),
    QT_TRANSLATE_NOOP("padtext",
                      "The fit did not settle; the values may improve from another start."),
    QT_TRANSLATE_NOOP("padtext", "after the fit |ΔS| reaches %1 (%2 at %3)"),
    QT_TRANSLATE_NOOP("padtext", "; at %1 it leaves %2 % of what the parasitics do"),
    QT_TRANSLATE_NOOP("padtext", "The model does not explain this measurement above %1: %2."),
    QT_TRANSLATE_NOOP("padtext",
                      "The model does not explain this measurement at any of its frequencies: %1."),
    QT_TRANSLATE_NOOP("padtext",
                      "Ground-via and trace inductance, which the model leaves out, are the usual "
                      "cause; the values found are not this board's parasitics."),
    QT_TRANSLATE_NOOP("padtext", "Residual: RMS |ΔS| %1 (%2 at the start), worst %3 (%4 at %5)."),
    QT_TRANSLATE_NOOP(
        "padtext",
        "Residual: none, the fit gives the measurement exactly (RMS |ΔS| %1 at the start)."),
    QT_TRANSLATE_NOOP("padtext", "The best fit, which does not explain it: %1."),
    QT_TRANSLATE_NOOP("padtext", ", %1 = %2 %3"),
    QT_TRANSLATE_NOOP("padtext", "(held at the limit)"),
    QT_TRANSLATE_NOOP("padtext", "%1: not determined; over these frequencies it acts as %2 does, "
                                 "and the measurement cannot tell them apart."),
    QT_TRANSLATE_NOOP("padtext",
                      "%1: not determined; the measurement hardly shows it (its best fit: %2 %3)."),
    QT_TRANSLATE_NOOP("padtext", "%1: as the model gives it"),
    QT_TRANSLATE_NOOP("padtext", "%1: at most %2 dB more than the model (at %3)"),
    QT_TRANSLATE_NOOP("padtext", "%1: at most %2 dB less than the model (at %3)"),
    QT_TRANSLATE_NOOP("padtext", "line %1: %2"),
    QT_TRANSLATE_NOOP(
        "padtext",
        "the file's name ends in .s%1p, a file of %1 ports; padcalc reads two-ports (.s2p)"),
    QT_TRANSLATE_NOOP("padtext",
                      "binary data (a byte of value %1): this is not a Touchstone text file"),
    QT_TRANSLATE_NOOP("padtext", "[Reference] needs one value for each of the 2 ports"),
    QT_TRANSLATE_NOOP("padtext", "a keyword without its closing ]"),
    QT_TRANSLATE_NOOP("padtext", "a second [Version]"),
    QT_TRANSLATE_NOOP("padtext", "[Version] must come first, before the option line and the data"),
    QT_TRANSLATE_NOOP("padtext", "[Version] %1: padcalc reads versions 1, 2.0 and 2.1"),
    QT_TRANSLATE_NOOP("padtext", "%1 before [Version]: a version 2 file begins with [Version], a "
                                 "version 1 file has no keywords"),
    QT_TRANSLATE_NOOP("padtext",
                      "%1 in a version 1 file (one without [Version] on its first line)"),
    QT_TRANSLATE_NOOP("padtext", "%1 after [Network Data]"),
    QT_TRANSLATE_NOOP("padtext", "%1 takes a whole number of at least %2"),
    QT_TRANSLATE_NOOP("padtext", "a second %1"),
    QT_TRANSLATE_NOOP("padtext", "a file of %1 ports; padcalc reads two-ports"),
    QT_TRANSLATE_NOOP("padtext", "[Two-Port Data Order] is 12_21 or 21_12, not %1"),
    QT_TRANSLATE_NOOP("padtext", "[Matrix Format] is Full, Lower or Upper, not %1"),
    QT_TRANSLATE_NOOP("padtext", "mixed-mode data: padcalc reads single-ended two-ports"),
    QT_TRANSLATE_NOOP("padtext", "[Network Data] before the option line (such as # GHz S MA R 50)"),
    QT_TRANSLATE_NOOP("padtext",
                      "[Network Data] without %1, which a version 2 file must give before it"),
    QT_TRANSLATE_NOOP("padtext", "%1 without [Network Data] before it"),
    QT_TRANSLATE_NOOP("padtext", "%1 is not a Touchstone keyword"),
    QT_TRANSLATE_NOOP("padtext", "a reference of %1: it must be a number of ohms above 0"),
    QT_TRANSLATE_NOOP("padtext", "[Reference] gives more than one value for each of the 2 ports"),
    QT_TRANSLATE_NOOP("padtext", "a second option line (the first: line %1)"),
    QT_TRANSLATE_NOOP("padtext", "the option line after [Network Data]"),
    QT_TRANSLATE_NOOP("padtext", "the option line gives %1 twice"),
    QT_TRANSLATE_NOOP("padtext", "%1-parameters: padcalc reads S, Y and Z"),
    QT_TRANSLATE_NOOP("padtext", "a reference of %1 Ohm: it must be above 0"),
    QT_TRANSLATE_NOOP("padtext", "R on the option line without the reference in ohms"),
    QT_TRANSLATE_NOOP("padtext", "more references on the option line than a two-port has ports"),
    QT_TRANSLATE_NOOP("padtext",
                      "%1 is not an option: the option line takes a frequency unit (Hz, kHz, MHz "
                      "or GHz), S, Y or Z, RI, MA or DB, and R with the reference"),
    QT_TRANSLATE_NOOP("padtext", "numbers before the option line (such as # GHz S MA R 50)"),
    QT_TRANSLATE_NOOP("padtext",
                      "numbers before [Network Data], which a version 2 file must give first"),
    QT_TRANSLATE_NOOP("padtext", "%1 where a number belongs"),
    QT_TRANSLATE_NOOP(
        "padtext",
        "%1 numbers on a line, where a frequency's row has %2 (the frequency and the real and "
        "imaginary parts, or magnitudes and angles, of the 2-port's parameters)"),
    QT_TRANSLATE_NOOP("padtext", "a short row: %1 numbers where %2 belong (the frequency and the "
                                 "pairs of the 2-port's parameters); line %3 begins the next"),
    QT_TRANSLATE_NOOP("padtext", "three numbers a line, as a one-port file has them; padcalc reads "
                                 "two-ports (9 numbers a frequency)"),
    QT_TRANSLATE_NOOP("padtext", "a frequency of %1 Hz: padcalc reads 0 Hz to %2"),
    QT_TRANSLATE_NOOP("padtext", "the frequency %1 is not above the one before it, %2"),
    QT_TRANSLATE_NOOP("padtext", "a value too large to compute with (%1 %2)"),
    QT_TRANSLATE_NOOP("padtext", "these %1-parameters have no S-parameters on the references"),
    QT_TRANSLATE_NOOP("padtext", "a short row: %1 numbers where %2 belong (the frequency and the "
                                 "pairs of the 2-port's parameters)"),
    QT_TRANSLATE_NOOP("padtext", "[Number of Frequencies] says %1, the file holds %2"),
    QT_TRANSLATE_NOOP("padtext", "[Begin Information] without its [End Information]"),
    QT_TRANSLATE_NOOP("padtext", "no [Network Data] in the file"),
    QT_TRANSLATE_NOOP("padtext", "no option line (such as # GHz S MA R 50) and no data"),
    QT_TRANSLATE_NOOP("padtext", "no frequencies in the file"),
    QT_TRANSLATE_NOOP("padtext", "%1 and %2"),
    QT_TRANSLATE_NOOP("padtext", "Touchstone %1, %2-parameters in %3"),
    QT_TRANSLATE_NOOP("padtext", "1 frequency, %1, on %2 (%3)"),
    QT_TRANSLATE_NOOP("padtext", "%1 frequencies from %2 to %3 on %4 (%5)"),
    QT_TRANSLATE_NOOP(
        "padtext", "the file is larger than %1 MB, too large for a Touchstone file padcalc reads"),
    QT_TRANSLATE_NOOP("padtext", "the file could not be read"),
    QT_TRANSLATE_NOOP("padtext",
                      "%1 is %2 MB, larger than the %3 MB padcalc reads as a Touchstone file"),
    QT_TRANSLATE_NOOP("padtext", "%1 cannot be read: %2"),
    QT_TRANSLATE_NOOP("padtext", "a case file is a few lines; this one is over %1 kB"),
    QT_TRANSLATE_NOOP("padtext", "binary data: this is not a case file"),
    QT_TRANSLATE_NOOP("padtext", "not a \"key = value\" line: %1"),
    QT_TRANSLATE_NOOP("padtext", "\"%1\" is not a key of a case file: name, ls_nh, cp_pf, cg_pf"),
    QT_TRANSLATE_NOOP("padtext", "%1 a second time (first on line %2)"),
    QT_TRANSLATE_NOOP("padtext", "%1 must be a number, not \"%2\""),
    QT_TRANSLATE_NOOP("padtext", "%1 = %2: it must lie within 0 to %3 %4"),
    QT_TRANSLATE_NOOP("padtext", "the case file gives no %1 (%2)"),
    QT_TRANSLATE_NOOP("padtext", "%1 cannot be read"),
    QT_TRANSLATE_NOOP("padtext", "ngspice writes %1 beside the netlist, not in the folder of %2"),
    QT_TRANSLATE_NOOP(
        "padtext", "%1 cannot stand in a file name in the netlist's commands: %2 is written as %3"),
    QT_TRANSLATE_NOOP("padtext", "ngspice writes file names in lower case: %1 is written as %2"),
    QT_TRANSLATE_NOOP("padtext", "no file name is left of \"%1\": the netlist writes %2"),
    QT_TRANSLATE_NOOP("padtext", "%1 would overwrite the netlist itself: the netlist writes %2"),
    QT_TRANSLATE_NOOP("padtext", "%1 is longer than a file name may be: the netlist writes %2"),
};

// TopologyInfo: the titles and the buttons' names.
[[maybe_unused]] const char *const kTopology[] = {
    QT_TRANSLATE_NOOP("topology", "π"),
    QT_TRANSLATE_NOOP("topology", "T"),
    QT_TRANSLATE_NOOP("topology", "bridged-T"),
    QT_TRANSLATE_NOOP("topology", "H"),
    QT_TRANSLATE_NOOP("topology", "O"),
    QT_TRANSLATE_NOOP("topology", "minimum-loss"),
    QT_TRANSLATE_NOOP("topology", "minimum loss"),
};

} // namespace
