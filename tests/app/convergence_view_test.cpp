// The converging tab's read-outs: the value labels and the graph drawn from
// the history of a run.
#include "app/convergence_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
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
    void Show(double value, std::uint32_t cycles = 0) {
        RecordValue(history, value);
        ShowConvergence(panel, graph, history, value, cycles, map);
    }
};

// The segments of one curve, in the order drawn (the older entry first).
std::vector<DrawLine> Segments(const DrawList& graph, std::uint32_t colour) {
    std::vector<DrawLine> segments;
    for (const DrawLine& l : graph.Lines)
        if (l.Colour == colour) segments.push_back(l);
    return segments;
}

const DrawText* FindText(const DrawList& graph, const std::string& text, std::uint32_t colour) {
    for (const DrawText& t : graph.Texts)
        if (t.Text == text && t.Colour == colour) return &t;
    return nullptr;
}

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
    EXPECT_EQ(Segments(rig.graph, GraphRed).size(), 1u);
    EXPECT_EQ(Segments(rig.graph, GraphBlack).size(), 1u);
    EXPECT_FALSE(rig.graph.Texts.empty());
    // A new history blanks the graph: no curve, axis or label.
    rig.Show(0);
    EXPECT_EQ(rig.panel.Label24.Text, "");
    EXPECT_EQ(rig.panel.Label40.Text, "");
    EXPECT_TRUE(rig.graph.Lines.empty());
    EXPECT_TRUE(rig.graph.Texts.empty());
    EXPECT_TRUE(rig.graph.Rects.empty());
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
    EXPECT_EQ(graph.FontUnits, GraphFontUnits);
    const std::vector<DrawLine> red = Segments(graph, 0x0000FF), black = Segments(graph, 0);
    ASSERT_EQ(red.size(), 2u);  // two segments per curve
    ASSERT_EQ(black.size(), 2u);
    // The plot's centre line is y = 55 and +-2 % at gain 1 reaches 40 units
    // up or down; the entries stand 4 units apart leftwards from x = 306.
    // Red, gain 100: 0.01 % above the latest is half way up, 1 % above it
    // off the scale (held at the top edge).
    auto xy = [](const DrawLine& l) { return std::vector<int>{l.X1, l.Y1, l.X2, l.Y2}; };
    EXPECT_EQ(xy(red[0]), (std::vector<int>{302, 35, 306, 55}));
    EXPECT_EQ(xy(red[1]), (std::vector<int>{298, 15, 302, 35}));
    // Black, gain 1: 1 % above is half way up too.
    EXPECT_EQ(xy(black[1]), (std::vector<int>{298, 35, 302, 55}));
    // Black is drawn over red.
    auto at = [&](const DrawLine& s) {
        return std::find_if(graph.Lines.begin(), graph.Lines.end(), [&](const DrawLine& l) {
            return l.Colour == s.Colour && xy(l) == xy(s);
        });
    };
    EXPECT_LT(at(red[1]), at(black[0]));
}

// A scale label stands level with the point of a value that deviates from
// the latest by what the label says, on its own curve's side of the plot.
TEST(ConvergenceView, EachScaleLabelMarksTheLevelOfItsDeviation) {
    const struct {
        const char* Label;
        std::uint32_t Colour;
        double Deviation;
    } cases[] = {
        {"+2%", GraphBlack, 0.02},    {"+1%", GraphBlack, 0.01},     {"0", GraphBlack, 0},
        {"-1%", GraphBlack, -0.01},   {"-2%", GraphBlack, -0.02},    {"+0.02%", GraphRed, 0.0002},
        {"+0.01%", GraphRed, 0.0001}, {"-0.01%", GraphRed, -0.0001}, {"-0.02%", GraphRed, -0.0002},
    };
    const double latest = 13.473e-12;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        ViewRig rig;
        rig.Show(latest * (1 + c.Deviation), 1);
        rig.Show(latest, 2);
        const std::vector<DrawLine> curve = Segments(rig.graph, c.Colour);
        ASSERT_EQ(curve.size(), 1u);
        const int level = curve[0].Y1;  // the older entry's point
        const DrawText* label = FindText(rig.graph, c.Label, c.Colour);
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(label->Y + GraphFontUnits / 2.0, level, 1.0);
        if (c.Colour == GraphBlack) {
            // Ends left of the oldest entry's place, as the whole history
            // would fill the plot from the right.
            EXPECT_EQ(label->Align, TextAlign::Right);
            EXPECT_LT(label->X, curve[0].X2 - 4 * (HistoryLength - 1));
        } else {
            EXPECT_EQ(label->Align, TextAlign::Left);
            EXPECT_GT(label->X, curve[0].X2);  // right of the latest value
        }
    }
}

// The cycle numbers along the bottom stand under the points of the entries
// they name: the first cycle and every tenth, within the recorded history.
// A history of the offset Vo counts its entries back.
TEST(ConvergenceView, TheCycleTicksNameTheEntriesBelowThem) {
    const struct {
        bool IsC;
        int Values;  // recorded, the last one at cycle `Cycles`
        std::uint32_t Cycles;
        std::vector<std::pair<std::string, int>> Labels;  // text, entry
    } cases[] = {
        {true, 3, 3, {{"1", 2}}},
        {true, 25, 25, {{"20", 5}, {"10", 15}, {"1", 24}}},
        {true, 30, 30, {{"30", 0}, {"20", 10}, {"10", 20}, {"1", 29}}},
        {true,
         80,
         1234,
         {{"1230", 4},
          {"1220", 14},
          {"1210", 24},
          {"1200", 34},
          {"1190", 44},
          {"1180", 54},
          {"1170", 64}}},
        {false, 25, 0, {{"-10", 10}, {"-20", 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Cycles);
        ViewRig rig;
        rig.history.CHistoryIsC = c.IsC;
        const std::uint32_t first = c.Cycles - static_cast<std::uint32_t>(c.Values) + 1;
        for (int k = 0; k < c.Values; ++k)
            rig.Show(1e-10 * (1 + 1e-4 * k), c.IsC ? first + static_cast<std::uint32_t>(k) : 0);
        // Where each entry's point is: entry 0 is the newer end of the first
        // segment, entry k >= 1 the older end of the k-th.
        const std::vector<DrawLine> curve = Segments(rig.graph, GraphBlack);
        ASSERT_EQ(curve.size(), static_cast<std::size_t>(std::min(c.Values, HistoryLength) - 1));
        std::vector<int> entryX{curve[0].X2};
        for (const DrawLine& l : curve) entryX.push_back(l.X1);
        std::vector<std::pair<std::string, int>> shown;
        for (const DrawText& t : rig.graph.Texts) {
            if (t.Align != TextAlign::Centre) continue;
            const auto under = std::find(entryX.begin(), entryX.end(), t.X);
            ASSERT_NE(under, entryX.end()) << t.Text << " stands under no entry";
            shown.emplace_back(t.Text, static_cast<int>(under - entryX.begin()));
        }
        EXPECT_EQ(shown, c.Labels);
    }
}

// The row above the plot says what the centre line is, how many cycles the
// run has done, and which colour is which gain.
TEST(ConvergenceView, TheHeadingStatesTheLatestValueAndTheCycleCount) {
    const struct {
        bool IsC;
        double Value;
        std::uint32_t Cycles;
        const char* ValueText;
        const char* CountText;
    } cases[] = {
        {true, 13.473e-12, 57, "C = 13.4730 pF/m", "cycle 57"},
        {true, 200e-12, 12345, "C = 200.0000 pF/m", "cycle 12345"},
        {false, 0.25, 0, "Vo = 0.2500 V", "prediction"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ValueText);
        ViewRig rig;
        rig.history.CHistoryIsC = c.IsC;
        rig.Show(c.Value, c.Cycles);
        EXPECT_NE(FindText(rig.graph, c.ValueText, GraphBlack), nullptr);
        EXPECT_NE(FindText(rig.graph, c.CountText, GraphBlack), nullptr);
        EXPECT_NE(FindText(rig.graph, "gain 1", GraphBlack), nullptr);
        EXPECT_NE(FindText(rig.graph, "gain 100", GraphRed), nullptr);
    }
}

}  // namespace
}  // namespace zelko
