#pragma once
// Square twinlead: two rectangular conductors side by side, with optional
// slabs and ground planes.
#include "core/core.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/twin_map_sizing.h"

namespace zelko {

// Builds the map: chooses the pixel width so that the two conductors (or
// their skin-deep walls with "Restrict to skin depth") cover
// TotalConductorPixels, then draws. Check boxes come from core.Panel, the
// frequency from core.Omega. A pixel outside the map ends the build with a
// range error.
void BuildSquareTwinlead(Core& core, MapGrid& map, ColourTable& table, const TwinleadInputs& in);

}  // namespace zelko
