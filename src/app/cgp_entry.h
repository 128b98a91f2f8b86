#pragma once
// The C and Gp solve as the solve commands, the Resume button and the timer
// run it: the options read from the panel, and the summary turned into
// results, boxes, labels and flags.
#include "app/program.h"
#include "estatic/cgp_solve.h"

namespace zelko {

CgpOptions CgpOptionsFromPanel(const Program& prog);

// After map analysis. Produces results (the results tab, the summary and the
// log, Resume enabled, SolveSucceeded and "done") whenever the solve gives
// figures, a stop during relaxation included. A refusal shows its box and
// sets ErrorFlag; a capacitance that is not finite shows its box and clears
// the status line. Every way out leaves StopRequested set, so the command
// that called it ends here too.
void SolveCGp(Program& prog);

// Continues the last run with "Unending run" checked, the Stop button
// enabled and Resume disabled, until a stop (or, once "Unending run" is
// unchecked, convergence); then produces results as above. Does nothing
// when there is no prepared run.
void ResumeCGp(Program& prog);

}  // namespace zelko
