/*
 * Counts the map's pixels per palette index, then lists each palette colour that is marked as not
 * in the standard table and has pixels, pairing it with the table entry nearest by squared RGB
 * distance.
 */
#include "map/unknown_colours.h"

#include <algorithm>
#include <array>

namespace zelko {

namespace {

int Channel(std::uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

// Squared distance of two colours in RGB.
int Distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    // Shifts 0, 8 and 16 take the three colour bytes; for example 0x010203 against 0 gives 9 + 4 +
    // 1 = 14.
    for (int shift : {0, 8, 16}) {
        const int d = Channel(a, shift) - Channel(b, shift);
        sum += d * d;
    }
    return sum;
}

int NearestEntry(const ColourTable& table, std::uint32_t colour) {
    int best = -1;
    int bestDistance = 0;
    for (int j = 0; j < table.StdCount; ++j) {
        const int d = Distance(colour, table.StdColor[static_cast<std::size_t>(j)]);
        // Strict less-than keeps the lowest index on a tie; with StdCount 0 the result stays -1.
        if (best < 0 || d < bestDistance) {
            best = j;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

std::vector<UnknownColour> UnknownColours(const MapGrid& map, const ColourTable& table) {
    std::array<std::int32_t, PaletteCapacity> pixels{};
    for (std::uint8_t index : map.MapIndex) ++pixels[index];
    std::vector<UnknownColour> unknown;
    // Clamping keeps a PalCount outside 0 to PaletteCapacity from reading past the palette arrays.
    const int count = std::clamp(map.PalCount, 0, PaletteCapacity);
    for (int i = 0; i < count; ++i) {
        const auto p = static_cast<std::size_t>(i);
        if (map.PalStd[p] != NotInStdTable || pixels[p] == 0) continue;
        unknown.push_back({map.PalColor[p], pixels[p], NearestEntry(table, map.PalColor[p])});
    }
    return unknown;
}

}  // namespace zelko
