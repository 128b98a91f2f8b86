#pragma once
// The electric field of the surface line charges, as the prediction reads it.
#include "estatic/line_charge.h"
#include "estatic/prediction_run.h"

namespace zelko {

// Sum over all surfaces (last to first) at core point (x, y), which may lie
// outside the core grid. A surface whose conductor node is the point itself is
// left out and sets `singular`. Reads only the surfaces, so any thread may
// call it.
FieldVector DirectField(const SurfaceList& list, double x, double y, bool& singular);

// The field at core point (x, y) as the prediction sees it: 0 with FieldOff;
// inside the core away from surfaces, interpolated from the coarse grid while
// UseCoarseField is set, unless a corner of the coarse cell lies on a
// conductor (the field there is not known, and a stand-in value near a wire
// spoils the lines integrated past it); otherwise the sum over the charges,
// from the tree of ChargeField while it holds them. The first
// point of a prediction that is itself a surface's node is reported to the
// hook as internal fault 3 at that node, and sets FieldSingular.
FieldVector FieldAt(PredictionRun& run, int x, int y);

// The report of a singular evaluation at core point (x, y), as FieldAt
// makes it, for evaluations made quietly on the pool.
void ReportSingularField(PredictionRun& run, int x, int y);

// The same without the report, for the workers: a singular point is left to
// the caller through `singular`.
FieldVector FieldAtQuiet(const PredictionRun& run, int x, int y, bool& singular);

// While it lives, the field evaluations of the run read the charges as they
// stand from a tree: for a walk or a fill, in which they stay put. An inner
// one leaves the outer one's tree in place.
class ChargesHeld {
public:
    explicit ChargesHeld(PredictionRun& run);
    ~ChargesHeld();
    ChargesHeld(const ChargesHeld&) = delete;
    ChargesHeld& operator=(const ChargesHeld&) = delete;

private:
    PredictionRun& run_;
    bool owner_ = false;
};

}  // namespace zelko
