// Map analysis as the solve commands run it: the solve state it enters, the
// numbered steps, the conductor total, and the boxes and flags of a map no
// solve can run on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/solve_commands.h"
#include "common/program_fixture.h"
#include "map/map_analysis.h"

namespace zelko {
namespace {

using Art = std::vector<std::string>;

// '.' vacuum, '+' +1 V, '-' -1 V, 'g' 0 V, 'f' floating copper.
std::uint32_t ColourOf(char c) {
    switch (c) {
        case '+': return ColourRed;
        case '-': return ColourBlue;
        case 'g': return 0x00FF00;
        case 'f': return 0xFFFF00;
        default: return ColourBlack;
    }
}

class AnalyseMapTest : public ::testing::Test, public test::ProgramFixture {
protected:
    // A fresh map painted from the picture, materials built.
    void Paint(const Art& art) {
        MapGrid& map = prog.Map;
        map.PalCount = 0;
        const int width = static_cast<int>(art[0].size());
        ASSERT_TRUE(AllocateMap(map, width, static_cast<int>(art.size())));
        for (std::size_t y = 0; y < art.size(); ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t colour = ColourOf(art[y][x]);
                PaletteIndexOf(map, prog.StdTable, colour);
                map.MapColor[x + y * width] = colour;
            }
        BuildMaterials(map, prog.StdTable, false);
        map.SavedColor = map.MapColor;
        ui.StatusLines.clear();
        ui.Pauses.clear();
        ui.Boxes.clear();
    }

    std::vector<std::string> ShownStatus() const {
        std::vector<std::string> shown;
        for (const std::string& line : ui.StatusLines)
            if (!line.empty()) shown.push_back(line);
        return shown;
    }
};

TEST_F(AnalyseMapTest, EntersTheSolveStateAndNumbersItsSteps) {
    clock = 42.5;
    prog.Flags.StopRequested = true;
    prog.Flags.SolveSucceeded = true;
    prog.Status.NumberedStep = 9;
    Paint({"......", ".+..-.", "......"});

    AnalyseMap(prog);
    EXPECT_TRUE(prog.Flags.SolveInProgress);
    EXPECT_FALSE(prog.Flags.StopRequested);
    EXPECT_FALSE(prog.Flags.SolveSucceeded);
    EXPECT_FALSE(prog.Flags.ErrorFlag);
    EXPECT_EQ(prog.Timer.SolveStartTime, 42.5);
    EXPECT_TRUE(prog.Panel.ButtonStop.Enabled);
    EXPECT_FALSE(prog.Panel.EditBoxTotalConductorPixels.Enabled);
    EXPECT_FALSE(prog.Panel.EditBoxPixelWidth.Enabled);
    EXPECT_FALSE(prog.Panel.EditBoxFrequency.Enabled);
    EXPECT_EQ(prog.Panel.Label31.Text, "2");
    EXPECT_TRUE(ui.Boxes.empty());
    EXPECT_EQ(prog.Regions.RegionCount, 1);
    EXPECT_EQ(ShownStatus(),
              (std::vector<std::string>{"1. Searching map", "2. Counting conductor pixels",
                                        "3. Building map index for 2 conductor pixels",
                                        "4. Looking for field regions"}));
    EXPECT_EQ(ui.Pauses, (std::vector<int>{300, 300, 300, 300}));
}

// A row of cells, each a vacuum pixel between a ground pixel above and below
// and a +1 V pixel beside it: every cell is its own active region. Floating
// pixels wall the cells off, so that no conductors at different potentials
// touch, which the analysis would refuse first.
Art CellRow(int cells) {
    std::string top, middle;
    for (int i = 0; i < cells; ++i) {
        top += "fgf";
        middle += "f.+";
    }
    return {top, middle, top};
}

TEST_F(AnalyseMapTest, AMapNoSolveCanRunOnIsRefusedWithABoxAndStopsTheSolve) {
    struct Case {
        const char* what;
        Art art;
        const char* box;
        const char* total;  // Label31 afterwards
        std::size_t steps;  // numbered status lines shown
    };
    const Case cases[] = {
        {"+1 and one 0 V pixel",
         {"+..g", "...."},
         "Usermap deficient: Insufficient conductors.",
         "",
         2},
        {"101 field regions", CellRow(RegionCapacity + 1),
         "Usermap too complex: more than 100 field regions.", "808", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prog.Panel.Label31.Text.clear();
        prog.Flags.ErrorFlag = false;
        Paint(c.art);
        AnalyseMap(prog);
        ASSERT_EQ(ui.Boxes.size(), 1u);
        EXPECT_EQ(ui.Boxes[0].Text, c.box);
        EXPECT_EQ(ui.Boxes[0].Caption, "Solve");
        EXPECT_TRUE(prog.Flags.ErrorFlag);
        EXPECT_TRUE(prog.Flags.StopRequested);
        EXPECT_TRUE(prog.Flags.SolveInProgress);
        EXPECT_EQ(prog.Panel.Label31.Text, c.total);
        EXPECT_EQ(ShownStatus().size(), c.steps);
    }
}

}  // namespace
}  // namespace zelko
