#pragma once
// The open edge of the apron, made exact for the harmonics of the far field.
//
// Where an open map's surroundings are one material out to the apron's outer
// edge, the potential outside a circle that holds every conductor and every
// change of material is, in polar coordinates about the circle's centre,
//   V(r, t) = m(r, t) + H(r, t),
//   H(r, t) = sum_n (R / r)^n (a_n cos n t + b_n sin n t),   n = 1, 2, ...
// where m is the part a net charge leaves (a constant and a logarithm). The
// soft edge (grids.h) stands for m: a neighbour beyond the edge is f times
// the node's own potential. H is fitted to the grids on the circle of radius
// R between cycles, and a neighbour beyond the edge takes H's own value there:
//   beyond = f V_edge + H(beyond) - f H(edge).
// The harmonics then leave the grids as if the space went on for ever,
// however near the edge lies, and their energy beyond the edge is summed
// with the grids'. Without that, an open line whose field still holds a few
// per cent of its energy at the edge loses it from C, and more of it the
// finer the map is drawn.
#include "core/worker_pool.h"
#include "estatic/grids.h"
#include "map/map_grid.h"

namespace zelko {

// Decides whether the far field applies to grids `g` placed for `map` (an
// open map with its classes finished): the surroundings are one material,
// and a circle fits between the conductors and material changes and the
// edge. Then sets its centre, circle and terms, and fits it to the
// potentials as they stand; otherwise leaves g.Far off and the edge soft.
void SetUpFarField(WorkerPool& pool, EstaticGrids& g, const MapGrid& map);

// Fits the harmonics to the potentials as they stand, and from them the
// values beyond the edge and the energy beyond it. Nothing when g.Far is off.
void FitFarField(EstaticGrids& g);

}  // namespace zelko
