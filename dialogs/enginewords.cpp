// The engine's words that the window shows, for the translations: the engine is plain C++ and
// writes English; the window looks each pattern up in the "padtext" and "topology" contexts of
// its translations (TranslatePattern, QCoreApplication::translate). lupdate collects them from
// here. tst_stdvaltranslation fails on a pattern the engine uses that has no translation.
#include <QtGlobal>

namespace {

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
