#pragma once
// Which unknown sits in which column of the current system: first the
// current of every conductor pixel, then one voltage per conductor group
// present (+1 V, -1 V, 0 V in that order), then one voltage per floating
// conductor (island). The equations (rows) follow the same count.
#include <array>
#include <cstdint>
#include <vector>

#include "map/map_grid.h"

namespace zelko {

struct SystemLayout {
    std::int64_t N = 0;                               // unknowns, and equations
    int Pixels = 0;                                   // CondCount: columns 0..Pixels-1 are currents
    int Groups = 0;                                   // group voltages present (G)
    int Islands = 0;                                  // island voltages (k)
    int ColPlus = -1, ColMinus = -1, ColGround = -1;  // -1 when the group is absent
    int DriveRow = 0;                                 // the drive; the zero-sum row is Pixels
    int ReferenceRow = -1;                            // ground at 0 V, only with all three groups
    int FirstIslandRow = 0;
    // Island 1..k of each palette entry; 0 for entries that are not islands.
    std::array<std::uint8_t, PaletteCapacity> IslandOf{};
    // The voltage column each pixel's equation subtracts.
    std::vector<int> VoltageColumn;
    // The island (1..k) each pixel belongs to, 0 for pixels of the groups.
    std::vector<std::uint8_t> PixelIsland;
};

// Numbers the unknowns of an indexed map. Only floating palette entries that
// own at least one pixel become islands: the palette keeps the colours of
// earlier builds, and an island without pixels would leave an empty column
// and make the system singular.
SystemLayout CountUnknowns(const MapGrid& map);

// Column of island m (1..k).
inline int IslandColumn(const SystemLayout& layout, int m) {
    return layout.Pixels + layout.Groups + m - 1;
}

}  // namespace zelko
