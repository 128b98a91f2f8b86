#pragma once
// The two solvers as the solve commands see them. Each either produces its
// results (and sets SolveSucceeded) or returns without any.
#include "app/lrs_entry.h"
#include "app/program.h"

namespace zelko {

// C and Gp from the relaxed electrostatic potential.
void SolveCGp(Program& prog);

}  // namespace zelko
