#include "app/open_map.h"

#include "map/map_import.h"

namespace zelko {

void OpenMapFile(Program& prog, const std::string& path) {
    OpenOutcome outcome =
        OpenUserMap(prog, prog.Map, prog.StdTable, prog.UserMap, prog.Materials, path);
    if (outcome == OpenOutcome::NotLoaded) return;
    prog.Results.InductanceL = 0;
    prog.Results.CValue = 0;
}

}  // namespace zelko
