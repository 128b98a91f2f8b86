#pragma once
// Where each conductor pixel sits relative to its conductor's surface: a
// neighbourhood letter from its matching neighbours, and a depth layer
// counted inwards from the surface pixels. The pixel resistances of the
// current solver depend on both.
#include "map/colour_table.h"
#include "map/map_grid.h"

namespace zelko {

constexpr int SurfaceLayers = 32;

// Fills CondShape ('A'..'I') and CondDepth (1..32, 0 where no layer reached)
// of every pixel of the conductor list. Beyond the map's edge lies open
// space, so a pixel on the edge has an exposed face there. Needs MapCode and
// MapColor of an indexed map; a list that does not match the map ends the
// operation with a range error. With `allLetterC` every pixel is classed as
// a flat face, 'C'.
void ClassifyConductorPixels(MapGrid& map, bool allLetterC);

// True when a surface pixel with a letter from 'D' to 'H' (a corner or an
// end, where the surface model is least sure), of a material whose skin depth
// is below five pixel widths, lies within 8 pixels of a surface pixel of
// another group (4 when that one is a corner as well): Rs is then shown with
// a warning. Needs ClassifyConductorPixels first.
bool ProximityWarning(MapGrid& map, const ColourTable& table, double omega);

}  // namespace zelko
