#include <gtest/gtest.h>

#include "app/thread_selector.h"
#include "common/program_fixture.h"

namespace zelko {
namespace {

// Whatever the boxes hold when the program starts is what it works with:
// the texts are read into the parameters, units and all, and an empty
// pixel width reads as the -1 inch that means "none typed".
TEST(StartupTest, TheBoxesAreReadIntoTheParametersAtStart) {
    test::ProgramFixture f("2", false);
    f.prog.Panel.EditBoxWireSeparation.Text = "3 mm";
    f.prog.Panel.EditBoxTraceWidth.Text = "12 mil";
    f.prog.Panel.EditBoxFrequency.Text = "2.5";
    f.prog.Panel.EditBoxTotalConductorPixels.Text = "640";
    f.Start();
    const PanelValues& v = f.prog.Values;
    EXPECT_DOUBLE_EQ(v.WireSeparation, 3e-3);
    EXPECT_DOUBLE_EQ(v.TraceWidth, 12 * 25.4e-6);
    EXPECT_DOUBLE_EQ(v.FrequencyMHz, 2.5);
    EXPECT_EQ(v.TotalConductorPixels, 640);
    EXPECT_DOUBLE_EQ(v.EnteredPixelWidth, -0.0254);
}

// Once both windows exist the program is ready for its first timer tick,
// which builds the map: nothing is solving, and the program folder is set.
TEST(StartupTest, ReadyToBuildTheMapOnItsFirstTick) {
    test::ProgramFixture f;
    const Program& p = f.prog;
    EXPECT_TRUE(p.Flags.WindowsReady);
    EXPECT_TRUE(p.Flags.RebuildPending);
    EXPECT_FALSE(p.Flags.SolveInProgress);
    EXPECT_EQ(p.ProgDir, f.folder.Dir());
}

TEST(StartupTest, AFaultyColourFileIsToldOnceAndLeavesNoErrorForTheStartupScript) {
    test::ProgramFixture f("2", false);
    f.folder.Write("MoreColors.txt",
                   "1 2 3 wood 0 1 0 1 unknown class\r\n"
                   "7 8 9 insul 0 3 0 1 fine\r\n"
                   "10 11 insul 0 3 0 1 missing blue\r\n");
    f.Start();
    ASSERT_EQ(f.ui.Boxes.size(), 1u);
    EXPECT_EQ(f.ui.Boxes[0].Text, "An error was found in MoreColors.txt");
    EXPECT_EQ(f.ui.Boxes[0].Caption, "Startup");
    EXPECT_FALSE(f.prog.Flags.ErrorFlag);
    EXPECT_EQ(f.prog.StdTable.StdCount, 47);
    EXPECT_EQ(f.prog.StdTable.StdName[46], "fine");
}

TEST(StartupTest, ThreadSelectorFollowsTheProcessorCount) {
    test::ProgramFixture many("96");
    EXPECT_EQ(many.prog.ProcessorCount, 64);
    EXPECT_EQ(many.prog.Panel.UpDown1.Max, 64);
    EXPECT_EQ(many.prog.Panel.UpDown1.Position, 64);

    test::ProgramFixture one("1");
    EXPECT_EQ(one.prog.Panel.Label43.Text, " - 1 thread");

    // A set count is clamped to the range.
    test::ProgramFixture f("4");
    SetThreadCount(f.prog, 3);
    EXPECT_EQ(f.prog.Panel.Label43.Text, " - 3 threads");
    SetThreadCount(f.prog, 0);
    EXPECT_EQ(f.prog.Panel.UpDown1.Position, 1);
    SetThreadCount(f.prog, 500);
    EXPECT_EQ(f.prog.Panel.UpDown1.Position, 4);
}

}  // namespace
}  // namespace zelko
