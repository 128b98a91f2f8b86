// Panning the view: how far it may go, which part of the image a pan
// shows and paints, and which map pixel the read-out then names.
#include <gtest/gtest.h>

#include "display/readout.h"
#include "display/view_layout.h"

namespace zelko {
namespace {

ViewLayout View(int width, int height, int zoomIndex) {
    ViewLayout v;
    v.ZoomIndex = zoomIndex;
    LayoutView(v, width, height + LabelStripHeight);
    return v;
}

TEST(Pan, TheLimitsKeepThePictureInsideTheImage) {
    struct Case {
        int ZoomIndex, Width, Height;
        PanRange Limit;
    };
    const Case cases[] = {
        {2, 800, 600, {1200, 1300}},  // 100 %: 400 and 300 pixels either side
        {4, 800, 600, {1500, 1525}},  // 400 %: 100 and 75
        {5, 800, 600, {1550, 1562}},  // 800 %: 50 and 37.5, rounded up to 38
        {0, 800, 600, {0, 400}},      // 25 %: as wide as the image, not as tall
        {1, 2000, 800, {0, 800}},     // 50 %: wider than the image
    };
    for (const Case& c : cases) {
        ViewLayout v = View(c.Width, c.Height, c.ZoomIndex);
        const PanRange limit = PanLimits(v);
        EXPECT_EQ(limit.X, c.Limit.X) << c.ZoomIndex;
        EXPECT_EQ(limit.Y, c.Limit.Y) << c.ZoomIndex;
        PanTo(v, 100000, -100000);
        EXPECT_EQ(v.PanX, c.Limit.X);
        EXPECT_EQ(v.PanY, -c.Limit.Y);
        // At the limit the picture's first and last pixels still lie in the image.
        const int m = v.Magnification();
        const int first = m == 1 ? FirstImageColumnReduced(v) : FirstImageColumnMagnified(v);
        const int span = v.ZoomFactor() < 1 ? v.ViewW * v.Reduction() : (v.ViewW + m - 1) / m;
        if (c.Limit.X > 0) {
            EXPECT_GE(first, 0);
            EXPECT_LE(first + span - 1, ImageLast);
        }
    }
}

TEST(Pan, APanMovesThePartShownAndThePartPainted) {
    ViewLayout v = View(1600, 600, 4);  // 400 %: 400 x 150 image pixels
    const int column = FirstImageColumnMagnified(v), row = FirstImageRowMagnified(v);
    const ViewWindow before = ViewWindowFor(v, false);
    PanTo(v, 30, -20);
    EXPECT_EQ(FirstImageColumnMagnified(v), column + 30);
    EXPECT_EQ(FirstImageRowMagnified(v), row - 20);
    const ViewWindow after = ViewWindowFor(v, false);
    EXPECT_EQ(after.X0, before.X0 + 30);
    EXPECT_EQ(after.X1, before.X1 + 30);
    EXPECT_EQ(after.Y0, before.Y0 - 20);
    // A smaller zoom pulls the pan back within its new limits: at 25 % the
    // picture is as wide as the image, and 400 pixels shorter.
    v.ZoomIndex = 0;
    ClampPan(v);
    EXPECT_EQ(v.PanX, 0);
    EXPECT_EQ(v.PanY, -20);
}

TEST(Pan, TheReadOutNamesThePixelUnderTheCursorAfterAPan) {
    MapGrid map;
    map.Uwid = 200;
    map.Uhei = 100;
    SetMapPlacement(map);
    EstaticGrids g;
    for (int zoomIndex : {1, 2, 4}) {
        ViewLayout v = View(400, 300, zoomIndex);
        const CursorPosition centred = CursorAt(v, map, g, 200, 150, false);
        PanTo(v, 40, -16);
        const CursorPosition panned = CursorAt(v, map, g, 200, 150, false);
        EXPECT_EQ(panned.MapX, centred.MapX + 40) << zoomIndex;
        EXPECT_EQ(panned.MapY, centred.MapY - 16) << zoomIndex;
    }
}

}  // namespace
}  // namespace zelko
