#pragma once

// A measured two-port read from a Touchstone file: versions 1.0 and 1.1 (one reference, or one
// per port on the option line), 2.0 and 2.1, as network analysers, ngspice and padcalc write
// them. S-parameters are taken as they are; Y and Z are turned into S on the file's references.
// A file that is not right is refused whole, with one message that names its line.
//
// Plain C++, no Qt. SI units.

#include "calc/padtext.h"
#include "calc/rfmodel.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A larger file is refused before it is read.
constexpr std::uintmax_t kMaxTouchstoneBytes = 100'000'000; // 100 MB

enum class TouchstoneParameter { S, Y, Z };
enum class TouchstoneFormat { RI, MA, DB };

struct Network {
    // Frequencies strictly increasing, from 0 to kMaxFrequencyHz; every value finite.
    std::vector<SParameters> data;
    // The real reference impedance of each port, in ohms, on which `data` holds.
    std::array<double, 2> reference_ohms{50.0, 50.0};
    // What the file held, for a status line: "1" (no [Version] line), "2.0" or "2.1"; its
    // parameters and their format.
    std::string version = "1";
    TouchstoneParameter parameter = TouchstoneParameter::S;
    TouchstoneFormat format = TouchstoneFormat::MA;
};

enum class TouchstoneProblem {
    None,
    CannotRead,         // the file does not open or read
    TooLarge,           // over kMaxTouchstoneBytes
    Binary,             // a NUL or a control character: not a text file
    NotTwoPort,         // [Number of Ports], the name's .sNp or the rows say another count
    NoOptionLine,       // data (or the end) before any "# ..." line
    BadOptionLine,      // a word the option line does not take, a bad reference
    NotANumber,         // a word where a number belongs, or a number that is not finite
    ShortRow,           // a frequency's row ends before its values do
    LongRow,            // more numbers on a line than its row takes
    BadFrequency,       // negative, or above kMaxFrequencyHz
    FrequencyNotRising, // not above the frequency before it
    BadValue,           // a value too large for a double once converted
    NoSParameters,      // Y or Z whose S-parameters do not exist (Z + R singular)
    BadKeyword,         // unknown, misplaced, repeated, or with a bad argument
    MissingKeyword,     // a keyword version 2 needs
    WrongCount,         // not as many frequencies as [Number of Frequencies] says
    NoData,             // no frequency at all
};

struct TouchstoneError {
    TouchstoneProblem problem = TouchstoneProblem::None;
    std::size_t line = 0; // 1-based; 0 where the file as a whole is wrong
    // The whole message, "line 12: ..." where there is a line, in the reader's language.
    std::string message;
};

struct TouchstoneRead {
    std::optional<Network> network; // nothing where the file is refused
    TouchstoneError error;
    bool ok() const { return network.has_value(); }
};

// "S", "Y", "Z"; "RI", "MA", "DB": as the option line writes them.
const char *ParameterName(TouchstoneParameter parameter);
const char *FormatName(TouchstoneFormat format);

// "201 frequencies from 1 MHz to 6 GHz on 50 Ω and 75 Ω (Touchstone 2.0, Z-parameters in DB)",
// for a status line.
std::string DescribeNetwork(const Network &network, const Translate &translate = {});

// `name` is the file's name where there is one: a version 1 file's ending (.s1p, .s3p) says
// how many ports it has. Text already in memory is read whatever its size.
TouchstoneRead ReadTouchstone(std::string_view text, const Translate &translate = {},
                              std::string_view name = {});
// From a stream, refused once it holds more than max_bytes.
TouchstoneRead ReadTouchstoneStream(std::istream &in, const Translate &translate = {},
                                    std::string_view name = {},
                                    std::uintmax_t max_bytes = kMaxTouchstoneBytes);
// From a file; a file larger than kMaxTouchstoneBytes is refused before it is read.
TouchstoneRead ReadTouchstoneFile(const std::string &path, const Translate &translate = {});
