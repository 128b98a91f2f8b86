#pragma once
// Everything the electrostatic solve keeps between its steps and between a
// finished run and its resumption: the grids, the work split, the surfaces,
// the capacitance history, the offset and its statistics. The control layer
// owns one of these in its Program; a test makes its own.
#include <cstdint>

#include "estatic/apron_multigrid.h"
#include "estatic/convergence.h"
#include "estatic/core_multigrid.h"
#include "estatic/cycle_rate.h"
#include "estatic/energy.h"
#include "estatic/grids.h"
#include "estatic/prediction_state.h"
#include "estatic/red_black.h"
#include "estatic/relax_factor.h"
#include "estatic/surfaces.h"
#include "estatic/work_split.h"

namespace zelko {

struct EstaticState {
    EstaticGrids Grids;
    RelaxSplit Split;
    // The accelerated scheme's strips and factor; a resumed run goes on
    // with the factor it had reached.
    RedBlackPlan Strips;
    RelaxFactor Factor;
    // The multigrid scheme's coarse grids, built at its first cycle, and the
    // contraction its cycles show.
    CoreMultigrid Multigrid;
    ApronMultigrid ApronGrid;
    CycleRate MultigridRate;
    SurfaceList Surfaces;
    ConvergenceState Convergence;
    EdgeStatistics Edge;
    EnergyRows EnergyByRow;  // the per-row energy sums of the cycles, shared by the slots
    PredictionState Prediction;

    // The common offset of the driven conductors, set by the prediction and
    // moved between cycles; a resumed run goes on from it.
    double Vo = 0;
    bool SolveVo = false;          // the offset Vo is adjusted in this solve
    bool PotentialsValid = false;  // the display may draw Cvolts and Avolts
    // Grids, classes and weights of a prepared relaxation are in place, so a
    // stopped or finished run can be resumed.
    bool RelaxReady = false;
    std::uint32_t CycleCount = 0;  // cycles of the current solve, resumed runs included
};

}  // namespace zelko
