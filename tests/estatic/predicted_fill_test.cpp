#include "estatic/predicted_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/field_at.h"
#include "estatic/field_prediction.h"
#include "estatic/island_walk.h"
#include "prediction_rig.h"

namespace zelko {
namespace {

using namespace test;

// A balanced pair in open space, small enough for exact comparisons.
void SmallPair(EstaticRig& rig) {
    rig.PaintDiscs(48, 30, {{Red, 14, 15, 4.3}, {Blue, 34, 15, 4.3}});
}

// The obvious recursive flood the explicit stack must match node for node.
struct RecursiveFlood {
    PredictionRun& run;
    bool nearSurface;
    long added = 0;

    bool Takes(int x, int y) const {
        const EstaticGrids& g = run.g;
        if (x < g.CBoxX0 || x > g.CBoxX1 || y < g.CBoxY0 || y > g.CBoxY1) return false;
        if (!run.Free(x, y)) return false;
        const std::uint8_t c = g.CoreClass[run.At(x, y)];
        return !(c & MarkReached) && (((c & MarkNearSurface) != 0) == nearSurface);
    }
    void Visit(int x, int y) {
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            if (!Takes(nx, ny)) continue;
            const FieldVector a = FieldAt(run, x, y), b = FieldAt(run, nx, ny);
            run.g.Cvolts[run.At(nx, ny)] =
                run.g.Cvolts[run.At(x, y)] - ((a.Ex + b.Ex) * dx[d] + (a.Ey + b.Ey) * dy[d]);
            run.g.CoreClass[run.At(nx, ny)] |= MarkReached;
            ++added;
            Visit(nx, ny);
        }
    }
    void Passes() {
        const EstaticGrids& g = run.g;
        long before = -1;
        while (before != added) {
            before = added;
            for (int x = g.CBoxX0; x <= g.CBoxX1 - 1; ++x)
                for (int y = g.CBoxY0 + 1; y <= g.CBoxY1 - 1; ++y)
                    if (g.CoreClass[run.At(x, y)] & MarkReached) Visit(x, y);
        }
    }
};

TEST(PredictedFill, TheFloodVisitsNodesInTheOrderOfARecursiveFill) {
    PredictionRig rig;
    SmallPair(rig);
    rig.options.StopAfterCharges = true;
    rig.Prepare();
    PredictField(rig.run);
    ASSERT_FALSE(rig.p.Failed);
    ASSERT_TRUE(rig.run.Halted);
    rig.run.Halted = false;
    // Start from the network alone; the trapezoid sums depend on the path,
    // so equal potentials mean equal visiting order.
    WalkFrom(rig.run, rig.p.StartIsland);
    const LargeArray<double> volts = rig.g.Cvolts;
    const LargeArray<std::uint8_t> classes = rig.g.CoreClass;
    WorkerPool pool(2);
    FloodFill(rig.run, pool, false);
    FloodFill(rig.run, pool, true);
    const LargeArray<double> fast = rig.g.Cvolts;
    const LargeArray<std::uint8_t> fastClasses = rig.g.CoreClass;
    rig.g.Cvolts = volts;
    rig.g.CoreClass = classes;
    RecursiveFlood reference{rig.run, false};
    reference.Passes();
    RecursiveFlood nearSurface{rig.run, true};
    nearSurface.Passes();
    EXPECT_GT(reference.added + nearSurface.added, 100);
    EXPECT_EQ(fastClasses, rig.g.CoreClass);
    EXPECT_EQ(fast, rig.g.Cvolts);
}

TEST(PredictedFill, ThePredictionLiesCloseToTheRelaxedField) {
    // The predicted potentials, kept by StopAfterFill, against those of a run
    // relaxed to convergence.
    for (bool direct : {false, true}) {
        SCOPED_TRACE(direct);
        EstaticRig predicted(2);
        SmallPair(predicted);
        predicted.options.StopAfterFill = true;
        predicted.options.DirectField = direct;
        predicted.Solve();
        EXPECT_FALSE(predicted.summary.Figures);  // stopped after the prediction
        EstaticRig relaxed(2);
        SmallPair(relaxed);
        relaxed.Solve();
        ASSERT_EQ(relaxed.summary.Ended, CgpEnd::Converged);
        const EstaticGrids& p = predicted.state.Grids;
        const EstaticGrids& r = relaxed.state.Grids;
        ASSERT_EQ(p.Cvolts.size(), r.Cvolts.size());
        double worst = 0;
        int unreached = 0;
        for (std::size_t i = 0; i < p.Cvolts.size(); ++i) {
            if (!(p.CoreClass[i] & ClassFree)) continue;
            unreached += !(p.CoreClass[i] & MarkReached);
            const double d = std::fabs(p.Cvolts[i] - r.Cvolts[i]);
            worst = std::max(worst, d);
        }
        EXPECT_EQ(unreached, 0);
        // The pair is 2 V apart. Measured worst differences: 0.023 V in the core
        // and 0.013 V on the apron with the coarse field, 0.007 V and 0.002 V
        // with every field summed directly (DirectField).
        EXPECT_LT(worst, direct ? 0.015 : 0.04);
        double apronWorst = 0;
        for (std::size_t i = 0; i < p.Avolts.size(); ++i)
            if (p.ApronClass[i] & ClassFree)
                apronWorst = std::max(apronWorst, std::fabs(p.Avolts[i] - r.Avolts[i]));
        EXPECT_LT(apronWorst, direct ? 0.005 : 0.025);
    }
}

// The box lines, the walks and the apron lines run on the pool; the
// potentials they leave are those of one thread, bit for bit, on a map whose
// conductor box has lines from all four sides.
TEST(PredictedFill, ThePredictionIsTheSameOnEveryNumberOfThreads) {
    LargeArray<double> core, apron;
    for (int threads : {1, 2, 3}) {
        SCOPED_TRACE(threads);
        EstaticRig rig(threads);
        rig.PaintDiscs(70, 50, {{Red, 20, 18, 5.3}, {Blue, 50, 30, 6.1}, {Green, 33, 40, 3.2}});
        rig.options.StopAfterFill = true;
        rig.Solve();
        ASSERT_FALSE(rig.state.Prediction.Failed);
        if (core.empty()) {
            core = rig.state.Grids.Cvolts;
            apron = rig.state.Grids.Avolts;
            continue;
        }
        EXPECT_EQ(rig.state.Grids.Cvolts, core);
        EXPECT_EQ(rig.state.Grids.Avolts, apron);
    }
}

TEST(PredictedFill, TheRampZeroesTheFarPotentialInTenEqualSteps) {
    EstaticRig rig;
    SmallPair(rig);
    rig.options.StopAfterFill = true;
    rig.Solve();
    EdgeStatistics edge;
    EdgeStats(rig.state.Grids, edge);
    EXPECT_NEAR(edge.EdgeMeanV, 0, 1e-12);
    EXPECT_EQ(rig.hook.Pauses, std::vector<int>(9, 5));
    EXPECT_GT(std::fabs(rig.state.Vo), 0);
    EXPECT_LT(std::fabs(rig.state.Vo), 0.01);
    // The driven conductors carry the offset.
    for (const SurfaceRecord& s : rig.state.Surfaces.Surfaces)
        EXPECT_NEAR(rig.CoreV(s.conX, s.conY), s.sType + rig.state.Vo, 1e-12);
    // The apron field is given back.
    EXPECT_EQ(rig.state.Prediction.ApronEx.size(), 1u);
}

TEST(PredictedFill, FloatingConductorsTakeTheMeanAtTheirSurfaces) {
    EstaticRig rig;
    rig.PaintDiscs(60, 30, {{Red, 12, 15, 4.3}, {Cyan, 30, 15, 4.3}, {Blue, 48, 15, 4.3}});
    rig.options.StopAfterFill = true;
    rig.Solve();
    const int f = rig.PaletteOf(Cyan);
    const double v = rig.map.FloatV[static_cast<std::size_t>(f)];
    double sum = 0;
    int n = 0;
    for (const SurfaceRecord& s : rig.state.Surfaces.Surfaces)
        if (s.sM == f) {
            sum += rig.CoreV(s.insX, s.insY);
            ++n;
            EXPECT_EQ(rig.CoreV(s.conX, s.conY), v);
        }
    ASSERT_GT(n, 0);
    EXPECT_DOUBLE_EQ(v, sum / n);
    // Midway between +1 V and -1 V.
    EXPECT_LT(std::fabs(v), 0.05);
}

// The coarse field keeps every value it computes: only a point on a
// conductor node repeats the entry before it in column order (0 for the
// first), whatever the field elsewhere holds, a NaN from a broken charge
// included.
TEST(PredictedFill, TheCoarseFieldRepeatsOnlyAtConductorPoints) {
    for (bool brokenCharge : {false, true}) {
        SCOPED_TRACE(brokenCharge);
        PredictionRig rig;
        SmallPair(rig);
        rig.Prepare();
        ASSERT_FALSE(rig.list.Surfaces.empty());
        if (brokenCharge) rig.list.Surfaces[0].sCharge = std::nan("");
        WorkerPool pool(2);
        BuildCoarseField(rig.run, pool);
        const std::size_t n = rig.p.CoarseEx.size();
        ASSERT_EQ(rig.p.CoarseOnConductor.size(), n);
        int conductor = 0, free = 0;
        double beforeX = 0, beforeY = 0;
        for (int i = 0; i < rig.p.CoarseW; ++i)
            for (int j = 0; j < rig.p.CoarseH; ++j) {
                const std::size_t k = static_cast<std::size_t>(i + j * rig.p.CoarseW);
                const double ex = rig.p.CoarseEx[k], ey = rig.p.CoarseEy[k];
                if (rig.p.CoarseOnConductor[k]) {
                    ++conductor;
                    EXPECT_TRUE(ex == beforeX || (std::isnan(ex) && std::isnan(beforeX))) << k;
                    EXPECT_TRUE(ey == beforeY || (std::isnan(ey) && std::isnan(beforeY))) << k;
                } else {
                    ++free;
                    EXPECT_EQ(std::isnan(ex), brokenCharge) << k;
                    EXPECT_EQ(std::isnan(ey), brokenCharge) << k;
                }
                beforeX = ex;
                beforeY = ey;
            }
        EXPECT_GT(conductor, 0);
        EXPECT_GT(free, conductor);
    }
}

TEST(PredictedFill, AStopDuringAnyStageLeavesUnreachedNodesAtZeroAndNoResults) {
    for (const char* stage : {"D1", "D2", "D5", "D6", "D8", "D11"}) {
        SCOPED_TRACE(stage);
        EstaticRig rig(2);
        SmallPair(rig);
        rig.hook.StopAtStage = stage;
        rig.Solve();
        EXPECT_EQ(rig.summary.Ended, CgpEnd::Stopped);
        EXPECT_EQ(rig.state.CycleCount, 0u);
        EXPECT_FALSE(rig.summary.Figures);
        const EstaticGrids& g = rig.state.Grids;
        int reached = 0;
        for (std::size_t i = 0; i < g.Cvolts.size(); ++i) {
            if (!(g.CoreClass[i] & ClassFree)) continue;
            if (g.CoreClass[i] & MarkReached)
                ++reached;
            else
                EXPECT_EQ(g.Cvolts[i], 0.0);
        }
        EXPECT_GT(reached, 0);
        for (std::size_t i = 0; i < g.Avolts.size(); ++i) {
            if ((g.ApronClass[i] & ClassFree) && !(g.ApronClass[i] & MarkReached)) {
                EXPECT_EQ(g.Avolts[i], 0.0);
            }
        }
    }
}

}  // namespace
}  // namespace zelko
