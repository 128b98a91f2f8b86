#pragma once
// Skin depth of a conductor colour at the current frequency.
#include <cstdint>

#include "map/colour_table.h"
#include "map/map_grid.h"

namespace zelko {

// Skin depth in metres, sqrt(rho / (pi f mu0 mur)) with rho in ohm metres.
// The colour goes through PaletteIndexOf (and is registered when new). Once
// materials are built their constants are used; before that the table's
// resistivity with permeability 1. A colour unknown to the table, or one the
// full palette cannot take, has skin depth 0.
double SkinDepthOf(MapGrid& map, const ColourTable& table, double omega, std::uint32_t colour);

}  // namespace zelko
