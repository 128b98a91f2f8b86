#pragma once
// The correction of an open map from the apron grid, core region included.
//
// The core reads its border from the apron, and the apron reads the core
// where it covers it. Swept or solved one after the other, the two pass a
// change of the far field to each other only across that narrow overlap, a
// few pixels in a core of hundreds: an error spread over the whole map then
// shrinks by about a percent a cycle. So once a cycle both grids' residuals
// go to one coarse grid that spans the whole map, the apron's own nodes
// extended over the core; the correction found there (by a multigrid cycle
// of its own) is added to the apron's free nodes as it stands and to the
// core's by bilinear interpolation, the same the core uses to read the apron.
//
// Over the core, an apron node is fixed when any core node that is not free
// lies within half an apron step of it: a correction there would only be
// taken back. Its permittivities are those the apron already gives a cell
// the core covers.
#include <vector>

#include "core/worker_pool.h"
#include "estatic/grids.h"
#include "estatic/relax/core_multigrid.h"
#include "estatic/relax/multigrid.h"
#include "map/map_grid.h"

namespace zelko {

struct ApronMultigrid {
    MgHierarchy Hierarchy;  // Levels[0] is the whole apron
};

void BuildApronMultigrid(WorkerPool& pool, const EstaticGrids& g, const MapGrid& map,
                         ApronMultigrid& mg);

// The core residual r (one entry per core node) gathered onto apron node
// (x, y) through the transpose of the bilinear read by which the core sees
// the apron (ApronBilinear): each core node's residual goes to the four
// apron nodes around it at the weights it reads them with.
double GatherCoreResidual(const EstaticGrids& g, const float* r, int x, int y);

// One correction of both grids from the residuals they have now. Uses the
// core's residual scratch in `core`.
void CorrectFromApronGrid(WorkerPool& pool, EstaticGrids& g, const MapGrid& map, ApronMultigrid& mg,
                          CoreMultigrid& core);

}  // namespace zelko
