#pragma once
// Colours of a user map that the colour table does not hold. The import
// takes each as an insulator of the default material (permittivity 1, no
// loss), which is rarely what was drawn: a paint program's smoothing or a
// colour one unit off a conductor's makes a pixel vacuum without a word.
#include <cstdint>
#include <vector>

#include "map/colour_table.h"
#include "map/map_grid.h"

namespace zelko {

struct UnknownColour {
    std::uint32_t Colour = 0;  // R + 256 G + 65536 B
    std::int32_t Pixels = 0;   // pixels of the map in that colour
    int Nearest = -1;          // the table entry closest in RGB, or -1 for an empty table
};

// Every palette colour of the map that is not in the table, in palette order,
// with its pixel count from MapIndex. Colours without a pixel are left out.
std::vector<UnknownColour> UnknownColours(const MapGrid& map, const ColourTable& table);

}  // namespace zelko
