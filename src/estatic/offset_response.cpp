#include "estatic/offset_response.h"

#include <cmath>
#include <utility>

#include "estatic/relax/multigrid_cycle.h"

namespace zelko {

namespace {

// Driven conductor nodes to 1 V, every other conductor node to 0 V, free
// nodes to 0 V as the relaxation's start. Before the first cycle the offset
// is 0, so a driven node holds exactly +1 or -1, and a floating conductor
// (whose potential the prediction took from its surroundings) never exactly
// that.
void DrivenAtOneVolt(WorkerPool& pool, LargeArray<double>& v, const LargeArray<std::uint8_t>& cls) {
    ParallelRange(pool, 0, static_cast<int>(v.size()), [&](int first, int last, int) {
        for (int i = first; i < last; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const bool driven = (cls[k] & ClassConductor) && std::fabs(v[k]) == 1.0;
            v[k] = driven ? 1.0 : 0.0;
        }
    });
}

}  // namespace

OffsetField MeasureOffsetField(WorkerPool& pool, const MapGrid& map, EstaticState& st) {
    EstaticGrids& g = st.Grids;
    OffsetField field;
    field.Core = g.Cvolts;
    field.Apron = g.Avolts;
    const CycleRate rate = st.MultigridRate;
    const bool far = g.Far.On;
    // The soft edge alone: the far field's values beyond the edge were
    // fitted to the potentials, not to this field.
    g.Far.On = false;
    DrivenAtOneVolt(pool, g.Cvolts, g.CoreClass);
    DrivenAtOneVolt(pool, g.Avolts, g.ApronClass);
    for (int k = 0; k < ResponseCycles; ++k) MultigridCycle(pool, map, st);
    EdgeStatistics edge;
    EdgeStats(g, edge);
    field.Response = edge.EdgeMeanV;
    std::swap(g.Cvolts, field.Core);
    std::swap(g.Avolts, field.Apron);
    g.Far.On = far;
    st.MultigridRate = rate;
    return field;
}

}  // namespace zelko
