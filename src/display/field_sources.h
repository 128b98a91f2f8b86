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

    // The grids hold potentials that can be drawn: valid, allocated, more
    // than the single node of released grids, over an analysed map.
    bool Drawable() const {
        return PotentialsValid && Grids.Allocated() && Grids.Cvolts.size() >= 2 && MapIndexed();
    }
    // The map's colour arrays match its size.
    bool MapPainted() const {
        return Map.Uwid > 0 && Map.Uhei > 0 && Map.MapColor.size() == Pixels() &&
               Map.SavedColor.size() == Pixels();
    }
    // The palette index and pixel code of every pixel are known.
    bool MapIndexed() const {
        return MapPainted() && Map.MapIndex.size() == Pixels() && Map.MapCode.size() == Pixels();
    }
    std::size_t Pixels() const {
        return static_cast<std::size_t>(Map.Uwid) * static_cast<std::size_t>(Map.Uhei);
    }
};

}  // namespace zelko
