/*
 * Turns a built pad into its physical parts and a CSV parts list of them. PadParts takes the parts
 * of PadCircuitOf, orders them by position, line and part, and numbers them R1, R2, ... in that
 * order. PartsListCsv writes one row per part in that same order, so a reference in the list is
 * the same part as in the numbering. With an input power, the per-watt dissipation of each
 * position is scaled by that power and then split among the position's parts.
 */
#include "calc/partslist.h"

#include "calc/kicad.h"
#include "calc/padtext.h"
#include "calc/twoport.h"

#include <algorithm>
#include <tuple>

// The reference is left empty here and filled only after sorting, so each number follows the
// sorted order and not the circuit's order of parts.
std::vector<PadPart> PadParts(const BuiltPad &pad) {
    std::vector<PadPart> parts;
    for (const PadCircuit::Part &p : PadCircuitOf(pad).parts)
        parts.push_back({{}, p.position, p.resistor, p.part, p.ohms, p.a, p.b});
    // A stable sort keeps the circuit's order among parts whose three keys are equal.
    std::stable_sort(parts.begin(), parts.end(), [](const PadPart &x, const PadPart &y) {
        return std::tie(x.position, x.resistor, x.part) < std::tie(y.position, y.resistor, y.part);
    });
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i].reference = "R" + std::to_string(i + 1);
    return parts;
}

// Six significant digits, so a tolerance of 0.5 reads "0.5%". No tolerance gives an empty cell,
// not "0%".
std::string ToleranceText(const std::optional<double> &tolerance_pct) {
    return tolerance_pct ? SignificantText(*tolerance_pct, 6) + "%" : std::string();
}

namespace {

// A cell is quoted only when it holds a comma, a quote or a newline, and each quote inside is
// doubled: a"b becomes "a""b".
std::string Cell(const std::string &text) {
    if (text.find_first_of(",\"\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Row(const std::vector<std::string> &cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i ? "," : "") + Cell(cells[i]);
    return line + "\n";
}

} // namespace

std::string PartsListCsv(const BuiltPad &pad, const PartFields &fields,
                         std::optional<double> input_power_w, double ambient_c) {
    const TopologyInfo &info = Describe(pad.topology);
    std::optional<PadValues> watts;
    // DissipationPerWatt gives watts per watt of input, which the input power then scales: 0.2 W/W
    // at 0.5 W input is 0.1 W.
    if (input_power_w) {
        // Zero-initialised; only the first info.count entries are filled, one for each of the
        // topology's positions.
        PadValues ohms{};
        for (std::size_t i = 0; i < info.count; ++i)
            ohms[i] = pad.positions[i].ohms;
        watts = DissipationPerWatt(info, ShapeOf(pad.topology, pad.z1, pad.z2), ohms,
                                   Ports(pad.z1, pad.z2));
        for (double &w : *watts)
            w *= *input_power_w;
    }
    // A null pointer here leaves the case, rated power and load cells empty.
    const CaseInfo *size = fields.case_size ? &DescribeCase(*fields.case_size) : nullptr;
    std::vector<std::string> header = {"Reference", "Position",  "Value",
                                       "Ohms",      "Footprint", "Case",
                                       "Tolerance", "Series",    "Rated power (W)"};
    if (watts) {
        header.push_back("Power (W)");
        header.push_back("Load (%)");
    }
    std::string out = Row(header);
    for (const PadPart &part : PadParts(pad)) {
        std::vector<std::string> row = {part.reference,
                                        info.positions[part.position].name,
                                        KicadValue(part.ohms),
                                        ShortestText(part.ohms),
                                        fields.case_size ? KicadFootprint(*fields.case_size) : "",
                                        size ? size->name : "",
                                        ToleranceText(fields.tolerance_pct),
                                        fields.series ? SeriesName(*fields.series) : "",
                                        size ? SignificantText(size->rated_w, 6) : ""};
        if (watts) {
            // PartWatts splits the position's watts among its parts, and part.part picks this
            // part's share.
            const double w =
                PartWatts(pad.positions[part.position], (*watts)[part.position])[part.part];
            row.push_back(SignificantText(w, 6));
            // The load is 100·w over the rating derated to the ambient temperature, with one
            // decimal: 0.05 W on a derated 0.1 W gives "50.0". A rating derated to zero or below
            // gives "inf", and no case size gives an empty cell.
            const double derated = size ? DeratedPowerW(size->rated_w, ambient_c) : 0.0;
            row.push_back(!size ? "" : derated > 0.0 ? FixedText(100.0 * w / derated, 1) : "inf");
        }
        out += Row(row);
    }
    return out;
}
