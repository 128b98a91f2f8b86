#include "estatic/convergence.h"

#include <gtest/gtest.h>

#include <vector>

#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

struct HistoryRig : EstaticRig {
    ConvergenceState& c = state.Convergence;

    HistoryRig() { ShowProgress(core, map, c, 0); }

    // Feeds values; returns the number fed when StopRequested was first set, 0 if never.
    int Feed(const std::vector<double>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            ShowProgress(core, map, c, values[i]);
            if (core.Flags.StopRequested) return static_cast<int>(i) + 1;
        }
        return 0;
    }
};

std::vector<double> Constant(int n, double v) {
    return std::vector<double>(n, v);
}

TEST(Convergence, ASettledRunStopsAtTheSeventiethValueAndNotBefore) {
    HistoryRig rig;
    EXPECT_EQ(rig.Feed(Constant(69, 50e-12)), 0);
    EXPECT_EQ(rig.Feed(Constant(1, 50e-12)), 1);
}

TEST(Convergence, TheMeanDeviationMustStayBelowTheTolerance) {
    struct Case {
        double step;  // relative change from one value to the next
        bool stops;
    };
    // A steady creep of `step` per value: the mean absolute deviation over
    // 70 values from the latest is step * (0 + 1 + ... + 69) / 70 = 34.5 step.
    for (const Case& c : {Case{2.5e-6, true}, Case{2.7e-6, false}}) {
        SCOPED_TRACE(c.step);
        HistoryRig rig;
        std::vector<double> values;
        for (int i = 0; i < 70; ++i) values.push_back(1e-10 * (1 + c.step * (70 - i)));
        EXPECT_EQ(rig.Feed(values) == 70, c.stops);
        EXPECT_EQ(HistorySettled(rig.c), c.stops);
    }
}

TEST(Convergence, UnendingRunsAndOffsetHistoriesAreNeverStopped) {
    {
        HistoryRig rig;
        rig.core.Panel.CheckBoxUnending.Checked = true;
        EXPECT_EQ(rig.Feed(Constant(100, 50e-12)), 0);
        EXPECT_TRUE(HistorySettled(rig.c));
    }
    HistoryRig rig;
    rig.c.CHistoryIsC = false;
    EXPECT_EQ(rig.Feed(Constant(100, 0.25)), 0);
    EXPECT_EQ(rig.core.Panel.Label24.Text, "0.2500 Vo");
}

TEST(Convergence, ZeroStartsAfreshAndNegativeValuesAreIgnored) {
    HistoryRig rig;
    rig.Feed({1e-10, 2e-10});
    ShowProgress(rig.core, rig.map, rig.c, -5);
    EXPECT_EQ(rig.c.CHistory[0], 2e-10);
    EXPECT_EQ(rig.c.CHistory[1], 1e-10);
    EXPECT_EQ(rig.core.Panel.Label24.Text, "200.0000 pF");
    rig.c.CHistoryIsC = false;
    ShowProgress(rig.core, rig.map, rig.c, 0);
    EXPECT_TRUE(rig.c.CHistoryIsC);
    for (double v : rig.c.CHistory) EXPECT_EQ(v, 0);
    EXPECT_EQ(rig.core.Panel.Label24.Text, "");
    EXPECT_TRUE(rig.c.Graph.Lines.empty());
}

TEST(Convergence, FloatingPotentialsAreListedFromTheHighestPaletteEntry) {
    HistoryRig rig;
    rig.Paint({"+.f.-", ".....", "..f.."});
    const int cyan = rig.PaletteOf(Cyan);
    ASSERT_GE(cyan, 0);
    rig.map.FloatV[cyan] = 0.25;
    // A second floating colour with a higher palette index.
    rig.map.PalCode[rig.map.PalCount] = PixFloat;
    rig.map.FloatV[rig.map.PalCount] = -0.125;
    ++rig.map.PalCount;
    rig.Feed({12.3456e-12});
    EXPECT_EQ(rig.core.Panel.Label24.Text, "12.3456 pF");
    EXPECT_EQ(rig.core.Panel.Label40.Text, "Float: -0.125 0.250  volts");
}

TEST(Convergence, TheGraphDrawsRedThenBlackBetweenNonZeroEntries) {
    HistoryRig rig;
    rig.Feed({1.01e-10, 1.0001e-10, 1e-10});
    const DrawList& graph = rig.c.Graph;
    EXPECT_EQ(graph.Width, 350);
    EXPECT_EQ(graph.Height, 108);
    EXPECT_EQ(graph.Background, 15790320u);
    ASSERT_EQ(graph.Lines.size(), 4u);  // two segments per curve
    // Red, gain 100: the latest at the middle, 0.01 % above it at the top
    // quarter, 1 % above it off the scale (clamped to 0).
    const DrawLine r1 = graph.Lines[0], r2 = graph.Lines[1];
    EXPECT_EQ(r1.Colour, 0x0000FFu);
    EXPECT_EQ((std::vector<int>{r1.X1, r1.Y1, r1.X2, r1.Y2}), (std::vector<int>{344, 25, 349, 50}));
    EXPECT_EQ((std::vector<int>{r2.X1, r2.Y1, r2.X2, r2.Y2}), (std::vector<int>{339, 0, 344, 25}));
    // Black, gain 1: 1 % above is 25 units up.
    const DrawLine b2 = graph.Lines[3];
    EXPECT_EQ(b2.Colour, 0u);
    EXPECT_EQ((std::vector<int>{b2.X1, b2.Y1, b2.X2, b2.Y2}), (std::vector<int>{339, 25, 344, 50}));
}

}  // namespace
}  // namespace zelko
