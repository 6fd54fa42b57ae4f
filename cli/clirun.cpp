#include "cli/clirun.h"

#include "calc/padtext.h"
#include "calc/rfexport.h"
#include "cli/clireport.h"
#include "cli/commands.h"
#include "cli/outputfile.h"

#include <charconv>
#include <cmath>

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
CliOutcome Failure(const std::string &message, int status = 2) {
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

CliOutcome RunDesign(const CliCommand &command) {
    const PadSearch s = FindStandardPads(command.request);
    if (!s.ok())
        return Failure(DescribeProblem(command.request, s.problem));
    return Success(command.format == CliFormat::Json ? DesignJson(command, s)
                                                     : DesignText(command, s));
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

// The pad the S-parameter commands work on: the given resistors as single parts, or the
// choice of the search at the rank asked for.
struct SelectedPad {
    std::optional<BuiltPad> pad;
    std::string error;
};

SelectedPad SelectPad(const CliCommand &command) {
    const PadRequest &q = command.request;
    BuiltPad pad;
    pad.topology = q.topology;
    pad.z1 = q.z1;
    pad.z2 = q.LoadOhms();
    if (command.case_size)
        pad.parasitics = DescribeCase(*command.case_size).parasitics;
    else
        pad.parasitics = {command.ls_nh.value_or(0.0) * 1e-9, command.cp_pf.value_or(0.0) * 1e-12,
                          command.cg_pf.value_or(0.0) * 1e-12};
    if (command.resistor_ohms[0]) {
        const PadValues r = command.ResistorValues();
        for (std::size_t i = 0; i < Describe(q.topology).count; ++i) {
            pad.positions[i].ohms = r[i];
            pad.positions[i].parts = {r[i], 0.0};
        }
        const PadAnalysis a = AnalysePad(q.topology, pad.z1, pad.z2, r);
        if (!a.ok())
            return {std::nullopt, DescribeAnalysisProblem(a.problem)};
        return {pad, {}};
    }
    PadRequest search = q;
    search.top = command.rank;
    const PadSearch s = FindStandardPads(search);
    if (!s.ok())
        return {std::nullopt, DescribeProblem(search, s.problem)};
    if (s.choices.size() < command.rank)
        return {std::nullopt,
                "--rank: the search has " + std::to_string(s.choices.size()) + " choices"};
    pad.positions = s.choices[command.rank - 1].positions;
    return {pad, {}};
}

std::string PartsKind(const CliCommand &command) {
    return PartsKindAscii(command.case_size, command.ls_nh || command.cp_pf || command.cg_pf);
}

std::string TouchstoneOf(const CliCommand &command, const BuiltPad &pad) {
    return TouchstoneText(pad, PadSweep(pad, SweepFrequencies(command.sweep)),
                          TouchstoneComment(pad, PartsKind(command), command.sweep));
}

std::string NetlistOf(const CliCommand &command, const BuiltPad &pad) {
    return NgspiceNetlist(pad, command.sweep, TouchstoneNameForNetlist(command.output_path),
                          NetlistComment(pad, PartsKind(command)));
}

// The selected pad, written to the file asked for (whole or not at all) or to stdout.
CliOutcome WritePad(const CliCommand &command,
                    std::string (*write)(const CliCommand &, const BuiltPad &)) {
    const SelectedPad selected = SelectPad(command);
    if (!selected.pad)
        return Failure(selected.error);
    std::string text = write(command, *selected.pad);
    if (command.output_path.empty())
        return Success(std::move(text));
    const std::string error = WriteFileAtomically(command.output_path, text);
    if (!error.empty())
        return Failure(error, 1);
    return Success({});
}

} // namespace

CliOutcome RunSparams(const CliCommand &command) {
    return WritePad(command, TouchstoneOf);
}

CliOutcome RunNetlist(const CliCommand &command) {
    return WritePad(command, NetlistOf);
}
