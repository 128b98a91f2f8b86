#pragma once
// Islands: the conductor outlines. The surfaces of one outline are chained
// by a walk over neighbouring conductor nodes; each island then gets its
// extreme row or column on every side and a start point there, from which
// its walk path will leave.
#include "estatic/prediction_run.h"

namespace zelko {

constexpr double SurfaceTagBase = 2000;  // Cvolts of a tagged node: base + surface index

// Steps of the set-up up to the start points: numbers every surface's island,
// fills Islands with extremes and start points and iType, and leaves every
// surface conductor node at the potential of its code (floating ones at 2).
void BuildIslandOutlines(PredictionRun& run);

// Start point (x, y) of an island's side.
inline int StartX(const IslandRecord& i, int side) {
    return i.iX[side];
}
inline int StartY(const IslandRecord& i, int side) {
    return i.iY[side];
}

// Outward direction of a side: up, down, left, right.
inline void SideDirection(int side, int& dx, int& dy) {
    dx = side == SideLeft ? -1 : (side == SideRight ? 1 : 0);
    dy = side == SideTop ? -1 : (side == SideBottom ? 1 : 0);
}

}  // namespace zelko
