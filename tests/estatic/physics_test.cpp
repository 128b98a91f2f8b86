// The solver against exact results of transmission-line theory, at small
// sizes (a few hundred conductor pixels) so that the whole set runs in
// seconds.
//
// Two errors add up in these figures. The map draws round conductors with
// square pixels, and the solver's nodes sit on pixel corners: every
// conductor node of a staircase outline counts as conductor, so conductors
// come out a fraction of a pixel fatter and gaps thinner, and C comes out
// high. That error falls in proportion to the pixel size. Second, a run
// stops once C is estimated to lie within 0.003 % of the grid's own answer
// (convergence.h): a share far below the first.
#include <gtest/gtest.h>

#include <cmath>

#include "estatic/conductor_potentials.h"
#include "estatic/energy.h"
#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

double ErrorOf(double value, double exact) {
    return value / exact - 1;
}

TEST(Physics, CoaxialLineMatchesTheLogarithmicFormulaAndImprovesWithResolution) {
    // D/d = 2 in vacuum and in polyethylene. The run stops within 0.003 % of
    // the grid's own limit, so what is left is the staircase error, which at
    // 300 conductor pixels (a centre conductor 14 pixels across) was measured
    // at +4.7 %, and at 1000 pixels at +2.3 %: first order in the pixel size.
    struct Case {
        const char* name;
        bool air;
        std::uint32_t dielectric;
    };
    for (const Case& c : {Case{"vacuum", true, Black}, Case{"polyethylene", false, Magenta}}) {
        SCOPED_TRACE(c.name);
        double error[2] = {};
        int k = 0;
        for (int pixels : {300, 1000}) {
            EstaticRig rig;
            rig.Coax(0.2, 0.4, 0.45, pixels, c.air);
            rig.Solve();
            const double exact = CoaxPf(0.4 / 0.2, rig.PermittivityOf(c.dielectric));
            error[k++] = ErrorOf(rig.Cpf(), exact);
            EXPECT_FALSE(rig.state.Grids.ApronOn);
            EXPECT_EQ(rig.Figures().QDif, 0);
        }
        EXPECT_GT(error[0], 0);  // fatter conductors, thinner gap
        EXPECT_LT(error[0], 0.055);
        EXPECT_GT(error[1], 0);
        EXPECT_LT(error[1], 0.028);
        // 1000 pixels make the conductors 1.8 times as many pixels across.
        EXPECT_LT(error[1], 0.6 * error[0]);
    }
}

TEST(Physics, TwinLineInOpenSpaceMatchesTheAcoshFormula) {
    // Two wires of 300 conductor pixels (14 pixels across) in open space.
    // Measured: the grid's limit lies +0.35 % (s/d = 2) and +0.20 % (s/d = 4)
    // from the exact value, and a run stopped by the convergence test
    // within 0.001 % of that. 0.7 % bounds both with room to spare.
    for (double sOverD : {2.0, 4.0}) {
        SCOPED_TRACE(sOverD);
        EstaticRig rig(1);
        rig.Twin(0.05 * sOverD, 0.05, 300);
        rig.Solve();
        ASSERT_EQ(rig.summary.Ended, CgpEnd::Converged);
        EXPECT_TRUE(rig.state.Grids.ApronOn);
        const double error = ErrorOf(rig.Cpf(), TwinPf(sOverD));
        EXPECT_GT(error, 0);
        EXPECT_LT(error, 0.007);
        // A balanced pair: the far potential and the offset stay near zero,
        // and little flux leaves through the apron's edge. The field
        // prediction integrates from the minus wire out to the apron's edge
        // and leaves Vo off by its discretisation error (+0.0029 at s/d = 2
        // with 300 pixels, +0.0007 with 1200), which relaxation corrects only
        // slowly: this far-field mode is the slowest of all.
        EXPECT_LT(std::fabs(rig.Figures().Vo), 5e-3);
        EXPECT_NE(rig.Figures().QDif, 0);
        EXPECT_LT(std::fabs(rig.Figures().QDif), 0.5);
    }
}

// An open line's C must not drift as its map is drawn finer. The apron
// reaches a fixed 1600 pixels from the centre, so a finer map brings its
// edge nearer the line in the line's own measure; the far field fitted
// beyond the edge (relax/far_field.h) carries the field on past it. The
// twin of 1 mm wires 2 mm apart, drawn as the batch face draws it (wires
// restricted to the skin depth at 1 MHz, 992, 4056 and 15784 conductor
// pixels), measured -0.32 %, -0.09 % and -0.06 %; with the soft edge alone
// -0.34 %, -0.16 % and -0.34 %, and -1.11 % at 64000 pixels.
TEST(Physics, AnOpenTwinGetsNearerTheAcoshFormulaAsItsMapGetsFiner) {
    double previous = 1;
    for (int pixels : {1000, 4000, 16000}) {
        SCOPED_TRACE(pixels);
        EstaticRig rig(2);
        TwinleadInputs in;
        in.WireSeparation = 2e-3;
        in.WireDiameter = 1e-3;
        in.SideDistance = 0.2 * Inch;
        in.TopDistance = 0.05 * Inch;
        in.BottomDistance = 0.05 * Inch;
        in.TotalConductorPixels = pixels;
        const MapOptions restricted{true, TwoPiMega};
        ASSERT_TRUE(BuildRoundTwinlead(restricted, in, rig.map, rig.table).Built());
        rig.Solve();
        ASSERT_EQ(rig.summary.Ended, CgpEnd::Converged);
        ASSERT_TRUE(rig.state.Grids.Far.On);
        const double error = std::fabs(ErrorOf(rig.Cpf(), TwinPf(2.0)));
        EXPECT_LT(error, previous);
        if (pixels > 1000) {
            EXPECT_LT(error, 1e-3);
        }
        previous = error;
    }
}

TEST(Physics, AHomogeneousLossyDielectricGivesOmegaCTanDelta) {
    // Every field-carrying pixel has the same loss tangent, so the loss sum
    // is the energy sum times tan(delta): Gp = omega C tan(delta) exactly.
    EstaticRig rig;
    rig.options.FrequencyMHz = 100;
    rig.Coax(0.2, 0.4, 0.45, 300, false);
    rig.Solve();
    const double tanD = rig.map.Materials[rig.PaletteOf(Magenta)].TanDelta;
    ASSERT_GT(tanD, 0);
    const double omega = 2 * Pi * 100e6;
    EXPECT_NEAR(rig.Figures().GValue / (omega * rig.Figures().CValue * tanD), 1.0, 1e-12);

    EstaticRig vacuum;
    vacuum.Coax(0.2, 0.4, 0.45, 300, true);
    vacuum.Solve();
    EXPECT_EQ(vacuum.Figures().GValue, 0);
}

// The vacuum option takes every insulator as vacuum: a coax filled with
// polyethylene then solves to the C of the same coax drawn in air, and the
// filled line's C is 2.26 times that, the filling's permittivity, on any grid
// (the field fills the dielectric, so both solves share every error).
TEST(Physics, TheVacuumOptionSolvesTheConductorsAlone) {
    EstaticRig filled, inVacuum, air;
    filled.Coax(0.2, 0.4, 0.45, 300, false);
    inVacuum.Coax(0.2, 0.4, 0.45, 300, false);
    inVacuum.options.Vacuum = true;
    air.Coax(0.2, 0.4, 0.45, 300, true);
    for (EstaticRig* rig : {&filled, &inVacuum, &air}) {
        rig->Solve();
        ASSERT_EQ(rig->summary.Ended, CgpEnd::Converged);
    }
    const double eps = filled.PermittivityOf(Magenta);
    ASSERT_NEAR(eps, 2.26, 1e-6);
    // Both stop within 1e-4 of the grid's answer (the stop's aim).
    EXPECT_NEAR(inVacuum.Cpf() / air.Cpf(), 1.0, 2e-4);
    EXPECT_NEAR(filled.Cpf() / inVacuum.Cpf(), eps, 2e-4 * eps);
    EXPECT_EQ(inVacuum.Figures().GValue, 0);
}

// The share of the +1 V charge whose field ends on the far boundary: none for
// a closed coax, next to none for a balanced pair. For a +1 V wire beside a
// 0 V wire (radius a, centres d apart) inside a 0 V boundary of radius R, the
// charges of the two wires give share = 1 + q0 / q1 = ln(d / a) / ln(R / a).
// The apron's square edge, 3200 pixels across, lies at least R = 1600 pixels
// from the pair: with d = 40 and a = 6.5 pixels the share is at most 0.335.
// The edge is held near, not at, 0 V, which moves the boundary out; measured:
// 0.285, an R of about 3800 pixels. 0.25 (R = 10^4) bounds it from below.
TEST(Physics, TheShareOfTheFieldThatEndsOnTheFarBoundary) {
    EstaticRig coax;
    coax.Coax(0.2, 0.4, 0.45, 300);
    EstaticRig pair;
    pair.Twin(0.1, 0.05, 300);
    EstaticRig beside;
    beside.PaintDiscs(200, 120, {{Red, 80, 60, 6.5}, {Green, 120, 60, 6.5}});
    struct Case {
        EstaticRig* Rig;
        double Low, High;
    };
    for (const Case& c :
         {Case{&coax, 0, 0}, Case{&pair, -0.01, 0.01}, Case{&beside, 0.25, 0.335}}) {
        c.Rig->Solve();
        ASSERT_EQ(c.Rig->summary.Ended, CgpEnd::Converged);
        const double share = c.Rig->Figures().FarReturn;
        EXPECT_GE(share, c.Low);
        EXPECT_LE(share, c.High);
    }
}

// Three wires in a row in open space, 13 pixels across and 40 apart: +1 V
// on the left, a floating wire at `floatX`, -1 V on the right.
void PaintThreeWires(EstaticRig& rig, int floatX) {
    rig.PaintDiscs(200, 120, {{Red, 60, 60, 6.5}, {Cyan, floatX, 60, 6.5}, {Blue, 140, 60, 6.5}});
}

TEST(Physics, AFloatingWireMidwaySettlesAtZero) {
    EstaticRig rig(2);
    PaintThreeWires(rig, 100);
    ASSERT_TRUE(rig.Analyse());
    // Start it well away from the answer, as a poor prediction might.
    const int p = rig.PaletteOf(Cyan);
    rig.map.FloatV[p] = 0.6;
    rig.StopAfter(300);
    rig.hook.Unending = true;
    // Every cycle's value is shown with the wire's potential as it stands.
    double shownFloat = rig.map.FloatV[p];
    rig.hook.OnProgress = [&](const CgpProgress& progress) { shownFloat = progress.Map.FloatV[p]; };
    rig.SolveAnalysed();
    ASSERT_TRUE(rig.summary.Figures);
    EXPECT_NEAR(rig.map.FloatV[p], 0.0, 0.005);
    EXPECT_EQ(shownFloat, rig.map.FloatV[p]);
}

TEST(Physics, AFloatingWireNearerThePositiveWireFloatsPositive) {
    EstaticRig rig(2);
    PaintThreeWires(rig, 85);
    rig.SolveCycles(300);
    const double v = rig.map.FloatV[rig.PaletteOf(Cyan)];
    EXPECT_GT(v, 0.1);
    EXPECT_LT(v, 0.9);
    // Its conductor nodes carry the floating potential, moved only by the
    // last small step of Vo.
    const EstaticGrids& g = rig.state.Grids;
    EXPECT_NEAR(rig.CoreV(85 + g.UtoCX, 60 + g.UtoCY), v, 1e-4);
}

TEST(Physics, AnUnbalancedPairCentresItsFarPotentialWithVo) {
    // A thick +1 V wire and a thin -1 V wire without ground: left alone, the
    // far potential rises above zero as the field spreads into the apron.
    // With Vo solved both conductors move down together and the apron's
    // edge stays at zero; "Vo zero" holds Vo at 0 and lets the edge rise.
    // What counts here is the direction of Vo and of the edge, not the
    // final offset.
    double edgeMean[2] = {};
    for (bool voZero : {false, true}) {
        SCOPED_TRACE(voZero);
        EstaticRig rig(2);
        rig.PaintDiscs(160, 100, {{Red, 50, 50, 14}, {Blue, 110, 50, 1.5}});
        rig.options.VoZero = voZero;
        rig.SolveCycles(500);
        EXPECT_EQ(rig.state.SolveVo, !voZero);
        if (voZero)
            EXPECT_EQ(rig.Figures().Vo, 0.0);
        else
            EXPECT_LT(rig.Figures().Vo, -1e-4);
        EdgeStatistics edge;
        EdgeStats(rig.state.Grids, edge);
        edgeMean[voZero] = edge.EdgeMeanV;
    }
    EXPECT_GT(edgeMean[1], 2e-4);
    EXPECT_LT(std::fabs(edgeMean[0]), 0.05 * edgeMean[1]);
}

}  // namespace
}  // namespace zelko
