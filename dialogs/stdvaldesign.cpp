/*
 * Turns the window's field texts and choices into a standard-values pad search, a sweep, a band
 * requirement and load ratings, together with every text the window shows. Each setter changes
 * DesignInputs and leads to Read, which parses the fields in a fixed order. Read files each
 * complaint both under its field (first problem wins) and in the search or later list, reruns
 * FindStandardPads only when the request changed, and bumps FGeneration when it does. After that
 * MarkSearchProblem, UpdateBand and RateLoad run on the fresh state. The text getters read only
 * what Read left, so they are valid after any setter.
 */
#include "dialogs/stdvaldesign.h"

#include "calc/errors.h"
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "calc/rfexport.h"
#include "calc/twoport.h"
#include "dialogs/errortext.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Same order as InFieldUnits; CaseText indexes that array by a field's distance from Ls.
constexpr DesignField kParasiticFields[] = {DesignField::Ls, DesignField::Cp, DesignField::Cg};

// The last field whose problems keep the search from running.
constexpr DesignField kLastSearchField = DesignField::Power;

// Depends on the enum's order: a complaint about any field up to Power goes to FSearchProblems and
// keeps the search from running; the rest go to FLaterProblems.
bool IsSearchField(DesignField field) {
    return int(field) <= int(kLastSearchField);
}

QString OhmsText(double ohms) {
    return WithDecimalSymbol(FormatOhms(ohms, 4));
}

// The ideal line wraps between values, never inside one.
QString Unbroken(QString text) {
    // Replaces spaces with non-breaking ones, so a line break can fall only at the separators
    // between values.
    return text.replace(QLatin1Char(' '), QChar::Nbsp);
}

// Parasitics in the units of their fields: nH, pF, pF.
std::array<double, 3> InFieldUnits(const Parasitics &p) {
    // For example, 2.5e-9 H of series inductance becomes 2.5 nH.
    return {p.ls_h * 1e9, p.cp_f * 1e12, p.cg_f * 1e12};
}

// Where a sweep the engine turns down goes wrong, and how to say it; a new kind of error
// needs its text here alone.
std::pair<std::optional<DesignField>, QString> SweepProblem(SweepError error) {
    // The fields and texts for each sweep error live in this switch. None returns no field, so
    // ReadSweep makes no complaint.
    switch (error) {
    case SweepError::None:
        break;
    case SweepError::BadStart:
        return {DesignField::Start, StandardValuesDesign::tr("must be above 0 Hz")};
    case SweepError::BadStop:
        return {DesignField::Stop, StandardValuesDesign::tr("must be above 0 Hz")};
    case SweepError::StopNotAboveStart:
        return {DesignField::Stop, StandardValuesDesign::tr("must be above the start")};
    case SweepError::BadPoints:
    // The window sweeps by points, not by decades: its points are what is off.
    case SweepError::PerDecadeTooMany:
    case SweepError::PerDecadeTooFew:
        return {DesignField::Points,
                StandardValuesDesign::tr("from 2 to %1 points").arg(kMaxSweepPoints)};
    case SweepError::StartTooHigh:
        return {DesignField::Start, StandardValuesDesign::tr("at most %1")
                                        .arg(WithDecimalSymbol(FormatHertz(kMaxFrequencyHz)))};
    case SweepError::StopTooHigh:
        return {DesignField::Stop, StandardValuesDesign::tr("at most %1")
                                       .arg(WithDecimalSymbol(FormatHertz(kMaxFrequencyHz)))};
    case SweepError::NotDistinct:
        return {
            DesignField::Points,
            StandardValuesDesign::tr("too many points for so narrow a sweep: they would repeat")};
    }
    return {std::nullopt, QString()};
}

// An impedance no part of the series range comes near: where no pad exists, such an impedance
// is the trouble rather than the other one or the loss.
bool BeyondParts(double ohms) {
    // Written as a negated range test, so that a NaN counts as beyond the parts too.
    return !(ohms >= kMinPartOhms && ohms <= kMaxPartOhms);
}

} // namespace

// Every '.' becomes the locale's separator; with ',' as separator, "2.45 GHz" becomes "2,45 GHz".
QString WithDecimalSymbol(const std::string &text) {
    return QString::fromStdString(text).replace(QLatin1Char('.'),
                                                QString::fromStdString(DecimalSeparator()));
}

bool SamePosition(const PositionValue &a, const PositionValue &b) {
    return a.mode == b.mode && a.ohms == b.ohms && a.parts == b.parts;
}

// Lets the engine's problem patterns be translated under the "padtext" context.
std::string TranslatePattern(const char *pattern) {
    return QCoreApplication::translate("padtext", pattern).toStdString();
}

bool DesignInputs::operator==(const DesignInputs &o) const {
    return topology == o.topology && series == o.series && pairs == o.pairs && parts == o.parts &&
           caseSize == o.caseSize && logarithmic == o.logarithmic && texts == o.texts &&
           customShown == o.customShown;
}

// Takes its texts from default-constructed PadRequest, Sweep and BandRequirement, so the window
// starts from the engine's defaults. Fields not written here keep what DesignInputs gives them.
DesignInputs DesignInputs::Defaults() {
    const PadRequest request;
    const Sweep sweep;
    DesignInputs d;
    d.topology = request.topology;
    d.series = request.series;
    d.pairs = request.pairs;
    d[DesignField::InputZ] = WithDecimalSymbol(ShortestText(request.z1));
    d[DesignField::Loss] = WithDecimalSymbol(ShortestText(request.loss_db));
    d[DesignField::Ambient] = WithDecimalSymbol(ShortestText(kDefaultAmbientC));
    d[DesignField::Start] = WithDecimalSymbol(FormatHertz(sweep.start_hz));
    d[DesignField::Stop] = WithDecimalSymbol(FormatHertz(sweep.stop_hz));
    d[DesignField::Points] = QString::number(sweep.points);
    const BandRequirement requirement;
    d[DesignField::LossTolerance] = WithDecimalSymbol(ShortestText(requirement.loss_tolerance_db));
    d[DesignField::MinReturnLoss] = WithDecimalSymbol(ShortestText(requirement.min_return_loss_db));
    d.logarithmic = sweep.logarithmic;
    return d;
}

// The workers must exist before Read, since Read reaches both of them.
StandardValuesDesign::StandardValuesDesign(QObject *parent) : QObject(parent) {
    StartWorkers();
    Read();
}

// Points goes through the break, so every path returns a name.
QString StandardValuesDesign::FieldName(DesignField field) {
    switch (field) {
    case DesignField::InputZ:
        return tr("Input impedance (Ω)");
    case DesignField::OutputZ:
        return tr("Output impedance (Ω)");
    case DesignField::Loss:
        return tr("Loss (dB)");
    case DesignField::Tolerance:
        return tr("Tolerance (%)");
    case DesignField::Power:
        return tr("Input power");
    case DesignField::Ls:
        return tr("Series inductance Ls (nH)");
    case DesignField::Cp:
        return tr("Parallel capacitance Cp (pF)");
    case DesignField::Cg:
        return tr("Capacitance to ground Cg (pF)");
    case DesignField::Ambient:
        return tr("Ambient temperature (°C)");
    case DesignField::Start:
        return tr("Sweep start frequency");
    case DesignField::Stop:
        return tr("Sweep stop frequency");
    case DesignField::LossTolerance:
        return tr("± loss (dB)");
    case DesignField::MinReturnLoss:
        return tr("Least return loss (dB)");
    case DesignField::Points:
        break;
    }
    return tr("Sweep points");
}

void StandardValuesDesign::SetInputs(const DesignInputs &inputs) {
    FInputs = inputs;
    Recalculate();
}

void StandardValuesDesign::SetText(DesignField field, const QString &text) {
    Change(FInputs[field], text);
}

void StandardValuesDesign::SetTopology(Topology topology) {
    Change(FInputs.topology, topology);
}

void StandardValuesDesign::SetSeries(ESeries series) {
    Change(FInputs.series, series);
}

void StandardValuesDesign::SetPairs(bool pairs) {
    Change(FInputs.pairs, pairs);
}

void StandardValuesDesign::SetParts(PartsKind kind, CaseSize size) {
    if (FInputs.parts == kind && (kind != PartsKind::Case || FInputs.caseSize == size))
        return;
    if (kind == PartsKind::Custom && !FInputs.customShown) {
        for (DesignField field : kParasiticFields)
            FInputs[field] = CaseText(field, FInputs.parts, FInputs.caseSize);
        FInputs.customShown = true;
    }
    FInputs.parts = kind;
    if (kind == PartsKind::Case)
        FInputs.caseSize = size;
    Recalculate();
}

// The values are written as field texts with six significant digits. Read then parses them back
// like typed text.
void StandardValuesDesign::SetCustomParasitics(const Parasitics &parasitics) {
    const std::array<double, 3> values = InFieldUnits(parasitics);
    for (std::size_t i = 0; i < values.size(); ++i)
        FInputs[kParasiticFields[i]] = WithDecimalSymbol(SignificantText(values[i], 6));
    FInputs.parts = PartsKind::Custom;
    FInputs.customShown = true;
    Recalculate();
}

void StandardValuesDesign::SetLogarithmic(bool logarithmic) {
    Change(FInputs.logarithmic, logarithmic);
}

void StandardValuesDesign::Recalculate() {
    Read();
    emit Changed();
}

std::optional<CaseSize> StandardValuesDesign::ChosenCase() const {
    if (FInputs.parts != PartsKind::Case)
        return std::nullopt;
    return FInputs.caseSize;
}

// Any kind other than Case gives zeros. The index is the field's offset from Ls, so only Ls, Cp
// and Cg may be passed.
QString StandardValuesDesign::CaseText(DesignField field, PartsKind kind, CaseSize size) const {
    const Parasitics p = kind == PartsKind::Case ? DescribeCase(size).parasitics : Parasitics{};
    const std::size_t i = std::size_t(field) - std::size_t(DesignField::Ls);
    return WithDecimalSymbol(SignificantText(InFieldUnits(p)[i], 6));
}

// A field that is not editable shows a derived value: for Loss, the least loss to three decimals
// (empty while there is none); for the parasitic fields, the case's values.
QString StandardValuesDesign::ShownText(DesignField field) const {
    if (Editable(field))
        return FInputs[field];
    // The loss of a minimum-loss pad, or the parasitics of a case.
    if (field == DesignField::Loss)
        return FLeast ? WithDecimalSymbol(FixedText(*FLeast, 3)) : QString();
    return CaseText(field, FInputs.parts, FInputs.caseSize);
}

// Loss is typed only for topologies without a fixed loss, and the parasitics only for custom
// parts. Every other field is always editable.
bool StandardValuesDesign::Editable(DesignField field) const {
    switch (field) {
    case DesignField::Loss:
        return !Describe(FInputs.topology).fixed_loss;
    case DesignField::Ls:
    case DesignField::Cp:
    case DesignField::Cg:
        return FInputs.parts == PartsKind::Custom;
    case DesignField::InputZ:
    case DesignField::OutputZ:
    case DesignField::Tolerance:
    case DesignField::Power:
    case DesignField::Ambient:
    case DesignField::Start:
    case DesignField::Stop:
    case DesignField::Points:
    case DesignField::LossTolerance:
    case DesignField::MinReturnLoss:
        break;
    }
    return true;
}

// Once the input impedance reads, the output placeholder shows its text, because an empty output
// means the same impedance.
QString StandardValuesDesign::Placeholder(DesignField field) const {
    switch (field) {
    case DesignField::OutputZ:
        return FInputReads ? FInputs[DesignField::InputZ].trimmed() : tr("= input");
    case DesignField::Loss:
        return Editable(field) ? QString() : QStringLiteral("—");
    case DesignField::Tolerance:
        return WithDecimalSymbol(SignificantText(SeriesTolerancePct(FInputs.series), 6));
    case DesignField::Power:
        return tr("W or dBm");
    case DesignField::Ls:
    case DesignField::Cp:
    case DesignField::Cg:
        return QStringLiteral("0");
    case DesignField::InputZ:
    case DesignField::Ambient:
    case DesignField::Start:
    case DesignField::Stop:
    case DesignField::Points:
    case DesignField::LossTolerance:
    case DesignField::MinReturnLoss:
        break;
    }
    return QString();
}

// A field with a problem shows that problem instead of its help.
QString StandardValuesDesign::Description(DesignField field) const {
    if (Marked(field))
        return Problem(field);
    switch (field) {
    case DesignField::OutputZ:
        return tr("Empty: the same as the input impedance");
    case DesignField::Loss:
        return Editable(field) ? QString()
                               : tr("Set by the impedances: the least loss that matches both");
    case DesignField::Tolerance:
        return tr("Empty: the series' own tolerance");
    case DesignField::Power:
        return tr("Watts, or dBm with dBm after the number; empty: no power");
    case DesignField::Start:
    case DesignField::Stop:
        return tr("Hz, kHz, MHz or GHz");
    case DesignField::Ls:
    case DesignField::Cp:
    case DesignField::Cg:
        return Editable(field) ? tr("Empty: none") : tr("Set by the case size");
    case DesignField::LossTolerance:
        return tr("The loss may be off by this much at any frequency of the sweep");
    case DesignField::MinReturnLoss:
        return tr("Both ports at every frequency of the sweep");
    case DesignField::InputZ:
    case DesignField::Ambient:
    case DesignField::Points:
        break;
    }
    return QString();
}

// The first problem marked on a field is kept; later ones add nothing to it.
void StandardValuesDesign::Mark(DesignField field, const QString &problem) {
    QString &marked = FProblems[std::size_t(field)];
    if (marked.isEmpty())
        marked = problem;
}

// The same text goes under the field and into a status list, so the status names the field.
void StandardValuesDesign::Complain(DesignField field, const QString &message) {
    const QString problem = tr("%1: %2", "field, what is wrong").arg(FieldName(field), message);
    Mark(field, problem);
    (IsSearchField(field) ? FSearchProblems : FLaterProblems) << problem;
}

// Empty text is a complaint only for a required field; an optional one just has no value.
std::optional<double> StandardValuesDesign::ReadNumber(DesignField field, bool optional) {
    const QString &text = FInputs[field];
    if (text.trimmed().isEmpty()) {
        if (!optional)
            Complain(field, tr("empty"));
        return std::nullopt;
    }
    try {
        return ParseNumber(text.toStdString());
    } catch (const Exception &e) {
        Complain(field, NotANumber(e, text));
    }
    return std::nullopt;
}

// The whole text is quoted, so a string holding a NUL still shows everything typed. Other engine
// errors keep the engine's own message.
QString StandardValuesDesign::NotANumber(const Exception &e, const QString &text) {
    // The engine's words, in the window's language; the text whole, a NUL in it included.
    if (dynamic_cast<const EConvertError *>(&e))
        return tr("'%1' is not a valid floating point value").arg(text);
    if (dynamic_cast<const EOverflow *>(&e))
        return tr("'%1' is too large a number").arg(text);
    return CalcExceptionMessage(e);
}

// Power is optional: empty means none, not zero.
std::optional<double> StandardValuesDesign::ReadPower() {
    const QString text = FInputs[DesignField::Power].trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // A unit after the number, in any case; none is watts.
    const std::pair<QLatin1String, double> units[] = {{QLatin1String("dbm"), 0.0},
                                                      {QLatin1String("mw"), 1e-3},
                                                      {QLatin1String("kw"), 1e3},
                                                      {QLatin1String("w"), 1.0}};
    QString number = text;
    // No unit leaves the factor empty, and value_or(1.0) then reads watts. An empty optional never
    // compares equal to 0.0, so it is not taken for dBm.
    std::optional<double> factor; // watts per unit; 0 for dBm
    for (const auto &[unit, perUnit] : units) {
        if (text.endsWith(unit, Qt::CaseInsensitive)) {
            number.chop(unit.size());
            factor = perUnit;
            break;
        }
    }
    double value = 0.0;
    try {
        value = ParseNumber(number.toStdString());
    } catch (const Exception &e) {
        // A unit with no number, such as "dBm" alone, gets an example instead of a parse error
        // about empty text.
        Complain(DesignField::Power,
                 number.trimmed().isEmpty()
                     ? tr("'%1' is not a power such as 0.5 W or 27 dBm").arg(text)
                     : NotANumber(e, number));
        return std::nullopt;
    }
    const double watts = factor == 0.0 ? DbmToWatts(value) : value * factor.value_or(1.0);
    // Negated so that a NaN fails the limit. The dBm form of the limit is 30 + 10·log10(W); 1000 W
    // would be +60 dBm.
    if (!(watts <= kMaxPowerW)) {
        Complain(
            DesignField::Power,
            tr("up to %1 kW (+%2 dBm)")
                .arg(WithDecimalSymbol(SignificantText(kMaxPowerW / 1e3, 6)),
                     WithDecimalSymbol(SignificantText(30.0 + 10.0 * std::log10(kMaxPowerW), 6))));
        return std::nullopt;
    }
    return watts;
}

// Any failure, whether a parse error or a product that is infinite or NaN, falls through to the
// same complaint, which quotes the text as typed.
std::optional<double> StandardValuesDesign::ReadFrequency(DesignField field) {
    const QString text = FInputs[field].trimmed();
    if (text.isEmpty()) {
        Complain(field, tr("empty"));
        return std::nullopt;
    }
    try {
        const std::string typed = text.toStdString();
        const TypedFrequency split = SplitFrequencyUnit(typed);
        const double hz = ParseNumber(std::string(split.number)) * split.factor;
        if (std::isfinite(hz))
            return hz;
    } catch (const Exception &) {
    }
    Complain(field, tr("'%1' is not a frequency such as 1 MHz or %2")
                        .arg(FInputs[field], WithDecimalSymbol(FormatHertz(2.45e9))));
    return std::nullopt;
}

// Custom parts read the three fields. Case or ideal parts take their parasitics from the case
// table or zeros, which never fails.
void StandardValuesDesign::ReadPartsAndAmbient() {
    FParasitics.reset();
    if (FInputs.parts == PartsKind::Custom) {
        // The largest a user can mean, in the fields' units.
        const double limits[] = {kMaxLsH * 1e9, kMaxCapacitanceF * 1e12, kMaxCapacitanceF * 1e12};
        const QString units[] = {QStringLiteral("nH"), QStringLiteral("pF"), QStringLiteral("pF")};
        std::array<double, 3> values{};
        bool read = true;
        for (std::size_t i = 0; i < 3; ++i) {
            const DesignField field = kParasiticFields[i];
            const std::size_t before = std::size_t(FLaterProblems.size());
            // Empty: none of that parasitic.
            const std::optional<double> v = ReadNumber(field, true);
            if (v && !(*v >= 0.0))
                Complain(field, tr("cannot be negative"));
            else if (v && *v > limits[i])
                Complain(field,
                         tr("up to %1 %2")
                             .arg(WithDecimalSymbol(SignificantText(limits[i], 6)), units[i]));
            // read stays true only while no field has added a later problem, so FParasitics is set
            // from three good values or not at all.
            read = read && std::size_t(FLaterProblems.size()) == before;
            values[i] = v.value_or(0.0);
        }
        if (read)
            FParasitics = Parasitics{values[0] * 1e-9, values[1] * 1e-12, values[2] * 1e-12};
    } else {
        const std::optional<CaseSize> size = ChosenCase();
        FParasitics = size ? DescribeCase(*size).parasitics : Parasitics{};
    }
    // The ambient is required and must lie in the range. Out of range, it is dropped, so RateLoad
    // does not run.
    FAmbient = ReadNumber(DesignField::Ambient, false);
    if (FAmbient && !(*FAmbient >= kMinAmbientC && *FAmbient <= kMaxAmbientC)) {
        Complain(DesignField::Ambient,
                 tr("from %1 to %2 °C")
                     .arg(WithDecimalSymbol(SignificantText(kMinAmbientC, 6)),
                          WithDecimalSymbol(SignificantText(kMaxAmbientC, 6))));
        FAmbient.reset();
    }
}

// FSweep is set only when the frequencies, the points and CheckSweep together add no later
// problem.
void StandardValuesDesign::ReadSweep() {
    FSweep.reset();
    const auto before = FLaterProblems.size();
    const auto start = ReadFrequency(DesignField::Start);
    const auto stop = ReadFrequency(DesignField::Stop);
    Sweep sweep;
    sweep.logarithmic = FInputs.logarithmic;
    const QString count = FInputs[DesignField::Points].trimmed();
    // Only digits count as whole, so a sign, a decimal point or a space inside the number is
    // refused before toULongLong.
    const bool whole = !count.isEmpty() && std::all_of(count.begin(), count.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool fits = false;
    // A count too large for qulonglong, or above the limit, becomes kMaxSweepPoints + 1, so
    // CheckSweep reports it as too many instead of wrapping.
    const qulonglong n = whole ? count.toULongLong(&fits) : 0;
    if (count.isEmpty())
        Complain(DesignField::Points, tr("empty"));
    else if (!whole)
        Complain(DesignField::Points, tr("'%1' is not a whole number").arg(count));
    else // beyond an integer: too many, which CheckSweep says
        sweep.points =
            fits ? std::size_t(std::min<qulonglong>(n, kMaxSweepPoints + 1)) : kMaxSweepPoints + 1;
    // The sweep is checked only when both ends read; an unread end already has its own complaint.
    if (start && stop) {
        sweep.start_hz = *start;
        sweep.stop_hz = *stop;
        const auto [field, message] = SweepProblem(CheckSweep(sweep));
        if (field)
            Complain(*field, message);
    }
    if (FLaterProblems.size() == before)
        FSweep = sweep;
}

// Starts from a clean slate each time: problems, ratings and the least loss are all cleared, so
// nothing from the last reading survives.
void StandardValuesDesign::Read() {
    FProblems.fill(QString());
    FSearchProblems.clear();
    FLaterProblems.clear();
    FEngineProblem.clear();
    FOverload.clear();
    FRatings.clear();
    FLeast.reset();

    FRequest.topology = FInputs.topology;
    FRequest.series = FInputs.series;
    FRequest.pairs = FInputs.pairs;
    FRequest.symmetric = false;
    const TopologyInfo &info = Describe(FRequest.topology);

    // The impedances are read first, so the least loss can show even while later fields are wrong.
    const auto z1 = ReadNumber(DesignField::InputZ, false);
    FInputReads = z1.has_value();
    const auto z2 = ReadNumber(DesignField::OutputZ, true);
    if (FSearchProblems.isEmpty()) {
        // The impedances turn the minimum-loss pad, whatever the other fields hold.
        FRequest.z1 = *z1;
        FRequest.z2 = z2;
        const double load = FRequest.LoadOhms();
        // Needs finite, positive, distinct impedances. Equal ones match without any pad loss, so
        // no least loss shows.
        if (std::isfinite(*z1) && std::isfinite(load) && *z1 > 0.0 && load > 0.0 && *z1 != load)
            FLeast = MinimumLossDb(*z1, load);
    }
    // The other dialogs write a loss as a negative attenuation.
    const auto loss = info.fixed_loss ? std::nullopt : ReadNumber(DesignField::Loss, false);
    const auto tolerance = ReadNumber(DesignField::Tolerance, true);
    const auto power = ReadPower();

    ReadPartsAndAmbient();
    ReadSweep();
    ReadRequirement();

    if (FSearchProblems.isEmpty()) {
        if (loss)
            FRequest.loss_db = std::abs(*loss);
        FRequest.tolerance_pct = tolerance;
        FRequest.power_w = power;
        // The search reruns only for a new request. The generation bump tells UpdateBand that its
        // band choices belonged to the old DC search.
        if (!FSearched || *FSearched != FRequest) {
            FSearch = FindStandardPads(FRequest);
            FSearched = FRequest;
            ++FGeneration;
        }
    } else if (FSearched || FSearch.problem.error != PadError::None || !FSearch.choices.empty()) {
        FSearch = PadSearch{};
        FSearched.reset();
        ++FGeneration;
    }
    MarkSearchProblem();
    UpdateBand();
    RateLoad();
}

// May turn the engine's LossBelowMinimum into NoPadForImpedance before choosing which fields to
// blame. It then marks those fields with the engine's text, unless a field already has a problem
// of its own.
void StandardValuesDesign::MarkSearchProblem() {
    PadProblem &problem = FSearch.problem;
    const TopologyInfo &info = Describe(FRequest.topology);
    const double load = FRequest.LoadOhms();
    if (problem.error == PadError::LossBelowMinimum) {
        // The loss is not to blame where no loss the impedances allow makes a pad: Z1 1e300 Ω
        // with Z2 75 Ω "needs" 2987 dB, and no pad of that loss can be built either.
        const LossSpan fits = FittingLosses(FRequest.topology, FRequest.z1, load);
        // An empty span, or a least loss above the span's top, means no loss can help.
        if (fits.lo > fits.hi || problem.min_loss_db > fits.hi) {
            problem.error = PadError::NoPadForImpedance;
            problem.fits = fits;
        }
    }
    std::vector<DesignField> culprits;
    const bool outputTyped = !FInputs[DesignField::OutputZ].trimmed().isEmpty();
    switch (problem.error) {
    case PadError::BadImpedance:
        culprits.push_back(DesignField::InputZ);
        break;
    case PadError::BadLoadImpedance:
    case PadError::ImpedancesMustMatch:
    case PadError::ImpedancesMustDiffer:
        culprits.push_back(DesignField::OutputZ);
        break;
    case PadError::NoPadForImpedance:
        // No loss helps: an impedance far beyond any part is to blame; otherwise both are,
        // too high, too low or too far apart.
        if (BeyondParts(FRequest.z1))
            culprits.push_back(DesignField::InputZ);
        // An empty output mirrors the input, so it is blamed only when typed.
        if (outputTyped && BeyondParts(load))
            culprits.push_back(DesignField::OutputZ);
        if (culprits.empty()) {
            culprits.push_back(DesignField::InputZ);
            // With a fixed loss the impedances alone decide, so both are blamed even when the
            // output is empty.
            if (outputTyped || info.fixed_loss)
                culprits.push_back(DesignField::OutputZ);
        }
        break;
    case PadError::BadTolerance:
        culprits.push_back(DesignField::Tolerance);
        break;
    case PadError::BadPower:
        culprits.push_back(DesignField::Power);
        break;
    case PadError::BadLoss:
    case PadError::LossTooSmall:
    case PadError::LossTooLarge:
    case PadError::LossBelowMinimum:
        culprits.push_back(DesignField::Loss);
        break;
    case PadError::None:
    case PadError::BadCount:
    case PadError::BadResistor:
    case PadError::UncomputableResistor:
        break;
    }
    if (FSearch.ok())
        return;
    FEngineProblem =
        QString::fromStdString(DescribeProblem(FRequest, FSearch.problem, TranslatePattern));
    for (DesignField field : culprits)
        Mark(field, FEngineProblem);
}

// Rates the load only with a good search, a power, a chosen case and an ambient. Each choice
// appends one row to FRatings, so the caller must clear it first.
void StandardValuesDesign::RateLoad() {
    const std::optional<CaseSize> size = ChosenCase();
    if (!FSearch.ok() || !FRequest.power_w || !size || !FAmbient)
        return;
    int overloaded = 0;
    // The smallest case that takes every part of every choice, unless one part is too much
    // for any.
    CaseSize takesAll = kAllCaseSizes[0];
    bool tooMuch = false;
    const std::size_t count = Describe(FRequest.topology).count;
    // A choice without dissipation still gets a row of default ratings, so row i stays choice i.
    for (const PadChoice &c : FSearch.choices) {
        std::array<PartRating, kMaxPositions> ratings{};
        bool over = false;
        for (std::size_t i = 0; c.dissipation_w && i < count; ++i) {
            ratings[i] = RatePosition(c.positions[i], (*c.dissipation_w)[i], *size, *FAmbient);
            if (ratings[i].smallest)
                takesAll = std::max(takesAll, *ratings[i].smallest);
            tooMuch = tooMuch || !ratings[i].smallest;
            over = over || ratings[i].load_pct > 100.0;
        }
        overloaded += over;
        FRatings.push_back(ratings);
    }
    if (!overloaded)
        return;
    const QString part = QString::fromLatin1(DescribeCase(*size).name);
    FOverload = tr("%1: %2", "which choices overload, which case takes them")
                    .arg(tr("%n choice(s) overload a %1 part", nullptr, overloaded).arg(part),
                         tooMuch ? tr("no case size takes them all")
                                 : tr("%1 takes them all")
                                       .arg(QString::fromLatin1(DescribeCase(takesAll).name)));
}

// Search problems, or else the engine's problem, or else the choice count come first. Then follow
// the band status, the later problems and the overload, joined in that order.
QString StandardValuesDesign::Status() const {
    QStringList status;
    if (!FSearchProblems.isEmpty())
        status << FSearchProblems;
    else if (!FSearch.ok())
        status << FEngineProblem;
    else
        status << tr("Best %n choice(s)", nullptr, int(FSearch.choices.size()));
    if (const QString band = BandStatus(); !band.isEmpty())
        status << band;
    status << FLaterProblems;
    if (!FOverload.isEmpty())
        status << FOverload;
    return status.join(tr("; ", "between statements"));
}

QString StandardValuesDesign::IdealText() const {
    const TopologyInfo &info = Describe(FRequest.topology);
    QStringList ideal;
    // A position with two resistors is also named in a note that one goes in each line.
    if (FSearchProblems.isEmpty() && FSearch.ideal) {
        QStringList values, eachLine;
        for (std::size_t i = 0; i < info.count; ++i) {
            const QString name = QString::fromLatin1(info.positions[i].name);
            values << Unbroken(name + QStringLiteral(" = ") + OhmsText((*FSearch.ideal)[i]));
            if (info.positions[i].resistors == 2)
                eachLine << name;
        }
        ideal << values.join(QStringLiteral(", "));
        if (!eachLine.isEmpty())
            ideal << tr("%1: one in each line").arg(eachLine.join(QStringLiteral(", ")));
    } else {
        ideal << QStringLiteral("—");
    }
    if (FLeast)
        ideal << Unbroken(tr("Lmin = %1 dB").arg(WithDecimalSymbol(FixedText(*FLeast, 3))));
    return tr("Ideal: %1").arg(ideal.join(tr("; ", "between statements")));
}

// An empty tolerance shows the series' own; an empty output shows the input. The loss comes
// through ShownText, so a fixed-loss pad shows its least loss.
QString StandardValuesDesign::TableTitle() const {
    QString tolerance = FInputs[DesignField::Tolerance].trimmed();
    if (tolerance.isEmpty())
        tolerance = Placeholder(DesignField::Tolerance);
    const QString input = FInputs[DesignField::InputZ].trimmed();
    QString output = FInputs[DesignField::OutputZ].trimmed();
    if (output.isEmpty())
        output = input;
    return tr("%1 pad, %2 Ω to %3 Ω, %4 dB, %5%6, %7 % tolerance")
        .arg(QString::fromUtf8(Describe(FRequest.topology).title), input, output,
             ShownText(DesignField::Loss).trimmed(),
             QString::fromLatin1(SeriesName(FRequest.series)),
             FRequest.pairs ? tr(" with pairs") : QString(), tolerance);
}

// Empty means the table can be copied.
QString StandardValuesDesign::CannotCopy() const {
    if (!FSearchProblems.isEmpty())
        return FSearchProblems.join(tr("; ", "between statements"));
    return FSearch.ok() ? QString() : FEngineProblem;
}

// On top of the table's reasons, the parasitic and sweep field problems block saving.
QString StandardValuesDesign::CannotSave() const {
    QStringList reasons;
    if (const QString table = CannotCopy(); !table.isEmpty())
        reasons << table;
    // The ambient rates the load; the files do not need it.
    for (DesignField field : {DesignField::Ls, DesignField::Cp, DesignField::Cg, DesignField::Start,
                              DesignField::Stop, DesignField::Points}) {
        if (Marked(field))
            reasons << Problem(field);
    }
    return reasons.join(tr("; ", "between statements"));
}

// rank is 1-based: rank 1 is choices[0]. Out of range, no search or unread parasitics give no pad.
std::optional<BuiltPad> StandardValuesDesign::Pad(int rank) const {
    if (!FSearch.ok() || !FParasitics || rank < 1 || std::size_t(rank) > FSearch.choices.size())
        return std::nullopt;
    BuiltPad pad;
    pad.topology = FRequest.topology;
    pad.z1 = FRequest.z1;
    pad.z2 = FRequest.LoadOhms();
    pad.positions = FSearch.choices[std::size_t(rank) - 1].positions;
    pad.parasitics = *FParasitics;
    return pad;
}

std::string StandardValuesDesign::PartsKindAscii() const {
    // The global qualifier reaches the free function; without it the call would resolve to this
    // member.
    return ::PartsKindAscii(ChosenCase(), FInputs.parts == PartsKind::Custom);
}

PartFields StandardValuesDesign::Fields() const {
    PartFields fields;
    fields.case_size = ChosenCase();
    fields.series = FInputs.series;
    // A typed tolerance wins; otherwise the series' own is used.
    fields.tolerance_pct = FRequest.tolerance_pct.value_or(SeriesTolerancePct(FInputs.series));
    return fields;
}
