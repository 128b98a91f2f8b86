#pragma once
// The walk-path network: marked free nodes (0x20) along which the field is
// integrated. A ring on the border of the conductor box closes it; every
// island is joined to it by a straight or bent path from one of its start
// points; parts of the ring the walk cannot reach are joined inward; spokes
// carry the network from the ring out to the core's edges.
#include "estatic/prediction_run.h"

namespace zelko {

// Islands, then walk paths: the whole set-up the prediction needs. Failed
// tells whether it could be completed.
void BuildIslands(PredictionRun& run);

}  // namespace zelko
