#pragma once
// Everything the electrostatic solve keeps between its steps and between a
// finished run and its resumption: the grids, the work split, the surfaces,
// the capacitance history and the offset statistics. The control layer owns
// one of these in its Program; a test makes its own.
#include <cstdint>
#include <functional>

#include "estatic/convergence.h"
#include "estatic/energy.h"
#include "estatic/grids.h"
#include "estatic/prediction_state.h"
#include "estatic/surfaces.h"
#include "estatic/work_split.h"

namespace zelko {

struct EstaticHooks {
    // Writes the results text, the summary and the log once C and Gp are
    // final; called by FinishCGp after the results record is filled and
    // before Resume is enabled and "done" is shown.
    std::function<void()> OnResults;
    // Called on the calling thread after every relaxation cycle, with the
    // cycle count, while the workers are idle: the read-out of the main
    // window is refreshed here; it may set StopRequested.
    std::function<void(std::uint32_t cycle)> OnCycle;
};

struct EstaticState {
    EstaticGrids Grids;
    RelaxSplit Split;
    SurfaceList Surfaces;
    ConvergenceState Convergence;
    EdgeStatistics Edge;
    PredictionState Prediction;

    bool SolveVo = false;          // the offset Vo is adjusted in this solve
    bool PotentialsValid = false;  // the display may draw Cvolts and Avolts
    // Grids, classes and weights of a prepared relaxation are in place, so a
    // stopped or finished run can be resumed.
    bool RelaxReady = false;
    double CGpStartTime = 0;       // seconds on Core::Clock
    std::uint32_t CycleCount = 0;  // cycles of the current solve, resumed runs included

    EstaticHooks Hooks;
};

}  // namespace zelko
