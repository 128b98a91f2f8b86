#include "app/solve_state.h"

#include "core/ui_helpers.h"

namespace zelko {

void FinishSolveState(Program& prog) {
    if (prog.Flags.StopRequested) ShowStatus(prog, " ");
    prog.Flags.SolveInProgress = false;
    prog.Flags.StoppedWorkPending = false;
    prog.Panel.ButtonStop.Enabled = false;
    prog.Panel.EditBoxTotalConductorPixels.Enabled = true;
    prog.Panel.EditBoxPixelWidth.Enabled = true;
    prog.Panel.EditBoxFrequency.Enabled = true;
    prog.ui.PanelChanged();
}

}  // namespace zelko
