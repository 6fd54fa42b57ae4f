// The case file: written and read back, the reader's leniencies, and every bad file refused
// with its line.
#include "calc/casefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

// Covers a plain name, a name with non-ASCII letters, a dash and a '#' that must stay part of the
// name, and an empty name; the largest inductance and capacitance allowed are also written and
// read back.
TEST(CaseFile, WrittenAndReadBack) {
    const CaseFile cases[] = {
        {"my board, 0402", {0.55e-9, 0.035e-12, 0.07e-12}},
        {"Platine 0603 – grün = gut # nicht kommentiert", {1e-10, 0.0, kMaxCapacitanceF}},
        {"", {kMaxLsH, 1.234567890123e-13, 3e-15}},
    };
    for (const CaseFile &c : cases) {
        const std::string text = CaseFileText(c);
        const CaseFileRead r = ReadCaseFile(text);
        ASSERT_TRUE(r.ok()) << r.message << "\n" << text;
        EXPECT_EQ(r.value->name, c.name);
        // The tolerance is relative, so the cp_f of 0.0 in the second case must come back as
        // exactly zero.
        EXPECT_NEAR(r.value->parasitics.ls_h, c.parasitics.ls_h, 1e-14 * c.parasitics.ls_h);
        EXPECT_NEAR(r.value->parasitics.cp_f, c.parasitics.cp_f, 1e-14 * c.parasitics.cp_f);
        EXPECT_NEAR(r.value->parasitics.cg_f, c.parasitics.cg_f, 1e-14 * c.parasitics.cg_f);
    }
    // The units in the keys, numbers a person reads.
    EXPECT_NE(CaseFileText(cases[0]).find("\nname = my board, 0402\nls_nh = 0.55\n"),
              std::string::npos)
        << CaseFileText(cases[0]);
    // A name stays on its line.
    const CaseFileRead broken = ReadCaseFile(CaseFileText({"two\nlines\r", {}}));
    ASSERT_TRUE(broken.ok()) << broken.message;
    // The line break turns into a space and the trailing carriage return is dropped, so the name
    // still occupies a single line of the file.
    EXPECT_EQ(broken.value->name, "two lines");
}

TEST(CaseFile, ReadAsPeopleEditIt) {
    // Carriage-return line ends, blank lines, leading blanks and tabs, spaces around '=', a plus
    // sign, a leading decimal point and keys out of order are all accepted; the commented-out name
    // line is ignored, so the name stays empty.
    const CaseFileRead r = ReadCaseFile("\xEF\xBB\xBF# mine\r\n\r\n  cg_pf=0.07\r\n"
                                        "\tls_nh   =  +5.5e-1 \r\n# name = not this\r\n"
                                        "cp_pf = .035\r\n");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.value->name, "");
    EXPECT_DOUBLE_EQ(r.value->parasitics.ls_h, 0.55e-9);
    EXPECT_DOUBLE_EQ(r.value->parasitics.cp_f, 0.035e-12);
    EXPECT_DOUBLE_EQ(r.value->parasitics.cg_f, 0.07e-12);
}

TEST(CaseFile, BadFilesRefusedWithTheirLine) {
    struct Case {
        const char *what;
        std::string text;
        std::size_t line;
    };
    const std::string good = "ls_nh = 0.5\ncp_pf = 0.03\ncg_pf = 0.04\n";
    const Case cases[] = {
        {"a line without =", "name = x\nls_nh 0.5\n", 2},
        {"an unknown key", "# x\nls_uh = 0.5\n", 2},
        {"a key in capitals", "LS_NH = 0.5\n", 1},
        {"a key twice", good + "ls_nh = 0.6\n", 4},
        {"a name twice", "name = a\n" + good + "name = b\n", 5},
        {"a word where a number belongs", "ls_nh = 0.5 nH\n", 1},
        {"an empty value", "cp_pf =\n", 1},
        {"a decimal comma", "cg_pf = 0,04\n", 1},
        {"a negative value", "ls_nh = 0.5\ncp_pf = -0.01\n", 2},
        {"Ls above 100 nH", "ls_nh = 100.5\n", 1},
        {"Cg above 100 pF", "ls_nh = 1\ncp_pf = 1\ncg_pf = 1e3\n", 3},
        {"not a number at all", "ls_nh = nan\n", 1},
        {"no cg_pf", "ls_nh = 0.5\ncp_pf = 0.03\n", 0},
        {"an empty file", "", 0},
        {"a Touchstone file", "! padcalc\n# Hz S RI R 50\n", 1},
        {"binary data", std::string("ls_nh = 0.5\n\x01\x02\0", 15), 2},
        {"over 64 kB", std::string(70000, '#'), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CaseFileRead r = ReadCaseFile(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.line, c.line) << r.message;
        if (c.line) {
            // With position 0, rfind only tests whether the message starts with the "line N: "
            // prefix.
            EXPECT_EQ(r.message.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << r.message;
        }
        EXPECT_GT(r.message.size(), 10u);
    }
    EXPECT_EQ(ReadCaseFile("ls_nh = 100.5\n").message,
              "line 1: ls_nh = 100.5: it must lie within 0 to 100 nH");
    EXPECT_EQ(ReadCaseFile("ls_nh = 0.5\ncp_pf = 0.03\n").message,
              "the case file gives no cg_pf (pF)");
}

TEST(CaseFile, FromAPath) {
    // The process id in the file name keeps two concurrent test runs from sharing the file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("padcalc_case_" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    const CaseFile c{"my board, 0402", {0.55e-9, 0.035e-12, 0.07e-12}};
    std::ofstream(path) << CaseFileText(c);
    const CaseFileRead r = ReadCaseFileFrom(path);
    // Removed right after reading, so the second read targets a path that no longer exists, and
    // its message must name that path.
    std::filesystem::remove(path);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.value->name, c.name);
    const CaseFileRead missing = ReadCaseFileFrom(path);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.message.find(path), std::string::npos) << missing.message;
}

} // namespace
