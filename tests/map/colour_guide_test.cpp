// The guide's colour page against the program's own table, so that the two
// cannot drift apart; and its MoreColors.txt example reads without a fault.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/temp_folder.h"
#include "map/colour_table.h"

namespace zelko {
namespace {

// Reads the whole guide page into one string. The path is built from the ZELKO_SOURCE_DIR macro,
// so the test reads the page in the source tree, not a copy.
std::string GuidePage() {
    std::ifstream in(ZELKO_SOURCE_DIR "/docs/colours.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops the leading bar, splits the rest on '|' and trims spaces from each cell, so a cell of only
// spaces becomes "". getline yields no piece after the final bar, so "| a | b |" gives {"a", "b"}.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::stringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        const auto first = cell.find_first_not_of(' ');
        const auto last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// Turns the guide's class word into the table's code. Any unknown word gives -100, so the code
// comparison below fails and reports that row.
int CodeOf(const std::string& cls) {
    if (cls == "+1") return 1;
    if (cls == "-1") return -1;
    if (cls == "0") return 0;
    if (cls == "float") return 2;
    return cls == "insul" ? 6 : -100;
}

TEST(ColourGuide, TheTableInTheGuideIsTheProgramsTable) {
    ColourTable table;
    LoadBuiltInColours(table);
    std::stringstream page(GuidePage());
    int row = 0;
    for (std::string line; std::getline(page, line);) {
        // The colour table's rows begin with a colour: "| R, G, B | ...".
        static const std::regex colourRow(R"(^\| \d+, \d+, \d+ \|.*)");
        if (!std::regex_match(line, colourRow)) continue;
        const std::vector<std::string> c = Cells(line);
        ASSERT_EQ(c.size(), 6u) << line;
        // Checked before indexing, so a guide with extra rows stops here rather than reading past
        // StdCount.
        ASSERT_LT(row, table.StdCount) << "the guide lists more colours than the program has";
        int r, g, b;
        ASSERT_EQ(std::sscanf(c[0].c_str(), "%d, %d, %d", &r, &g, &b), 3) << line;
        // Red goes in the low byte: "255, 0, 0" packs to 0x0000FF, and "0, 0, 255" packs to
        // 0xFF0000.
        const std::uint32_t colour = r + 256u * g + 65536u * b;
        EXPECT_EQ(table.StdColor[row], colour) << line;
        EXPECT_EQ(table.StdCode[row], CodeOf(c[1])) << line;
        EXPECT_EQ(table.StdName[row], c[2]) << line;
        // An empty resistivity cell counts as 0. The floor of 1.0 in the tolerance turns it into
        // an absolute 1e-6 near zero.
        const double rho = c[3].empty() ? 0 : std::stod(c[3]);
        EXPECT_NEAR(table.StdRho[row], rho, 1e-6 * std::max(1.0, rho)) << line;
        EXPECT_NEAR(table.StdEps[row], std::stod(c[4]), 1e-6 * std::stod(c[4])) << line;
        // The built-in constants are single precision: seven figures agree.
        EXPECT_NEAR(table.StdTanD[row], std::stod(c[5]), 1e-6 * std::stod(c[5]) + 1e-12) << line;
        ++row;
    }
    // Together with the check before indexing, this makes the guide and the program list the same
    // number of colours.
    EXPECT_EQ(row, table.StdCount) << "the guide lists fewer colours than the program has";
}

TEST(ColourGuide, TheMoreColorsExampleReads) {
    const std::string page = GuidePage();
    // Finds the first fence opening on a "|" line after the mention of MoreColors.txt. The +4
    // skips the three backticks and the newline, and the example ends at the next fence.
    const std::size_t at = page.find("```\n|", page.find("MoreColors.txt"));
    ASSERT_NE(at, std::string::npos);
    const std::string example = page.substr(at + 4, page.find("```", at + 4) - at - 4);
    test::TempFolder folder;
    ColourTable table;
    LoadBuiltInColours(table);
    const int before = table.StdCount;
    const ColourFileOutcome outcome =
        ReadMoreColors(table, folder.Write("MoreColors.txt", example));
    EXPECT_FALSE(outcome.Faulty);
    // The example must add exactly two new colours, not redefine existing ones.
    EXPECT_EQ(table.StdCount, before + 2);
}

}  // namespace
}  // namespace zelko
