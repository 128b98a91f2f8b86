#pragma once
#include <string>

#include "app/program.h"
#include "map/map_import.h"

namespace zelko {

// Opens a user map from an image file (OPE, "Open...", the example keys).
// A file that cannot be read, or that holds more colours than a map may,
// is refused with a box and ErrorFlag, and the previous map and its results
// stay; an opened map takes the old results with it.
OpenOutcome OpenMapFile(Program& prog, const std::string& path);

// Rebuilds the user map from the image kept by the last open (a rebuild, a
// rescale, a sweep step) and shows the materials tab; nothing happens when no
// image is kept.
void RebuildUserMap(Program& prog);

}  // namespace zelko
