#pragma once
// The field of the surface charges at every point of the prediction's
// coarse grid at once.
//
// Summed point by point, the coarse grid of a large map costs (points x
// surfaces) terms: a core of 2900 x 2900 nodes with 7700 surfaces, seven
// billion. The sum is a convolution of the charges with the field of a unit
// line charge, which Fourier transforms do in (points) log (points). The
// coarse points lie every CoarseSpacing nodes, so the charges are taken in
// CoarseSpacing^2 classes by where they fall between coarse points, each
// class a convolution on the coarse lattice itself. What the transforms
// leave out, the weighting of the nearest distances to a surface with a
// single free link, is added point by point. The result is the direct sum's
// to within rounding.
#include <functional>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/surfaces.h"

namespace zelko {

// The transforms' arrays may take this much; a larger grid is summed point
// by point.
constexpr double CoarseFftMemory = 320e6;
// The transforms pay when the points times the surfaces exceed this many
// times n log2 n, n the points of one transform: there are three transforms
// for each of the CoarseSpacing^2 classes, and a term of the direct sum
// costs about what a butterfly of a transform does (both measured).
constexpr double TransformsPerTerm = 10;

// The field at core points (CoarseSpacing i, CoarseSpacing j) for
// i < coarseW, j < coarseH into ex and ey (index i + j coarseW), the
// charges all at core nodes with coordinates below coreW and coreH. A point
// on a surface's own node leaves that surface out. False, with nothing
// written, when the arrays would need more than CoarseFftMemory or the
// direct sum would cost less.
// `keepGoing` is asked between the classes; once it says no, the sum ends
// where it is.
bool SumCoarseField(WorkerPool& pool, const SurfaceList& list, int coarseW, int coarseH, int coreW,
                    int coreH, std::vector<double>& ex, std::vector<double>& ey,
                    const std::function<bool()>& keepGoing);

}  // namespace zelko
