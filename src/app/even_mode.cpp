/*
 * Solves the even mode of a map that drives a pair. A copy of the map, with its -1 V conductors
 * driven at +1 V, is analysed and solved on its own, and its L and Rs, or its C, Gp and C_air, are
 * stored in Results.EvenDrive. Each entry point zeroes its figures first. They stay zero when the
 * map has no pair, a stop is pending, analysis fails or the solve does not finish. The work is
 * done on a copy with its own regions and state, so prog.Map and the main solve's state stay as
 * they were.
 */
#include "app/even_mode.h"

#include "app/cgp_entry.h"
#include "app/lrs_entry.h"
#include "app/panel_hook.h"
#include "app/quiet_cgp_hook.h"
#include "app/region_paint.h"
#include "app/vacuum_capacitance.h"
#include "core/ui_helpers.h"
#include "map/even_drive.h"
#include "map/map_analysis.h"

namespace zelko {

namespace {

// The current solve's steps and progress lines go to the status line under
// "Even mode: "; the currents it draws belong to the copy and are not shown.
class EvenLrsHook final : public PanelHook {
public:
    using PanelHook::PanelHook;
    // Every step text is prefixed, so the status line shows which solve is running.
    int Step(const std::string& text) override { return PanelHook::Step("Even mode: " + text); }
    void Redraw() override {}
};

// The copy of the analysed map with its -1 V conductors at +1 V, analysed
// in its turn. False after a stop.
bool AnalyseEvenMap(Program& prog, MapGrid& even, FieldRegions& regions, SolveHook& hook) {
    DriveMinusAsPlus(even);
    if (!IndexMap(even, prog.StdTable, hook).Accepted) return false;
    if (!FindFieldRegions(even, regions, RegionPaintFromSwitches(prog), hook).Accepted)
        return false;
    // Even when indexing and region finding both accept, a stop asked for meanwhile abandons the
    // even mode.
    return !hook.StopAsked();
}

}  // namespace

bool DrivesAPair(const MapGrid& map) {
    // All three are needed: plus, minus and ground conductors.
    return map.HasPlus && map.HasMinus && map.HasGround;
}

void SolveEvenLRs(Program& prog) {
    ResultRecord::Drive& drive = prog.Results.EvenDrive;
    drive.L = drive.Rs = 0;
    if (!DrivesAPair(prog.Map) || prog.Flags.StopRequested) return;
    EvenLrsHook hook(prog);
    MapGrid even = prog.Map;
    FieldRegions regions;
    if (!AnalyseEvenMap(prog, even, regions, hook)) return;
    UnmarkRegions(even);
    CurrentState state;
    const LrsSummary summary =
        SolveLRs(LrsOptionsFromPanel(prog), even, prog.StdTable, state, hook);
    if (summary.Ended == LrsEnd::Solved) {
        drive.L = summary.Figures.InductanceL;
        drive.Rs = summary.Figures.ResistanceRs;
    } else if (!summary.Message.empty()) {
        InfoBox(prog, summary.Message, summary.Caption);
    }
}

void SolveEvenCGp(Program& prog) {
    ResultRecord::Drive& drive = prog.Results.EvenDrive;
    drive.C = drive.Gp = drive.CAir = 0;
    if (!DrivesAPair(prog.Map) || prog.Flags.StopRequested) return;
    ShowNumberedStatus(prog, "Solving the even mode.  ");
    QuietCgpHook hook(prog);
    MapGrid even = prog.Map;
    FieldRegions regions;
    if (!AnalyseEvenMap(prog, even, regions, hook)) return;
    const CgpOptions options = CgpOptionsFromPanel(prog);
    EstaticState state;
    const CgpSummary summary = SolveCGp(options, even, regions, state, hook);
    // Only a converged run counts. Unlike the main solve, a stop during relaxation leaves the even
    // figures at zero.
    if (summary.Ended != CgpEnd::Converged || !summary.Figures) return;
    const double c = summary.Figures->CValue;
    const double cAir = VacuumCapacitance(prog, options, even, regions, c);
    // A stop during the vacuum solve discards all three figures, not just C_air.
    if (prog.Flags.StopRequested) return;
    drive.C = c;
    drive.Gp = summary.Figures->GValue;
    drive.CAir = cAir;
}

}  // namespace zelko
