#pragma once

#include "calc/advice.h"
#include "calc/band.h"
#include "calc/errors.h"
#include "calc/partslist.h"
#include "calc/rfmodel.h"
#include "calc/stdvalues.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class LatestWork;

// The typed fields of the standard values window.
enum class DesignField {
    InputZ,
    OutputZ,
    Loss,
    Tolerance,
    Power,
    Ls,
    Cp,
    Cg,
    Ambient,
    Start,
    Stop,
    Points,
    // The requirement over the band: ± loss and the least return loss, in dB.
    LossTolerance,
    MinReturnLoss,
};
constexpr std::size_t kDesignFieldCount = std::size_t(DesignField::MinReturnLoss) + 1;

// What the parts carry: nothing, a case size's parasitics and rating, or the user's own
// parasitics.
enum class PartsKind { Ideal, Case, Custom };

// Everything the user sets in the window: what it keeps for the rest of the run and what
// Defaults puts back.
struct DesignInputs {
    Topology topology = kAllTopologies[0];
    ESeries series = kDefaultSeries;
    bool pairs = false;
    PartsKind parts = PartsKind::Ideal;
    CaseSize caseSize = kAllCaseSizes[0]; // with PartsKind::Case
    bool logarithmic = Sweep{}.logarithmic;
    // As typed. Ls, Cp and Cg hold the user's own parasitics, kept while a case shows its
    // values in their place.
    std::array<QString, kDesignFieldCount> texts;
    // Whether custom parasitics were ever shown: the first time they start from the values
    // shown before, as a data sheet's are usually near a typical case's.
    bool customShown = false;

    QString &operator[](DesignField field) { return texts[std::size_t(field)]; }
    const QString &operator[](DesignField field) const { return texts[std::size_t(field)]; }
    bool operator==(const DesignInputs &o) const;
    bool operator!=(const DesignInputs &o) const { return !(*this == o); }

    // The engine's defaults: a π pad of E24 parts, 50 Ω, 10 dB, ideal parts at 25 °C, swept
    // from 1 MHz to 6 GHz in 201 points.
    static DesignInputs Defaults();
};

// A number as the window shows it: the engine's text with the program's decimal symbol.
QString WithDecimalSymbol(const std::string &text);

// The same parts, the same way.
bool SamePosition(const PositionValue &a, const PositionValue &b);

// The engine's sentences, in the window's language.
std::string TranslatePattern(const char *pattern);

// The standard values window's design without its widgets: the field texts in; the request,
// the sweep, the parts, the problems (which field, what is wrong) and the search out. Every
// change is read and searched at once (the search takes well under a millisecond); Changed
// follows. A request the last search answered, compared with the engine's operator==, is not
// searched again.
class StandardValuesDesign : public QObject {
    Q_OBJECT

public:
    explicit StandardValuesDesign(QObject *parent = nullptr);

    const DesignInputs &Inputs() const { return FInputs; }
    void SetInputs(const DesignInputs &inputs);
    void SetText(DesignField field, const QString &text);
    void SetTopology(Topology topology);
    void SetSeries(ESeries series);
    void SetPairs(bool pairs);
    void SetParts(PartsKind kind, CaseSize size = kAllCaseSizes[0]);
    void SetLogarithmic(bool logarithmic);
    // The user's own parasitics, as from a fit or a case file: the custom fields hold them, to
    // six significant digits in their units.
    void SetCustomParasitics(const Parasitics &parasitics);
    // Reads every field again: the decimal symbol has changed.
    void Recalculate();

    // "Loss (dB)": what the field is called in messages and to assistive technology.
    static QString FieldName(DesignField field);
    // What a field shows: the user's text, or the least loss where the impedances set it, or
    // the parasitics of the chosen case.
    QString ShownText(DesignField field) const;
    // Whether the user types into it: not the loss of a minimum-loss pad, not the parasitics
    // of a case.
    bool Editable(DesignField field) const;
    QString Placeholder(DesignField field) const;
    // What is wrong with it, as the status line says it; empty when it is fine.
    QString Problem(DesignField field) const { return FProblems[std::size_t(field)]; }
    bool Marked(DesignField field) const { return !Problem(field).isEmpty(); }
    // The problem, or what the field takes.
    QString Description(DesignField field) const;

    // The request as far as it reads, and the search: no choices while a field of the search
    // is wrong.
    const PadRequest &Request() const { return FRequest; }
    const PadSearch &Search() const { return FSearch; }
    // Counts the searches: the choices changed when it did.
    int SearchGeneration() const { return FGeneration; }
    std::optional<CaseSize> ChosenCase() const;
    // Nothing while one of their fields is wrong.
    const std::optional<Parasitics> &PartsParasitics() const { return FParasitics; }
    const std::optional<double> &Ambient() const { return FAmbient; }
    const std::optional<Sweep> &FrequencySweep() const { return FSweep; }
    // Between different impedances.
    const std::optional<double> &LeastLoss() const { return FLeast; }

    // Each choice's parts against the case's rating at the ambient: with power, a case size
    // and an ambient; one per choice, a rating per position.
    bool RatesLoad() const { return !FRatings.empty(); }
    const std::vector<std::array<PartRating, kMaxPositions>> &Ratings() const { return FRatings; }

    // "Best 10 choices", or what is wrong; and which case takes every part.
    QString Status() const;
    // "Ideal: R1 = 96.25 Ω, ...; Lmin = 5.719 dB".
    QString IdealText() const;
    // Which choices overload their parts: empty when none does.
    QString OverloadText() const { return FOverload; }
    // The first line of the copied table: the pad, its impedances and parts as typed.
    QString TableTitle() const;
    // Why there is nothing to save or to copy: the problems in the way, or empty.
    QString CannotSave() const;
    QString CannotCopy() const;

    // The choice of this rank built with the chosen parts; nothing without one.
    std::optional<BuiltPad> Pad(int rank) const;
    // "0402 parts", "custom parasitics", "ideal parts".
    std::string PartsKindAscii() const;
    // What the parts are bought as: the case size (none for ideal parts or one's own
    // parasitics), the series, and the tolerance typed or else the series' own.
    PartFields Fields() const;

    // Designing for the band. With a case or the user's parasitics, the choices are ranked
    // against the requirement over the sweep (FindBandPads) on a worker: until that lands the
    // DC choices show, then the band's take their place (a new SearchGeneration) and their
    // yields follow one by one. With ideal parts nothing changes.
    // The requirement as typed; nothing while a field of it is wrong.
    const std::optional<BandRequirement> &Requirement() const { return FRequirement; }
    // The band the choices are held against: the sweep and the parts' parasitics; nothing with
    // ideal parts or while one of their fields is wrong.
    std::optional<Band> PartsBand() const;
    // What the choices are held against over the band: the designed loss, ceiling or not, and
    // the requirement; nothing without a band.
    std::optional<BandTarget> Target() const;
    // The band search whose choices Search() lists; nothing while it runs or without a band.
    const std::optional<BandSearch> &BandResult() const { return FBand; }
    // Whether a band search or the yields run for the shown request.
    bool BandBusy() const;
    // Whether the band search runs: the choices shown are not yet the band's.
    bool BandRanking() const { return FBandRunning.has_value(); }
    // The advice: every topology and case for the request's impedances, band and requirement,
    // a cell at a time. Run while wanted (the window's Advice tab shows) or while no choice
    // meets the requirement, to name the best pad.
    void SetAdviceWanted(bool wanted);
    const std::vector<AdviceCell> &AdviceGrid() const { return FAdviceCells; }
    // A result a cell, as they come.
    const std::vector<std::optional<AdviceResult>> &AdviceResults() const { return FAdvice; }
    bool AdviceBusy() const;
    // How many band choices meet the requirement; nothing without band choices.
    std::optional<int> MeetCount() const;
    // "Choices that meet the requirement: 3 of 10", or which pad and case the advice names.
    QString BandStatus() const;
    // "meets up to 7.8 GHz", "misses by 1.2 dB".
    static QString AdviceText(const AdviceResult &result);
    // The cell's topology and parts chosen.
    void ChooseAdvice(std::size_t cell);

signals:
    void Changed();
    // The yield of the band choice of this rank has come.
    void YieldFound(int rank);
    // A cell of the advice has come, or the grid is new (-1).
    void AdviceFound(int cell);
    // The band search and the yields, or the advice, have ended.
    void BandIdle();

private:
    // Sets an input and reads everything again, unless it holds that value already.
    template <class T> void Change(T &input, const T &value) {
        if (input == value)
            return;
        input = value;
        Recalculate();
    }
    void Read();
    void Complain(DesignField field, const QString &message);
    void Mark(DesignField field, const QString &problem);
    std::optional<double> ReadNumber(DesignField field, bool optional);
    static QString NotANumber(const Exception &e, const QString &text);
    std::optional<double> ReadPower();
    std::optional<double> ReadFrequency(DesignField field);
    // The parasitics and the ambient: they shape the load, the plot and the files, never the
    // search.
    void ReadPartsAndAmbient();
    void ReadSweep();
    void MarkSearchProblem();
    void RateLoad();
    // The parasitics a kind of parts gives, as the fields show them.
    QString CaseText(DesignField field, PartsKind kind, CaseSize size) const;

    void StartWorkers();
    void ReadRequirement();
    // Starts, keeps or drops the band search after a read; the DC choices back without one.
    void UpdateBand();
    struct BandAsked;
    void LandBand(const BandAsked &asked, const BandSearch &search);
    // The band's choices in the DC choices' place, and back.
    void ShowBand(const BandAsked &asked, const BandSearch &search);
    void RestoreDcChoices();
    void UpdateAdvice();
    std::optional<AdviceRequest> AdviceAsked() const;

    DesignInputs FInputs = DesignInputs::Defaults();
    PadRequest FRequest;
    PadSearch FSearch;
    // The request FSearch answers.
    std::optional<PadRequest> FSearched;
    int FGeneration = 0;
    std::optional<double> FLeast;
    bool FInputReads = false;
    std::optional<Parasitics> FParasitics;
    std::optional<double> FAmbient;
    std::optional<Sweep> FSweep;
    std::vector<std::array<PartRating, kMaxPositions>> FRatings;

    std::array<QString, kDesignFieldCount> FProblems;
    // In the order found: those of the search first, then those of the parts and the sweep.
    QStringList FSearchProblems;
    QStringList FLaterProblems;
    QString FEngineProblem;
    QString FOverload;

    std::optional<BandRequirement> FRequirement;
    // What a band search asks: the request, band and requirement.
    struct BandAsked {
        PadRequest request;
        Band band;
        BandRequirement requirement;
        bool operator==(const BandAsked &o) const {
            return request == o.request && band == o.band && requirement == o.requirement;
        }
    };
    // The band search on its way, and the last landed (kept while a field is on its way to a
    // new value, for when it comes back).
    std::optional<BandAsked> FBandRunning;
    std::optional<std::pair<BandAsked, BandSearch>> FBandLanded;
    // The band search whose choices show, and what it answers.
    std::optional<BandSearch> FBand;
    std::optional<BandAsked> FBandShown;
    // FBand answers an earlier band or requirement: the same pads, ranked again on the worker.
    bool FBandStale = false;
    // The DC choices while the band's take their place, and the search generation they had.
    std::optional<std::vector<PadChoice>> FDcChoices;
    int FBandGeneration = -1;
    LatestWork *FBandWork = nullptr;
    bool FAdviceWanted = false;
    std::optional<AdviceRequest> FAdviceAsked;
    std::vector<AdviceCell> FAdviceCells;
    std::vector<std::optional<AdviceResult>> FAdvice;
    LatestWork *FAdviceWork = nullptr;
};
