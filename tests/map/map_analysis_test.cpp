/*
 * Tests for map indexing and the field-region search, run on small character pictures. Rig paints
 * a picture into a MapGrid, then runs IndexMap and FindFieldRegions in that order, because the
 * region search works on the pixel codes and conductor lists that indexing fills in. The tests
 * then check the palette, the conductor lists, the per-pixel codes, the region table and what was
 * reported to the recording hook. A plain breadth-first flood fill over random maps checks
 * FillRegion and the whole search against an independent answer. The texts of refused solves are
 * compared word for word.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/recording_hook.h"
#include "map/colour_table.h"
#include "map/field_regions.h"
#include "map/map_grid.h"
#include "map/map_index.h"
#include "map_test_support.h"

namespace zelko {
namespace {

using test::Rgb;
using Art = std::vector<std::string>;

// Map pictures: one character a pixel.
//   '.' black vacuum, 'w' white vacuum, 'p' polyethylene   (insulators)
//   '+' red +1 V, '-' blue -1 V, 'g' green 0 V, 'f' cyan floating
std::uint32_t ColourOf(char c) {
    switch (c) {
        case '+': return Rgb(255, 0, 0);
        case '-': return Rgb(0, 0, 255);
        case 'g': return Rgb(0, 255, 0);
        case 'f': return Rgb(0, 255, 255);
        case 'w': return Rgb(255, 255, 255);
        case 'p': return Rgb(255, 0, 255);
        // Any character not listed, including '#' and '.', paints black, so '.' needs no case of
        // its own.
        default: return Rgb(0, 0, 0);
    }
}

// This must match the insulator characters in the legend above. The tests use it to decide which
// pixels should appear in the conductor lists and which should keep the outside colour.
bool IsInsulatorChar(char c) {
    return c == '.' || c == 'w' || c == 'p';
}

// These are the colours the tests expect on painted pixels when the VisitedPixels or ActiveRegions
// switch of RegionPaint is on.
constexpr std::uint32_t VisitedColour = Rgb(213, 160, 77);
constexpr std::uint32_t ActiveColour = Rgb(100, 200, 255);

// One map with its colour table, analysed as the solve commands do, and the
// hook the analysis reports to.
struct Rig {
    // The hook records, in order, each step text, each fault and the number of stop polls, so
    // tests can assert on what the analysis reported.
    test::RecordingHook hook;
    // Its painting switches are all off unless a test sets one before the analysis runs.
    RegionPaint paint;
    ColourTable table;
    MapGrid map;
    FieldRegions regions;

    // IndexMap takes each colour's pixel code from this table, so the built-in colours must be
    // loaded before any picture is analysed.
    Rig() { LoadBuiltInColours(table); }

    // The picture must have at least one row, and every row must be as long as the first. A failed
    // ASSERT here ends only Paint, so the calling test goes on with whatever map it has.
    void Paint(const Art& art) {
        const int height = static_cast<int>(art.size());
        const int width = static_cast<int>(art[0].size());
        ASSERT_TRUE(AllocateMap(map, width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) map.MapColor[x + y * width] = ColourOf(art[y][x]);
        // Keeping a copy of the painted colours lets tests prove later that the analysis changed
        // MapColor only when a painting switch was on.
        map.SavedColor = map.MapColor;
    }

    // Pixels are stored in row-major order: pixel (x, y) sits at x + y * width.
    std::int8_t Code(int x, int y) const { return map.MapCode[x + y * map.Uwid]; }

    // The picture with every PixActive pixel drawn as '#'.
    Art ActiveArt(const Art& art) const {
        Art out = art;
        for (int y = 0; y < map.Uhei; ++y)
            for (int x = 0; x < map.Uwid; ++x)
                if (Code(x, y) == PixActive) out[y][x] = '#';
        return out;
    }

    // Both bounds are inclusive. The tests call it with 9 and 12 to assert that no pixel is left
    // holding a code in that band once a fill or search has finished.
    int CountCodes(std::int8_t low, std::int8_t high) const {
        auto inRange = [&](std::int8_t c) { return c >= low && c <= high; };
        return static_cast<int>(std::count_if(map.MapCode.begin(), map.MapCode.end(), inRange));
    }

    // Only the Accepted flag is passed back. Tests that need the message or caption call IndexMap
    // or FindFieldRegions directly.
    bool Index() { return IndexMap(map, table, hook).Accepted; }
    bool FindRegions() { return FindFieldRegions(map, regions, paint, hook).Accepted; }
    // The current VisitedPixels switch is passed along, and touch may be null-free storage for the
    // region's bounds and the classes it touches.
    void Fill(int x, int y, RegionTouch* touch) {
        FillRegion(map, paint.VisitedPixels, hook, x, y, touch);
    }
};

// ---------------------------------------------------------------------------
// IndexMap

TEST(IndexMapTest, TellsItsStepsToTheHook) {
    Rig rig;
    rig.Paint({"......", ".+..-.", "......"});
    ASSERT_TRUE(rig.Index());
    ASSERT_TRUE(rig.FindRegions());
    // The steps arrive in call order. "2 conductor pixels" counts the '+' and '-' pixels of the
    // picture.
    EXPECT_EQ(rig.hook.Steps, (std::vector<std::string>{"Counting conductor pixels",
                                                        "Building map index for 2 conductor pixels",
                                                        "Looking for field regions"}));
    EXPECT_EQ(rig.map.CondCount, 2);
    EXPECT_TRUE(rig.hook.Faults.empty());
    EXPECT_EQ(rig.hook.Polls, 0);  // nothing in the analysis waits for a stop
}

TEST(IndexMapTest, IndexesInReadingOrderAndListsConductorsByDescendingColumnThenRow) {
    // The rows mix all seven characters. Counting them gives the class totals checked below: '+'
    // at (1,0), (4,1) and (1,2), '-' at (0,1) and (4,2), 'g' at (3,0), (2,2) and (3,3), and 'f' at
    // (2,1) and (1,3).
    const Art art = {
        "w+.g.",
        "-.f.+",
        "p+g.-",
        ".f.gw",
    };
    Rig rig;
    rig.Paint(art);
    ASSERT_TRUE(rig.Index());

    // New colours are registered row by row from the top, left to right.
    const std::vector<std::uint32_t> firstSeen = {ColourOf('w'), ColourOf('+'), ColourOf('.'),
                                                  ColourOf('g'), ColourOf('-'), ColourOf('f'),
                                                  ColourOf('p')};
    ASSERT_EQ(rig.map.PalCount, 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(rig.map.PalColor[i], firstSeen[i]) << i;

    std::vector<std::tuple<int, int, int>> conductors;  // column, row, code
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const int k = x + y * 5;
            // Each pixel's palette index must lead back to its own colour, and its code must be
            // that palette entry's code.
            EXPECT_EQ(rig.map.PalColor[rig.map.MapIndex[k]], ColourOf(art[y][x]));
            EXPECT_EQ(rig.map.MapCode[k], rig.map.PalCode[rig.map.MapIndex[k]]);
            if (!IsInsulatorChar(art[y][x])) conductors.emplace_back(x, y, rig.map.MapCode[k]);
        }
    }
    // The comparator puts a before b when (column, row) of a is the larger, so the sort runs by
    // descending column with ties by descending row. Here the list starts with (4,2) '-' and then
    // (4,1) '+'.
    std::sort(conductors.begin(), conductors.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(b), std::get<1>(b)) < std::tie(std::get<0>(a), std::get<1>(a));
    });

    ASSERT_EQ(rig.map.CondCount, static_cast<int>(conductors.size()));
    ASSERT_EQ(rig.map.CondX.size(), conductors.size());
    ASSERT_EQ(rig.map.CondY.size(), conductors.size());
    ASSERT_EQ(rig.map.CondCode.size(), conductors.size());
    // CondDepth and CondShape are only checked for length; their contents are not tested here.
    EXPECT_EQ(rig.map.CondDepth.size(), conductors.size());
    EXPECT_EQ(rig.map.CondShape.size(), conductors.size());
    for (std::size_t i = 0; i < conductors.size(); ++i) {
        EXPECT_EQ(rig.map.CondX[i], std::get<0>(conductors[i])) << i;
        EXPECT_EQ(rig.map.CondY[i], std::get<1>(conductors[i])) << i;
        EXPECT_EQ(rig.map.CondCode[i], std::get<2>(conductors[i])) << i;
    }
    EXPECT_EQ(rig.map.CountPlus, 3);
    EXPECT_EQ(rig.map.CountMinus, 2);
    EXPECT_EQ(rig.map.CountGround, 3);
    EXPECT_EQ(rig.map.CountFloat, 2);
    // AllThree holds because +1, -1 and 0 V pixels are all present. HasFloat holds because there
    // is at least one cyan pixel.
    EXPECT_TRUE(rig.map.AllThree);
    EXPECT_TRUE(rig.map.HasFloat);
}

TEST(IndexMapTest, NeedsTwoDrivenClassesWithALoneGroundPixelNotCounting) {
    struct Case {
        const char* what;
        Art art;
        bool accepted;
    };
    // Taken together, the cases accept a map when at least two of the +1, -1 and 0 V classes are
    // present. The 0 V class counts only with two or more pixels, and floating pixels never count.
    const Case cases[] = {
        {"+1 and -1 only", {"+..-", "...."}, true},
        {"+1 and one 0 V pixel", {"+..g", "...."}, false},
        {"+1 and two 0 V pixels", {"+..g", "...g"}, true},
        {"-1 and two 0 V pixels", {"-.gg", "...."}, true},
        {"floating only", {"f..f", "ff.."}, false},
        {"+1 and floating", {"++.f", "...f"}, false},
        {"two 0 V pixels only", {"g..g", "...."}, false},
        {"no conductor at all", {"....", "w.p."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.Paint(c.art);
        const AnalysisOutcome outcome = IndexMap(rig.map, rig.table, rig.hook);
        EXPECT_EQ(outcome.Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(outcome.Message.empty());
            EXPECT_EQ(rig.map.CondX.size(), static_cast<std::size_t>(rig.map.CondCount));
        } else {
            EXPECT_EQ(outcome.Message, "Usermap deficient: Insufficient conductors.");
            EXPECT_EQ(outcome.Caption, "Solve");
            // Nothing after the check ran.
            EXPECT_TRUE(rig.map.CondX.empty());
            EXPECT_EQ(rig.hook.Steps.size(), 1u);
        }
    }
}

// A map whose colours the palette cannot all take has no index a solve could
// use: the solve is refused with a box, not ended by a range error.
TEST(IndexMapTest, AColourTheFullPaletteCannotTakeRefusesTheSolve) {
    Rig rig;
    // PaletteCapacity unknown colours fill every palette slot before the picture is painted, so
    // the red and blue pixels have no slot to take.
    for (int k = 0; k < PaletteCapacity; ++k) PaletteIndexOf(rig.map, rig.table, test::Unknown(k));
    rig.Paint({"+..-"});  // red and blue are new to the full palette
    const AnalysisOutcome outcome = IndexMap(rig.map, rig.table, rig.hook);
    EXPECT_FALSE(outcome.Accepted);
    EXPECT_EQ(outcome.Message,
              "Usermap deficient: the map holds more colours than the 256 of the palette.");
    EXPECT_EQ(outcome.Caption, "Solve");
    EXPECT_TRUE(rig.map.CondX.empty());
}

// ---------------------------------------------------------------------------
// Field regions

struct Region {
    int seedX, seedY, minX, maxX, minY, maxY;
};

TEST(FieldRegionsTest, ActiveRegionsTheirSeedsBoxesAndOpenness) {
    struct Case {
        const char* what;
        Art art;
        Art active;  // '#' where the pixel must end as PixActive
        bool openField;
        std::vector<Region> regions;
    };
    // A region is active only if it borders at least two driven classes. The ring's inside borders
    // '+' alone, and the inside of the 'f' ring borders only '+' and floating, so both stay
    // insulator. OpenField is set when an active region reaches the map's edge.
    const std::vector<Case> cases = {
        {"twinlead in open space: the whole map is one open region",
         {"........", "..+..-..", "........"},
         {"########", "##+##-##", "########"},
         true,
         {{7, 0, 0, 7, 0, 2}}},
        {"the inside of a ring of one conductor stays insulator",
         {"..........", ".+++......", ".+.+...-..", ".+++......", ".........."},
         {"##########", "#+++######", "#+.+###-##", "#+++######", "##########"},
         true,
         {{9, 0, 0, 9, 0, 4}}},
        {"dielectric between red wire and green shield: one closed region",
         {".........", ".ggggggg.", ".gpppppg.", ".gpp+ppg.", ".gpp+ppg.", ".gpppppg.", ".ggggggg.",
          "........."},
         {".........", ".ggggggg.", ".g#####g.", ".g##+##g.", ".g##+##g.", ".g#####g.", ".ggggggg.",
          "........."},
         false,
         {{2, 2, 2, 6, 2, 5}}},
        {"a shield with -1 outside: the border region first, then the inside",
         {".........", ".ggggggg.", ".gpppppg.", ".gpp+ppg.", ".gpppppg.", ".ggggggg.",
          "......-.."},
         {"#########", "#ggggggg#", "#g#####g#", "#g##+##g#", "#g#####g#", "#ggggggg#",
          "######-##"},
         true,
         {{8, 0, 0, 8, 0, 6}, {2, 2, 2, 6, 2, 4}}},
        {"a region between +1 and a floating conductor only is not active",
         {"..........", ".ffff.....", ".f+.f.+.-.", ".ffff.....", ".........."},
         {"##########", "#ffff#####", "#f+.f#+#-#", "#ffff#####", "##########"},
         true,
         {{9, 0, 0, 9, 0, 4}}},
        {"conductors filling the border leave no open region",
         {"gggggg", "g+..-g", "g.ww.g", "gggggg"},
         {"gggggg", "g+##-g", "g####g", "gggggg"},
         false,
         {{1, 2, 1, 4, 1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        rig.Paint(c.art);
        ASSERT_TRUE(rig.Index());
        ASSERT_TRUE(rig.FindRegions());

        EXPECT_EQ(rig.ActiveArt(c.art), c.active);
        // A finished search leaves no pixel in the intermediate 9 to 12 band; every insulator
        // pixel ends either active or plain insulator.
        EXPECT_EQ(rig.CountCodes(9, 12), 0);
        EXPECT_EQ(rig.regions.OpenField, c.openField);
        ASSERT_EQ(rig.regions.RegionCount, static_cast<int>(c.regions.size()));
        for (std::size_t i = 0; i < c.regions.size(); ++i) {
            SCOPED_TRACE(i);
            const Region& r = c.regions[i];
            EXPECT_EQ(rig.regions.RegionSeedX[i], r.seedX);
            EXPECT_EQ(rig.regions.RegionSeedY[i], r.seedY);
            EXPECT_EQ(rig.regions.RegionMinX[i], r.minX);
            EXPECT_EQ(rig.regions.RegionMaxX[i], r.maxX);
            EXPECT_EQ(rig.regions.RegionMinY[i], r.minY);
            EXPECT_EQ(rig.regions.RegionMaxY[i], r.maxY);
        }
        EXPECT_TRUE(rig.hook.Faults.empty());
        EXPECT_EQ(rig.map.MapColor, rig.map.SavedColor);  // no marking switch on

        // UnmarkRegions must put every pixel, active or not, back to its palette code.
        UnmarkRegions(rig.map);
        for (std::size_t k = 0; k < rig.map.MapCode.size(); ++k)
            ASSERT_EQ(rig.map.MapCode[k], rig.map.PalCode[rig.map.MapIndex[k]]) << k;
    }
}

TEST(FieldRegionsTest, FloatVHoldsTheDrivenPotentialOfEachPaletteEntry) {
    Rig rig;
    rig.Paint({"+-gfwp.", "......."});
    // Every entry is set to 7 first, so the test can tell which entries the analysis wrote.
    rig.map.FloatV.fill(7.0);
    ASSERT_TRUE(rig.Index());
    ASSERT_TRUE(rig.FindRegions());
    ASSERT_EQ(rig.map.PalCount, 7);
    // The palette order follows the picture: +, -, g, f, w, p, and '.'. Only +1 and -1 give a
    // nonzero value; 0 V, floating and the insulators all hold 0.
    const std::array<double, 7> expected = {1.0, -1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(rig.map.FloatV[i], expected[i]) << i;
    EXPECT_EQ(rig.map.FloatV[7], 7.0);  // entries past the palette are left alone
}

TEST(FieldRegionsTest, FillDoesNothingOutsideTheMapOrFromAConductor) {
    Rig rig;
    rig.Paint({"+..", ".g-", "..g"});
    ASSERT_TRUE(rig.Index());
    const std::vector<std::int8_t> before = rig.map.MapCode;
    // The first four seeds lie just outside the 3 by 3 map. (0,0) is the '+' pixel and (1,1) is a
    // 'g' pixel.
    const std::pair<int, int> seeds[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 3}, {0, 0}, {1, 1}};
    for (auto [x, y] : seeds) {
        RegionTouch touch;
        rig.Fill(x, y, &touch);
        EXPECT_EQ(rig.map.MapCode, before) << x << "," << y;
        // MaxX keeps the starting value the test sees, -1, which shows that no pixel was taken
        // into the touch record.
        EXPECT_EQ(touch.MaxX, -1);
        EXPECT_EQ(ProbeRegion(rig.map, rig.regions, false, rig.hook, x, y), ProbeResult::NotActive);
    }
    // Probing these seeds must not register any region.
    EXPECT_EQ(rig.regions.RegionCount, 0);
}

TEST(FieldRegionsTest, PaintingShowsVisitedAndActivePixels) {
    const Art art = {"..........", ".+++......", ".+.+...-..", ".+++......", ".........."};
    struct Case {
        const char* what;
        // This member pointer chooses which painting switch a case turns on, so both views run
        // through the same checks.
        bool RegionPaint::*view;
        char interior;  // what the pixel inside the ring turns into
        std::uint32_t outside;
    };
    const Case cases[] = {
        // The ring's inside is probed from the ring and so visited, but it is not active.
        {"every visited insulator", &RegionPaint::VisitedPixels, 'v', VisitedColour},
        {"the active regions", &RegionPaint::ActiveRegions, '.', ActiveColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig;
        // The switch has to be set before the analysis runs, because painting happens during
        // FindFieldRegions.
        rig.paint.*c.view = true;
        rig.Paint(art);
        ASSERT_TRUE(rig.Index());
        ASSERT_TRUE(rig.FindRegions());
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 10; ++x) {
                const std::uint32_t colour = rig.map.MapColor[x + y * 10];
                // (2,2) is the insulator inside the ring. It is visited but not active, so only
                // the visited view gives it a new colour; the active view leaves it black.
                if (x == 2 && y == 2)
                    EXPECT_EQ(colour, c.interior == 'v' ? VisitedColour : ColourOf('.'));
                else if (IsInsulatorChar(art[y][x]))
                    EXPECT_EQ(colour, c.outside) << x << "," << y;
                else
                    EXPECT_EQ(colour, ColourOf(art[y][x])) << x << "," << y;
            }
        }
        // Painting writes only MapColor. The saved colours and the codes (checked in the next
        // line) are left as they were.
        EXPECT_EQ(rig.map.SavedColor[0], ColourOf('.'));
        EXPECT_EQ(rig.ActiveArt(art)[2], "#+.+###-##");
    }
}

TEST(FieldRegionsTest, AMillionPixelRegionIsFilledWithoutRecursion) {
    constexpr int Size = 1000;
    Rig rig;
    // AllocateMap fills the map with black, the vacuum colour, so only the two pixels set next are
    // conductors.
    ASSERT_TRUE(AllocateMap(rig.map, Size, Size));
    rig.map.MapColor[10 + 10 * Size] = ColourOf('+');
    rig.map.MapColor[990 + 990 * Size] = ColourOf('-');
    ASSERT_TRUE(rig.Index());
    ASSERT_TRUE(rig.FindRegions());
    // The one region covers every pixel except the two conductors: 1,000,000 minus 2 gives 999,998
    // active pixels.
    EXPECT_EQ(rig.CountCodes(PixActive, PixActive), Size * Size - 2);
    EXPECT_EQ(rig.CountCodes(9, 12), 0);
    EXPECT_TRUE(rig.regions.OpenField);
    ASSERT_EQ(rig.regions.RegionCount, 1);
    EXPECT_EQ(rig.regions.RegionMinX[0], 0);
    EXPECT_EQ(rig.regions.RegionMaxX[0], Size - 1);
    EXPECT_EQ(rig.regions.RegionMinY[0], 0);
    EXPECT_EQ(rig.regions.RegionMaxY[0], Size - 1);
}

// A row of cells "+.-" between ground rows: every cell is its own active region.
Art CellRow(int cells) {
    std::string middle;
    for (int i = 0; i < cells; ++i) middle += "+.-";
    return {std::string(middle.size(), 'g'), middle, std::string(middle.size(), 'g')};
}

TEST(FieldRegionsTest, MoreActiveRegionsThanTheTableHoldsRefuseTheSolve) {
    {
        SCOPED_TRACE("100 regions fill the table");
        Rig rig;
        rig.Paint(CellRow(RegionCapacity));
        ASSERT_TRUE(rig.Index());
        EXPECT_TRUE(rig.FindRegions());
        EXPECT_EQ(rig.regions.RegionCount, RegionCapacity);
        // Each region is a single pixel, so the active pixel count equals the region count,
        // RegionCapacity.
        EXPECT_EQ(rig.CountCodes(PixActive, PixActive), RegionCapacity);
        EXPECT_FALSE(rig.regions.OpenField);
    }
    {
        SCOPED_TRACE("101 regions are refused");
        Rig rig;
        rig.Paint(CellRow(RegionCapacity + 1));
        ASSERT_TRUE(rig.Index());
        const AnalysisOutcome outcome = FindFieldRegions(rig.map, rig.regions, rig.paint, rig.hook);
        EXPECT_FALSE(outcome.Accepted);
        // The count stops at capacity; the region that does not fit is not added.
        EXPECT_EQ(rig.regions.RegionCount, RegionCapacity);
        EXPECT_EQ(outcome.Message, "Usermap too complex: more than 100 field regions.");
        EXPECT_EQ(outcome.Caption, "Solve");
        // A refusal undoes all marking: no pixel is left active or in the intermediate band, and
        // exactly the 101 '.' pixels are plain insulator again.
        EXPECT_EQ(rig.CountCodes(PixActive, 12), 0);
        EXPECT_EQ(rig.CountCodes(PixInsul, PixInsul), RegionCapacity + 1);
    }
}

// ---------------------------------------------------------------------------
// The fill against an obvious breadth-first flood fill on random maps.

struct ReferenceRegion {
    std::vector<int> pixels;
    RegionTouch touch;
    bool onBorder = false;

    // Touches at least two of the three driven classes.
    bool Active() const {
        return int{touch.TouchPlus} + int{touch.TouchMinus} + int{touch.TouchGround} >= 2;
    }
};

// A plain breadth-first search over 4-neighbours. Region.pixels is also the queue: next walks it
// while new pixels are appended to the end. Each pixel is labelled when it is queued, so no pixel
// is queued twice. Neighbours that are not insulators only set the touch flags. Regions come out
// in the reading order of their first pixel, inactive ones included.
std::vector<ReferenceRegion> ReferenceRegions(const std::vector<std::int8_t>& code, int width,
                                              int height) {
    std::vector<ReferenceRegion> regions;
    std::vector<int> label(code.size(), -1);
    for (int start = 0; start < static_cast<int>(code.size()); ++start) {
        if (code[start] != PixInsul || label[start] >= 0) continue;
        ReferenceRegion region;
        label[start] = static_cast<int>(regions.size());
        region.pixels.push_back(start);
        for (std::size_t next = 0; next < region.pixels.size(); ++next) {
            const int k = region.pixels[next];
            const int x = k % width, y = k / width;
            RegionTouch& t = region.touch;
            // The bounds rely on RegionTouch starting with MinX and MinY above any column or row
            // and MaxX and MaxY at -1.
            t.MinX = std::min(t.MinX, x);
            t.MaxX = std::max(t.MaxX, x);
            t.MinY = std::min(t.MinY, y);
            t.MaxY = std::max(t.MaxY, y);
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) region.onBorder = true;
            const int nx[] = {x + 1, x - 1, x, x};
            const int ny[] = {y, y, y + 1, y - 1};
            for (int d = 0; d < 4; ++d) {
                if (nx[d] < 0 || nx[d] >= width || ny[d] < 0 || ny[d] >= height) continue;
                const int n = nx[d] + ny[d] * width;
                if (code[n] == PixInsul) {
                    if (label[n] < 0) {
                        label[n] = label[start];
                        region.pixels.push_back(n);
                    }
                    continue;
                }
                t.TouchPlus |= code[n] == PixPlus;
                t.TouchMinus |= code[n] == PixMinus;
                t.TouchGround |= code[n] == PixGround;
                t.TouchFloat |= code[n] == PixFloat;
            }
        }
        regions.push_back(std::move(region));
    }
    return regions;
}

Art RandomArt(std::mt19937& random) {
    std::uniform_int_distribution<int> size(2, 16);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int width = size(random), height = size(random);
    // Between 40 and 90 percent of the pixels are insulators, so the maps range from open fields
    // to crowded ones.
    const double insulatorShare = 0.4 + 0.5 * unit(random);
    const char insulators[] = {'.', 'w', 'p'};
    const char conductors[] = {'+', '-', 'g', 'f'};
    Art art(height, std::string(width, '.'));
    for (std::string& row : art) {
        for (char& c : row) {
            c = unit(random) < insulatorShare ? insulators[random() % 3] : conductors[random() % 4];
        }
    }
    // A third of the maps sit in a grounded frame, so their regions are closed.
    if (random() % 3 == 0) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                if (x == 0 || y == 0 || x == width - 1 || y == height - 1) art[y][x] = 'g';
        }
    }
    // One +1 and one -1 pixel so the conductor check always passes.
    const int plus = static_cast<int>(random() % (width * height));
    const int minus =
        (plus + 1 + static_cast<int>(random() % (width * height - 1))) % (width * height);
    art[plus / width][plus % width] = '+';
    art[minus / width][minus % width] = '-';
    return art;
}

TEST(FieldRegionsTest, FillAndRegionSearchAgreeWithAFloodFillOnRandomMaps) {
    // A fixed seed makes the 60 random maps the same on every run.
    std::mt19937 random(20240517);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        const Art art = RandomArt(random);
        Rig rig;
        rig.Paint(art);
        ASSERT_TRUE(rig.Index());
        const int width = rig.map.Uwid, height = rig.map.Uhei;
        // These are the codes straight after indexing. Each fill below starts again from them.
        const std::vector<std::int8_t> plain = rig.map.MapCode;
        const std::vector<ReferenceRegion> reference = ReferenceRegions(plain, width, height);

        // Each region filled on its own, from its last pixel.
        for (const ReferenceRegion& region : reference) {
            rig.map.MapCode = plain;
            // Seeding from the last pixel in breadth-first order gives the fill a different start
            // from the reference's first pixel.
            const int seed = region.pixels.back();
            RegionTouch touch;
            rig.Fill(seed % width, seed / width, &touch);
            std::vector<int> marked;
            for (int k = 0; k < width * height; ++k)
                if (rig.map.MapCode[k] == PixActive) marked.push_back(k);
            std::vector<int> expected = region.pixels;
            std::sort(expected.begin(), expected.end());
            // A lone fill marks its whole region as active whether or not the region is active by
            // the two-class rule.
            ASSERT_EQ(marked, expected) << "seed " << seed;
            EXPECT_EQ(rig.CountCodes(9, 12), 0);
            EXPECT_EQ(touch.TouchPlus, region.touch.TouchPlus);
            EXPECT_EQ(touch.TouchMinus, region.touch.TouchMinus);
            EXPECT_EQ(touch.TouchGround, region.touch.TouchGround);
            EXPECT_EQ(touch.TouchFloat, region.touch.TouchFloat);
            EXPECT_EQ(std::tie(touch.MinX, touch.MaxX, touch.MinY, touch.MaxY),
                      std::tie(region.touch.MinX, region.touch.MaxX, region.touch.MinY,
                               region.touch.MaxY));
        }

        // The whole search marks exactly the union of the active regions.
        rig.map.MapCode = plain;
        // regionOf maps each insulator pixel to its reference region, so a reported seed can be
        // traced back to its region.
        std::vector<int> regionOf(plain.size(), -1);
        std::vector<std::int8_t> expectedCodes = plain;
        int activeCount = 0;
        bool openField = false;
        for (std::size_t r = 0; r < reference.size(); ++r) {
            for (int k : reference[r].pixels) regionOf[k] = static_cast<int>(r);
            if (!reference[r].Active()) continue;
            ++activeCount;
            openField |= reference[r].onBorder;
            for (int k : reference[r].pixels) expectedCodes[k] = PixActive;
        }
        // When there are more active regions than the table holds, the search must refuse and
        // restore the original codes.
        const bool fits = activeCount <= RegionCapacity;
        ASSERT_EQ(rig.FindRegions(), fits);
        if (!fits) {
            EXPECT_EQ(rig.map.MapCode, plain);
            continue;
        }
        EXPECT_EQ(rig.map.MapCode, expectedCodes);
        EXPECT_EQ(rig.regions.OpenField, openField);
        ASSERT_EQ(rig.regions.RegionCount, activeCount);
        std::vector<int> seen;
        for (int i = 0; i < activeCount; ++i) {
            // Each seed must lie inside an active reference region, and the region's box must
            // match the reference box.
            const int r = regionOf[rig.regions.RegionSeedX[i] + rig.regions.RegionSeedY[i] * width];
            ASSERT_GE(r, 0);
            const RegionTouch& t = reference[r].touch;
            EXPECT_TRUE(reference[r].Active());
            EXPECT_EQ(std::tie(rig.regions.RegionMinX[i], rig.regions.RegionMaxX[i],
                               rig.regions.RegionMinY[i], rig.regions.RegionMaxY[i]),
                      std::tie(t.MinX, t.MaxX, t.MinY, t.MaxY));
            seen.push_back(r);
        }
        std::sort(seen.begin(), seen.end());
        // After sorting, no region is seen twice. Since the counts are equal, the seeds cover
        // every active region exactly once.
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());  // each once
    }
}

}  // namespace
}  // namespace zelko
