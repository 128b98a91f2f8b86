#pragma once
// The summary of a solve just ended, reported as the program reports it:
// the summary line and the combined line on the status line (the batch
// face prints them), and an entry in the log after a long solve.
#include "app/program.h"

namespace zelko {

void ReportLrsSummary(Program& prog);
// A converged C and Gp solve with C = 0 is a program error, not a result.
void ReportCgpSummary(Program& prog);

}  // namespace zelko
