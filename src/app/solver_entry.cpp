#include "app/solver_entry.h"

#include "current/lrs_solve.h"
#include "estatic/cgp_solve.h"

namespace zelko {

void SolveLRs(Program& prog) { SolveLRs(prog, prog.Map, prog.StdTable, prog.Results, prog.Current); }

void SolveCGp(Program& prog) { SolveCGp(prog, prog.Map, prog.Regions, prog.Results, prog.Estatic); }

}  // namespace zelko
