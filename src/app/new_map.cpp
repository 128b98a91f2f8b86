/*
 * Starts a fresh built structure of one kind. The window caption and the Rescale menu are set, the
 * view is centred, and the map is marked stale, emptied and reset. The panel then opens on the
 * kind's own tab.
 */
#include "app/new_map.h"

#include "app/display_commands.h"
#include "app/map_panel.h"
#include "app/solve_commands.h"
#include "core/ui_helpers.h"

namespace zelko {

namespace {
// Any kind not listed here, including a user map, gets the caption "Twinlead".
const char* StructureName(int mapKind) {
    switch (mapKind) {
        case MapKindSquareTwinlead: return "Square twinlead";
        case MapKindCoaxial: return "Coaxial";
        case MapKindPcbLine: return "PCB line";
        default: return "Twinlead";
    }
}
}  // namespace

int TabOfKind(int mapKind) {
    switch (mapKind) {
        case MapKindSquareTwinlead: return TabSquareTwinlead;
        case MapKindCoaxial: return TabCoaxial;
        case MapKindPcbLine: return TabPcbLine;
        case MapKindUser: return TabMaterials;
        default: return TabRoundTwinlead;
    }
}

void NewStructure(Program& prog, int mapKind) {
    // A running solve refuses the command before anything is changed.
    if (prog.Flags.SolveInProgress) return SolveDenied(prog);
    prog.UserMap.WindowCaption = std::string("zelko  -  ") + StructureName(mapKind);
    prog.UserMap.RescaleEnabled = false;
    prog.ui.MainWindowChanged();
    prog.Map.MapKind = mapKind;
    CentreView(prog);
    prog.Flags.RebuildPending = true;
    // The palette count is zeroed before the reset, and only the FiveSkinDepths choice of the
    // panel options is passed to ResetMap.
    prog.Map.PalCount = 0;
    ResetMap(prog.Map, prog.StdTable, MapOptionsFromPanel(prog).FiveSkinDepths);
    ShowPanel(prog, TabOfKind(mapKind));
}

}  // namespace zelko
