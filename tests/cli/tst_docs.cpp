// The README and both manual pages name every topology and every case size of the engine's
// lists, and no other: a new one cannot go stale there unnoticed.
#include "calc/rfmodel.h"
#include "calc/topology.h"
#include "tests/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const std::string &name) {
    const std::string text = ReadText(std::string(PADCALC_SOURCE_DIR) + "/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

// "bridged-T" as roff writes it: "bridged\-T"; π as \(*p.
std::string Roff(std::string text) {
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 2))
        text.insert(at, "\\");
    const std::string pi = "π";
    for (std::size_t at = text.find(pi); at != std::string::npos; at = text.find(pi, at))
        text.replace(at, pi.size(), "\\(*p");
    return text;
}

// "a, b and c" or "a, b or c".
std::string Listed(const std::vector<std::string> &items, const std::string &last_joint) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? last_joint : ", ") + items[i];
    return text;
}

std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (Topology t : kAllTopologies)
        titles.push_back(Describe(t).title);
    return titles;
}

std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (CaseSize size : kAllCaseSizes)
        names.push_back(DescribeCase(size).name);
    return names;
}

// The first cells of the Markdown table that follows a heading, "minimum loss" read as
// "minimum-loss".
std::set<std::string> FirstColumn(const std::string &markdown, const std::string &heading) {
    std::set<std::string> cells;
    const std::vector<std::string> lines = Lines(markdown);
    auto line = std::find(lines.begin(), lines.end(), heading);
    EXPECT_NE(line, lines.end()) << heading;
    for (; line != lines.end() && (cells.empty() || line->rfind("| ", 0) == 0); ++line) {
        if (line->rfind("| ", 0) != 0 || line->rfind("| ---", 0) == 0)
            continue;
        std::string cell = line->substr(2, line->find(" |", 2) - 2);
        std::replace(cell.begin(), cell.end(), ' ', '-');
        cells.insert(cell);
    }
    return cells;
}

std::set<std::string> Set(const std::vector<std::string> &items) {
    return {items.begin(), items.end()};
}

TEST(Docs, TheReadmeTablesHaveARowForEachAndNoOther) {
    const std::string readme = ReadFile("README.md");
    std::set<std::string> pads = FirstColumn(readme, "### The pads");
    pads.erase("pad"); // the heading row
    EXPECT_EQ(pads, Set(Titles()));
    std::set<std::string> cases = FirstColumn(readme, "### At radio frequencies");
    cases.erase("case");
    EXPECT_EQ(cases, Set(CaseNames()));
}

TEST(Docs, TheCommandLineManualPageNamesEach) {
    const std::string page = ReadFile("dist/padcalc-cli.1.in");
    const std::vector<std::string> lines = Lines(page);
    // Every topology word set in bold where the topologies are described.
    for (Topology t : kAllTopologies) {
        const std::string word = Roff(Describe(t).word);
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string &l) {
            return l == ".B " + word || l.rfind(".BR " + word + " ", 0) == 0;
        })) << word;
    }
    // The case table, row by row, and the --case option's list.
    std::vector<std::string> rows;
    for (const std::string &line : lines) {
        if (std::count(line.begin(), line.end(), '\t') == 4 && line[0] != 'c' && line[0] != 'l')
            rows.push_back(line.substr(0, line.find('\t')));
    }
    EXPECT_EQ(rows, CaseNames());
    EXPECT_NE(page.find("ideal, " + Listed(CaseNames(), " or ") + ":"), std::string::npos);
}

TEST(Docs, TheProgramsManualPageNamesEach) {
    const std::string page = ReadFile("dist/padcalc.1.in");
    std::vector<std::string> titles;
    for (const std::string &title : Titles())
        titles.push_back(Roff(title));
    const std::string pads = Listed(titles, " and ") + " pads";
    EXPECT_NE(page.find(pads), std::string::npos) << pads;
    const std::string cases = "case size " + Listed(CaseNames(), " or ");
    // A line break may fall anywhere in the sentence.
    std::string flat = page;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    EXPECT_NE(flat.find(cases), std::string::npos) << cases;
}

} // namespace
