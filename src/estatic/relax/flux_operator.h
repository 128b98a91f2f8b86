#pragma once
// The discrete equation of the electrostatic solve, written once for both
// grids: the sweeps, the residuals and the coarse operators all take it from
// here.
//
// Nodes are the corners of pixels (cells of the apron). The link from a node
// to one of its four neighbours runs between two pixels and weighs their
// mean permittivity; with e, f, h, l the pixels up-left, up-right,
// down-left and down-right of the node:
//   up (e + f) / 2,  left (e + h) / 2,  right (f + l) / 2,  down (h + l) / 2.
// At a free node the flux through its links balances,
//   sum_k w_k (V_k - V) = 0,                                          (1)
// which holds when V is the mean of its neighbours weighted by the links,
//   M = sum_k w_k V_k / sum_k w_k,
// the plain mean where one permittivity fills all four pixels. The flux
// residual of (1) is then (sum_k w_k) (M - V), whatever V is.
//
// The same rule holds on every border, so that the sweeps and the coarse
// grids' corrections solve one equation. A neighbour beyond the core is read
// from the apron (CoreNeighbour), and the pixels beyond the core repeat the
// nearest core pixel, as the map's pixels beyond its edge repeat the edge: a
// dielectric slab that runs out to the core's border keeps its flux
// condition there. A neighbour beyond the apron's outer edge is the node's
// own potential times the edge factor (grids.h), plus the far field's
// harmonic part there where it is fitted (relax/far_field.h).
#include <array>
#include <cstddef>

#include "estatic/grids.h"
#include "map/map_grid.h"

namespace zelko {

// Links in the order of their entries in a nine-point stencil (multigrid.h).
constexpr int LinkUp = 0, LinkLeft = 1, LinkRight = 2, LinkDown = 3;
constexpr std::array<int, 4> LinkStencilEntry = {1, 3, 5, 7};

struct NodeLinks {
    std::array<double, 4> W;  // up, left, right, down
    double Sum() const { return ((W[LinkUp] + W[LinkLeft]) + W[LinkRight]) + W[LinkDown]; }
};

inline double PlainMean(double up, double left, double right, double down) {
    return 0.25 * ((left + right) + (up + down));
}

// The plain mean of the node at flat index i of a grid `width` nodes wide
// (never on the grid's border, so no bounds test).
inline double PlainMean(const double* v, std::ptrdiff_t i, std::ptrdiff_t width) {
    return PlainMean(v[i - width], v[i - 1], v[i + 1], v[i + width]);
}

// The links of core node (x, y).
NodeLinks CoreLinks(const EstaticGrids& g, int x, int y);

// The links of apron node (x, y), and which of them cross the outer edge.
struct ApronLinks {
    NodeLinks Links;
    std::array<bool, 4> Outside;   // the link leads beyond the outer edge
    std::array<double, 4> Factor;  // there, the edge factor
    std::array<double, 4> Beyond;  // and what the far field adds (far_field.h)
    // The centre entry of (1) written as a stencil: a link across the outer
    // edge leads to f V (and a constant), so it adds w (1 - f) to the centre
    // and nothing off it.
    double Centre() const;
};
ApronLinks ApronLinksOf(const EstaticGrids& g, const MapGrid& map, int x, int y);

// M of a class-2 node of the core and of the apron: the node types whose
// pixels differ or that lie on a grid border, where the plain mean with
// fixed offsets does not apply.
double CoreEdgeMean(const EstaticGrids& g, int x, int y);
double ApronEdgeMean(const EstaticGrids& g, const MapGrid& map, int x, int y);

// The residual (sum w) (M - V) of such a node as its potential stands.
double CoreEdgeResidual(const EstaticGrids& g, int x, int y);
double ApronEdgeResidual(const EstaticGrids& g, const MapGrid& map, int x, int y);

// The residual of a class-1 node at flat index i of a grid `width` nodes
// wide, with permittivity eps all round: its four links weigh eps each.
inline double UniformResidual(const double* v, std::ptrdiff_t i, std::ptrdiff_t width, double eps) {
    return 4 * eps * (PlainMean(v, i, width) - v[i]);
}

}  // namespace zelko
