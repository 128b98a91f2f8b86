#pragma once
// The first half of map analysis, run before every solve: it puts the program
// into its solving state, gives every pixel its palette index and pixel code,
// counts the conductor classes, refuses a map that cannot carry a field and
// lists the conductor pixels for the solvers.
#include "core/core.h"
#include "map/colour_table.h"
#include "map/map_grid.h"

namespace zelko {

// Enters the solve state and indexes the map. Returns false when the map has
// too few driven conductors: the user is told, ErrorFlag and StopRequested are
// set and the conductor list is left as it was. A colour the full palette
// cannot register ends the operation with a range error.
bool IndexMap(Core& core, MapGrid& map, const ColourTable& table);

// True when at least two of these hold: some pixel at +1 V, some pixel at
// -1 V, more than one pixel at 0 V. A lone ground pixel does not count,
// because one pixel gives no usable reference plane. Reads the class counts.
bool HasEnoughConductors(const MapGrid& map);

}  // namespace zelko
