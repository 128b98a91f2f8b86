#pragma once
// The apron under and around the core of an open cross section: its classes,
// materials and starting potentials, derived from the core's border so that
// the field continues outward in straight lines.
#include "estatic/grids.h"
#include "map/map_grid.h"

namespace zelko {

// Needs the core classes. The apron nodes covered by the core become
// inactive; its border rectangle takes the classes, potentials and materials
// of the core border nodes on it; every node outside copies the nearest
// rectangle node. Free nodes on the rectangle and on the apron's outer edge
// take the edge-aware update, and so do the core's free border nodes. Does
// nothing unless ApronOn.
void BuildApron(EstaticGrids& g, const MapGrid& map);

}  // namespace zelko
