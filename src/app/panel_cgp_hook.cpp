#include "app/panel_cgp_hook.h"

#include "app/convergence_view.h"
#include "app/solve_report.h"
#include "core/ui_helpers.h"
#include "support/number_text.h"

namespace zelko {

void PanelCgpHook::GridsPlaced(int width, int height) {
    prog_.Panel.Label16.Text = "core: " + IntText(width) + " x " + IntText(height);
    prog_.ui.PanelChanged();
}

void PanelCgpHook::SurfacesFound(int count) {
    prog_.Panel.Label36.Text = IntText(count) + "  surface pixels";
    prog_.ui.PanelChanged();
}

void PanelCgpHook::Converging() {
    ShowPanel(prog_, TabConverging);
}

void PanelCgpHook::Progress(const CgpProgress& progress) {
    ShowConvergence(prog_.Panel, prog_.ConvergenceGraph, progress.History, progress.Value,
                    progress.Cycles, progress.Map);
    prog_.ui.PanelChanged();
    // A face without the converging tab hears of the capacitance itself.
    if (progress.Value > 0 && progress.History.CHistoryIsC)
        NoteRelaxing(prog_, progress.Cycles, progress.Value);
    prog_.ui.ProcessMessages();
}

void PanelCgpHook::PredictionFailed() {
    // The notice stays over the display for a few timer seconds from now.
    prog_.Timer.NoticePending = true;
    prog_.Timer.NoticeSecond = prog_.Timer.ElapsedSeconds;
}

void PanelCgpHook::Pause(int milliseconds) {
    prog_.ui.Pause(milliseconds);
}

bool PanelCgpHook::UnendingRun() const {
    return prog_.Panel.CheckBoxUnending.Checked;
}

}  // namespace zelko
