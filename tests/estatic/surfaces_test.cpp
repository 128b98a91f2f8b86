#include "estatic/surfaces.h"

#include <gtest/gtest.h>

#include <vector>

#include "estatic/grid_placement.h"
#include "estatic/node_classes.h"
#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

struct SurfaceRig : EstaticRig {
    EstaticGrids& g = state.Grids;
    SurfaceList& list = state.Surfaces;

    void Prepare(const std::vector<std::string>& art) {
        Paint(art);
        ASSERT_TRUE(Analyse());
        LoadPaletteTables(g, map);
        ASSERT_TRUE(PlaceGrids(g, map, regions));
        BuildCoreClasses(g, map, regions.OpenField, hook);
    }
    void Build() { BuildSurfaces(list, g, map); }
    // Map corner coordinates of a core node.
    int Ux(int cx) const { return cx + g.CtoUX; }
    int Uy(int cy) const { return cy + g.CtoUY; }
};

struct Link {
    int conX, conY, insX, insY;
    bool operator==(const Link&) const = default;
};

TEST(Surfaces, OneLinkPerConductorNodeAndFreeNeighbourInBuildOrder) {
    SurfaceRig rig;
    rig.Prepare({
        "..........",
        "..+.......",
        "..........",
        "........-.",
        "..........",
    });
    rig.Build();
    std::vector<Link> plus;
    for (const SurfaceRecord& s : rig.list.Surfaces) {
        if (s.sType != PixPlus) continue;
        plus.push_back({rig.Ux(s.conX), rig.Uy(s.conY), rig.Ux(s.insX), rig.Uy(s.insY)});
        EXPECT_EQ(s.surfaces, 2);
        EXPECT_EQ(s.sCharge, 1.0);
        EXPECT_EQ(s.sM, rig.PaletteOf(Red));
        EXPECT_EQ(s.island, 127);
    }
    // Corners of the pixel at (2, 1): columns from the last, rows from the
    // last up; links right, left, down, up.
    const std::vector<Link> expected = {
        {3, 2, 4, 2}, {3, 2, 3, 3}, {3, 1, 4, 1}, {3, 1, 3, 0},
        {2, 2, 1, 2}, {2, 2, 2, 3}, {2, 1, 1, 1}, {2, 1, 2, 0},
    };
    EXPECT_EQ(plus, expected);
    EXPECT_EQ(rig.list.SurfCount(), 16);
    EXPECT_EQ(rig.list.SurfPlus, 8);
    EXPECT_EQ(rig.list.SurfMinus, 8);
    EXPECT_EQ(rig.list.SurfGround + rig.list.SurfFloat, 0);
    // The -1 V pixel lies further right, so its links come first.
    EXPECT_EQ(rig.list.Surfaces[0].sType, PixMinus);
    EXPECT_EQ(rig.list.Surfaces[0].sCharge, -1.0);
}

TEST(Surfaces, ASharedCornerTakesTheLastConductorPixelInItsOrder) {
    // Node (2, 1) touches '+' at (2, 1) and ground at (1, 1); the pixels are
    // weighed (x, y), (x, y-1), (x-1, y), (x-1, y-1) and the last conductor
    // wins: ground.
    SurfaceRig rig;
    rig.Prepare({
        "..........",
        ".g+.......",
        "..........",
        "........-.",
        "..........",
    });
    rig.Build();
    int found = 0;
    for (const SurfaceRecord& s : rig.list.Surfaces) {
        if (rig.Ux(s.conX) != 2 || rig.Uy(s.conY) != 1) continue;
        ++found;
        EXPECT_EQ(s.sType, PixGround);
        EXPECT_EQ(s.sM, rig.PaletteOf(Green));
        EXPECT_EQ(s.sCharge, 0.0);
        EXPECT_EQ(s.surfaces, 1);  // only the link up is free
    }
    EXPECT_EQ(found, 1);
}

TEST(Surfaces, FreeEndsStartAtZeroWithTheNearSurfaceMark) {
    SurfaceRig rig;
    rig.Prepare({"......", ".+..-.", "......"});
    rig.Build();
    for (double& v : rig.g.Cvolts) v = v == 0 ? 0.7 : v;  // free nodes away from zero
    MarkNearSurfaceNodes(rig.list, rig.g);
    int marked = 0;
    for (std::size_t i = 0; i < rig.g.CoreClass.size(); ++i)
        if (rig.g.CoreClass[i] & MarkNearSurface) {
            ++marked;
            EXPECT_EQ(rig.g.Cvolts[i], 0.0);
            EXPECT_TRUE(rig.g.CoreClass[i] & ClassFree);
        }
    // Eight free neighbours around each pixel; two lie between them and are shared.
    EXPECT_EQ(marked, 14);
    FinishClasses(rig.g);
    for (std::uint8_t c : rig.g.CoreClass) EXPECT_FALSE(c & MarkNearSurface);
}

// A map may hold 255 colours, so a conductor's colour may sit anywhere in
// the palette; its surfaces keep the entry, which the floating-conductor
// update and the prediction look them up by.
TEST(Surfaces, AConductorPaletteIndexAbove127KeepsItsEntry) {
    for (int entry : {128, 130, 255}) {
        SCOPED_TRACE(entry);
        SurfaceRig rig;
        rig.Prepare({"......", ".+..-.", "......"});
        // Pretend the +1 V colour was registered as this palette entry.
        rig.map.PalCode[static_cast<std::size_t>(entry)] = PixPlus;
        rig.map.MapIndex[1 + 1 * 6] = static_cast<std::uint8_t>(entry);
        ASSERT_NO_THROW(rig.Build());
        int found = 0;
        for (const SurfaceRecord& s : rig.list.Surfaces)
            if (s.sType == PixPlus) {
                EXPECT_EQ(s.sM, entry);
                ++found;
            }
        EXPECT_GT(found, 0);
    }
}

}  // namespace
}  // namespace zelko
