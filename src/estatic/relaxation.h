#pragma once
// Over-relaxation of the free nodes towards the solution of Laplace's
// equation with piecewise-constant permittivity, in place, with the
// over-relaxation factor w = OverRelaxation = 1.5:
//   V <- w M - (w - 1) V
// where M is the plain mean of the four neighbours for a node inside one
// dielectric (class 1), and for a node on a permittivity step or a grid
// border (class 2) the mean weighted by the permittivities of the pixels
// between the node and each neighbour:
//   M = ((e+f) up + (h+l) down + (e+h) left + (f+l) right) / (2 (e+f+h+l))
// with e, f, h, l the pixels up-left, up-right, down-left, down-right.
//
// All slots run the same passes on the same arrays at once, without locks:
// a node may be read while another slot writes it (asynchronous relaxation).
// Every potential access is an untorn relaxed atomic (shared_potential.h).
#include <cstddef>

#include "estatic/grids.h"
#include "estatic/shared_potential.h"
#include "estatic/work_split.h"
#include "map/map_grid.h"

namespace zelko {

// The over-relaxation factor of the node updates (and of the floating
// conductors between cycles). Not to be confused with the angular frequency.
constexpr double OverRelaxation = 1.5;

// The work procedure of one slot for one cycle: resets the slot's counters
// and runs the sixteen passes, doing its share of each (work_split.h).
// Classes, materials and weights are only read.
void RelaxCycle(EstaticGrids& g, RelaxSplit& split, const MapGrid& map, int slot);

// The update of one class-2 node, as the passes apply it (exposed for the
// kernel tests). Returns the new potential without storing it.
double CoreEdgeUpdate(const EstaticGrids& g, int x, int y);
double ApronEdgeUpdate(const EstaticGrids& g, const MapGrid& map, int x, int y);

// The mean M of a class-2 node that both relaxation schemes move towards:
// the permittivity-weighted mean of its four neighbours (the plain mean on a
// grid border, where the apron's outer neighbours are the node's own
// potential times EdgeFactor).
double CoreEdgeMean(const EstaticGrids& g, int x, int y);
double ApronEdgeMean(const EstaticGrids& g, const MapGrid& map, int x, int y);

// The plain mean of a class-1 node at flat index i of a grid `width` nodes
// wide (never on the grid's border, so no bounds test).
inline double PlainMean(const double* v, std::ptrdiff_t i, std::ptrdiff_t width) {
    return 0.25 * ((LoadPotential(v[i - 1]) + LoadPotential(v[i + 1])) +
                   (LoadPotential(v[i - width]) + LoadPotential(v[i + width])));
}

}  // namespace zelko
