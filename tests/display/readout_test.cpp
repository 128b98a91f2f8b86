// The cursor read-out: positions, the potential under the cursor and the
// label texts; and the pixel width text of a rescaled map.
#include "display/readout.h"

#include <gtest/gtest.h>

#include "display/pixel_width_text.h"
#include "display/view_sampling.h"
#include "display_rig.h"
#include "synthetic_grid.h"

namespace zelko::test {
namespace {

struct ReadoutRig : SyntheticGrid {
    ColourTable table;
    ReadoutInputs in;

    ReadoutRig() : SyntheticGrid(40, 40) {
        LoadBuiltInColours(table);
        map.PalStd[0] = static_cast<std::uint16_t>(FindStdColor(table, 0));
        Fill([](int x, int y) { return 0.01 * x - 0.001 * y; });
        in.PotentialsValid = true;
    }
    void View(int zoomIndex, int width = 200, int height = 200) {
        display.View.ZoomIndex = zoomIndex;
        LayoutView(display.View, width, height + LabelStripHeight);
    }
    ReadoutLabels At(int x, int y) {
        in.MouseX = x;
        in.MouseY = y;
        return ComputeReadout(display, map, grids, table, in);
    }
};

TEST(Readout, TextsAtTheCentreOfTheMap) {
    ReadoutRig r;
    r.View(2);
    const ReadoutLabels l = r.At(100, 100);
    EXPECT_EQ(l.M1.Text, "100 %   Usermap: ");
    EXPECT_EQ(l.M2.Text, "20,20");
    EXPECT_EQ(l.M2.Colour, ReadoutInside);
    EXPECT_EQ(l.M3.Text, "  (");
    EXPECT_EQ(l.M4.Text, "20,20");
    EXPECT_EQ(l.M4.Colour, ReadoutInside);
    EXPECT_EQ(l.M5.Text, ")   Voltage:  0.18000");
    EXPECT_EQ(l.Material.Text, r.table.StdName[static_cast<std::size_t>(r.map.PalStd[0])]);
}

TEST(Readout, OutsideTheMapInDarkRed) {
    ReadoutRig r;
    r.View(2);
    const ReadoutLabels l = r.At(0, 10);
    EXPECT_EQ(l.M2.Text, "-80,-70");
    EXPECT_EQ(l.M2.Colour, ReadoutOutside);
    EXPECT_EQ(l.M4.Colour, ReadoutOutside);
    EXPECT_EQ(l.M5.Text, ")   Voltage:  0.00000");  // no apron: nothing beyond the core
    // The nearest edge pixel's material.
    EXPECT_EQ(l.Material.Text, r.table.StdName[static_cast<std::size_t>(r.map.PalStd[0])]);
}

TEST(Readout, BeforeASolveOnlyZoomAndPosition) {
    ReadoutRig r;
    r.in.PotentialsValid = false;
    r.View(1);
    const ReadoutLabels l = r.At(100, 100);
    EXPECT_EQ(l.M1.Text, "50 %   Usermap: ");
    EXPECT_EQ(l.M2.Text, "20,20");
    EXPECT_TRUE(l.M3.Text.empty() && l.M4.Text.empty() && l.M5.Text.empty());
}

TEST(Readout, CursorPositionsAtEachZoom) {
    // A 200 x 200 view on a 40 x 40 map: the map's centre is the view's.
    const struct {
        int Zoom, X, Y;
        bool Debug;
        int MapX, CoreX;
    } cases[] = {
        {0, 100, 100, false, 20, 20},
        {0, 104, 100, false, 36, 36},  // 4 map pixels a window pixel
        {1, 102, 100, false, 24, 24},
        {2, 101, 100, false, 21, 21},
        // Magnified: the map pixel under the cursor, the node nearest to it
        // (with the debug overlay the other way round).
        {3, 101, 100, false, 20, 21},
        {3, 101, 100, true, 21, 20},
        {3, 100, 100, false, 20, 20},
        {4, 102, 100, false, 20, 21},
        {5, 99, 100, false, 20, 20},
        {5, 100, 100, false, 20, 21},
        {5, 104, 100, false, 21, 21},
    };
    for (const auto& c : cases) {
        ReadoutRig r;
        r.View(c.Zoom);
        const CursorPosition at = CursorAt(r.display.View, r.map, r.grids, c.X, c.Y, c.Debug);
        EXPECT_EQ(at.MapX, c.MapX) << "zoom " << c.Zoom << " x " << c.X;
        EXPECT_EQ(at.CoreX, c.CoreX) << "zoom " << c.Zoom << " x " << c.X;
    }
}

TEST(Readout, TheMapPixelNamedIsTheOneThePictureShows) {
    // One distinct map pixel; every window pixel that shows its colour must
    // read out as that pixel, at 100 % and above (below, one window pixel
    // stands for several map pixels), for odd centres as well.
    const int sizes[][2] = {{200, 200}, {824, 610}, {822, 606}, {202, 198}};
    for (const auto& size : sizes)
        for (int zoom = DefaultZoomIndex; zoom < ZoomLevels; ++zoom) {
            ReadoutRig r;
            r.map.MapColor[17 + 23 * 40] = 0x00FF00;
            r.View(zoom, size[0], size[1]);
            r.valid = false;
            r.options.FullImage = false;
            WorkerPool pool(1);
            BuildFieldImage(r.display, r.Sources(), r.options, ViewWindowFor(r.display.View, false),
                            r.hook, pool);
            SampleView(r.display.Picture, r.display.Image.data(), r.display.View, r.display.Colours,
                       pool);
            int seen = 0;
            for (int y = 0; y < r.display.Picture.Height; ++y)
                for (int x = 0; x < r.display.Picture.Width; ++x) {
                    if (r.display.Picture.ColourAt(x, y) != 0x00FF00u) continue;
                    ++seen;
                    const CursorPosition at = CursorAt(r.display.View, r.map, r.grids, x, y, false);
                    if (zoom >= 2) {  // below 100 % a window pixel covers several map pixels
                        ASSERT_EQ(at.MapX, 17)
                            << size[0] << " zoom " << zoom << " at " << x << "," << y;
                        ASSERT_EQ(at.MapY, 23)
                            << size[1] << " zoom " << zoom << " at " << x << "," << y;
                    }
                }
            EXPECT_GT(seen, 0) << size[0] << "x" << size[1] << " zoom " << zoom;
        }
}

TEST(Readout, UnnamedColourAndLongNames) {
    ReadoutRig r;
    r.map.PalStd[0] = NotInStdTable;
    r.View(2);
    EXPECT_EQ(r.At(100, 100).Material.Text, "unnamed 0");
    // A map of ten pixels or fewer shows no material.
    SyntheticGrid small(3, 3);
    ReadoutInputs in;
    ColourTable table;
    EXPECT_TRUE(
        ComputeReadout(small.display, small.map, small.grids, table, in).Material.Text.empty());
}

TEST(Readout, PotentialInTheCoreAndOnItsBorder) {
    ReadoutRig r;
    const PotentialReading inside = PotentialAt(r.grids, 7, 9, false);
    EXPECT_DOUBLE_EQ(inside.Volts, 0.07 - 0.009);
    EXPECT_EQ(inside.ApronIndex, -1);
    // The border nodes are read from the apron; without one they read 0,
    // unless the read-out may read anywhere in the core.
    EXPECT_EQ(PotentialAt(r.grids, 0, 9, false).Volts, 0.0);
    EXPECT_DOUBLE_EQ(PotentialAt(r.grids, 0, 9, true).Volts, -0.009);
    EXPECT_EQ(PotentialAt(r.grids, 40, 40, true).Volts, 0.40 - 0.04);
    EXPECT_EQ(PotentialAt(r.grids, 41, 40, true).Volts, 0.0);
}

TEST(Readout, PotentialInTheApronIsBilinear) {
    DisplayRig rig;
    rig.PaintDiscs(80, 48, {{Red, 24, 24, 6}, {Blue, 56, 24, 6}});
    rig.Solve();
    const EstaticGrids& g = rig.state.Grids;
    ASSERT_TRUE(g.ApronOn);
    // A core coordinate on an apron node left of the core, and the middle of
    // that node's cell.
    const int ax = g.CoverX0 - 3, ay = (g.CoverY0 + g.CoverY1) / 2;
    const int cx = ax * 8 + g.AtoCX, cy = ay * 8 + g.AtoCY;
    const std::size_t i = ax + static_cast<std::size_t>(ay) * g.Awid, w = g.Awid;
    const PotentialReading node = PotentialAt(g, cx, cy, false);
    EXPECT_EQ(node.ApronIndex, static_cast<int>(i));
    EXPECT_DOUBLE_EQ(node.Volts, g.Avolts[i]);
    const PotentialReading middle = PotentialAt(g, cx + 4, cy + 4, false);
    EXPECT_NEAR(middle.Volts,
                (g.Avolts[i] + g.Avolts[i + 1] + g.Avolts[i + w] + g.Avolts[i + w + 1]) / 4, 1e-12);
    // And the solved grid agrees with it where both exist: the core's border
    // node and the apron reading there.
    const int bx = 0, by = 8 * ((g.Chei / 2) / 8);
    EXPECT_NEAR(PotentialAt(g, bx, by, false).Volts, g.Cvolts[rig.CoreAt(bx, by)], 0.01);
    // Beyond the apron: 0.
    EXPECT_EQ(PotentialAt(g, -100000, cy, false).ApronIndex, -1);
}

TEST(Readout, TheFieldLineFunctionView) {
    ReadoutRig r;
    r.display.FieldLinesOn = true;
    r.display.Lines.Core.assign(r.grids.Cvolts.size(), 0.0);
    r.display.Lines.Core[r.Node(20, 20)] = 0.25;
    r.in.LineFunctionView = true;
    r.View(2);
    EXPECT_EQ(r.At(100, 100).M5.Text, ")   Voltage:  0.25000");
    r.display.FieldLinesOn = false;
    EXPECT_EQ(r.At(100, 100).M5.Text, ")   Voltage:  0.18000");
}

TEST(PixelWidthText, RescalingKeepsTheUnit) {
    const struct {
        const char* Text;
        int From, To;
        const char* Result;
    } cases[] = {
        {"0.1 mm", 1, 0, "0.2 mm"},
        {"0.2 mm", 1, 2, "0.1 mm"},
        {"0.0333333333 in", 3, 1, "0.1 in"},  // 0.0999999999 set right
        {"0.3", 1, 3, "0.1"},
        {"1 mm", 1, 0, "2. mm"},  // the point stays where the zeros went
        {"12awg", 1, 1, "12.awg"},
        {"", 1, 0, ""},
        {"mm", 1, 0, "mm"},
        {"x1", 1, 0, "x1"},  // not a number
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdjustPixelWidthText(c.Text, c.From, c.To), c.Result)
            << c.Text << " " << c.From << "->" << c.To;
}

}  // namespace
}  // namespace zelko::test
