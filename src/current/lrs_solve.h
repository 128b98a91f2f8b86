#pragma once
// The L and Rs solve: every conductor pixel a filament with one complex
// current, all filaments of a conductor at one voltage drop per metre, the
// dense complex system of them solved, and the series inductance and
// resistance per metre of the line taken from the solution.
#include "core/core.h"
#include "current/current_state.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "results/result_record.h"

namespace zelko {

// Runs on the calling thread after map analysis (IndexMap, FindFieldRegions,
// UnmarkRegions). On success: InductanceL, ResistanceRs, RsWarning,
// LrsSeconds and, with a +1 V group, PlusVoltError and GroundReturn are
// written; the currents are kept in `state` and drawn into SavedColor;
// state.ReportResults runs; the status shows "done"; SolveSucceeded is set.
// A refusal (no pixel width, not enough memory, a singular system) shows its
// box and, like Stop between LU panels, leaves through the abort exit:
// StopRequested set, an empty status line, no result written, the results of
// the last completed solve kept.
void SolveLRs(Core& core, MapGrid& map, ColourTable& table, ResultRecord& results,
              CurrentState& state);

}  // namespace zelko
