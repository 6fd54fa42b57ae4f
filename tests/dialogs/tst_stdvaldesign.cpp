// The standard values window's design without its widgets: field texts in; the request, the
// search, the parts, the sweep, the problems (which field, what is wrong) and the texts the
// window shows out. Every figure is checked against the engine's own for the same request.
#include "calc/numtext.h"
#include "calc/padtext.h"
#include "calc/rfmodel.h"
#include "calc/twoport.h"
#include "dialogs/stdvaldesign.h"
#include "tests/dialogs/stdvalrequest.h"
#include "tests/dialogs/stdvaltext.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

// Drives StandardValuesDesign, the window's model with no widgets, through SetText and its
// setters, and checks each answer against the engine's own answer for the same input:
// FindStandardPads for the search, DescribeProblem for a failure and RatePosition for each part's
// load. init builds a fresh design under a '.' decimal separator before every test and data row,
// and cleanup drops it and restores '.', so a test that switches to ',' cannot affect the next one
// and the order of tests does not matter. The data tables carry Topology, DesignField, PadError,
// Parasitics and PartsKind columns, which is why those types are registered as metatypes here.
// MarkedFields turns the per-field marks into a list of names, so a single comparison shows both
// the field expected and any other field a problem marks by mistake.
Q_DECLARE_METATYPE(Topology)
Q_DECLARE_METATYPE(DesignField)
Q_DECLARE_METATYPE(PadError)
Q_DECLARE_METATYPE(Parasitics)
Q_DECLARE_METATYPE(PartsKind)

namespace {

// Every field the design can mark, in the window's order. MarkedFields and the engine-problem test
// walk this array, so a field left out of it would never be reported as marked.
constexpr DesignField kAllFields[] = {
    DesignField::InputZ,  DesignField::OutputZ, DesignField::Loss, DesignField::Tolerance,
    DesignField::Power,   DesignField::Ls,      DesignField::Cp,   DesignField::Cg,
    DesignField::Ambient, DesignField::Start,   DesignField::Stop, DesignField::Points};

// The fields marked, by name: a problem that marks a second field as well shows here.
QStringList MarkedFields(const StandardValuesDesign &design) {
    QStringList marked;
    // The array is walked in its fixed order, so the list comes out in that order. It equals a
    // one-name QStringList only when exactly that one field is marked, and it is empty when
    // nothing is.
    for (DesignField field : kAllFields) {
        if (design.Marked(field))
            marked << StandardValuesDesign::FieldName(field);
    }
    return marked;
}

} // namespace

// A single test object. QtTest calls init before each slot and each data row and cleanup after it,
// so every row starts from an untouched design.
class TestStdValuesDesign : public QObject {
    Q_OBJECT

    std::unique_ptr<StandardValuesDesign> design;

    // Acts as one user edit of one field. Each call is a single SetText, which makes the design
    // read and check the text and search again if the request changed.
    void Type(DesignField field, const QString &text) { design->SetText(field, text); }

private slots:
    void init() {
        // The separator is set before the design is built, so the design starts under '.' whatever
        // separator an earlier test left behind.
        SetDecimalSeparator(".");
        design = std::make_unique<StandardValuesDesign>();
    }
    void cleanup() {
        // The design is dropped first and the separator restored afterwards, so a test that ended
        // under ',' leaves no trace for the next one.
        design.reset();
        SetDecimalSeparator(".");
    }

    // The defaults are the engine's: its default request and sweep and the ambient it rates
    // parts at.
    void startsFromTheEnginesDefaults() {
        // Inputs holds the raw field texts. The checks below read them with ParseNumber and
        // compare them with a default-built PadRequest and Sweep, so the window's defaults must
        // follow any change to the engine's defaults.
        const DesignInputs &in = design->Inputs();
        QCOMPARE(in, DesignInputs::Defaults());
        const PadRequest q;
        const Sweep sweep;
        QCOMPARE(in.topology, q.topology);
        QCOMPARE(in.series, q.series);
        QCOMPARE(ParseNumber(in[DesignField::InputZ].toStdString()), q.z1);
        // An empty output text means the load is the input impedance. That is why z2 is unset in
        // the request below and the output placeholder shows 50, the default input.
        QCOMPARE(in[DesignField::OutputZ], QString());
        QCOMPARE(ParseNumber(in[DesignField::Loss].toStdString()), q.loss_db);
        QCOMPARE(ParseNumber(in[DesignField::Ambient].toStdString()), kDefaultAmbientC);
        QCOMPARE(in[DesignField::Start], QStringLiteral("1 MHz"));
        QCOMPARE(in[DesignField::Stop], QStringLiteral("6 GHz"));
        QCOMPARE(in[DesignField::Points], QStringLiteral("201"));
        QCOMPARE(in.parts, PartsKind::Ideal);

        QVERIFY(MarkedFields(*design).isEmpty());
        // The default request is searched as soon as the design exists: ten choices and a matching
        // status, with nothing typed.
        QCOMPARE(design->Search().choices.size(), std::size_t(10));
        QCOMPARE(design->Status(), QStringLiteral("Best 10 choice(s)"));
        QVERIFY(design->IdealText().contains(Unbroken("R1 = 96.25 Ω")));
        // Every position on its own, not the classic mirrored pair; the load the source's.
        QVERIFY(!design->Request().symmetric);
        QVERIFY(!design->Request().z2.has_value());
        // FrequencySweep, PartsParasitics and Ambient are empty only while their fields are bad.
        // Here all of them are set, and ChosenCase is empty because the parts start as Ideal.
        QCOMPARE(*design->FrequencySweep(), sweep);
        QCOMPARE(*design->PartsParasitics(), Parasitics{});
        QVERIFY(!design->ChosenCase());
        QCOMPARE(*design->Ambient(), kDefaultAmbientC);
        QCOMPARE(design->Placeholder(DesignField::OutputZ), QStringLiteral("50"));
        QCOMPARE(design->Placeholder(DesignField::Tolerance), QStringLiteral("5"));
        // Empty reasons from CannotSave and CannotCopy mean that nothing blocks saving or copying.
        QVERIFY(design->CannotSave().isEmpty());
        QVERIFY(design->CannotCopy().isEmpty());
    }

    // Each topology between impedances it is made for: the choices, their figures and the
    // ideal values the engine gives for the same request; the least loss between different
    // impedances.
    void everyTopologyFindsWhatTheEngineFinds_data() {
        QTest::addColumn<Topology>("topology");
        QTest::addColumn<QString>("z1");
        QTest::addColumn<QString>("z2");
        QTest::addColumn<QString>("loss"); // empty: the minimum-loss pad sets it
        // Rows with equal impedances, whether z2 is empty or the same number is typed twice, must
        // show no Lmin line. The minimum-loss rows need two different impedances.
        QTest::newRow("π 50 Ω") << Topology::Pi << "50"
                                << ""
                                << "10";
        QTest::newRow("π 75 Ω to 50 Ω") << Topology::Pi << "75"
                                        << "50"
                                        << "10";
        QTest::newRow("T 50 Ω to 600 Ω") << Topology::T << "50"
                                         << "600"
                                         << "20";
        QTest::newRow("bridged-T 600 Ω") << Topology::BridgedT << "600"
                                         << ""
                                         << "20";
        QTest::newRow("H 600 Ω to 150 Ω") << Topology::H << "600"
                                          << "150"
                                          << "12";
        QTest::newRow("O 600 Ω to 150 Ω") << Topology::O << "600"
                                          << "150"
                                          << "12";
        // The same impedance typed into both fields must behave like an empty output: the load
        // equals z1, so the Lmin checks below expect no least loss.
        QTest::newRow("O 600 Ω typed twice") << Topology::O << "600"
                                             << "600"
                                             << "6";
        QTest::newRow("minimum-loss 75 Ω to 50 Ω") << Topology::MinLoss << "75"
                                                   << "50"
                                                   << "";
        QTest::newRow("minimum-loss 50 Ω to 300 Ω") << Topology::MinLoss << "50"
                                                    << "300"
                                                    << "";
    }
    void everyTopologyFindsWhatTheEngineFinds() {
        QFETCH(Topology, topology);
        QFETCH(QString, z1);
        QFETCH(QString, z2);
        QFETCH(QString, loss);
        // Describe gives the topology's position count and position names, which bound the
        // per-position comparisons and the ideal-text checks below.
        const TopologyInfo &info = Describe(topology);
        Type(DesignField::InputZ, z1);
        Type(DesignField::OutputZ, z2);
        // When the loss column is empty, the default loss text stays in the field. The expected
        // request below then still carries 10 dB, and the minimum-loss engine sets the actual loss
        // itself.
        if (!loss.isEmpty())
            Type(DesignField::Loss, loss);
        // The topology is set after all the texts, so the state checked below is the one after
        // this last change.
        design->SetTopology(topology);

        // The expected request is built directly from the row's numbers, with nullopt for an empty
        // output. The design's Request must equal it field for field.
        PadRequest request = Request(topology, z1.toDouble(),
                                     z2.isEmpty() ? std::nullopt : std::optional(z2.toDouble()),
                                     loss.isEmpty() ? 10.0 : loss.toDouble());
        // The engine's own search for the same request. The window's search must match it choice
        // by choice.
        const PadSearch expected = FindStandardPads(request);
        QVERIFY(expected.ok());
        QCOMPARE(design->Request(), request);
        const PadSearch &found = design->Search();
        // On failure, the status is printed because it names the field or the engine problem.
        QVERIFY2(found.ok(), qPrintable(design->Status()));
        QCOMPARE(found.loss_db, expected.loss_db);
        QCOMPARE(found.choices.size(), expected.choices.size());
        // Ohms and losses are compared exactly, position by position and choice by choice, so the
        // order of the choices must agree as well as their values.
        for (std::size_t k = 0; k < found.choices.size(); ++k) {
            for (std::size_t i = 0; i < info.count; ++i)
                QCOMPARE(found.choices[k].positions[i].ohms, expected.choices[k].positions[i].ohms);
            QCOMPARE(found.choices[k].loss_db, expected.choices[k].loss_db);
        }

        // Each position must appear as "name = value", with the engine's ideal value at four
        // digits and passed through Text and Unbroken just as the window's own strings are.
        const QString ideal = design->IdealText();
        for (std::size_t i = 0; i < info.count; ++i)
            QVERIFY2(ideal.contains(Unbroken(
                         QStringLiteral("%1 = %2").arg(QLatin1String(info.positions[i].name),
                                                       Text(FormatOhms((*expected.ideal)[i], 4))))),
                     qPrintable(ideal));
        // The wording about one part in each line appears for balanced topologies and only for
        // them.
        QCOMPARE(ideal.contains(QStringLiteral("one in each line")), info.balanced);
        // Lmin appears exactly when the load differs from z1. For 75 Ω to 50 Ω the text is "Lmin =
        // 5.719 dB", the same figure the engine-problem test expects.
        const double load = request.LoadOhms();
        const QString least =
            Unbroken(QStringLiteral("Lmin = %1 dB")
                         .arg(Text(FixedText(MinimumLossDb(request.z1, load), 3))));
        QCOMPARE(ideal.contains(least), request.z1 != load);
        QCOMPARE(ideal.contains(QStringLiteral("Lmin")), request.z1 != load);

        // The table title starts with the topology title, the input impedance, the output
        // impedance (the input repeated when the output is empty) and the loss as the field shows
        // it. For the minimum-loss pad, that is the derived loss rather than a typed one.
        const QString named = QStringLiteral("%1 pad, %2 Ω to %3 Ω, %4 dB, ")
                                  .arg(QString::fromUtf8(info.title), z1, z2.isEmpty() ? z1 : z2,
                                       design->ShownText(DesignField::Loss));
        QVERIFY2(design->TableTitle().startsWith(named), qPrintable(design->TableTitle()));
    }

    void typingSearchesAgain() {
        // Taken by value, so it still holds the old first choice after the next edit searches
        // again.
        const PadChoice before = design->Search().choices.at(0);
        Type(DesignField::Loss, QStringLiteral("3"));
        const PadChoice &after = design->Search().choices.at(0);
        // Within half a dB of 3: standard values only come close to the loss, so the best choice
        // is near the typed figure rather than exactly on it.
        QVERIFY(std::abs(after.loss_db - 3.0) < 0.5);
        QVERIFY(after.positions[0].ohms != before.positions[0].ohms);

        design->SetTopology(Topology::T);
        QCOMPARE(design->Request().topology, Topology::T);
        Type(DesignField::OutputZ, QStringLiteral("55"));
        // The output text now sets the load. The request holds exactly 55 Ω, and the best choice's
        // output impedance comes within 5 Ω of it.
        QCOMPARE(design->Request().LoadOhms(), 55.0);
        QVERIFY(std::abs(design->Search().choices.at(0).zout_ohms - 55.0) < 5.0);
        design->SetSeries(ESeries::E96);
        design->SetPairs(true);
        QCOMPARE(design->Request().series, ESeries::E96);
        QVERIFY(design->Request().pairs);
        // With no tolerance typed, choosing E96 moves the default tolerance to 1 %, the same
        // figure the placeholder test expects.
        QCOMPARE(design->Search().tolerance_pct, 1.0);
    }

    // A request the last search answered is not searched again; the sweep, the parts and the
    // ambient never search.
    void searchesOnlyForANewRequest() {
        // Counts Changed signals: each of the four different edits below must emit exactly one.
        QSignalSpy changed(design.get(), &StandardValuesDesign::Changed);
        // SearchGeneration counts searches. It must not move while only the stop frequency, parts,
        // ambient and scale change, because none of them is part of the request.
        const int generation = design->SearchGeneration();
        Type(DesignField::Stop, QStringLiteral("3 GHz"));
        design->SetParts(PartsKind::Case, CaseSize::C0603);
        Type(DesignField::Ambient, QStringLiteral("40"));
        design->SetLogarithmic(false);
        QCOMPARE(design->SearchGeneration(), generation);
        QCOMPARE(changed.count(), 4);
        // The same text again changes nothing at all.
        Type(DesignField::Ambient, QStringLiteral("40"));
        QCOMPARE(changed.count(), 4);
        // -10 reads as 10, as the other dialogs write a loss: the same request.
        Type(DesignField::Loss, QStringLiteral("-10"));
        QCOMPARE(design->SearchGeneration(), generation);
        QVERIFY(!design->Marked(DesignField::Loss));
        // Tolerance is part of the request, so this edit is the one that searches, and the
        // generation rises by exactly one.
        Type(DesignField::Tolerance, QStringLiteral("2"));
        QCOMPARE(design->SearchGeneration(), generation + 1);
        QCOMPARE(design->Search().tolerance_pct, 2.0);
    }

    // A text that is no number, or nothing where a number is needed: the field is marked and
    // named in the status line with what is wrong, nothing else is, and fixing it clears it.
    void badTextIsMarkedAndClearsWhenFixed_data() {
        QTest::addColumn<DesignField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        QTest::addColumn<QString>("good");
        QTest::addColumn<bool>("search"); // whether the search waits for it
        // The message quotes the text exactly as typed. Rows with search false (ambient, start and
        // points) must leave the ten choices standing.
        const QString invalid = QStringLiteral("'1x' is not a valid floating point value");
        QTest::newRow("impedance") << DesignField::InputZ << "1x" << invalid << "75" << true;
        QTest::newRow("output impedance")
            << DesignField::OutputZ << "1x" << invalid << "75" << true;
        QTest::newRow("loss") << DesignField::Loss << "1x" << invalid << "6" << true;
        QTest::newRow("tolerance") << DesignField::Tolerance << "1x" << invalid << "1" << true;
        QTest::newRow("power") << DesignField::Power << "1x" << invalid << "2" << true;
        QTest::newRow("ambient") << DesignField::Ambient << "1x" << invalid << "30" << false;
        // An empty field says that it is empty.
        QTest::newRow("impedance empty") << DesignField::InputZ << ""
                                         << "empty"
                                         << "75" << true;
        // Blanks alone count as an empty field, not as a bad number.
        QTest::newRow("loss empty") << DesignField::Loss << "  "
                                    << "empty"
                                    << "6" << true;
        QTest::newRow("ambient empty") << DesignField::Ambient << ""
                                       << "empty"
                                       << "30" << false;
        QTest::newRow("start empty") << DesignField::Start << ""
                                     << "empty"
                                     << "1 MHz" << false;
        QTest::newRow("points empty") << DesignField::Points << ""
                                      << "empty"
                                      << "11" << false;
    }
    void badTextIsMarkedAndClearsWhenFixed() {
        QFETCH(DesignField, field);
        QFETCH(QString, text);
        QFETCH(QString, says);
        QFETCH(QString, good);
        QFETCH(bool, search);
        // FieldName is the label that begins every problem, in the form "name: what is wrong".
        const QString name = StandardValuesDesign::FieldName(field);
        Type(field, text);
        // Exactly one field is marked: a bad text must not spill its mark onto another field.
        QCOMPARE(MarkedFields(*design), QStringList{name});
        const QString problem = name + QStringLiteral(": ") + says;
        // Problem and Description give the same sentence for the marked field.
        QCOMPARE(design->Problem(field), problem);
        QCOMPARE(design->Description(field), problem);
        QVERIFY2(design->Status().contains(problem), qPrintable(design->Status()));
        // When the search waits for this field, no choices stand, the status starts with this
        // field's problem and copying is refused. Otherwise the choices remain, the problem
        // appears later in the status, and copying is allowed.
        QCOMPARE(design->Search().choices.empty(), search);
        QCOMPARE(design->Status().startsWith(name), search);
        QCOMPARE(design->CannotCopy().isEmpty(), !search);
        QCOMPARE(design->Inputs()[field], text); // nothing the user typed is lost

        // A pasted NUL does not cut the text short.
        if (says != QLatin1String("empty")) {
            // The problem must quote '1', the NUL and '2' in full, as the same message any other
            // non-number gets. Empty rows skip this step, because their message quotes nothing.
            Type(field, QStringLiteral("1") + QChar(0) + QStringLiteral("2"));
            QVERIFY(design->Problem(field).contains(
                QStringLiteral("'1") + QChar(0) +
                QStringLiteral("2' is not a valid floating point value")));
        }

        // A good text clears the mark and its message, and the default request's ten choices
        // return.
        Type(field, good);
        QVERIFY(MarkedFields(*design).isEmpty());
        QVERIFY(!design->Status().contains(says));
        QCOMPARE(design->Search().choices.size(), std::size_t(10));
    }

    // Numbers that read but make no pad: the engine's sentence, on the field that causes it.
    void engineProblemsMarkTheirField_data() {
        QTest::addColumn<QString>("z1");
        QTest::addColumn<QString>("z2");
        QTest::addColumn<DesignField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("marked");
        const QString in = StandardValuesDesign::FieldName(DesignField::InputZ);
        const QString out = StandardValuesDesign::FieldName(DesignField::OutputZ);
        const QString loss = StandardValuesDesign::FieldName(DesignField::Loss);
        // Most rows leave the output empty so the load stays at z1 and only the field under test
        // can be at fault.
        QTest::newRow("zero impedance") << "50"
                                        << "" << DesignField::InputZ << "0" << QStringList{in};
        QTest::newRow("negative output impedance")
            << "50"
            << "" << DesignField::OutputZ << "-50" << QStringList{out};
        QTest::newRow("zero loss") << "50"
                                   << "" << DesignField::Loss << "0" << QStringList{loss};
        // Tiny and huge losses read as numbers but the engine finds no pad, and the mark must go
        // to the loss field.
        QTest::newRow("tiny loss") << "50"
                                   << "" << DesignField::Loss << "0.00001" << QStringList{loss};
        QTest::newRow("huge loss") << "50"
                                   << "" << DesignField::Loss << "300" << QStringList{loss};
        QTest::newRow("zero tolerance")
            << "50"
            << "" << DesignField::Tolerance << "0"
            << QStringList{StandardValuesDesign::FieldName(DesignField::Tolerance)};
        QTest::newRow("negative power")
            << "50"
            << "" << DesignField::Power << "-1"
            << QStringList{StandardValuesDesign::FieldName(DesignField::Power)};
        // Below the least loss of these impedances: the loss is to blame.
        QTest::newRow("3 dB from 75 Ω to 50 Ω")
            << "75"
            << "50" << DesignField::Loss << "3" << QStringList{loss};
        // No loss makes a pad of an impedance far beyond every part: that impedance is to
        // blame, not the loss it would "need" (2987 dB).
        QTest::newRow("input 1e300 Ω, output 75 Ω")
            << "1e300"
            << "75" << DesignField::Loss << "10" << QStringList{in};
        QTest::newRow("input 75 Ω, output 1e300 Ω")
            << "75"
            << "1e300" << DesignField::Loss << "10" << QStringList{out};
        // With no output text the load is also 1e300 Ω, yet only the input field is marked.
        QTest::newRow("input 1e300 Ω alone") << "1e300"
                                             << "" << DesignField::Loss << "10" << QStringList{in};
    }
    void engineProblemsMarkTheirField() {
        QFETCH(QString, z1);
        QFETCH(QString, z2);
        QFETCH(DesignField, field);
        QFETCH(QString, text);
        QFETCH(QStringList, marked);
        Type(DesignField::InputZ, z1);
        Type(DesignField::OutputZ, z2);
        Type(field, text);
        // The expected list decides which field the window blames for an engine failure.
        QCOMPARE(MarkedFields(*design), marked);
        QVERIFY(!design->Search().ok());
        QVERIFY(design->Search().choices.empty());
        // The window's sentence must be the engine's DescribeProblem for the same request and
        // problem, not a text of the window's own.
        const QString says = Text(DescribeProblem(design->Request(), design->Search().problem));
        QVERIFY(!says.isEmpty());
        QCOMPARE(design->Status(), says);
        // Every marked field carries the same sentence as the status line.
        for (DesignField f : kAllFields) {
            if (design->Marked(f))
                QCOMPARE(design->Problem(f), says);
        }
        // With a failed search copying is refused, and the reason given is that same sentence.
        QCOMPARE(design->CannotCopy(), says);
        // Rows with a 1e300 Ω impedance expect the sentence to name the π pad, the default
        // topology, which none of these rows changes.
        if (z1 == QLatin1String("1e300") || z2 == QLatin1String("1e300"))
            QVERIFY2(says.startsWith(QStringLiteral("No π pad for ")), qPrintable(says));
        // For this row only: 5.719 dB is the least loss from 75 Ω to 50 Ω. It must appear in the
        // engine's sentence and stay in the ideal text even though there are no ideal values.
        if (QTest::currentDataTag() == QByteArray("3 dB from 75 Ω to 50 Ω")) {
            QVERIFY2(says.contains(QStringLiteral("5.719")), qPrintable(says));
            // No ideal values, but the least loss.
            QCOMPARE(design->IdealText(),
                     QStringLiteral("Ideal: —; ") + Unbroken("Lmin = 5.719 dB"));
            // 6 dB is above that least loss, so the mark clears and the ideal text gains its
            // values before the same Lmin ending.
            Type(DesignField::Loss, QStringLiteral("6"));
            QVERIFY(MarkedFields(*design).isEmpty());
            QVERIFY(
                design->IdealText().endsWith(QStringLiteral("; ") + Unbroken("Lmin = 5.719 dB")));
        }
    }

    // Every value within a range a user can mean: outside it the field is marked and the range
    // named; its ends are taken.
    void valuesOutsideTheirRangeAreMarked_data() {
        QTest::addColumn<DesignField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says"); // empty: taken
        // The two range sentences these rows expect. 60 dBm is 1 kW, so "60 dBm" is taken like
        // "1000", while "60.1dBm" and "2 kW" fail on the same range.
        const QString ambient = QStringLiteral("from -55 to 155 °C");
        const QString power = QStringLiteral("up to 1 kW (+60 dBm)");
        QTest::newRow("ambient -300 °C") << DesignField::Ambient << "-300" << ambient;
        QTest::newRow("ambient -55.1 °C") << DesignField::Ambient << "-55.1" << ambient;
        QTest::newRow("ambient -55 °C") << DesignField::Ambient << "-55"
                                        << "";
        QTest::newRow("ambient 155 °C") << DesignField::Ambient << "155"
                                        << "";
        QTest::newRow("ambient 155.5 °C") << DesignField::Ambient << "155.5" << ambient;
        QTest::newRow("power 1 kW") << DesignField::Power << "1000"
                                    << "";
        QTest::newRow("power 1000.5 W") << DesignField::Power << "1000.5" << power;
        QTest::newRow("power 1e300 W") << DesignField::Power << "1e300" << power;
        QTest::newRow("power +60 dBm") << DesignField::Power << "60 dBm"
                                       << "";
        QTest::newRow("power +60.1 dBm") << DesignField::Power << "60.1dBm" << power;
        QTest::newRow("power 2 kW") << DesignField::Power << "2 kW" << power;
        QTest::newRow("Ls 100 nH") << DesignField::Ls << "100"
                                   << "";
        QTest::newRow("Ls 100.01 nH") << DesignField::Ls << "100.01"
                                      << "up to 100 nH";
        QTest::newRow("Cp 1e300 pF") << DesignField::Cp << "1e300"
                                     << "up to 100 pF";
        QTest::newRow("Cg 100 pF") << DesignField::Cg << "100"
                                   << "";
        QTest::newRow("Cg 101 pF") << DesignField::Cg << "101"
                                   << "up to 100 pF";
        // A negative parasitic gets its own message rather than the range message.
        QTest::newRow("Cg negative") << DesignField::Cg << "-0.1"
                                     << "cannot be negative";
    }
    void valuesOutsideTheirRangeAreMarked() {
        QFETCH(DesignField, field);
        QFETCH(QString, text);
        QFETCH(QString, says);
        // A case is chosen so that the ambient and power rows have a rating to check against. The
        // parasitic rows switch to custom, the only parts whose Ls, Cp and Cg can be typed.
        design->SetParts(PartsKind::Case, CaseSize::C0402);
        if (field == DesignField::Ls || field == DesignField::Cp || field == DesignField::Cg)
            design->SetParts(PartsKind::Custom);
        Type(field, text);
        if (says.isEmpty()) {
            QVERIFY2(MarkedFields(*design).isEmpty(), qPrintable(design->Status()));
            // A taken value leaves the parasitics and the ambient readable and the search good.
            QVERIFY(design->PartsParasitics() && design->Ambient());
            QVERIFY(design->Search().ok());
            return;
        }
        const QString problem =
            StandardValuesDesign::FieldName(field) + QStringLiteral(": ") + says;
        QCOMPARE(MarkedFields(*design), QStringList{StandardValuesDesign::FieldName(field)});
        QCOMPARE(design->Problem(field), problem);
        QVERIFY2(design->Status().contains(problem), qPrintable(design->Status()));
        switch (field) {
        case DesignField::Ambient:
            // The load waits for the ambient; the choices do not.
            QVERIFY(!design->Ambient());
            QVERIFY(!design->RatesLoad());
            QCOMPARE(design->Search().choices.size(), std::size_t(10));
            break;
        // Power is part of the request, so an out-of-range power leaves no choices.
        case DesignField::Power:
            QVERIFY(design->Search().choices.empty());
            break;
        // For Ls, Cp and Cg the parasitics are unset but the ten choices stand.
        default:
            QVERIFY(!design->PartsParasitics());
            QCOMPARE(design->Search().choices.size(), std::size_t(10));
            // Nothing to save: only the reason.
            QCOMPARE(design->CannotSave(), problem);
            break;
        }
    }

    // The input power in watts, or with a unit: W, mW, kW or dBm, in any case.
    void powerInWattsOrDbm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("watts");
        QTest::newRow("watts") << "1" << 1.0;
        QTest::newRow("watts with the unit") << "1 W" << 1.0;
        // The dBm rows take their expected figure from DbmToWatts, so 30 dBm is 1 W, with the unit
        // matched in any case and with or without a space.
        QTest::newRow("dBm") << "30 dBm" << DbmToWatts(30.0);
        QTest::newRow("dBm in capitals, no space") << "30DBM" << DbmToWatts(30.0);
        QTest::newRow("negative dBm") << "-10 dBm" << DbmToWatts(-10.0);
        // Unit prefixes scale the number: 150 mW is 0.15 W and 0.5 kW is 500 W.
        QTest::newRow("milliwatts") << "150 mW" << 0.15;
        QTest::newRow("kilowatt") << "0.5 kW" << 500.0;
    }
    void powerInWattsOrDbm() {
        QFETCH(QString, text);
        QFETCH(double, watts);
        Type(DesignField::Power, text);
        QVERIFY2(MarkedFields(*design).isEmpty(), qPrintable(design->Status()));
        // Request().power_w holds watts whatever unit was typed.
        QCOMPARE(*design->Request().power_w, watts);
        // The default π 50 Ω 10 dB request with the same power. The first choice's dissipation in
        // each of its three positions must match the engine's figure exactly.
        PadRequest q = Request(Topology::Pi, 50.0, std::nullopt, 10.0);
        q.power_w = watts;
        const PadSearch expected = FindStandardPads(q);
        for (std::size_t i = 0; i < 3; ++i)
            QCOMPARE((*design->Search().choices.at(0).dissipation_w)[i],
                     (*expected.choices.at(0).dissipation_w)[i]);
    }

    void powerUnitWithoutANumberIsNamed() {
        // A unit with no number before it gets the power message with its examples, not the
        // generic floating-point message.
        Type(DesignField::Power, QStringLiteral("dBm"));
        QVERIFY(design->Marked(DesignField::Power));
        QVERIFY2(design->Problem(DesignField::Power)
                     .endsWith(QStringLiteral("'dBm' is not a power such as 0.5 W or 27 dBm")),
                 qPrintable(design->Problem(DesignField::Power)));
    }

    void emptyOptionalFieldsUseTheDefaults() {
        // Tolerance and power may be left empty. No mark is set, the tolerance comes from the
        // series default (5 % here, 1 % for E96), and the request carries no power.
        Type(DesignField::Tolerance, QString());
        Type(DesignField::Power, QString());
        QVERIFY(MarkedFields(*design).isEmpty());
        QCOMPARE(design->Placeholder(DesignField::Tolerance), QStringLiteral("5"));
        QCOMPARE(design->Search().tolerance_pct, 5.0);
        QVERIFY(!design->Request().power_w);
        design->SetSeries(ESeries::E96);
        QCOMPARE(design->Placeholder(DesignField::Tolerance), QStringLiteral("1"));
        QCOMPARE(design->Search().tolerance_pct, 1.0);
    }

    // The empty output field reads as the input's impedance, and says so.
    void emptyOutputShowsTheInput() {
        // An empty output shows the input's number as its placeholder, and the load follows that
        // number.
        Type(DesignField::InputZ, QStringLiteral("75"));
        QCOMPARE(design->Placeholder(DesignField::OutputZ), QStringLiteral("75"));
        QCOMPARE(design->Request().LoadOhms(), 75.0);
        // An unreadable input leaves no number to show, so the placeholder reads "= input". The
        // output field stays unmarked, because the fault lies with the input alone.
        Type(DesignField::InputZ, QStringLiteral("7x"));
        QCOMPARE(design->Placeholder(DesignField::OutputZ), QStringLiteral("= input"));
        QVERIFY(!design->Marked(DesignField::OutputZ));
    }

    // The minimum-loss pad has the loss its impedances give it: the field shows it, follows the
    // impedances and the decimal symbol, and gives the user's own loss back afterwards.
    void minimumLossPadSetsTheLoss() {
        // A loss of 13 is typed before switching topology, so the end of the test can check that
        // the user's own loss comes back.
        Type(DesignField::InputZ, QStringLiteral("75"));
        Type(DesignField::OutputZ, QStringLiteral("50"));
        Type(DesignField::Loss, QStringLiteral("13"));
        design->SetTopology(Topology::MinLoss);
        // Under MinLoss the loss field is read-only. It shows the derived 5.719 for 75 Ω to 50 Ω,
        // with "—" as its placeholder, and the typed 13 is kept aside.
        QVERIFY(!design->Editable(DesignField::Loss));
        QCOMPARE(design->ShownText(DesignField::Loss), QStringLiteral("5.719"));
        QCOMPARE(design->Placeholder(DesignField::Loss), QStringLiteral("—"));
        QVERIFY(!design->Marked(DesignField::Loss));
        QCOMPARE(design->Search().loss_db, MinimumLossDb(75.0, 50.0));

        // A new output impedance derives the shown loss again, at three decimals.
        Type(DesignField::OutputZ, QStringLiteral("300"));
        QCOMPARE(design->ShownText(DesignField::Loss),
                 Text(FixedText(MinimumLossDb(75.0, 300.0), 3)));
        // The separator is changed outside the design, and Recalculate is then called so the shown
        // loss is written with ','.
        SetDecimalSeparator(",");
        design->Recalculate();
        QCOMPARE(design->ShownText(DesignField::Loss),
                 Text(FixedText(MinimumLossDb(75.0, 300.0), 3)).replace('.', ','));
        SetDecimalSeparator(".");
        design->Recalculate();
        // No minimum-loss pad between equal impedances: no loss to show.
        Type(DesignField::OutputZ, QString());
        QCOMPARE(design->ShownText(DesignField::Loss), QString());

        // Back to T with a 300 Ω output: the loss field is editable again and shows the 13 typed
        // earlier, which the request now uses.
        Type(DesignField::OutputZ, QStringLiteral("300"));
        design->SetTopology(Topology::T);
        QVERIFY(design->Editable(DesignField::Loss));
        QCOMPARE(design->ShownText(DesignField::Loss), QStringLiteral("13"));
        QCOMPARE(design->Request().loss_db, 13.0);
    }

    // A loss that is no number does not hold up the minimum-loss pad, and is there again,
    // marked, when the loss counts.
    void badLossWaitsWhileTheImpedancesSetTheLoss() {
        // Under the starting π topology this bad loss would be marked. The minimum-loss pad that
        // follows must ignore it.
        Type(DesignField::Loss, QStringLiteral("1x"));
        Type(DesignField::InputZ, QStringLiteral("75"));
        Type(DesignField::OutputZ, QStringLiteral("50"));
        design->SetTopology(Topology::MinLoss);
        QVERIFY(!design->Marked(DesignField::Loss));
        QCOMPARE(design->Search().choices.size(), std::size_t(10));
        QVERIFY(!design->Status().contains(QStringLiteral("not a valid")));

        // Back under π, the kept text "1x" returns with its mark, and the search has no choices.
        design->SetTopology(Topology::Pi);
        QCOMPARE(design->ShownText(DesignField::Loss), QStringLiteral("1x"));
        QVERIFY(design->Marked(DesignField::Loss));
        QVERIFY(design->Search().choices.empty());
    }

    // Impedances the topology is not made for: the output field is marked and the status says
    // why; an impedance that suits clears it.
    void impedancesTheTopologyIsNotFor_data() {
        QTest::addColumn<Topology>("topology");
        QTest::addColumn<QString>("z2");
        QTest::addColumn<PadError>("error");
        QTest::addColumn<QString>("suits");
        // Bridged-T needs equal impedances and minimum-loss needs different ones. The "suits"
        // column is an output text that satisfies each: empty for bridged-T, so the load is the 50
        // Ω input, and 75 for minimum-loss.
        QTest::newRow("bridged-T, 50 Ω to 75 Ω")
            << Topology::BridgedT << "75" << PadError::ImpedancesMustMatch << "";
        QTest::newRow("minimum-loss, no output impedance")
            << Topology::MinLoss << "" << PadError::ImpedancesMustDiffer << "75";
        QTest::newRow("minimum-loss, 50 Ω typed twice")
            << Topology::MinLoss << "50" << PadError::ImpedancesMustDiffer << "75";
    }
    void impedancesTheTopologyIsNotFor() {
        QFETCH(Topology, topology);
        QFETCH(QString, z2);
        QFETCH(PadError, error);
        QFETCH(QString, suits);
        // The output text is typed before the topology, so the failure comes from the topology
        // change.
        Type(DesignField::OutputZ, z2);
        design->SetTopology(topology);
        QCOMPARE(design->Search().problem.error, error);
        // The output field takes the blame in every row, even when it is empty.
        QCOMPARE(MarkedFields(*design),
                 QStringList{StandardValuesDesign::FieldName(DesignField::OutputZ)});
        QCOMPARE(design->Status(),
                 Text(DescribeProblem(design->Request(), design->Search().problem)));
        // The status sentence names the topology by its title, and the output field's description
        // is that same sentence.
        QVERIFY2(design->Status().contains(QString::fromUtf8(Describe(topology).title)),
                 qPrintable(design->Status()));
        QCOMPARE(design->Description(DesignField::OutputZ), design->Status());

        Type(DesignField::OutputZ, suits);
        QVERIFY(MarkedFields(*design).isEmpty());
        QCOMPARE(design->Search().choices.size(), std::size_t(10));
    }

    // Numbers read and written with the program's decimal symbol.
    void followsTheDecimalSymbol() {
        // Recalculate is called after the separator change, so the ideal text is written with a
        // comma.
        SetDecimalSeparator(",");
        design->Recalculate();
        QVERIFY(design->IdealText().contains(Unbroken("96,25 Ω")));
        Type(DesignField::Loss, QStringLiteral("6,5"));
        QVERIFY(!design->Marked(DesignField::Loss));
        QVERIFY(std::abs(design->Search().choices.at(0).loss_db - 6.5) < 0.5);
        // Under ',' a decimal point is no longer accepted, and the loss field is marked.
        Type(DesignField::Loss, QStringLiteral("6.5"));
        QVERIFY(design->Marked(DesignField::Loss));

        // A 0402 case's Ls is also shown with the comma, in nH.
        design->SetParts(PartsKind::Case, CaseSize::C0402);
        QCOMPARE(design->ShownText(DesignField::Ls), QStringLiteral("0,4"));
        Type(DesignField::Stop, QStringLiteral("2,45 GHz"));
        // "2,45 GHz" reads as 2.45e9 Hz.
        QCOMPARE(design->FrequencySweep()->stop_hz, 2.45e9);
        Type(DesignField::Stop, QStringLiteral("2.45 GHz"));
        QVERIFY(design->Marked(DesignField::Stop));
        // Even the example frequency in the message follows the separator.
        QVERIFY2(design->Status().contains(QStringLiteral("such as 1 MHz or 2,45 GHz")),
                 qPrintable(design->Status()));
        design->SetParts(PartsKind::Custom);
        // Cp is typed in pF, so 0,05 becomes 0.05e-12 F.
        Type(DesignField::Cp, QStringLiteral("0,05"));
        QCOMPARE(design->PartsParasitics()->cp_f, 0.05e-12);
    }

    // Each case's parasitics show in the fields, not for typing, and are the parts' own; the
    // custom entry takes the user's.
    void caseSetsTheParasitics_data() {
        QTest::addColumn<PartsKind>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<Parasitics>("parasitics");
        QTest::addColumn<QStringList>("fields");
        // Ideal parts have no parasitics and show zeros in all three fields.
        QTest::newRow("ideal") << PartsKind::Ideal << 0 << Parasitics{}
                               << QStringList{"0", "0", "0"};
        // One row per case size. The expected texts come from the case's own parasitics, in nH and
        // pF at six significant digits, so a change to the case table needs no change here.
        for (CaseSize size : kAllCaseSizes) {
            const CaseInfo &info = DescribeCase(size);
            const Parasitics &p = info.parasitics;
            QTest::newRow(info.name) << PartsKind::Case << int(size) << p
                                     << QStringList{Text(SignificantText(p.ls_h * 1e9, 6)),
                                                    Text(SignificantText(p.cp_f * 1e12, 6)),
                                                    Text(SignificantText(p.cg_f * 1e12, 6))};
        }
        // The custom rows give the texts to type and the values they must read as, in henries and
        // farads.
        QTest::newRow("custom") << PartsKind::Custom << 0 << Parasitics{1.5e-9, 0.25e-12, 0.5e-12}
                                << QStringList{"1.5", "0.25", "0.5"};
        // An empty field is none of that parasitic.
        QTest::newRow("custom, Cp left empty")
            << PartsKind::Custom << 0 << Parasitics{1e-9, 0.0, 0.1e-12}
            << QStringList{"1", "", "0.1"};
    }
    void caseSetsTheParasitics() {
        QFETCH(PartsKind, kind);
        QFETCH(int, size);
        QFETCH(Parasitics, parasitics);
        QFETCH(QStringList, fields);
        // The int column is cast back to CaseSize; the rows that are not Case rows pass 0.
        design->SetParts(kind, CaseSize(size));
        const DesignField parasitic[] = {DesignField::Ls, DesignField::Cp, DesignField::Cg};
        for (int i = 0; i < 3; ++i) {
            // Only the custom fields are typed. For ideal and case parts, the texts must already
            // be in place and read-only.
            if (kind == PartsKind::Custom)
                Type(parasitic[i], fields[i]);
            QCOMPARE(design->ShownText(parasitic[i]), fields[i]);
            QCOMPARE(design->Editable(parasitic[i]), kind == PartsKind::Custom);
        }
        QVERIFY(MarkedFields(*design).isEmpty());
        const Parasitics &read = *design->PartsParasitics();
        QCOMPARE(read.ls_h, parasitics.ls_h);
        QCOMPARE(read.cp_f, parasitics.cp_f);
        QCOMPARE(read.cg_f, parasitics.cg_f);
        // A chosen case exists only for Case parts.
        QCOMPARE(design->ChosenCase().has_value(), kind == PartsKind::Case);
        // The built pad carries them.
        QCOMPARE(design->Pad(1)->parasitics, read);
        QCOMPARE(design->PartsKindAscii(),
                 kind == PartsKind::Ideal ? std::string("ideal parts")
                 : kind == PartsKind::Custom
                     ? std::string("custom parasitics")
                     : std::string(DescribeCase(CaseSize(size)).name) + " parts");
    }

    // The user's values go nowhere while a case shows its own, and come back with custom; the
    // first time, custom starts from the case shown before it.
    void customValuesAreKept() {
        // The first switch to custom starts from the 0603 case shown just before it, with an Ls of
        // 0.6 nH.
        design->SetParts(PartsKind::Case, CaseSize::C0603);
        design->SetParts(PartsKind::Custom);
        QCOMPARE(design->ShownText(DesignField::Ls), QStringLiteral("0.6"));
        Type(DesignField::Ls, QStringLiteral("2.2"));
        Type(DesignField::Cg, QStringLiteral("0.3"));
        // Switching to 1206 shows that case's own Ls of 1 nH, read-only, while the custom texts
        // are held back.
        design->SetParts(PartsKind::Case, CaseSize::C1206);
        QCOMPARE(design->ShownText(DesignField::Ls), QStringLiteral("1"));
        QVERIFY(!design->Editable(DesignField::Ls));
        design->SetParts(PartsKind::Custom);
        QCOMPARE(design->ShownText(DesignField::Ls), QStringLiteral("2.2"));
        // Cp was never typed, so it keeps the 0.04 pF taken from the 0603 case that custom started
        // from.
        QCOMPARE(design->ShownText(DesignField::Cp), QStringLiteral("0.04"));
        QCOMPARE(design->ShownText(DesignField::Cg), QStringLiteral("0.3"));
        const Parasitics p = *design->PartsParasitics();
        // The kept texts read as 2.2 nH, 0.04 pF and 0.3 pF in henries and farads.
        QCOMPARE(p.ls_h, 2.2e-9);
        QCOMPARE(p.cp_f, 0.04e-12);
        QCOMPARE(p.cg_f, 0.3e-12);
    }

    // A custom value that is no number: marked and named; the search stands, the plot and the
    // files wait for a good value, and nothing to save says only why.
    void badCustomValuesAreMarked_data() {
        QTest::addColumn<DesignField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        // Two rows for each parasitic field, with the row tags built from the field's name.
        for (DesignField field : {DesignField::Ls, DesignField::Cp, DesignField::Cg}) {
            const QByteArray name = StandardValuesDesign::FieldName(field).toUtf8();
            QTest::newRow(name + " not a number") << field << "0.4x"
                                                  << "'0.4x' is not a valid floating point value";
            QTest::newRow(name + " negative") << field << "-0.1"
                                              << "cannot be negative";
        }
    }
    void badCustomValuesAreMarked() {
        QFETCH(DesignField, field);
        QFETCH(QString, text);
        QFETCH(QString, says);
        design->SetParts(PartsKind::Custom);
        // The parasitics are not part of the request, so a bad one must not start another search.
        const int generation = design->SearchGeneration();
        Type(field, text);
        const QString problem =
            StandardValuesDesign::FieldName(field) + QStringLiteral(": ") + says;
        QCOMPARE(MarkedFields(*design), QStringList{StandardValuesDesign::FieldName(field)});
        QCOMPARE(design->Description(field), problem);
        QVERIFY2(design->Status().contains(problem), qPrintable(design->Status()));
        // While the parasitics cannot be read, Pad(1) builds nothing.
        QVERIFY(!design->PartsParasitics());
        QVERIFY(!design->Pad(1));
        QCOMPARE(design->SearchGeneration(), generation);
        QCOMPARE(design->CannotSave(), problem);
        // Copying the choices still works. Only saving is refused, and the problem is given as the
        // reason.
        QVERIFY(design->CannotCopy().isEmpty());

        Type(field, QStringLiteral("0.2"));
        QVERIFY(MarkedFields(*design).isEmpty());
        QVERIFY(design->PartsParasitics());
        QVERIFY(design->Pad(1));
    }

    // Frequencies with or without a unit, upper or lower case; the points; the scale.
    void sweepFieldsSetTheSweep_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("points");
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<double>("startHz");
        QTest::addColumn<double>("stopHz");
        QTest::newRow("default") << "1 MHz"
                                 << "6 GHz"
                                 << "201" << true << 1e6 << 6e9;
        QTest::newRow("no spaces") << "10kHz"
                                   << "6GHz"
                                   << "11" << true << 1e4 << 6e9;
        // Units are matched in any case, so "mhz" and "ghz" read as MHz and GHz.
        QTest::newRow("lower case, decimals") << "2.5 mhz"
                                              << "3.5 ghz"
                                              << "2" << false << 2.5e6 << 3.5e9;
        // A bare number is read as hertz.
        QTest::newRow("hertz and plain numbers") << "100"
                                                 << "1000 Hz"
                                                 << "1001" << false << 100.0 << 1000.0;
        // 100001 is the largest point count taken, matching the range message in
        // badSweepsAreMarked.
        QTest::newRow("exponent") << "1e6"
                                  << "2.4e9"
                                  << "100001" << true << 1e6 << 2.4e9;
    }
    void sweepFieldsSetTheSweep() {
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(QString, points);
        QFETCH(bool, logarithmic);
        QFETCH(double, startHz);
        QFETCH(double, stopHz);
        Type(DesignField::Start, start);
        Type(DesignField::Stop, stop);
        Type(DesignField::Points, points);
        // The scale is set last, through a setter rather than a text.
        design->SetLogarithmic(logarithmic);
        // FrequencySweep is empty while any sweep field is bad, and the status says which one.
        QVERIFY2(design->FrequencySweep(), qPrintable(design->Status()));
        const Sweep &sweep = *design->FrequencySweep();
        QCOMPARE(sweep.start_hz, startHz);
        QCOMPARE(sweep.stop_hz, stopHz);
        // The expected count is the points text read as an unsigned integer.
        QCOMPARE(sweep.points, std::size_t(points.toULong()));
        QCOMPARE(sweep.logarithmic, logarithmic);
        QVERIFY(MarkedFields(*design).isEmpty());
    }

    // A sweep that cannot be: the field to blame marked, why in the status line, the choices as
    // they were and nothing to sweep or save.
    void badSweepsAreMarked_data() {
        QTest::addColumn<DesignField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        // The start is checked on its own and must be above 0 Hz. The stop is checked against the
        // default 1 MHz start, so 1 MHz itself fails.
        QTest::newRow("start 0 Hz") << DesignField::Start << "0 Hz"
                                    << "must be above 0 Hz";
        QTest::newRow("negative start") << DesignField::Start << "-1 MHz"
                                        << "must be above 0 Hz";
        QTest::newRow("stop at the start") << DesignField::Stop << "1 MHz"
                                           << "must be above the start";
        QTest::newRow("stop below the start") << DesignField::Stop << "999 kHz"
                                              << "must be above the start";
        // From 2 to 100001 points, both ends included. The 23-digit count overflows a 64-bit
        // integer and must still get the range message.
        QTest::newRow("one point") << DesignField::Points << "1"
                                   << "from 2 to 100001 points";
        QTest::newRow("too many points") << DesignField::Points << "100002"
                                         << "from 2 to 100001 points";
        QTest::newRow("far too many points") << DesignField::Points << "99999999999999999999999"
                                             << "from 2 to 100001 points";
        // A fraction of a point is not rounded; it is named as not a whole number.
        QTest::newRow("a fraction of a point") << DesignField::Points << "20.5"
                                               << "'20.5' is not a whole number";
        QTest::newRow("no points") << DesignField::Points << ""
                                   << "empty";
        // THz is not among the units, and a unit needs a number before it.
        QTest::newRow("unknown unit") << DesignField::Stop << "6 THz"
                                      << "'6 THz' is not a frequency";
        QTest::newRow("unit alone") << DesignField::Start << "MHz"
                                    << "'MHz' is not a frequency";
        // 1e308 GHz is 1e317 Hz, beyond a double's range, and must still get the frequency
        // message.
        QTest::newRow("beyond a double") << DesignField::Stop << "1e308 GHz"
                                         << "is not a frequency";
        // 1001 GHz reads as a frequency but exceeds the 1000 GHz limit.
        QTest::newRow("beyond 1 THz") << DesignField::Stop << "1001 GHz"
                                      << "at most 1000 GHz";
    }
    void badSweepsAreMarked() {
        QFETCH(DesignField, field);
        QFETCH(QString, text);
        QFETCH(QString, says);
        // The sweep fields are outside the request, so the generation must not move and the ten
        // choices must stay.
        const int generation = design->SearchGeneration();
        Type(field, text);
        QCOMPARE(MarkedFields(*design), QStringList{StandardValuesDesign::FieldName(field)});
        QVERIFY2(design->Problem(field).contains(says), qPrintable(design->Problem(field)));
        QVERIFY2(design->Status().contains(StandardValuesDesign::FieldName(field) +
                                           QStringLiteral(": ")),
                 qPrintable(design->Status()));
        QVERIFY(!design->FrequencySweep());
        QCOMPARE(design->SearchGeneration(), generation);
        QCOMPARE(design->Search().choices.size(), std::size_t(10));
        // There is nothing to save, and the reason is exactly the field's problem.
        QCOMPARE(design->CannotSave(), design->Problem(field));

        // SetInputs with the defaults puts every text back at once and clears the mark.
        design->SetInputs(DesignInputs::Defaults());
        QVERIFY(MarkedFields(*design).isEmpty());
        QVERIFY(design->FrequencySweep());
    }

    // With input power and a case size, each position's most loaded part against the case's
    // rating derated for the ambient; the status says which case takes every part.
    void loadAgainstTheCaseRating_data() {
        QTest::addColumn<QString>("ambient");
        QTest::newRow("25 °C") << "25";
        QTest::newRow("125 °C") << "125";
        // At 155 °C, the top of the ambient range, the test expects some part to find no case that
        // takes it.
        QTest::newRow("155 °C, where every rating ends") << "155";
    }
    void loadAgainstTheCaseRating() {
        QFETCH(QString, ambient);
        // Case first, then ambient, then power: RatesLoad needs all three.
        design->SetParts(PartsKind::Case, CaseSize::C0402);
        Type(DesignField::Ambient, ambient);
        // 150 mW into a 10 dB π pad: about 78 mW in the input shunt, over a 0402's 63 mW.
        Type(DesignField::Power, QStringLiteral("0.15"));
        const double celsius = ambient.toDouble();
        // The engine's search for the same π 50 Ω 10 dB request at 0.15 W gives the dissipations
        // to rate.
        PadRequest q = Request(Topology::Pi, 50.0, std::nullopt, 10.0);
        q.power_w = 0.15;
        const PadSearch search = FindStandardPads(q);
        QVERIFY(design->RatesLoad());
        // One rating row per choice, with three positions in each row.
        QCOMPARE(design->Ratings().size(), search.choices.size());
        int largest = 0, overloaded = 0;
        bool tooMuch = false;
        for (std::size_t row = 0; row < search.choices.size(); ++row) {
            const PadChoice &c = search.choices[row];
            bool over = false;
            // The engine rates each position for a 0402 case at this ambient. The window must give
            // the same load, rating and smallest case that would take that part.
            for (std::size_t i = 0; i < 3; ++i) {
                const PartRating r =
                    RatePosition(c.positions[i], (*c.dissipation_w)[i], CaseSize::C0402, celsius);
                const PartRating &got = design->Ratings()[row][i];
                QCOMPARE(got.load_pct, r.load_pct);
                QCOMPARE(got.rated_w, r.rated_w);
                QCOMPARE(got.smallest, r.smallest);
                // largest keeps the highest CaseSize value any part needs, and tooMuch records
                // whether some part has no case at all.
                if (r.smallest)
                    largest = std::max(largest, int(*r.smallest));
                tooMuch = tooMuch || !r.smallest;
                over = over || r.load_pct > 100.0;
            }
            overloaded += over;
        }
        // At 150 mW, all ten choices overload some 0402 part at every ambient in the table.
        QCOMPARE(overloaded, 10);
        // The overload sentence ends with the case that takes every part, or says that no case
        // does.
        const QString takes = tooMuch
                                  ? QStringLiteral("no case size takes them all")
                                  : QStringLiteral("%1 takes them all")
                                        .arg(QLatin1String(DescribeCase(CaseSize(largest)).name));
        QCOMPARE(design->OverloadText(),
                 QStringLiteral("10 choice(s) overload a 0402 part: ") + takes);
        // The status line ends with that same sentence.
        QVERIFY(design->Status().endsWith(design->OverloadText()));
        // Only at 155 °C does some part find no case.
        QCOMPARE(tooMuch, celsius >= 155.0);
    }

    // No rating to hold the load against, or no load: no ratings, and no word of them.
    void loadNeedsACaseAndAnAmbient() {
        // Power is typed while the default ideal parts are chosen. Neither ideal nor custom parts
        // have a rating, so nothing is rated and no overload is mentioned.
        Type(DesignField::Power, QStringLiteral("0.15"));
        for (PartsKind kind : {PartsKind::Ideal, PartsKind::Custom}) {
            design->SetParts(kind);
            QVERIFY(!design->RatesLoad());
            QVERIFY(!design->Status().contains(QStringLiteral("overload")));
        }
        design->SetParts(PartsKind::Case, CaseSize::C0402);
        QVERIFY(design->RatesLoad());
        // A bad ambient stops the rating but not the search, and the status names the ambient
        // field.
        Type(DesignField::Ambient, QStringLiteral("warm"));
        QVERIFY(design->Marked(DesignField::Ambient));
        QVERIFY(!design->RatesLoad());
        QCOMPARE(design->Search().choices.size(), std::size_t(10));
        QVERIFY(design->Status().contains(StandardValuesDesign::FieldName(DesignField::Ambient)));
        Type(DesignField::Ambient, QStringLiteral("25"));
        QVERIFY(design->RatesLoad());
        // Clearing the power removes the load, so there is nothing to rate and no overload to
        // mention.
        Type(DesignField::Power, QString());
        QVERIFY(!design->RatesLoad());
        QVERIFY(!design->Status().contains(QStringLiteral("overload")));
    }

    // What the window remembers is all of the inputs: put back, they give the same design.
    void inputsRestoreTheDesign() {
        // Every kind of input is changed: topology, impedances, loss, pairs, custom parts with a
        // typed Ls, and the point count.
        design->SetTopology(Topology::O);
        Type(DesignField::InputZ, QStringLiteral("600"));
        Type(DesignField::OutputZ, QStringLiteral("150"));
        Type(DesignField::Loss, QStringLiteral("12"));
        design->SetPairs(true);
        design->SetParts(PartsKind::Custom);
        Type(DesignField::Ls, QStringLiteral("1.2"));
        Type(DesignField::Points, QStringLiteral("51"));
        const DesignInputs kept = design->Inputs();
        // A second design built from the kept inputs alone must agree on the request, the sweep,
        // the parasitics and the status.
        StandardValuesDesign again;
        again.SetInputs(kept);
        QCOMPARE(again.Inputs(), kept);
        QCOMPARE(again.Request(), design->Request());
        QCOMPARE(*again.FrequencySweep(), *design->FrequencySweep());
        QCOMPARE(*again.PartsParasitics(), *design->PartsParasitics());
        QCOMPARE(again.Status(), design->Status());
        // Defaults put into a used design give the same request as a newly built design.
        again.SetInputs(DesignInputs::Defaults());
        QCOMPARE(again.Request(), StandardValuesDesign().Request());
    }
};

// Runs the tests with a core application and no GUI, since the design has no widgets.
QTEST_GUILESS_MAIN(TestStdValuesDesign)

#include "tst_stdvaldesign.moc"
