#pragma once
// The voltage dump: the potentials of the last electrostatic solve, every
// core node and every apron node, behind a header that gives the grid sizes,
// the offsets between map, core and apron coordinates and the loops that
// wrote the data, so that another program can rebuild the grids from the
// file alone. Plain text, CR LF line ends.
#include <string>

#include "estatic/grids.h"

namespace zelko {

// The dump of a run named `name` in `folder` (which ends in a separator or
// is empty): folder + name + " Cvolts.txt".
std::string VoltageDumpPath(const std::string& folder, const std::string& name);

// Writes (or replaces) the dump. Returns false when the file cannot be
// created or written, with the reason in `why` when given. When the grids were released and hold
// fewer values than their sizes say, the header is written and the operation ends with a range
// error.
bool WriteVoltageDump(const std::string& path, const EstaticGrids& g, std::string* why = nullptr);

}  // namespace zelko
