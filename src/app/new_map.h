#pragma once
// The File menu's New items: start a fresh built structure of one kind.
#include "app/program.h"

namespace zelko {

// Refused while a solve runs. Otherwise the window is named after the
// structure, the Rescale menu (user maps only) is disabled, the map is
// emptied and marked stale, and the panel opens on the structure's tab; the
// next timer tick builds the map from the panel.
void NewStructure(Program& prog, int mapKind);

// The panel tab of a map kind: each built structure's own, the materials
// for a user map.
int TabOfKind(int mapKind);

}  // namespace zelko
