// What the panel's check boxes do beyond ticking themselves.
#include "app/panel_events.h"

#include <gtest/gtest.h>

#include "app/rebuild.h"
#include "common/program_fixture.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

constexpr int TeflonIndex = 31;

class PanelEventsTest : public ::testing::Test, public test::ProgramFixture {};

// "Show all standard colors" turns the materials tab to the other list at
// once: entry 0 selected and shown, the swatches repainted, the map left as
// it is. A value typed for the entry on show is stored to that entry first.
TEST_F(PanelEventsTest, ShowAllStandardColorsTurnsTheMaterialsTabToTheOtherList) {
    ASSERT_FALSE(RebuildIfPending(prog));
    MaterialsTab& tab = prog.Materials;
    CheckBox& box = prog.Panel.CheckBoxShowStandardColors;
    const std::size_t paletteSwatches = static_cast<std::size_t>(prog.Map.PalCount) + 1;
    const std::size_t tableSwatches = static_cast<std::size_t>(prog.StdTable.StdCount) + 1;
    ASSERT_NE(paletteSwatches, tableSwatches);
    tab.Selected = 2;
    ShowMaterials(prog, tab, prog.Map, prog.StdTable);
    prog.Flags.RebuildPending = false;

    SetCheckBox(prog, box, true);
    EXPECT_TRUE(box.Checked);
    EXPECT_EQ(tab.Selected, 0);
    EXPECT_EQ(tab.Swatches.Rects.size(), tableSwatches);  // and the large one
    EXPECT_EQ(prog.Panel.Label10.Text, prog.StdTable.StdName[0]);
    EXPECT_FALSE(prog.Flags.RebuildPending);

    tab.Selected = TeflonIndex;
    ShowMaterials(prog, tab, prog.Map, prog.StdTable);
    prog.Panel.EditBoxTd.Text = "0.5";
    SetCheckBox(prog, box, false);
    EXPECT_EQ(prog.StdTable.StdTanD[TeflonIndex], 0.5);
    EXPECT_EQ(tab.Selected, 0);
    EXPECT_EQ(tab.Swatches.Rects.size(), paletteSwatches);
    EXPECT_FALSE(prog.Flags.RebuildPending);
}

// A script's BOX 31 is the same click.
TEST_F(PanelEventsTest, BoxThirtyOneOfAScriptTurnsTheListToo) {
    prog.Materials.Selected = 2;
    RunScriptFile(prog, folder.Write("job.txt", "BOX 31 Y\n"));
    EXPECT_TRUE(prog.Panel.CheckBoxShowStandardColors.Checked);
    EXPECT_EQ(prog.Materials.Selected, 0);
    EXPECT_EQ(prog.Materials.Swatches.Rects.size(),
              static_cast<std::size_t>(prog.StdTable.StdCount) + 1);
}

}  // namespace
}  // namespace zelko
