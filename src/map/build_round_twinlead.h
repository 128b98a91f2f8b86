#pragma once
// Round twinlead: two round wires side by side, with optional insulation, an
// extra grounded or floating wire, slabs, ground planes and coil arrangements.
#include "core/core.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/twin_map_sizing.h"

namespace zelko {

// Builds the map: chooses the pixel width so that the two wires (or their
// skin-deep rings with "Restrict to skin depth") cover TotalConductorPixels,
// then draws. Check boxes come from core.Panel, the coil arrangements from
// option switches 38 and 39, the frequency from core.Omega. A pixel outside
// the map ends the build with a range error.
void BuildRoundTwinlead(Core& core, MapGrid& map, ColourTable& table, const TwinleadInputs& in);

}  // namespace zelko
