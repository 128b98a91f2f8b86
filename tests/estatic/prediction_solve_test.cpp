// The prediction inside whole C and Gp solves: what it is worth, how it gives
// up, and that odd maps end cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "estatic/field_prediction.h"
#include "prediction_rig.h"

namespace zelko {
namespace {

using namespace test;

struct Solved {
    double Cpf;
    std::uint32_t Cycles;
    bool Notice;
};

template <class Paint>
Solved SolveWith(bool predict, Paint&& paint) {
    PredictionRig rig(2);
    paint(rig);
    rig.options.SkipPrediction = !predict;
    rig.Solve();
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Converged);
    EXPECT_EQ(rig.hook.PredictionFailures, rig.summary.PredictionFailed ? 1 : 0);
    return {rig.Cpf(), rig.state.CycleCount, rig.summary.PredictionFailed};
}

TEST(PredictionWorth, TheCapacitanceIsTheSameWithAndWithoutThePrediction) {
    struct Case {
        const char* name;
        void (*paint)(PredictionRig&);
        bool predicts;      // the prediction runs (a closed map cannot be predicted)
        bool saves = true;  // and saves cycles
    };
    const Case cases[] = {
        {"coaxial line", [](PredictionRig& r) { r.Coax(0.2, 0.4, 0.45, 300); }, false},
        {"round twinlead", [](PredictionRig& r) { r.Twin(0.2, 0.05, 300); }, true},
        {"twin line over a ground plane",
         [](PredictionRig& r) {
             r.PaintShapes(70, 40, {{Red, 22, 16, 5.3}, {Blue, 48, 16, 5.3}},
                           {{Green, 0, 34, 70, 40}});
         },
         true},
        {"floating wire between a pair",
         [](PredictionRig& r) {
             r.PaintDiscs(70, 34, {{Red, 14, 17, 5.3}, {Cyan, 32, 17, 4.3}, {Blue, 54, 17, 5.3}});
         },
         true},
        // The slab and the plane run out to the core's border, so the plane
        // goes on as a conductor through the apron, where the walks to the
        // far potential end.
        {"strip on a slab over a plane",
         [](PredictionRig& r) {
             r.PaintShapes(120, 40, {},
                           {{Fr4, 0, 20, 120, 36}, {Green, 0, 36, 120, 40}, {Red, 45, 18, 75, 20}});
         },
         true},
        // Planes that reach the map's edge go on through the apron to its
        // edge: between side planes the edge hardly answers to Vo, and the
        // run must not keep an offset taken up from the prediction's apron.
        {"twinlead between side planes",
         [](PredictionRig& r) {
             r.PaintShapes(70, 24, {{Red, 26, 12, 4.3}, {Blue, 44, 12, 4.3}},
                           {{Green, 0, 0, 2, 24}, {Green, 68, 0, 70, 24}});
         },
         true, false},
        {"the panel's twinlead between side planes an inch out",
         [](PredictionRig& r) {
             TwinleadInputs in;
             in.WireSeparation = 0.2 * Inch;
             in.WireDiameter = 0.05 * Inch;
             in.SideDistance = 1 * Inch;
             in.TopDistance = in.BottomDistance = 0.05 * Inch;
             in.TotalConductorPixels = 200;
             in.AddSidePlanes = true;
             const MapOptions mapOptions{false, TwoPiMega};
             EXPECT_TRUE(BuildRoundTwinlead(mapOptions, in, r.map, r.table).Built());
         },
         true, false},
        {"twinlead between top and bottom planes",
         [](PredictionRig& r) {
             r.PaintShapes(70, 30, {{Red, 26, 15, 4.3}, {Blue, 44, 15, 4.3}},
                           {{Green, 0, 0, 70, 2}, {Green, 0, 28, 70, 30}});
         },
         true, false},
        // Two fields, each between a wire and the plane, meet only at the
        // apron's edge: Vo is found there from an edge that answers it by
        // a few millivolts a volt.
        {"a plane across the map between the wires",
         [](PredictionRig& r) {
             r.PaintShapes(70, 30, {{Red, 20, 15, 4.3}, {Blue, 50, 15, 4.3}},
                           {{Green, 34, 0, 36, 30}});
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solved cold = SolveWith(false, c.paint);
        const Solved warm = SolveWith(true, c.paint);
        EXPECT_LT(warm.Cycles, 50u);
        EXPECT_EQ(warm.Notice, !c.predicts);
        // Each run stops within 1e-4 of the grid's answer (relax_runs_test),
        // so the two agree within twice that: whatever the start, the
        // relaxation holds the same nodes fixed at the same potentials, and
        // finds the same Vo. Measured: within 3e-5 on every map here.
        EXPECT_NEAR(warm.Cpf / cold.Cpf, 1.0, 2e-4);
        if (c.predicts && c.saves) EXPECT_LT(warm.Cycles, cold.Cycles);
    }
}

TEST(PredictionFailure, AnEnclosedWireRaisesTheNoticeAndRelaxesFromZero) {
    const std::vector<std::string> art = {
        "..........................", "..........................", "...ggggggggg..............",
        "...g.......g..............", "...g.......g..............", "...g...++..g..........--..",
        "...g...++..g..........--..", "...g.......g..............", "...g.......g..............",
        "...ggggggggg..............", "..........................", "..........................",
    };
    auto run = [&](bool predict) {
        PredictionRig rig;
        rig.Paint(art);
        rig.options.SkipPrediction = !predict;
        rig.StopAfter(6);
        rig.Solve();
        EXPECT_EQ(rig.summary.Ended, CgpEnd::Stopped);
        EXPECT_TRUE(rig.summary.Figures);
        EXPECT_EQ(rig.summary.PredictionFailed, predict);
        EXPECT_EQ(rig.hook.PredictionFailures, predict ? 1 : 0);
        return rig.Cpf();
    };
    // The same cycles from the same zero start give the same capacitance.
    EXPECT_EQ(run(true), run(false));
}

TEST(PredictionFailure, StopAfterFillStopsAfterThePredictionWithTheMarksKept) {
    PredictionRig rig;
    rig.PaintDiscs(48, 30, {{Red, 14, 15, 4.3}, {Blue, 34, 15, 4.3}});
    rig.options.StopAfterFill = true;
    rig.Solve();
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Stopped);
    EXPECT_FALSE(rig.summary.Figures);
    EXPECT_EQ(rig.state.CycleCount, 0u);
    int marked = 0;
    for (std::uint8_t c : rig.g.CoreClass) marked += (c & MarkWalkPath) != 0;
    EXPECT_GT(marked, 0);
    EXPECT_TRUE(rig.state.PotentialsValid);
}

// Small random maps: conductor blobs of random classes, sometimes dielectric,
// sometimes touching the border, sometimes filling all but a thin gap.
void PaintRandomMap(PredictionRig& rig, std::mt19937& rng) {
    std::uniform_int_distribution<int> size(8, 40);
    const int w = size(rng), h = size(rng);
    const char classes[] = {'+', '-', 'g', 'f', 'p'};
    std::vector<std::string> art(static_cast<std::size_t>(h),
                                 std::string(static_cast<std::size_t>(w), '.'));
    const int kind = static_cast<int>(rng() % 4);
    if (kind == 0) {
        // All conductor but a one-pixel gap between two halves.
        const int gap = 1 + static_cast<int>(rng() % static_cast<unsigned>(w - 2));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) art[y][x] = x < gap ? '+' : (x == gap ? '.' : 'g');
    } else {
        const int blobs = 2 + static_cast<int>(rng() % 4);
        for (int b = 0; b < blobs; ++b) {
            const char c = kind == 1 && b > 0 ? 'f' : classes[rng() % 5];
            const int x0 = static_cast<int>(rng() % static_cast<unsigned>(w));
            const int y0 = static_cast<int>(rng() % static_cast<unsigned>(h));
            const int bw = 1 + static_cast<int>(rng() % 8), bh = 1 + static_cast<int>(rng() % 8);
            for (int y = y0; y < std::min(h, y0 + bh); ++y)
                for (int x = x0; x < std::min(w, x0 + bw); ++x) art[y][x] = c;
        }
        if (kind == 1) art[0][0] = '+';  // floating conductors next to one driven class
    }
    rig.Paint(art);
}

TEST(PredictionRobustness, RandomSmallMapsEndWithAPositiveCapacitanceOrARefusal) {
    std::mt19937 rng(20261216);
    int solved = 0, refused = 0;
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        PredictionRig rig;
        PaintRandomMap(rig, rng);
        rig.StopAfter(40);
        rig.hook.Unending = true;
        if (!rig.Analyse()) {
            ++refused;
            continue;
        }
        rig.SolveAnalysed();
        if (rig.summary.Figures) {
            EXPECT_TRUE(std::isfinite(rig.Figures().CValue));
            EXPECT_TRUE(std::isfinite(rig.Figures().Vo));
            for (double v : rig.g.Cvolts) ASSERT_TRUE(std::isfinite(v));
            if (rig.Figures().CValue == 0) {
                // No field at all (a floating conductor alone with one driven
                // one): the prediction is not to blame if the plain run agrees.
                PredictionRig plain;
                plain.map = rig.map;
                plain.options.SkipPrediction = true;
                plain.StopAfter(40);
                plain.hook.Unending = true;
                ASSERT_TRUE(plain.Analyse());
                plain.SolveAnalysed();
                EXPECT_EQ(plain.Figures().CValue, 0);
                ++refused;
                continue;
            }
            EXPECT_GT(rig.Figures().CValue, 0);
            ++solved;
        } else {
            // A refusal says so.
            EXPECT_EQ(rig.summary.Ended, CgpEnd::Refused);
            EXPECT_FALSE(rig.summary.Message.empty());
            ++refused;
        }
    }
    EXPECT_GT(solved, 20);
    EXPECT_EQ(solved + refused, 60);
}

TEST(PredictionRobustness, TheLargestCoreIsPredictedAndOneBeyondRefused) {
    // An open map reaches 100 pixels beyond its conductors: 2950 pixels need
    // a core of 3153 nodes, 3050 pixels one of 3249, which is refused.
    for (int width : {2950, 3050}) {
        SCOPED_TRACE(width);
        PredictionRig rig;
        rig.PaintDiscs(width, 12, {{Red, 3, 6, 2.3}, {Blue, width - 3, 6, 2.3}});
        rig.StopAfter(1);
        rig.hook.Unending = true;
        rig.Solve();
        if (width == 2950) {
            EXPECT_EQ(rig.summary.Ended, CgpEnd::Stopped);
            EXPECT_GT(rig.Figures().CValue, 0);
            EXPECT_FALSE(rig.summary.PredictionFailed);
            EXPECT_GT(rig.g.Cwid, 3100);
        } else {
            EXPECT_EQ(rig.summary.Ended, CgpEnd::Refused);
            EXPECT_FALSE(rig.summary.Figures);
            EXPECT_EQ(rig.summary.Message, "Aborted.  Usermap too large.");
            EXPECT_EQ(rig.summary.Caption, "Solving for C and Gp");
        }
    }
}

}  // namespace
}  // namespace zelko
