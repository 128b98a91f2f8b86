#include "estatic/relax/multigrid_cycle.h"

#include "estatic/relax/apron_multigrid.h"
#include "estatic/relax/core_multigrid.h"
#include "estatic/relax/red_black.h"

namespace zelko {

void MultigridCycle(WorkerPool& pool, const MapGrid& map, EstaticState& st) {
    EstaticGrids& g = st.Grids;
    if (st.Multigrid.Hierarchy.Levels.empty()) BuildCoreMultigrid(pool, g, st.Multigrid);
    if (g.ApronOn) {
        if (st.ApronGrid.Hierarchy.Levels.empty()) BuildApronMultigrid(pool, g, map, st.ApronGrid);
        CorrectFromApronGrid(pool, g, map, st.ApronGrid, st.Multigrid);
    }
    // Plain Gauss-Seidel: the sweeps only have to take out the error the
    // coarse grids cannot see, and over-relaxation would stir up the smooth
    // error they hand on.
    RelaxRedBlackSweeps(pool, g, map, st.Strips, PreSweeps, SweptGrid::Core);
    CorrectCoreFromCoarseGrids(pool, g, st.Multigrid);
    RelaxRedBlackSweeps(pool, g, map, st.Strips, PostSweeps, SweptGrid::Core);
    double change = SweepChange(st.Strips, g);
    if (g.ApronOn) {
        RelaxRedBlackSweeps(pool, g, map, st.Strips, ApronSweeps, SweptGrid::Apron);
        change += SweepChange(st.Strips, g);
    }
    RecordCycleChange(st.MultigridRate, change);
}

}  // namespace zelko
