#include "estatic/multigrid_cycle.h"

#include "estatic/apron_multigrid.h"
#include "estatic/core_multigrid.h"
#include "estatic/red_black.h"

namespace zelko {

void MultigridCycle(WorkerPool& pool, const MapGrid& map, EstaticState& st) {
    EstaticGrids& g = st.Grids;
    if (st.Multigrid.Coarse.Levels.empty()) BuildCoreMultigrid(pool, g, st.Multigrid);
    if (g.ApronOn) {
        if (st.ApronGrid.Grids.Levels.empty()) BuildApronMultigrid(pool, g, map, st.ApronGrid);
        CorrectFromApronGrid(pool, g, map, st.ApronGrid, st.Multigrid);
    }
    // Gauss-Seidel (factor 1): the sweeps only have to take out the error
    // the coarse grids cannot see, and over-relaxation would stir up the
    // smooth error they hand on.
    RelaxRedBlackSweeps(pool, g, map, st.Strips, 1.0, PreSweeps, SweptGrids::Core);
    CorrectCoreFromCoarseGrids(pool, g, st.Multigrid);
    RelaxRedBlackSweeps(pool, g, map, st.Strips, 1.0, PostSweeps, SweptGrids::Core);
    double change = SweepChange(st.Strips, g, 0);
    if (g.ApronOn) {
        RelaxRedBlackSweeps(pool, g, map, st.Strips, 1.0, ApronSweeps, SweptGrids::Apron);
        change += SweepChange(st.Strips, g, 0);
    }
    RecordCycleChange(st.MultigridRate, change);
}

}  // namespace zelko
