/*
 * Runs the C and Gp solve for the solve commands and the Resume button, then turns the solver's
 * summary into panel state. SolveCGp zeroes the earlier capacitances and even-mode figures before
 * a fresh solve. ResumeCGp sets the panel up as an unending run and restores Stop and
 * SolveInProgress once relaxation ends. Both pass the summary to Conclude, which shows boxes for
 * refusals and failures and runs the vacuum and even-mode solves after a fresh convergence. It
 * sets StopRequested on every path except a refusal without a message, and produces results
 * whenever figures exist and the window is not closing.
 */
#include "app/cgp_entry.h"

#include <algorithm>
#include <cmath>

#include "app/even_mode.h"
#include "app/panel_cgp_hook.h"
#include "app/results_tab.h"
#include "app/solve_report.h"
#include "app/solve_summary.h"
#include "app/vacuum_capacitance.h"
#include "core/ui_helpers.h"
#include "core/worker_pool.h"

namespace zelko {

namespace {

// A resumed run ends the way the Resume button began it: once relaxation is
// over, Stop is disabled and the solve no longer counts as in progress.
void EndResumedRelaxation(Program& prog) {
    prog.Panel.ButtonStop.Enabled = false;
    prog.Flags.SolveInProgress = false;
}

class ResumeHook final : public PanelCgpHook {
public:
    using PanelCgpHook::PanelCgpHook;
    // Stop and SolveInProgress are restored as soon as relaxation is over, before the summary is
    // concluded; ResumeCGp repeats this after the call, so the state is restored however the run
    // ended.
    void RelaxationOver() override { EndResumedRelaxation(prog_); }
};

void WriteResults(const CgpFigures& f, ResultRecord& results) {
    results.CValue = f.CValue;
    results.GValue = f.GValue;
    results.Vo = f.Vo;
    results.QDif = f.QDif;
    results.FarReturn = f.FarReturn;
}

void ProduceResults(Program& prog, const CgpSummary& summary) {
    WriteResults(*summary.Figures, prog.Results);
    ShowPanel(prog, TabResults);
    // Whole seconds since the summary's start, rounded: a start at 10.0 and a Now of 12.6 records
    // 3.
    prog.Results.CgpSeconds = static_cast<int>(std::nearbyint(prog.Now() - summary.StartTime));
    prog.Results.CgpBytes = summary.Bytes;
    RedrawResults(prog);
    prog.ui.PanelChanged();
    ReportCgpSummary(prog);
    prog.Panel.ButtonResume.Enabled = true;
    prog.Flags.SolveSucceeded = true;
    ShowStatus(prog, "done");
    // Only a converged run is remembered. A stop during relaxation still produces results, and
    // NoteCgpProduced is told it did not converge, along with its cycle count.
    if (summary.Ended == CgpEnd::Converged) RememberCgp(prog);
    NoteCgpProduced(prog, summary.Ended == CgpEnd::Converged, summary.Cycles);
}

void Conclude(Program& prog, const CgpSummary& summary, bool freshSolve) {
    switch (summary.Ended) {
        case CgpEnd::Refused:
            // Nothing to resume is no refusal the user hears of.
            if (summary.Message.empty()) return;
            InfoBox(prog, summary.Message, summary.Caption);
            // A refusal that has a message flags an error and asks the calling command to stop;
            // Resume and the status line are left as they were.
            prog.Flags.ErrorFlag = true;
            prog.Flags.StopRequested = true;
            return;
        case CgpEnd::Failed:
        case CgpEnd::Unsettled:
            InfoBox(prog, summary.Message, summary.Caption);
            // For these ends Resume is disabled and the status line cleared, and no results are
            // produced even if figures exist.
            prog.Panel.ButtonResume.Enabled = false;
            prog.Flags.StopRequested = true;
            ShowStatus(prog, "");
            return;
        case CgpEnd::Converged:
        case CgpEnd::Stopped: break;
    }
    // A fresh solve that converged is followed by its vacuum twin, for
    // eps_eff; a resumed run keeps the C_air of the solve it continues.
    if (freshSolve && summary.Ended == CgpEnd::Converged && summary.Figures &&
        !prog.Flags.Closing) {
        // The solved C goes into Results first, so it is already there while SolveVacuumC and
        // SolveEvenCGp run.
        prog.Results.CValue = summary.Figures->CValue;
        SolveVacuumC(prog, CgpOptionsFromPanel(prog));
        SolveEvenCGp(prog);
    }
    // Convergence ends a run as a stop does: the command stops here too.
    prog.Flags.StopRequested = true;
    // No results while the main window closes.
    if (summary.Figures && !prog.Flags.Closing) ProduceResults(prog, summary);
}

}  // namespace

CgpOptions CgpOptionsFromPanel(const Program& prog) {
    CgpOptions options;
    // Threads follow the up-down, held within 1 ... MaxSlots: a position of 0 still gives one
    // thread.
    options.Threads = std::clamp(prog.Panel.UpDown1.Position, 1, MaxSlots);
    options.SkipPrediction = prog.Panel.CheckBoxNoPrediction.Checked;
    options.VoZero = prog.Panel.CheckBoxVoZero.Checked;
    options.FrequencyMHz = prog.Values.FrequencyMHz;
    const OptionSwitches& s = prog.Switches;
    options.ShowBareMap = s[Switch::ShowBareMap];
    options.StopAfterCharges = s[Switch::StopAfterCharges];
    options.StopAfterFill = s[Switch::StopAfterFill];
    options.NoIslands = s[Switch::NoIslands];
    options.PermittivityWalk = s[Switch::PermittivityWalk];
    options.DirectField = s[Switch::DirectField];
    options.HoldVo = s[Switch::HoldVo];
    options.AltSurfaces = s[Switch::AlternativeModels];
    options.StageReadouts = s[Switch::DeveloperMode];
    options.RedrawPrediction = s[Switch::DebugOverlay];
    options.RedrawSurfaces = s[Switch::RedrawSurfaces];
    return options;
}

void SolveCGp(Program& prog) {
    prog.Flags.Closing = false;
    prog.Flags.StopRequested = false;
    // A fresh solve starts with no C, C_air or even-mode figures. A solve that produces none
    // therefore never shows those of an earlier run.
    prog.Results.CValue = 0;
    prog.Results.CAirValue = 0;
    prog.Results.EvenDrive.C = prog.Results.EvenDrive.Gp = prog.Results.EvenDrive.CAir = 0;
    PanelCgpHook hook(prog);
    const CgpSummary summary =
        SolveCGp(CgpOptionsFromPanel(prog), prog.Map, prog.Regions, prog.Estatic, hook);
    Conclude(prog, summary, true);
}

void ResumeCGp(Program& prog) {
    if (!CanResumeCGp(prog.Estatic)) return;
    PanelModel& panel = prog.Panel;
    // A resumed run is always unending: it goes on until Stop, or until the box is unchecked and
    // the run converges.
    panel.CheckBoxUnending.Checked = true;
    panel.ButtonResume.Enabled = false;
    panel.ButtonStop.Enabled = true;
    prog.Flags.SolveInProgress = true;
    ShowPanel(prog, TabConverging);
    // StopRequested is cleared here, after the panel is set up, so that a stop left over from the
    // earlier run does not end the resumed relaxation at once.
    prog.Flags.StopRequested = false;
    ResumeHook hook(prog);
    const CgpSummary summary = ResumeCGp(CgpOptionsFromPanel(prog), prog.Map, prog.Estatic, hook);
    EndResumedRelaxation(prog);
    Conclude(prog, summary, false);
}

}  // namespace zelko
