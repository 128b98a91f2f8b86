#pragma once
// The electric field of the surface line charges. A line charge q at the
// conductor node c gives, at a point r away, the field q / r along the
// direction from c: in two dimensions the field falls as 1/r, and the
// solver's charge unit absorbs 2 pi eps0. Near a surface that has only one
// free link the line charge is really spread over a pixel edge, so the
// nearest two distances are weighed as measured on such an edge.
#include "estatic/prediction_run.h"

namespace zelko {

struct FieldVector {
    double Ex = 0, Ey = 0;
};

constexpr double NearEdgeWeight = 0.962424;      // r <= 1.1 from a single-link surface
constexpr double DiagonalEdgeWeight = 1.009114;  // 1.1 < r < 1.9

// Sum over all surfaces (last to first) at core point (x, y), which may lie
// outside the core grid. A surface whose conductor node is the point itself is
// left out and sets `singular`. Reads only the surfaces, so any thread may
// call it.
FieldVector DirectField(const SurfaceList& list, double x, double y, bool& singular);

// The field at core point (x, y) as the prediction sees it: 0 with FieldOff;
// inside the core away from surfaces, interpolated from the coarse grid while
// UseCoarseField is set, unless a corner of the coarse cell lies on a
// conductor (the field there is not known, and a stand-in value near a wire
// spoils the lines integrated past it); otherwise the direct sum. The first
// point of a prediction that is itself a surface's node is reported to the
// hook as internal fault 3 at that node, and sets FieldSingular.
FieldVector FieldAt(PredictionRun& run, int x, int y);

// The same without the report, for the workers: a singular point is left to
// the caller through `singular`.
FieldVector FieldAtQuiet(const PredictionRun& run, int x, int y, bool& singular);

}  // namespace zelko
