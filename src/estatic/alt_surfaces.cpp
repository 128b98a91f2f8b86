/*
 * Lists the near-surface core nodes in scan order as records chained one to the next, then points
 * each surface at the record of its free node through a lookup table indexed by core node.
 */
#include "estatic/alt_surfaces.h"

#include <vector>

namespace zelko {

void BuildAltSurfaces(EstaticGrids& g, SurfaceList& list, PredictionState& p) {
    p.AltNodes.clear();
    // Holds -1 for every core node without a record, so a surface whose free node is unmarked gets
    // a link of -1.
    std::vector<std::int32_t> recordOf(g.CoreClass.size(), -1);
    for (std::size_t i = 0; i < g.CoreClass.size(); ++i)
        if (g.CoreClass[i] & MarkNearSurface) {
            recordOf[i] = static_cast<std::int32_t>(p.AltNodes.size());
            p.AltNodes.push_back(static_cast<std::int32_t>(i));
        }
    p.AltLink.resize(p.AltNodes.size());
    for (std::size_t k = 0; k < p.AltLink.size(); ++k)
        p.AltLink[k] = k + 1 < p.AltLink.size() ? static_cast<std::int32_t>(k + 1) : -1;
    for (SurfaceRecord& s : list.Surfaces)
        s.link = recordOf[static_cast<std::size_t>(s.insX) +
                          static_cast<std::size_t>(s.insY) * static_cast<std::size_t>(g.Cwid)];
}

}  // namespace zelko
