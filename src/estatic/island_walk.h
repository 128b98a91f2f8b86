#pragma once
// Island potentials by integrating the field along the walk-path network:
// V(Q) = V(P) - (E(P) + E(Q)) . d, the trapezoid rule over one node step d,
// times the relative permittivity of Q's material with PermittivityWalk.
#include <optional>

#include "estatic/prediction_run.h"

namespace zelko {

// Clears the reached marks of the core, then walks the whole network that can
// be reached from the island's walk side, writing and marking (0x10) every
// node met. The walk starts at `startV` when given, else at the island's
// potential (its code, plus Vo for a driven conductor). Where a branch ends
// next to another island's start point, that island's iV is extrapolated
// from the last two nodes. An island without a walk side does nothing, and so
// does a stop request.
void WalkFrom(PredictionRun& run, int island, std::optional<double> startV = std::nullopt);

// Clears one mark from every core node.
void ClearCoreMark(EstaticGrids& g, std::uint8_t mark);

}  // namespace zelko
