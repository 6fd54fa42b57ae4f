#pragma once

#include "calc/advice.h"
#include "calc/band.h"
#include "calc/rfcompare.h"
#include "calc/rffit.h"
#include "calc/stdvalues.h"
#include "calc/touchstone.h"
#include "cli/cliargs.h"

#include <string>
#include <vector>

// What padcalc-cli writes: aligned text, JSON or CSV. Numbers never depend on the locale; in
// JSON and CSV they are the shortest text that reads back as the same double.

// "96.25", "0.1", "1e+300"; null for what JSON cannot hold.
std::string JsonNumber(double x);

std::string ChoicesText(const PadRequest &request, const PadSearch &search);
std::string ChoicesJson(const PadRequest &request, const PadSearch &search);

// A data-sheet table: per loss, the ideal values and the best choice.
struct TableRow {
    double loss_db;
    PadSearch search; // ok, with one choice
};
std::string TableText(const CliCommand &command, const std::vector<TableRow> &rows);
std::string TableJson(const CliCommand &command, const std::vector<TableRow> &rows);
std::string TableCsv(const CliCommand &command, const std::vector<TableRow> &rows);

std::string AnalyseText(const CliCommand &command, const PortFigures &figures);
std::string AnalyseJson(const CliCommand &command, const PortFigures &figures);

// The same for any topology between Z1 and Z2, every position on its own.
// With --power and --case, each part's load against its case's rating.
// design ranked by the band: the search over it (whose choices are those listed) and what the
// parts are, "0402 parts", "custom parasitics" or "ideal parts".
struct BandDesign {
    const Band &band;
    const BandSearch &search;
    std::string parts_kind;
};
// Without `band` as design always wrote it; with it, the requirement, the band ideal, each
// choice's figures over the band, and how many choices meet the requirement.
std::string DesignText(const CliCommand &command, const PadSearch &search,
                       const BandDesign *band = nullptr);
std::string DesignJson(const CliCommand &command, const PadSearch &search,
                       const BandDesign *band = nullptr);
// The advice grid, topology by case, and the best cell.
std::string AdviseText(const CliCommand &command, const AdviceRequest &request,
                       const std::vector<AdviceResult> &results);
std::string AdviseJson(const CliCommand &command, const AdviceRequest &request,
                       const std::vector<AdviceResult> &results);
// "meets up to 7.8 GHz", "misses by 1.2 dB".
std::string AdviceCellText(const AdviceResult &result);
std::string TopologyTableText(const CliCommand &command, const std::vector<TableRow> &rows);
std::string TopologyTableJson(const CliCommand &command, const std::vector<TableRow> &rows);
std::string TopologyTableCsv(const CliCommand &command, const std::vector<TableRow> &rows);
std::string TopologyAnalyseText(const CliCommand &command, const PortFigures &figures);
std::string TopologyAnalyseJson(const CliCommand &command, const PortFigures &figures);

// A built pad beside a measurement of it.
struct MeasuredPad {
    const BuiltPad &pad;
    std::string parts_kind; // "0402 parts", as the saved files name it
    const std::string &file;
    const Network &network;
};

// Per measured frequency the model's and the measurement's loss and return losses and their
// differences, then the worst of each.
std::string CompareText(const CliCommand &command, const MeasuredPad &m, const Comparison &c);
std::string CompareJson(const CliCommand &command, const MeasuredPad &m, const Comparison &c);
// The fit as the engine describes it, after the pad, the start and the measurement.
std::string FitText(const CliCommand &command, const MeasuredPad &m, const ParasiticFit &fit);
std::string FitJson(const CliCommand &command, const MeasuredPad &m, const ParasiticFit &fit);
// Why fit --save-case writes nothing: "the model does not explain this measurement".
std::string NotSavedReason(const ParasiticFit &fit);
