#pragma once
// A map whose field reaches the map border (an open map) has the far
// boundary of the electrostatic solve around it, held near 0 V. When the
// only return conductor is itself at 0 V (green) and the drive is +1 V with
// no -1 V conductor, that boundary stands beside the ground as a second
// return path for the field, and C comes out above the value of the drawn
// conductors alone. A balanced pair drawn +1 V and -1 V has no such share.
#include "map/field_regions.h"
#include "map/map_grid.h"

namespace zelko {

// Needs map analysis to have run (the class flags and OpenField).
inline bool FarBoundaryReturnsField(const MapGrid& map, const FieldRegions& regions) {
    return regions.OpenField && map.HasPlus && map.HasGround && !map.HasMinus;
}

}  // namespace zelko
