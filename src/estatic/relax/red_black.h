#pragma once
// Red-black Gauss-Seidel sweeps of the core or the apron grid: the smoother
// of the multigrid relaxation (multigrid_cycle.h).
//
// The nodes are coloured like a chessboard, red where x + y is even. A red
// node's four neighbours are all black and a black node's all red, so one
// sweep sets every red node to the mean M of its black neighbours and then
// every black node to the mean of its new red ones, M of flux_operator.h
// (the plain mean for class 1, the permittivity-weighted mean for class 2).
// Nodes of one colour never read each other, so the order within a colour
// is free: the result does not depend on how the rows are shared among the
// slots, and one thread and two give the same potentials to the last bit.
//
// The rows of a grid are cut into one strip per slot, of nearly equal cost
// (a class-2 node costs several class-1 ones). Within its strip a slot runs
// both colours in one walk over memory, the black nodes of a row right after
// the red nodes of the row below them. Only the black nodes of a strip's
// first and last rows need the red nodes of a neighbouring strip; they wait
// for a second step (the seams), after every slot has done its red nodes. No
// potential is then written by one slot while another reads it, so the
// potentials are plain doubles.
//
// A sweep has two phases, strips and seams. When every slot has a thread of
// its own, all the sweeps of a call are one pool step and the slots meet at a
// barrier between phases; otherwise each phase is a pool step of its own.
#include <array>
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/grids.h"
#include "map/map_grid.h"

namespace zelko {

// The grid a call sweeps while the other is held.
enum class SweptGrid { Core, Apron };

struct StripSlot {
    std::int32_t CoreFirst = 0, CoreEnd = 0;    // core rows first..end - 1
    std::int32_t ApronFirst = 0, ApronEnd = 0;  // apron rows likewise
};

struct RedBlackPlan {
    int SlotCount = 1;
    std::array<StripSlot, MaxSlots + 1> Slots{};  // indexed by slot 1..64
    // Sum of the squared changes of each core row, then each apron row, in
    // the last sweep. Each row is written only by the slot that owns it.
    std::vector<double> RowChange;
    SweptGrid Grid = SweptGrid::Core;  // the grid the last call swept
};

// Strips of nearly equal cost for `slots` slots, by the final node classes.
void PlanStrips(RedBlackPlan& plan, const EstaticGrids& g, int slots);

// `sweeps` red-black sweeps of `grid`, shared by the pool's slots
// (pool.Slots() == the plan's SlotCount).
void RelaxRedBlackSweeps(WorkerPool& pool, EstaticGrids& g, const MapGrid& map, RedBlackPlan& plan,
                         int sweeps, SweptGrid grid);

// Sum of the squared changes of the last sweep of the last call, over the
// rows of the grid it swept, in order.
double SweepChange(const RedBlackPlan& plan, const EstaticGrids& g);

}  // namespace zelko
