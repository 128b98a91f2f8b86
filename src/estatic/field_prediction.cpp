#include "estatic/field_prediction.h"

#include <cmath>

#include "estatic/charge_distribution.h"
#include "estatic/field_at.h"
#include "estatic/island_potentials.h"
#include "estatic/island_walk.h"
#include "estatic/predicted_fill.h"
#include "estatic/walk_paths.h"

namespace zelko {

namespace {

constexpr double PacingBudget = 1000000;  // field terms between two message pumps

void ZeroFree(LargeArray<double>& v, const LargeArray<std::uint8_t>& cls) {
    for (std::size_t i = 0; i < v.size() && i < cls.size(); ++i)
        if (cls[i] & ClassFree) v[i] = 0.0;
}

void ZeroFreeNodes(PredictionRun& run) {
    ZeroFree(run.g.Cvolts, run.g.CoreClass);
    ZeroFree(run.g.Avolts, run.g.ApronClass);
}

void StartPrediction(PredictionRun& run) {
    PredictionState& p = run.p;
    p.UseCoarseField = false;
    p.ChargeField = ChargeTree{};
    p.FieldOff = false;
    p.FieldSingular = false;
    p.Failed = false;
    p.FarStamp.clear();
    p.PaceCount = 0;
    const int count = run.list.SurfCount();
    p.PacingSteps = count > 0 ? static_cast<std::int32_t>(std::lround(PacingBudget / count))
                              : static_cast<std::int32_t>(PacingBudget);
    if (p.PacingSteps < 1) p.PacingSteps = 1;
    p.Islands.clear();
    p.RefIsland = p.PlusIsland = p.GroundIsland = p.StartIsland = 0;
    CountSurfaceTypes(run.list);
    run.map.AllThree = run.list.SurfPlus > 0 && run.list.SurfMinus > 0 && run.list.SurfGround > 0;
    run.Vo = 0;
}

void PairCharges(PredictionRun& run) {
    const SurfaceList& l = run.list;
    if (run.map.AllThree) {
        if (SolvePairCharges(run, PixPlus, PixGround))
            for (SurfaceRecord& s : run.list.Surfaces) s.sRGcharge = s.sCharge;
        if (SolvePairCharges(run, PixGround, PixMinus))
            for (SurfaceRecord& s : run.list.Surfaces) s.sGBcharge = s.sCharge;
    }
    const std::int8_t pos = l.SurfPlus > 0 ? PixPlus : PixGround;
    const std::int8_t neg = l.SurfMinus > 0 ? PixMinus : PixGround;
    if (SolvePairCharges(run, pos, neg) && run.map.AllThree)
        for (SurfaceRecord& s : run.list.Surfaces) s.sRBcharge = s.sCharge;
}

void GiveUp(PredictionRun& run) {
    run.GaveUp = true;
    run.hook.PredictionFailed();
    if (run.options.StopAfterFill) {
        run.st.PotentialsValid = true;
        run.hook.Redraw();
        run.Halted = true;
    } else {
        for (std::uint8_t& c : run.g.CoreClass) c &= static_cast<std::uint8_t>(~WorkingMarks);
    }
    // Relaxation starts cold: the apron edge the far-potential walks wrote
    // goes back to 0 V with the rest.
    ZeroFreeNodes(run);
    run.hook.Redraw();
}

// The driven conductors take the offset found for the balanced pair.
void ApplyOffsetToConductors(PredictionRun& run) {
    if (run.Vo == 0) return;
    EstaticGrids& g = run.g;
    for (std::size_t i = 0; i < g.Cvolts.size(); ++i) {
        if (!(g.CoreClass[i] & ClassConductor)) continue;
        if (g.Cvolts[i] > 0)
            g.Cvolts[i] = run.Vo + 1;
        else if (g.Cvolts[i] < 0)
            g.Cvolts[i] = run.Vo - 1;
    }
}

// Developer view: each surface's charge and the field at its node.
void RecordSurfaceFields(PredictionRun& run) {
    run.hook.Redraw();
    for (SurfaceRecord& s : run.list.Surfaces) {
        s.LastCharge1 = s.sCharge;
        bool own = false;
        const FieldVector e = DirectField(run.list, s.conX, s.conY, own);
        s.EfieldX = e.Ex;
        s.EfieldY = e.Ey;
        s.LastCharge2 = std::hypot(e.Ex, e.Ey);
    }
}

// Counts the surface types, and sets AllThree and whether Vo is solved.
void DecideDrivenClasses(PredictionRun& run) {
    CountSurfaceTypes(run.list);
    run.map.AllThree = run.list.SurfPlus > 0 && run.list.SurfMinus > 0 && run.list.SurfGround > 0;
    run.st.SolveVo = run.list.SurfPlus > 0 && run.list.SurfMinus > 0 && !run.options.VoZero;
}

}  // namespace

void PredictField(PredictionRun& run) {
    PredictionState& p = run.p;
    StartPrediction(run);
    if (!run.options.NoIslands && !p.FieldSingular) BuildIslands(run);
    p.FieldOff = false;
    if (run.options.RedrawPrediction) run.hook.Redraw();

    ZeroFreeNodes(run);
    run.st.PotentialsValid = true;
    // Vo is decided afresh for every solve, skipped prediction or not, so
    // "Vo zero" always takes effect at once.
    DecideDrivenClasses(run);
    if (run.options.ShowBareMap) {
        run.Halted = true;
        run.hook.Redraw();
        return;
    }
    if (run.options.SkipPrediction || run.options.NoIslands) return;

    // An island the walk paths cannot reach is known before any charge is
    // distributed: the charge iterations would be spent for nothing.
    if (p.Failed) {
        GiveUp(run);
        return;
    }
    run.st.PotentialsValid = false;
    run.Vo = 0;
    PairCharges(run);
    if (run.Stopped()) return;
    if (run.options.RedrawPrediction) run.hook.Redraw();
    p.StartIsland = p.RefIsland;
    if (run.map.AllThree)
        ThreeConductorPotentials(run);
    else
        PairPotentials(run);
    ApplyOffsetToConductors(run);
    run.st.PotentialsValid = true;
    if (run.options.StageReadouts) RecordSurfaceFields(run);
    if (run.options.StopAfterCharges) run.Halted = true;
    if (run.Stopped()) {
        WalkFrom(run, p.StartIsland);
        return;
    }
    FillPredictedField(run);
}

}  // namespace zelko
