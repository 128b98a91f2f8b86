#pragma once
#include "app/program.h"

namespace zelko {

// Starts the solve state, before the map is analysed: from here on the
// solve commands see a solve running, the stop button works, the numbered
// status restarts at 1 ("1. Searching map") and the boxes that would change
// the map or its scale are locked until the solve state ends.
void EnterSolveState(Program& prog);

// Ends the solve state: the status line is blanked after a stop, Stop is
// disabled and the boxes locked during a solve are enabled again.
void FinishSolveState(Program& prog);

}  // namespace zelko
