#include "app/solve_commands.h"

#include <cmath>

#include "app/cgp_entry.h"
#include "app/lrs_entry.h"
#include "app/map_panel.h"
#include "app/new_map.h"
#include "app/open_map.h"
#include "app/panel_hook.h"
#include "app/region_paint.h"
#include "app/solve_report.h"
#include "app/solve_state.h"
#include "core/sound.h"
#include "core/ui_helpers.h"
#include "core/value_entry.h"
#include "map/map_analysis.h"

namespace zelko {

namespace {

constexpr int SolveEndTone = 200;
constexpr int SweepPauseMs = 3000;

// The velocity factor of the dielectric alone, from the permittivities of
// the insulator pixels that carry field.
void ComputeDielectricVF(Program& prog) {
    MapGrid& map = prog.Map;
    map.PalPixels.assign(static_cast<std::size_t>(map.PalCount), 0);
    for (std::size_t i = 0; i < map.MapCode.size(); ++i)
        if (map.MapCode[i] == PixActive) ++At(map.PalPixels, map.MapIndex[i], "PalPixels");
    double n = 0, s = 0;
    for (int i = 0; i < map.PalCount; ++i) {
        if (map.PalCode[static_cast<std::size_t>(i)] != PixInsul) continue;
        double pixels = map.PalPixels[static_cast<std::size_t>(i)];
        n += pixels;
        s += pixels * At(map.Materials, i, "Materials").Permittivity;
    }
    // With no field-carrying insulator there is no dielectric to slow the
    // wave: report vacuum rather than a division by zero.
    prog.Results.DielectricVF = (n > 0 && s > 0) ? 1.0 / std::sqrt(s / n) : 1.0;
}

// A map no solve can run on: the user is told why, and the solve command
// that analysed it stops.
void RefuseMap(Program& prog, const AnalysisOutcome& outcome) {
    InfoBox(prog, outcome.Message, outcome.Caption);
    prog.Flags.ErrorFlag = true;
    prog.Flags.StopRequested = true;
}

// The C and Gp solve holds each conductor at its potential: two at different
// potentials that touch leave it no field between them, a short it would
// still turn into a capacitance. L and Rs are well defined for touching
// conductors (the &L sweep measures touching pairs of square wires), so a
// solve of them alone goes on. True when the map was refused.
bool ShortRefused(Program& prog) {
    const std::string contact = ConductorContact(prog.Map);
    if (contact.empty()) return false;
    RefuseMap(prog, RefusedMap(contact));
    return true;
}

// The L and Rs half; `fieldFollows` when the C and Gp half comes after it,
// which is refused before either starts.
void SolveLRsPhase(Program& prog, bool fieldFollows) {
    AnalyseMap(prog);
    if (prog.Flags.StopRequested || (fieldFollows && ShortRefused(prog))) return;
    UnmarkRegions(prog.Map);
    SolveLRs(prog);
}

void SolveCGpPhase(Program& prog) {
    AnalyseMap(prog);
    if (prog.Flags.StopRequested || ShortRefused(prog)) return;
    SolveCGp(prog);
}

// The panel check refuses the command: a pending rebuild has shown its box
// already; otherwise the refusal is silent, and the scope is told why.
bool PanelRefused(Program& prog, SolveScope& scope) {
    if (!RebuildIfPending(prog)) return false;
    scope.Refused(PanelCheckText(prog));
    return true;
}

// Reads the pixel-width box and rebuilds when the panel, the scale or the
// frequency changed. True when the panel is invalid.
bool PrepareScaledSolve(Program& prog, SolveScope& scope) {
    prog.Values.EnteredPixelWidth = ReadLength(prog, &prog.Panel.EditBoxPixelWidth);
    CheckPixelWidthChange(prog);
    CheckFrequencyChange(prog);
    return PanelRefused(prog, scope);
}

// A solve command that finds another solve's state still set does nothing.
bool Busy(Program& prog, SolveScope& scope) {
    if (!SolveBusy(prog)) return false;
    scope.Busy();
    return true;
}

// Rebuilds the map of `kind` for a sweep step. False, with the panel
// check's box shown, when the panel is refused: the map is then not the
// panel's, and a solve of it would pass off the last step's map as this one.
bool RebuildKind(Program& prog, int kind) {
    if (kind == MapKindUser) {
        const PanelProblem problem = CheckPanel(prog);
        if (problem.Check != PanelValid) {
            // Refused as a rebuild from the panel is: shown once, not again
            // by a rebuild still pending.
            prog.Flags.RebuildPending = false;
            ShowPanelProblem(prog, problem);
            return false;
        }
        prog.Omega = prog.Values.FrequencyMHz * TwoPiMega;
        RebuildUserMap(prog);
        return true;
    }
    if (!prog.Flags.RebuildPending) return true;
    prog.Map.PalCount = 0;
    ResetMap(prog.Map, prog.StdTable, MapOptionsFromPanel(prog).FiveSkinDepths);
    return RebuildFromPanel(prog) == PanelValid;
}

// A sweep step on a refused panel gives no result and stops the sweep.
void RefuseStep(Program& prog, SolveScope& scope) {
    scope.Refused(PanelCheckText(prog));
    prog.Flags.SolveSucceeded = false;
    prog.Flags.StopRequested = true;
}

}  // namespace

bool SolveBusy(const Program& prog) {
    return prog.Flags.SolveInProgress || prog.Flags.StoppedWorkPending;
}

void AnalyseMap(Program& prog) {
    prog.Timer.SolveStartTime = prog.Now();
    EnterSolveState(prog);
    PanelHook hook(prog);
    const AnalysisOutcome indexed = IndexMap(prog.Map, prog.StdTable, hook);
    if (!indexed.Accepted) return RefuseMap(prog, indexed);
    ShowConductorTotal(prog);
    if (prog.Flags.StopRequested) return;
    prog.Flags.DisplayBusy = false;
    const AnalysisOutcome found =
        FindFieldRegions(prog.Map, prog.Regions, RegionPaintFromSwitches(prog), hook);
    if (!found.Accepted) return RefuseMap(prog, found);
    ComputeDielectricVF(prog);
}

void SolveFully(Program& prog) {
    SolveScope scope(prog, true, true);
    if (Busy(prog, scope)) return;
    if (PrepareScaledSolve(prog, scope)) return;
    SolveLRsPhase(prog, true);
    if (!prog.Flags.StopRequested) SolveCGpPhase(prog);
    EndSolve(prog);
}

void SolveForLRs(Program& prog) {
    SolveScope scope(prog, true, false);
    if (Busy(prog, scope)) return;
    if (PrepareScaledSolve(prog, scope)) return;
    SolveLRsPhase(prog, false);
    EndSolve(prog);
}

void SolveForCGp(Program& prog) {
    SolveScope scope(prog, false, true);
    if (Busy(prog, scope)) return;
    // Capacitance per length does not depend on the scale of the map.
    if (PanelRefused(prog, scope)) return;
    SolveCGpPhase(prog);
    EndSolve(prog);
}

void SweepSolve(Program& prog, int kind, bool solveLRs) {
    SolveScope scope(prog, solveLRs, !solveLRs);
    // A manual pause between sweep steps, for a person at the desktop; a
    // batch run has nobody to release it.
    while (prog.Switches[Switch::PauseBeforeSweepStep] && prog.ui.Interactive() &&
           !prog.Flags.StopRequested) {
        prog.ui.Pause(SweepPauseMs);
        prog.ui.ProcessMessages();
    }
    prog.Map.MapKind = kind;
    ShowPanel(prog, TabOfKind(kind));
    if (!RebuildKind(prog, kind)) return RefuseStep(prog, scope);
    CompleteBuiltMap(prog.Map);
    ShowCompletedMap(prog);
    AnalyseMap(prog);
    if (prog.Switches[Switch::AnalyseOnly] || prog.Flags.StopRequested) return;
    if (!solveLRs && ShortRefused(prog)) return;
    if (solveLRs) {
        UnmarkRegions(prog.Map);
        SolveLRs(prog);
    } else {
        SolveCGp(prog);
    }
}

void EndSolve(Program& prog) {
    FinishSolveState(prog);
    if (prog.Flags.ErrorFlag) {
        prog.ui.SystemBeep();
        prog.Flags.ErrorFlag = false;
    } else {
        SignalTone(prog, SolveEndTone);
    }
}

void SolveDenied(Program& prog) {
    prog.ui.SystemBeep();
    InfoBox(prog, "Request denied.  A solve is in progress.", "zelko");
}

void StopSolve(Program& prog) {
    if (!prog.Panel.ButtonStop.Enabled) return;
    // The stopped work still has to return to its caller; until it has, new
    // work must not start inside it.
    if (prog.Flags.SolveInProgress) prog.Flags.StoppedWorkPending = true;
    prog.Flags.SolveInProgress = false;
    prog.Flags.StopRequested = true;
}

void PressResume(Program& prog) {
    if (!prog.Panel.ButtonResume.Enabled) return;
    // The resumed run starts from a timer tick, outside this button's event.
    prog.Timer.ResumeCountdown = 2;
}

}  // namespace zelko
