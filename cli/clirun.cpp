#include "cli/clirun.h"

#include "calc/advice.h"
#include "calc/casefile.h"
#include "calc/kicad.h"
#include "calc/padtext.h"
#include "calc/partslist.h"
#include "calc/rfcompare.h"
#include "calc/rfexport.h"
#include "calc/rffit.h"
#include "calc/touchstone.h"
#include "calc/yield.h"
#include "cli/clireport.h"
#include "cli/commands.h"
#include "cli/outputfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sys/stat.h>

namespace {

// Steps such as 0.1 add up to 0.30000000000000004; twelve digits hide that.
double RoundedValue(double x) {
    const std::string text = SignificantText(x, 12);
    double y = x;
    std::from_chars(text.data(), text.data() + text.size(), y);
    return y;
}

// A usage error or a value the engine turns down (status 2), or an output that could not be
// written (1): one line.
CliOutcome Failure(const std::string &message, int status = kStatusUsage) {
    CliOutcome o;
    o.status = status;
    o.err = "padcalc-cli: " + message + "\n";
    return o;
}

CliOutcome Success(std::string text) {
    CliOutcome o;
    o.out = std::move(text);
    return o;
}

constexpr double kMaxTableRows = 10000;

// The shunt and the series value of a classic pad stand for every position of their role.
PadValues ClassicValues(Topology topology, double shunt, double series) {
    const TopologyInfo &info = Describe(topology);
    PadValues r{};
    for (std::size_t i = 0; i < info.count; ++i)
        r[i] = info.positions[i].role == Role::Shunt ? shunt : series;
    return r;
}

} // namespace

CliOutcome RunCli(const std::vector<std::string> &args) {
    const CliParse parse = ParseCommandLine(args);
    if (!parse.command)
        return Failure(parse.error + " (padcalc-cli --help shows the usage)");
    return parse.command->subcommand->run(*parse.command);
}

CliOutcome RunHelp(const CliCommand &) {
    return Success(HelpText());
}

CliOutcome RunVersion(const CliCommand &) {
    return Success(std::string("padcalc-cli ") + PADCALC_VERSION + "\n");
}

CliOutcome RunChoices(const CliCommand &command) {
    const PadSearch s = FindStandardPads(command.request);
    if (!s.ok())
        return Failure(DescribeProblem(command.request, s.problem));
    return Success(command.format == CliFormat::Json ? ChoicesJson(command.request, s)
                                                     : ChoicesText(command.request, s));
}

namespace {

using TableWriter = std::string (*)(const CliCommand &, const std::vector<TableRow> &);

// One search per loss from --from to --to, each keeping its best choice.
CliOutcome RunLossTable(const CliCommand &command, TableWriter text, TableWriter json,
                        TableWriter csv) {
    const double span = (command.to_db - command.from_db) / command.step_db;
    if (!(span < kMaxTableRows))
        return Failure("table: more than 10000 rows; use a larger --step");
    const int count = static_cast<int>(std::floor(span + 1e-9)) + 1;
    std::vector<TableRow> rows;
    for (int k = 0; k < count; ++k) {
        PadRequest q = command.request;
        q.loss_db = RoundedValue(command.from_db + k * command.step_db);
        q.top = 1;
        PadSearch s = FindStandardPads(q);
        if (!s.ok())
            return Failure("at " + SignificantText(q.loss_db, 12) +
                           " dB: " + DescribeProblem(q, s.problem));
        rows.push_back({q.loss_db, std::move(s)});
    }
    switch (command.format) {
    case CliFormat::Json:
        return Success(json(command, rows));
    case CliFormat::Csv:
        return Success(csv(command, rows));
    case CliFormat::Text:
        break;
    }
    return Success(text(command, rows));
}

} // namespace

CliOutcome RunTable(const CliCommand &command) {
    return RunLossTable(command, TableText, TableJson, TableCsv);
}

CliOutcome RunTopologyTable(const CliCommand &command) {
    return RunLossTable(command, TopologyTableText, TopologyTableJson, TopologyTableCsv);
}

namespace {
CliOutcome RunBandDesign(const CliCommand &command);
} // namespace

CliOutcome RunDesign(const CliCommand &command) {
    if (command.band)
        return RunBandDesign(command);
    const PadSearch s = FindStandardPads(command.request);
    if (!s.ok())
        return Failure(DescribeProblem(command.request, s.problem));
    return Success(command.format == CliFormat::Json ? DesignJson(command, s)
                                                     : DesignText(command, s));
}

CliOutcome RunAdvise(const CliCommand &command) {
    AdviceRequest a;
    a.pad = command.request;
    a.loss_given = command.Given("loss");
    a.sweep = command.sweep;
    a.requirement = command.requirement;
    const std::vector<AdviceResult> results = Advise(a);
    // Where no pad can be designed at all, the request is at fault, not the band.
    if (std::none_of(results.begin(), results.end(),
                     [](const AdviceResult &r) { return r.ok(); })) {
        const AdviceResult &r = results.front();
        if (!r.band_problem.ok())
            return Failure(DescribeBandProblem(command, r.band_problem));
        PadRequest q = a.pad;
        q.topology = r.cell.topology;
        return Failure(DescribeProblem(q, r.problem));
    }
    return Success(command.format == CliFormat::Json ? AdviseJson(command, a, results)
                                                     : AdviseText(command, a, results));
}

CliOutcome RunTopologyAnalyse(const CliCommand &command) {
    const PadRequest &q = command.request;
    const PadAnalysis a = AnalysePad(q.topology, q.z1, q.LoadOhms(), command.ResistorValues());
    if (!a.ok())
        return Failure(DescribeAnalysisProblem(a.problem));
    return Success(command.format == CliFormat::Json ? TopologyAnalyseJson(command, a.figures)
                                                     : TopologyAnalyseText(command, a.figures));
}

CliOutcome RunAnalyse(const CliCommand &command) {
    const PadAnalysis a = AnalysePad(
        command.request.topology, command.request.z1, command.request.z1,
        ClassicValues(command.request.topology, command.shunt_ohms, command.series_ohms));
    if (!a.ok())
        return Failure(DescribeAnalysisProblem(a.problem));
    return Success(command.format == CliFormat::Json ? AnalyseJson(command, a.figures)
                                                     : AnalyseText(command, a.figures));
}

namespace {

// An error line shows no control character: each would break the one line.
std::string OneLine(std::string text) {
    for (char &c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return text;
}

// A file read as input must be a plain file: a pipe would wait for a writer, and a device
// might never end. Empty where it is one, or where the reader will say what is wrong.
std::string NotAPlainFile(const std::string &path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return path + " is not a regular file";
    return {};
}

// The pad the commands of a built pad work on: the given resistors as single parts, or the
// choice of the search at the rank asked for, with the parasitics of the case, the case file
// or the values given.
struct SelectedPad {
    std::optional<BuiltPad> pad;
    CliOutcome failure;
};

SelectedPad Refused(const std::string &message, int status = kStatusUsage) {
    return {std::nullopt, Failure(OneLine(message), status)};
}

// The parts' parasitics: of the case, the values given, or the case file read now.
struct GivenParasitics {
    std::optional<Parasitics> parasitics;
    CliOutcome failure;
};

GivenParasitics ReadParasitics(const CliCommand &command) {
    if (command.case_file_path.empty()) {
        if (command.case_size)
            return {DescribeCase(*command.case_size).parasitics, {}};
        return {Parasitics{command.ls_nh.value_or(0.0) * 1e-9, command.cp_pf.value_or(0.0) * 1e-12,
                           command.cg_pf.value_or(0.0) * 1e-12},
                {}};
    }
    std::string problem = NotAPlainFile(command.case_file_path);
    if (problem.empty()) {
        const CaseFileRead read = ReadCaseFileFrom(command.case_file_path);
        if (read.ok())
            return {read.value->parasitics, {}};
        problem = read.message;
    }
    return {std::nullopt, Failure(OneLine("--case-file: " + problem), kStatusInput)};
}

SelectedPad SelectPad(const CliCommand &command) {
    const PadRequest &q = command.request;
    BuiltPad pad;
    pad.topology = q.topology;
    pad.z1 = q.z1;
    pad.z2 = q.LoadOhms();
    if (command.resistor_ohms[0]) {
        const PadValues r = command.ResistorValues();
        for (std::size_t i = 0; i < Describe(q.topology).count; ++i) {
            pad.positions[i].ohms = r[i];
            pad.positions[i].parts = {r[i], 0.0};
        }
        const PadAnalysis a = AnalysePad(q.topology, pad.z1, pad.z2, r);
        if (!a.ok())
            return Refused(DescribeAnalysisProblem(a.problem));
    } else {
        PadRequest search = q;
        search.top = command.rank;
        const PadSearch s = FindStandardPads(search);
        if (!s.ok())
            return Refused(DescribeProblem(search, s.problem));
        if (s.choices.size() < command.rank)
            return Refused("--rank: the search has " + std::to_string(s.choices.size()) +
                           " choices");
        pad.positions = s.choices[command.rank - 1].positions;
    }
    const GivenParasitics given = ReadParasitics(command);
    if (!given.parasitics)
        return {std::nullopt, given.failure};
    pad.parasitics = *given.parasitics;
    return {pad, {}};
}

std::string PartsKind(const CliCommand &command) {
    return PartsKindAscii(command.case_size, command.ls_nh || command.cp_pf || command.cg_pf ||
                                                 !command.case_file_path.empty());
}

// The file asked for, written whole or not at all, or stdout; and what else the run says.
CliOutcome Written(const CliCommand &command, std::string text, std::string notes = {}) {
    if (!command.output_path.empty()) {
        const std::string error = WriteFileAtomically(command.output_path, text);
        if (!error.empty())
            return Failure(error, kStatusOutput);
        text.clear();
    }
    CliOutcome o = Success(std::move(text));
    o.err = std::move(notes);
    return o;
}

// design ranked by the band, with the yield where it is asked for.
CliOutcome RunBandDesign(const CliCommand &command) {
    const PadRequest &q = command.request;
    const GivenParasitics given = ReadParasitics(command);
    if (!given.parasitics)
        return given.failure;
    Band band;
    band.sweep = command.sweep;
    band.parasitics = *given.parasitics;
    BandSearch b = FindBandPads(q, band, command.requirement);
    if (!b.design.ok())
        return Failure(DescribeProblem(q, b.design.problem));
    if (!b.band_problem.ok())
        return Failure(DescribeBandProblem(command, b.band_problem));
    if (command.yield_builds)
        AddYield(q, band, b, command.yield_builds);
    PadSearch s = b.design;
    s.choices.assign(b.choices.begin(), b.choices.end());
    const BandDesign d{band, b, PartsKind(command)};
    return Success(command.format == CliFormat::Json ? DesignJson(command, s, &d)
                                                     : DesignText(command, s, &d));
}

} // namespace

CliOutcome RunSparams(const CliCommand &command) {
    const SelectedPad selected = SelectPad(command);
    if (!selected.pad)
        return selected.failure;
    const BuiltPad &pad = *selected.pad;
    return Written(command,
                   TouchstoneText(pad, PadSweep(pad, SweepFrequencies(command.sweep)),
                                  TouchstoneComment(pad, PartsKind(command), command.sweep),
                                  command.reference_ohms));
}

CliOutcome RunNetlist(const CliCommand &command) {
    const SelectedPad selected = SelectPad(command);
    if (!selected.pad)
        return selected.failure;
    NetlistOptions options;
    options.netlist_path = command.output_path;
    options.comment = NetlistComment(*selected.pad, PartsKind(command));
    options.reference_ohms = command.reference_ohms;
    const Netlist netlist = NgspiceNetlistFile(*selected.pad, command.sweep, options);
    // The file is still written: these say what ngspice will call its output.
    std::string notes;
    for (const NameSubstitution &change : netlist.touchstone.changes)
        notes += "padcalc-cli: note: " + OneLine(DescribeNameChange(change)) + "\n";
    return Written(command, netlist.text, notes);
}

CliOutcome RunKicad(const CliCommand &command) {
    SelectedPad selected = SelectPad(command);
    if (!selected.pad)
        return selected.failure;
    const PadRequest &q = command.request;
    PartFields fields;
    fields.case_size = command.case_size;
    // What the parts are bought as: the search's series, or the one given with the values.
    if (!command.resistor_ohms[0] || command.Given("series"))
        fields.series = q.series;
    fields.tolerance_pct = q.tolerance_pct;
    if (!fields.tolerance_pct && fields.series)
        fields.tolerance_pct = SeriesTolerancePct(*fields.series);
    if (command.bom)
        return Written(command, PartsListCsv(*selected.pad, fields, q.power_w,
                                             command.ambient_c.value_or(kDefaultAmbientC)));
    return Written(command, KicadSchematic(*selected.pad, fields));
}

namespace {

struct Measured {
    std::optional<Network> network;
    CliOutcome failure;
};

Measured ReadMeasured(const CliCommand &command) {
    std::string problem = NotAPlainFile(command.measured_path);
    if (problem.empty()) {
        TouchstoneRead read = ReadTouchstoneFile(command.measured_path);
        if (read.ok())
            return {std::move(read.network), {}};
        problem = read.error.message;
    }
    return {std::nullopt, Failure(OneLine("--measured: " + problem), kStatusInput)};
}

// The name of the measured file without its folder.
std::string FileName(const std::string &path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The selected pad beside the measurement, for `report`; or why there is neither.
template <class Report> CliOutcome WithMeasurement(const CliCommand &command, Report report) {
    const SelectedPad selected = SelectPad(command);
    if (!selected.pad)
        return selected.failure;
    const Measured measured = ReadMeasured(command);
    if (!measured.network)
        return measured.failure;
    return report(
        MeasuredPad{*selected.pad, PartsKind(command), command.measured_path, *measured.network});
}

// The fit's report; with --save-case the values saved, where the measurement fixes them.
CliOutcome Fit(const CliCommand &command, const MeasuredPad &m) {
    const ParasiticFit fit = FitParasitics(m.pad, m.network);
    if (!fit.ok())
        return Failure(DescribeFitProblem(fit.problem));
    CliOutcome o = Success(command.format == CliFormat::Json ? FitJson(command, m, fit)
                                                             : FitText(command, m, fit));
    if (command.save_case_path.empty())
        return o;
    if (!fit.Trustworthy()) {
        // The report says it all; this line says why the file was not written.
        o.status = kStatusNotSaved;
        o.err = "padcalc-cli: --save-case: nothing saved: " + NotSavedReason(fit) + "\n";
        return o;
    }
    CaseFile saved;
    saved.name = command.case_name.value_or("fitted to " + FileName(command.measured_path));
    saved.parasitics = fit.fitted;
    const std::string error = WriteFileAtomically(command.save_case_path, CaseFileText(saved));
    if (!error.empty())
        return Failure(error, kStatusOutput);
    return o;
}

} // namespace

CliOutcome RunCompare(const CliCommand &command) {
    return WithMeasurement(command, [&](const MeasuredPad &m) {
        const Comparison c = CompareWithModel(m.pad, m.network);
        return Success(command.format == CliFormat::Json ? CompareJson(command, m, c)
                                                         : CompareText(command, m, c));
    });
}

CliOutcome RunFit(const CliCommand &command) {
    return WithMeasurement(command, [&](const MeasuredPad &m) { return Fit(command, m); });
}
