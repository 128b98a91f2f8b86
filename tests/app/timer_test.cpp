/*
 * Tests of the timer tick. It does nothing before the windows are ready or while another tick is
 * nested, and it fires the layout, repaint and defocus countdowns. On the first tick it runs the
 * startup script unless shift was held. It also drops a panel change made during a solve, shows
 * the elapsed solve time as minutes and seconds, and expires the solver notice.
 */
#include "app/timer.h"

#include <gtest/gtest.h>

#include "common/program_fixture.h"

namespace zelko {
namespace {

TEST(TimerTest, NothingHappensBeforeTheWindowsAreReadyOrWhileATickRuns) {
    test::ProgramFixture f("2", false);
    f.prog.Flags.RebuildPending = true;
    TimerTick(f.prog);
    EXPECT_TRUE(f.prog.Flags.RebuildPending);

    f.Start();
    // A nesting count of 1 makes this tick return at once, so the rebuild stays pending and the
    // repaint countdown keeps its 2.
    f.prog.Timer.TimerNesting = 1;
    TimerTick(f.prog);
    EXPECT_TRUE(f.prog.Flags.RebuildPending);
    EXPECT_EQ(f.prog.Timer.MainRepaintCountdown, 2);
}

TEST(TimerTest, CountdownsFireWhenTheyReachZero) {
    test::ProgramFixture f;
    f.prog.Timer.PanelLayoutCountdown = 1;
    f.prog.Timer.DefocusCountdown = 3;
    // Each countdown fires once when it reaches zero and never again afterwards, and nesting is
    // back to 0 after every tick.
    TimerTick(f.prog);
    EXPECT_EQ(f.ui.Repaints, 0);
    EXPECT_EQ(f.ui.Layouts, 1);
    TimerTick(f.prog);
    EXPECT_EQ(f.ui.Repaints, 1);
    EXPECT_EQ(f.ui.Defocuses, 0);
    TimerTick(f.prog);
    TimerTick(f.prog);
    EXPECT_EQ(f.ui.Repaints, 1);
    EXPECT_EQ(f.ui.Layouts, 1);
    EXPECT_EQ(f.ui.Defocuses, 1);
    EXPECT_EQ(f.prog.Timer.TimerNesting, 0);
}

TEST(TimerTest, FirstTickRunsTheStartupScriptUnlessShiftWasHeld) {
    for (bool shift : {false, true}) {
        test::ProgramFixture f;
        f.folder.Write("StartupScript.txt", "DEB 5 Y\r\n");
        // The script's DEB 5 Y sets switch 5 only when the script actually ran.
        f.prog.Flags.StartShiftState = shift ? ShiftBit : 0;
        TimerTick(f.prog);
        EXPECT_EQ(f.prog.Switches[Switch{5}], !shift) << shift;
        EXPECT_TRUE(f.prog.Flags.StartupScriptChecked);
        EXPECT_FALSE(f.prog.Flags.RebuildPending);
        // The rebuild without a script sets the frequency from the panel.
        if (shift) {
            // 2π × 1 MHz, from the panel's frequency.
            EXPECT_DOUBLE_EQ(f.prog.Omega, 6283185.307179586);
        }
    }
}

TEST(TimerTest, APanelChangeDuringASolveIsDropped) {
    test::ProgramFixture f;
    f.prog.Flags.StartupScriptChecked = true;
    f.prog.Flags.SolveInProgress = true;
    f.prog.Panel.EditBoxFrequency.Text = "5";
    TimerTick(f.prog);
    EXPECT_FALSE(f.prog.Flags.RebuildPending);
    // Omega stays at 2π × 10 MHz, not 2π × 5 MHz.
    EXPECT_DOUBLE_EQ(f.prog.Omega, 62831853.071795866);
}

TEST(TimerTest, ElapsedSolveTimeIsShownAsMinutesAndSeconds) {
    test::ProgramFixture f;
    f.prog.Flags.RebuildPending = false;
    f.prog.Flags.SolveInProgress = true;
    f.prog.Timer.SolveStartTime = f.clock;
    struct Case {
        double Seconds;
        const char* Text;
    };
    // Seconds are cut, not rounded: 59.9 s shows 0:59, and 125.2 s shows 2:05.
    for (Case c : {Case{59.9, "0:59"}, Case{125.2, "2:05"}, Case{187, "3:07"}}) {
        f.clock = f.prog.Timer.SolveStartTime + c.Seconds;
        TimerTick(f.prog);
        EXPECT_EQ(f.prog.Panel.Label39.Text, c.Text);
    }
    // Not while idle.
    f.prog.Flags.SolveInProgress = false;
    f.clock += 60;
    TimerTick(f.prog);
    EXPECT_EQ(f.prog.Panel.Label39.Text, "3:07");
}

TEST(TimerTest, TheSolverNoticeExpiresAfterTwoSeconds) {
    test::ProgramFixture f;
    f.prog.Flags.RebuildPending = false;
    int refreshes = 0;
    f.prog.RefreshDisplay = [&] { ++refreshes; };
    f.prog.Timer.SolveStartTime = f.clock;
    f.prog.Timer.NoticePending = true;
    f.prog.Timer.NoticeSecond = 10;
    // The notice is set at second 10 of the solve. At 12 s it is still pending, and at 13 s it is
    // cleared with one refresh.
    f.clock += 12;
    TimerTick(f.prog);
    EXPECT_TRUE(f.prog.Timer.NoticePending);
    f.clock += 1;
    TimerTick(f.prog);
    EXPECT_FALSE(f.prog.Timer.NoticePending);
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace zelko
