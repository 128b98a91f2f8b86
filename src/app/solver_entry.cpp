/*
 * Binds the parameterless SolveCGp to the program's own map, regions, results and estatic state.
 */
#include "app/solver_entry.h"

#include "estatic/cgp_solve.h"

namespace zelko {

void SolveCGp(Program& prog) { SolveCGp(prog, prog.Map, prog.Regions, prog.Results, prog.Estatic); }

}  // namespace zelko
