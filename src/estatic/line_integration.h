#pragma once
// Straight-line integration of the predicted field over the core and the
// apron: stepping from node P to its neighbour Q in direction d,
//   V(Q) = V(P) - (E(P) + E(Q)) . d s,
// with s one grid step in pixels (1 in the core, 8 on the apron), times the
// relative permittivity of Q's material with PermittivityWalk.
#include <atomic>

#include "estatic/prediction_run.h"

namespace zelko {

// From core node (x, y) along its row (horizontal) or column towards
// coordinate `target`, writing and marking (0x10) every node, until the
// target is reached or a node that is not free is met. Lines run on the
// pool's workers: the field is evaluated quietly and nothing is asked of the
// window system; the line ends early once `stop` is set. The first singular
// field evaluation of the lines run with one QuietLine is kept in it, for
// the caller to report in its own order.
struct QuietLine {
    const std::atomic<bool>& stop;
    bool Singular = false;
    int SingularX = 0, SingularY = 0;
};
void LineCoreGrid(PredictionRun& run, int x, int y, int target, bool horizontal, QuietLine& line);

// The same on the apron. The field comes from ApronEx and ApronEy, or, with
// `direct` (before the apron field is filled), from the direct sum, computed
// once per node and set of charges.
void LineApron(PredictionRun& run, int x, int y, int target, bool horizontal, bool direct);

// Field at an apron node, summed afresh at its coincident core point.
void ApronFieldDirect(const PredictionRun& run, int x, int y, double& ex, double& ey);

}  // namespace zelko
