#pragma once
// Square twinlead: two rectangular conductors side by side, with optional
// slabs and ground planes.
#include "map/build_outcome.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/map_options.h"
#include "map/twin_map_sizing.h"

namespace zelko {

// Builds the map: chooses the pixel width so that the two conductors (or
// their skin-deep walls with RestrictToSkinDepth) cover TotalConductorPixels,
// then draws. A pixel outside the map ends the build early.
BuildOutcome BuildSquareTwinlead(const MapOptions& options, const TwinleadInputs& in, MapGrid& map,
                                 ColourTable& table);

}  // namespace zelko
