#include <gtest/gtest.h>

#include <cmath>

#include "estatic/charge_distribution.h"
#include "estatic/field_at.h"
#include "estatic/field_prediction.h"
#include "estatic/island_potentials.h"
#include "estatic/walk_paths.h"
#include "prediction_rig.h"

namespace zelko {
namespace {

using namespace test;

TEST(FieldAt, SingleLinkSurfacesWeighTheirNearestNodes) {
    SurfaceList list;
    SurfaceRecord s;
    s.conX = 10;
    s.conY = 10;
    s.sCharge = 2.0;
    struct Case {
        int links;
        double x, y;
        double ex, ey;  // expected
    };
    const double d = 1 / std::sqrt(2.0);
    const Case cases[] = {
        {1, 11, 10, 2 * 0.962424, 0},  // one pixel: 0.962424
        {1, 10, 9, 0, -2 * 0.962424},
        {1, 11, 11, 2 * 1.009114 * d * d, 2 * 1.009114 * d * d},  // diagonal: 1.009114
        {1, 12, 10, 2 / 2.0, 0},                                  // r = 2: plain 1/r
        {2, 11, 10, 2, 0},                                        // two links: plain
        {2, 9, 11, -2 * d * d, 2 * d * d},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x * 100 + c.y + c.links * 10000);
        s.surfaces = static_cast<std::int8_t>(c.links);
        list.Surfaces.assign(1, s);
        bool singular = false;
        const FieldVector e = DirectField(list, c.x, c.y, singular);
        EXPECT_NEAR(e.Ex, c.ex, 1e-12);
        EXPECT_NEAR(e.Ey, c.ey, 1e-12);
        EXPECT_FALSE(singular);
    }
}

TEST(FieldAt, ASurfacesOwnNodeIsLeftOutAndReportedOnce) {
    PredictionRig rig;
    rig.PaintDiscs(48, 30, {{Red, 14, 15, 4.3}, {Blue, 34, 15, 4.3}});
    rig.Prepare();
    const SurfaceRecord& s = rig.list.Surfaces[0];
    bool singular = false;
    const FieldVector plain = DirectField(rig.list, s.conX, s.conY, singular);
    ASSERT_TRUE(singular);
    const FieldVector e = FieldAt(rig.run, s.conX, s.conY);
    EXPECT_EQ(e.Ex, plain.Ex);
    EXPECT_EQ(e.Ey, plain.Ey);
    EXPECT_TRUE(rig.p.FieldSingular);
    FieldAt(rig.run, s.conX, s.conY);
    // Internal fault 3, at the node, with the offsets that name the map pixel.
    ASSERT_EQ(rig.hook.Faults.size(), 1u);
    const RecordingHook::Fault f = rig.hook.Faults[0];
    EXPECT_EQ(f.Number, 3);
    EXPECT_EQ(f.X + f.OffsetX, s.conX + rig.g.CtoUX);
    EXPECT_EQ(f.Y + f.OffsetY, s.conY + rig.g.CtoUY);
    EXPECT_EQ(f.X, s.conX);
    EXPECT_EQ(f.Y, s.conY);
    // Every prediction starts with the flag clear, so the islands are built.
    PredictField(rig.run);
    EXPECT_FALSE(rig.p.FieldSingular);
    EXPECT_FALSE(rig.p.Islands.empty());
}

// Sums of the charges on the surfaces of one code.
double ChargeOf(const SurfaceList& list, std::int8_t code) {
    double q = 0;
    for (const SurfaceRecord& s : list.Surfaces)
        if (s.sType == code) q += s.sCharge;
    return q;
}

TEST(PairCharges, HalfAUnitEachBeforeScalingThenOneVoltApart) {
    PredictionRig rig;
    rig.PaintShapes(60, 40, {{Red, 18, 18, 5.3}, {Blue, 40, 18, 5.3}}, {{Green, 0, 36, 60, 40}});
    rig.Prepare();
    BuildIslands(rig.run);
    ASSERT_FALSE(rig.p.Failed);
    ASSERT_TRUE(SolvePairCharges(rig.run, PixPlus, PixMinus));
    const double scale = rig.p.ChargeScale;
    EXPECT_GT(scale, 0);
    EXPECT_NEAR(ChargeOf(rig.list, PixPlus) / scale, 0.5, 1e-12);
    EXPECT_NEAR(ChargeOf(rig.list, PixMinus) / scale, -0.5, 1e-12);
    EXPECT_EQ(ChargeOf(rig.list, PixGround), 0.0);
    for (const SurfaceRecord& s : rig.list.Surfaces) {
        if (s.sType == PixPlus) {
            EXPECT_GT(s.sCharge, 0);
        }
        if (s.sType == PixMinus) {
            EXPECT_LT(s.sCharge, 0);
        }
    }
    // After scaling, a walk from the reference island at 0 V puts the plus
    // island 1 V above it; the potentials are linear in the charges, so
    // doubling them (the pair is 2 V apart) and starting at -1 V gives +1 V.
    const IslandRecord& plus = rig.p.Islands[static_cast<std::size_t>(rig.p.PlusIsland)];
    const IslandRecord& ref = rig.p.Islands[static_cast<std::size_t>(rig.p.RefIsland)];
    EXPECT_EQ(plus.iType, PixPlus);
    EXPECT_EQ(ref.iType, PixMinus);
    rig.map.AllThree = false;
    rig.state.SolveVo = false;
    PairPotentials(rig.run);
    EXPECT_NEAR(plus.iV, 1.0, 1e-9);
    // The plus and ground pair: the ground island is the reference.
    ASSERT_TRUE(SolvePairCharges(rig.run, PixPlus, PixGround));
    EXPECT_EQ(rig.p.Islands[static_cast<std::size_t>(rig.p.RefIsland)].iType, PixGround);
    EXPECT_NEAR(ChargeOf(rig.list, PixGround) / rig.p.ChargeScale, -0.5, 1e-12);
    EXPECT_EQ(ChargeOf(rig.list, PixMinus), 0.0);
}

TEST(PairCharges, AStopDuringTheIterationsLeavesTheChargesUnscaled) {
    PredictionRig rig;
    rig.PaintDiscs(48, 30, {{Red, 14, 15, 4.3}, {Blue, 34, 15, 4.3}});
    rig.Prepare();
    BuildIslands(rig.run);
    rig.hook.Stop = true;
    EXPECT_FALSE(SolvePairCharges(rig.run, PixPlus, PixMinus));
    EXPECT_EQ(ChargeOf(rig.list, PixPlus), 0.5 * rig.list.SurfPlus);
}

TEST(ThreeConductors, TheCorrectionKeepsVoAtZeroAndStopsAfterTheFourthStep) {
    for (bool voZero : {false, true}) {
        SCOPED_TRACE(voZero);
        PredictionRig rig(2);
        rig.PaintShapes(60, 40, {{Red, 18, 16, 5.3}, {Blue, 40, 16, 5.3}},
                        {{Green, 0, 34, 60, 40}});
        rig.options.VoZero = voZero;
        rig.options.StopAfterCharges = true;
        rig.Prepare();
        PredictField(rig.run);
        ASSERT_TRUE(rig.map.AllThree);
        ASSERT_FALSE(rig.p.Failed);
        EXPECT_GE(rig.p.CorrectionSteps, 4);
        EXPECT_LE(rig.p.CorrectionSteps, MaxCorrectionSteps);
        if (rig.p.CorrectionSteps < MaxCorrectionSteps) {
            EXPECT_LT(rig.p.LastVoChange, VoSettled);
        }
        // With ground as well the prediction leaves Vo at 0 whether or not it
        // is solved: the relaxation finds it. So the fourth step is the last,
        // and the graph, which follows Vo, starts an empty C history.
        EXPECT_TRUE(rig.state.Convergence.CHistoryIsC);
        EXPECT_EQ(rig.p.StartIsland, rig.p.GroundIsland);
        EXPECT_EQ(rig.state.SolveVo, !voZero);
        EXPECT_EQ(rig.p.CorrectionSteps, 4);
        EXPECT_EQ(rig.state.Vo, 0);
        for (double c : {rig.p.CoefRB, rig.p.CoefRG, rig.p.CoefGB}) {
            EXPECT_GE(c, -3);
            EXPECT_LE(c, 3);
        }
        // The islands sit near their potentials: plus at Vo + 1 and minus at
        // Vo - 1 as seen from the ground.
        const IslandRecord& plus = rig.p.Islands[static_cast<std::size_t>(rig.p.PlusIsland)];
        const IslandRecord& minus = rig.p.Islands[static_cast<std::size_t>(rig.p.RefIsland)];
        EXPECT_NEAR(plus.iV, rig.state.Vo + 1, 0.05);
        EXPECT_NEAR(minus.iV, rig.state.Vo - 1, 0.05);
    }
}

}  // namespace
}  // namespace zelko
