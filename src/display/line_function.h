#pragma once
// The field-line function at the core and apron nodes: level lines of it are
// the lines of D. It is built by walks from a seed node near the map's
// centre (line_walks.h), then the jump where the turns around a conductor
// meet (the cut) is measured, and the function is scaled so that one full
// turn around the dominant flux is 2, every value folded into -1 ... 1.
#include "display/display_state.h"
#include "estatic/grids.h"
#include "map/map_grid.h"

namespace zelko {

// Fills state.Core and state.Apron from the solved potentials. `eps` is the
// permittivity of each palette entry. With `colourWheel` the developer
// view's colour wheel is built too.
void ComputeLineFunction(LineFunctionState& state, const EstaticGrids& g, const MapGrid& map,
                         const std::array<double, 256>& eps, bool colourWheel);

// ComputeLineFunction unless the grids, the map's centre and the
// permittivities are those it last ran on; builds the colour wheel when asked.
void UpdateLineFunction(LineFunctionState& state, const EstaticGrids& g, const MapGrid& map,
                        const std::array<double, 256>& eps, bool colourWheel);

// The first free core node on the smallest square ring around (x, y), or
// false when none lies within 2000 rings.
bool FindSeed(const EstaticGrids& g, int x, int y, int& seedX, int& seedY);

// Grey (or, with the colour wheel, a hue) for a function value: the
// developer view of the field-line function.
std::uint32_t LineColourOf(const LineFunctionState& state, double value, bool colourWheel);

// Paints the developer view into the image: every core pixel with a free
// corner, and every apron cell outside the core's rectangle as an 8 x 8 block.
void PaintLineFunctionView(std::uint32_t* image, const LineFunctionState& state,
                           const EstaticGrids& g, const MapGrid& map, bool colourWheel);

}  // namespace zelko
