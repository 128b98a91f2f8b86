#pragma once
// The panel check, the rebuild of the map from the panel, and the solve
// commands built on them.
#include "app/program.h"

namespace zelko {

enum PanelCheck : int { PanelValid = 0, InvalidGeometry = 1, InvalidFrequency = 2, InvalidPixelTotal = 3 };

// Reads the panel and checks it for the current map kind.
int ValidatePanel(Program& prog);
// Rebuilds the map from the panel; returns the panel check, 0 when rebuilt.
int RebuildFromPanel(Program& prog);
// Rebuilds when the map is stale; true when the panel is invalid.
bool RebuildIfPending(Program& prog);
// Marks the map stale when the entered pixel width differs from the map's.
void CheckPixelWidthChange(Program& prog);
// Refuses a map-changing command during a solve.
void SolveDenied(Program& prog);
// Continues a stopped C and Gp solve (Resume, two ticks after the button).
void ResumeCGp(Program& prog);

}  // namespace zelko
