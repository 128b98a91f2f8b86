#include "app/exception_handler.h"

#include "app/solve_state.h"
#include "core/ui_helpers.h"

namespace zelko {

void HandleException(Program& prog) {
    prog.Flags.DisplayBusy = false;
    if (prog.Flags.SolveInProgress) {
        prog.Flags.StopRequested = true;
        FinishSolveState(prog);
        // Only the stage texts, and without ClearStageLabels's message pump:
        // no event may run while an exception is being handled.
        prog.Panel.Label17.Text.clear();
        prog.Panel.Label18.Text.clear();
        prog.ui.PanelChanged();
    }
    prog.Flags.StopRequested = false;
}

void HandleInternalError(Program& prog, const std::string& what) {
    HandleException(prog);
    InfoBox(prog, what, InternalErrorCaption);
}

void HandleMemoryFailure(Program& prog, const std::string& caption, const std::string& text) {
    HandleException(prog);
    InfoBox(prog, text, caption);
}

}  // namespace zelko
