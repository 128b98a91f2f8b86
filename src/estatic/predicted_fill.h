#pragma once
// The second half of the field prediction: with the surface charges fixed,
// every free node of the core and the apron gets a potential by integrating
// the field from nodes already known: the walk-path network first, then the
// conductor box by flood fill, the core outside the box by straight lines,
// and the apron by straight lines whose field the workers compute. Then Vo
// is ramped so the far potential is zero, the floating conductors are set,
// and the working marks go.
#include "estatic/prediction_run.h"

namespace zelko {

// A stop request skips the remaining lines of every stage and ends the fill
// after the workers are stopped; nodes not reached keep potential 0.
void FillPredictedField(PredictionRun& run);

// Field at core points (CoarseSpacing i, CoarseSpacing j) into CoarseEx and
// CoarseEy, computed on the pool; a point on a conductor node inside the
// core is flagged in CoarseOnConductor and repeats the entry before it in
// column order (0 for the first).
void BuildCoarseField(PredictionRun& run, class WorkerPool& pool);

// What flood fill passes over the box would reach, repeated until one adds
// nothing: from every reached node in column order, depth first to free,
// unreached neighbours inside the box (right, left, down, up), only those
// next to surfaces when `nearSurface`, only the others when not. The pool
// finds the nodes to start from.
void FloodFill(PredictionRun& run, class WorkerPool& pool, bool nearSurface);

}  // namespace zelko
