// Level lines through one 8 x 8 apron cell.
#include "display/cell_contour.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace zelko {
namespace {

constexpr std::uint32_t Paper = 0x123456;
constexpr std::uint32_t Ink = 0x00AA00;
constexpr std::uint32_t Major = 0xFFFFFF;

struct Canvas {
    std::vector<std::uint32_t> Image = std::vector<std::uint32_t>(ImagePixels, Paper);

    void Draw(const CornerValues& c, double level, int x, int y) {
        DrawCellContour(ContourPen{Image.data(), Ink, Major}, c, level, x, y);
    }
    // Inked pixels, relative to (x, y).
    std::set<std::pair<int, int>> Inked(int x, int y) const {
        std::set<std::pair<int, int>> out;
        for (int dy = -1; dy <= 9; ++dy)
            for (int dx = -1; dx <= 9; ++dx)
                if (InImage(x + dx, y + dy) && Image[ImageIndex(x + dx, y + dy)] == Ink)
                    out.insert({dx, dy});
        return out;
    }
};

TEST(CellContour, AVerticalLevelRunsFromTopToBottom) {
    // 0 on the left, 1 on the right: the level 0.5 crosses top and bottom
    // at t = 4.
    Canvas canvas;
    canvas.Draw({0, 1, 0, 1}, 0.5, 100, 200);
    std::set<std::pair<int, int>> expected;
    for (int dy = 0; dy <= 8; ++dy) expected.insert({4, dy});
    EXPECT_EQ(canvas.Inked(100, 200), expected);
}

TEST(CellContour, ADiagonalLevelCutsACorner) {
    // Top-left 0, others 1: the level 0.5 crosses the top edge at (4, 0)
    // and the left edge at (0, 4); the segment joins them.
    Canvas canvas;
    canvas.Draw({0, 1, 1, 1}, 0.5, 100, 200);
    const auto inked = canvas.Inked(100, 200);
    EXPECT_TRUE(inked.count({4, 0}) && inked.count({0, 4}));
    for (const auto& [dx, dy] : inked) EXPECT_NEAR(dx + dy, 4, 1) << dx << "," << dy;
}

TEST(CellContour, CrossingsRoundToWholePixels) {
    // 0.3 of the way along the top edge is 2.4 pixels: column 2; along the
    // bottom edge 0.7 of the way is 5.6: column 6.
    Canvas canvas;
    canvas.Draw({0, 1, 0, 0.3 / 0.7}, 0.3, 100, 200);
    const auto inked = canvas.Inked(100, 200);
    EXPECT_TRUE(inked.count({2, 0}));
    EXPECT_TRUE(inked.count({6, 8}));
}

TEST(CellContour, NoCrossingDrawsNothing) {
    Canvas canvas;
    canvas.Draw({0, 0.1, 0.2, 0.3}, 0.5, 100, 200);
    canvas.Draw({0, 1, 0, 1}, 1.0, 100, 200);  // the level on two corners: never strictly between
    EXPECT_TRUE(canvas.Inked(100, 200).empty());
}

TEST(CellContour, MajorLinePixelsAreNeverDrawnOver) {
    Canvas canvas;
    canvas.Image[ImageIndex(104, 203)] = Major;
    canvas.Draw({0, 1, 0, 1}, 0.5, 100, 200);
    EXPECT_EQ(canvas.Image[ImageIndex(104, 203)], Major);
    EXPECT_EQ(canvas.Inked(100, 200).size(), 8u);
}

TEST(CellContour, ALevelThroughACornerRunsToThatCorner) {
    // The level equals the top-left value: only the bottom edge is crossed
    // (at t = 4); the segment ends at the corner the level passes through.
    Canvas canvas;
    canvas.Draw({0.5, 1, 0, 1}, 0.5, 100, 200);
    const auto inked = canvas.Inked(100, 200);
    EXPECT_TRUE(inked.count({0, 0}));
    EXPECT_TRUE(inked.count({4, 8}));
}

TEST(CellContour, PixelsBeyondTheImageAreSkipped) {
    Canvas canvas;
    canvas.Draw({0, 1, 0, 1}, 0.5, ImageSide - 6, ImageSide - 4);
    const auto inked = canvas.Inked(ImageSide - 6, ImageSide - 4);
    EXPECT_EQ(inked.size(), 4u);  // rows 0 ... 3 of the cell lie inside
}

}  // namespace
}  // namespace zelko
