/*
 * Runs the L and Rs solve for the commands. Options are gathered from the panel, the switches and
 * the program's frequency. They are passed to the solver with the map, the colour table and the
 * current, and a panel hook reports progress. A solved summary is then copied into the results,
 * and the even-mode solve and the bookkeeping run in a fixed order. Any other end stops the
 * calling command.
 */
#include "app/lrs_entry.h"

#include <algorithm>
#include <cmath>

#include "app/even_mode.h"
#include "app/panel_hook.h"
#include "app/results_tab.h"
#include "app/solve_report.h"
#include "app/solve_summary.h"
#include "core/ui_helpers.h"
#include "core/worker_pool.h"

namespace zelko {

namespace {

// L, Rs and the Rs warning are overwritten by every solved summary, whether or not a +1 V group
// exists.
void WriteResults(const LrsSummary& summary, ResultRecord& results) {
    const LineFigures& f = summary.Figures;
    results.InductanceL = f.InductanceL;
    results.ResistanceRs = f.ResistanceRs;
    results.RsWarning = summary.RsWarning;
    // Without a +1 V group there is nothing to measure these against; the
    // figures of an earlier solve stay.
    if (f.HasPlus) {
        results.PlusVoltError = f.PlusVoltError;
        results.GroundReturn = f.GroundReturn;
    }
}

// Every way out that leaves no result: the command that called us stops
// too, and the status line is cleared.
void AbortExit(Program& prog, const LrsSummary& summary) {
    // The box appears only when the summary carries a message, so a stop without text leaves no
    // box.
    if (!summary.Message.empty()) InfoBox(prog, summary.Message, summary.Caption);
    prog.Flags.StopRequested = true;
    ShowStatus(prog, "");
}

}  // namespace

LrsOptions LrsOptionsFromPanel(Program& prog) {
    LrsOptions options;
    // The thread count is the up-down position kept within 1..MaxSlots, so a position of 0 still
    // gives one thread.
    options.Threads = std::clamp(prog.Panel.UpDown1.Position, 1, MaxSlots);
    // Only whether the box holds text is passed; its value is not read here.
    options.PixelWidthGiven = !prog.Panel.EditBoxPixelWidth.Text.empty();
    options.Omega = prog.Omega;
    const OptionSwitches& s = prog.Switches;
    ResistanceModelChoices& model = options.Model;
    model.DcResistance = s[Switch::DcResistance];
    model.AllLetterC = s[Switch::AllLetterC];
    model.NoSkinCorrection = s[Switch::NoSkinCorrection];
    model.CalibCorrection = s[Switch::CalibCorrection];
    model.CalibDepth = s[Switch::CalibDepth];
    model.LayerResistances = s[Switch::AlternativeModels];
    model.SurfaceLayerOnly = s[Switch::SurfaceLayerOnly];
    options.AvailableMemory = prog.ui.AvailablePhysicalMemory();
    return options;
}

void SolveLRs(Program& prog) {
    PanelHook hook(prog);
    const LrsSummary summary =
        SolveLRs(LrsOptionsFromPanel(prog), prog.Map, prog.StdTable, prog.Current, hook);
    // Any end other than Solved takes the abort exit and touches no result.
    if (summary.Ended != LrsEnd::Solved) return AbortExit(prog, summary);

    WriteResults(summary, prog.Results);
    // The elapsed time is rounded to whole seconds with nearbyint, so 12.4 s is stored as 12.
    prog.Results.LrsSeconds = static_cast<int>(std::nearbyint(prog.Now() - summary.StartTime));
    ShowPanel(prog, TabResults);
    RedrawResults(prog);
    prog.ui.PanelChanged();
    ReportLrsSummary(prog);
    // The even-mode solve runs only after this solve's figures are in Results and the report has
    // been shown.
    SolveEvenLRs(prog);
    RememberLrs(prog);
    ShowStatus(prog, "done");
    prog.Flags.SolveSucceeded = true;
    NoteLrsSolved(prog);
}

}  // namespace zelko
