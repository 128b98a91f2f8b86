#pragma once
#include <string>

#include "app/program.h"

namespace zelko {

// Opens a user map from an image file (OPE, "Open...", the example keys).
// A map that replaces the old one, even incompletely, takes the old
// results with it.
void OpenMapFile(Program& prog, const std::string& path);

// Rebuilds the user map from the image kept by the last open (a rebuild, a
// rescale, a sweep step) and shows the materials tab; nothing happens when no
// image is kept.
void RebuildUserMap(Program& prog);

}  // namespace zelko
