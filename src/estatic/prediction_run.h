#pragma once
// The state one field prediction works on, gathered so that its many small
// steps take one argument: the options and the hook of the solve, the map,
// the grids, the surfaces, the prediction's own state and the offset Vo.
#include <cstddef>

#include "estatic/cgp_hook.h"
#include "estatic/cgp_options.h"
#include "estatic/estatic_state.h"
#include "map/map_grid.h"

namespace zelko {

constexpr std::uint8_t WorkingMarks = 0xF0;

struct PredictionRun {
    const CgpOptions& options;
    CgpHook& hook;
    MapGrid& map;
    EstaticState& st;
    EstaticGrids& g = st.Grids;
    SurfaceList& list = st.Surfaces;
    PredictionState& p = st.Prediction;
    double& Vo = st.Vo;
    // A developer choice (ShowBareMap, StopAfterCharges or StopAfterFill)
    // ended the prediction early: the solve ends there as if stopped, the
    // potentials left for inspection.
    bool Halted = false;
    // The prediction gave up and the free nodes went back to 0 V.
    bool GaveUp = false;

    bool InCoreGrid(int x, int y) const { return x >= 0 && y >= 0 && x < g.Cwid && y < g.Chei; }
    std::size_t At(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid;
    }
    bool InApron(int x, int y) const { return x >= 0 && y >= 0 && x < g.Awid && y < g.Ahei; }
    std::size_t AtApron(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid;
    }
    bool Free(int x, int y) const {
        return InCoreGrid(x, y) && (g.CoreClass[At(x, y)] & ClassFree);
    }
    bool Stopped() const { return Halted || hook.StopAsked(); }
    // Whether the prediction sets Vo from its far potential. Not with a
    // ground conductor as well: the charges the prediction sums know nothing
    // of how the ground screens the apron's edge, and behind planes that
    // reach the edge the far potential it finds is off by a volt. The
    // relaxation then starts from Vo = 0, as without a prediction.
    bool PredictsVo() const { return st.SolveVo && !map.AllThree; }

    // Lets the window system run once; a stop it brings shows in Stopped().
    void Poll() { static_cast<void>(hook.KeepGoing()); }

    // One integration step done: every PacingSteps of them the window system
    // gets its turn, so Stop works during long walks and fills.
    void Pace() {
        if (++p.PaceCount >= p.PacingSteps) {
            p.PaceCount = 0;
            Poll();
        }
    }
};

}  // namespace zelko
