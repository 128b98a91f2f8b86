#pragma once
// The developer views of map analysis, taken from the option switches.
#include "app/program.h"
#include "map/field_regions.h"

namespace zelko {

RegionPaint RegionPaintFromSwitches(const Program& prog);

}  // namespace zelko
