#pragma once
// The coarse-grid correction of the core: the error the red-black sweeps
// leave is smooth, and smooth error is what a coarser grid removes cheaply.
//
// The core's equations are those of the sweeps, written as fluxes
// (flux_operator.h): at a free node, sum over its four links of
// w (V_j - V) = 0. The residual of a sweep's mean M, (sum w) (M - V), is the
// flux residual exactly. Nodes that are not free, and the apron the core
// border reads, are held as they are: the correction is zero on them.
#include <vector>

#include "core/worker_pool.h"
#include "estatic/grids.h"
#include "estatic/relax/multigrid.h"

namespace zelko {

struct CoreMultigrid {
    MgHierarchy Hierarchy;  // Levels[0] has every second core node
    // Flux residual of every core node. Floats: it is summed onto the
    // coarse grids in double, and only ever steers a correction.
    LargeArray<float> Residual;
};

// The coarse grids of the core's final classes (after FinishClasses).
void BuildCoreMultigrid(WorkerPool& pool, const EstaticGrids& g, CoreMultigrid& mg);

// The flux residual of every core node into mg.Residual (0 where not free).
void ComputeCoreResidual(WorkerPool& pool, const EstaticGrids& g, CoreMultigrid& mg);

// The residual of the core as it stands goes down the coarse grids in one
// V-cycle, and the correction found is added to every free core node.
void CorrectCoreFromCoarseGrids(WorkerPool& pool, EstaticGrids& g, CoreMultigrid& mg);

}  // namespace zelko
