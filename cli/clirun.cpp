#include "cli/clirun.h"

#include "cli/cliargs.h"
#include "cli/clireport.h"

#include <charconv>
#include <cmath>

namespace {

const char kHelp[] =
    R"(Usage:
  padcalc-cli pi|t --z OHMS --loss DB [--series E24] [--pairs] [--tolerance PCT]
              [--power P] [--top N] [--json]
  padcalc-cli table pi|t --z OHMS --from DB --to DB --step DB [--series E24] [--pairs]
              [--tolerance PCT] [--json|--csv]
  padcalc-cli analyse pi|t --z OHMS --shunt OHMS --series OHMS [--json]
  padcalc-cli --help | --version

Standard-value resistive attenuator pads between a source and a load of the line impedance.

  pi|t           ranked choices of standard parts for a pi or T pad: loss and its error,
                 return loss, VSWR, loss spread over the parts' tolerance, and with --power
                 the watts each place dissipates
  table          per loss from --from to --to in steps of --step: ideal and best choice
  analyse        loss, return loss, input impedance and VSWR of the given resistors

  --z            line impedance in ohms
  --loss         loss in dB (-10 reads as 10)
  --series       E6, E12, E24 (default), E48, E96 or E192
  --pairs        allow two parts in series or parallel per position
  --tolerance    of every part in % (default: the series' own, 20 % E6 .. 0.5 % E192)
  --power        offered by a matched source: 1W, 500mW, 30dBm, or plain watts
  --top          how many choices (default 10)
  --json, --csv  machine-readable output

Numbers use a full stop. A usage error or a rejected value exits with status 2.
)";

// Steps such as 0.1 add up to 0.30000000000000004; twelve digits hide that.
std::string TwelveDigits(double x) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 12);
    return std::string(buf, r.ptr);
}

double RoundedValue(double x) {
    const std::string text = TwelveDigits(x);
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

constexpr double kMaxTableRows = 10000;

CliOutcome RunTable(const CliCommand &command) {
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
            return Failure("at " + TwelveDigits(q.loss_db) + " dB: " + s.message);
        rows.push_back({q.loss_db, std::move(s)});
    }
    CliOutcome o;
    o.out = command.format == CliFormat::Json  ? TableJson(command, rows)
            : command.format == CliFormat::Csv ? TableCsv(command, rows)
                                               : TableText(command, rows);
    return o;
}

} // namespace

CliOutcome RunCli(const std::vector<std::string> &args) {
    const CliParse parse = ParseCommandLine(args);
    if (!parse.command)
        return Failure(parse.error + " (padcalc-cli --help shows the usage)");
    const CliCommand &command = *parse.command;
    CliOutcome o;
    switch (command.action) {
    case CliAction::Help:
        o.out = kHelp;
        return o;
    case CliAction::Version:
        o.out = std::string("padcalc-cli ") + PADCALC_VERSION + "\n";
        return o;
    case CliAction::Table:
        return RunTable(command);
    case CliAction::Analyse: {
        const PadAnalysis a =
            AnalysePad(command.request.kind, command.request.z, command.shunt, command.series);
        if (!a.ok())
            return Failure(a.message);
        o.out = command.format == CliFormat::Json ? AnalyseJson(command, a.figures)
                                                  : AnalyseText(command, a.figures);
        return o;
    }
    case CliAction::Choices:
        break;
    }
    const PadSearch s = FindStandardPads(command.request);
    if (!s.ok())
        return Failure(s.message);
    o.out = command.format == CliFormat::Json ? ChoicesJson(command.request, s)
                                              : ChoicesText(command.request, s);
    return o;
}
