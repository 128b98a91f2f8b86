#pragma once
// The debug overlay: the solver's node classes, its conductor surfaces and the
// conductor box drawn over the map, for the developer.
#include <cstdint>

#include "display/field_sources.h"

namespace zelko {

// The colour of a node class: a grey per free kind, green for a conductor,
// brighter grey for inactive, and tints for the prediction's working marks.
// 0 for a class that shows nothing.
std::uint32_t ClassColour(std::uint8_t cls);

void DrawDebugOverlay(std::uint32_t* image, const FieldSources& src);

}  // namespace zelko
