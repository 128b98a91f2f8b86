#pragma once
// The state one field prediction works on, gathered so that its many small
// steps take one argument: the window system and flags, the map, the grids,
// the surfaces, the prediction's own state and the offset Vo.
#include <cstddef>

#include "core/core.h"
#include "estatic/estatic_state.h"
#include "map/map_grid.h"

namespace zelko {

// Developer switches read by the prediction.

constexpr std::uint8_t WorkingMarks = 0xF0;

struct PredictionRun {
    Core& core;
    MapGrid& map;
    EstaticState& st;
    double& Vo;
    EstaticGrids& g = st.Grids;
    SurfaceList& list = st.Surfaces;
    PredictionState& p = st.Prediction;

    bool InCore(int x, int y) const { return x >= 0 && y >= 0 && x < g.Cwid && y < g.Chei; }
    std::size_t At(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid;
    }
    bool InApron(int x, int y) const { return x >= 0 && y >= 0 && x < g.Awid && y < g.Ahei; }
    std::size_t AtApron(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid;
    }
    bool Free(int x, int y) const { return InCore(x, y) && (g.CoreClass[At(x, y)] & ClassFree); }
    bool Stopped() const { return core.Flags.StopRequested; }
    bool On(Switch s) const { return core.Switches[s]; }

    // One integration step done: every PacingSteps of them the window system
    // gets its turn, so Stop works during long walks and fills.
    void Pace() {
        if (++p.PaceCount >= p.PacingSteps) {
            p.PaceCount = 0;
            core.ui.ProcessMessages();
        }
    }
};

}  // namespace zelko
