/*
 * Renders the command line's results as aligned text tables, JSON or CSV. Classic pads are
 * reported by their first shunt and first series position and by the worse port's figures.
 * Topology pads are reported by every position by name, with optional band, power, rating and
 * yield columns. Text output gathers rows into TextTable, which pads each column to its widest
 * cell counted in UTF-8 code points. JSON is built by concatenation: JsonNumber writes non-finite
 * values as null, JsonString escapes free text, and several writers reopen a finished object by
 * dropping its closing brace to splice in more fields.
 */
#include "cli/clireport.h"

#include "calc/padtext.h"
#include "calc/rfexport.h"
#include "calc/rfmodel.h"

#include <algorithm>
#include <cmath>

namespace {

// A classic pad's shunt and series value: its first position of either role.
std::size_t ShuntAt(const TopologyInfo &info) {
    return FirstPositionOf(info, Role::Shunt);
}
std::size_t SeriesAt(const TopologyInfo &info) {
    return FirstPositionOf(info, Role::Series);
}

// A classic pad's places: "input_shunt", "series", "output_shunt".
std::string PlaceKey(const PositionInfo &p) {
    // Middle positions go by their role alone ("series"), outer ones get their side in front
    // ("input_shunt"). JsonChoice uses these keys as field names.
    return p.side == Side::Middle ? RoleName(p.role)
                                  : std::string(SideName(p.side)) + "_" + RoleName(p.role);
}

// "input_shunt" as a column heading: "input shunt W".
std::string PlaceHeading(const PositionInfo &p) {
    std::string s = PlaceKey(p);
    for (char &c : s) {
        if (c == '_')
            c = ' ';
    }
    // For example, "output_shunt" becomes "output shunt W".
    return s + " W";
}

std::string PadTitle(const PadRequest &q) {
    return std::string(Describe(q.topology).title) + " pad";
}

std::string ClassicSettingsLine(const PadRequest &q) {
    // Only z1 is shown: these lines serve the classic commands, whose pads sit between equal
    // impedances.
    return PadTitle(q) + ", Z = " + FormatOhms(q.z1, 6) + ", " + SeriesName(q.series) +
           (q.pairs ? ", single parts or pairs" : ", single parts");
}

std::string IdealShuntSeries(const PadRequest &q, const PadSearch &s) {
    const TopologyInfo &info = Describe(q.topology);
    // Reads the search's ideal values at the shunt and series positions, to four significant
    // digits. The search must carry an ideal, because the optional is dereferenced directly.
    return "shunt " + FormatOhms((*s.ideal)[ShuntAt(info)], 4) + ", series " +
           FormatOhms((*s.ideal)[SeriesAt(info)], 4);
}

// Columns padded to the widest cell; widths in code points, all of them one column wide.
class TextTable {
public:
    // rightAligned[i] sets the alignment of column i. Its size also fixes how many column widths
    // are kept, so no row may hold more cells than it has entries.
    explicit TextTable(std::vector<bool> rightAligned) : right_(std::move(rightAligned)) {}

    void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

    std::string Render() const {
        // First pass: each column's width is that of its widest cell, the heading row included.
        std::vector<std::size_t> widths(right_.size(), 0);
        for (const auto &row : rows_) {
            for (std::size_t i = 0; i < row.size(); ++i)
                widths[i] = std::max(widths[i], Width(row[i]));
        }
        std::string out;
        for (const auto &row : rows_) {
            std::string line;
            for (std::size_t i = 0; i < row.size(); ++i) {
                // Padding goes before right-aligned cells and after left-aligned ones, and columns
                // are separated by two spaces.
                const std::string pad(widths[i] - Width(row[i]), ' ');
                line += (i ? "  " : "") + (right_[i] ? pad + row[i] : row[i] + pad);
            }
            // Cuts the padding after a left-aligned last cell. An all-space line ends up empty,
            // because npos + 1 wraps to 0 and erase(0) clears it.
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + "\n";
        }
        return out;
    }

private:
    static std::size_t Width(const std::string &s) {
        std::size_t n = 0;
        // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). So "Ω" (two bytes)
        // and "–" or "⇄" (three bytes) each count as one column.
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    }

    std::vector<bool> right_;
    std::vector<std::vector<std::string>> rows_;
};

// The second part is written only for two-part values, so a single part gives "parts":[x].
std::string JsonPosition(const PositionValue &v) {
    std::string parts = JsonNumber(v.parts[0]);
    if (v.PartCount() == 2)
        parts += "," + JsonNumber(v.parts[1]);
    return "{\"ohms\":" + JsonNumber(v.ohms) + ",\"parts\":[" + parts + "],\"mode\":\"" +
           PartsModeName(v.mode) + "\"}";
}

// A classic choice as JSON: only its shunt and series positions, its input-side return loss and
// VSWR, and its dissipation keyed by place, or null when the choice carries none.
std::string JsonChoice(const PadRequest &q, const PadChoice &c) {
    const TopologyInfo &info = Describe(q.topology);
    std::string out = "{\"shunt\":" + JsonPosition(c.positions[ShuntAt(info)]) +
                      ",\"series\":" + JsonPosition(c.positions[SeriesAt(info)]) +
                      ",\"loss_db\":" + JsonNumber(c.loss_db) +
                      ",\"loss_error_db\":" + JsonNumber(c.loss_error_db) +
                      ",\"zin_ohms\":" + JsonNumber(c.zin_ohms) +
                      ",\"return_loss_db\":" + JsonNumber(c.return_loss_in_db) +
                      ",\"vswr\":" + JsonNumber(c.vswr_in) +
                      ",\"loss_min_db\":" + JsonNumber(c.loss_min_db) +
                      ",\"loss_max_db\":" + JsonNumber(c.loss_max_db) + ",\"dissipation_w\":";
    if (!c.dissipation_w)
        return out + "null}";
    for (std::size_t i = 0; i < info.count; ++i)
        out += std::string(i ? "," : "{") + "\"" + PlaceKey(info.positions[i]) +
               "\":" + JsonNumber((*c.dissipation_w)[i]);
    return out + "}}";
}

std::string JsonIdeal(const PadRequest &q, const PadSearch &s) {
    const TopologyInfo &info = Describe(q.topology);
    return "{\"shunt\":" + JsonNumber((*s.ideal)[ShuntAt(info)]) +
           ",\"series\":" + JsonNumber((*s.ideal)[SeriesAt(info)]) + "}";
}

std::string JsonHead(const PadRequest &q) {
    // Left open, so that each caller appends its own fields and closes the object.
    return "{\"kind\":\"" + std::string(Describe(q.topology).word) + "\",\"z\":" + JsonNumber(q.z1);
}

std::string JsonSettings(const PadRequest &q, double tolerance) {
    return std::string(",\"series\":\"") + SeriesName(q.series) +
           "\",\"pairs\":" + (q.pairs ? "true" : "false") +
           ",\"tolerance_pct\":" + JsonNumber(tolerance);
}

// The tolerance the search uses, before any search has run.
double ToleranceOf(const PadRequest &q) {
    // A given tolerance wins, otherwise the series' own. The table writers use it, since no single
    // search stands for all their rows.
    return q.tolerance_pct.value_or(SeriesTolerancePct(q.series));
}

// Falls back to the match's first column when the figure is not among its columns.
const FigureColumn &ColumnOf(Match match, Figure figure) {
    for (const FigureColumn &c : ChoiceFigures(match)) {
        if (c.figure == figure)
            return c;
    }
    return ChoiceFigures(match).front();
}

const FigureColumn &Column(Figure figure) {
    // The classic reports use Match::Worse throughout: one figure for the worse of the two ports.
    return ColumnOf(Match::Worse, figure);
}

// "68,single,68" or "71.3,series,68;3.3".
std::string CsvPosition(const PositionValue &v) {
    std::string parts = JsonNumber(v.parts[0]);
    if (v.PartCount() == 2)
        parts += ";" + JsonNumber(v.parts[1]);
    // The parts are joined by ';', so a pair stays inside one CSV field.
    return JsonNumber(v.ohms) + "," + PartsModeName(v.mode) + "," + parts;
}

// An infinite return loss is an empty field.
std::string CsvNumber(double x) {
    return std::isinf(x) ? "" : JsonNumber(x);
}

std::string Heading(const FigureColumn &c) {
    // An empty unit string gives the name alone, with no trailing space.
    return *c.unit ? std::string(c.name) + " " + c.unit : c.name;
}

std::string Cell(const PadChoice &c, Figure figure) {
    return FigureText(c, Column(figure), Presentation::CommandLine);
}

// The figure columns of a text table: each in its own column but the spread, which reads as
// one range.
void AddFigureHeadings(Match match, std::vector<bool> &right, std::vector<std::string> &head) {
    for (const FigureColumn &c : ChoiceFigures(match)) {
        // LossMax never gets its own column: LossMin's heading stands for both. AddFigureCells
        // must skip the same column, or the cells would no longer line up with the headings.
        if (c.figure == Figure::LossMax)
            continue;
        right.push_back(true);
        head.push_back(c.figure == Figure::LossMin ? "loss min–max dB" : Heading(c));
    }
}

void AddFigureCells(Match match, const PadChoice &c, std::vector<std::string> &row) {
    for (const FigureColumn &column : ChoiceFigures(match)) {
        if (column.figure == Figure::LossMax)
            continue;
        // The min and max become one cell joined by an en dash, mirroring the single heading
        // above.
        row.push_back(column.figure == Figure::LossMin
                          ? Cell(c, Figure::LossMin) + "–" + Cell(c, Figure::LossMax)
                          : FigureText(c, column, Presentation::CommandLine));
    }
}

} // namespace

std::string JsonNumber(double x) {
    // Infinities and NaN become null, since JSON has no number for them. An exact match's infinite
    // return loss therefore reads null.
    return std::isfinite(x) ? ShortestText(x) : "null";
}

std::string ChoicesText(const PadRequest &q, const PadSearch &s) {
    const TopologyInfo &info = Describe(q.topology);
    std::string out =
        ClassicSettingsLine(q) + ", tolerance " + SignificantText(s.tolerance_pct, 6) + " %\n";
    out += "Loss " + SignificantText(q.loss_db, 6) + " dB; ideal " + IdealShuntSeries(q, s) + "\n";
    // The power line and its watt columns appear only when a power was given.
    if (q.power_w)
        out += "Power offered by a matched source: " + SignificantText(*q.power_w, 6) + " W\n";
    out += "\n";
    std::vector<bool> right = {true, false, false};
    std::vector<std::string> head = {"rank", "shunt", "series"};
    AddFigureHeadings(Match::Worse, right, head);
    // One watt column per position, in position order, headed by the position's place, such as
    // "input shunt W".
    if (q.power_w) {
        for (std::size_t i = 0; i < info.count; ++i) {
            right.push_back(true);
            head.push_back(PlaceHeading(info.positions[i]));
        }
    }
    TextTable table(right);
    table.Add(head);
    for (std::size_t i = 0; i < s.choices.size(); ++i) {
        const PadChoice &c = s.choices[i];
        // Ranks count from 1, in the search's order.
        std::vector<std::string> row = {std::to_string(i + 1),
                                        FormatPosition(c.positions[ShuntAt(info)]),
                                        FormatPosition(c.positions[SeriesAt(info)])};
        AddFigureCells(Match::Worse, c, row);
        // One cell per position, to three significant digits, wherever the choice carries its
        // dissipation.
        if (c.dissipation_w) {
            for (std::size_t k = 0; k < info.count; ++k)
                row.push_back(SignificantText((*c.dissipation_w)[k], 3));
        }
        table.Add(row);
    }
    return out + table.Render();
}

std::string ChoicesJson(const PadRequest &q, const PadSearch &s) {
    // power_w is null when no power was given, and the choices follow in ranked order.
    std::string out = JsonHead(q) + ",\"loss_db\":" + JsonNumber(q.loss_db) +
                      JsonSettings(q, s.tolerance_pct) +
                      ",\"power_w\":" + (q.power_w ? JsonNumber(*q.power_w) : "null") +
                      ",\"ideal\":" + JsonIdeal(q, s) + ",\"choices\":[";
    for (std::size_t i = 0; i < s.choices.size(); ++i)
        out += (i ? "," : "") + JsonChoice(q, s.choices[i]);
    return out + "]}\n";
}

// One row per loss step, each from its search's first choice.
std::string TableText(const CliCommand &command, const std::vector<TableRow> &rows) {
    const PadRequest &q = command.request;
    const TopologyInfo &info = Describe(q.topology);
    std::string out = ClassicSettingsLine(q) + "\n\n";
    TextTable table({true, true, true, false, false, true, true, true});
    table.Add({"loss dB", "ideal shunt", "ideal series", "shunt", "series", "achieved dB",
               "error dB", "return loss dB"});
    for (const TableRow &r : rows) {
        // Each row's search must hold at least one choice and an ideal, because both are read
        // without a check.
        const PadChoice &c = r.search.choices.front();
        const PadValues &ideal = *r.search.ideal;
        table.Add({SignificantText(r.loss_db, 10), FormatOhms(ideal[ShuntAt(info)], 4),
                   FormatOhms(ideal[SeriesAt(info)], 4), FormatPosition(c.positions[ShuntAt(info)]),
                   FormatPosition(c.positions[SeriesAt(info)]), Cell(c, Figure::Loss),
                   Cell(c, Figure::LossError), Cell(c, Figure::ReturnLoss)});
    }
    return out + table.Render();
}

std::string TableJson(const CliCommand &command, const std::vector<TableRow> &rows) {
    const PadRequest &q = command.request;
    // The tolerance is taken from the request, because each row ran its own search.
    std::string out = JsonHead(q) + JsonSettings(q, ToleranceOf(q)) + ",\"rows\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out += std::string(i ? "," : "") + "{\"loss_db\":" + JsonNumber(rows[i].loss_db) +
               ",\"ideal\":" + JsonIdeal(q, rows[i].search) +
               ",\"best\":" + JsonChoice(q, rows[i].search.choices.front()) + "}";
    }
    return out + "]}\n";
}

std::string TableCsv(const CliCommand &command, const std::vector<TableRow> &rows) {
    const TopologyInfo &info = Describe(command.request.topology);
    // The header's column order must match the order in which each row's fields are appended
    // below.
    std::string out = "loss_db,ideal_shunt_ohms,ideal_series_ohms,shunt_ohms,shunt_mode,"
                      "shunt_parts,series_ohms,series_mode,series_parts,achieved_loss_db,"
                      "loss_error_db,return_loss_db,vswr\n";
    for (const TableRow &r : rows) {
        const PadChoice &c = r.search.choices.front();
        const PadValues &ideal = *r.search.ideal;
        out += JsonNumber(r.loss_db) + "," + JsonNumber(ideal[ShuntAt(info)]) + "," +
               JsonNumber(ideal[SeriesAt(info)]) + "," + CsvPosition(c.positions[ShuntAt(info)]) +
               "," + CsvPosition(c.positions[SeriesAt(info)]) + "," + JsonNumber(c.loss_db) + "," +
               JsonNumber(c.loss_error_db) + "," + CsvNumber(c.return_loss_in_db) + "," +
               JsonNumber(c.vswr_in) + "\n";
    }
    return out;
}

std::string AnalyseText(const CliCommand &command, const PortFigures &f) {
    const PadRequest &q = command.request;
    std::string out = PadTitle(q) + ", Z = " + FormatOhms(q.z1, 6) + ": shunt " +
                      FormatOhms(command.shunt_ohms, 6) + ", series " +
                      FormatOhms(command.series_ohms, 6) + "\n";
    TextTable table({false, true, false});
    // Three columns: the label left-aligned, the value right-aligned, the unit left-aligned. The
    // loss and the impedance take four decimals, the return loss two.
    table.Add({"loss", FixedText(f.loss_db, 4), "dB"});
    table.Add({"return loss", FixedText(f.return_loss_in_db, 2), "dB"});
    table.Add({"Zin", FixedText(f.zin_ohms, 4), "Ω"});
    table.Add({"VSWR", FixedText(f.vswr_in, 4), ""});
    return out + table.Render();
}

std::string AnalyseJson(const CliCommand &command, const PortFigures &f) {
    // Echoes the given shunt and series values with the input-side figures. Non-finite figures
    // become null.
    return JsonHead(command.request) + ",\"shunt\":" + JsonNumber(command.shunt_ohms) +
           ",\"series\":" + JsonNumber(command.series_ohms) +
           ",\"loss_db\":" + JsonNumber(f.loss_db) + ",\"zin_ohms\":" + JsonNumber(f.zin_ohms) +
           ",\"return_loss_db\":" + JsonNumber(f.return_loss_in_db) +
           ",\"vswr\":" + JsonNumber(f.vswr_in) + "}\n";
}

namespace {

std::string ImpedancesText(const PadRequest &q) {
    // Equal impedances give the single "Z =" form. Otherwise both ports are shown, the load taken
    // from LoadOhms.
    if (q.z1 == q.LoadOhms())
        return "Z = " + FormatOhms(q.z1, 6);
    return "Z1 = " + FormatOhms(q.z1, 6) + ", Z2 = " + FormatOhms(q.LoadOhms(), 6);
}

std::string TopologySettings(const PadRequest &q) {
    return PadTitle(q) + ", " + ImpedancesText(q) + ", " + SeriesName(q.series) +
           (q.pairs ? ", single parts or pairs" : ", single parts");
}

// "R1 = 203.4 Ω, R2 = 84.57 Ω, R3 = 66.39 Ω".
std::string IdealText(const TopologyInfo &info, const PadValues &ideal) {
    std::string text;
    for (std::size_t i = 0; i < info.count; ++i)
        text +=
            std::string(i ? ", " : "") + info.positions[i].name + " = " + FormatOhms(ideal[i], 4);
    return text;
}

// "R1 and R3", the positions with a resistor in each line.
std::string BalancedNote(const TopologyInfo &info) {
    // Returns empty when no position is balanced, so callers can append it unconditionally.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < info.count; ++i) {
        if (info.positions[i].resistors == 2)
            names.push_back(info.positions[i].name);
    }
    if (names.empty())
        return {};
    std::string list = names[0];
    for (std::size_t i = 1; i < names.size(); ++i)
        list += (i + 1 == names.size() ? " and " : ", ") + names[i];
    // The verb agrees with the count: "R2 stands", "R1 and R3 stand".
    return "Balanced: " + list + (names.size() > 1 ? " stand" : " stands") +
           " for a resistor in each of the two lines.\n";
}

std::string LossLine(const PadRequest &q, const PadSearch &s) {
    const TopologyInfo &info = Describe(q.topology);
    std::string line = "Loss " + SignificantText(s.loss_db, 6) + " dB";
    // A fixed-loss topology has only one loss, so it is called the least. Otherwise the lower
    // limit is shown when the search found one.
    if (info.fixed_loss)
        line += ", the least between these impedances";
    else if (s.min_loss_db)
        line +=
            " (at least " + SignificantText(*s.min_loss_db, 4) + " dB between these impedances)";
    return line + "; ideal " + IdealText(info, *s.ideal) + "\n";
}

std::string JsonByPosition(const TopologyInfo &info, const PadValues &values) {
    std::string out;
    for (std::size_t i = 0; i < info.count; ++i)
        out += std::string(i ? "," : "{") + "\"" + info.positions[i].name +
               "\":" + JsonNumber(values[i]);
    return out + "}";
}

// The parts' power against a case's rating, where --power and --case ask for it.
struct Rating {
    // The case whose rating each part's load is measured against.
    CaseSize size;
    // The ambient temperature in °C at which that rating is derated.
    double ambient_c;
};

std::optional<Rating> RatingOf(const CliCommand &command) {
    // A rating needs both a power and a case. The ambient falls back to kDefaultAmbientC when none
    // is given.
    if (!command.request.power_w || !command.case_size)
        return std::nullopt;
    return Rating{*command.case_size, command.ambient_c.value_or(kDefaultAmbientC)};
}

std::string JsonRating(const PositionValue &v, double watts, const Rating &r) {
    // The fields start with a comma so they can be spliced into a position object that has been
    // reopened. smallest_case is null when no case takes the load.
    const PartRating p = RatePosition(v, watts, r.size, r.ambient_c);
    const std::string smallest =
        p.smallest ? "\"" + std::string(DescribeCase(*p.smallest).name) + "\"" : "null";
    return ",\"rated_w\":" + JsonNumber(p.rated_w) + ",\"load_pct\":" + JsonNumber(p.load_pct) +
           ",\"smallest_case\":" + smallest;
}

// spread adds the figures of a search: the loss error, the min and max loss, the dissipation and
// the noise figure. Without it the object ends after the port figures, which is the form a single
// analysis uses.
std::string JsonTopologyChoice(const TopologyInfo &info, const PadChoice &c, bool spread,
                               const std::optional<Rating> &rating = std::nullopt) {
    std::string out = "{\"positions\":";
    for (std::size_t i = 0; i < info.count; ++i) {
        std::string position = JsonPosition(c.positions[i]);
        if (rating && c.dissipation_w) {
            // Drops JsonPosition's closing brace, appends the rating fields, then closes it again.
            position.pop_back();
            position += JsonRating(c.positions[i], (*c.dissipation_w)[i], *rating) + "}";
        }
        // Positions are keyed by name, in position order. The first one opens the positions
        // object.
        out += std::string(i ? "," : "{") + "\"" + info.positions[i].name + "\":" + position;
    }
    out += "},\"loss_db\":" + JsonNumber(c.loss_db);
    if (spread)
        out += ",\"loss_error_db\":" + JsonNumber(c.loss_error_db);
    out += ",\"zin_ohms\":" + JsonNumber(c.zin_ohms) + ",\"zout_ohms\":" + JsonNumber(c.zout_ohms) +
           ",\"return_loss_in_db\":" + JsonNumber(c.return_loss_in_db) +
           ",\"return_loss_out_db\":" + JsonNumber(c.return_loss_out_db) +
           ",\"vswr_in\":" + JsonNumber(c.vswr_in) + ",\"vswr_out\":" + JsonNumber(c.vswr_out);
    if (!spread)
        return out + "}";
    out += ",\"loss_min_db\":" + JsonNumber(c.loss_min_db) +
           ",\"loss_max_db\":" + JsonNumber(c.loss_max_db) + ",\"dissipation_w\":";
    out += c.dissipation_w ? JsonByPosition(info, *c.dissipation_w) : "null";
    return out + ",\"noise_figure_db\":" + JsonNumber(c.noise_figure_db) + "}";
}

std::string JsonTopologyHead(const PadRequest &q) {
    // Left open for the caller. zout is the load's impedance, which may differ from zin.
    return "{\"topology\":\"" + std::string(Describe(q.topology).word) +
           "\",\"zin\":" + JsonNumber(q.z1) + ",\"zout\":" + JsonNumber(q.LoadOhms());
}

std::vector<std::string> PositionNames(const TopologyInfo &info, const char *prefix,
                                       const char *suffix) {
    std::vector<std::string> names;
    // The prefix and suffix wrap each name: ("ideal ", "") gives "ideal R1", and ("", " W") gives
    // "R1 W".
    for (std::size_t i = 0; i < info.count; ++i)
        names.push_back(prefix + std::string(info.positions[i].name) + suffix);
    return names;
}

// "loss 20 ± 0.5 dB", "loss at most 5.71948 + 0.5 dB" for the minimum-loss pad, whose least
// loss is the target; without a loss, "the least loss".
std::string RequirementText(std::optional<double> loss_db, bool ceiling, const BandRequirement &r) {
    const std::string tol = SignificantText(r.loss_tolerance_db, 6) + " dB";
    const std::string loss = loss_db ? SignificantText(*loss_db, 6) : "the least loss";
    // With a ceiling the tolerance is only added above the loss; otherwise it is written as ±.
    return "Requirement: loss " + (ceiling ? "at most " + loss + " + " : loss + " ± ") + tol +
           ", return loss at least " + SignificantText(r.min_return_loss_db, 6) +
           " dB at both ports\n";
}

std::string BandText(const Sweep &sweep, const std::string &parts, const Parasitics &p) {
    // The parasitics are printed only when they differ from default-constructed ones.
    return "Band: " + SweepAscii(sweep) + "; " + parts +
           (p == Parasitics{} ? "" : ": " + ParasiticsAscii(p)) + "\n";
}

// "meets up to 7.8 GHz", "misses by 1.2 dB".
std::string Verdict(bool meets, double miss_db, std::optional<double> fmax_hz) {
    // "meets up to" needs both a pass and a top frequency. In every other case the miss is
    // printed.
    if (meets && fmax_hz)
        return "meets up to " + FormatHertz(*fmax_hz, 2);
    return "misses by " + SignificantText(miss_db, 2) + " dB";
}

// The lines between the settings and the table: the requirement, the band, and how the DC
// ideal and the band ideal fare over it.
std::string BandHead(const TopologyInfo &info, const BandDesign &d) {
    const BandSearch &b = d.search;
    std::string out =
        RequirementText(b.target.loss_db, b.target.loss_ceiling, b.target.requirement) +
        BandText(d.band.sweep, d.parts_kind, d.band.parasitics);
    // Each verdict line appears only when the search evaluated that ideal over the band.
    if (b.ideal_band)
        out += "The DC ideal over the band: " +
               Verdict(b.ideal_band->meets, b.ideal_band->miss_db, b.ideal_band->fmax_hz) + "\n";
    if (b.band_ideal && b.band_ideal_band)
        out += "Band ideal " + IdealText(info, *b.band_ideal) + ": " +
               Verdict(b.band_ideal_band->meets, b.band_ideal_band->miss_db,
                       b.band_ideal_band->fmax_hz) +
               "\n";
    return out;
}

void AddBandHeadings(const BandDesign &d, std::vector<bool> &right,
                     std::vector<std::string> &head) {
    // Eight columns, in the order AddBandCells fills them. The unnamed one holds the reversible
    // mark.
    for (const char *h : {"parts", "", "band error dB", "band RL in dB", "band RL out dB", "meets",
                          "miss dB", "up to"}) {
        right.push_back(true);
        head.push_back(h);
    }
    // The first choice decides whether a yield column exists. AddYield sets yield_pct on every
    // choice at once, so the rows agree with this heading.
    if (!d.search.choices.empty() && d.search.choices.front().yield_pct) {
        right.push_back(true);
        head.push_back("yield %");
    }
}

void AddBandCells(const BandChoice &c, std::vector<std::string> &row) {
    const BandFigures &f = c.band;
    row.push_back(std::to_string(f.parts));
    row.push_back(c.reversible ? "⇄" : "");
    row.push_back(FixedText(f.loss_error_max_db, 4));
    row.push_back(FixedText(f.return_loss_in_min_db, 2));
    row.push_back(FixedText(f.return_loss_out_min_db, 2));
    row.push_back(f.meets ? "yes" : "no");
    // The miss is left blank for a choice that meets the requirement.
    row.push_back(f.meets ? "" : SignificantText(f.miss_db, 2));
    // "–" marks a choice that has no top frequency.
    row.push_back(f.fmax_hz ? FormatHertz(*f.fmax_hz, 3) : "–");
    if (c.yield_pct)
        row.push_back(FixedText(*c.yield_pct, 1));
}

// How many of the listed choices meet the requirement; the mark for a reversible one.
std::string BandFoot(const TopologyInfo &info, const BandSearch &b) {
    const std::vector<BandChoice> &choices = b.choices;
    const auto meets = std::count_if(choices.begin(), choices.end(),
                                     [](const BandChoice &c) { return c.band.meets; });
    std::string out = "\n";
    // Three cases: nothing listed; nothing meeting, with the first choice's miss; or a count with
    // the verb in agreement.
    if (choices.empty())
        out += "No choice listed.\n";
    else if (meets == 0)
        out += "None of the " + std::to_string(choices.size()) +
               " choices listed meets the requirement; the first misses by " +
               SignificantText(choices.front().band.miss_db, 2) + " dB.\n";
    else
        out += std::to_string(meets) + " of the " + std::to_string(choices.size()) +
               " choices listed " + (meets == 1 ? "meets" : "meet") + " the requirement.\n";
    if (std::any_of(choices.begin(), choices.end(),
                    [](const BandChoice &c) { return c.reversible; })) {
        std::string pairs;
        for (std::size_t i = 0; i < info.count; ++i) {
            // mirror > i lists each mirrored pair once, from its lower index. A position that
            // mirrors itself or an earlier one adds nothing.
            const std::size_t m = info.positions[i].mirror;
            if (m > i)
                pairs += std::string(pairs.empty() ? "" : ", ") + info.positions[i].name + " and " +
                         info.positions[m].name;
        }
        out += "⇄ reversible: its mirror image (" + pairs +
               " exchanged) is the same build turned round.\n";
    }
    return out;
}

std::string JsonBandFigures(const BandFigures &f) {
    return "{\"loss_min_db\":" + JsonNumber(f.loss_min_db) +
           ",\"loss_max_db\":" + JsonNumber(f.loss_max_db) +
           ",\"loss_error_max_db\":" + JsonNumber(f.loss_error_max_db) +
           ",\"return_loss_in_min_db\":" + JsonNumber(f.return_loss_in_min_db) +
           ",\"return_loss_out_min_db\":" + JsonNumber(f.return_loss_out_min_db) +
           ",\"meets\":" + (f.meets ? "true" : "false") + ",\"miss_db\":" + JsonNumber(f.miss_db) +
           ",\"fmax_hz\":" + (f.fmax_hz ? JsonNumber(*f.fmax_hz) : "null") + "}";
}

std::string JsonRequirement(const BandRequirement &r) {
    return "{\"loss_tolerance_db\":" + JsonNumber(r.loss_tolerance_db) +
           ",\"min_return_loss_db\":" + JsonNumber(r.min_return_loss_db) + "}";
}

// The frequencies the requirement is held at: where a sweep by decades really ends, and how
// many there are.
std::string JsonBand(const Sweep &sweep) {
    const std::vector<double> f = SweepFrequencies(sweep);
    return "{\"fstart_hz\":" + JsonNumber(sweep.start_hz) +
           ",\"fstop_hz\":" + JsonNumber(f.empty() ? sweep.stop_hz : f.back()) +
           ",\"points\":" + std::to_string(f.size()) +
           ",\"linear\":" + (sweep.logarithmic ? "false" : "true") + "}";
}

// A case by name, other parasitics by their values, or none.
std::string JsonCase(const CliCommand &command, const Parasitics &p) {
    // A named case wins. Default parasitics mean ideal parts. Anything else is written in nH and
    // pF, converted from henries and farads, so an ls_h of 1e-9 is written as 1.
    if (command.case_size)
        return "\"" + std::string(DescribeCase(*command.case_size).name) + "\"";
    if (p == Parasitics{})
        return "\"ideal\"";
    return "{\"ls_nh\":" + JsonNumber(p.ls_h * 1e9) + ",\"cp_pf\":" + JsonNumber(p.cp_f * 1e12) +
           ",\"cg_pf\":" + JsonNumber(p.cg_f * 1e12) + "}";
}

} // namespace

std::string DesignText(const CliCommand &command, const PadSearch &s, const BandDesign *band) {
    const PadRequest &q = command.request;
    const TopologyInfo &info = Describe(q.topology);
    // Not const: the rating is dropped below when the derating leaves nothing.
    std::optional<Rating> rating = RatingOf(command);
    std::string out =
        TopologySettings(q) + ", tolerance " + SignificantText(s.tolerance_pct, 6) + " %\n";
    out += LossLine(q, s) + BalancedNote(info);
    if (q.power_w)
        out += "Power available from the source: " + SignificantText(*q.power_w, 6) + " W\n";
    // Where the derating leaves nothing, every part would be overloaded in every case.
    if (rating && !(DeratedPowerW(DescribeCase(rating->size).rated_w, rating->ambient_c) > 0.0)) {
        out += "No part can be rated at " + SignificantText(rating->ambient_c, 6) +
               " °C: a chip resistor's rating falls to nothing there\n";
        // With the rating cleared, the load columns and the list of overloaded parts are left out.
        rating.reset();
    }
    if (rating)
        out += "Load of the most loaded part against a " +
               std::string(DescribeCase(rating->size).name) + " part's rating at " +
               SignificantText(rating->ambient_c, 6) + " °C; ! above it\n";
    if (band)
        out += BandHead(info, *band);
    out += "\n";
    // The headings are built in the same order as each row's cells below: rank, positions, band,
    // figures, watts, loads.
    std::vector<bool> right = {true};
    std::vector<std::string> head = {"rank"};
    for (const std::string &name : PositionNames(info, "", "")) {
        right.push_back(false);
        head.push_back(name);
    }
    if (band)
        AddBandHeadings(*band, right, head);
    AddFigureHeadings(Match::EachPort, right, head);
    if (q.power_w) {
        for (const std::string &name : PositionNames(info, "", " W")) {
            right.push_back(true);
            head.push_back(name);
        }
    }
    if (rating) {
        for (const std::string &name : PositionNames(info, "", " %")) {
            right.push_back(true);
            head.push_back(name);
        }
    }
    std::vector<std::string> overloaded;
    TextTable table(right);
    table.Add(head);
    for (std::size_t i = 0; i < s.choices.size(); ++i) {
        const PadChoice &c = s.choices[i];
        std::vector<std::string> row = {std::to_string(i + 1)};
        for (std::size_t k = 0; k < info.count; ++k)
            row.push_back(FormatPosition(c.positions[k]));
        if (band)
            AddBandCells(band->search.choices[i], row);
        AddFigureCells(Match::EachPort, c, row);
        if (c.dissipation_w) {
            for (std::size_t k = 0; k < info.count; ++k)
                row.push_back(SignificantText((*c.dissipation_w)[k], 3));
        }
        if (rating && c.dissipation_w) {
            std::string over;
            for (std::size_t k = 0; k < info.count; ++k) {
                const PartRating r = RatePosition(c.positions[k], (*c.dissipation_w)[k],
                                                  rating->size, rating->ambient_c);
                // The load is shown in whole percent, with "!" above 100 and a space otherwise, so
                // the column stays aligned.
                row.push_back(FixedText(r.load_pct, 0) + (r.load_pct > 100.0 ? "!" : " "));
                // Each overloaded part is listed with the smallest case that takes it, or "none".
                if (r.load_pct > 100.0)
                    over += std::string(over.empty() ? "" : ", ") + info.positions[k].name + " " +
                            (r.smallest ? DescribeCase(*r.smallest).name : "none");
            }
            if (!over.empty())
                overloaded.push_back("rank " + std::to_string(i + 1) + ": " + over);
        }
        table.Add(row);
    }
    out += table.Render();
    if (band)
        out += BandFoot(info, band->search);
    if (!overloaded.empty()) {
        out += "\nThe smallest case that takes each part marked !:\n";
        for (const std::string &o : overloaded)
            out += "  " + o + "\n";
    }
    return out;
}

std::string DesignJson(const CliCommand &command, const PadSearch &s, const BandDesign *band) {
    const PadRequest &q = command.request;
    const TopologyInfo &info = Describe(q.topology);
    const std::optional<Rating> rating = RatingOf(command);
    // min_loss_db and power_w are null when absent. The ideal values are keyed by position name.
    std::string out = JsonTopologyHead(q) + ",\"loss_db\":" + JsonNumber(s.loss_db) +
                      ",\"min_loss_db\":" + (s.min_loss_db ? JsonNumber(*s.min_loss_db) : "null") +
                      JsonSettings(q, s.tolerance_pct) +
                      ",\"power_w\":" + (q.power_w ? JsonNumber(*q.power_w) : "null") +
                      ",\"ideal\":" + JsonByPosition(info, *s.ideal);
    if (band) {
        const BandSearch &b = band->search;
        // The band fields appear only for a band design. band_ideal is null when the search found
        // no band ideal.
        out += ",\"requirement\":" + JsonRequirement(b.target.requirement) +
               ",\"case\":" + JsonCase(command, band->band.parasitics) +
               ",\"band\":" + JsonBand(band->band.sweep) +
               ",\"band_ideal\":" + (b.band_ideal ? JsonByPosition(info, *b.band_ideal) : "null");
    }
    out += ",\"choices\":[";
    for (std::size_t i = 0; i < s.choices.size(); ++i) {
        // Every choice is written with spread on, and with the rating fields inside each position
        // when a rating applies.
        std::string choice = JsonTopologyChoice(info, s.choices[i], true, rating);
        if (band) {
            const BandChoice &c = band->search.choices[i];
            // Reopens the choice object to add its band fields. yield_pct is left out entirely,
            // rather than written as null, when the choice has none.
            choice.pop_back();
            choice += ",\"parts\":" + std::to_string(c.band.parts) +
                      ",\"reversible\":" + (c.reversible ? "true" : "false") +
                      ",\"band\":" + JsonBandFigures(c.band) +
                      (c.yield_pct ? ",\"yield_pct\":" + JsonNumber(*c.yield_pct) : "") + "}";
        }
        out += (i ? "," : "") + choice;
    }
    return out + "]}\n";
}

namespace {
// Declared ahead because AdviseJson uses it before its definition further down.
std::string JsonString(const std::string &text);
} // namespace

std::string AdviceCellText(const AdviceResult &r) {
    // A cell whose pad could not be designed shows "not designed" instead of a verdict.
    return r.ok() ? Verdict(r.meets, r.miss_db, r.fmax_hz) : "not designed";
}

namespace {

std::string CaseName(const AdviceCell &cell) {
    // A cell without a case stands for ideal parts.
    return cell.case_size ? DescribeCase(*cell.case_size).name : "ideal";
}

// "T pad in 0402 parts", "π pad with ideal parts".
std::string CellName(const AdviceCell &cell) {
    return std::string(Describe(cell.topology).title) + " pad " +
           (cell.case_size ? "in " + CaseName(cell) + " parts" : std::string("with ideal parts"));
}

std::string AdviceSettings(const AdviceRequest &a) {
    const PadRequest &q = a.pad;
    // Either the given loss or the least loss between the impedances.
    return ImpedancesText(q) + ", " + SeriesName(q.series) +
           (q.pairs ? ", single parts or pairs" : ", single parts") +
           (a.loss_given ? ", loss " + SignificantText(q.loss_db, 6) + " dB"
                         : ", the least loss between the impedances") +
           "\n";
}

} // namespace

std::string AdviseText(const CliCommand &, const AdviceRequest &a,
                       const std::vector<AdviceResult> &results) {
    std::string out =
        AdviceSettings(a) +
        RequirementText(a.loss_given ? std::optional<double>(a.pad.loss_db) : std::nullopt,
                        !a.loss_given, a.requirement) +
        BandText(a.sweep, "each pad with ideal parts and in each case size", {});
    // The band's extended stop is taken from the first result.
    if (!results.empty())
        out += "Each first choice: where it meets the requirement, up to where over the band "
               "taken on to " +
               FormatHertz(results.front().extended_stop_hz, 3) + ", or by how much it misses\n";
    out += "\n";
    std::vector<bool> right = {false, false};
    std::vector<std::string> head = {"pad", "ideal"};
    // One column per case size follows the ideal column.
    for (CaseSize size : kAllCaseSizes) {
        right.push_back(false);
        head.push_back(DescribeCase(size).name);
    }
    TextTable table(right);
    table.Add(head);
    std::vector<std::string> row, problems;
    for (const AdviceResult &r : results) {
        // Results come with each topology's ideal cell first. An ideal cell closes the previous
        // row and starts a new one named by its topology, and each later cell appends its verdict
        // to that row.
        if (!r.cell.case_size) {
            if (!row.empty())
                table.Add(row);
            row = {std::string(Describe(r.cell.topology).title)};
            PadRequest q = a.pad;
            q.topology = r.cell.topology;
            // Problems are gathered from the ideal cell only, one per topology, and described
            // against a request with that topology.
            if (r.problem.error != PadError::None)
                problems.push_back(row[0] + " pad: " + DescribeProblem(q, r.problem));
        }
        row.push_back(AdviceCellText(r));
    }
    // Adds the last row, which no later ideal cell closed.
    if (!row.empty())
        table.Add(row);
    out += table.Render() + "\n";
    const std::optional<std::size_t> best = BestAdvice(results);
    if (best)
        out += "Best: the " + CellName(results[*best].cell) + ", " +
               AdviceCellText(results[*best]) + "\n";
    else
        out += "Best: none; no pad in any case size has a choice\n";
    for (const std::string &p : problems)
        out += p + "\n";
    return out;
}

std::string AdviseJson(const CliCommand &, const AdviceRequest &a,
                       const std::vector<AdviceResult> &results) {
    const PadRequest &q = a.pad;
    // loss_db is null when the least loss was asked for. Without results, the extended stop falls
    // back to the sweep's own stop.
    std::string out =
        "{\"zin\":" + JsonNumber(q.z1) + ",\"zout\":" + JsonNumber(q.LoadOhms()) +
        ",\"loss_db\":" + (a.loss_given ? JsonNumber(q.loss_db) : "null") + ",\"series\":\"" +
        SeriesName(q.series) + "\",\"pairs\":" + (q.pairs ? "true" : "false") +
        ",\"requirement\":" + JsonRequirement(a.requirement) + ",\"band\":" + JsonBand(a.sweep) +
        ",\"extended_stop_hz\":" +
        JsonNumber(results.empty() ? a.sweep.stop_hz : results.front().extended_stop_hz) +
        ",\"cells\":[";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const AdviceResult &r = results[i];
        const TopologyInfo &info = Describe(r.cell.topology);
        out += std::string(i ? "," : "") + "{\"topology\":\"" + info.word + "\",\"case\":\"" +
               CaseName(r.cell) + "\",\"meets\":" + (r.meets ? "true" : "false") +
               ",\"miss_db\":" + (r.ok() ? JsonNumber(r.miss_db) : "null") +
               ",\"fmax_hz\":" + (r.fmax_hz ? JsonNumber(*r.fmax_hz) : "null") + ",\"positions\":";
        // The first choice's positions, keyed by name, or null when the cell has no choice.
        if (r.first) {
            for (std::size_t k = 0; k < info.count; ++k)
                out += std::string(k ? "," : "{") + "\"" + info.positions[k].name +
                       "\":" + JsonPosition(r.first->positions[k]);
            out += "}";
        } else {
            out += "null";
        }
        // The problem is described against a request with this cell's topology, as in the text
        // report.
        PadRequest cellRequest = q;
        cellRequest.topology = r.cell.topology;
        out += ",\"problem\":" +
               (r.problem.error == PadError::None
                    ? std::string("null")
                    : JsonString(DescribeProblem(cellRequest, r.problem))) +
               "}";
    }
    const std::optional<std::size_t> best = BestAdvice(results);
    out += "],\"best\":";
    if (best)
        out += "{\"topology\":\"" + std::string(Describe(results[*best].cell.topology).word) +
               "\",\"case\":\"" + CaseName(results[*best].cell) + "\"}";
    else
        out += "null";
    return out + "}\n";
}

std::string TopologyTableText(const CliCommand &command, const std::vector<TableRow> &rows) {
    const PadRequest &q = command.request;
    const TopologyInfo &info = Describe(q.topology);
    std::string out = TopologySettings(q) + "\n" + BalancedNote(info) + "\n";
    std::vector<bool> right = {true};
    std::vector<std::string> head = {"loss dB"};
    for (const std::string &name : PositionNames(info, "ideal ", "")) {
        right.push_back(true);
        head.push_back(name);
    }
    for (const std::string &name : PositionNames(info, "", "")) {
        right.push_back(false);
        head.push_back(name);
    }
    for (const char *h : {"achieved dB", "error dB", "return loss in dB", "return loss out dB"}) {
        right.push_back(true);
        head.push_back(h);
    }
    TextTable table(right);
    table.Add(head);
    for (const TableRow &r : rows) {
        const PadChoice &c = r.search.choices.front();
        std::vector<std::string> row = {SignificantText(r.loss_db, 10)};
        for (std::size_t k = 0; k < info.count; ++k)
            row.push_back(FormatOhms((*r.search.ideal)[k], 4));
        for (std::size_t k = 0; k < info.count; ++k)
            row.push_back(FormatPosition(c.positions[k]));
        // Taken from the EachPort columns, so the input and output return losses stay separate.
        for (Figure f :
             {Figure::Loss, Figure::LossError, Figure::ReturnLossIn, Figure::ReturnLossOut})
            row.push_back(FigureText(c, ColumnOf(Match::EachPort, f), Presentation::CommandLine));
        table.Add(row);
    }
    return out + table.Render();
}

std::string TopologyTableJson(const CliCommand &command, const std::vector<TableRow> &rows) {
    const PadRequest &q = command.request;
    const TopologyInfo &info = Describe(q.topology);
    // The tolerance comes from the request, since each row has its own search.
    std::string out = JsonTopologyHead(q) + JsonSettings(q, ToleranceOf(q)) + ",\"rows\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out += std::string(i ? "," : "") + "{\"loss_db\":" + JsonNumber(rows[i].loss_db) +
               ",\"ideal\":" + JsonByPosition(info, *rows[i].search.ideal) +
               ",\"best\":" + JsonTopologyChoice(info, rows[i].search.choices.front(), true) + "}";
    }
    return out + "]}\n";
}

std::string TopologyTableCsv(const CliCommand &command, const std::vector<TableRow> &rows) {
    const TopologyInfo &info = Describe(command.request.topology);
    // The header is built in the same position order as the rows, with three fields (ohms, mode,
    // parts) for each position.
    std::string out = "loss_db";
    for (const std::string &name : PositionNames(info, "ideal_", "_ohms"))
        out += "," + name;
    for (const std::string &name : PositionNames(info, "", ""))
        out += "," + name + "_ohms," + name + "_mode," + name + "_parts";
    out += ",achieved_loss_db,loss_error_db,return_loss_in_db,return_loss_out_db,vswr_in,"
           "vswr_out\n";
    for (const TableRow &r : rows) {
        const PadChoice &c = r.search.choices.front();
        out += JsonNumber(r.loss_db);
        for (std::size_t k = 0; k < info.count; ++k)
            out += "," + JsonNumber((*r.search.ideal)[k]);
        for (std::size_t k = 0; k < info.count; ++k)
            out += "," + CsvPosition(c.positions[k]);
        // An infinite return loss is an empty field.
        out += "," + JsonNumber(c.loss_db) + "," + JsonNumber(c.loss_error_db) + "," +
               CsvNumber(c.return_loss_in_db) + "," + CsvNumber(c.return_loss_out_db) + "," +
               JsonNumber(c.vswr_in) + "," + JsonNumber(c.vswr_out) + "\n";
    }
    return out;
}

std::string TopologyAnalyseText(const CliCommand &command, const PortFigures &f) {
    const PadRequest &q = command.request;
    const TopologyInfo &info = Describe(q.topology);
    // Shows the resistors as given, 0 where one was not.
    std::string out = PadTitle(q) + ", " + ImpedancesText(q) + ": " +
                      IdealText(info, command.ResistorValues()) + "\n" + BalancedNote(info);
    TextTable table({false, true, false});
    table.Add({"loss", FixedText(f.loss_db, 4), "dB"});
    table.Add({"return loss in", FixedText(f.return_loss_in_db, 2), "dB"});
    table.Add({"return loss out", FixedText(f.return_loss_out_db, 2), "dB"});
    table.Add({"Zin", FixedText(f.zin_ohms, 4), "Ω"});
    table.Add({"Zout", FixedText(f.zout_ohms, 4), "Ω"});
    table.Add({"VSWR in", FixedText(f.vswr_in, 4), ""});
    table.Add({"VSWR out", FixedText(f.vswr_out, 4), ""});
    return out + table.Render();
}

// Wraps the given values in a PadChoice, one part each, with the analysed figures, and reuses the
// choice writer without spread.
std::string TopologyAnalyseJson(const CliCommand &command, const PortFigures &f) {
    const TopologyInfo &info = Describe(command.request.topology);
    const PadValues r = command.ResistorValues();
    PadChoice c;
    for (std::size_t i = 0; i < info.count; ++i) {
        c.positions[i].ohms = r[i];
        // A single part: the second slot stays 0.
        c.positions[i].parts = {r[i], 0.0};
    }
    c.SetFigures(f);
    const std::string choice = JsonTopologyChoice(info, c, false);
    // substr(1) drops the choice's opening brace, so its fields continue the head's still-open
    // object after the comma.
    return JsonTopologyHead(command.request) + "," + choice.substr(1) + "\n";
}

namespace {

// A JSON string: quotes, backslashes and control characters escaped; the rest as it is.
std::string JsonString(const std::string &text) {
    std::string out = "\"";
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// "π pad, Z = 50 Ω: R1 = 56 Ω, R2 = 240 Ω, R3 = 62 Ω", the balanced note, the parts' kind
// and parasitics as the saved files give them.
std::string BuiltPadText(const CliCommand &command, const MeasuredPad &m, const char *parts) {
    const TopologyInfo &info = Describe(m.pad.topology);
    // The title and impedances come from the command's request, the positions from the measured
    // pad. parts is a prefix such as "Started from " placed before the parts' kind.
    std::string text = PadTitle(command.request) + ", " + ImpedancesText(command.request) + ": ";
    for (std::size_t i = 0; i < info.count; ++i)
        text += std::string(i ? ", " : "") + info.positions[i].name + " = " +
                FormatPosition(m.pad.positions[i]);
    return text + "\n" + BalancedNote(info) + parts + m.parts_kind + ": " +
           ParasiticsAscii(m.pad.parasitics) + "\n" + "Measured " + m.file + ": " +
           DescribeNetwork(m.network) + "\n";
}

std::string JsonParasitics(const std::string &kind, const Parasitics &p) {
    return "{\"kind\":" + JsonString(kind) + ",\"ls_h\":" + JsonNumber(p.ls_h) +
           ",\"cp_f\":" + JsonNumber(p.cp_f) + ",\"cg_f\":" + JsonNumber(p.cg_f) + "}";
}

// The head every JSON of a measured pad shares: the pad, its parts, the measurement.
std::string JsonMeasuredHead(const CliCommand &command, const MeasuredPad &m, const char *parts) {
    // parts names the key the parasitics go under: "parts" for a comparison, "start" for a fit.
    const TopologyInfo &info = Describe(m.pad.topology);
    std::string out = JsonTopologyHead(command.request) + ",\"positions\":";
    for (std::size_t i = 0; i < info.count; ++i)
        out += std::string(i ? "," : "{") + "\"" + info.positions[i].name +
               "\":" + JsonPosition(m.pad.positions[i]);
    const Network &n = m.network;
    return out + "},\"" + parts + "\":" + JsonParasitics(m.parts_kind, m.pad.parasitics) +
           ",\"measured\":{\"file\":" + JsonString(m.file) +
           ",\"version\":" + JsonString(n.version) + ",\"parameter\":\"" +
           ParameterName(n.parameter) + "\",\"format\":\"" + FormatName(n.format) +
           "\",\"reference_ohms\":[" + JsonNumber(n.reference_ohms[0]) + "," +
           JsonNumber(n.reference_ohms[1]) + "],\"frequencies\":" + std::to_string(n.data.size()) +
           "}";
}

std::string JsonLosses(const PortLosses &l) {
    return "{\"loss_db\":" + JsonNumber(l.loss_db) +
           ",\"return_loss_in_db\":" + JsonNumber(l.return_loss_in_db) +
           ",\"return_loss_out_db\":" + JsonNumber(l.return_loss_out_db) + "}";
}

std::string JsonWorst(const WorstDifference &w) {
    return "{\"difference_db\":" + JsonNumber(w.difference_db) + ",\"f_hz\":" + JsonNumber(w.f_hz) +
           "}";
}

} // namespace

std::string CompareText(const CliCommand &command, const MeasuredPad &m, const Comparison &c) {
    std::string out = BuiltPadText(command, m, "") + "\n";
    // Ten columns: the frequency, then the model, measured and difference values for each of three
    // figures.
    TextTable table({true, true, true, true, true, true, true, true, true, true});
    table.Add({"frequency", "model loss dB", "measured", "difference", "model return loss in dB",
               "measured", "difference", "model return loss out dB", "measured", "difference"});
    for (const ComparedPoint &p : c.points) {
        std::vector<std::string> row = {FormatHertz(p.f_hz)};
        // The loss to four decimals, return losses to two, as the other tables give them.
        const std::pair<double PortLosses::*, int> figures[] = {
            {&PortLosses::loss_db, 4},
            {&PortLosses::return_loss_in_db, 2},
            {&PortLosses::return_loss_out_db, 2}};
        // Member pointers let one loop write the model, the measurement and the signed difference
        // for each figure, to that figure's decimals.
        for (const auto &[figure, decimals] : figures) {
            row.push_back(FixedText(p.model.*figure, decimals));
            row.push_back(FixedText(p.measured.*figure, decimals));
            row.push_back(SignedText(p.difference.*figure, decimals));
        }
        table.Add(row);
    }
    out += table.Render() + "\n";
    // The summary lines follow the table after a blank line.
    for (const std::string &line : DescribeComparison(c))
        out += line + "\n";
    return out;
}

std::string CompareJson(const CliCommand &command, const MeasuredPad &m, const Comparison &c) {
    std::string out = JsonMeasuredHead(command, m, "parts") + ",\"points\":[";
    for (std::size_t k = 0; k < c.points.size(); ++k) {
        const ComparedPoint &p = c.points[k];
        out += std::string(k ? "," : "") + "{\"f_hz\":" + JsonNumber(p.f_hz) +
               ",\"model\":" + JsonLosses(p.model) + ",\"measured\":" + JsonLosses(p.measured) +
               ",\"difference\":" + JsonLosses(p.difference) + "}";
    }
    return out + "],\"worst\":{\"loss\":" + JsonWorst(c.loss) +
           ",\"return_loss_in\":" + JsonWorst(c.return_loss_in) +
           ",\"return_loss_out\":" + JsonWorst(c.return_loss_out) + "}}\n";
}

std::string FitText(const CliCommand &command, const MeasuredPad &m, const ParasiticFit &fit) {
    std::string out = BuiltPadText(command, m, "Started from ") + "\n";
    for (const std::string &line : DescribeFit(fit))
        out += line + "\n";
    return out;
}

namespace {

// Indexed by FittedValue::alike, in the same order as the three keys of the fitted object.
const char *const kFittedKeys[] = {"ls_h", "cp_f", "cg_f"};

std::string JsonFitted(const FittedValue &v) {
    // uncertainty is null when there is none, and alike, when present, is written as one of the
    // three keys.
    return "{\"value\":" + JsonNumber(v.value) +
           ",\"uncertainty\":" + (v.uncertainty ? JsonNumber(*v.uncertainty) : "null") +
           ",\"at_limit\":" + (v.at_limit ? "true" : "false") + ",\"alike\":" +
           (v.alike ? "\"" + std::string(kFittedKeys[*v.alike]) + "\"" : std::string("null")) + "}";
}

} // namespace

std::string FitJson(const CliCommand &command, const MeasuredPad &m, const ParasiticFit &fit) {
    std::string out = JsonMeasuredHead(command, m, "start") +
                      ",\"fitted\":{\"ls_h\":" + JsonFitted(fit.ls) +
                      ",\"cp_f\":" + JsonFitted(fit.cp) + ",\"cg_f\":" + JsonFitted(fit.cg) + "}";
    out += ",\"residual\":{\"start_rms_delta_s\":" + JsonNumber(fit.start_rms_delta_s) +
           ",\"rms_delta_s\":" + JsonNumber(fit.rms_delta_s) +
           ",\"worst_delta_s\":" + JsonNumber(fit.worst_delta_s) +
           ",\"worst_parameter\":" + JsonString(fit.worst_parameter) +
           ",\"worst_f_hz\":" + JsonNumber(fit.worst_f_hz) + "}";
    // unexplained_hz and unexplained_share are written only when the fit does not explain the
    // measurement; otherwise they are null.
    const bool unexplained = !fit.explained;
    out += std::string(",\"explained\":") + (fit.explained ? "true" : "false") +
           ",\"explained_up_to_hz\":" +
           (fit.explained_up_to_hz ? JsonNumber(*fit.explained_up_to_hz) : "null") +
           ",\"unexplained_hz\":" + (unexplained ? JsonNumber(fit.unexplained_hz) : "null") +
           ",\"unexplained_share\":" + (unexplained ? JsonNumber(fit.unexplained_share) : "null") +
           ",\"trustworthy\":" + (fit.Trustworthy() ? "true" : "false") +
           ",\"converged\":" + (fit.converged ? "true" : "false") +
           ",\"iterations\":" + std::to_string(fit.iterations) +
           ",\"verdict\":" + JsonString(FitVerdict(fit)) + ",\"delta_s\":[";
    // The delta_s entries are paired with the measured frequencies by index, so there must not be
    // more of them than network.data holds.
    for (std::size_t k = 0; k < fit.delta_s.size(); ++k)
        out += std::string(k ? "," : "") + "{\"f_hz\":" + JsonNumber(m.network.data[k].f_hz) +
               ",\"rms_delta_s\":" + JsonNumber(fit.delta_s[k]) + "}";
    return out + "]}\n";
}

std::string NotSavedReason(const ParasiticFit &fit) {
    // An unexplained measurement is reported first. Otherwise the reason lists each of Ls, Cp and
    // Cg that the fit leaves undetermined.
    if (!fit.explained)
        return "the model does not explain this measurement";
    std::vector<std::string> open;
    const std::pair<const char *, const FittedValue *> values[] = {
        {"Ls", &fit.ls}, {"Cp", &fit.cp}, {"Cg", &fit.cg}};
    for (const auto &[name, value] : values) {
        if (!value->Determined())
            open.push_back(name);
    }
    std::string list;
    for (std::size_t i = 0; i < open.size(); ++i)
        list += (i == 0 ? "" : i + 1 == open.size() ? " and " : ", ") + open[i];
    return "the measurement does not determine " + list;
}
