/*
 * Numbers the unknowns and equations of the current system from an indexed map. CountUnknowns
 * places the group voltage columns after the pixel currents. NumberIslands then gives each
 * floating palette entry that owns a pixel an island number. AssignVoltageColumns must run last,
 * since it reads IslandOf and the group count through IslandColumn.
 */
#include "current/system_layout.h"

#include "core/range_error.h"

namespace zelko {

namespace {

std::size_t PaletteIndexAt(const MapGrid& map, int j) {
    const std::ptrdiff_t pixel = static_cast<std::ptrdiff_t>(At(map.CondX, j, "CondX")) +
                                 static_cast<std::ptrdiff_t>(At(map.CondY, j, "CondY")) * map.Uwid;
    return At(map.MapIndex, pixel, "MapIndex");
}

// Islands are numbered from the top of the palette down, so the highest qualifying entry becomes
// island 1, and a floating entry no pixel uses keeps 0.
void NumberIslands(const MapGrid& map, SystemLayout& layout) {
    std::array<bool, PaletteCapacity> owned{};
    for (int j = 0; j < map.CondCount; ++j)
        if (At(map.CondCode, j, "CondCode") == PixFloat) owned[PaletteIndexAt(map, j)] = true;
    int k = 0;
    for (int m = map.PalCount - 1; m >= 0; --m) {
        const std::size_t i = static_cast<std::size_t>(m);
        const bool island = map.PalCode[i] == PixFloat && owned[i];
        layout.IslandOf[i] = island ? static_cast<std::uint8_t>(++k) : 0;
    }
    layout.Islands = k;
}

void AssignVoltageColumns(const MapGrid& map, SystemLayout& layout) {
    layout.VoltageColumn.resize(static_cast<std::size_t>(map.CondCount));
    layout.PixelIsland.assign(static_cast<std::size_t>(map.CondCount), 0);
    for (int j = 0; j < map.CondCount; ++j) {
        int column = -1;
        switch (map.CondCode[static_cast<std::size_t>(j)]) {
            // An absent group leaves its column at -1, which reaches the range error below.
            case PixPlus: column = layout.ColPlus; break;
            case PixMinus: column = layout.ColMinus; break;
            case PixGround: column = layout.ColGround; break;
            case PixFloat: {
                const int m = layout.IslandOf[PaletteIndexAt(map, j)];
                layout.PixelIsland[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(m);
                column = IslandColumn(layout, m);
                break;
            }
            default: break;
        }
        // A pixel whose group the class flags deny (a list that does not
        // match the map) has no column to put its voltage in.
        if (column < 0) ThrowRangeError("VoltageColumn", column, 0);
        layout.VoltageColumn[static_cast<std::size_t>(j)] = column;
    }
}

}  // namespace

SystemLayout CountUnknowns(const MapGrid& map) {
    SystemLayout layout;
    layout.Pixels = map.CondCount;
    // Example: 100 pixels with + and ground only give ColPlus 100, ColGround 101 and Groups 2;
    // with 3 islands, N is 105 and the island columns are 102 to 104.
    int next = map.CondCount;
    if (map.HasPlus) layout.ColPlus = next++;
    if (map.HasMinus) layout.ColMinus = next++;
    if (map.HasGround) layout.ColGround = next++;
    layout.Groups = next - map.CondCount;
    NumberIslands(map, layout);
    layout.N = static_cast<std::int64_t>(map.CondCount) + layout.Groups + layout.Islands;
    // Row Pixels is the zero-sum row, so the drive follows it, and a reference row, when present,
    // pushes the first island row down by one.
    layout.DriveRow = map.CondCount + 1;
    const bool allThree = layout.Groups == 3;
    layout.ReferenceRow = allThree ? map.CondCount + 2 : -1;
    layout.FirstIslandRow = map.CondCount + 2 + (allThree ? 1 : 0);
    AssignVoltageColumns(map, layout);
    return layout;
}

}  // namespace zelko
