#pragma once
// How the relaxation passes are shared among the slots of the worker pool.
//
// One cycle is the eight directional passes done twice. Every slot does one
// complete eight-pass sweep per cycle (CycleLines lines), starting at its own
// line of the sixteen-pass sequence, so all slots sweep the same grids at the
// same time, staggered. Lines are counted in ascending index order within
// every pass, whatever direction the pass takes them in.
#include <array>
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/grids.h"

namespace zelko {

// Line weights: what one node of a line costs to relax.
constexpr int WeightUniform = 8;  // fast update
constexpr int WeightEdge = 30;    // edge-aware, permittivity-weighted update
constexpr int WeightSkipped = 1;  // conductor or inactive node

// Each slot writes only its own record; one cache line each so that slots
// never contend for one.
struct alignas(64) SlotSlice {
    std::int32_t SliceStart = 0;  // line of the sixteen-pass sequence the slot begins at
    std::int32_t SliceDone = 0;   // lines done in the current cycle
    std::int32_t SlicePos = 0;    // lines of the sequence passed in the current cycle
    std::int32_t SliceLo = 0;     // the slot's share of the current pass
    std::int32_t SliceHi = 0;
};

// The eight passes of a sweep, in order. The core grid and the apron
// alternate so that the two grids exchange their border values often.
struct PassPlan {
    bool Apron;            // grid: apron, else core
    bool Columns;          // lines are columns, else rows
    bool LinesDescending;  // lines from the last to the first
    bool NodesDescending;  // nodes within a line from the last to the first
};
constexpr int PassesPerSweep = 8;
constexpr std::array<PassPlan, PassesPerSweep> SweepPasses = {{
    {false, true, true, true},
    {true, true, true, false},
    {false, false, true, true},
    {true, false, true, false},
    {false, true, false, false},
    {true, true, false, true},
    {false, false, false, false},
    {true, false, false, true},
}};

struct RelaxSplit {
    // Lines of the core grid swept (inclusive); all of them during relaxation.
    std::int32_t RelaxX0 = 0, RelaxX1 = 0, RelaxY0 = 0, RelaxY1 = 0;
    std::vector<std::int32_t> ColWeight, RowWeight, AColWeight, ARowWeight;
    std::array<SlotSlice, MaxSlots + 1> Slots{};  // indexed by slot 1..64
    std::int32_t CycleLines = 0;                  // lines of one eight-pass sweep
};

// The window becomes the whole core grid.
void SetRelaxWindowToCoreGrid(RelaxSplit& split, const EstaticGrids& g);

// Weights of every core and apron line from the final classes: 8 for a node
// with class bit 1, 30 for bit 2, 1 for any other node.
void BuildLineWeights(RelaxSplit& split, const EstaticGrids& g);

// Start lines of `slots` slots (1..64): evenly spaced over one sweep. With
// the apron in use, each slot instead starts where the running weight of the
// lines, taken in the order of the sixteen passes, passes its share of one
// sweep's weight: apron lines are short, class-2 lines costly.
void ComputeSplit(RelaxSplit& split, const EstaticGrids& g, int slots);

// The split rule, asked by `slot` at the start of a pass over lines a..b:
// true, with SliceLo..SliceHi set, when the slot has lines to do in it.
// Advances the slot's position in the sequence either way.
bool TakeShare(RelaxSplit& split, int slot, int a, int b);

}  // namespace zelko
