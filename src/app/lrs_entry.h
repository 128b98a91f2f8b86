#pragma once
// The L and Rs solve as the solve commands run it: the options read from the
// panel, and the summary turned into results, boxes, labels and flags.
#include "app/program.h"
#include "current/lrs_solve.h"

namespace zelko {

LrsOptions LrsOptionsFromPanel(Program& prog);

// Either produces results (the results tab, the summary, "done",
// SolveSucceeded) or, after the box of a refusal or failure, leaves through
// the abort exit: StopRequested set, the status line cleared, the results of
// the last completed solve kept.
void SolveLRs(Program& prog);

}  // namespace zelko
