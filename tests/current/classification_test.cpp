// Neighbourhood letters and depth layers on maps small enough to check by eye.
#include "current/classification.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "current_test_support.h"

namespace zelko {
namespace {

class ClassificationTest : public ::testing::Test, public test::CurrentFixtureBase {
protected:
    void Classify(const std::vector<std::string>& rows) {
        Draw(rows, 1e-4);
        ASSERT_TRUE(Analyse());
        ClassifyConductorPixels(map, model.AllLetterC);
    }
    // Classifies `drawing` placed `margin` pixels in from the map's edge
    // (vacuum around it) and returns the letter and depth of each of its
    // conductor pixels, row by row.
    std::vector<std::pair<char16_t, int>> ClassifyFramed(const std::vector<std::string>& drawing,
                                                         int margin) {
        const int width = static_cast<int>(drawing[0].size()) + 2 * margin;
        std::vector<std::string> rows(drawing.size() + 2 * margin, std::string(width, '.'));
        for (std::size_t y = 0; y < drawing.size(); ++y)
            rows[y + margin].replace(margin, drawing[y].size(), drawing[y]);
        Classify(rows);
        std::vector<std::pair<char16_t, int>> found;
        for (int y = 0; y < static_cast<int>(drawing.size()); ++y)
            for (int x = 0; x < static_cast<int>(drawing[y].size()); ++x)
                if (drawing[y][x] != '.')
                    found.emplace_back(Letter(x + margin, y + margin),
                                       Depth(x + margin, y + margin));
        return found;
    }
    char16_t Letter(int x, int y) const { return map.CondShape.at(PixelAt(x, y)); }
    int Depth(int x, int y) const { return map.CondDepth.at(PixelAt(x, y)); }
};

TEST_F(ClassificationTest, OnePixelLineIsAInTheMiddleAndGAtItsEnds) {
    Classify({
        "...........",
        "..+++++++..",
        "...........",
        "..-------..",
        "...........",
    });
    for (int x = 3; x <= 7; ++x) {
        EXPECT_EQ(Letter(x, 1), u'A') << x;
        EXPECT_EQ(Depth(x, 1), 1) << x;
    }
    EXPECT_EQ(Letter(2, 1), u'G');
    EXPECT_EQ(Letter(8, 1), u'G');
    EXPECT_EQ(Depth(2, 1), 1);
}

TEST_F(ClassificationTest, WideConductorHasFlatSidesConvexCornersAndLayers) {
    std::vector<std::string> rows(14, std::string(14, '.'));
    for (int y = 1; y <= 10; ++y) rows[y].replace(1, 10, std::string(10, '+'));
    rows[12].replace(1, 3, "---");
    Classify(rows);
    // Top side: three matching orthogonal and two diagonal neighbours.
    EXPECT_EQ(Letter(5, 1), u'A');
    EXPECT_EQ(Depth(5, 1), 1);
    // Convex corner: two orthogonal and one diagonal.
    EXPECT_EQ(Letter(1, 1), u'D');
    EXPECT_EQ(Letter(10, 10), u'D');
    // Below the surface the layers count inwards and carry the surface letter.
    EXPECT_EQ(Depth(5, 2), 2);
    EXPECT_EQ(Depth(5, 4), 4);
    EXPECT_EQ(Letter(5, 4), u'A');
    // Layers spread diagonally too: the pixel inside the corner is layer 2.
    EXPECT_EQ(Depth(2, 2), 2);
}

TEST_F(ClassificationTest, NoCurrentNeighbourCountsOrthogonallyButNotDiagonally) {
    Classify({
        ".........",
        ".+++++++.",
        ".+++n+++.",
        ".+++++++.",
        ".+++++++.",
        ".........",
        ".--......",
        ".........",
    });
    // Above the no-current pixel: counted as conductor, so still a flat
    // side (without it: two orthogonal, two diagonal, a 'C').
    EXPECT_EQ(Letter(4, 1), u'A');
    EXPECT_EQ(Depth(4, 1), 1);
    // Diagonal to it: not counted, so one diagonal and three orthogonal
    // neighbours, which is no surface letter; a layer reaches it later.
    EXPECT_EQ(Depth(3, 1), 2);
    EXPECT_EQ(Depth(5, 1), 2);
}

TEST_F(ClassificationTest, PixelsDeeperThan32LayersStayInterior) {
    const int size = 72;
    std::vector<std::string> rows(size + 4, std::string(size + 2, '.'));
    for (int y = 1; y <= size; ++y) rows[y].replace(1, size, std::string(size, '+'));
    rows[size + 2].replace(1, 2, "--");
    Classify(rows);
    // 36 pixels from every side: layer 33 would be needed.
    EXPECT_EQ(Letter(36, 36), u'I');
    EXPECT_EQ(Depth(36, 36), 0);
    // Layer 32 is the last one given.
    EXPECT_EQ(Depth(32, 36), 32);
    EXPECT_EQ(Depth(33, 36), 0);
}

// The image's edge is open space: a conductor drawn against it is
// classified as the same conductor drawn with vacuum around it. Before, the
// outermost rows and columns were never classified, so a plane one pixel
// thick on the bottom row had no surface at all.
TEST_F(ClassificationTest, TheMapEdgeIsOpenSpace) {
    const std::vector<std::string> drawing = {
        "++++++",  //
        "++++++",  //
        "++++++",  //
        "......",  //
        "--....",  //
    };
    EXPECT_EQ(ClassifyFramed(drawing, 0), ClassifyFramed(drawing, 1));
    // What the comparison means: the top row and the side columns are
    // surface, flat sides 'A' and corners 'D'; only the middle row lies
    // behind them. The two pixels in the bottom corner are two ends.
    ClassifyFramed(drawing, 0);
    EXPECT_EQ(Letter(2, 0), u'A');
    EXPECT_EQ(Depth(2, 0), 1);
    EXPECT_EQ(Depth(0, 1), 1);
    EXPECT_EQ(Depth(2, 1), 2);
    EXPECT_EQ(Letter(0, 0), u'D');
    EXPECT_EQ(Letter(5, 2), u'D');
    EXPECT_EQ(Letter(0, 4), u'G');
    EXPECT_EQ(Depth(1, 4), 1);
}

TEST_F(ClassificationTest, SingleIsolatedPixelIsInterior) {
    Classify({
        ".....",
        "..+..",
        ".....",
        ".--..",
        ".....",
    });
    EXPECT_EQ(Letter(2, 1), u'I');
    EXPECT_EQ(Depth(2, 1), 0);
}

TEST_F(ClassificationTest, AllLetterCLettersEveryPixelC) {
    model.AllLetterC = true;
    Classify({
        "...........",
        "..+++++++..",
        "...........",
        "..-------..",
        "...........",
    });
    for (int x = 2; x <= 8; ++x) EXPECT_EQ(Letter(x, 1), u'C') << x;
}

// RsWarning: a corner of one group near a surface pixel of another, where
// the skin depth is below five pixel widths.
TEST_F(ClassificationTest, ProximityWarning) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        double mhz;
        bool warning;
    };
    const std::vector<Case> cases = {
        // Corners 3 pixels apart; skin depth 6.6 um at 100 MHz, pixel 100 um.
        {"close corners",
         {"..........", ".+++......", ".+++......", ".+++......", "..........", "....---...",
          "....---...", "....---...", ".........."},
         100,
         true},
        // The same at 1 Hz: skin depth 6.6 cm, far above the pixel width.
        {"thick skin",
         {"..........", ".+++......", ".+++......", ".+++......", "..........", "....---...",
          "....---...", "....---...", ".........."},
         1e-6,
         false},
        // Corners 16 pixels apart.
        {"far apart",
         {"......................", ".+++..................", ".+++..................",
          ".+++..................", "......................", "......................",
          "......................", "......................", "......................",
          "......................", "......................", "......................",
          "......................", "......................", "..................---.",
          "..................---.", "..................---.", "......................"},
         100,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFrequencyMHz(c.mhz);
        Classify(c.rows);
        EXPECT_EQ(ProximityWarning(map, table, core.Omega), c.warning);
    }
}

}  // namespace
}  // namespace zelko
