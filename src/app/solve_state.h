#pragma once
#include "app/program.h"

namespace zelko {

// Ends the solve state: the status line is blanked after a stop, Stop is
// disabled and the boxes locked during a solve are enabled again.
void FinishSolveState(Program& prog);

}  // namespace zelko
