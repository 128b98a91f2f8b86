#pragma once
// The conductor potentials that move between relaxation cycles: floating
// conductors, and the common offset Vo of a balanced pair without ground.
#include "core/worker_pool.h"
#include "estatic/energy.h"
#include "estatic/grids.h"
#include "estatic/offset_field.h"
#include "estatic/surfaces.h"
#include "map/map_grid.h"

namespace zelko {

constexpr double VoLimit = 0.999;  // Vo never reaches the driven potentials

// Writes FloatV[p] into the corner nodes of every conductor pixel of palette
// entry p that lie inside the core grid.
void SetFloatNodes(EstaticGrids& g, MapGrid& map, int p);

// The over-relaxation factor of the floating conductors between cycles.
// Not to be confused with the angular frequency.
constexpr double FloatOverRelaxation = 1.5;

// Moves each floating conductor (palette entries of code 2, highest index
// first) towards the mean potential at the free ends of its surfaces,
// over-relaxed: FloatV = w mean - (w - 1) FloatV with
// w = FloatOverRelaxation. A floating conductor without surfaces keeps its
// potential.
void FloatUpdate(EstaticGrids& g, const SurfaceList& list, MapGrid& map);

struct OffsetControl {
    bool SolveVo = false;  // adjust Vo in this solve
    bool HoldVo = false;   // developer choice: measure the edge but keep Vo
    // What a volt of Vo adds, where it is measured (a map with ground as
    // well); otherwise a uniform shift and the fixed gain.
    const OffsetField* Field = nullptr;
};

// An edge whose mean moves by less than this for a volt of Vo does not tell
// the offset: Vo stays where it is (0, on a map with ground).
constexpr double MinOffsetResponse = 1e-3;

// For a +1 V / -1 V pair whose offset is solved: moves Vo against the mean
// potential of the apron's outer edge (Vo -= 1.9 EdgeMeanV, within
// +-VoLimit) and shifts every free node and every conductor node not at
// exactly 0 V by the change, so the far potential is driven to zero. Where
// the field of a volt of Vo is measured, Newton's step instead: Vo -=
// EdgeMeanV / Response, each node moved by the change times that field, and
// no step at all where the edge answers by less than MinOffsetResponse.
void VoUpdate(WorkerPool& pool, EstaticGrids& g, const SurfaceList& list,
              const OffsetControl& control, double& vo, EdgeStatistics& edge);

}  // namespace zelko
