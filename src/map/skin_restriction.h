#pragma once
// The skin-depth restriction of a user map: conductor interior deeper than a
// few skin depths carries no current at the solve's frequency, so it is
// repainted with the no-current colour and the pixel budget goes where the
// current flows.
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/map_options.h"

namespace zelko {

// With RestrictToSkinDepth on and a pixel width known, repaints every
// conductor pixel that has no insulator within its material's skin-depth
// limit (SkinLimitN from FiveSkinDepths) with the no-current colour (the open
// space beyond the map's edge counts as insulator), and
// counts CondCount from `condCountAll`, the conductor pixels before it. False,
// with CondCount left as it was, when the palette has no room for the
// no-current colour.
[[nodiscard]] bool RestrictToSkinDepth(const MapOptions& options, MapGrid& map,
                                       const ColourTable& table, int condCountAll);

}  // namespace zelko
