#pragma once
// The field prediction as a whole: a first guess of every potential from
// line charges on the conductor surfaces, so that relaxation starts near the
// solution. With SkipPrediction only the islands are built and every free
// node starts at 0 V.
#include "estatic/prediction_run.h"

namespace zelko {

// The text laid over the display when the prediction gives up.
inline constexpr const char* PredictionFailedNotice = "Prediction failed, will be skipped.";

// Runs on the calling thread (the apron field on the worker pool). A stop
// request ends it with the nodes not reached at 0 V; the caller then ends
// the solve. ShowBareMap, StopAfterCharges and StopAfterFill end it early as
// Halted. When the islands cannot all be joined to the walk-path network the
// hook is told (PredictionFailed, GaveUp set) and every free node starts at
// 0 V.
// FieldSingular is cleared at the start of every prediction.
void PredictField(PredictionRun& run);

}  // namespace zelko
