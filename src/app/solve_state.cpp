/*
 * Switches the program between idle and solving. EnterSolveState stamps the start time, resets the
 * step counter and flags, and locks the map-scale boxes. FinishSolveState clears both running
 * flags and unlocks the boxes. Each ends with PanelChanged so the face redraws the panel.
 */
#include "app/solve_state.h"

#include "core/ui_helpers.h"

namespace zelko {

void EnterSolveState(Program& prog) {
    prog.Timer.SolveStartTime = prog.Now();
    prog.Panel.ButtonStop.Enabled = true;
    prog.Status.NumberedStep = 1;
    prog.Flags.SolveSucceeded = false;
    prog.Flags.StopRequested = false;
    prog.Flags.SolveInProgress = true;
    ShowNumberedStatus(prog, "Searching map");
    prog.Panel.EditBoxTotalConductorPixels.Enabled = false;
    prog.Panel.EditBoxPixelWidth.Enabled = false;
    prog.Panel.EditBoxFrequency.Enabled = false;
    prog.ui.PanelChanged();
}

void FinishSolveState(Program& prog) {
    // The status line is blanked only after a stop, so a finished solve keeps its last status
    // shown.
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
