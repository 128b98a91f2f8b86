#include "estatic/grids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "estatic/apron_setup.h"
#include "estatic/grid_placement.h"
#include "estatic/node_classes.h"
#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

// A map `width` wide with a +1 V pixel and a -1 V pixel on the middle row,
// in vacuum that reaches the border (an open field).
std::vector<std::string> OpenPair(int width, int height, int plusX, int minusX) {
    std::vector<std::string> art(static_cast<std::size_t>(height), std::string(width, '.'));
    art[height / 2][plusX] = '+';
    art[height / 2][minusX] = '-';
    return art;
}

struct GridRig : EstaticRig {
    EstaticGrids& g = state.Grids;

    bool Place() {
        EXPECT_TRUE(Analyse());
        LoadPaletteTables(g, map);
        FillEdgeFactor(g);
        return PlaceGrids(g, map, regions);
    }
    void Classes() {
        ASSERT_TRUE(Place());
        BuildCoreClasses(g, map, regions.OpenField, hook);
        BuildApron(g, map);
    }
    // Core node of map pixel corner (uX, uY).
    int Node(int ux, int uy) const { return ux + g.UtoCX + (uy + g.UtoCY) * g.Cwid; }
};

bool Is8kPlus1(int n) {
    return n % 8 == 1;
}

TEST(GridPlacement, MarginsAndSizesFollowTheFieldRegions) {
    struct Case {
        const char* name;
        bool open;
        int margin;  // pixels from the conductors to the core's first column and row
    };
    // The open pair: the field goes on beyond the conductors, so the core
    // reaches 100 pixels past them (the pair sits near the map's top left);
    // the closed coax: the field stops inside the shield, so 8 pixels, but
    // the core still reaches 10 pixels beyond the map.
    for (const Case& c : {Case{"open pair", true, 100}, Case{"closed coax", false, 8}}) {
        SCOPED_TRACE(c.name);
        GridRig rig;
        if (c.open)
            rig.Paint(OpenPair(300, 100, 40, 60));
        else
            rig.Coax(0.2, 0.4, 0.45, 300);
        ASSERT_TRUE(rig.Place());
        const EstaticGrids& g = rig.g;
        const MapGrid& m = rig.map;
        const int condMinX = *std::min_element(m.CondX.begin(), m.CondX.end());
        const int condMinY = *std::min_element(m.CondY.begin(), m.CondY.end());
        const int condMaxY = *std::max_element(m.CondY.begin(), m.CondY.end());
        EXPECT_TRUE(Is8kPlus1(g.Cwid));
        EXPECT_TRUE(Is8kPlus1(g.Chei));
        EXPECT_EQ(g.CtoUX, std::min(condMinX - c.margin, -10));
        EXPECT_EQ(g.CtoUY, std::min(condMinY - c.margin, -10));
        if (c.open) {
            EXPECT_EQ(g.CtoUX, condMinX - 100);
            EXPECT_GE(g.CtoUY + g.Chei - 1, condMaxY + 100);
        } else {
            EXPECT_EQ(g.CtoUX, -10);
        }
        EXPECT_GE(g.CtoUX + g.Cwid - 1, m.Uwid + 9);
        EXPECT_GE(g.CtoUY + g.Chei - 1, m.Uhei + 9);
        EXPECT_LT(g.CtoUX + g.Cwid - 1, m.Uwid + 9 + 8);  // no more than the rounding
        EXPECT_EQ(g.UtoCX, -g.CtoUX);
        EXPECT_EQ(g.UtoCY, -g.CtoUY);
        EXPECT_EQ(g.Awid, c.open ? 400 : 1);
        EXPECT_EQ(g.Ahei, g.Awid);
        // The core sits on an apron node: the offsets are multiples of 8.
        EXPECT_EQ(g.CtoAX % 8, 0);
        EXPECT_EQ(g.CtoAY % 8, 0);
        EXPECT_EQ(g.AtoCX, -g.CtoAX);
        EXPECT_EQ(g.AtoUX, g.AtoCX + g.CtoUX);
        EXPECT_EQ(g.AtoUY, g.AtoCY + g.CtoUY);
        EXPECT_TRUE(g.Allocated());
    }
}

TEST(GridPlacement, A600PixelMapNeedsAtLeast625Nodes) {
    GridRig rig;
    rig.Paint(OpenPair(600, 30, 290, 310));
    ASSERT_TRUE(rig.Place());
    EXPECT_EQ(rig.g.Cwid, 625);
}

TEST(GridPlacement, CoresUpTo3193NodesAreAcceptedAndLargerOnesRefused) {
    {
        GridRig rig;
        rig.Paint(OpenPair(3172, 4, 1500, 1600));
        EXPECT_TRUE(rig.Place());
        EXPECT_EQ(rig.g.Cwid, 3193);
        EXPECT_TRUE(rig.g.Allocated());
    }
    // One more pixel needs the next size, 3201 nodes: the full solve refuses
    // it with its message and produces nothing.
    EstaticRig rig;
    rig.Paint(OpenPair(3173, 4, 1500, 1600));
    rig.Solve();
    EXPECT_EQ(rig.state.Grids.Cwid, 3201);
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Refused);
    EXPECT_EQ(rig.summary.Message, "Aborted.  Usermap too large.");
    EXPECT_EQ(rig.summary.Caption, "Solving for C and Gp");
    EXPECT_FALSE(rig.summary.Figures);
    EXPECT_TRUE(rig.hook.Steps.empty());
    EXPECT_FALSE(rig.state.Grids.Allocated());
}

TEST(GridPlacement, ConductorBoxSurroundsTheConductorsByFourPixels) {
    GridRig rig;
    rig.Paint(OpenPair(300, 220, 120, 180));
    ASSERT_TRUE(rig.Place());
    const EstaticGrids& g = rig.g;
    EXPECT_EQ(g.CBoxX0, 120 - 4 + g.UtoCX);
    EXPECT_EQ(g.CBoxX1, 180 + 4 + g.UtoCX + 1);
    EXPECT_EQ(g.CBoxY0, 110 - 4 + g.UtoCY);
    EXPECT_EQ(g.CBoxY1, 110 + 4 + g.UtoCY + 1);
    EXPECT_EQ(g.CBoxW, g.CBoxX1 - g.CBoxX0 + 1);
    EXPECT_EQ(g.CBoxH, g.CBoxY1 - g.CBoxY0 + 1);
}

TEST(GridPlacement, ReleaseLeavesOneElementPerArray) {
    GridRig rig;
    rig.Paint(OpenPair(60, 40, 20, 40));
    rig.Classes();
    ASSERT_TRUE(rig.g.ApronOn);
    ReleaseSolverArrays(rig.g);
    for (std::size_t n : {rig.g.Cvolts.size(), rig.g.CoreClass.size(), rig.g.CoreMat.size(),
                          rig.g.Avolts.size(), rig.g.ApronClass.size(), rig.g.ApronMat.size()})
        EXPECT_EQ(n, 1u);
    EXPECT_FALSE(rig.g.ApronOn);
}

TEST(EdgeFactor, FallsFromTheMiddleOfAnEdgeToItsCorners) {
    EstaticGrids g;
    FillEdgeFactor(g);
    EXPECT_NEAR(g.EdgeFactor[200], 1 - 0.006 / std::cosh(1.0), 1e-15);
    EXPECT_NEAR(g.EdgeFactor[200], 0.9961, 5e-5);
    EXPECT_NEAR(g.EdgeFactor[0], 0.994, 1e-15);
    for (int i = 1; i < 200; ++i) {
        EXPECT_DOUBLE_EQ(g.EdgeFactor[200 - i], g.EdgeFactor[200 + i]);
        EXPECT_LT(g.EdgeFactor[200 - i], g.EdgeFactor[201 - i]);
    }
}

TEST(CoreClasses, ConductorsAreFixedAndDielectricStepsTakeTheWeightedUpdate) {
    GridRig rig;
    rig.Paint({
        "..........",
        "..........",
        "..+ppp-...",
        "...ppp....",
        "..........",
    });
    rig.Classes();
    const EstaticGrids& g = rig.g;
    auto cls = [&](int ux, int uy) { return g.CoreClass[rig.Node(ux, uy)]; };
    auto v = [&](int ux, int uy) { return g.Cvolts[rig.Node(ux, uy)]; };
    // All four corners of each conductor pixel.
    for (auto [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}}) {
        EXPECT_EQ(cls(x, y), ClassConductor);
        EXPECT_EQ(v(x, y), 1.0);
    }
    for (auto [x, y] : {std::pair{6, 2}, {7, 2}, {6, 3}, {7, 3}}) {
        EXPECT_EQ(cls(x, y), ClassConductor);
        EXPECT_EQ(v(x, y), -1.0);
    }
    EXPECT_EQ(cls(4, 3), ClassUniform);  // inside the polyethylene
    EXPECT_EQ(cls(5, 4), ClassEdge);     // polyethylene above, vacuum below
    EXPECT_EQ(cls(1, 1), ClassUniform);  // vacuum
    EXPECT_EQ(v(4, 3), 0.0);
    // The core node below and right of map pixel (0, 0) sees the edge pixel
    // repeated beyond the map.
    EXPECT_EQ(g.CoreMat[0], rig.map.MapIndex[0]);
    EXPECT_EQ(g.CoreMat[rig.Node(2, 2)], rig.map.MapIndex[2 + 2 * 10]);
}

TEST(CoreClasses, TouchingConductorsLeaveTheLastVisitedPixelOnSharedCorners) {
    // Pixels are visited column by column from the last, rows from the last
    // within a column: of two pixels sharing a corner the one further left
    // (or, in one column, the one higher up) sets it.
    struct Case {
        const char* name;
        std::vector<std::string> art;
        int nodeX, nodeY;
        double expected;
    };
    const Case cases[] = {
        {"side by side", {"......", ".+-...", "......", "..g..."}, 2, 1, 1.0},
        {"one above the other", {"......", ".-....", ".+....", "...g.."}, 1, 2, -1.0},
        {"diagonal", {"......", "..+...", ".-....", "....g."}, 2, 2, -1.0},
        {"diagonal mirrored", {"......", ".-....", "..+...", "....g."}, 2, 2, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridRig rig;
        rig.Paint(c.art);
        rig.Classes();
        EXPECT_EQ(rig.g.Cvolts[rig.Node(c.nodeX, c.nodeY)], c.expected);
    }
}

TEST(CoreClasses, AClosedMapUsesNoApronAndNoFreeBorderNode) {
    GridRig rig;
    rig.Coax(0.2, 0.4, 0.45, 300);
    rig.Classes();
    const EstaticGrids& g = rig.g;
    EXPECT_FALSE(rig.regions.OpenField);
    EXPECT_FALSE(g.ApronOn);
    EXPECT_EQ(g.Awid, 1);
    EXPECT_EQ(g.Avolts.size(), 1u);
    for (int y = 0; y < g.Chei; ++y)
        for (int x = 0; x < g.Cwid; ++x)
            if (x == 0 || y == 0 || x == g.Cwid - 1 || y == g.Chei - 1) {
                EXPECT_FALSE(g.CoreClass[x + y * g.Cwid] & ClassFree) << x << "," << y;
            }
}

TEST(ApronSetup, EveryFreeBorderNodeTakesTheEdgeAwareUpdate) {
    GridRig rig;
    rig.Paint(OpenPair(60, 40, 20, 40));
    rig.Classes();
    FinishClasses(rig.g);
    const EstaticGrids& g = rig.g;
    ASSERT_TRUE(g.ApronOn);
    // Core border: free nodes read the apron beyond, so never class 1.
    int freeBorder = 0;
    for (int y = 0; y < g.Chei; ++y)
        for (int x = 0; x < g.Cwid; ++x) {
            if (x != 0 && y != 0 && x != g.Cwid - 1 && y != g.Chei - 1) continue;
            const std::uint8_t c = g.CoreClass[x + y * g.Cwid];
            EXPECT_FALSE(c & ClassUniform);
            freeBorder += (c & ClassEdge) != 0;
        }
    EXPECT_EQ(freeBorder, 2 * (g.Cwid + g.Chei) - 4);
    // Apron: covered nodes inactive; no class-1 node on the outer edge or
    // next to a covered node, because the fast update reads its neighbours
    // blindly.
    EXPECT_EQ(g.CoverX0, g.CtoAX >> 3);
    EXPECT_EQ(g.CoverX1, (g.Cwid + g.CtoAX - 1) >> 3);
    for (int y = 0; y < g.Ahei; ++y)
        for (int x = 0; x < g.Awid; ++x) {
            const std::uint8_t c = rig.ApronCls(x, y);
            const bool inside = x > g.CoverX0 && x < g.CoverX1 && y > g.CoverY0 && y < g.CoverY1;
            if (inside) {
                EXPECT_EQ(c, ClassInactive);
            }
            if (!(c & ClassUniform)) continue;
            EXPECT_TRUE(x > 0 && y > 0 && x < g.Awid - 1 && y < g.Ahei - 1);
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                EXPECT_NE(rig.ApronCls(x + dx, y + dy), ClassInactive) << x << "," << y;
        }
    // A vacuum field far from anything: the apron outside the covered
    // rectangle is free, uniform inside and edge-aware on its border.
    EXPECT_EQ(rig.ApronCls(100, 100), ClassUniform);
    EXPECT_EQ(rig.ApronCls(0, 100), ClassEdge);
    EXPECT_EQ(rig.ApronCls(g.CoverX0, g.CoverY0 + 1), ClassEdge);
}

TEST(ApronSetup, TheCoreBorderIsExtendedOutwardInStraightLines) {
    GridRig rig;
    // A ground plane across the whole map reaches beyond the map edges into
    // the core's left and right columns; the apron carries it outward.
    std::vector<std::string> art(30, std::string(50, '.'));
    art[20] = std::string(50, 'g');
    art[10][25] = '+';
    rig.Paint(art);
    rig.Classes();
    const EstaticGrids& g = rig.g;
    const int planeRow = (20 + g.UtoCY + g.CtoAY) >> 3;
    for (int x : {0, 57, g.CoverX0, g.CoverX1, 342, g.Awid - 1}) {
        EXPECT_EQ(rig.ApronCls(x, planeRow), ClassConductor) << x;
        EXPECT_EQ(g.Avolts[x + planeRow * g.Awid], 0.0);
    }
    // Above the plane the vacuum carries the field out to the apron edge.
    const int aboveRow = (10 + g.UtoCY + g.CtoAY) >> 3;
    EXPECT_TRUE(rig.ApronCls(20, aboveRow) & ClassFree);
    EXPECT_EQ(rig.ApronCls(0, aboveRow), ClassEdge);
}

}  // namespace
}  // namespace zelko
