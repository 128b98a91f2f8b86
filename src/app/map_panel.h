#pragma once
// How the map shows on the control panel: the options a new map is made
// with, its pixel width in the pixel-width box, its conductor total, and the
// end of a parametric build.
#include "app/program.h"
#include "map/build_outcome.h"
#include "map/map_options.h"

namespace zelko {

// "Restrict to skin depth", the frequency and the switches, as they stand.
MapOptions MapOptionsFromPanel(const Program& prog);

// Stores the pixel width in the map (a negative width as 0) and shows it.
void ApplyPixelWidth(Program& prog, double width, bool editable);

// EditBoxPixelWidth for the map's pixel width: empty for 0; in inches with 8
// decimals for a built map (not editable); left as typed for a user map
// (editable).
void ShowPixelWidth(Program& prog, bool editable);

// The conductor pixel total beside "Actual conductor pixel total:".
void ShowConductorTotal(Program& prog);

// A finished map: redrawn, the panel shown, and its conductor total.
void ShowCompletedMap(Program& prog);

// The end of a parametric build. The panel shows what the build got to: the
// locked pixel width once it was chosen, stage read-outs cleared once the map
// was being sized. A finished map is then shown: true. An unfinished one
// shows the box of what ended it (the memory refusal's, or the internal
// error's range error), ends a solve under way and fails the command
// (ErrorFlag): false, and the caller stops.
bool ShowBuild(Program& prog, const BuildOutcome& outcome);

}  // namespace zelko
