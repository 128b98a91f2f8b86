#pragma once
// A pair's even drive: the palette entries at -1 V taken to +1 V, so both
// signal conductors of a pair drawn +1 V / -1 V are driven alike against
// ground. Map analysis must follow, as the pixel codes come from the palette.
#include "map/map_grid.h"

namespace zelko {

inline void DriveMinusAsPlus(MapGrid& map) {
    for (int i = 0; i < map.PalCount && i < PaletteCapacity; ++i) {
        std::int8_t& code = map.PalCode[static_cast<std::size_t>(i)];
        if (code == PixMinus) code = PixPlus;
    }
}

}  // namespace zelko
