#pragma once
// The C and Gp solve as a whole: grids and surfaces, the starting potentials,
// relaxation cycles on the worker pool until the capacitance has settled (or
// Stop), and the final figures handed to the results.
//
// Every function runs on the calling (user-interface) thread and processes
// messages as it goes; the workers exist only inside RelaxRun and are
// stopped on every way out of it, a stop or an exception included.
#include "core/core.h"
#include "estatic/estatic_state.h"
#include "map/field_regions.h"
#include "map/map_grid.h"
#include "results/result_record.h"

namespace zelko {

// The whole solve, after map analysis (IndexMap and FindFieldRegions). The
// field prediction gives the starting potentials (with "Skip Ē prediction"
// checked, or when it fails, every free node starts at 0 V); the surfaces
// decide AllThree of the map and whether Vo is solved ("Vo zero" unchecked
// and both +1 V and -1 V surfaces). Produces results (CValue, GValue, Vo, QDif,
// CgpSeconds, then Hooks.OnResults, SolveSucceeded, Resume enabled and the
// status "done") unless a stop or an error ends it first: a core wider or
// taller than 3200 nodes is refused with "Aborted.  Usermap too large."
// (ErrorFlag and StopRequested set). A stop during relaxation still gives
// the results of the potentials reached.
void SolveCGp(Core& core, MapGrid& map, const FieldRegions& regions, ResultRecord& results,
              EstaticState& state);

// Relaxation cycles until StopRequested: after each, the floating
// conductors, C and Gp, the history (which may set StopRequested) and, with
// the apron, the offset Vo are updated.
void RelaxRun(Core& core, MapGrid& map, ResultRecord& results, EstaticState& state);

// Final C, Gp and QDif from the potentials as they are, the run time, and the
// results hook. Does nothing while the main window closes.
void FinishCGp(Core& core, MapGrid& map, ResultRecord& results, EstaticState& state);

// Continues the last run from its potentials with "Unending run" checked,
// until a stop request, then finishes it. Does nothing when there is no
// prepared run (no solve yet, or the grids were released by a rebuild).
void ResumeCGp(Core& core, MapGrid& map, ResultRecord& results, EstaticState& state);

// Gives back the grid memory and forgets the prepared run; for a rebuild of
// the cross section.
void ReleaseEstatic(EstaticState& state);

}  // namespace zelko
