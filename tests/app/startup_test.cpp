#include <gtest/gtest.h>

#include "app/thread_selector.h"
#include "common/program_fixture.h"

namespace zelko {
namespace {

TEST(StartupTest, PanelDefaultsAreReadIntoTheParameters) {
    test::ProgramFixture f;
    const PanelValues& v = f.prog.Values;
    EXPECT_DOUBLE_EQ(v.WireSeparation, 0.2 * 0.0254);
    EXPECT_DOUBLE_EQ(v.WireDiameter, 0.05 * 0.0254);
    EXPECT_DOUBLE_EQ(v.ShieldOuterDia, 0.45 * 0.0254);
    EXPECT_DOUBLE_EQ(v.VerticalSkew, 0.0);
    EXPECT_DOUBLE_EQ(v.FrequencyMHz, 1.0);
    EXPECT_EQ(v.TotalConductorPixels, 1000);
    // An empty pixel-width box reads as -1 inch.
    EXPECT_DOUBLE_EQ(v.EnteredPixelWidth, -0.0254);
    EXPECT_EQ(f.prog.Panel.EditBoxName.Text, "Default");
    EXPECT_TRUE(f.prog.Panel.CheckBoxRestrict.Checked);
    EXPECT_TRUE(f.prog.Panel.CheckBoxAirDielectric.Checked);
    EXPECT_FALSE(f.prog.Panel.CheckBoxUnending.Checked);
}

TEST(StartupTest, StateAfterBothWindowsExist) {
    test::ProgramFixture f;
    const Program& p = f.prog;
    EXPECT_TRUE(p.Flags.WindowsReady);
    EXPECT_TRUE(p.Flags.RebuildPending);
    EXPECT_FALSE(p.Flags.SolveInProgress);
    EXPECT_DOUBLE_EQ(p.Omega, 62831853.071795866);
    EXPECT_EQ(p.ProgDir, f.folder.Dir());
    EXPECT_EQ(p.Map.MapKind, 0);
    EXPECT_EQ(p.Map.Uwid, 600);
    EXPECT_EQ(p.Map.Uhei, 400);
    EXPECT_EQ(p.Map.MapTitle, "Default");
    EXPECT_EQ(p.Status.ErrorCaption, "zelko stop");
    EXPECT_EQ(p.Panel.Label37.Text, "");
    EXPECT_EQ(p.Timer.MainRepaintCountdown, 2);
    EXPECT_EQ(p.StdTable.StdCount, 46);
    EXPECT_EQ(p.Panel.UpDown1.Position, 2);
    EXPECT_EQ(p.Panel.UpDown1.Max, 2);
    EXPECT_EQ(p.Panel.Label43.Text, " - 2 threads");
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

    // Clicks stop at the ends of the range; a set count is clamped to it.
    test::ProgramFixture f("4");
    StepThreadCount(f.prog, true);
    EXPECT_EQ(f.prog.Panel.UpDown1.Position, 4);
    StepThreadCount(f.prog, false);
    EXPECT_EQ(f.prog.Panel.Label43.Text, " - 3 threads");
    SetThreadCount(f.prog, 0);
    EXPECT_EQ(f.prog.Panel.UpDown1.Position, 1);
    SetThreadCount(f.prog, 500);
    EXPECT_EQ(f.prog.Panel.UpDown1.Position, 4);
}

}  // namespace
}  // namespace zelko
