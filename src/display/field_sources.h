#pragma once
// What a redraw reads: the map, the solver's grids and surfaces, and whether
// the potentials in the grids may be shown. All of it is read-only here.
#include "estatic/grids.h"
#include "estatic/surfaces.h"
#include "map/map_grid.h"

namespace zelko {

struct FieldSources {
    const MapGrid& Map;
    const EstaticGrids& Grids;
    const SurfaceList& Surfaces;
    bool PotentialsValid = false;

    // The grids hold potentials that can be drawn: valid, allocated, and
    // more than the single node of released grids.
    bool Drawable() const {
        return PotentialsValid && Grids.Allocated() && Grids.Cvolts.size() >= 2;
    }
    // The map's per-pixel arrays match its size.
    bool MapWhole() const {
        const auto n = static_cast<std::size_t>(Map.Uwid) * static_cast<std::size_t>(Map.Uhei);
        return Map.Uwid > 0 && Map.Uhei > 0 && Map.MapColor.size() == n &&
               Map.SavedColor.size() == n && Map.MapIndex.size() == n && Map.MapCode.size() == n;
    }
};

}  // namespace zelko
