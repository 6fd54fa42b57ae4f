// The Touchstone reader for scripts: reads FILE and prints the network, every number in full,
//     ok R1 R2 N
//     f re(S11) im(S11) re(S21) im(S21) re(S12) im(S12) re(S22) im(S22)    (N rows)
// or "error LINE MESSAGE" and exit status 1.
#include "calc/touchstone.h"

#include <cstdio>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: touchstone_probe FILE\n");
        return 2;
    }
    const TouchstoneRead r = ReadTouchstoneFile(argv[1]);
    if (!r.ok()) {
        std::printf("error %zu %s\n", r.error.line, r.error.message.c_str());
        return 1;
    }
    const Network &n = *r.network;
    std::printf("ok %.17g %.17g %zu\n", n.reference_ohms[0], n.reference_ohms[1], n.data.size());
    for (const SParameters &s : n.data) {
        std::printf("%.17g", s.f_hz);
        for (const Complex &x : {s.s11, s.s21, s.s12, s.s22})
            std::printf(" %.17g %.17g", x.real(), x.imag());
        std::printf("\n");
    }
    return 0;
}
