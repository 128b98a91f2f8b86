#pragma once
// Line charges on the conductor surfaces. On a conductor the surface charge
// density equals the normal field, so the charges are found by iteration:
// each surface takes the magnitude of the normal component of the field of
// all the others, and the totals are held at +0.5 and -0.5. The walk over the
// network then tells how far apart that puts the two conductors, and the
// charges are scaled to 1 V.
#include "estatic/prediction_run.h"

namespace zelko {

// The charges settle well within ten rounds: twenty left every map of the
// prediction benchmark relaxing the same number of cycles, at twice the cost.
constexpr int ChargeIterations = 10;

// Charges for the pair of codes pos and neg (1/-1, 1/0 or 0/-1): every other
// surface gets none. Chooses PlusIsland, RefIsland and GroundIsland, walks
// from the reference island at 0 V, and scales the charges (and FarV) so the
// plus island lies 1 V above it. A stop request during the iterations ends it
// with the charges unscaled. Returns false when stopped.
bool SolvePairCharges(PredictionRun& run, std::int8_t pos, std::int8_t neg);

// sCharge = CoefRB sRBcharge + CoefRG sRGcharge + CoefGB sGBcharge on every
// surface, then a walk from StartIsland.
void CombineCharges(PredictionRun& run);

}  // namespace zelko
