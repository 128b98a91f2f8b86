#pragma once
// Round twinlead: two round wires side by side, with optional insulation, an
// extra grounded or floating wire, slabs, ground planes and coil arrangements.
#include "map/build_outcome.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/map_options.h"
#include "map/twin_map_sizing.h"

namespace zelko {

// Builds the map: chooses the pixel width so that the two wires (or their
// skin-deep rings with RestrictToSkinDepth) cover TotalConductorPixels, then
// draws, with the coil arrangements the options ask for. A pixel outside the
// map ends the build early.
BuildOutcome BuildRoundTwinlead(const MapOptions& options, const TwinleadInputs& in, MapGrid& map,
                                ColourTable& table);

}  // namespace zelko
