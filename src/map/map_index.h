#pragma once
// The first half of map analysis, run before every solve: it gives every
// pixel its palette index and pixel code, counts the conductor classes,
// refuses a map that cannot carry a field and lists the conductor pixels for
// the solvers.
#include <string>

#include "core/solve_hook.h"
#include "map/colour_table.h"
#include "map/map_analysis_outcome.h"
#include "map/map_grid.h"

namespace zelko {

// Indexes the map; its two numbered steps go to the hook. Refuses a map with
// too few driven conductors, or with a colour the full palette cannot
// register, leaving the conductor list as it was.
AnalysisOutcome IndexMap(MapGrid& map, const ColourTable& table, SolveHook& hook);

// Why the map shorts its line: the first two pixels, in reading order, that
// share an edge and are held at different potentials (+1 V, -1 V, 0 V), each
// named by its potential, colour and place; empty when none touch. Floating
// conductors may touch anything. Reads MapCode (IndexMap) and MapColor. The
// solve commands refuse such a map for C and Gp, which it shorts; L and Rs
// are well defined for touching conductors.
std::string ConductorContact(const MapGrid& map);

// True when at least two of these hold: some pixel at +1 V, some pixel at
// -1 V, more than one pixel at 0 V. A lone ground pixel does not count,
// because one pixel gives no usable reference plane. Reads the class counts.
bool HasEnoughConductors(const MapGrid& map);

}  // namespace zelko
