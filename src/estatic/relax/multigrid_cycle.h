#pragma once
// One relaxation cycle of the C and Gp solve on the pool: multigrid.
//
// An open map first takes the correction from the apron grid (the far field
// and the exchange between core and apron; apron_multigrid.h). The core is
// then smoothed by red-black Gauss-Seidel sweeps, corrected from its coarse
// grids (core_multigrid.h) and smoothed again, with the apron held; last,
// the apron is smoothed with the core held. The potentials' change over the
// last sweeps of each grid gives the cycle's contraction.
#include "core/worker_pool.h"
#include "estatic/estatic_state.h"
#include "map/map_grid.h"

namespace zelko {

constexpr int PreSweeps = 2;    // core sweeps before the coarse-grid correction
constexpr int PostSweeps = 2;   // and after it
constexpr int ApronSweeps = 2;  // apron sweeps at the end of a cycle

// Builds the coarse grids at the first cycle of a prepared relaxation.
void MultigridCycle(WorkerPool& pool, const MapGrid& map, EstaticState& st);

}  // namespace zelko
