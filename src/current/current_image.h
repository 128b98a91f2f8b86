#pragma once
// The current density image: every conductor pixel of the last solve gets a
// colour whose brightness is its current's magnitude and whose hue is its
// phase, red for the strongest current's phase and green and blue for
// currents 120 and 240 degrees away.
#include "current/current_state.h"
#include "map/map_grid.h"

namespace zelko {

// Writes the colour of every conductor pixel of the last solve into
// SavedColor; other pixels keep theirs. With `highIntensity` the brightness
// is the square root of the relative magnitude. Nothing is drawn when the
// map is no longer the size the currents were solved on. When every current
// is zero the pixels are drawn black rather than divided by zero.
void BuildCurrentImage(MapGrid& map, const CurrentState& state, bool highIntensity);

}  // namespace zelko
