// The painted image: the map before and after a solve, the overlays of each
// mode over simple fields, the developer overlays, and the row split.
#include <gtest/gtest.h>

#include "display/debug_overlay.h"
#include "display_rig.h"
#include "synthetic_grid.h"

namespace zelko::test {
namespace {

constexpr std::uint32_t Poly = Magenta;  // polyethylene, eps 2.26 in the built-in table

// Two wires in polyethylene filling a map of 80 x 48, in open space.
struct TwinRig : DisplayRig {
    TwinRig() { PaintDiscs(80, 48, {{Red, 24, 24, 6}, {Blue, 56, 24, 6}}, Poly); }
};

TEST(FieldImage, BeforeASolveOnlyTheMapShowsWhateverTheMode) {
    TwinRig rig;
    rig.PaintMode(FieldMode::V);
    const std::vector<std::uint32_t> v = rig.display.Image;
    for (FieldMode m : {FieldMode::None, FieldMode::Equipotentials, FieldMode::FieldLines}) {
        rig.PaintMode(m);
        EXPECT_EQ(rig.display.Image, v);
    }
    EXPECT_EQ(rig.MapPixel(0, 0), Poly);
    EXPECT_EQ(rig.MapPixel(24, 24), Red);
    EXPECT_EQ(rig.MapPixel(-1, 0), rig.map.BackColor);
    EXPECT_EQ(rig.display.Image[ImageIndex(5, 5)], rig.map.BackColor);
}

TEST(FieldImage, NoFieldsAfterASolveShowsTheMarginAndApronInTheirMaterials) {
    TwinRig rig;
    rig.Solve();
    ASSERT_TRUE(rig.state.Grids.ApronOn);
    rig.PaintMode(FieldMode::None);
    // The core's margin repeats the edge pixels; the apron carries the
    // outermost material on to the image's edge.
    EXPECT_EQ(rig.MapPixel(-3, 10), Poly);
    EXPECT_EQ(rig.MapPixel(40, -5), Poly);
    EXPECT_EQ(rig.display.Image[ImageIndex(20, 1600)], Poly);
    EXPECT_EQ(rig.MapPixel(24, 24), Red);
    // Without potentials the same picture has the background beyond the map.
    rig.state.PotentialsValid = false;
    rig.PaintMode(FieldMode::None);
    EXPECT_EQ(rig.MapPixel(-3, 10), rig.map.BackColor);
}

TEST(FieldImage, PlotCurrentsShowsTheSavedCurrentColours) {
    TwinRig rig;
    rig.map.SavedColor[24 + 24 * 80] = 0x3366FF;  // as the current image writes it
    rig.displayOptions.ShowCurrents = true;
    rig.PaintMode(FieldMode::None);
    EXPECT_EQ(rig.MapPixel(24, 24), 0x3366FFu);
    rig.displayOptions.ShowCurrents = false;
    rig.PaintMode(FieldMode::None);
    EXPECT_EQ(rig.MapPixel(24, 24), Red);
}

TEST(FieldImage, AUniformFieldIsOneGreyAndNoFieldIsBlack) {
    SyntheticGrid s(30, 20);
    s.Fill([](int x, int) { return 0.02 * x - 0.3; });
    for (FieldMode m : {FieldMode::E, FieldMode::D}) {
        s.PaintMode(m);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x) ASSERT_EQ(s.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
    }
    // Vacuum has no loss: the loss field is zero everywhere, black without a
    // division by zero; and so is a field of one potential.
    s.PaintMode(FieldMode::Loss);
    EXPECT_EQ(s.display.Strength.Peak, 0.0);
    EXPECT_EQ(s.Pixel(10, 10), 0u);
    s.Fill([](int, int) { return 0.7; });
    s.PaintMode(FieldMode::E);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(s.Pixel(x, y), 0u) << x << "," << y;
}

TEST(FieldImage, HalfAVoltIsHalfBrightCyan) {
    SyntheticGrid s(10, 10);
    s.Fill([](int, int) { return 0.5; });
    s.PaintMode(FieldMode::V);
    EXPECT_EQ(s.Pixel(4, 4), 128u * 65536 + 128 * 256);
    s.options.HighIntensity = true;
    s.PaintMode(FieldMode::V);
    EXPECT_EQ(s.Pixel(4, 4), 180u * 65536 + 180 * 256);
}

TEST(FieldImage, OnlyPixelsWithAFreeCornerAreOverlaid) {
    SyntheticGrid s(10, 10);
    s.map.MapColor.assign(100, 0x0000FF);
    s.Fill([](int, int) { return 0.5; });
    for (int y = 0; y <= 10; ++y)
        for (int x = 0; x <= 4; ++x) s.grids.CoreClass[s.Node(x, y)] = ClassConductor;
    s.PaintMode(FieldMode::V);
    EXPECT_EQ(s.Pixel(3, 5), 0x0000FFu);  // all four corners conductor nodes
    EXPECT_NE(s.Pixel(4, 5), 0x0000FFu);  // two free corners
}

TEST(FieldImage, OverlaysStayInsideTheViewWindow) {
    SyntheticGrid s(40, 40);
    s.Fill([](int, int) { return 0.5; });
    s.options.Mode = FieldMode::V;
    ViewWindow w;
    w.X0 = s.map.MapOffX + 10;
    w.X1 = s.map.MapOffX + 20;
    w.Y0 = s.map.MapOffY + 10;
    w.Y1 = s.map.MapOffY + 20;
    WorkerPool pool(1);
    BuildFieldImage(s.display, s.Sources(), s.options, w, s.hook, pool);
    EXPECT_EQ(s.Pixel(10, 10), 128u * 65536 + 128 * 256);
    EXPECT_EQ(s.Pixel(19, 19), 128u * 65536 + 128 * 256);
    EXPECT_EQ(s.Pixel(20, 19), 0u);
    EXPECT_EQ(s.Pixel(9, 15), 0u);
}

TEST(FieldImage, DebugOverlayColoursTheNodeClasses) {
    EXPECT_EQ(ClassColour(0), 0u);
    EXPECT_EQ(ClassColour(ClassUniform), 0x111111u);
    EXPECT_EQ(ClassColour(ClassEdge), 0x222222u);
    EXPECT_EQ(ClassColour(ClassConductor), 0x00FF00u);
    EXPECT_EQ(ClassColour(ClassInactive), 0x444444u);
    EXPECT_EQ(ClassColour(ClassUniform | MarkNearSurface), 0x555555u);
    EXPECT_EQ(ClassColour(ClassUniform | MarkReached | MarkWalkPath), 0x991199u);

    SyntheticGrid s(12, 12);
    s.grids.CoreClass[s.Node(3, 4)] = ClassConductor;
    s.grids.CoreClass[s.Node(5, 5)] = 0;
    SurfaceRecord r;
    r.conX = 3, r.conY = 4, r.insX = 4, r.insY = 4;
    s.surfaces.Surfaces.push_back(r);
    s.options.DebugOverlay = true;
    s.PaintMode(FieldMode::None);
    EXPECT_EQ(s.Pixel(3, 4), 0x88FF88u);             // conductor, or-ed with the surface mark
    EXPECT_EQ(s.Pixel(4, 4), 0x111111u & 0xCCCCCC);  // its free end
    EXPECT_EQ(s.Pixel(5, 5), 0u);                    // class 0 shows nothing
    EXPECT_EQ(s.Pixel(0, 0), 0x111111u | 0x444444);  // the conductor box outline
}

TEST(FieldImage, ApronMarksShowTheNodeClasses) {
    TwinRig rig;
    rig.Solve();
    rig.displayOptions.ApronMarks = true;
    rig.PaintMode(FieldMode::None);
    const EstaticGrids& g = rig.state.Grids;
    int marked = 0;
    for (int ay = 0; ay < g.Ahei - 1; ay += 37)
        for (int ax = 0; ax < g.Awid - 1; ax += 41) {
            const std::uint8_t cls = g.ApronClass[ax + static_cast<std::size_t>(ay) * g.Awid];
            const std::uint32_t expected = (cls & ClassEdge)      ? 0x0000FFu
                                           : (cls & ClassUniform) ? 0x00FF00u
                                                                  : 0xFF0000u;
            const int x = ax * 8 + g.AtoUX + rig.map.MapOffX,
                      y = ay * 8 + g.AtoUY + rig.map.MapOffY;
            if (!InImage(x, y)) continue;
            EXPECT_EQ(rig.display.Image[ImageIndex(x, y)], expected) << ax << "," << ay;
            ++marked;
        }
    EXPECT_GT(marked, 50);
}

TEST(FieldImage, TheRowSplitDoesNotChangeThePicture) {
    TwinRig rig;
    rig.Solve();
    rig.displayOptions.ApronMarks = true;
    for (int m = 0; m < FieldModeCount; ++m) {
        rig.PaintMode(static_cast<FieldMode>(m), 1);
        const std::vector<std::uint32_t> one = rig.display.Image;
        rig.PaintMode(static_cast<FieldMode>(m), 2);
        EXPECT_TRUE(one == rig.display.Image) << "mode " << m;
    }
}

}  // namespace
}  // namespace zelko::test
