#include "estatic/energy.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "estatic/apron_setup.h"
#include "estatic/conductor_potentials.h"
#include "estatic/grid_placement.h"
#include "estatic/node_classes.h"
#include "estatic/surfaces.h"
#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

// Grids built from a painted map, as the solve builds them before relaxing.
struct PreparedRig : EstaticRig {
    EstaticGrids& g = state.Grids;

    void Prepare(const std::vector<std::string>& art) {
        Paint(art);
        ASSERT_TRUE(Analyse());
        LoadPaletteTables(g, map);
        FillEdgeFactor(g);
        ASSERT_TRUE(PlaceGrids(g, map, regions));
        BuildCoreClasses(g, map, regions.OpenField, hook);
        BuildApron(g, map);
        BuildSurfaces(state.Surfaces, g, map);
        FinishClasses(g);
    }
    double& V(int ux, int uy) { return g.Cvolts[ux + g.UtoCX + (uy + g.UtoCY) * g.Cwid]; }
};

// A parallel-plate capacitor: +1 V plate on the left, ground on the right,
// `gap` pixels of dielectric `d` between them, all inside a ground box so
// the field region is closed.
std::vector<std::string> PlateArt(int gap, int height, char d) {
    std::vector<std::string> art;
    const int width = gap + 4;
    art.push_back(std::string(width, 'g'));
    for (int y = 0; y < height; ++y) art.push_back("g+" + std::string(gap, d) + "gg");
    art.push_back(std::string(width, 'g'));
    return art;
}

TEST(EnergySum, AUniformFieldGivesTheParallelPlateCapacitance) {
    // With the potential falling linearly across the gap, the energy terms
    // are those of a plate capacitor of width h and gap w (in pixels):
    // C = eps0 eps_r h / w, G = omega C tan(delta). The potentials are set on
    // every corner of the dielectric pixels, conductor corners included, so
    // that the field is exactly uniform.
    const int gap = 12, height = 7;
    PreparedRig rig;
    rig.options.FrequencyMHz = 50;
    rig.Prepare(PlateArt(gap, height, 'r'));
    ASSERT_FALSE(rig.state.Grids.ApronOn);
    // The free nodes lie between x = 2 (plate) and x = 2 + gap (ground).
    for (int uy = 1; uy <= height + 1; ++uy)
        for (int ux = 2; ux <= 2 + gap; ++ux) rig.V(ux, uy) = 1.0 - double(ux - 2) / gap;
    const CapacitanceTerms t = EnergySum(rig.g, rig.map, 50);
    const double eps = rig.PermittivityOf(Fr4);
    const double tanD = rig.map.Materials[rig.PaletteOf(Fr4)].TanDelta;
    EXPECT_NEAR(t.CValue, Eps0 * eps * height / gap, 1e-12 * t.CValue);
    EXPECT_NEAR(t.GValue, 2 * Pi * 50e6 * t.CValue * tanD, 1e-9 * t.GValue);
}

TEST(EnergySum, RowsSharedInAnyWayAddUpToTheSameTerms) {
    // An open map (core and apron rows) with a dielectric, every free node
    // at a random potential.
    PreparedRig rig;
    std::vector<std::string> art(20, std::string(30, '.'));
    for (int y = 6; y < 14; ++y)
        for (int x = 6; x < 24; ++x) art[y][x] = 'r';
    art[10][9] = '+';
    art[10][20] = '-';
    rig.Prepare(art);
    EstaticGrids& g = rig.g;
    ASSERT_TRUE(g.ApronOn);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (std::size_t i = 0; i < g.Cvolts.size(); ++i)
        if (g.CoreClass[i] & ClassFree) g.Cvolts[i] = uniform(random);
    for (std::size_t i = 0; i < g.Avolts.size(); ++i)
        if (g.ApronClass[i] & ClassFree) g.Avolts[i] = uniform(random);
    const CapacitanceTerms whole = EnergySum(g, rig.map, 50);
    ASSERT_GT(whole.CValue, 0);
    ASSERT_GT(whole.GValue, 0);
    const int count = EnergyRowCount(g);
    ASSERT_GT(count, g.Chei - 1);  // apron rows counted after the core's
    // Cuts of the rows among slots: one share, uneven shares, one row at a
    // time from the last.
    const std::vector<std::vector<int>> cuts = {{0, count}, {0, 1, count / 3, count - 2, count}};
    for (const std::vector<int>& cut : cuts) {
        EnergyRows rows;
        rows.Energy.assign(static_cast<std::size_t>(count), -1.0);
        rows.Loss.assign(static_cast<std::size_t>(count), -1.0);
        for (std::size_t k = cut.size() - 1; k > 0; --k)
            SumEnergyRows(g, rig.map, cut[k - 1], cut[k], rows);
        const CapacitanceTerms shared = TermsOfRows(g, rig.map, rows, 50);
        EXPECT_EQ(shared.CValue, whole.CValue);
        EXPECT_EQ(shared.GValue, whole.GValue);
    }
    EnergyRows rows;
    rows.Energy.assign(static_cast<std::size_t>(count), -1.0);
    rows.Loss.assign(static_cast<std::size_t>(count), -1.0);
    for (int r = count - 1; r >= 0; --r) SumEnergyRows(g, rig.map, r, r + 1, rows);
    EXPECT_EQ(TermsOfRows(g, rig.map, rows, 50).CValue, whole.CValue);
}

TEST(EnergySum, APairTwoVoltsApartCountsAQuarter) {
    // The same energy between a +1 V and a -1 V plate is four times the
    // energy of a 1 V capacitor of the same shape, so C comes out the same.
    const int gap = 10, height = 5;
    PreparedRig ground;
    ground.Prepare(PlateArt(gap, height, '.'));
    PreparedRig pair;
    std::vector<std::string> art = PlateArt(gap, height, '.');
    for (int y = 1; y <= height; ++y) art[y][gap + 2] = '-';
    pair.Prepare(art);
    for (int uy = 1; uy <= height + 1; ++uy)
        for (int ux = 2; ux <= 2 + gap; ++ux) {
            ground.V(ux, uy) = 1.0 - double(ux - 2) / gap;
            pair.V(ux, uy) = 1.0 - 2.0 * (ux - 2) / gap;
        }
    const double c1 = EnergySum(ground.g, ground.map, 1).CValue;
    const double c2 = EnergySum(pair.g, pair.map, 1).CValue;
    EXPECT_NEAR(c2, c1, 1e-12 * c1);
    EXPECT_NEAR(c1, Eps0 * height / gap, 1e-12 * c1);
}

TEST(FloatUpdate, AFloatingConductorMovesTowardsTheMeanAroundIt) {
    PreparedRig rig;
    rig.Prepare({
        "..........",
        ".+..f...-.",
        "..........",
    });
    const int p = rig.PaletteOf(Cyan);
    ASSERT_GT(rig.state.Surfaces.SurfFloat, 0);
    // Every free end of the floating pixel's surfaces at 0.3 V.
    for (const SurfaceRecord& s : rig.state.Surfaces.Surfaces)
        if (s.sM == p) rig.g.Cvolts[s.insX + s.insY * rig.g.Cwid] = 0.3;
    rig.map.FloatV[p] = 0.6;
    FloatUpdate(rig.g, rig.state.Surfaces, rig.map);
    EXPECT_NEAR(rig.map.FloatV[p], 1.5 * 0.3 - 0.5 * 0.6, 1e-15);
    for (auto [x, y] : {std::pair{4, 1}, {5, 1}, {4, 2}, {5, 2}})
        EXPECT_DOUBLE_EQ(rig.V(x, y), rig.map.FloatV[p]);
    // The driven conductors are left alone.
    EXPECT_EQ(rig.V(1, 1), 1.0);
    EXPECT_EQ(rig.V(9, 2), -1.0);
}

TEST(VoUpdate, TheOffsetFollowsTheFarPotentialWithinItsLimits) {
    struct Case {
        const char* name;
        double edge;  // potential of every free apron node
        bool solveVo;
        bool holdVo;
        double expectVo;
    };
    const Case cases[] = {
        {"small far potential", 0.01, true, false, -0.019},
        {"large far potential", 5.0, true, false, -0.999},
        {"negative far potential", -3.0, true, false, 0.999},
        {"Vo zero", 0.3, false, false, 0.0},
        {"held by the switch", 0.3, true, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedRig rig;
        rig.Prepare({
            "............",
            "..+......-..",
            "............",
            "....g.......",
            ".....g......",
        });
        EstaticGrids& g = rig.g;
        ASSERT_TRUE(g.ApronOn);
        for (std::size_t i = 0; i < g.Avolts.size(); ++i)
            if (g.ApronClass[i] & ClassFree) g.Avolts[i] = c.edge;
        const LargeArray<double> core = g.Cvolts;
        double vo = 0;
        WorkerPool pool(2);
        VoUpdate(pool, g, rig.state.Surfaces, OffsetControl{c.solveVo, c.holdVo}, vo,
                 rig.state.Edge);
        EXPECT_NEAR(vo, c.expectVo, 1e-12);
        if (c.solveVo) {
            EXPECT_NEAR(rig.state.Edge.EdgeMeanV, c.edge, 1e-12);
        }
        // Free nodes and the driven conductors move by Vo; ground stays.
        EXPECT_DOUBLE_EQ(rig.V(2, 1), 1.0 + vo);
        EXPECT_DOUBLE_EQ(rig.V(9, 2), -1.0 + vo);
        EXPECT_EQ(rig.V(4, 3), 0.0);
        const int free = 6 + g.UtoCX + (1 + g.UtoCY) * g.Cwid;
        EXPECT_DOUBLE_EQ(g.Cvolts[free], core[free] + vo);
    }
}

// With the field of a volt of Vo measured (a map with ground), Vo takes
// Newton's step on the edge's answer, each node moves by the step times
// that field, and an edge that hardly answers leaves Vo alone.
TEST(VoUpdate, AMeasuredFieldGivesNewtonsStepAndShapesTheShift) {
    struct Case {
        const char* name;
        double response;
        double expectVo;
    };
    const Case cases[] = {
        {"an edge that answers", 0.02, -0.5},  // edge 0.01 V / 0.02
        {"an edge behind planes", 0.5 * MinOffsetResponse, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedRig rig;
        rig.Prepare(
            {"............", "..+......-..", "............", "....g.......", ".....g......"});
        EstaticGrids& g = rig.g;
        for (std::size_t i = 0; i < g.Avolts.size(); ++i)
            if (g.ApronClass[i] & ClassFree) g.Avolts[i] = 0.01;
        OffsetField field;
        field.Core.assign(g.Cvolts.size(), 0.25);
        field.Apron.assign(g.Avolts.size(), 0.25);
        field.Response = c.response;
        for (std::size_t i = 0; i < g.Cvolts.size(); ++i)
            if (g.CoreClass[i] & ClassConductor) field.Core[i] = g.Cvolts[i] == 0 ? 0.0 : 1.0;
        const LargeArray<double> core = g.Cvolts;
        double vo = 0;
        WorkerPool pool(2);
        VoUpdate(pool, g, rig.state.Surfaces, OffsetControl{true, false, &field}, vo,
                 rig.state.Edge);
        EXPECT_NEAR(vo, c.expectVo, 1e-12);
        EXPECT_DOUBLE_EQ(rig.V(2, 1), 1.0 + vo);
        EXPECT_DOUBLE_EQ(rig.V(9, 2), -1.0 + vo);
        EXPECT_EQ(rig.V(4, 3), 0.0);
        const int free = 6 + g.UtoCX + (1 + g.UtoCY) * g.Cwid;
        EXPECT_DOUBLE_EQ(g.Cvolts[free], core[free] + 0.25 * vo);
    }
}

TEST(ChargeImbalance, IsZeroWithoutApronAndTheEdgeFluxWithIt) {
    PreparedRig closed;
    closed.Prepare(PlateArt(6, 4, '.'));
    EXPECT_EQ(ChargeImbalance(closed.g, closed.state.Edge, 1e-11), 0.0);

    PreparedRig open;
    open.Prepare({"......", ".+..-.", "......"});
    EstaticGrids& g = open.g;
    ASSERT_TRUE(g.ApronOn);
    // Edge nodes at 0.02 V, everything inside at 0.01 V: the flux is the
    // number of edge pairs times 0.01.
    for (std::size_t i = 0; i < g.Avolts.size(); ++i)
        if (g.ApronClass[i] & ClassFree) g.Avolts[i] = 0.01;
    for (int k = 0; k < g.Awid; ++k) {
        g.Avolts[k] = g.Avolts[k + (g.Ahei - 1) * g.Awid] = 0.02;
        g.Avolts[k * g.Awid] = g.Avolts[g.Awid - 1 + k * g.Awid] = 0.02;
    }
    EdgeStatistics edge;
    const int pairs = EdgeStats(g, edge);
    EXPECT_EQ(pairs, 4 * 400);
    EXPECT_NEAR(edge.EdgeMeanV, 0.02, 1e-12);
    // Corner nodes are paired with edge nodes along the other side.
    EXPECT_NEAR(edge.EdgeFlux, (4 * 400 - 8) * 0.01, 1e-9);
    EXPECT_NEAR(ChargeImbalance(g, open.state.Edge, 2e-11), edge.EdgeFlux * 4.6e-10 / 2e-11, 1e-12);
}

}  // namespace
}  // namespace zelko
