#pragma once
// Red-black over-relaxation of the core and apron grids.
//
// The nodes are coloured like a chessboard, red where x + y is even. A red
// node's four neighbours are all black and a black node's all red, so one
// sweep updates every red node from the black ones and then every black node
// from the new red ones:
//   V <- V + w (M - V)
// with M the same mean as the classic passes use (the plain mean for class
// 1, the permittivity-weighted mean for class 2) and a factor w chosen for
// the grid (relax_factor.h). Nodes of one colour never read each other, so
// the order within a colour is free: the result does not depend on how the
// rows are shared among the slots, and one thread and two give the same
// potentials to the last bit.
//
// The rows of each grid are cut into one strip per slot. Within its strip a
// slot runs both colours in one walk over memory, the black nodes of a row
// right after the red nodes of the row below them. Only the black nodes of a
// strip's first and last rows need the red nodes of a neighbouring strip;
// they wait for a second step (the seams), after every slot has done its red
// nodes. No potential is then written by one slot while another reads it.
//
// A sweep has four phases: core strips, core seams, apron strips, apron
// seams (the apron ones only when the apron is in use). The core is relaxed
// first and the apron then reads the new core border, as in the classic
// passes. When every slot has a thread of its own, all the sweeps of a call
// are one pool step and the slots meet at a barrier between phases;
// otherwise each phase is a pool step of its own.
#include <array>
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/grids.h"
#include "estatic/work_split.h"
#include "map/map_grid.h"

namespace zelko {

// Which grids a call sweeps: both, or one while the other is held.
enum class SweptGrids { Both, Core, Apron };

struct StripSlot {
    std::int32_t CoreFirst = 0, CoreEnd = 0;    // core rows first..end - 1
    std::int32_t ApronFirst = 0, ApronEnd = 0;  // apron rows likewise
};

struct RedBlackPlan {
    int SlotCount = 1;
    std::array<StripSlot, MaxSlots + 1> Slots{};  // indexed by slot 1..64
    // Sum of the squared changes of each core row, then each apron row:
    // the even sweeps of a call in the first half, the odd ones in the
    // second, so the last two sweeps stay apart. Each row is written only by
    // the slot that owns it.
    std::vector<double> RowChange;
    int Sweeps = 0;  // sweeps of the last call
    SweptGrids Grids = SweptGrids::Both;  // the grids the last call swept
};

// Strips of nearly equal cost for `slots` slots, by the row weights of the
// split (BuildLineWeights must have run).
void PlanStrips(RedBlackPlan& plan, const RelaxSplit& split, const EstaticGrids& g, int slots);

// `sweeps` red-black sweeps with over-relaxation factor `omega`, shared by
// the pool's slots (pool.Slots() == the plan's SlotCount).
void RelaxRedBlackSweeps(WorkerPool& pool, EstaticGrids& g, const MapGrid& map, RedBlackPlan& plan,
                         double omega, int sweeps, SweptGrids grids = SweptGrids::Both);

// Sum of the squared changes of the last sweep of the last call (`back` 0)
// or of the one before it (`back` 1), over the rows in order.
double SweepChange(const RedBlackPlan& plan, const EstaticGrids& g, int back = 0);

}  // namespace zelko
