#pragma once

// The pad topologies: one description of each, which the search, the network model, the
// window, its drawing and the command line all read instead of knowing any pad by name.
//
// Plain C++, no Qt. Resistances in ohms, losses in dB as positive numbers.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The one list of topologies, in the order they are offered. Each is described in
// topology.cpp (Describe); every decision over topologies is a switch that names each of
// them, so a new entry fails the build wherever it is not yet handled.
#define PADCALC_TOPOLOGIES(X)                                                                      \
    X(Pi)                                                                                          \
    X(T)                                                                                           \
    X(BridgedT)                                                                                    \
    X(H)                                                                                           \
    X(O)                                                                                           \
    X(MinLoss)

enum class Topology {
#define PADCALC_TOPOLOGY_ENUM(id) id,
    PADCALC_TOPOLOGIES(PADCALC_TOPOLOGY_ENUM)
#undef PADCALC_TOPOLOGY_ENUM
};

constexpr Topology kAllTopologies[] = {
#define PADCALC_TOPOLOGY_ENTRY(id) Topology::id,
    PADCALC_TOPOLOGIES(PADCALC_TOPOLOGY_ENTRY)
#undef PADCALC_TOPOLOGY_ENTRY
};
constexpr std::size_t kTopologyCount = sizeof kAllTopologies / sizeof kAllTopologies[0];

// The most positions any pad has.
constexpr std::size_t kMaxPositions = 4;

// What a position does: in line with the signal, across it, or across the whole pad.
enum class Role { Series, Shunt, Bridge };
// Where it sits, input to output; or, in a pad whose circuit turns with the impedances, on the
// side of the higher or the lower one.
enum class Side { Input, Middle, Output, HighZ, LowZ };

// "series", "shunt", "bridge"; "input", "middle", "output", "high", "low".
const char *RoleName(Role role);
const char *SideName(Side side);

struct PositionInfo {
    const char *name; // "R1": the window, the command line and the JSON use it
    Role role;
    Side side;
    // Physical resistors the position stands for, each built from the same parts: 2 where a
    // balanced pad has one in each line.
    int resistors;
    // The position that takes its place when the pad is turned end for end (its own index in
    // the middle). A symmetric search gives both the same value.
    std::size_t mirror;
};

// Which pairs of source and load impedance a topology is designed for.
enum class Impedances { Any, EqualOnly, UnequalOnly };

struct TopologyInfo {
    Topology topology;
    const char *id;     // "Pi", as in the list: names the window's widgets for it
    const char *word;   // "pi"
    const char *title;  // "π"
    const char *button; // "minimum loss": the window's radio button, in English
    Impedances impedances;
    bool fixed_loss;   // the impedances set the loss: none is asked for
    bool balanced;     // two lines, no ground
    std::size_t count; // positions
    std::array<PositionInfo, kMaxPositions> positions;
};

const TopologyInfo &Describe(Topology topology);
// Whether the topology is designed for these impedances (EqualOnly, UnequalOnly).
bool AdmitsImpedances(const TopologyInfo &info, double z1, double z2);
// The command-line word, in any case.
std::optional<Topology> TopologyFromWord(std::string_view word);

// The first position with this role, in position order; count when there is none.
std::size_t FirstPositionOf(const TopologyInfo &info, Role role);

// The circuit, as the network model and the drawing read it: arms from input to output, each
// a series or a shunt element of one position; and a position bridging the whole cascade, if
// there is one. In a balanced pad each series arm has one resistor in each line and each shunt
// arm lies across the lines.
enum class ArmKind { Series, Shunt };

struct Arm {
    ArmKind kind;
    std::size_t position;
};

struct Shape {
    std::array<Arm, kMaxPositions> arms{};
    std::size_t count = 0;
    std::optional<std::size_t> bridge;
    bool balanced = false;
};

Shape ShapeOf(Topology topology, double z1, double z2);

// A value per position, in position order; positions past the topology's count are 0.
using PadValues = std::array<double, kMaxPositions>;

// The least loss of a pad matched to both z1 and z2: 20 log10(√r + √(r − 1)), r the ratio of
// the higher impedance to the lower; 0 between equal impedances. The minimum-loss pad has it.
double MinimumLossDb(double z1, double z2);

// The ideal value of every physical resistor of a pad that matches a source of z1 and a load
// of z2 at both ports with the given loss (a minimum-loss pad ignores it). Nothing where no
// such pad exists (impedances the topology is not for, a loss below MinimumLossDb) or the
// arithmetic fails (a voltage ratio that rounds to 1, a value beyond the range of a double).
// Between equal impedances the pi and T values are the checked closed forms of calcu.h, bit
// for bit, and the H and O values their halves.
std::optional<PadValues> DesignPad(Topology topology, double z1, double z2, double loss_db);

// The losses from lo to hi at which every ideal value lies within 1 Ω..10 MΩ, found on the
// design functions themselves; lo > hi when there are none.
struct LossSpan {
    double lo;
    double hi;
};

// Where one position's ideal value stays within 1 Ω..10 MΩ, and which bound ends it on
// either side: whether below lo it would be above 10 MΩ (else below 1 Ω), and above hi.
struct PositionSpan {
    LossSpan span;
    bool above_below_lo;
    bool above_above_hi;
};

PositionSpan PositionLossSpan(Topology topology, double z1, double z2, std::size_t position);
LossSpan FittingLosses(Topology topology, double z1, double z2);
