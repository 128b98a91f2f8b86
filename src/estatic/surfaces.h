#pragma once
// Conductor surfaces: one record per link between a core conductor node and
// a free neighbour node. The floating-conductor update averages the free ends
// of a conductor's surfaces; the field prediction puts its line charges on
// them.
#include <cstdint>
#include <vector>

#include "estatic/grids.h"
#include "map/map_grid.h"

namespace zelko {

struct SurfaceRecord {
    std::int32_t link = 0;            // chain link of the alternative surface list
    std::int16_t conX = 0, conY = 0;  // conductor node, core coordinates
    std::int16_t insX = 0, insY = 0;  // free neighbour: one step right, left, down or up
    std::int8_t sType = 0;            // pixel code of the conductor: 1, 0, -1 or 2
    std::uint8_t sM = 0;              // palette index of the conductor's colour (0..255)
    std::int8_t surfaces = 0;         // records sharing this conductor node (1..4)
    std::int8_t island = 0;           // island number, 127 while unassigned
    float chargeX = 0, chargeY = 0;
    double EfieldX = 0, EfieldY = 0;
    double sCharge = 0;  // line charge, in the solver's own scale
    double sRBcharge = 0, sRGcharge = 0, sGBcharge = 0;
    double LastCharge1 = 0;
    double LastCharge2 = 0;
};

struct SurfaceList {
    std::vector<SurfaceRecord> Surfaces;
    std::int32_t SurfPlus = 0, SurfMinus = 0, SurfGround = 0, SurfFloat = 0;

    std::int32_t SurfCount() const { return static_cast<std::int32_t>(Surfaces.size()); }
    void Clear() {
        Surfaces.clear();
        Surfaces.shrink_to_fit();
        SurfPlus = SurfMinus = SurfGround = SurfFloat = 0;
    }
};

// Builds the list from the core classes: conductor nodes from the last
// column to the first and, within a column, from the last row up, each with
// its free neighbours right, left, down, up in that order. A surface takes
// the code and palette entry of the last conductor pixel among the node's
// pixels (x, y), (x, y-1), (x-1, y), (x-1, y-1).
void BuildSurfaces(SurfaceList& list, const EstaticGrids& g, const MapGrid& map);

// Counts SurfPlus, SurfMinus, SurfGround and SurfFloat from sType.
void CountSurfaceTypes(SurfaceList& list);

// Every free end of a surface starts at 0 V and carries the near-surface mark.
void MarkNearSurfaceNodes(const SurfaceList& list, EstaticGrids& g);

}  // namespace zelko
