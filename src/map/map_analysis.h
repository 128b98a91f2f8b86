#pragma once
// Map analysis as the solve commands run it before every solve: IndexMap,
// then, unless the map was refused, FindFieldRegions. The two halves live in
// their own files; this header gathers them for the callers.
#include "map/field_regions.h"
#include "map/map_index.h"
