#include "app/exception_handler.h"

#include "app/solve_state.h"

namespace zelko {

void HandleException(Program& prog) {
    prog.Flags.DisplayBusy = false;
    if (prog.Flags.SolveInProgress) {
        prog.Flags.StopRequested = true;
        FinishSolveState(prog);
        prog.Panel.Label17.Text.clear();
        prog.Panel.Label18.Text.clear();
        prog.ui.PanelChanged();
    }
    prog.Flags.StopRequested = false;
}

}  // namespace zelko
