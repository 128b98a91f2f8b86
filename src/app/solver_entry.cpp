#include "app/solver_entry.h"

#include "estatic/cgp_solve.h"

namespace zelko {

// The current solver is not part of this build yet: its solve ends without
// results, which the result steps report as a failed line.
void SolveLRs(Program&) {}

void SolveCGp(Program& prog) { SolveCGp(prog, prog.Map, prog.Regions, prog.Results, prog.Estatic); }

}  // namespace zelko
