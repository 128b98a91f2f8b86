// The converging tab's read-outs: the value labels and the graph drawn from
// the history of a run.
#include "app/convergence_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelko {
namespace {

struct ViewRig {
    PanelModel panel;
    DrawList graph;
    ConvergenceState history;
    MapGrid map;

    ViewRig() { Show(0); }

    // The history takes the value, and the tab shows it, as a solve does.
    void Show(double value) {
        RecordValue(history, value);
        ShowConvergence(panel, graph, history, value, map);
    }
};

TEST(ConvergenceView, CapacitancesAndOffsetsAreLabelledByTheirUnits) {
    ViewRig rig;
    rig.Show(200e-12);
    EXPECT_EQ(rig.panel.Label24.Text, "200.0000 pF");
    rig.history.CHistoryIsC = false;
    rig.Show(0.25);
    EXPECT_EQ(rig.panel.Label24.Text, "0.2500 Vo");
}

TEST(ConvergenceView, ZeroEmptiesTheLabelsAndNegativeValuesChangeNothing) {
    ViewRig rig;
    rig.map.PalCount = 1;
    rig.map.PalCode[0] = PixFloat;
    rig.map.FloatV[0] = 0.5;
    rig.Show(1e-10);
    rig.Show(2e-10);
    rig.Show(-5);
    EXPECT_EQ(rig.panel.Label24.Text, "200.0000 pF");
    EXPECT_EQ(rig.panel.Label40.Text, "Float: 0.500  volts");
    EXPECT_EQ(rig.graph.Lines.size(), 2u);  // one segment per curve
    rig.Show(0);
    EXPECT_EQ(rig.panel.Label24.Text, "");
    EXPECT_EQ(rig.panel.Label40.Text, "");
    EXPECT_TRUE(rig.graph.Lines.empty());
    EXPECT_EQ(rig.graph.Width, GraphWidth);
}

TEST(ConvergenceView, FloatingPotentialsAreListedFromTheHighestPaletteEntry) {
    ViewRig rig;
    // +1 V, a floating wire, -1 V, then a second floating colour with a
    // higher palette index.
    rig.map.PalCount = 4;
    rig.map.PalCode[0] = PixPlus;
    rig.map.PalCode[1] = PixFloat;
    rig.map.FloatV[1] = 0.25;
    rig.map.PalCode[2] = PixMinus;
    rig.map.PalCode[3] = PixFloat;
    rig.map.FloatV[3] = -0.125;
    rig.Show(12.3456e-12);
    EXPECT_EQ(rig.panel.Label24.Text, "12.3456 pF");
    EXPECT_EQ(rig.panel.Label40.Text, "Float: -0.125 0.250  volts");
    // Without floating conductors the label keeps what it had.
    rig.map.PalCount = 1;
    rig.Show(12.5e-12);
    EXPECT_EQ(rig.panel.Label40.Text, "Float: -0.125 0.250  volts");
    EXPECT_EQ(FloatLabel(rig.map), "");
}

TEST(ConvergenceView, TheGraphDrawsRedThenBlackBetweenNonZeroEntries) {
    ViewRig rig;
    for (double v : {1.01e-10, 1.0001e-10, 1e-10}) rig.Show(v);
    const DrawList& graph = rig.graph;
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
