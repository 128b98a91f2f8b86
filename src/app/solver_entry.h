#pragma once
// The two solvers as the solve commands see them. Each either produces its
// results (and sets SolveSucceeded) or returns without any.
#include "app/program.h"

namespace zelko {

// L and Rs from the current in every conductor pixel.
void SolveLRs(Program& prog);
// C and Gp from the relaxed electrostatic potential.
void SolveCGp(Program& prog);

}  // namespace zelko
