#pragma once
// Everything the electrostatic solve keeps between its steps and between a
// finished run and its resumption: the grids and their coarse grids, the
// sweeps' strips, the surfaces, the capacitance history, the offset and its
// statistics. The control layer
// owns one of these in its Program; a test makes its own.
#include <cstdint>

#include "estatic/convergence.h"
#include "estatic/energy.h"
#include "estatic/grids.h"
#include "estatic/offset_field.h"
#include "estatic/prediction_state.h"
#include "estatic/relax/apron_multigrid.h"
#include "estatic/relax/core_multigrid.h"
#include "estatic/relax/cycle_rate.h"
#include "estatic/relax/red_black.h"
#include "estatic/surfaces.h"

namespace zelko {

struct EstaticState {
    EstaticGrids Grids;
    RedBlackPlan Strips;  // the sweeps' rows for each slot, planned at each run
    // The coarse grids, built at the first cycle of a prepared relaxation,
    // and the contraction the cycles show; a resumed run goes on with both.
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
    bool SolveVo = false;  // the offset Vo is adjusted in this solve
    // What Vo adds, measured at the start of a solve of a map with ground as
    // well (offset_response.h); not measured otherwise.
    OffsetField VoField;
    bool PotentialsValid = false;  // the display may draw Cvolts and Avolts
    // Grids and classes of a prepared relaxation are in place, so a stopped
    // or finished run can be resumed.
    bool RelaxReady = false;
    std::uint32_t CycleCount = 0;  // cycles of the current solve, resumed runs included
};

}  // namespace zelko
