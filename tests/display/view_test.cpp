// The view: its size, the six zooms, and the sampling of the display image
// into the picture.
#include <gtest/gtest.h>

#include <vector>

#include "core/worker_pool.h"
#include "display/notice.h"
#include "display/view_layout.h"
#include "display/view_sampling.h"

namespace zelko {
namespace {

ViewLayout Layout(int clientW, int clientH, int zoomIndex) {
    ViewLayout v;
    v.ZoomIndex = zoomIndex;
    LayoutView(v, clientW, clientH);
    return v;
}

struct Sampler {
    std::vector<std::uint32_t> Image = std::vector<std::uint32_t>(ImagePixels, 0x102030);
    LineColours Colours = LineColoursFor(0x102030);
    ViewPicture Picture;

    void Sample(const ViewLayout& view, int threads = 1) {
        WorkerPool pool(threads);
        SampleView(Picture, Image.data(), view, Colours, pool);
    }
    std::uint32_t& At(int x, int y) { return Image[ImageIndex(x, y)]; }
};

TEST(ViewLayout, SizeAndCentreFromTheClientArea) {
    const ViewLayout v = Layout(801, 619, 5);
    EXPECT_EQ(v.ViewW, 800);
    EXPECT_EQ(v.ViewH, 600);  // 619 - 18 = 601, rounded down to even
    EXPECT_EQ(v.CentreX, 400);
    EXPECT_EQ(v.CentreY, 300);
    // At 800 % the first image column is 1600 - 50 and the first row
    // 1600 - round(37.5 - 0.000001) = 1563.
    EXPECT_EQ(FirstImageColumnMagnified(v), 1550);
    EXPECT_EQ(FirstImageRowMagnified(v), 1563);
    const ViewLayout tiny = Layout(5, 10, 2);
    EXPECT_EQ(tiny.ViewW, 4);
    EXPECT_EQ(tiny.ViewH, 0);
}

TEST(ViewLayout, ZoomStepsStopAtBothEnds) {
    EXPECT_EQ(SteppedZoomIndex(5, 1), 5);
    EXPECT_EQ(SteppedZoomIndex(0, -1), 0);
    EXPECT_EQ(SteppedZoomIndex(2, 1), 3);
    EXPECT_EQ(SteppedZoomIndex(2, -1), 1);
    EXPECT_DOUBLE_EQ(ZoomFactors[0], 0.25);
    EXPECT_DOUBLE_EQ(ZoomFactors[5], 8.0);
}

TEST(ViewLayout, ThePaintedWindowCoversThePictureAndStaysInTheImage) {
    const struct {
        int W, H, Zoom;
    } cases[] = {{1600, 1018, 2}, {801, 619, 5}, {1600, 1018, 0}, {3000, 2000, 1}, {640, 498, 3}};
    for (const auto& c : cases) {
        const ViewLayout v = Layout(c.W, c.H, c.Zoom);
        const ViewWindow w = ViewWindowFor(v, false);
        EXPECT_GE(w.X0, 0);
        EXPECT_LE(w.X1, ImageLast);
        // Every image pixel the picture shows lies inside, or the window is
        // the whole image along that axis.
        const double z = v.ZoomFactor();
        const int halfW = static_cast<int>(v.ViewW / (2 * z)) + 1;
        const int halfH = static_cast<int>(v.ViewH / (2 * z)) + 1;
        EXPECT_TRUE(w.X0 <= ImageMid - halfW || w.X0 == 0)
            << c.W << "x" << c.H << " zoom " << c.Zoom;
        EXPECT_TRUE(w.X1 >= ImageMid + halfW || w.X1 == ImageLast);
        EXPECT_TRUE(w.Y0 <= ImageMid - halfH || w.Y0 == 0);
        EXPECT_TRUE(w.Y1 >= ImageMid + halfH || w.Y1 == ImageLast);
    }
    const ViewWindow full = ViewWindowFor(Layout(100, 100, 2), true);
    EXPECT_EQ(full.X0, 0);
    EXPECT_EQ(full.Y0, 0);
    EXPECT_EQ(full.X1, ImageLast);
    EXPECT_EQ(full.Y1, ImageLast);
}

TEST(ViewSampling, OneToOneCopiesTheCentreInRedGreenBlue) {
    Sampler s;
    const ViewLayout v = Layout(200, 118, 2);  // 200 x 100
    s.At(1500, 1550) = 0x0000FF;               // red, the picture's top-left pixel
    s.At(1600, 1600) = 0xFF0000;               // blue, at the centre
    s.Sample(v);
    EXPECT_EQ(s.Picture.Width, 200);
    EXPECT_EQ(s.Picture.Height, 100);
    EXPECT_EQ(s.Picture.Stride % 4, 0);
    EXPECT_EQ(s.Picture.Row(0)[0], 0xFF);  // red byte first
    EXPECT_EQ(s.Picture.Row(0)[2], 0x00);
    EXPECT_EQ(s.Picture.ColourAt(0, 0), 0x0000FFu);
    EXPECT_EQ(s.Picture.ColourAt(100, 50), 0xFF0000u);
    EXPECT_EQ(s.Picture.ColourAt(1, 1), 0x102030u);
}

TEST(ViewSampling, MagnifiedPixelsBecomeBlocks) {
    Sampler s;
    const ViewLayout v = Layout(64, 18 + 64, 3);  // 200 %, first column and row 1584
    s.At(1590, 1600) = 0x00FF00;
    s.Sample(v);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inBlock = x / 2 == 1590 - 1584 && y / 2 == 1600 - 1584;
            EXPECT_EQ(s.Picture.ColourAt(x, y), inBlock ? 0x00FF00u : 0x102030u) << x << "," << y;
        }
}

TEST(ViewSampling, ReductionKeepsThinLinesVisible) {
    // 50 %: a one-pixel major line on an odd image column shows in every
    // window row it crosses, and a minor line beside it does not hide it.
    Sampler s;
    const ViewLayout v = Layout(40, 18 + 40, 1);  // image columns 1560 ... 1639
    for (int y = 0; y < ImageSide; ++y) {
        s.At(1601, y) = s.Colours.Major;
        s.At(1600, y) = s.Colours.Minor;
        s.At(1611, y) = s.Colours.Minor;
    }
    s.At(1621, 1600) = s.Colours.Zero;
    s.Sample(v);
    const int majorColumn = (1601 - 1560) / 2, minorColumn = (1611 - 1560) / 2;
    for (int r = 0; r < 40; ++r) {
        EXPECT_EQ(s.Picture.ColourAt(majorColumn, r), s.Colours.Major) << "row " << r;
        EXPECT_EQ(s.Picture.ColourAt(minorColumn, r), s.Colours.Minor) << "row " << r;
    }
    EXPECT_EQ(s.Picture.ColourAt((1621 - 1560) / 2, (1600 - 1560) / 2), s.Colours.Zero);
    EXPECT_EQ(s.Picture.ColourAt(0, 0), 0x102030u);
}

TEST(ViewSampling, ReductionShowsDarkGreyBeyondTheImage) {
    // 25 % in a window 1000 pixels high: 4000 image rows would be needed,
    // so the top and bottom 100 window rows lie beyond the image.
    Sampler s;
    const ViewLayout v = Layout(100, 1018, 0);
    s.Sample(v);
    for (int r : {0, 99, 900, 999}) EXPECT_EQ(s.Picture.ColourAt(50, r), BeyondImageReduced) << r;
    for (int r : {100, 500, 899}) EXPECT_EQ(s.Picture.ColourAt(50, r), 0x102030u) << r;
}

TEST(ViewSampling, MoreThreadsGiveTheSamePicture) {
    Sampler one, two;
    for (std::size_t i = 0; i < ImagePixels; i += 7919) one.Image[i] = two.Image[i] = 0xFFFFFF;
    for (int zoom = 0; zoom < ZoomLevels; ++zoom) {
        const ViewLayout v = Layout(333 * 2, 18 + 251 * 2, zoom);
        one.Sample(v, 1);
        two.Sample(v, 2);
        EXPECT_EQ(one.Picture.Rgb, two.Picture.Rgb) << "zoom " << zoom;
    }
}

TEST(Notice, AWhiteBoxWithTheTextAtTheCentre) {
    Sampler s;
    const ViewLayout v = Layout(400, 318, 2);
    s.Sample(v);
    DrawNotice(s.Picture, v);
    EXPECT_EQ(s.Picture.ColourAt(200, 150), 0xFFFFFFu);
    EXPECT_EQ(s.Picture.ColourAt(80, 120), 0xFFFFFFu);  // CentreX - 120, CentreY - 30
    EXPECT_EQ(s.Picture.ColourAt(79, 120), 0x102030u);
    EXPECT_EQ(s.Picture.ColourAt(319, 179), 0xFFFFFFu);
    EXPECT_EQ(s.Picture.ColourAt(320, 180), 0x102030u);
    ASSERT_EQ(s.Picture.Texts.size(), 1u);
    EXPECT_EQ(s.Picture.Texts[0].Text, "Prediction failed, will be skipped.");
    EXPECT_EQ(s.Picture.Texts[0].X, 125);
    EXPECT_EQ(s.Picture.Texts[0].Y, 145);
    s.Sample(v);  // the next picture starts without it
    EXPECT_TRUE(s.Picture.Texts.empty());
}

TEST(Notice, DisappearsMoreThanTwoSecondsAfterItWasRaised) {
    EXPECT_TRUE(NoticeStillShown(10, 10));
    EXPECT_TRUE(NoticeStillShown(12, 10));
    EXPECT_FALSE(NoticeStillShown(13, 10));
}

}  // namespace
}  // namespace zelko
