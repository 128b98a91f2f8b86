#pragma once
// The skin-depth restriction of a user map: conductor interior deeper than a
// few skin depths carries no current at the solve's frequency, so it is
// repainted with the no-current colour and the pixel budget goes where the
// current flows.
#include "core/core.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/map_import.h"

namespace zelko {

// With "Restrict to skin depth" on and a pixel width known, repaints every
// conductor pixel that has no insulator within its material's skin-depth
// limit with the no-current colour. Then shows the conductor pixel total.
// False, after the palette message, when the no-current colour has no room.
bool RestrictToSkinDepth(Core& core, MapGrid& map, const ColourTable& table,
                         const UserMapImage& image);

// "More than 255 colors found": the palette has no room for a colour.
void ReportPaletteFull(Core& core);
// The conductor pixel total beside "Actual conductor pixel total:".
void ShowConductorTotal(Core& core, const MapGrid& map);

}  // namespace zelko
