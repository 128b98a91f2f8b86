#pragma once
// The developer choice AltSurfaces: a second view of the conductor surfaces,
// one record per free node next to a conductor instead of one per link,
// chained in scan order through `link`. The prediction keeps working on the link list; each
// surface's `link` names the record of its free end, so the two can be
// compared node by node in a debugger or a dump.
#include "estatic/prediction_run.h"

namespace zelko {

// Fills AltNodes (core indices of the near-surface nodes, row by row) and
// AltLink (the next record, -1 after the last), and sets every surface's
// link to the record of its free node.
void BuildAltSurfaces(EstaticGrids& g, SurfaceList& list, PredictionState& p);

}  // namespace zelko
