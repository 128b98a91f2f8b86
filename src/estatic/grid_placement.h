#pragma once
// Where the core and apron grids lie over the map, and their allocation.
#include "estatic/grids.h"
#include "map/field_regions.h"
#include "map/map_grid.h"

namespace zelko {

// Shrinks every grid array to one element and switches the apron off, so
// the memory of a large solve is given back. Called when a solve starts and
// when the cross section is rebuilt.
void ReleaseSolverArrays(EstaticGrids& g);

// Places the core around the conductors: 8 pixels beyond them where the
// active regions stop at the conductors, 100 pixels where the field goes on,
// and always at least 10 pixels beyond every map edge; each size is rounded
// up to 8k + 1 nodes. Then the apron (400 x 400 for an open field, else a
// dummy node) with the core in its middle on one of its nodes, and the
// conductor box. Returns false, with the grids released, when the core would
// be wider or taller than MaxCoreNodes; the sizes then tell by how much.
// Allocates every array zero-filled.
bool PlaceGrids(EstaticGrids& g, const MapGrid& map, const FieldRegions& regions);

}  // namespace zelko
