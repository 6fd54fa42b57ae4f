// Writes the files padcalc exports, case by case, into a folder for the real tools to read:
// KiCad schematics of every topology, Touchstone files (version 1, one reference, 2.0) and
// ngspice netlists under awkward names, with manifest.json saying what each must contain: the
// nets of every part from PadCircuitOf, and the frequencies, each port's reference and every
// S-parameter at full precision.
//
//     rf_files FOLDER
//
// Test-only: the checks in this folder run it and read what it wrote.

#include "calc/kicad.h"
#include "calc/padtext.h"
#include "calc/partslist.h"
#include "calc/rfexport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Escapes only '"' and '\\' with a backslash, so say "hi" becomes "say \"hi\"" with outer quotes
// added.
std::string Json(const std::string &text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// Numbers go through ShortestText unquoted, so they appear in the manifest as JSON numbers.
std::string Json(double x) {
    return ShortestText(x);
}

// Joins item(x) for each element with ", " inside brackets: {1, 2} gives "[1, 2]", and an empty
// vector gives "[]".
template <class T, class F> std::string List(const std::vector<T> &items, F item) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i ? ", " : "") + item(items[i]);
    return out + "]";
}

// Parent folders are made first so nested deck paths such as sub/deeper/o.cir can be written; a
// failed open or write leaves the stream bad and throws, which main reports with exit status 1.
void Write(const fs::path &path, const std::string &text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// The first choice of a search, or every position a pair of the given kind built from it.
BuiltPad Pad(Topology t, double z1, double z2, double loss, bool pairs,
             std::optional<PartsMode> force, std::optional<CaseSize> size) {
    PadRequest q;
    q.topology = t;
    q.z1 = z1;
    q.z2 = z2;
    q.loss_db = loss;
    q.pairs = pairs;
    // Every search here uses the E24 series; pairs decides whether the search may use two parts
    // per position.
    q.series = ESeries::E24;
    const PadSearch s = FindStandardPads(q);
    // A search with no choice throws, ending the whole run with status 1.
    if (!s.ok())
        throw std::runtime_error("no pad for " + std::string(Describe(t).word));
    BuiltPad pad;
    pad.topology = t;
    pad.z1 = z1;
    pad.z2 = z2;
    pad.positions = s.choices.front().positions;
    if (force) {
        // Two parts of the same value, a tenth apart, so each is told from the other.
        for (std::size_t i = 0; i < Describe(t).count; ++i) {
            // With r = 100 Ω, series parts are 60 and 40, which sum to 100; parallel parts are 180
            // and 225, and 1/(1/180 + 1/225) = 900/9 = 100, so the position keeps its value in
            // both modes.
            const double r = s.choices.front().positions[i].ohms;
            PositionValue &v = pad.positions[i];
            v.mode = *force;
            v.parts = *force == PartsMode::Series ? std::array<double, 2>{0.6 * r, 0.4 * r}
                                                  : std::array<double, 2>{1.8 * r, 2.25 * r};
            // For a parallel pair, ohms is recomputed from the two parts, not copied from r, so it
            // matches exactly what the parts give.
            v.ohms = *force == PartsMode::Series ? r : 1.0 / (1.0 / v.parts[0] + 1.0 / v.parts[1]);
        }
    }
    // Given a case, the pad takes that case's parasitics; without one, the parts stay ideal.
    if (size)
        pad.parasitics = DescribeCase(*size).parasitics;
    return pad;
}

std::string SParametersJson(const std::vector<SParameters> &data) {
    // Each row holds nine numbers: the frequency, then the real and imaginary parts of S11, S21,
    // S12 and S22, in the order touchstone_probe prints them.
    return List(data, [](const SParameters &s) {
        std::string row = "[" + Json(s.f_hz);
        for (const Complex &x : {s.s11, s.s21, s.s12, s.s22})
            row += ", " + Json(x.real()) + ", " + Json(x.imag());
        return row + "]";
    });
}

// What a file on the pad's impedances, or on one reference, must hold: its version, each
// port's reference and every S-parameter; "on_z" keeps them on Z1 and Z2.
std::string Contents(const BuiltPad &pad, const Sweep &sweep, std::optional<double> reference) {
    // The sweep is computed on the pad's own impedances; the expected values are renormalised only
    // when a single reference is given.
    const std::vector<SParameters> data = PadSweep(pad, SweepFrequencies(sweep));
    std::vector<SParameters> expected = data;
    if (reference) {
        for (SParameters &s : expected)
            s = Renormalised(s, pad.z1, pad.z2, *reference, *reference);
    }
    // Both ports take the reference when one is given. A 50/75 pad with no reference gives version
    // 2, the same pad at 50 gives version 1, and a 50/50 pad with no reference gives version 1.
    const double r1 = reference.value_or(pad.z1), r2 = reference.value_or(pad.z2);
    return "\"version\": " + std::string(r1 == r2 ? "1" : "2") + ", \"z\": [" + Json(pad.z1) +
           ", " + Json(pad.z2) + "], \"reference\": [" + Json(r1) + ", " + Json(r2) +
           "], \"sparameters\": " + SParametersJson(expected) +
           ", \"on_z\": " + SParametersJson(data);
}

// One schematic case: the file name, the pad drawn, and the part fields written into it.
struct Schematic {
    std::string file;
    BuiltPad pad;
    PartFields fields;
};

std::string SchematicEntry(const Schematic &s) {
    const PadCircuit c = PadCircuitOf(s.pad);
    // What each node must be called in KiCad's netlist; internal nodes have no name of ours.
    const auto node = [&](int n) -> std::string {
        // In a balanced pad each port has a plus and a minus node; in an unbalanced pad, node 0 is
        // ground and each port has one node.
        if (c.balanced) {
            if (n == c.in.plus)
                return "IN+";
            if (n == c.in.minus)
                return "IN-";
            if (n == c.out.plus)
                return "OUT+";
            if (n == c.out.minus)
                return "OUT-";
        } else {
            if (n == 0)
                return "GND";
            if (n == c.in.plus)
                return "IN";
            if (n == c.out.plus)
                return "OUT";
        }
        // Any other node is named from its number, so node 3 becomes "n3".
        return "n" + std::to_string(n);
    };
    // With no case size, every part gets an empty footprint.
    const std::string footprint = s.fields.case_size ? KicadFootprint(*s.fields.case_size) : "";
    return "{\"file\": " + Json(s.file) + ", \"topology\": " + Json(Describe(s.pad.topology).word) +
           ", \"z1\": " + Json(s.pad.z1) + ", \"z2\": " + Json(s.pad.z2) +
           ", \"balanced\": " + (c.balanced ? "true" : "false") +
           ", \"tolerance\": " + Json(ToleranceText(s.fields.tolerance_pct)) +
           ", \"series\": " + Json(s.fields.series ? SeriesName(*s.fields.series) : "") +
           ", \"parts\": " +
           List(PadParts(s.pad),
                [&](const PadPart &p) {
                    // Each part lists its reference, position name, KiCad value, exact ohms, the
                    // shared footprint and the names of the two nodes it joins.
                    return "{\"reference\": " + Json(p.reference) + ", \"position\": " +
                           Json(Describe(s.pad.topology).positions[p.position].name) +
                           ", \"value\": " + Json(KicadValue(p.ohms)) +
                           ", \"ohms\": " + Json(p.ohms) + ", \"footprint\": " + Json(footprint) +
                           ", \"nets\": [" + Json(node(p.a)) + ", " + Json(node(p.b)) + "]}";
                }) +
           "}";
}

} // namespace

int main(int argc, char **argv) {
    // Wrong usage exits with 2, apart from the 1 used for failures while writing.
    if (argc != 2) {
        std::cerr << "usage: rf_files FOLDER\n";
        return 2;
    }
    const fs::path root = argv[1];
    const std::optional<CaseSize> k0402 = CaseSize::C0402, k1206 = CaseSize::C1206;
    try {
        // --- Schematics: every topology between the impedances it takes, single parts, the
        // pairs a search gives, and every position a series and a parallel pair.
        std::vector<Schematic> schematics;
        struct Between {
            Topology t;
            double z1, z2, loss;
        };
        const Between betweens[] = {
            {Topology::Pi, 50, 50, 10},       {Topology::Pi, 50, 75, 10},
            {Topology::T, 50, 50, 6},         {Topology::T, 75, 50, 12},
            {Topology::BridgedT, 50, 50, 20}, {Topology::H, 600, 600, 20},
            {Topology::H, 600, 150, 15},      {Topology::O, 600, 600, 10},
            {Topology::O, 150, 600, 14},      {Topology::MinLoss, 75, 50, 0},
            {Topology::MinLoss, 50, 75, 0},
        };
        // Each between entry gives four schematics: single 0402 parts at 5 %, searched pairs in
        // 0603 at 1 %, series pairs in 1206 from E96 at 1 %, and ideal parallel pairs.
        for (const Between &b : betweens) {
            // The stem joins the topology's word and the whole-ohm impedances, so 50 and 75 give
            // word_50_75.
            const std::string stem = std::string(Describe(b.t).word) + "_" +
                                     std::to_string(int(b.z1)) + "_" + std::to_string(int(b.z2));
            // The MinLoss entries carry loss 0, so they are searched with 10 dB passed instead.
            const double loss = b.loss > 0 ? b.loss : 10.0;
            const PartFields e24 = {k0402, ESeries::E24, 5.0};
            schematics.push_back(
                {stem + "_single.kicad_sch", Pad(b.t, b.z1, b.z2, loss, false, {}, k0402), e24});
            schematics.push_back({stem + "_searched_pairs.kicad_sch",
                                  Pad(b.t, b.z1, b.z2, loss, true, {}, CaseSize::C0603),
                                  {CaseSize::C0603, ESeries::E24, 1.0}});
            schematics.push_back({stem + "_series_pairs.kicad_sch",
                                  Pad(b.t, b.z1, b.z2, loss, false, PartsMode::Series, k1206),
                                  {k1206, ESeries::E96, 1.0}});
            // Ideal parts: no footprint, no case; values given by hand have no series.
            schematics.push_back({stem + "_parallel_pairs.kicad_sch",
                                  Pad(b.t, b.z1, b.z2, loss, false, PartsMode::Parallel, {}),
                                  {{}, {}, {}}});
        }
        // Every schematic file is written before the manifest, under root/kicad.
        for (const Schematic &s : schematics)
            Write(root / "kicad" / s.file, KicadSchematic(s.pad, s.fields));

        // --- Touchstone: version 1 between equal impedances, 2.0 between different ones, and
        // renormalised to one reference, which is version 1 too.
        Sweep sweep;
        // 21 points from 1 MHz to 6 GHz, used for every Touchstone file.
        sweep.start_hz = 1e6;
        sweep.stop_hz = 6e9;
        sweep.points = 21;
        struct Touchstone {
            std::string file;
            BuiltPad pad;
            std::optional<double> reference;
        };
        const std::vector<Touchstone> touchstones = {
            {"pi_50_v1.s2p", Pad(Topology::Pi, 50, 50, 20, false, {}, k0402), {}},
            {"h_600.s2p", Pad(Topology::H, 600, 600, 20, true, {}, k0402), {}},
            {"bridged_t_75.s2p", Pad(Topology::BridgedT, 75, 75, 6, true, {}, k1206), {}},
            {"pi_50_75_v2.s2p", Pad(Topology::Pi, 50, 75, 10, false, {}, k0402), {}},
            {"o_150_600_v2.s2p", Pad(Topology::O, 150, 600, 14, true, {}, k1206), {}},
            {"pi_50_75_at_50.s2p", Pad(Topology::Pi, 50, 75, 10, false, {}, k0402), 50.0},
            {"pi_50_75_at_75.s2p", Pad(Topology::Pi, 50, 75, 10, true, {}, k1206), 75.0},
            {"t_75_50_at_100.s2p", Pad(Topology::T, 75, 50, 12, false, {}, k0402), 100.0},
            {"min_loss_75_50_at_50.s2p", Pad(Topology::MinLoss, 75, 50, 0, false, {}, k0402), 50.0},
            {"h_600_150_at_600.s2p", Pad(Topology::H, 600, 150, 15, true, {}, k1206), 600.0},
            {"pi_50_at_75.s2p", Pad(Topology::Pi, 50, 50, 20, false, {}, k0402), 75.0},
        };
        std::vector<std::string> touchstoneEntries;
        for (const Touchstone &t : touchstones) {
            // The file is written by TouchstoneText, while the manifest entry is built by Contents
            // from its own PadSweep, on the pad's impedances and renormalised when needed.
            Write(root / "touchstone" / t.file,
                  TouchstoneText(t.pad, PadSweep(t.pad, SweepFrequencies(sweep)),
                                 TouchstoneComment(t.pad, "test parts", sweep), t.reference));
            touchstoneEntries.push_back("{\"file\": " + Json("touchstone/" + t.file) + ", " +
                                        Contents(t.pad, sweep, t.reference) + "}");
        }

        // --- Netlists under names ngspice cannot write as they are, in folders of their own,
        // on each port's impedance or on one reference.
        Sweep linear;
        // Decks alternate between a linear sweep of 13 points and five points per decade across
        // three decades, 10 MHz to 10 GHz.
        linear.start_hz = 1e6;
        linear.stop_hz = 6e9;
        linear.points = 13;
        linear.logarithmic = false;
        Sweep decades;
        decades.start_hz = 1e7;
        decades.stop_hz = 1e10;
        decades.per_decade = 5;
        struct Deck {
            std::string path;
            BuiltPad pad;
            std::optional<double> reference;
            Sweep sweep;
        };
        const std::vector<Deck> decks = {
            {"sub/Pad+3dB.cir", Pad(Topology::Pi, 50, 75, 10, false, {}, k0402), {}, linear},
            {"sub/My Pad (2).cir", Pad(Topology::H, 600, 150, 15, true, {}, k1206), 600.0, decades},
            {"pad.s2p", Pad(Topology::T, 50, 50, 20, false, {}, k0402), {}, linear},
            {"Deck.CIR", Pad(Topology::MinLoss, 75, 50, 0, false, {}, k0402), 50.0, decades},
            {"sub/deeper/o.cir", Pad(Topology::O, 150, 600, 14, true, {}, k1206), {}, linear},
            {"bridged.cir", Pad(Topology::BridgedT, 50, 50, 20, true, {}, {}), {}, decades},
            {"sub/t_75_50_at_60.cir", Pad(Topology::T, 75, 50, 12, false, {}, k0402), 60.0, linear},
        };
        std::vector<std::string> deckEntries;
        for (const Deck &d : decks) {
            NetlistOptions options;
            // The deck's own path is passed in, and the returned net.touchstone says what name
            // ngspice will write and which substitutions made it.
            options.netlist_path = d.path;
            options.comment = NetlistComment(d.pad, "test parts");
            options.reference_ohms = d.reference;
            const Netlist net = NgspiceNetlistFile(d.pad, d.sweep, options);
            Write(root / "netlist" / d.path, net.text);
            // For "sub/deeper/o.cir" the folder is sub/deeper; for "pad.s2p" it is empty, so the
            // output is expected directly under netlist.
            const fs::path folder = fs::path(d.path).parent_path();
            deckEntries.push_back(
                "{\"netlist\": " + Json("netlist/" + d.path) + ", \"writes\": " +
                Json((fs::path("netlist") / folder / net.touchstone.name).string()) +
                ", \"changes\": " +
                List(net.touchstone.changes,
                     [](const NameSubstitution &c) { return Json(DescribeNameChange(c)); }) +
                ", " + Contents(d.pad, d.sweep, d.reference) + "}");
        }

        // The manifest is written last, one entry per line; schematic files get their kicad/
        // prefix here because Write already joined root/kicad.
        Write(root / "manifest.json",
              "{\"schematics\": " +
                  List(schematics,
                       [](const Schematic &s) {
                           Schematic named = s;
                           named.file = "kicad/" + s.file;
                           return "\n  " + SchematicEntry(named);
                       }) +
                  ",\n\"touchstone\": " +
                  List(touchstoneEntries, [](const std::string &e) { return "\n  " + e; }) +
                  ",\n\"netlists\": " +
                  List(deckEntries, [](const std::string &e) { return "\n  " + e; }) + "}\n");
    } catch (const std::exception &e) {
        // Any failure, including a pad search with no choice, prints its message and exits 1.
        std::cerr << "rf_files: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
