/*
 * Tests that conductor surfaces are grouped into islands, and that each island is joined by a walk
 * path. Each test paints a map into a prediction rig, lets Prepare build the grids and surface
 * list, then runs BuildIslands or only BuildIslandOutlines on the rig's run state. Results are
 * read back from the rig's island list, surface records and core classes: per-side start points,
 * island counts per conductor type, walk-path marks and the failure flag.
 */
#include "estatic/islands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "estatic/walk_paths.h"
#include "prediction_rig.h"

namespace zelko {
namespace {

using namespace test;

TEST(Islands, ARoundWireIsOneIslandStartingAtTheMiddlesOfItsExtremeRuns) {
    PredictionRig rig;
    // Discs centred on pixel corners are symmetric about those nodes.
    rig.PaintDiscs(64, 40, {{Red, 20, 20, 6.3}, {Blue, 44, 20, 6.3}});
    // Prepare must run first: BuildIslands reads the surface list that Prepare fills.
    rig.Prepare();
    BuildIslands(rig.run);
    EXPECT_FALSE(rig.p.Failed);
    // Two islands, one per disc: a solid disc gives a single outline, whatever its size.
    ASSERT_EQ(rig.p.Islands.size(), 2u);
    const int plus = rig.IslandOfCode(PixPlus);
    ASSERT_GE(plus, 0);
    const IslandRecord& wire = rig.p.Islands[static_cast<std::size_t>(plus)];
    EXPECT_EQ(wire.iType, PixPlus);
    // Extremes measured from the surfaces themselves.
    int top = 1 << 20, bottom = -1, left = 1 << 20, right = -1;
    for (const SurfaceRecord& s : rig.list.Surfaces) {
        if (s.sType != PixPlus) continue;
        top = std::min<int>(top, s.conY);
        bottom = std::max<int>(bottom, s.conY);
        left = std::min<int>(left, s.conX);
        right = std::max<int>(right, s.conX);
    }
    // The top and bottom starts sit on the disc's centre column and the left and right starts on
    // its centre row; this holds only because the disc is symmetric about that node.
    const int cx = rig.Cx(20), cy = rig.Cy(20);
    EXPECT_EQ(StartX(wire, SideTop), cx);
    EXPECT_EQ(StartY(wire, SideTop), top);
    EXPECT_EQ(StartX(wire, SideBottom), cx);
    EXPECT_EQ(StartY(wire, SideBottom), bottom);
    EXPECT_EQ(StartX(wire, SideLeft), left);
    EXPECT_EQ(StartY(wire, SideLeft), cy);
    EXPECT_EQ(StartX(wire, SideRight), right);
    EXPECT_EQ(StartY(wire, SideRight), cy);
    EXPECT_NE(wire.iWalkSide, 0);
    // The tags are gone: every surface node is back at its potential.
    for (const SurfaceRecord& s : rig.list.Surfaces) EXPECT_EQ(rig.CoreV(s.conX, s.conY), s.sType);
}

TEST(Islands, AThickShieldHasTwoOutlinesAOnePixelRingOne) {
    const std::vector<std::string> thick = {
        "..........................", "..........................", "...gggggggggggggg.........",
        "...gggggggggggggg.........", "...gggggggggggggg.........", "...ggg........ggg.........",
        "...ggg........ggg.........", "...ggg...++...ggg.....--..", "...ggg...++...ggg.....--..",
        "...ggg........ggg.........", "...ggg........ggg.........", "...gggggggggggggg.........",
        "...gggggggggggggg.........", "...gggggggggggggg.........", "..........................",
        "..........................",
    };
    const std::vector<std::string> thin = {
        "......................", "......................", "......................",
        "....gggggggg..........", "....g......g..........", "....g......g..........",
        "....g..++..g......--..", "....g..++..g......--..", "....g......g..........",
        "....g......g..........", "....gggggggg..........", "......................",
        "......................", "......................",
    };
    struct Case {
        const std::vector<std::string>* art;
        std::size_t islands;
    };
    // The thick shield's inner and outer boundaries are separate outlines, so it counts as two
    // ground islands; the one-pixel ring's inner and outer surfaces form a single one. Plus and
    // minus always add two more.
    for (const Case& c : {Case{&thick, 2}, Case{&thin, 1}}) {
        PredictionRig rig;
        rig.Prepare(*c.art);
        BuildIslandOutlines(rig.run);
        EXPECT_EQ(rig.IslandsOf(PixGround).size(), c.islands);
        EXPECT_EQ(rig.IslandsOf(PixPlus).size(), 1u);
        EXPECT_EQ(rig.IslandsOf(PixMinus).size(), 1u);
        EXPECT_EQ(rig.p.Islands.size(), c.islands + 2);
        // No surface may be left without an island, whichever outline it lies on.
        for (const SurfaceRecord& s : rig.list.Surfaces) EXPECT_NE(s.island, NoIsland);
    }
}

TEST(Islands, ANodeFreeOnFourSidesHasFourSurfacesAndIsItsOwnIsland) {
    PredictionRig rig;
    rig.Prepare({"..............", ".+..........-.", "..............", "..............",
                 "..............", ".............."});
    // A lone conductor node among free ones.
    const int x = rig.Cx(7), y = rig.Cy(4);
    ASSERT_TRUE(rig.run.Free(x, y));
    // Marking the node as a conductor by hand changes the classes but not the surface list, so the
    // list is rebuilt before islands are built.
    rig.g.CoreClass[rig.run.At(x, y)] = ClassConductor;
    BuildSurfaces(rig.list, rig.g, rig.map);
    int links = 0, island = -1;
    for (const SurfaceRecord& s : rig.list.Surfaces) {
        if (s.conX != x || s.conY != y) continue;
        ++links;
        EXPECT_EQ(s.surfaces, 4);
    }
    EXPECT_EQ(links, 4);
    // The order matters: surfaces first, then near-surface marks, then outlines, as the steps
    // build on one another.
    MarkNearSurfaceNodes(rig.list, rig.g);
    BuildIslandOutlines(rig.run);
    for (const SurfaceRecord& s : rig.list.Surfaces)
        if (s.conX == x && s.conY == y) island = s.island;
    ASSERT_GE(island, 0);
    const IslandRecord& lone = rig.p.Islands[static_cast<std::size_t>(island)];
    // With only one node, every side's extreme run is that node, so all four starts coincide.
    for (int side = SideTop; side <= SideRight; ++side) {
        EXPECT_EQ(StartX(lone, side), x);
        EXPECT_EQ(StartY(lone, side), y);
    }
}

TEST(WalkPaths, EveryIslandJoinsTheRingAndTheRingReachesTheCoreEdges) {
    PredictionRig rig;
    rig.PaintDiscs(64, 40, {{Red, 20, 20, 6.3}, {Blue, 44, 20, 6.3}});
    rig.Prepare();
    BuildIslands(rig.run);
    ASSERT_FALSE(rig.p.Failed);
    // The minus island is the reference.
    EXPECT_EQ(rig.p.Islands[static_cast<std::size_t>(rig.p.RefIsland)].iType, PixMinus);
    // Each island's path: from its start point straight out in its side's
    // direction to the ring, every node marked.
    for (const IslandRecord& i : rig.p.Islands) {
        ASSERT_NE(i.iWalkSide, 0);
        int dx = 0, dy = 0;
        SideDirection(i.iWalkSide, dx, dy);
        // The first node one step past the start, in the walk direction, must already lie on the
        // path.
        int x = StartX(i, i.iWalkSide) + dx, y = StartY(i, i.iWalkSide) + dy;
        EXPECT_TRUE(rig.CoreCls(x, y) & MarkWalkPath);
    }
    // Ring nodes are marked. Every side of the box border is free, so one
    // spoke (from the top side, the first followed) carries the network out
    // to the core edge; the sides after it, also entirely free, get none.
    EXPECT_TRUE(rig.CoreCls(rig.g.CBoxX0, rig.g.CBoxY0) & MarkWalkPath);
    int edge[4] = {};
    for (int x = 0; x < rig.g.Cwid; ++x) {
        edge[0] += (rig.CoreCls(x, 0) & MarkWalkPath) != 0;
        edge[1] += (rig.CoreCls(x, rig.g.Chei - 1) & MarkWalkPath) != 0;
    }
    for (int y = 0; y < rig.g.Chei; ++y) {
        edge[2] += (rig.CoreCls(0, y) & MarkWalkPath) != 0;
        edge[3] += (rig.CoreCls(rig.g.Cwid - 1, y) & MarkWalkPath) != 0;
    }
    EXPECT_EQ(edge[0], 1);
    // Only the top edge is reached, at one node, since one spoke suffices once the ring touches
    // the core edge.
    EXPECT_EQ(edge[1] + edge[2] + edge[3], 0);
    // The spoke leaves the top side on a multiple of 8 near its middle.
    const int middle = (rig.g.CBoxX0 + rig.g.CBoxX1) / 2;
    // Adding 4 and clearing the low three bits rounds to the nearest multiple of 8; for example, a
    // middle of 37 gives 41 & ~7 = 40.
    const int spoke = (middle + 4) & ~7;
    EXPECT_TRUE(rig.CoreCls(spoke, 0) & MarkWalkPath);
}

TEST(WalkPaths, AWireEnclosedByAnotherConductorCannotBeJoined) {
    PredictionRig rig;
    rig.Prepare({
        "......................",
        "......................",
        "...ggggggggg..........",
        "...g.......g..........",
        "...g.......g..........",
        "...g...++..g......--..",
        "...g...++..g......--..",
        "...g.......g..........",
        "...g.......g..........",
        "...ggggggggg..........",
        "......................",
        "......................",
    });
    BuildIslands(rig.run);
    // The one-pixel ground ring is one island (as in the thin case), plus the two wires.
    EXPECT_EQ(rig.p.Islands.size(), 3u);
    // The plus wire lies inside the ground ring, so its path cannot reach the ring around the box
    // without crossing a conductor. Building then ends with the failure flag set.
    EXPECT_TRUE(rig.p.Failed);
}

}  // namespace
}  // namespace zelko
