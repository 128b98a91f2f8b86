#include "estatic/relaxation.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "estatic/apron_setup.h"
#include "estatic/grid_placement.h"
#include "estatic/node_classes.h"
#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

// Grids of a small open map with a dielectric step, every free node at a
// random potential, classes final.
struct KernelRig : EstaticRig {
    EstaticGrids& g = state.Grids;
    RelaxSplit split;

    KernelRig() { KernelGrids(split, 12345); }
};

// The update rules written out plainly, one node at a time, from the
// definitions: the obvious reference for the kernels.
struct Reference {
    EstaticGrids& g;
    const MapGrid& map;

    double& C(int x, int y) { return g.Cvolts[x + y * g.Cwid]; }
    double& A(int x, int y) { return g.Avolts[x + y * g.Awid]; }

    static double Weighted(double e, double f, double h, double l, double up, double down,
                           double left, double right) {
        return ((e + f) * up + (h + l) * down + (e + h) * left + (f + l) * right) /
               (2 * (e + f + h + l));
    }

    void CoreNode(int x, int y) {
        const std::uint8_t c = g.CoreClass[x + y * g.Cwid];
        double mean;
        if (c & ClassUniform) {
            mean = ((C(x, y - 1) + C(x, y + 1)) + (C(x - 1, y) + C(x + 1, y))) / 4;
        } else if (c & ClassEdge) {
            const double up = CoreNeighbour(g, x, y - 1), down = CoreNeighbour(g, x, y + 1);
            const double left = CoreNeighbour(g, x - 1, y), right = CoreNeighbour(g, x + 1, y);
            if (x == 0 || y == 0 || x == g.Cwid - 1 || y == g.Chei - 1)
                mean = (up + down + left + right) / 4;
            else
                mean =
                    Weighted(CorePixelPermittivity(g, x - 1, y - 1),
                             CorePixelPermittivity(g, x, y - 1), CorePixelPermittivity(g, x - 1, y),
                             CorePixelPermittivity(g, x, y), up, down, left, right);
        } else {
            return;
        }
        C(x, y) = 1.5 * mean - 0.5 * C(x, y);
    }

    void ApronNode(int x, int y) {
        const std::uint8_t c = g.ApronClass[x + y * g.Awid];
        const double v = A(x, y);
        double mean;
        if (c & ClassUniform) {
            mean = ((A(x, y - 1) + A(x, y + 1)) + (A(x - 1, y) + A(x + 1, y))) / 4;
        } else if (c & ClassEdge) {
            const double ex = g.EdgeFactor[x], ey = g.EdgeFactor[y];
            const bool outer = x == 0 || y == 0 || x == g.Awid - 1 || y == g.Ahei - 1;
            const double up = y == 0 ? v * ex : ApronNeighbour(g, x, y - 1);
            const double down = y == g.Ahei - 1 ? v * ex : ApronNeighbour(g, x, y + 1);
            const double left = x == 0 ? v * ey : ApronNeighbour(g, x - 1, y);
            const double right = x == g.Awid - 1 ? v * ey : ApronNeighbour(g, x + 1, y);
            if (outer)
                mean = (up + down + left + right) / 4;
            else
                mean = Weighted(ApronCellPermittivity(g, map, x - 1, y - 1),
                                ApronCellPermittivity(g, map, x, y - 1),
                                ApronCellPermittivity(g, map, x - 1, y),
                                ApronCellPermittivity(g, map, x, y), up, down, left, right);
        } else {
            return;
        }
        A(x, y) = 1.5 * mean - 0.5 * v;
    }

    // Passes 1 to 8 in the order of the table.
    void Sweep() {
        for (int x = g.Cwid - 1; x >= 0; --x)
            for (int y = g.Chei - 1; y >= 0; --y) CoreNode(x, y);
        for (int x = g.Awid - 1; x >= 0; --x)
            for (int y = 0; y < g.Ahei; ++y) ApronNode(x, y);
        for (int y = g.Chei - 1; y >= 0; --y)
            for (int x = g.Cwid - 1; x >= 0; --x) CoreNode(x, y);
        for (int y = g.Ahei - 1; y >= 0; --y)
            for (int x = 0; x < g.Awid; ++x) ApronNode(x, y);
        for (int x = 0; x < g.Cwid; ++x)
            for (int y = 0; y < g.Chei; ++y) CoreNode(x, y);
        for (int x = 0; x < g.Awid; ++x)
            for (int y = g.Ahei - 1; y >= 0; --y) ApronNode(x, y);
        for (int y = 0; y < g.Chei; ++y)
            for (int x = 0; x < g.Cwid; ++x) CoreNode(x, y);
        for (int y = 0; y < g.Ahei; ++y)
            for (int x = g.Awid - 1; x >= 0; --x) ApronNode(x, y);
    }
};

TEST(Relaxation, OneSlotCycleIsTheEightPassSweepOfTheUpdateRules) {
    KernelRig fast;
    KernelRig slow;
    ASSERT_TRUE(fast.g.ApronOn);
    int edgeNodes = 0;
    for (std::uint8_t c : fast.g.CoreClass) edgeNodes += (c & ClassEdge) != 0;
    ASSERT_GT(edgeNodes, 100);  // the step and the core border take the weighted path
    ComputeSplit(fast.split, fast.g, 1);
    Reference reference{slow.g, slow.map};
    for (int cycle = 0; cycle < 3; ++cycle) {
        RelaxCycle(fast.g, fast.split, fast.map, 1);
        reference.Sweep();
    }
    // The kernels relax several lines at once as a wavefront; node for node
    // they do the same arithmetic in an order that sees the same values, so
    // the potentials agree to the last bit.
    EXPECT_EQ(fast.g.Cvolts, slow.g.Cvolts);
    EXPECT_EQ(fast.g.Avolts, slow.g.Avolts);
}

TEST(Relaxation, NodesThatAreNotFreeNeverChange) {
    KernelRig rig;
    const std::vector<double> before = rig.g.Cvolts;
    const std::vector<double> apronBefore = rig.g.Avolts;
    ComputeSplit(rig.split, rig.g, 1);
    RelaxCycle(rig.g, rig.split, rig.map, 1);
    int changedFree = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (rig.g.CoreClass[i] & ClassFree)
            changedFree += rig.g.Cvolts[i] != before[i];
        else
            EXPECT_EQ(rig.g.Cvolts[i], before[i]);
    }
    for (std::size_t i = 0; i < apronBefore.size(); ++i)
        if (!(rig.g.ApronClass[i] & ClassFree)) EXPECT_EQ(rig.g.Avolts[i], apronBefore[i]);
    EXPECT_GT(changedFree, 0);

    // A core without any free node: a cycle visits every line and changes nothing.
    for (std::uint8_t& c : rig.g.CoreClass) c = c & ClassFree ? ClassConductor : c;
    rig.g.ApronOn = false;
    SetRelaxWindowToCoreGrid(rig.split, rig.g);
    BuildLineWeights(rig.split, rig.g);
    ComputeSplit(rig.split, rig.g, 1);
    const std::vector<double> fixed = rig.g.Cvolts;
    RelaxCycle(rig.g, rig.split, rig.map, 1);
    EXPECT_EQ(rig.g.Cvolts, fixed);
}

TEST(Relaxation, TheCoreReadsTheApronBilinearlyBeyondItsBorder) {
    KernelRig rig;
    EstaticGrids& g = rig.g;
    // A potential linear in the apron's coordinates is interpolated exactly.
    for (int y = 0; y < g.Ahei; ++y)
        for (int x = 0; x < g.Awid; ++x) g.Avolts[x + y * g.Awid] = 0.01 * x - 0.003 * y;
    auto linear = [&](int cx, int cy) {
        return 0.01 * (cx + g.CtoAX) / 8.0 - 0.003 * (cy + g.CtoAY) / 8.0;
    };
    for (auto [x, y] : {std::pair{-1, 5}, {-3, -2}, {g.Cwid, 7}, {4, g.Chei + 2}, {-8, 0}})
        EXPECT_NEAR(CoreNeighbour(g, x, y), linear(x, y), 1e-12) << x << "," << y;
    EXPECT_EQ(CoreNeighbour(g, 3, 4), g.Cvolts[3 + 4 * g.Cwid]);
}

TEST(Relaxation, AnApronCornerNodeUsesItsOwnPotentialBeyondTheEdge) {
    KernelRig rig;
    EstaticGrids& g = rig.g;
    ASSERT_EQ(rig.ApronCls(0, 0), ClassEdge);
    g.Avolts[0] = 0.4;
    g.Avolts[1] = 0.2;       // right
    g.Avolts[g.Awid] = 0.1;  // below
    const double corner = 0.4 * g.EdgeFactor[0];
    EXPECT_NEAR(g.EdgeFactor[0], 0.994, 1e-12);
    const double mean = (corner + 0.1 + corner + 0.2) / 4;
    EXPECT_DOUBLE_EQ(ApronEdgeUpdate(g, rig.map, 0, 0), 1.5 * mean - 0.5 * 0.4);
}

TEST(Relaxation, ANodeBetweenDielectricsWeighsItsNeighboursByPermittivity) {
    KernelRig rig;
    EstaticGrids& g = rig.g;
    // Map pixel (15, 7) is vacuum, (15, 8) polyethylene: node (16, 8) has
    // vacuum above and polyethylene below.
    const int x = 16 + g.UtoCX, y = 8 + g.UtoCY;
    ASSERT_EQ(rig.CoreCls(x, y), ClassEdge);
    const double eps = rig.PermittivityOf(Magenta);
    double& up = g.Cvolts[x + (y - 1) * g.Cwid];
    double& down = g.Cvolts[x + (y + 1) * g.Cwid];
    double& left = g.Cvolts[x - 1 + y * g.Cwid];
    double& right = g.Cvolts[x + 1 + y * g.Cwid];
    double& self = g.Cvolts[x + y * g.Cwid];
    up = 1.0, down = 0.0, left = 0.5, right = 0.5, self = 0.3;
    // Flux continuity: (1 + 1) up + (eps + eps) down + (1 + eps) (left + right), over 2 (2 + 2
    // eps).
    const double mean = (2 * 1.0 + 2 * eps * 0.0 + (1 + eps) * 1.0) / (2 * (2 + 2 * eps));
    EXPECT_DOUBLE_EQ(CoreEdgeUpdate(g, x, y), 1.5 * mean - 0.5 * 0.3);
}

}  // namespace
}  // namespace zelko
