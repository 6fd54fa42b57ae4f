#include "cli/clirun.h"

#include "calc/padtext.h"
#include "cli/clireport.h"
#include "cli/commands.h"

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

CliOutcome Failure(const std::string &message) {
    CliOutcome o;
    o.status = 2;
    o.err = "padcalc-cli: " + message + "\n";
    return o;
}

CliOutcome Output(std::string text) {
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
    return Output(HelpText());
}

CliOutcome RunVersion(const CliCommand &) {
    return Output(std::string("padcalc-cli ") + PADCALC_VERSION + "\n");
}

CliOutcome RunChoices(const CliCommand &command) {
    const PadSearch s = FindStandardPads(command.request);
    if (!s.ok())
        return Failure(DescribeProblem(command.request, s.problem));
    return Output(command.format == CliFormat::Json ? ChoicesJson(command.request, s)
                                                    : ChoicesText(command.request, s));
}

namespace {

using TableWriter = std::string (*)(const CliCommand &, const std::vector<TableRow> &);

// One search per loss from --from to --to, each keeping its best choice.
CliOutcome Table(const CliCommand &command, TableWriter text, TableWriter json,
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
        return Output(json(command, rows));
    case CliFormat::Csv:
        return Output(csv(command, rows));
    case CliFormat::Text:
        break;
    }
    return Output(text(command, rows));
}

} // namespace

CliOutcome RunTable(const CliCommand &command) {
    return Table(command, TableText, TableJson, TableCsv);
}

CliOutcome RunTopologyTable(const CliCommand &command) {
    return Table(command, TopologyTableText, TopologyTableJson, TopologyTableCsv);
}

CliOutcome RunDesign(const CliCommand &command) {
    const PadSearch s = FindStandardPads(command.request);
    if (!s.ok())
        return Failure(DescribeProblem(command.request, s.problem));
    return Output(command.format == CliFormat::Json ? DesignJson(command.request, s)
                                                    : DesignText(command.request, s));
}

CliOutcome RunTopologyAnalyse(const CliCommand &command) {
    const PadRequest &q = command.request;
    PadValues r{};
    for (std::size_t i = 0; i < Describe(q.topology).count; ++i)
        r[i] = *command.resistors[i];
    const PadAnalysis a = AnalysePad(q.topology, q.z1, q.LoadOhms(), r);
    if (!a.ok())
        return Failure(DescribeAnalysisProblem(a.problem));
    return Output(command.format == CliFormat::Json ? TopologyAnalyseJson(command, a.figures)
                                                    : TopologyAnalyseText(command, a.figures));
}

CliOutcome RunAnalyse(const CliCommand &command) {
    const PadAnalysis a =
        AnalysePad(command.request.topology, command.request.z1, command.request.z1,
                   ClassicValues(command.request.topology, command.shunt, command.series));
    if (!a.ok())
        return Failure(DescribeAnalysisProblem(a.problem));
    return Output(command.format == CliFormat::Json ? AnalyseJson(command, a.figures)
                                                    : AnalyseText(command, a.figures));
}
