/*
 * Turns a built pad into the text of a KiCad schematic. Sheet::Lay first places every symbol,
 * wire, label and the ground in whole grid steps, with the input at x 0 and the signal line at y
 * 0. KicadSchematic then moves everything by the sheet offset, counts wire ends and pins to find
 * junctions, and writes each item as an S-expression. Every UUID comes from one splitmix64 stream,
 * seeded by the caller's seed mixed with an FNV-1a hash of the pad's text. Because the UUIDs are
 * drawn in a fixed order (root, junctions, wires, labels, symbols), the same pad always gives the
 * same file. A Sheet holds references to the pad and its parts, so both must outlive it.
 */
#include "calc/kicad.h"

#include "calc/padtext.h"
#include "calc/rfexport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

// Picks the largest multiplier not above the value, writes six significant digits, then puts the
// letter in place of the decimal point. For 4700: 4700 ≥ 1e3 but < 1e6 gives "k"; the text "4.7"
// becomes "4k7". For 2.2 Ω the text "2.2" becomes "2R2".
std::string KicadValue(double ohms) {
    // The decimal point becomes the multiplier's letter, R for ohms: 4.7 kΩ is "4k7".
    const std::pair<double, const char *> prefixes[] = {{1.0, "R"}, {1e3, "k"}, {1e6, "M"}};
    std::size_t at = 0;
    // Values below 1e3 keep R, including values under 1 Ω; values from 1e6 up all take M.
    while (at + 1 < std::size(prefixes) && ohms >= prefixes[at + 1].first)
        ++at;
    std::string digits = SignificantText(ohms / prefixes[at].first, 6);
    // 999.9996 Ω reads as 1000: the next multiplier's 1.
    if (digits == "1000" && at + 1 < std::size(prefixes)) {
        ++at;
        digits = "1";
    }
    // A whole number keeps its digits bare at R ("56") and takes the letter after it otherwise:
    // 10000 gives "10k".
    const std::size_t point = digits.find('.');
    if (point != std::string::npos)
        return digits.replace(point, 1, prefixes[at].second);
    return at == 0 ? digits : digits + prefixes[at].second;
}

// Each case maps to KiCad's library name, which pairs the imperial and metric codes; a value
// outside the listed cases gives an empty string.
std::string KicadFootprint(CaseSize size) {
    switch (size) {
    case CaseSize::C0201:
        return "Resistor_SMD:R_0201_0603Metric";
    case CaseSize::C0402:
        return "Resistor_SMD:R_0402_1005Metric";
    case CaseSize::C0603:
        return "Resistor_SMD:R_0603_1608Metric";
    case CaseSize::C0805:
        return "Resistor_SMD:R_0805_2012Metric";
    case CaseSize::C1206:
        return "Resistor_SMD:R_1206_3216Metric";
    }
    return {};
}

namespace {

// The drawing is laid out on KiCad's 1.27 mm grid; a resistor's pins lie 3 steps either side of
// its middle.
constexpr double kGrid = 1.27;
// Half a resistor's length: 3 steps is 3.81 mm, where the embedded Device:R symbol has its pins.
constexpr int kPin = 3;
constexpr int kGap = 6;     // between one arm and the next along the line
constexpr int kTwin = 8;    // a parallel pair's second part, off the line
constexpr int kSide = 4;    // a parallel shunt pair's second part, beside the first
constexpr int kDrop = 24;   // the signal line to the return line
constexpr int kBridge = -8; // the bridge, above the signal line
// Added only by Shifted when writing, so the layout itself stays relative to the input point.
constexpr int kLeft = 40;   // where the drawing starts on the sheet
constexpr int kTop = 60;

// Whole grid steps, so two ends at the same spot compare equal exactly; operator< lets Point key
// the map that counts ends.
struct Point {
    int x;
    int y;
    bool operator<(const Point &o) const { return std::tie(x, y) < std::tie(o.x, o.y); }
};

// Converts steps to millimetres: 3 steps gives 3.81.
std::string Mm(int steps) {
    return SignificantText(steps * kGrid, 8);
}

std::string Xy(Point p) {
    return Mm(p.x) + " " + Mm(p.y);
}

std::string At(Point p, int angle) {
    return "(at " + Xy(p) + " " + std::to_string(angle) + ")";
}

// Puts a backslash before quotes and backslashes and writes a newline as \n, so a"b is written as
// "a\"b".
std::string Quoted(const std::string &text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

const char *const kFont = "(font (size 1.27 1.27))";

// A null or empty justify writes no justify clause; a hidden field gets hide before the closing
// bracket.
std::string Effects(const char *justify, bool hidden) {
    std::string e = std::string("(effects ") + kFont;
    if (justify && *justify)
        e += std::string(" (justify ") + justify + ")";
    return e + (hidden ? " hide)" : ")");
}

// The library symbols the sheet uses, in the form KiCad 7 embeds them.
std::string LibrarySymbols() {
    // f and h are the shown and hidden effects shared by every property; the symbol names here
    // must match the lib_id values given to place.
    const std::string f = Effects(nullptr, false), h = Effects(nullptr, true);
    return "  (lib_symbols\n"
           "    (symbol \"Device:R\" (pin_numbers hide) (pin_names (offset 0)) (in_bom yes) "
           "(on_board yes)\n"
           "      (property \"Reference\" \"R\" (at 2.032 0 90) " +
           f + ")\n      (property \"Value\" \"R\" (at 0 0 90) " + f +
           ")\n      (property \"Footprint\" \"\" (at -1.778 0 90) " + h +
           ")\n      (property \"Datasheet\" \"~\" (at 0 0 0) " + h +
           ")\n      (property \"ki_description\" \"Resistor\" (at 0 0 0) " + h +
           ")\n      (property \"ki_fp_filters\" \"R_*\" (at 0 0 0) " + h +
           ")\n"
           "      (symbol \"R_0_1\"\n"
           "        (rectangle (start -1.016 -2.54) (end 1.016 2.54) (stroke (width 0.254) "
           "(type default)) (fill (type none))))\n"
           "      (symbol \"R_1_1\"\n"
           "        (pin passive line (at 0 3.81 270) (length 1.27) (name \"~\" " +
           f + ") (number \"1\" " + f +
           "))\n        (pin passive line (at 0 -3.81 90) (length 1.27) (name \"~\" " + f +
           ") (number \"2\" " + f +
           "))))\n"
           "    (symbol \"power:GND\" (power) (pin_names (offset 0)) (in_bom yes) (on_board yes)\n"
           "      (property \"Reference\" \"#PWR\" (at 0 -6.35 0) " +
           h + ")\n      (property \"Value\" \"GND\" (at 0 -3.81 0) " + f +
           ")\n      (property \"Footprint\" \"\" (at 0 0 0) " + h +
           ")\n      (property \"Datasheet\" \"\" (at 0 0 0) " + h +
           ")\n      (property \"ki_description\" \"Power symbol creates a global label with "
           "name \\\"GND\\\" , ground\" (at 0 0 0) " +
           h +
           ")\n"
           "      (symbol \"GND_0_1\"\n"
           "        (polyline (pts (xy 0 0) (xy 0 -1.27) (xy 1.27 -1.27) (xy 0 -2.54) "
           "(xy -1.27 -1.27) (xy 0 -1.27)) (stroke (width 0) (type default)) "
           "(fill (type none))))\n"
           "      (symbol \"GND_1_1\"\n"
           "        (pin power_in line (at 0 0 270) (length 0) hide (name \"GND\" " +
           f + ") (number \"1\" " + f +
           "))))\n"
           "    (symbol \"power:PWR_FLAG\" (power) (pin_numbers hide) (pin_names (offset 0) hide) "
           "(in_bom yes) (on_board yes)\n"
           "      (property \"Reference\" \"#FLG\" (at 0 1.905 0) " +
           h + ")\n      (property \"Value\" \"PWR_FLAG\" (at 0 3.81 0) " + f +
           ")\n      (property \"Footprint\" \"\" (at 0 0 0) " + h +
           ")\n      (property \"Datasheet\" \"~\" (at 0 0 0) " + h +
           ")\n      (property \"ki_description\" \"Special symbol for telling ERC where power "
           "comes from\" (at 0 0 0) " +
           h +
           ")\n"
           "      (symbol \"PWR_FLAG_0_0\"\n"
           "        (pin power_out line (at 0 0 90) (length 0) (name \"pwr\" " +
           f + ") (number \"1\" " + f +
           ")))\n"
           "      (symbol \"PWR_FLAG_0_1\"\n"
           "        (polyline (pts (xy 0 0) (xy 0 1.27) (xy -1.016 1.905) (xy 0 2.54) "
           "(xy 1.016 1.905) (xy 0 1.27)) (stroke (width 0) (type default)) "
           "(fill (type none)))))\n"
           "  )\n";
}

// Random-looking UUIDs (version 4 in form) from a seed: the same pad gives the same file.
class Uuids {
public:
    explicit Uuids(std::uint64_t seed) : FState(seed) {}
    // Two draws give 128 bits. The third group gets a literal 4, and the fourth has its top bits
    // forced to binary 10 (0x8000 with a 0x3fff mask), which gives the version-4 form. The 36
    // characters fit the 40-byte buffer.
    std::string Next() {
        const std::uint64_t hi = Mix(), lo = Mix();
        char text[40];
        std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", unsigned(hi >> 32),
                      unsigned(hi >> 16) & 0xffffu, unsigned(hi) & 0xfffu,
                      0x8000u | (unsigned(lo >> 48) & 0x3fffu),
                      static_cast<unsigned long long>(lo & 0xffffffffffffull));
        return text;
    }

private:
    // Each call moves the state on by a fixed constant and scrambles it, so the same seed always
    // gives the same sequence.
    std::uint64_t Mix() { // splitmix64
        std::uint64_t z = (FState += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::uint64_t FState;
};

// Folds every byte into 64 bits, so pads with different text get different UUID streams under the
// same seed.
std::uint64_t Hash(const std::string &text) { // FNV-1a
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text)
        h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Where a field's text goes beside its symbol.
enum class Fields { Above, Right, Left };

// at is the symbol's centre; its pins lie kPin steps above and below it at angle 0, or left and
// right of it at 90, as the junction count assumes.
struct Symbol {
    const PadPart *part;
    Point at;
    int angle; // 0 upright, 90 along a line
    Fields fields;
};

struct Field {
    std::string name;
    std::string value;
    // A hidden field is written at the symbol's centre, without justification.
    std::optional<Point> at; // none: hidden
};

struct Label {
    const char *text;
    Point at;
    int angle; // 180: the text left of the point, 0: right of it
};

// The drawing: symbols, wires and labels in grid steps from the drawing's corner.
class Sheet {
public:
    // Keeps references only, not copies of the pad or the parts.
    Sheet(const BuiltPad &pad, const std::vector<PadPart> &parts) : FPad(pad), FParts(parts) {}

    void Lay();

    // Filled by Lay, in steps from the input point, with the signal line at y 0.
    std::vector<Symbol> symbols;
    std::vector<std::pair<Point, Point>> wires;
    std::vector<Label> labels;
    // Used only when grounded is set.
    Point ground{0, 0};
    Point flag{0, 0};
    bool grounded = false;

private:
    // A line along which parts sit: the points where something joins it, and the stretches
    // a series part takes in place of wire.
    struct Line {
        int y;
        std::vector<int> points;
        std::vector<std::pair<int, int>> taken;
    };

    // Returns the parts with this position and resistor index, in FParts order. The arms read [0],
    // and [1] for a pair.
    std::vector<const PadPart *> PartsOf(std::size_t position, int resistor) const;
    int SeriesWidth(std::size_t position) const;
    void Vertical(const PadPart *part, int x, int top, int bottom, Fields fields);
    void ShuntArm(std::size_t position, int x, int top, int bottom, std::vector<int> &xs);
    void SeriesArm(std::size_t position, int resistor, int start, Line &line, int inward);
    void Wire(Point a, Point b) { wires.push_back({a, b}); }
    void DrawLine(const Line &line);

    const BuiltPad &FPad;
    const std::vector<PadPart> &FParts;
};

std::vector<const PadPart *> Sheet::PartsOf(std::size_t position, int resistor) const {
    std::vector<const PadPart *> out;
    for (const PadPart &p : FParts) {
        if (p.position == position && p.resistor == resistor)
            out.push_back(&p);
    }
    return out;
}

int Sheet::SeriesWidth(std::size_t position) const {
    // A series pair gets 4*kPin+2+2*kPin = 20 steps along the line; a single part or a parallel
    // pair gets 2*kPin = 6.
    return FPad.positions[position].mode == PartsMode::Series ? 4 * kPin + 2 + 2 * kPin : 2 * kPin;
}

// One part upright between two heights, wired to both.
void Sheet::Vertical(const PadPart *part, int x, int top, int bottom, Fields fields) {
    // Integer middle. With top 0 and bottom 24 the middle is 12, the part spans 9 to 15, and wires
    // run 0–9 and 15–24.
    const int middle = (top + bottom) / 2;
    symbols.push_back({part, {x, middle}, 0, fields});
    Wire({x, top}, {x, middle - kPin});
    Wire({x, middle + kPin}, {x, bottom});
}

// A shunt arm from the signal line down to the return line: one part; a series pair one above
// the other; a parallel pair side by side. `xs` gets where it joins the lines.
void Sheet::ShuntArm(std::size_t position, int x, int top, int bottom, std::vector<int> &xs) {
    const std::vector<const PadPart *> parts = PartsOf(position, 0);
    switch (FPad.positions[position].mode) {
    case PartsMode::Single:
        Vertical(parts[0], x, top, bottom, Fields::Right);
        xs.push_back(x);
        break;
    case PartsMode::Series: {
        // With top 0 and bottom 24: the upper part is centred at (0+11)/2 = 5 and the lower at
        // (13+24)/2 = 18, and a short wire bridges 11 to 13.
        const int middle = (top + bottom) / 2;
        Vertical(parts[0], x, top, middle - 1, Fields::Right);
        Vertical(parts[1], x, middle + 1, bottom, Fields::Right);
        Wire({x, middle - 1}, {x, middle + 1});
        xs.push_back(x);
        break;
    }
    // The second part stands kSide steps to the right, and both of its x values join both lines.
    case PartsMode::Parallel:
        Vertical(parts[0], x, top, bottom, Fields::Left);
        Vertical(parts[1], x + kSide, top, bottom, Fields::Right);
        xs.push_back(x);
        xs.push_back(x + kSide);
        break;
    }
}

// A series arm along a line from `start`: one part; a series pair in a row; a parallel pair
// with its second part `kTwin` steps off the line, towards `inward`.
void Sheet::SeriesArm(std::size_t position, int resistor, int start, Line &line, int inward) {
    const std::vector<const PadPart *> parts = PartsOf(position, resistor);
    const int y = line.y;
    // Each part is drawn turned 90° and centred kPin after from. Only a part lying on the line
    // itself adds points and a taken stretch, so DrawLine leaves the gap under it without wire.
    const auto lay = [&](const PadPart *part, int from, int at_y) {
        symbols.push_back({part, {from + kPin, at_y}, 90, Fields::Above});
        if (at_y == y) {
            line.points.push_back(from);
            line.points.push_back(from + 2 * kPin);
            line.taken.push_back({from, from + 2 * kPin});
        }
    };
    switch (FPad.positions[position].mode) {
    case PartsMode::Single:
        lay(parts[0], start, y);
        break;
    case PartsMode::Series:
        lay(parts[0], start, y);
        // The first part spans start to start+6 and the second spans start+8 to start+14. The
        // 2-step gap between them is not taken, so it gets wire.
        lay(parts[1], start + 2 * kPin + 2, y);
        break;
    case PartsMode::Parallel:
        lay(parts[0], start, y);
        // inward +1 puts the twin 8 steps below the top line; -1 puts it 8 above the bottom line
        // or above the bridge. The two vertical wires join the twin's ends to the line.
        lay(parts[1], start, y + inward * kTwin);
        Wire({start, y}, {start, y + inward * kTwin});
        Wire({start + 2 * kPin, y}, {start + 2 * kPin, y + inward * kTwin});
        break;
    }
}

// Wire between neighbouring points, except where a part stands.
void Sheet::DrawLine(const Line &line) {
    // Sorted and deduplicated. A gap is skipped only when a single taken stretch covers it: with
    // points 0, 6, 12 and taken (6, 12), only 0–6 gets wire.
    std::vector<int> p = line.points;
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        const bool part = std::any_of(line.taken.begin(), line.taken.end(), [&](auto t) {
            return t.first <= p[i] && p[i + 1] <= t.second;
        });
        if (!part)
            Wire({p[i], line.y}, {p[i + 1], line.y});
    }
}

// Walks the arms left to right. x is the rightmost point used so far, and each arm starts kGap
// steps after it.
void Sheet::Lay() {
    const Shape shape = ShapeOf(FPad.topology, FPad.z1, FPad.z2);
    // Point 0 is the input on the top line. The bottom line gets it only when balanced, because an
    // unbalanced bottom line is later rebuilt from the ground points.
    Line top{0, {0}, {}}, bottom{kDrop, {}, {}}, bridge{kBridge, {}, {}};
    if (shape.balanced)
        bottom.points.push_back(0);
    std::vector<int> grounds;
    int x = 0, firstSeries = -1, lastSeries = -1;
    for (std::size_t k = 0; k < shape.count; ++k) {
        const Arm &arm = shape.arms[k];
        switch (arm.kind) {
        case ArmKind::Shunt: {
            std::vector<int> xs;
            ShuntArm(arm.position, x + kGap, top.y, bottom.y, xs);
            for (int at : xs) {
                top.points.push_back(at);
                (shape.balanced ? bottom.points : grounds).push_back(at);
            }
            // For a parallel pair this is the second part's x, so the next arm starts kGap after
            // it.
            x = xs.back();
            break;
        }
        case ArmKind::Series: {
            const int start = x + kGap;
            SeriesArm(arm.position, 0, start, top, 1);
            if (shape.balanced)
                SeriesArm(arm.position, 1, start, bottom, -1);
            if (firstSeries < 0)
                firstSeries = start;
            x = lastSeries = start + SeriesWidth(arm.position);
            break;
        }
        }
    }
    // The output point, kGap after the last arm; the top line, and the bottom line when balanced,
    // end here.
    const int end = x + kGap;
    top.points.push_back(end);
    if (shape.balanced)
        bottom.points.push_back(end);

    // The bridge leaves the line ahead of the first series part and rejoins it after the last.
    if (shape.bridge) {
        // Starts kGap/2 = 3 steps before the first series part and ends 3 after the last. If one
        // series part starts at 6 and the last ends at 12, from is 3, to is 15, and a 6-step
        // bridge arm starts at (3+15-6)/2 = 6, centred.
        const int from = firstSeries - kGap / 2, to = lastSeries + kGap / 2;
        top.points.push_back(from);
        top.points.push_back(to);
        Wire({from, top.y}, {from, bridge.y});
        Wire({to, top.y}, {to, bridge.y});
        bridge.points = {from, to};
        const int width = SeriesWidth(*shape.bridge);
        SeriesArm(*shape.bridge, 0, (from + to - width) / 2, bridge, -1);
        DrawLine(bridge);
    }

    // An unbalanced pad's return is ground: its symbol in the middle, the flag beside it.
    if (!shape.balanced) {
        grounded = true;
        // The ground sits at the middle of the return line and the flag 4 steps to its right. Both
        // become points, so the wire runs through them and the shunt feet.
        ground = {end / 2, bottom.y};
        flag = {end / 2 + kSide, bottom.y};
        grounds.push_back(ground.x);
        grounds.push_back(flag.x);
        bottom.points = grounds;
    }
    DrawLine(top);
    DrawLine(bottom);

    if (shape.balanced) {
        // Angle 180 puts the text left of the input point; angle 0 puts it right of the output
        // point.
        labels = {{"IN+", {0, top.y}, 180},
                  {"IN-", {0, bottom.y}, 180},
                  {"OUT+", {end, top.y}, 0},
                  {"OUT-", {end, bottom.y}, 0}};
    } else {
        labels = {{"IN", {0, top.y}, 180}, {"OUT", {end, top.y}, 0}};
    }
}

// Moves a layout point to its place on the sheet.
Point Shifted(Point p) {
    return {p.x + kLeft, p.y + kTop};
}

} // namespace

std::string KicadSchematic(const BuiltPad &pad, const PartFields &kind, const std::string &title,
                           std::uint64_t seed) {
    const std::vector<PadPart> parts = PadParts(pad);
    const std::string heading = title.empty() ? PadTitleAscii(pad) : title;
    const std::string partsLine = PadPartsAscii(pad);
    // The hash covers the heading, the parts line and the kind text. Changing any of them, or the
    // seed, changes every UUID in the file.
    Uuids uuid(seed ^ Hash(heading + "\n" + partsLine + "\n" +
                           PartsKindAscii(kind.case_size, pad.parasitics != Parasitics{})));
    // Drawn first; every symbol's instance path refers to it.
    const std::string root = uuid.Next();

    Sheet sheet(pad, parts);
    sheet.Lay();

    std::string out = "(kicad_sch (version 20230121) (generator padcalc)\n\n  (uuid " + root +
                      ")\n\n  (paper \"A4\")\n\n  (title_block\n    (title " + Quoted(heading) +
                      ")\n    (comment 1 " + Quoted(partsLine) + ")\n    (comment 2 " +
                      Quoted(std::string("padcalc ") + PADCALC_VERSION + ", " +
                             PartsKindAscii(kind.case_size, pad.parasitics != Parasitics{})) +
                      ")\n  )\n\n" + LibrarySymbols() + "\n";

    // Junctions where three or more wire ends and pins meet.
    std::map<Point, int> ends;
    // Each wire adds one to the count at both of its ends.
    for (const auto &[a, b] : sheet.wires) {
        ++ends[a];
        ++ends[b];
    }
    for (const Symbol &s : sheet.symbols) {
        // Pin ends are kPin steps from the centre: above and below when upright, left and right
        // when along a line.
        const Point a = s.angle == 0 ? Point{s.at.x, s.at.y - kPin} : Point{s.at.x - kPin, s.at.y};
        const Point b = s.angle == 0 ? Point{s.at.x, s.at.y + kPin} : Point{s.at.x + kPin, s.at.y};
        ++ends[a];
        ++ends[b];
    }
    if (sheet.grounded) {
        ++ends[sheet.ground];
        ++ends[sheet.flag];
    }
    // The map runs in Point order, which fixes the order of junctions and the UUIDs they draw.
    // Three ends meet where a shunt joins the line: the wire from the left, the wire to the right
    // and the wire down.
    for (const auto &[at, count] : ends) {
        if (count >= 3)
            out += "  (junction (at " + Xy(Shifted(at)) + ") (diameter 0) (color 0 0 0 0) (uuid " +
                   uuid.Next() + "))\n";
    }
    for (const auto &[a, b] : sheet.wires) {
        out += "  (wire (pts (xy " + Xy(Shifted(a)) + ") (xy " + Xy(Shifted(b)) +
               ")) (stroke (width 0) (type default)) (uuid " + uuid.Next() + "))\n";
    }
    // Global labels, so that the ports join a design by name from any sheet.
    for (const Label &l : sheet.labels) {
        // An input label's text is justified right so that it extends left, away from the drawing;
        // an output label's text is justified left.
        out += "  (global_label " + Quoted(l.text) + " (shape " +
               (l.angle == 180 ? "input" : "output") + ") " + At(Shifted(l.at), l.angle) + " " +
               Effects(l.angle == 180 ? "right" : "left", false) + " (uuid " + uuid.Next() + "))\n";
    }

    // A placed symbol: its fields, its pins, and its reference on this sheet. KiCad turns a
    // field with its symbol: along a line (90) it takes 90 to read across the page, and upside
    // down (180) it reads as it should with its justification the other way round.
    const auto place = [&](const char *lib_id, const std::string &reference, Point at, int angle,
                           const std::vector<Field> &fields, std::string justify, int pins) {
        // Turned upside down, left and right swap so the text still lies on the intended side.
        if (angle == 180)
            justify = justify == "left" ? "right" : justify == "right" ? "left" : justify;
        std::string s =
            "\n  (symbol (lib_id \"" + std::string(lib_id) + "\") " + At(Shifted(at), angle) +
            " (unit 1)\n    (in_bom yes) (on_board yes) (dnp no)\n    (uuid " + uuid.Next() + ")\n";
        for (const Field &f : fields) {
            // A hidden field sits at the symbol's centre; fields of a symbol at 90° take 90, and
            // all others take 0.
            s += "    (property " + Quoted(f.name) + " " + Quoted(f.value) + " " +
                 At(Shifted(f.at.value_or(at)), angle == 90 ? 90 : 0) + "\n      " +
                 Effects(f.at ? justify.c_str() : nullptr, !f.at) + ")\n";
        }
        // Each pin gets its own UUID, drawn in pin order.
        for (int pin = 1; pin <= pins; ++pin)
            s += "    (pin \"" + std::to_string(pin) + "\" (uuid " + uuid.Next() + "))\n";
        // Gives the reference under the root sheet's path.
        s += "    (instances\n      (project \"" + std::string(kSuggestedStem) +
             "\"\n        (path \"/" + root + "\"\n          (reference " + Quoted(reference) +
             ") (unit 1)\n        )\n      )\n    )\n  )\n";
        return s;
    };

    // Without a case size the parts are ideal, and the footprint is left empty.
    const std::string footprint = kind.case_size ? KicadFootprint(*kind.case_size) : "";
    const std::string tolerance = ToleranceText(kind.tolerance_pct);
    const std::string series = kind.series ? SeriesName(*kind.series) : "";
    for (const Symbol &s : sheet.symbols) {
        Point ref, value;
        std::string justify;
        // Above: the reference 2 steps above the part along the line and the value 2 below. Right
        // and Left: 2 steps to the side, 1 up or down, justified away from the part.
        switch (s.fields) {
        case Fields::Above:
            ref = {s.at.x, s.at.y - 2};
            value = {s.at.x, s.at.y + 2};
            break;
        case Fields::Right:
            ref = {s.at.x + 2, s.at.y - 1};
            value = {s.at.x + 2, s.at.y + 1};
            justify = "left";
            break;
        case Fields::Left:
            ref = {s.at.x - 2, s.at.y - 1};
            value = {s.at.x - 2, s.at.y + 1};
            justify = "right";
            break;
        }
        out += place("Device:R", s.part->reference, s.at, s.angle,
                     {{"Reference", s.part->reference, ref},
                      {"Value", KicadValue(s.part->ohms), value},
                      {"Footprint", footprint, {}},
                      {"Datasheet", "~", {}},
                      {"Tolerance", tolerance, {}},
                      {"Series", series, {}}},
                     justify, 2);
    }
    if (sheet.grounded) {
        const Point g = sheet.ground, f = sheet.flag;
        // The ground's value shows 4 steps below it; its reference stays hidden.
        out += place("power:GND", "#PWR01", g, 0,
                     {{"Reference", "#PWR01", {}},
                      {"Value", "GND", Point{g.x, g.y + 4}},
                      {"Footprint", "", {}},
                      {"Datasheet", "", {}}},
                     "", 1);
        // The flag hangs below the line, beside the ground.
        out += place("power:PWR_FLAG", "#FLG01", f, 180,
                     {{"Reference", "#FLG01", {}},
                      {"Value", "PWR_FLAG", Point{f.x + 1, f.y + 2}},
                      {"Footprint", "", {}},
                      {"Datasheet", "~", {}}},
                     "left", 1);
    }
    // Closes the file with the single root sheet's instance.
    out += "\n  (sheet_instances\n    (path \"/\" (page \"1\"))\n  )\n)\n";
    return out;
}
