// The standard values window's design for a band, without its widgets: the requirement fields,
// the choices ranked for the band with a case (against the DC ranking with ideal parts), their
// yields, the advice and the status; the table's band columns and the advice grid. Every figure
// is checked against the engine's own for the same request.
#include "calc/advice.h"
#include "calc/band.h"
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "calc/yield.h"
#include "dialogs/advicemodel.h"
#include "dialogs/choicesmodel.h"
#include "dialogs/stdvaldesign.h"
#include "tests/dialogs/stdvalrequest.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

// Registers these enums with QMetaType so that QTest::addColumn and QFETCH can carry them through
// the data-driven rows below.
Q_DECLARE_METATYPE(Topology)
Q_DECLARE_METATYPE(DesignField)
Q_DECLARE_METATYPE(CaseSize)

namespace {

// Upper bound for each qWaitFor poll in Landed, Ranked and Advised. On timeout qWaitFor returns
// false, and the enclosing QVERIFY fails instead of hanging the run.
constexpr int kWaitMs = 20000;

// Builds the Band that the reference calls (FindBandPads, YieldPct) take. It uses the given sweep,
// or a default-constructed one, and the parasitics DescribeCase gives for the size, so the
// expected figures rest on the same case data the design is checked against.
Band BandOf(CaseSize size, const Sweep &sweep = Sweep{}) {
    return Band{sweep, DescribeCase(size).parasitics};
}

// Compares two position arrays entry by entry over all kMaxPositions slots with SamePosition,
// rather than operator==. The ranking checks use it to compare choices by their parts only.
bool SameParts(const std::array<PositionValue, kMaxPositions> &a,
               const std::array<PositionValue, kMaxPositions> &b) {
    return std::equal(a.begin(), a.end(), b.begin(), SamePosition);
}

} // namespace

// Each test function gets a fresh StandardValuesDesign from init and loses it in cleanup, so no
// field, parts choice or pending work carries over between tests or data rows.
class TestStdValuesBand : public QObject {
    Q_OBJECT

    std::unique_ptr<StandardValuesDesign> design;

    // Goes through SetText as typing would. It does not wait, so any background work it starts is
    // still running when it returns.
    void Type(DesignField field, const QString &text) { design->SetText(field, text); }
    // Until the band's choices are in and their yields with them.
    bool Landed() const {
        // qWaitFor keeps processing events while it polls, which lets the design's background work
        // report back. Landed waits for BandBusy to clear, which the yield checks need as well as
        // the ranking.
        return QTest::qWaitFor([this] { return !design->BandBusy(); }, kWaitMs);
    }
    bool Ranked() const {
        // Waits only for the band ranking, so yields may still be arriving. Tests that compare
        // yields use Landed instead.
        return QTest::qWaitFor([this] { return !design->BandRanking(); }, kWaitMs);
    }
    bool Advised() const {
        return QTest::qWaitFor([this] { return !design->AdviceBusy(); }, kWaitMs);
    }
    // Sets a pad, its impedances and loss (empty: the minimum-loss pad's own) and parts.
    void Pad(Topology topology, const QString &z1, const QString &z2, const QString &loss) {
        // The topology is set before the impedances and loss are typed, so the typed values end up
        // on the chosen pad.
        design->SetTopology(topology);
        Type(DesignField::InputZ, z1);
        Type(DesignField::OutputZ, z2);
        // An empty loss leaves the Loss field as it was; the minimum-loss rows rely on this and
        // pass an empty string.
        if (!loss.isEmpty())
            Type(DesignField::Loss, loss);
    }
    // The design's advice request, as the engine takes it.
    AdviceRequest Advice(const PadRequest &q, bool lossGiven, const Sweep &sweep = Sweep{},
                         const BandRequirement &requirement = {}) const {
        // Fills the AdviceRequest field by field from the caller's pad request, so that Advise,
        // AdviceCells and AdviseCell can be asked exactly what the design is expected to ask. The
        // requirement defaults to a default-constructed BandRequirement.
        AdviceRequest a;
        a.pad = q;
        a.loss_given = lossGiven;
        a.sweep = sweep;
        a.requirement = requirement;
        return a;
    }

private slots:
    void init() {
        // The separator is set before the design is built, so strings such as "0.5" and "3 GHz" in
        // the tests read with a point.
        SetDecimalSeparator(".");
        design = std::make_unique<StandardValuesDesign>();
    }
    void cleanup() {
        design.reset();
        // Reset again after the design is gone, so the next test starts from "." whatever a test
        // left behind.
        SetDecimalSeparator(".");
    }

    // The requirement as typed: the engine's limits, worded as the window's other problems;
    // a wrong requirement marks its field and leaves the table as it is.
    void requirementFieldsRead_data() {
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("least");
        QTest::addColumn<double>("toleranceDb"); // NaN: no requirement
        QTest::addColumn<double>("leastDb");
        QTest::addColumn<QString>("says"); // the problem; empty: none
        // A quiet NaN fills the expected-value columns of rows that carry a problem. Those columns
        // are only fetched into comparisons when says is empty.
        const double none = std::nan("");
        QTest::newRow("the defaults") << "0.5"
                                      << "20" << 0.5 << 20.0 << "";
        QTest::newRow("tight") << "0.05"
                               << "30" << 0.05 << 30.0 << "";
        // The upper limits are accepted exactly: 100 dB tolerance and 200 dB return loss pass,
        // while 100.5 and 200.5 fail below. 0 fails on both fields, since each must be above 0.
        QTest::newRow("at the engine's limits") << "100"
                                                << "200" << 100.0 << 200.0 << "";
        QTest::newRow("± loss 0") << "0"
                                  << "20" << none << none
                                  << "± loss (dB): above 0 and up to 100 dB";
        QTest::newRow("± loss negative")
            << "-0.5"
            << "20" << none << none << "± loss (dB): above 0 and up to 100 dB";
        QTest::newRow("± loss too wide")
            << "100.5"
            << "20" << none << none << "± loss (dB): above 0 and up to 100 dB";
        QTest::newRow("± loss empty") << ""
                                      << "20" << none << none << "± loss (dB): empty";
        QTest::newRow("return loss 0")
            << "0.5"
            << "0" << none << none << "Least return loss (dB): above 0 and up to 200 dB";
        QTest::newRow("return loss too high")
            << "0.5"
            << "200.5" << none << none << "Least return loss (dB): above 0 and up to 200 dB";
        QTest::newRow("return loss not a number")
            << "0.5"
            << "lots" << none << none
            << "Least return loss (dB): 'lots' is not a valid floating point value";
    }
    // Each row has at most one bad field, so the branch on says checks that exactly that field is
    // marked and the other is not.
    void requirementFieldsRead() {
        QFETCH(QString, tolerance);
        QFETCH(QString, least);
        QFETCH(double, toleranceDb);
        QFETCH(double, leastDb);
        QFETCH(QString, says);
        Type(DesignField::LossTolerance, tolerance);
        Type(DesignField::MinReturnLoss, least);
        if (says.isEmpty()) {
            QVERIFY(design->Requirement());
            QCOMPARE(design->Requirement()->loss_tolerance_db, toleranceDb);
            QCOMPARE(design->Requirement()->min_return_loss_db, leastDb);
            QVERIFY(!design->Marked(DesignField::LossTolerance));
            QVERIFY(!design->Marked(DesignField::MinReturnLoss));
        } else {
            QVERIFY(!design->Requirement());
            // The field is picked by the problem's prefix: tolerance problems start with "± loss
            // (dB)", and every other row concerns the least return loss.
            const DesignField field = says.startsWith(QStringLiteral("±"))
                                          ? DesignField::LossTolerance
                                          : DesignField::MinReturnLoss;
            QCOMPARE(design->Problem(field), says);
            // The same problem text must also appear in the status line, not only on the field.
            QVERIFY(design->Status().contains(says));
            // Only that field.
            const DesignField other = field == DesignField::LossTolerance
                                          ? DesignField::MinReturnLoss
                                          : DesignField::LossTolerance;
            QVERIFY(!design->Marked(other));
        }
        // The DC table does not wait for the requirement.
        QVERIFY(design->Search().ok());
        // Ten DC choices are expected for the untouched inputs, whatever the requirement fields
        // hold.
        QCOMPARE(design->Search().choices.size(), std::size_t(10));
    }

    // With a case the choices are the band's, as FindBandPads ranks them over the sweep against
    // the requirement, with its figures; with ideal parts, FindStandardPads's as before.
    void caseRanksForTheBand_data() {
        QTest::addColumn<Topology>("topology");
        QTest::addColumn<QString>("z1");
        QTest::addColumn<QString>("z2");
        QTest::addColumn<QString>("loss"); // empty: the minimum-loss pad's
        QTest::addColumn<QString>("series");
        QTest::addColumn<bool>("pairs");
        QTest::addColumn<CaseSize>("size");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("least");
        QTest::newRow("π 50 Ω 10 dB E24 0402 (mirrors)")
            << Topology::Pi << "50"
            << ""
            << "10"
            << "E24" << false << CaseSize::C0402 << "0.5"
            << "20";
        QTest::newRow("T 50 Ω 20 dB E24 0402") << Topology::T << "50"
                                               << ""
                                               << "20"
                                               << "E24" << false << CaseSize::C0402 << "0.5"
                                               << "20";
        QTest::newRow("minimum loss 50 Ω to 75 Ω E24 0603")
            << Topology::MinLoss << "50"
            << "75"
            << ""
            << "E24" << false << CaseSize::C0603 << "0.5"
            << "20";
        QTest::newRow("bridged-T 600 Ω 20 dB E96 1206, ± 1 dB, 15 dB")
            << Topology::BridgedT << "600"
            << ""
            << "20"
            << "E96" << false << CaseSize::C1206 << "1"
            << "15";
        QTest::newRow("H 600 Ω to 150 Ω 12 dB E12 pairs 0805")
            << Topology::H << "600"
            << "150"
            << "12"
            << "E12" << true << CaseSize::C0805 << "0.5"
            << "20";
    }
    void caseRanksForTheBand() {
        QFETCH(Topology, topology);
        QFETCH(QString, z1);
        QFETCH(QString, z2);
        QFETCH(QString, loss);
        QFETCH(QString, series);
        QFETCH(bool, pairs);
        QFETCH(CaseSize, size);
        QFETCH(QString, tolerance);
        QFETCH(QString, least);
        Pad(topology, z1, z2, loss);
        // The series is looked up by name among kAllSeries. A name that matches none leaves
        // kDefaultSeries, so a misspelled row would run with the default series.
        ESeries e = kDefaultSeries;
        for (ESeries s : kAllSeries) {
            if (QLatin1String(SeriesName(s)) == series)
                e = s;
        }
        design->SetSeries(e);
        design->SetPairs(pairs);
        Type(DesignField::LossTolerance, tolerance);
        Type(DesignField::MinReturnLoss, least);
        // q is taken while the parts are still ideal, and is reused unchanged as the band
        // reference after SetParts. This expects choosing parts not to alter the request.
        PadRequest q = design->Request();
        const PadSearch dc = FindStandardPads(q);
        QVERIFY(dc.ok());
        // Parsed from the same strings typed into the fields, e.g. "1" and "15" give {1.0, 15.0}
        // for the bridged-T row.
        const BandRequirement requirement{tolerance.toDouble(), least.toDouble()};

        design->SetParts(PartsKind::Case, size);
        // At once: the DC choices, while the band's are worked out.
        QVERIFY(design->BandRanking());
        QVERIFY(design->Status().contains(QStringLiteral("ranking for the band")));
        QVERIFY(Ranked());
        const BandSearch band = FindBandPads(q, BandOf(size), requirement);
        QVERIFY(band.ok());
        QVERIFY(design->BandResult());
        // Shown choices and band choices are compared rank by rank. On failure the 1-based rank i
        // + 1 is printed.
        const std::vector<PadChoice> &shown = design->Search().choices;
        QCOMPARE(shown.size(), band.choices.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            QVERIFY2(SameParts(shown[i].positions, band.choices[i].positions),
                     qPrintable(QString::number(i + 1)));
            // BandResult's choices are indexed in the same order as Search's choices; the figures
            // are then compared field by field with the engine's.
            const BandChoice &got = design->BandResult()->choices[i];
            const BandFigures &want = band.choices[i].band;
            QCOMPARE(got.band.meets, want.meets);
            QCOMPARE(got.band.miss_db, want.miss_db);
            QCOMPARE(got.band.fmax_hz, want.fmax_hz);
            QCOMPARE(got.band.loss_error_max_db, want.loss_error_max_db);
            QCOMPARE(got.band.parts, want.parts);
            QCOMPARE(got.reversible, band.choices[i].reversible);
            // The DC figures of the same parts, as the DC search measures them.
            QCOMPARE(shown[i].loss_db, MeasurePadChoice(q, dc, shown[i].positions).loss_db);
        }
        // The expected count comes from the engine's own choices. MeetCount is compared as an
        // optional, so an empty result fails.
        const int meets = int(std::count_if(band.choices.begin(), band.choices.end(),
                                            [](const BandChoice &c) { return c.band.meets; }));
        QCOMPARE(design->MeetCount(), std::optional<int>(meets));

        // Ideal parts: the DC ranking again.
        design->SetParts(PartsKind::Ideal);
        // Returning to ideal parts drops the band result and any ranking at once, with no wait,
        // and restores the DC order exactly.
        QVERIFY(!design->BandResult());
        QVERIFY(!design->BandRanking());
        QCOMPARE(design->Search().choices.size(), dc.choices.size());
        for (std::size_t i = 0; i < dc.choices.size(); ++i)
            QVERIFY(SameParts(design->Search().choices[i].positions, dc.choices[i].positions));
        QVERIFY(!design->Status().contains(QStringLiteral("requirement")));
    }

    // Each choice's yield, as it comes, is the engine's for the same choice: 1000 builds.
    void yieldsAreTheEngines() {
        Type(DesignField::Loss, QStringLiteral("6"));
        design->SetParts(PartsKind::Case, CaseSize::C0603);
        // The spy is attached only after SetParts, so every YieldFound counted here arrives later
        // through the event loop while Landed waits.
        QSignalSpy found(design.get(), &StandardValuesDesign::YieldFound);
        QVERIFY(Landed());
        const PadRequest q = design->Request();
        const Band band = BandOf(CaseSize::C0603);
        // The reference uses a default-constructed BandRequirement while the design's requirement
        // fields are left untouched.
        const BandSearch search = FindBandPads(q, band, BandRequirement{});
        QCOMPARE(found.count(), int(search.choices.size()));
        for (std::size_t i = 0; i < search.choices.size(); ++i) {
            // Each signal's first argument is the 1-based rank, in order: with three choices the
            // arguments are 1, 2, 3.
            QCOMPARE(found.at(int(i)).at(0).toInt(), int(i) + 1);
            const std::optional<double> &got = design->BandResult()->choices[i].yield_pct;
            QVERIFY(got);
            // An exact QCOMPARE means the yield must come out identical for the same request,
            // band, search and build count.
            QCOMPARE(*got, YieldPct(q, band, search, search.choices[i], kDefaultYieldBuilds));
        }
    }

    // The power loads the parts, it does not rank them: the band's choices stay, at once, with
    // their watts; a field on its way to a new value leaves them too.
    void powerAndTypingKeepTheBandRanking() {
        design->SetParts(PartsKind::Case, CaseSize::C0402);
        QVERIFY(Ranked());
        std::vector<std::array<PositionValue, kMaxPositions>> ranked;
        for (const PadChoice &c : design->Search().choices)
            ranked.push_back(c.positions);
        // Checks that the current choices have the snapshot's size and the same parts in the same
        // order.
        const auto same = [&] {
            const std::vector<PadChoice> &now = design->Search().choices;
            return now.size() == ranked.size() && std::equal(now.begin(), now.end(), ranked.begin(),
                                                             [](const PadChoice &c, const auto &p) {
                                                                 return SameParts(c.positions, p);
                                                             });
        };
        Type(DesignField::Power, QStringLiteral("0.2"));
        // Checked immediately after typing the power: no ranking starts, and the band result
        // stays.
        QVERIFY(!design->BandRanking());
        QVERIFY(same());
        QVERIFY(design->BandResult());
        QVERIFY(design->RatesLoad());
        PadRequest q = design->Request();
        const PadSearch dc = FindStandardPads(q);
        for (const PadChoice &c : design->Search().choices) {
            QVERIFY(c.dissipation_w);
            // Only the dissipation at index 1 is compared against the DC measurement of the same
            // parts.
            QCOMPARE((*c.dissipation_w)[1],
                     (*MeasurePadChoice(q, dc, c.positions).dissipation_w)[1]);
        }
        // "3" on the way to "3 GHz": below the start, marked; the band's choices stay.
        Type(DesignField::Stop, QStringLiteral("3"));
        QVERIFY(design->Marked(DesignField::Stop));
        QVERIFY(same());
        QVERIFY(design->BandResult());
        Type(DesignField::Stop, QStringLiteral("3 GHz"));
        QVERIFY(Ranked());
        // Only the stop frequency changes; the rest of the sweep keeps its defaults.
        Sweep to3;
        to3.stop_hz = 3e9;
        // The power is cleared before the band reference is computed. The test expects the ranking
        // the design produces with 0.2 W typed to equal the ranking of a request without power.
        q.power_w.reset();
        const BandSearch band = FindBandPads(q, BandOf(CaseSize::C0402, to3), BandRequirement{});
        QCOMPARE(design->Search().choices.size(), band.choices.size());
        for (std::size_t i = 0; i < band.choices.size(); ++i)
            QVERIFY(SameParts(design->Search().choices[i].positions, band.choices[i].positions));
    }

    // The status counts the choices that meet; when none does, it names the pad and case of
    // the engine's best advice.
    void statusSaysWhatMeets() {
        design->SetParts(PartsKind::Case, CaseSize::C0402);
        QVERIFY(Ranked());
        // Dereferenced without a check; after Ranked with a case the count is expected to be
        // present, and the following line needs it above zero.
        const int meets = *design->MeetCount();
        QVERIFY(meets > 0);
        // The status must end with the count, e.g. "; 3 of 10 meet the requirement", where the
        // total is the number of shown choices.
        QVERIFY2(design->Status().endsWith(QStringLiteral("; %1 of %2 meet the requirement")
                                               .arg(meets)
                                               .arg(design->Search().choices.size())),
                 qPrintable(design->Status()));
        // The T pad: 20 dB in 50 Ω, E24, 0402 to 6 GHz; none meets.
        design->SetTopology(Topology::T);
        Type(DesignField::Loss, QStringLiteral("20"));
        QVERIFY(Ranked());
        QCOMPARE(design->MeetCount(), std::optional<int>(0));
        QVERIFY(Advised());
        QVERIFY(Landed());
        // The reference advice is asked with a π request at 50 Ω, 20 dB, loss given, while the
        // design holds a T pad. The test expects the design's best advice to match this one.
        const std::vector<AdviceResult> advice =
            Advise(Advice(Request(Topology::Pi, 50.0, std::nullopt, 20.0), true));
        const std::optional<std::size_t> best = BestAdvice(advice);
        QVERIFY(best);
        const AdviceResult &r = advice[*best];
        // The best cell must have a case, since the status names it through DescribeCase.
        QVERIFY(r.cell.case_size);
        const QString status = design->Status();
        // The expected text joins the topology's title, the case name and AdviceText of the best
        // result.
        QVERIFY2(status.contains(
                     QStringLiteral("none meets the requirement; best: %1 pad with %2 parts, %3")
                         .arg(QString::fromUtf8(Describe(r.cell.topology).title),
                              QLatin1String(DescribeCase(*r.cell.case_size).name),
                              StandardValuesDesign::AdviceText(r))),
                 qPrintable(status));
    }

    // A cell of the advice in words.
    void adviceInWords_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("meets");
        QTest::addColumn<double>("miss");
        QTest::addColumn<double>("fmax"); // NaN: none
        QTest::addColumn<QString>("says");
        const double none = std::nan("");
        QTest::newRow("meets to 7.8 GHz") << true << true << 0.0 << 7.8e9 << "meets up to 7.8 GHz";
        QTest::newRow("meets to the end of the look")
            << true << true << 0.0 << 60e9 << "meets past 60 GHz";
        // Both miss figures are expected at two significant figures: 1.234 gives 1.2, and 0.0123
        // gives 0.012.
        QTest::newRow("misses by 1.2 dB") << true << false << 1.234 << 3e9 << "misses by 1.2 dB";
        QTest::newRow("misses by a little")
            << true << false << 0.0123 << none << "misses by 0.012 dB";
        // Without a first choice the text is "cannot be built", whatever the other fields hold.
        QTest::newRow("no first choice") << false << false << 0.0 << none << "cannot be built";
    }
    void adviceInWords() {
        QFETCH(bool, ok);
        QFETCH(bool, meets);
        QFETCH(double, miss);
        QFETCH(double, fmax);
        QFETCH(QString, says);
        // Starts from a default AdviceResult. first is set only for ok rows, and fmax_hz only when
        // the row's value is not NaN, so it stays empty otherwise.
        AdviceResult r;
        if (ok)
            r.first = BandChoice{};
        r.meets = meets;
        r.miss_db = miss;
        if (!std::isnan(fmax))
            r.fmax_hz = fmax;
        // extended_stop_hz is the same 60 GHz for every row.
        r.extended_stop_hz = 60e9;
        QCOMPARE(StandardValuesDesign::AdviceText(r), says);
    }

    // The advice, wanted: every cell AdviseCell's for the design's request; choosing a cell
    // sets its topology and parts. The grid shows them, by topology and case.
    void adviceIsTheEnginesCellByCell_data() {
        QTest::addColumn<Topology>("topology");
        QTest::addColumn<QString>("z2");
        QTest::addColumn<QString>("loss");
        QTest::addColumn<bool>("lossGiven");
        QTest::newRow("50 Ω, 10 dB") << Topology::Pi << ""
                                     << "10" << true;
        QTest::newRow("50 Ω to 75 Ω, the least loss") << Topology::MinLoss << "75"
                                                      << "" << false;
    }
    void adviceIsTheEnginesCellByCell() {
        QFETCH(Topology, topology);
        QFETCH(QString, z2);
        QFETCH(QString, loss);
        QFETCH(bool, lossGiven);
        Pad(topology, QStringLiteral("50"), z2, loss);
        Type(DesignField::Stop, QStringLiteral("3 GHz"));
        // The spy is attached before advice is wanted, so it counts the grid signal as well as
        // every cell's.
        QSignalSpy found(design.get(), &StandardValuesDesign::AdviceFound);
        design->SetAdviceWanted(true);
        QVERIFY(Advised());
        // The reference request uses Topology::Pi even for the minimum-loss row. The loss is 0.0
        // when not given, matched by loss_given false in the AdviceRequest.
        PadRequest q =
            Request(Topology::Pi, 50.0, z2.isEmpty() ? std::nullopt : std::optional<double>(75.0),
                    lossGiven ? loss.toDouble() : 0.0);
        Sweep sweep;
        sweep.stop_hz = 3e9;
        const AdviceRequest asked = Advice(q, lossGiven, sweep);
        const std::vector<AdviceCell> cells = AdviceCells(asked);
        QCOMPARE(design->AdviceGrid().size(), cells.size());
        // One signal for the grid, then one per cell: four cells would give five signals.
        QCOMPARE(found.count(), 1 + int(cells.size())); // the grid, then each cell
        AdviceModel model;
        // The model is shown only after all advice has landed, so every cell's text is present
        // when read.
        model.Show(*design);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            QCOMPARE(design->AdviceGrid()[i].topology, cells[i].topology);
            QCOMPARE(design->AdviceGrid()[i].case_size, cells[i].case_size);
            const AdviceResult want = AdviseCell(asked, cells[i]);
            const AdviceResult &got = *design->AdviceResults()[i];
            QCOMPARE(got.meets, want.meets);
            QCOMPARE(got.miss_db, want.miss_db);
            QCOMPARE(got.fmax_hz, want.fmax_hz);
            // In the grid: its topology's row, its case's column.
            const QModelIndex at = model.IndexOf(i);
            // IndexOf and CellAt must be inverses for every cell index.
            QCOMPARE(model.CellAt(at), std::optional<std::size_t>(i));
            QCOMPARE(at.data().toString(), StandardValuesDesign::AdviceText(want));
            QCOMPARE(model.headerData(at.row(), Qt::Vertical).toString(),
                     QString::fromUtf8(Describe(cells[i].topology).title));
            QCOMPARE(model.headerData(at.column(), Qt::Horizontal).toString(),
                     cells[i].case_size ? QLatin1String(DescribeCase(*cells[i].case_size).name)
                                        : QLatin1String("Ideal"));
        }
        // Chosen: that pad with those parts; the advice answers the same and stays.
        const std::size_t pick = cells.size() - 1;
        design->ChooseAdvice(pick);
        QCOMPARE(design->Inputs().topology, cells[pick].topology);
        QCOMPARE(design->ChosenCase(), cells[pick].case_size);
        // Choosing a cell starts no new advice work, and the chosen cell's result is kept.
        QVERIFY(!design->AdviceBusy());
        QVERIFY(design->AdviceResults()[pick]);
    }

    // The table's band columns hold the band's figures, the DC figures wait in the column
    // menu; the yield column fills in as the yields come. With ideal parts: no band columns.
    void tableShowsTheBandsColumns() {
        ChoicesModel model;
        model.Show(*design);
        // Finds a column by its ColumnIdRole header rather than its position, and returns -1 when
        // no column has that id.
        const auto columnOf = [&model](const QString &id) {
            for (int c = 0; c < model.columnCount(); ++c) {
                if (model.headerData(c, Qt::Horizontal, ChoicesModel::ColumnIdRole).toString() ==
                    id)
                    return c;
            }
            return -1;
        };
        // With the default ideal parts no band column exists.
        QCOMPARE(columnOf(QStringLiteral("meets")), -1);
        // Both connections use the model as context object, so Qt drops them when the model goes
        // out of scope. YieldFound passes the 1-based rank to ShowYield.
        connect(design.get(), &StandardValuesDesign::Changed, &model, [&] { model.Show(*design); });
        connect(design.get(), &StandardValuesDesign::YieldFound, &model,
                [&](int rank) { model.ShowYield(*design, rank); });
        Type(DesignField::Loss, QStringLiteral("6"));
        design->SetParts(PartsKind::Case, CaseSize::C0603);
        QVERIFY(Landed());
        const BandSearch band =
            FindBandPads(design->Request(), BandOf(CaseSize::C0603), BandRequirement{});
        QCOMPARE(model.rowCount(), int(band.choices.size()));
        const int error = columnOf(QStringLiteral("band loss error"));
        const int match = columnOf(QStringLiteral("band return loss"));
        const int meets = columnOf(QStringLiteral("meets"));
        const int parts = columnOf(QStringLiteral("parts"));
        const int mirror = columnOf(QStringLiteral("reversible"));
        const int yield = columnOf(QStringLiteral("yield"));
        for (int c : {error, match, meets, parts, mirror, yield}) {
            // Column 0 holds something else, so each band column must sit at index 1 or later and
            // be shown by default.
            QVERIFY(c > 0);
            QVERIFY(model.ShownByDefault(c));
        }
        // The DC loss, for one, in the menu only.
        const int loss = columnOf(QStringLiteral("loss"));
        QVERIFY(loss > 0);
        QVERIFY(!model.ShownByDefault(loss));
        bool anyReversible = false;
        for (int row = 0; row < model.rowCount(); ++row) {
            // Rows map straight onto the band's ranking order, because no sort proxy stands
            // between them.
            const BandChoice &c = band.choices[std::size_t(row)];
            const auto key = [&](int column) {
                return model.index(row, column).data(ChoicesModel::SortRole).toDouble();
            };
            const auto text = [&](int column) {
                return model.index(row, column).data().toString();
            };
            QCOMPARE(key(error), c.band.loss_error_max_db);
            QCOMPARE(text(error), QString::fromStdString(FixedText(c.band.loss_error_max_db, 3)));
            // The sort key is the lesser of the input and output minima: 22 dB in and 19 dB out
            // give 19.
            QCOMPARE(key(match),
                     std::min(c.band.return_loss_in_min_db, c.band.return_loss_out_min_db));
            QCOMPARE(key(parts), double(c.band.parts));
            QCOMPARE(text(mirror), c.reversible ? QStringLiteral("⇄") : QString());
            anyReversible = anyReversible || c.reversible;
            // Three cases: "meets", "up to" with fmax to three digits when the choice fails but
            // has an fmax, else "no".
            QCOMPARE(text(meets),
                     c.band.meets ? QStringLiteral("meets")
                     : c.band.fmax_hz
                         ? QStringLiteral("up to %1")
                               .arg(QString::fromStdString(FormatHertz(*c.band.fmax_hz, 3)))
                         : QStringLiteral("no"));
            const double pct = YieldPct(design->Request(), BandOf(CaseSize::C0603), band, c);
            QCOMPARE(key(yield), pct);
            // The yield's sort key holds the full value, while its text is fixed to one decimal.
            QCOMPARE(text(yield), QString::fromStdString(FixedText(pct, 1)));
        }
        // A π pad between equal impedances lists a mirror image once.
        QVERIFY(anyReversible);
        // The Changed connection re-shows the model, so the band columns vanish and the DC loss is
        // shown by default again.
        design->SetParts(PartsKind::Ideal);
        QCOMPARE(columnOf(QStringLiteral("meets")), -1);
        QVERIFY(model.ShownByDefault(columnOf(QStringLiteral("loss"))));
    }
};

// QTEST_GUILESS_MAIN runs the private slots in order under a core application without widgets,
// with init and cleanup around each test function and data row.
QTEST_GUILESS_MAIN(TestStdValuesBand)

#include "tst_stdvalband.moc"
