// Outlines over the picture: where a boundary is drawn, on which side, and
// in which colour.
#include "display/outlines.h"

#include <gtest/gtest.h>

#include <string>

namespace zelko {
namespace {

// A 6 x 5 map: insulator 0 ('.'), insulator 1 ('d') and a +1 V conductor
// ('+'), known by their palette entries only, as before a map analysis.
struct OutlineRig {
    MapGrid map;
    CanvasToMap at;
    std::vector<std::uint8_t> rgb;
    RgbCanvas canvas;
    WorkerPool pool{1};

    OutlineRig(int magnification) {
        const char* rows[] = {"......", ".++...", ".++.dd", "....dd", "....dd"};
        map.Uwid = 6;
        map.Uhei = 5;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const char c = rows[y][x];
                map.MapIndex.push_back(c == '.' ? 0 : c == 'd' ? 1 : 2);
            }
        map.IndexCurrent = true;
        map.PalCode[0] = map.PalCode[1] = PixInsul;
        map.PalCode[2] = PixPlus;
        const int w = 6 * magnification, h = 5 * magnification;
        for (int i = 0; i < w; ++i) at.MapX.push_back(i / magnification);
        for (int i = 0; i < h; ++i) at.MapY.push_back(i / magnification);
        rgb.assign(static_cast<std::size_t>(w * h * 3), 0);
        canvas = {rgb.data(), w, h, w * 3};
    }
    std::string Row(int y) const {
        std::string s;
        for (int x = 0; x < canvas.Width; ++x) {
            const std::uint32_t c = canvas.Get(x, y);
            s += c == 0 ? '.' : c == 0x00FFFF ? 'o' : c == ColourRed ? 'r' : '?';
        }
        return s;
    }
};

TEST(Outlines, ConductorsAreRingedOutsideAndDielectricsOnTheLowerEntrysSide) {
    OutlineRig rig(1);
    DrawOutlines(rig.canvas, rig.at, rig.map, OutlineStyle{}, rig.pool);
    // The conductor keeps its pixels; the vacuum around it and beside the
    // second dielectric is outlined.
    EXPECT_EQ(rig.Row(0), ".oo...");
    EXPECT_EQ(rig.Row(1), "o..ooo");
    EXPECT_EQ(rig.Row(2), "o..o..");
    EXPECT_EQ(rig.Row(3), ".ooo..");
    EXPECT_EQ(rig.Row(4), "...o..");
}

TEST(Outlines, CurrentColoursGetRingsInThePotentialsColour) {
    OutlineRig rig(1);
    OutlineStyle style;
    style.ConductorRings = true;
    DrawOutlines(rig.canvas, rig.at, rig.map, style, rig.pool);
    EXPECT_EQ(rig.Row(0), ".rr...");
    EXPECT_EQ(rig.Row(1), "r..roo");  // the dielectric boundary stays yellow
}

TEST(Outlines, OverBrightPixelsTheOutlineIsDark) {
    OutlineRig rig(1);
    rig.canvas.Fill(0, 0, rig.canvas.Width, rig.canvas.Height, 0x33CCEE);  // a light yellow
    DrawOutlines(rig.canvas, rig.at, rig.map, OutlineStyle{}, rig.pool);
    EXPECT_EQ(rig.canvas.Get(0, 1), OutlineStyle{}.OverBright);
    EXPECT_EQ(rig.canvas.Get(5, 0), 0x33CCEEu);  // no boundary there
}

TEST(Outlines, AnIndexOfAnEarlierMapDrawsNothing) {
    OutlineRig rig(1);
    rig.map.IndexCurrent = false;  // a new build, not yet indexed
    DrawOutlines(rig.canvas, rig.at, rig.map, OutlineStyle{}, rig.pool);
    for (int y = 0; y < rig.canvas.Height; ++y) EXPECT_EQ(rig.Row(y), "......") << y;
}

TEST(Outlines, AMagnifiedBoundaryIsOneCanvasPixelWide) {
    OutlineRig rig(4);
    DrawOutlines(rig.canvas, rig.at, rig.map, OutlineStyle{}, rig.pool);
    // Row 6 crosses the conductor (map row 1): only the canvas pixels next to
    // it are drawn, not the whole 4 x 4 blocks of the vacuum pixels.
    EXPECT_EQ(rig.Row(6), "...o........o...........");
    EXPECT_EQ(rig.Row(3), "....oooooooo............");
    EXPECT_EQ(rig.Row(2), "........................");
    // Rows inside a magnified map row repeat the row above them; split
    // over three slots, every slot starts its rows afresh, to the same result.
    OutlineRig split(4);
    WorkerPool three(3);
    DrawOutlines(split.canvas, split.at, split.map, OutlineStyle{}, three);
    for (int y = 0; y < rig.canvas.Height; ++y) EXPECT_EQ(split.Row(y), rig.Row(y)) << y;
    EXPECT_EQ(rig.Row(5), rig.Row(6));
}

}  // namespace
}  // namespace zelko
