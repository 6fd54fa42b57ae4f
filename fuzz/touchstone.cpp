// The Touchstone reader on arbitrary bytes, as text and under a file's name (the first byte's
// low bits pick .s2p, .s1p, .S3P or none). It returns a network or an error, never both: the
// error's message is one line that names its line where it has one, and that line is in the
// text; the network's frequencies are finite, from 0 to 1 THz and strictly increasing, its
// S-parameters finite, its references finite and above 0; padcalc's writer writes it again and
// the reader reads that back to the bit. The same bytes as a case file: a case within the
// limits or an error with its line.
#include "calc/touchstone.h"
#include "calc/casefile.h"
#include "calc/rfexport.h"
#include "fuzz/fuzzcheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool Finite(const Complex &x) {
    return std::isfinite(x.real()) && std::isfinite(x.imag());
}

void CheckError(const std::string &message, std::size_t line, std::string_view text) {
    FUZZ_CHECK(!message.empty(), "an error without a message");
    FUZZ_CHECK(message.find('\n') == std::string::npos, "a message of two lines: %s",
               message.c_str());
    const std::size_t lines = std::size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    FUZZ_CHECK(line <= lines, "line %zu of %zu", line, lines);
    if (line)
        FUZZ_CHECK(message.rfind("line " + std::to_string(line) + ": ", 0) == 0,
                   "the message does not name line %zu: %s", line, message.c_str());
}

void CheckNetwork(const Network &net) {
    FUZZ_CHECK(!net.data.empty(), "a network without frequencies");
    for (double r : net.reference_ohms)
        FUZZ_CHECK(std::isfinite(r) && r > 0.0, "a reference of %g", r);
    double last = -1.0;
    for (const SParameters &s : net.data) {
        FUZZ_CHECK(std::isfinite(s.f_hz) && s.f_hz >= 0.0 && s.f_hz <= kMaxFrequencyHz,
                   "a frequency of %g", s.f_hz);
        FUZZ_CHECK(s.f_hz > last, "%g after %g", s.f_hz, last);
        last = s.f_hz;
        FUZZ_CHECK(Finite(s.s11) && Finite(s.s21) && Finite(s.s12) && Finite(s.s22),
                   "an S-parameter at %g is not finite", s.f_hz);
    }
}

// padcalc's own file of the network reads back as the same network.
void CheckWrittenAgain(const Network &net) {
    BuiltPad pad;
    pad.z1 = net.reference_ohms[0];
    pad.z2 = net.reference_ohms[1];
    const std::string text = TouchstoneText(pad, net.data, "fuzz");
    const TouchstoneRead again = ReadTouchstone(text);
    FUZZ_CHECK(again.ok(), "padcalc's file of it is refused: %s", again.error.message.c_str());
    FUZZ_CHECK(again.network->reference_ohms == net.reference_ohms, "other references");
    FUZZ_CHECK(again.network->data.size() == net.data.size(), "%zu frequencies for %zu",
               again.network->data.size(), net.data.size());
    for (std::size_t k = 0; k < net.data.size(); ++k) {
        const SParameters &a = net.data[k], &b = again.network->data[k];
        FUZZ_CHECK(a.f_hz == b.f_hz && a.s11 == b.s11 && a.s21 == b.s21 && a.s12 == b.s12 &&
                       a.s22 == b.s22,
                   "frequency %zu does not read back", k);
    }
}

void CheckCaseFile(std::string_view text) {
    const CaseFileRead r = ReadCaseFile(text);
    if (!r.ok()) {
        CheckError(r.message, r.line, text);
        return;
    }
    const Parasitics &p = r.value->parasitics;
    FUZZ_CHECK(p.ls_h >= 0.0 && p.ls_h <= kMaxLsH, "Ls %g", p.ls_h);
    FUZZ_CHECK(p.cp_f >= 0.0 && p.cp_f <= kMaxCapacitanceF, "Cp %g", p.cp_f);
    FUZZ_CHECK(p.cg_f >= 0.0 && p.cg_f <= kMaxCapacitanceF, "Cg %g", p.cg_f);
    const CaseFileRead again = ReadCaseFile(CaseFileText(*r.value));
    FUZZ_CHECK(again.ok(), "the case file's own text is refused: %s", again.message.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const char *const names[] = {"", "pad.s2p", "pad.s1p", "DUT.S3P"};
    const std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);
    const TouchstoneRead r = ReadTouchstone(text, {}, names[data[0] & 3]);
    if (r.ok()) {
        FUZZ_CHECK(r.error.problem == TouchstoneProblem::None && r.error.message.empty(),
                   "a network beside an error: %s", r.error.message.c_str());
        CheckNetwork(*r.network);
        CheckWrittenAgain(*r.network);
    } else {
        FUZZ_CHECK(r.error.problem != TouchstoneProblem::None, "an error without a problem");
        CheckError(r.error.message, r.error.line, text);
    }
    CheckCaseFile(text);
    return 0;
}
