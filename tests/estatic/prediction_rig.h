#pragma once
// The solve's preparation up to the surfaces, then a prediction run over it,
// for tests of the islands, walk paths, charges and fill one step at a time.
#include <set>
#include <string>
#include <vector>

#include "estatic/apron_setup.h"
#include "estatic/grid_placement.h"
#include "estatic/node_classes.h"
#include "estatic/prediction_run.h"
#include "estatic_rig.h"

namespace zelko::test {

struct PredictionRig : EstaticRig {
    using EstaticRig::EstaticRig;
    EstaticGrids& g = state.Grids;
    SurfaceList& list = state.Surfaces;
    PredictionState& p = state.Prediction;
    PredictionRun run{options, hook, map, state};

    // Grids, classes, apron, surfaces and near-surface marks of the map as it
    // stands, as the solve prepares them.
    void Prepare() {
        ASSERT_TRUE(Analyse());
        FillEdgeFactor(g);
        LoadPaletteTables(g, map);
        ASSERT_TRUE(PlaceGrids(g, map, regions));
        BuildCoreClasses(g, map, regions.OpenField, hook);
        BuildApron(g, map);
        BuildSurfaces(list, g, map);
        MarkNearSurfaceNodes(list, g);
    }
    void Prepare(const std::vector<std::string>& art) {
        Paint(art);
        Prepare();
    }

    // Discs and boxes on an empty map, painted in the order given.
    struct Box {
        std::uint32_t Colour;
        int X0, Y0, X1, Y1;  // pixels, X1 and Y1 exclusive
    };
    void PaintShapes(int width, int height, const std::vector<Disc>& discs,
                     const std::vector<Box>& boxes) {
        map.PalCount = 0;
        ResetMap(map, table, false);
        EXPECT_TRUE(AllocateMap(map, width, height));
        Painter paint(map, table);
        paint.Use(Black);
        paint.FillBox(0, 0, width, height);
        for (const Disc& d : discs) {
            paint.Use(d.Colour);
            paint.FillDisc(d.X, d.Y, d.R);
        }
        for (const Box& b : boxes) {
            paint.Use(b.Colour);
            paint.FillBox(b.X0, b.Y0, b.X1, b.Y1);
        }
        BuildMaterials(map, table, false);
        map.SavedColor = map.MapColor;
    }

    // Island numbers carried by the surfaces of one conductor code.
    std::set<int> IslandsOf(std::int8_t code) const {
        std::set<int> found;
        for (const SurfaceRecord& s : list.Surfaces)
            if (s.sType == code) found.insert(s.island);
        return found;
    }
    int IslandOfCode(std::int8_t code) const {
        const std::set<int> found = IslandsOf(code);
        return found.size() == 1 ? *found.begin() : -1;
    }
    int Cx(int ux) const { return ux + g.UtoCX; }
    int Cy(int uy) const { return uy + g.UtoCY; }
};

}  // namespace zelko::test
