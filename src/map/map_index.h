#pragma once
// The first half of map analysis, run before every solve: it gives every
// pixel its palette index and pixel code, counts the conductor classes,
// refuses a map that cannot carry a field and lists the conductor pixels for
// the solvers.
#include "core/solve_hook.h"
#include "map/colour_table.h"
#include "map/map_analysis_outcome.h"
#include "map/map_grid.h"

namespace zelko {

// Indexes the map; its two numbered steps go to the hook. Refuses a map with
// too few driven conductors, leaving the conductor list as it was. A colour
// the full palette cannot register ends the operation with a range error.
AnalysisOutcome IndexMap(MapGrid& map, const ColourTable& table, SolveHook& hook);

// True when at least two of these hold: some pixel at +1 V, some pixel at
// -1 V, more than one pixel at 0 V. A lone ground pixel does not count,
// because one pixel gives no usable reference plane. Reads the class counts.
bool HasEnoughConductors(const MapGrid& map);

}  // namespace zelko
