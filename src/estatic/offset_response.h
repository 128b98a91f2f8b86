#pragma once
// How far the far potential answers to the offset Vo, on a map with a 0 V
// conductor as well as both polarities.
//
// The potentials are linear in the conductors': with Vo added to both driven
// conductors, the mean potential of the apron's outer edge moves by k Vo,
// where k is that mean for the field with the driven conductors at 1 V and
// every other conductor at 0 V. Without ground that field is near 1 V all
// over and k near 1, so a uniform shift and a fixed gain find Vo
// (VoUpdate). With ground k can be anything down to nothing at all, behind
// planes that reach the map's edge, and a uniform shift is undone by the
// relaxation only slowly; so the field is measured, and Vo takes Newton's
// step -edge / k with the nodes moved by that field, or stays where it is
// when the edge does not answer.
#include "core/worker_pool.h"
#include "estatic/estatic_state.h"
#include "map/map_grid.h"

namespace zelko {

// Relaxation cycles spent on the field of the driven conductors: k need not
// be exact, only near enough for the steps to close in on Vo.
constexpr int ResponseCycles = 4;

// The field of a volt of Vo for the grids as they stand, before the first
// cycle of a solve (Vo = 0, so the driven conductors' nodes hold exactly +1 V
// and -1 V), and its edge mean k. Relaxes that field on the solve's own grids
// and coarse grids, then puts the potentials, the far field and the cycles'
// rate back as they were. Needs an open map and the sweeps' strips planned.
OffsetField MeasureOffsetField(WorkerPool& pool, const MapGrid& map, EstaticState& st);

}  // namespace zelko
