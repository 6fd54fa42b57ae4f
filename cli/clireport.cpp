#include "cli/clireport.h"

#include <charconv>
#include <cmath>

namespace {

std::string Chars(double x, std::chars_format format, int precision) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, format, precision);
    return std::string(buf, r.ptr);
}

std::string Fixed(double x, int decimals) {
    if (std::isinf(x))
        return x > 0 ? "∞" : "-∞";
    std::string s = Chars(x, std::chars_format::fixed, decimals);
    // No minus on a value that shows as zero.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

std::string Signed(double x, int decimals) {
    const std::string s = Fixed(x, decimals);
    return s[0] == '-' ? s : "+" + s;
}

std::string Significant(double x, int digits) {
    return Chars(x, std::chars_format::general, digits);
}

const char *KindKey(PadKind kind) {
    return kind == PadKind::Pi ? "pi" : "t";
}
const char *KindTitle(PadKind kind) {
    return kind == PadKind::Pi ? "π pad" : "T pad";
}

// Place names, input to output.
const char *const kPiPlaces[3] = {"input_shunt", "series", "output_shunt"};
const char *const kTPlaces[3] = {"input_series", "shunt", "output_series"};
const char *const *Places(PadKind kind) {
    return kind == PadKind::Pi ? kPiPlaces : kTPlaces;
}

// "input_shunt" as a column heading: "input shunt W".
std::string PlaceHeading(const char *key) {
    std::string s = key;
    for (char &c : s) {
        if (c == '_')
            c = ' ';
    }
    return s + " W";
}

std::string Settings(const PadRequest &q) {
    return std::string(KindTitle(q.kind)) + ", Z = " + FormatOhms(q.z, 6) + ", " +
           SeriesName(q.series) + (q.pairs ? ", single parts or pairs" : ", single parts");
}

std::string Ideal(const PadSearch &s) {
    return "shunt " + FormatOhms(s.ideal_shunt, 4) + ", series " + FormatOhms(s.ideal_series, 4);
}

// Columns padded to the widest cell; widths in code points, all of them one column wide.
class TextTable {
public:
    explicit TextTable(std::vector<bool> rightAligned) : right_(std::move(rightAligned)) {}

    void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

    std::string Render() const {
        std::vector<std::size_t> widths(right_.size(), 0);
        for (const auto &row : rows_) {
            for (std::size_t i = 0; i < row.size(); ++i)
                widths[i] = std::max(widths[i], Width(row[i]));
        }
        std::string out;
        for (const auto &row : rows_) {
            std::string line;
            for (std::size_t i = 0; i < row.size(); ++i) {
                const std::string pad(widths[i] - Width(row[i]), ' ');
                line += (i ? "  " : "") + (right_[i] ? pad + row[i] : row[i] + pad);
            }
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + "\n";
        }
        return out;
    }

private:
    static std::size_t Width(const std::string &s) {
        std::size_t n = 0;
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    }

    std::vector<bool> right_;
    std::vector<std::vector<std::string>> rows_;
};

std::string JsonPosition(const PositionValue &v) {
    std::string parts = JsonNumber(v.parts[0]);
    if (v.PartCount() == 2)
        parts += "," + JsonNumber(v.parts[1]);
    return "{\"ohms\":" + JsonNumber(v.ohms) + ",\"parts\":[" + parts + "],\"mode\":\"" +
           PartsModeName(v.mode) + "\"}";
}

std::string JsonChoice(PadKind kind, const PadChoice &c) {
    std::string out =
        "{\"shunt\":" + JsonPosition(c.shunt) + ",\"series\":" + JsonPosition(c.series) +
        ",\"loss_db\":" + JsonNumber(c.loss_db) +
        ",\"loss_error_db\":" + JsonNumber(c.loss_error_db) +
        ",\"zin_ohms\":" + JsonNumber(c.zin_ohms) +
        ",\"return_loss_db\":" + JsonNumber(c.return_loss_db) + ",\"vswr\":" + JsonNumber(c.vswr) +
        ",\"loss_min_db\":" + JsonNumber(c.loss_min_db) +
        ",\"loss_max_db\":" + JsonNumber(c.loss_max_db) + ",\"dissipation_w\":";
    if (!c.dissipation_w)
        return out + "null}";
    const char *const *places = Places(kind);
    const double watts[3] = {c.dissipation_w->input, c.dissipation_w->middle,
                             c.dissipation_w->output};
    for (int i = 0; i < 3; ++i)
        out += std::string(i ? "," : "{") + "\"" + places[i] + "\":" + JsonNumber(watts[i]);
    return out + "}}";
}

std::string JsonIdeal(const PadSearch &s) {
    return "{\"shunt\":" + JsonNumber(s.ideal_shunt) + ",\"series\":" + JsonNumber(s.ideal_series) +
           "}";
}

std::string JsonHead(const PadRequest &q) {
    return "{\"kind\":\"" + std::string(KindKey(q.kind)) + "\",\"z\":" + JsonNumber(q.z);
}

std::string JsonSettings(const PadRequest &q, double tolerance) {
    return std::string(",\"series\":\"") + SeriesName(q.series) +
           "\",\"pairs\":" + (q.pairs ? "true" : "false") +
           ",\"tolerance_pct\":" + JsonNumber(tolerance);
}

// The tolerance the search uses, before any search has run.
double ToleranceOf(const PadRequest &q) {
    return q.tolerance_pct.value_or(SeriesTolerancePct(q.series));
}

} // namespace

std::string JsonNumber(double x) {
    if (!std::isfinite(x))
        return "null";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

std::string ChoicesText(const PadRequest &q, const PadSearch &s) {
    std::string out = Settings(q) + ", tolerance " + Significant(s.tolerance_pct, 6) + " %\n";
    out += "Loss " + Significant(q.loss_db, 6) + " dB; ideal " + Ideal(s) + "\n";
    if (q.power_w)
        out += "Power offered by a matched source: " + Significant(*q.power_w, 6) + " W\n";
    out += "\n";
    std::vector<bool> right = {true, false, false, true, true, true, true, true};
    std::vector<std::string> head = {"rank",     "shunt",          "series", "loss dB",
                                     "error dB", "return loss dB", "VSWR",   "loss min–max dB"};
    if (q.power_w) {
        for (int i = 0; i < 3; ++i) {
            right.push_back(true);
            head.push_back(PlaceHeading(Places(q.kind)[i]));
        }
    }
    TextTable table(right);
    table.Add(head);
    for (std::size_t i = 0; i < s.choices.size(); ++i) {
        const PadChoice &c = s.choices[i];
        std::vector<std::string> row = {
            std::to_string(i + 1),      FormatPosition(c.shunt),
            FormatPosition(c.series),   Fixed(c.loss_db, 4),
            Signed(c.loss_error_db, 4), Fixed(c.return_loss_db, 2),
            Fixed(c.vswr, 4),           Fixed(c.loss_min_db, 3) + "–" + Fixed(c.loss_max_db, 3)};
        if (c.dissipation_w) {
            for (double w :
                 {c.dissipation_w->input, c.dissipation_w->middle, c.dissipation_w->output})
                row.push_back(Significant(w, 3));
        }
        table.Add(row);
    }
    return out + table.Render();
}

std::string ChoicesJson(const PadRequest &q, const PadSearch &s) {
    std::string out = JsonHead(q) + ",\"loss_db\":" + JsonNumber(q.loss_db) +
                      JsonSettings(q, s.tolerance_pct) +
                      ",\"power_w\":" + (q.power_w ? JsonNumber(*q.power_w) : "null") +
                      ",\"ideal\":" + JsonIdeal(s) + ",\"choices\":[";
    for (std::size_t i = 0; i < s.choices.size(); ++i)
        out += (i ? "," : "") + JsonChoice(q.kind, s.choices[i]);
    return out + "]}\n";
}

std::string TableText(const CliCommand &command, const std::vector<TableRow> &rows) {
    const PadRequest &q = command.request;
    std::string out = Settings(q) + "\n\n";
    TextTable table({true, true, true, false, false, true, true, true});
    table.Add({"loss dB", "ideal shunt", "ideal series", "shunt", "series", "achieved dB",
               "error dB", "return loss dB"});
    for (const TableRow &r : rows) {
        const PadChoice &c = r.search.choices.front();
        table.Add({Significant(r.loss_db, 10), FormatOhms(r.search.ideal_shunt, 4),
                   FormatOhms(r.search.ideal_series, 4), FormatPosition(c.shunt),
                   FormatPosition(c.series), Fixed(c.loss_db, 4), Signed(c.loss_error_db, 4),
                   Fixed(c.return_loss_db, 2)});
    }
    return out + table.Render();
}

std::string TableJson(const CliCommand &command, const std::vector<TableRow> &rows) {
    const PadRequest &q = command.request;
    std::string out = JsonHead(q) + JsonSettings(q, ToleranceOf(q)) + ",\"rows\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out += std::string(i ? "," : "") + "{\"loss_db\":" + JsonNumber(rows[i].loss_db) +
               ",\"ideal\":" + JsonIdeal(rows[i].search) +
               ",\"best\":" + JsonChoice(q.kind, rows[i].search.choices.front()) + "}";
    }
    return out + "]}\n";
}

std::string TableCsv(const CliCommand &, const std::vector<TableRow> &rows) {
    std::string out = "loss_db,ideal_shunt_ohms,ideal_series_ohms,shunt_ohms,shunt_mode,"
                      "shunt_parts,series_ohms,series_mode,series_parts,achieved_loss_db,"
                      "loss_error_db,return_loss_db,vswr\n";
    const auto position = [](const PositionValue &v) {
        std::string parts = JsonNumber(v.parts[0]);
        if (v.PartCount() == 2)
            parts += ";" + JsonNumber(v.parts[1]);
        return JsonNumber(v.ohms) + "," + PartsModeName(v.mode) + "," + parts;
    };
    for (const TableRow &r : rows) {
        const PadChoice &c = r.search.choices.front();
        // An infinite return loss is an empty field.
        const std::string rl = std::isinf(c.return_loss_db) ? "" : JsonNumber(c.return_loss_db);
        out += JsonNumber(r.loss_db) + "," + JsonNumber(r.search.ideal_shunt) + "," +
               JsonNumber(r.search.ideal_series) + "," + position(c.shunt) + "," +
               position(c.series) + "," + JsonNumber(c.loss_db) + "," +
               JsonNumber(c.loss_error_db) + "," + rl + "," + JsonNumber(c.vswr) + "\n";
    }
    return out;
}

std::string AnalyseText(const CliCommand &command, const PadFigures &f) {
    const PadRequest &q = command.request;
    std::string out = std::string(KindTitle(q.kind)) + ", Z = " + FormatOhms(q.z, 6) + ": shunt " +
                      FormatOhms(command.shunt, 6) + ", series " + FormatOhms(command.series, 6) +
                      "\n";
    TextTable table({false, true, false});
    table.Add({"loss", Fixed(f.loss_db, 4), "dB"});
    table.Add({"return loss", Fixed(f.return_loss_db, 2), "dB"});
    table.Add({"Zin", Fixed(f.zin_ohms, 4), "Ω"});
    table.Add({"VSWR", Fixed(f.vswr, 4), ""});
    return out + table.Render();
}

std::string AnalyseJson(const CliCommand &command, const PadFigures &f) {
    return JsonHead(command.request) + ",\"shunt\":" + JsonNumber(command.shunt) +
           ",\"series\":" + JsonNumber(command.series) + ",\"loss_db\":" + JsonNumber(f.loss_db) +
           ",\"zin_ohms\":" + JsonNumber(f.zin_ohms) +
           ",\"return_loss_db\":" + JsonNumber(f.return_loss_db) +
           ",\"vswr\":" + JsonNumber(f.vswr) + "}\n";
}
