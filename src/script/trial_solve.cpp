#include "script/trial_solve.h"

#include "app/lrs_entry.h"
#include "app/map_panel.h"
#include "app/rebuild.h"
#include "app/solve_commands.h"
#include "app/solve_report.h"
#include "core/value_entry.h"
#include "map/field_regions.h"

namespace zelko {

double SolveRAt(Program& prog, double x) {
    SolveScope scope(prog, true, false);
    if (RebuildIfPending(prog)) {
        scope.Refused(PanelCheckText(prog));
        prog.Flags.ErrorFlag = true;
        return 0;
    }
    prog.Current.Calib.Value = x;
    // The scale the panel shows: the width typed for a user map, the built
    // width (to 8 decimals of an inch) for the others.
    prog.Values.EnteredPixelWidth = ReadLength(prog, &prog.Panel.EditBoxPixelWidth);
    ApplyPixelWidth(prog, prog.Values.EnteredPixelWidth, true);
    prog.Flags.RebuildPending = true;
    AnalyseMap(prog);
    if (!prog.Flags.StopRequested) {
        UnmarkRegions(prog.Map);
        SolveLRs(prog);
    }
    return prog.Results.ResistanceRs;
}

}  // namespace zelko
