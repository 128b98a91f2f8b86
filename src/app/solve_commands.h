#pragma once
// The solve commands: map analysis, the two solvers in their fixed order,
// the busy state that keeps other commands out, and the end-of-solve sound.
#include "app/program.h"
#include "app/rebuild.h"

namespace zelko {

// True while a solve runs, or while stopped work has not yet returned.
bool SolveBusy(const Program& prog);

void SolveFully(Program& prog);
void SolveForLRs(Program& prog);
void SolveForCGp(Program& prog);

// Indexes the map, finds the field regions and the dielectric's velocity factor.
void AnalyseMap(Program& prog);
// One step of a sweep: the map of `kind`, analysed, then one solve.
void SweepSolve(Program& prog, int kind, bool solveLRs);
// Ends the solve state with the end-of-solve tone, or a beep after an error.
void EndSolve(Program& prog);
// Refuses a map-changing command during a solve.
void SolveDenied(Program& prog);
// The Stop button.
void StopSolve(Program& prog);
// The Resume button: the C and Gp run is continued (ResumeCGp) two timer
// ticks later.
void PressResume(Program& prog);

}  // namespace zelko
