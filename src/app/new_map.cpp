#include "app/new_map.h"

#include "app/solve_commands.h"
#include "core/ui_helpers.h"

namespace zelko {

namespace {
const char* StructureName(int mapKind) {
    switch (mapKind) {
        case MapKindSquareTwinlead: return "Square twinlead";
        case MapKindCoaxial: return "Coaxial";
        default: return "Twinlead";
    }
}
}  // namespace

void NewStructure(Program& prog, int mapKind) {
    if (prog.Flags.SolveInProgress) return SolveDenied(prog);
    prog.UserMap.WindowCaption = std::string("zelko  -  ") + StructureName(mapKind);
    prog.UserMap.RescaleEnabled = false;
    prog.ui.MainWindowChanged();
    prog.Map.MapKind = mapKind;
    prog.Flags.RebuildPending = true;
    prog.Map.PalCount = 0;
    ResetMap(prog.Map, prog.StdTable, prog.Switches);
    // The three structures' tabs are numbered as their kinds.
    ShowPanel(prog, mapKind);
}

}  // namespace zelko
