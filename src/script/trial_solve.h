#pragma once
// One evaluation of a goal search: an L and Rs solve of the panel's map with
// a trial value in place of one of the solver's built-in constants.
#include "app/program.h"

namespace zelko {

// Solves with CalibValue = x and returns ResistanceRs (ohms per metre). The
// map is rebuilt first when it is stale, and marked stale for the next
// evaluation, which may be at another frequency. An invalid panel gives 0
// and sets ErrorFlag, so that no search fits its target to zeros.
double SolveRAt(Program& prog, double x);

}  // namespace zelko
