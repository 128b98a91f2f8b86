#pragma once
// The coarse-grid correction of the core: the error the red-black sweeps
// leave is smooth, and smooth error is what a coarser grid removes cheaply.
//
// The core's equations are those of the sweeps, written as fluxes: at a free
// node, sum over its four links of w (V_j - V) = 0, where a link's weight w
// is the mean permittivity of the two pixels beside it. Dividing by the sum
// of the weights gives back the weighted mean the sweeps use, so the
// residual D (M - V) of a sweep's mean M is the flux residual exactly. Nodes
// that are not free, and the apron the core border reads, are held as they
// are: the correction is zero on them.
#include <vector>

#include "core/worker_pool.h"
#include "estatic/grids.h"
#include "estatic/multigrid.h"

namespace zelko {

struct CoreMultigrid {
    MgHierarchy Coarse;  // Levels[0] has every second core node
    // Flux residual of every core node. Floats: it is summed onto the
    // coarse grids in double, and only ever steers a correction.
    std::vector<float> Residual;
};

// The coarse grids of the core's final classes (after FinishClasses).
void BuildCoreMultigrid(WorkerPool& pool, const EstaticGrids& g, CoreMultigrid& mg);

// The flux residual of every core node into mg.Residual (0 where not free).
void ComputeCoreResidual(WorkerPool& pool, const EstaticGrids& g, CoreMultigrid& mg);

// The residual of the core as it stands goes down the coarse grids in one
// V-cycle, and the correction found is added to every free core node.
void CorrectCoreFromCoarseGrids(WorkerPool& pool, EstaticGrids& g, CoreMultigrid& mg);

// The weight of the link from core node (x, y) to (x + 1, y) and to (x, y + 1).
double LinkWeightRight(const EstaticGrids& g, int x, int y);
double LinkWeightDown(const EstaticGrids& g, int x, int y);

}  // namespace zelko
