#pragma once
// The class of every core node and the fixed potentials of the conductors.
#include "core/solve_hook.h"
#include "core/worker_pool.h"
#include "estatic/grids.h"
#include "map/map_grid.h"

namespace zelko {

// Every corner of an active insulator pixel becomes free (class 1, 0 V);
// every corner of a conductor pixel becomes a conductor node at +1, -1 or
// 0 V (floating conductors start at 0); everything else is inactive. Where
// conductor pixels of different potential share a corner, the pixel taken
// last in a walk over columns from the last to the first, rows from the last
// to the first, sets it. CoreMat gets each node's material. Then the window
// system gets its turn and, unless a stop is asked for, a free node between
// pixels of different permittivity takes the weighted update (class 2). Sets
// ApronOn from `open`.
// The rows are shared by the pool's slots; without a pool, one thread.
void BuildCoreClasses(WorkerPool& pool, EstaticGrids& g, const MapGrid& map, bool open,
                      SolveHook& hook);
void BuildCoreClasses(EstaticGrids& g, const MapGrid& map, bool open, SolveHook& hook);

// After the prediction: the working marks go, and a core node that is
// neither free nor a conductor becomes inactive. A free node on the border
// of its grid is given the edge-aware update, because the fast update reads
// its four neighbours without any bounds test.
void FinishClasses(EstaticGrids& g);

}  // namespace zelko
