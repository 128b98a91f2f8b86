// The field-line function: level lines of it are the lines of D, and it
// grows by 2 once around the dominant conductor.
#include "display/line_function.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "display/field_pass.h"
#include "display_rig.h"
#include "synthetic_grid.h"

namespace zelko::test {
namespace {

// Sum of the steps of the function along a closed square path of core
// nodes of half side `half` around core node (cx, cy), each step taken the
// short way round (across the cut a step of about 2 counts as about 0).
double TurnSum(const DisplayRig& rig, int cx, int cy, int half) {
    const std::vector<double>& f = rig.display.Lines.Core;
    std::vector<double> path;
    for (int x = cx - half; x < cx + half; ++x) path.push_back(f[rig.CoreAt(x, cy - half)]);
    for (int y = cy - half; y < cy + half; ++y) path.push_back(f[rig.CoreAt(cx + half, y)]);
    for (int x = cx + half; x > cx - half; --x) path.push_back(f[rig.CoreAt(x, cy + half)]);
    for (int y = cy + half; y > cy - half; --y) path.push_back(f[rig.CoreAt(cx - half, y)]);
    double sum = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        double step = path[(i + 1) % path.size()] - path[i];
        if (step > 1) step -= 2;
        if (step < -1) step += 2;
        sum += step;
    }
    return sum;
}

void ExpectFolded(const std::vector<double>& values) {
    for (double v : values) ASSERT_TRUE(v >= -1.0 && v <= 1.0) << v;
}

TEST(LineFunction, GrowsByTwoOnceAroundACoaxialWire) {
    DisplayRig rig;
    rig.PaintCoax(60, 12, 48);
    rig.SetUpGrids();
    rig.FillPotential(CoaxField(60, 60, 12, 48));
    rig.PaintMode(FieldMode::FieldLines);
    const LineFunctionState& lines = rig.display.Lines;
    ASSERT_TRUE(lines.Scaled);
    ASSERT_GT(lines.JumpCount, 0);
    ExpectFolded(lines.Core);
    const int cx = 60 + rig.state.Grids.UtoCX, cy = 60 + rig.state.Grids.UtoCY;
    for (int half : {16, 24, 32})
        EXPECT_NEAR(std::fabs(TurnSum(rig, cx, cy, half)), 2.0, 0.04) << "half side " << half;
}

TEST(LineFunction, AFieldLineModeShowsFortyEightLinesATurn) {
    // LineDensity 4: 24 levels a volt, so 48 level values from -1 to 1, and
    // every fourth is major: 12 majors around the wire, one of them on the
    // cut. Counted on a ring of pixels between the conductors.
    DisplayRig rig;
    rig.PaintCoax(60, 12, 48);
    rig.SetUpGrids();
    rig.FillPotential(CoaxField(60, 60, 12, 48));
    rig.displayOptions.LineDensity = 4;
    rig.PaintMode(FieldMode::FieldLines);
    const LineColours c = rig.display.Colours;
    int runs = 0;
    bool before = false, first = false;
    const int steps = 2000;
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * std::numbers::pi * i / steps;
        const int x = static_cast<int>(std::floor(60 + 30 * std::cos(t)));
        const int y = static_cast<int>(std::floor(60 + 30 * std::sin(t)));
        const bool major = rig.MapPixel(x, y) == c.Major;
        if (i == 0) first = major;
        if (major && !before) ++runs;
        before = major;
    }
    if (first && before) --runs;  // the ring closes inside a run
    EXPECT_GE(runs, 11);
    EXPECT_LE(runs, 12);
}

TEST(LineFunction, TwinLineTurnsAroundEachWireInOppositeSenses) {
    // A +1 V and a -1 V wire in open space: one turn around either is 2,
    // the two in opposite senses; a path around both encloses no charge.
    DisplayRig rig;
    rig.PaintDiscs(96, 64, {{Red, 30, 32, 7}, {Blue, 66, 32, 7}});
    rig.Solve();
    ASSERT_TRUE(rig.state.Grids.ApronOn);
    rig.PaintMode(FieldMode::FieldLines);
    ASSERT_TRUE(rig.display.Lines.Scaled);
    ExpectFolded(rig.display.Lines.Core);
    ExpectFolded(rig.display.Lines.Apron);
    const EstaticGrids& g = rig.state.Grids;
    const double plus = TurnSum(rig, 30 + g.UtoCX, 32 + g.UtoCY, 12);
    const double minus = TurnSum(rig, 66 + g.UtoCX, 32 + g.UtoCY, 12);
    EXPECT_NEAR(std::fabs(plus), 2.0, 0.1);
    EXPECT_NEAR(plus, -minus, 0.1);
    EXPECT_NEAR(TurnSum(rig, 48 + g.UtoCX, 32 + g.UtoCY, 30), 0.0, 0.1);
}

TEST(LineFunction, ARedrawOverTheSamePotentialsReusesTheFunction) {
    DisplayRig rig;
    rig.PaintCoax(60, 12, 48);
    rig.SetUpGrids();
    rig.FillPotential(CoaxField(60, 60, 12, 48));
    rig.PaintMode(FieldMode::FieldLines);
    const int setCount = rig.display.Lines.SetCount;
    rig.display.Lines.SetCount = -1;  // a recomputation would overwrite it
    rig.PaintMode(FieldMode::BothLines);
    EXPECT_EQ(rig.display.Lines.SetCount, -1);
    // A changed potential is seen: the result is that of a fresh computation.
    rig.state.Grids.Cvolts[rig.CoreAt(70, 70)] += 0.01;
    rig.PaintMode(FieldMode::FieldLines);
    EXPECT_EQ(rig.display.Lines.SetCount, setCount);
    LineFunctionState fresh;
    ComputeLineFunction(fresh, rig.state.Grids, rig.map, rig.display.Factors.Eps, false);
    EXPECT_EQ(fresh.Core, rig.display.Lines.Core);
}

TEST(LineFunction, TheSeedIsTheFirstFreeNodeOnTheSmallestRing) {
    SyntheticGrid s(20, 20);
    // Conductor nodes fill the 5 x 5 block around (10, 10); the ring of
    // radius 3 is the first with free nodes, tested top side first.
    for (int y = 8; y <= 12; ++y)
        for (int x = 8; x <= 12; ++x) s.grids.CoreClass[s.Node(x, y)] = ClassConductor;
    int sx = -1, sy = -1;
    ASSERT_TRUE(FindSeed(s.grids, 10, 10, sx, sy));
    EXPECT_EQ(sx, 7);
    EXPECT_EQ(sy, 13);  // e = -3: (x + e, y + i) comes first
    for (auto& c : s.grids.CoreClass) c = ClassConductor;
    EXPECT_FALSE(FindSeed(s.grids, 10, 10, sx, sy));
}

TEST(LineFunction, AFieldWithoutACutIsLeftUnscaled) {
    // A uniform field has straight field lines and no conductor to turn
    // around: no jump, no scaling.
    SyntheticGrid s(40, 30);
    s.Fill([](int x, int) { return 0.01 * x; });
    s.PaintMode(FieldMode::FieldLines);
    EXPECT_FALSE(s.display.Lines.Scaled);
    EXPECT_EQ(s.display.Lines.JumpCount, 0);
    // Unscaled, the function is the flux itself: 0.01 per node across the field.
    const std::vector<double>& f = s.display.Lines.Core;
    EXPECT_NEAR(f[s.Node(20, 20)] - f[s.Node(20, 10)], -0.1, 1e-12);
    EXPECT_NEAR(f[s.Node(30, 20)] - f[s.Node(20, 20)], 0.0, 1e-12);
}

TEST(LineFunction, APixelAcrossAMismatchedCutIsNeverALine) {
    // The function 0.95 theta / pi around the middle jumps by 1.9 on the
    // left (theta = +-pi): the pixels there are not drawn, while the level 0
    // line on the right (theta = 0) is, once it is far enough from the middle
    // for the function to change by less than a sixteenth across a pixel.
    SyntheticGrid s(40, 40);
    s.options.Mode = FieldMode::FieldLines;
    s.PaintMode(FieldMode::None);  // the base image, line colours, factors
    LineFunctionState& lines = s.display.Lines;
    lines.Core.assign(s.grids.Cvolts.size(), 0.0);
    for (int y = 0; y < s.grids.Chei; ++y)
        for (int x = 0; x < s.grids.Cwid; ++x)
            lines.Core[s.Node(x, y)] = 0.95 * std::atan2(y - 20.5, x - 20.5) / std::numbers::pi;
    const FieldPass pass{s.display.Image.data(),
                         s.grids,
                         s.map,
                         lines,
                         s.display.Factors,
                         GridGeometry(s.grids, s.map),
                         ViewWindow{},
                         s.display.Colours,
                         FieldMode::FieldLines,
                         24,
                         false,
                         false,
                         0.0};
    WorkerPool pool(1);
    CorePass(pass, pool);
    const LineColours& c = s.display.Colours;
    for (int x = 0; x < 18; ++x) EXPECT_EQ(s.Pixel(x, 20), c.Back) << "left, column " << x;
    for (int x = 27; x < 40; ++x) EXPECT_EQ(s.Pixel(x, 20), c.Major) << "right, column " << x;
}

}  // namespace
}  // namespace zelko::test
