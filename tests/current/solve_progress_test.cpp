// The progress line: its text, the remaining-time estimate, and that it is
// redrawn only when what it says changes.
#include "current/solve_progress.h"

#include <gtest/gtest.h>

#include "common/recording_hook.h"

namespace zelko {
namespace {

TEST(SolveProgressTest, Text) {
    EXPECT_EQ(ProgressText(5, 1234, 37, 0), "5. Solving 1234 equations   37%");
    EXPECT_EQ(ProgressText(5, 1234, 37, 1),
              "5. Solving 1234 equations   37%    Time remaining:  1 minute");
    EXPECT_EQ(ProgressText(12, 80000, 3, 42),
              "12. Solving 80000 equations   3%    Time remaining:  42 minutes");
}

TEST(SolveProgressTest, RemainingTimeExtrapolatesTheWorkDone) {
    EXPECT_EQ(MinutesRemaining(0.5, 120), 2);
    EXPECT_EQ(MinutesRemaining(0.25, 60), 3);
    EXPECT_EQ(MinutesRemaining(0.9, 60), 0);  // 6.7 s rounds to no minutes
    EXPECT_EQ(MinutesRemaining(0.00005, 600), 0);
    EXPECT_EQ(MinutesRemaining(1.0, 600), 0);
}

TEST(SolveProgressTest, ShownOnlyWhenPercentOrMinutesChange) {
    test::RecordingHook hook;
    SolveProgress progress(hook, 3, 500);  // continues "3. Solving 500 equations"
    progress.Show(0.0);
    EXPECT_EQ(hook.StatusLines.back(), "3. Solving 500 equations   0%");
    const std::size_t lines = hook.StatusLines.size();
    progress.Show(0.004);
    EXPECT_EQ(hook.StatusLines.size(), lines);
    hook.Clock = 300;
    progress.Show(0.5);
    EXPECT_EQ(hook.StatusLines.back(),
              "3. Solving 500 equations   50%    Time remaining:  5 minutes");
    EXPECT_TRUE(hook.Steps.empty());  // a progress line is no new step
}

}  // namespace
}  // namespace zelko
