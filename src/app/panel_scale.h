#pragma once
// The control panel's scale: everything on it is placed at base positions
// times PanelScale, so the panel grows and shrinks as a whole.
#include "app/program.h"

namespace zelko {

// Lays the panel out again at the current scale and redraws what is drawn at
// that scale: the materials chart and the results text.
void RelayoutPanel(Program& prog);

// Home and End: the next larger (+1) or smaller (-1) of the scale steps
// 0.6, 0.8, 1.0, 1.3, 1.8, 2.2, 3.0; stays at either end.
void StepPanelScale(Program& prog, int delta);

}  // namespace zelko
