// The standard values window's design for a band: the requirement fields, the band search and
// the yields on a worker, and the advice a cell at a time.
#include "dialogs/stdvaldesign.h"

#include "calc/padtext.h"
#include "calc/yield.h"
#include "dialogs/latestwork.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// True when the four inputs the advice reads (pad request, whether the loss is given, sweep and
// requirement) are equal; UpdateAdvice uses it to keep advice that has landed or is still running.
bool SameAdvice(const AdviceRequest &a, const AdviceRequest &b) {
    return a.pad == b.pad && a.loss_given == b.loss_given && a.sweep == b.sweep &&
           a.requirement == b.requirement;
}

// Writes a requirement limit in its shortest form, with the locale's decimal symbol, for the range
// named in a complaint.
QString LimitText(double db) {
    return WithDecimalSymbol(ShortestText(db));
}

} // namespace

// Both workers get this object as parent, and both Idle signals reach BandIdle. The constructor
// calls this before Read, because Read goes through UpdateBand and UpdateAdvice, which call Stop
// and Start on these workers.
void StandardValuesDesign::StartWorkers() {
    FBandWork = new LatestWork(this);
    FAdviceWork = new LatestWork(this);
    for (LatestWork *work : {FBandWork, FAdviceWork})
        connect(work, &LatestWork::Idle, this, &StandardValuesDesign::BandIdle);
}

// FRequirement is cleared first, so a field that fails to read leaves no requirement, not the last
// good one. Each field is checked against the requirement as built so far, and only its own error
// is reported against it.
void StandardValuesDesign::ReadRequirement() {
    FRequirement.reset();
    const auto before = FLaterProblems.size();
    BandRequirement requirement;
    if (const auto tolerance = ReadNumber(DesignField::LossTolerance, false)) {
        requirement.loss_tolerance_db = *tolerance;
        if (CheckRequirement(requirement).error == BandError::BadLossTolerance)
            Complain(DesignField::LossTolerance,
                     tr("above 0 and up to %1 dB").arg(LimitText(kMaxLossToleranceDb)));
    }
    if (const auto least = ReadNumber(DesignField::MinReturnLoss, false)) {
        requirement.min_return_loss_db = *least;
        if (CheckRequirement(requirement).error == BandError::BadMinReturnLoss)
            Complain(DesignField::MinReturnLoss,
                     tr("above 0 and up to %1 dB").arg(LimitText(kMaxMinReturnLossDb)));
    }
    // Set only when neither field added to FLaterProblems; an earlier problem elsewhere does not
    // block it, because the count is taken at entry.
    if (FLaterProblems.size() == before)
        FRequirement = requirement;
}

// A band needs a read sweep and read parasitics. All-default parasitics count as ideal parts,
// which have no band to rank.
std::optional<Band> StandardValuesDesign::PartsBand() const {
    if (!FSweep || !FParasitics || *FParasitics == Parasitics{})
        return std::nullopt;
    return Band{*FSweep, *FParasitics};
}

// A target exists only with a successful DC search, a read requirement and a parts band. The loss
// comes from the search, and the ceiling comes from the topology's fixed_loss.
std::optional<BandTarget> StandardValuesDesign::Target() const {
    if (!FSearch.ok() || !FRequirement || !PartsBand())
        return std::nullopt;
    BandTarget target;
    target.loss_db = FSearch.loss_db;
    target.loss_ceiling = Describe(FRequest.topology).fixed_loss;
    target.requirement = *FRequirement;
    return target;
}

bool StandardValuesDesign::BandBusy() const {
    return FBandWork->Busy();
}

bool StandardValuesDesign::AdviceBusy() const {
    return FAdviceWork->Busy();
}

// Puts back the DC choices that ShowBand set aside and forgets the band. Both generation counters
// get the same new value, so the next UpdateBand does not take this change for a new DC search and
// throw the restored choices away.
void StandardValuesDesign::RestoreDcChoices() {
    if (FDcChoices)
        FSearch.choices = std::move(*FDcChoices);
    FDcChoices.reset();
    FBand.reset();
    FBandShown.reset();
    FBandStale = false;
    FBandGeneration = ++FGeneration;
}

// Sets aside the DC choices only for the first band shown. A second band over the first must not
// save band choices as if they were the DC ones.
void StandardValuesDesign::ShowBand(const BandAsked &asked, const BandSearch &search) {
    if (!FDcChoices)
        FDcChoices = FSearch.choices;
    FSearch.choices.clear();
    // Measured as the DC search measures: with the request's power.
    for (const BandChoice &c : search.choices)
        FSearch.choices.push_back(MeasurePadChoice(FRequest, FSearch, c.positions));
    FBand = search;
    FBandShown = asked;
    FBandStale = false;
    FBandGeneration = ++FGeneration;
}

// Decides whether band ranking is needed and reuses a landed or running result when it can.
// Otherwise it starts a new one on FBandWork. It ends by updating the advice on every path.
void StandardValuesDesign::UpdateBand() {
    // A new DC search since the band's choices went in: they are gone with the old ones.
    if (FGeneration != FBandGeneration) {
        // Dropped, not restored: FSearch already holds the new search's choices.
        FDcChoices.reset();
        FBand.reset();
        FBandShown.reset();
        FBandStale = false;
    }
    const bool searched = FSearch.ok() && !FSearch.choices.empty();
    // Ideal parts are either chosen as such or come from parasitics that read as all zero.
    const bool ideal =
        FInputs.parts == PartsKind::Ideal || (FParasitics && *FParasitics == Parasitics{});
    std::optional<BandAsked> asked;
    // A band is asked only with DC choices to rank, real parasitics, a parts band and a read
    // requirement.
    if (searched && !ideal && PartsBand() && FRequirement) {
        asked = BandAsked{FRequest, *PartsBand(), *FRequirement};
        // The power loads the parts; it does not rank them.
        asked->request.power_w.reset();
    }
    if (!asked) {
        FBandWork->Stop();
        FBandRunning.reset();
        // Ideal parts: the DC choices. Otherwise a field is on its way to a new value, and
        // what shows stays until it reads.
        if (ideal && FBand)
            RestoreDcChoices();
        UpdateAdvice();
        return;
    }
    // The last landed result answers this very question, so nothing runs. It is shown again only
    // when another band is showing and the result is usable.
    if (FBandLanded && FBandLanded->first == *asked) {
        FBandWork->Stop();
        FBandRunning.reset();
        if (!(FBandShown == asked) && FBandLanded->second.ok() &&
            !FBandLanded->second.choices.empty())
            ShowBand(*asked, FBandLanded->second);
        UpdateAdvice();
        return;
    }
    // Asked again while the same search still runs: it lands by itself.
    if (FBandRunning == asked) {
        UpdateAdvice();
        return; // on its way
    }
    // The same pads over another band or against another requirement stay until they are
    // ranked again; other pads' DC choices show meanwhile.
    if (FBand && !(FBandShown->request == asked->request))
        RestoreDcChoices();
    FBandStale = FBand.has_value();
    FBandRunning = asked;
    // The worker gets its own copy of the question. Results go back only through context.post, and
    // each step checks stale() so that a newer Start cuts it short.
    FBandWork->Start([this, asked = *asked](const LatestWork::Context &context) {
        const BandSearch search = FindBandPads(asked.request, asked.band, asked.requirement);
        if (context.stale())
            return;
        // Posted before any yield, so the ranked choices show while their yields are still being
        // counted.
        context.post([this, asked, search] { LandBand(asked, search); });
        // The yields as they come, best choice first; a choice's builds a run at a time, so
        // that a stale search stops soon.
        constexpr std::size_t kRun = 100;
        // Choices are counted in the search's order. The builds for one choice go in runs of kRun;
        // 250 builds would go as runs of 100, 100 and 50, with a stale check between runs.
        for (std::size_t i = 0; i < search.choices.size() && !context.stale(); ++i) {
            YieldCount count;
            for (std::size_t first = 0; first < kDefaultYieldBuilds && !context.stale();
                 first += kRun) {
                const YieldCount run =
                    CountYield(asked.request, asked.band, search, search.choices[i], first,
                               std::min(kRun, kDefaultYieldBuilds - first));
                count.builds += run.builds;
                count.met += run.met;
            }
            // A count cut short by staleness is partial and is never posted.
            if (context.stale())
                return;
            const double pct = count.Pct();
            // The yield goes into the cached landed result too, so a band shown again from the
            // cache keeps it. YieldFound carries the 1-based rank.
            context.post([this, asked, i, pct] {
                if (FBandLanded && FBandLanded->first == asked)
                    FBandLanded->second.choices[i].yield_pct = pct;
                if (FBand && FBandShown == asked) {
                    FBand->choices[i].yield_pct = pct;
                    emit YieldFound(int(i) + 1);
                }
            });
        }
    });
    UpdateAdvice();
}

// The result is cached with its question so that UpdateBand can reuse it without a search. Ratings
// are cleared before RateLoad, which appends one entry per choice and would otherwise leave stale
// rows ahead of the new ones.
void StandardValuesDesign::LandBand(const BandAsked &asked, const BandSearch &search) {
    FBandLanded = std::make_pair(asked, search);
    FBandRunning.reset();
    // A band search the engine turns down leaves the DC choices.
    if (search.ok() && !search.choices.empty())
        ShowBand(asked, search);
    else if (FBand)
        RestoreDcChoices();
    FRatings.clear();
    FOverload.clear();
    RateLoad();
    UpdateAdvice();
    emit Changed();
}

// No band gives no count. This differs from zero: UpdateAdvice forces advice only for an actual 0.
std::optional<int> StandardValuesDesign::MeetCount() const {
    if (!FBand)
        return std::nullopt;
    return int(std::count_if(FBand->choices.begin(), FBand->choices.end(),
                             [](const BandChoice &c) { return c.band.meets; }));
}

// No advice without a clean search, a sweep and a requirement. Inputs the advice ignores are
// pinned to fixed values (first topology, no power, zero loss when the topology fixes it), so
// changing them leaves the request equal and does not restart it.
std::optional<AdviceRequest> StandardValuesDesign::AdviceAsked() const {
    if (!FSearchProblems.isEmpty() || !FSweep || !FRequirement)
        return std::nullopt;
    AdviceRequest asked;
    asked.pad = FRequest;
    // What the advice does not look at must not start it again.
    asked.pad.topology = kAllTopologies[0];
    asked.pad.power_w.reset();
    asked.loss_given = !Describe(FRequest.topology).fixed_loss;
    if (!asked.loss_given)
        asked.pad.loss_db = 0.0;
    asked.sweep = *FSweep;
    asked.requirement = *FRequirement;
    return asked;
}

// An unchanged wish does nothing; a change lets UpdateAdvice start or stop the work.
void StandardValuesDesign::SetAdviceWanted(bool wanted) {
    if (FAdviceWanted == wanted)
        return;
    FAdviceWanted = wanted;
    UpdateAdvice();
}

// Keeps FAdviceAsked, FAdviceCells and FAdvice in step: cells and empty results are reset
// together, and the worker fills FAdvice by cell index.
void StandardValuesDesign::UpdateAdvice() {
    const std::optional<AdviceRequest> asked = AdviceAsked();
    // Landed or on its way: kept, wanted or not.
    if (asked && FAdviceAsked && SameAdvice(*asked, *FAdviceAsked))
        return;
    // Without a choice that meets, the status names the advice's best.
    const bool wanted = FAdviceWanted || MeetCount() == 0;
    if (!wanted && !FAdviceAsked)
        return;
    // Also nullopt when nothing can be asked, so a wish without inputs clears the advice.
    FAdviceAsked = wanted ? asked : std::nullopt;
    FAdviceCells = FAdviceAsked ? AdviceCells(*asked) : std::vector<AdviceCell>{};
    FAdvice.assign(FAdviceCells.size(), std::nullopt);
    // -1 tells listeners that every cell was reset.
    emit AdviceFound(-1);
    if (!FAdviceAsked) {
        FAdviceWork->Stop();
        return;
    }
    // The cells are copied into the worker, so the posted index i matches the cells it was
    // computed from.
    FAdviceWork->Start([this, asked = *asked,
                        cells = FAdviceCells](const LatestWork::Context &context) {
        for (std::size_t i = 0; i < cells.size() && !context.stale(); ++i) {
            AdviceResult result = AdviseCell(asked, cells[i]);
            context.post([this, i, result = std::move(result)] {
                FAdvice[i] = result;
                emit AdviceFound(int(i));
                // The last cell: the status may name the best.
                if (MeetCount() == 0 && std::all_of(FAdvice.begin(), FAdvice.end(),
                                                    [](const auto &r) { return r.has_value(); }))
                    emit Changed();
            });
        }
    });
}

// A miss of 0.1 dB or more gets one decimal (1.234 becomes 1.2). A smaller miss gets two
// significant digits (0.0456 becomes 0.046), so it never shows as 0.0.
QString StandardValuesDesign::AdviceText(const AdviceResult &result) {
    if (!result.ok())
        return tr("cannot be built");
    if (!result.meets) {
        const double miss = result.miss_db;
        return tr("misses by %1 dB")
            .arg(WithDecimalSymbol(miss >= 0.1 ? FixedText(miss, 1) : SignificantText(miss, 2)));
    }
    if (!result.fmax_hz)
        return tr("meets");
    const QString f = WithDecimalSymbol(FormatHertz(*result.fmax_hz, 2));
    // The advice looks no further than ten times the stop.
    return *result.fmax_hz >= result.extended_stop_hz ? tr("meets past %1").arg(f)
                                                      : tr("meets up to %1").arg(f);
}

// In order of precedence: no DC search gives nothing; ranking under way; how many meet; while
// advice is incomplete, looking; then the best other pad, or none.
QString StandardValuesDesign::BandStatus() const {
    if (!FSearch.ok())
        return QString();
    if (FBandRunning && (!FBand || FBandStale))
        return tr("ranking for the band…");
    if (!FBand)
        return QString();
    // Safe: FBand is set here, so MeetCount has a value.
    const int meets = *MeetCount();
    if (meets > 0)
        return tr("%1 of %2 meet the requirement").arg(meets).arg(FBand->choices.size());
    // Empty advice also reads as still looking.
    if (FAdvice.empty() ||
        !std::all_of(FAdvice.begin(), FAdvice.end(), [](const auto &r) { return r.has_value(); }))
        return tr("none meets the requirement; looking for a pad that does…");
    std::vector<AdviceResult> results;
    for (const auto &r : FAdvice)
        results.push_back(*r);
    const std::optional<std::size_t> best = BestAdvice(results);
    if (!best)
        return tr("none meets the requirement, nor does any other pad");
    const AdviceResult &r = results[*best];
    const QString pad =
        tr("%1 pad", "topology")
            .arg(QCoreApplication::translate("topology", Describe(r.cell.topology).title));
    const QString parts =
        r.cell.case_size ? tr("%1 parts").arg(QLatin1String(DescribeCase(*r.cell.case_size).name))
                         : tr("ideal parts");
    return tr("none meets the requirement; best: %1 with %2, %3").arg(pad, parts, AdviceText(r));
}

// An index past the cells is ignored. A cell without a case size means ideal parts. The case size
// is set only when the cell has one, so the earlier size is kept for a later switch back.
void StandardValuesDesign::ChooseAdvice(std::size_t cell) {
    if (cell >= FAdviceCells.size())
        return;
    const AdviceCell &c = FAdviceCells[cell];
    FInputs.topology = c.topology;
    FInputs.parts = c.case_size ? PartsKind::Case : PartsKind::Ideal;
    if (c.case_size)
        FInputs.caseSize = *c.case_size;
    Recalculate();
}
