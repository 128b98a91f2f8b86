// The node equations the relaxation solves (flux_operator.h), against the
// update rules written out plainly from their definitions, and one whole
// cycle's respect for the nodes that are not free.
#include <gtest/gtest.h>

#include <vector>

#include "core/worker_pool.h"
#include "estatic/relax/flux_operator.h"
#include "estatic/relax/multigrid_cycle.h"
#include "estatic/relax/red_black.h"
#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

// Grids of a small open map with a dielectric slab reaching the core's
// border, every free node at a random potential, classes final.
struct KernelRig : EstaticRig {
    EstaticGrids& g = state.Grids;

    KernelRig() { KernelGrids(12345); }
};

// The means written out plainly, one node at a time: the obvious reference
// for the kernels. e, f, h, l are the permittivities of the pixels up-left,
// up-right, down-left and down-right of the node; each neighbour weighs the
// two pixels beside the link to it. The rule is the same on every border:
// pixels beyond the core repeat the nearest core pixel, cells beyond the
// apron the nearest apron cell.
struct Reference {
    const EstaticGrids& g;
    const MapGrid& map;

    static double Weighted(double e, double f, double h, double l, double up, double down,
                           double left, double right) {
        return ((e + f) * up + (h + l) * down + (e + h) * left + (f + l) * right) /
               (2 * (e + f + h + l));
    }

    double CoreMean(int x, int y) const {
        const double up = CoreNeighbour(g, x, y - 1), down = CoreNeighbour(g, x, y + 1);
        const double left = CoreNeighbour(g, x - 1, y), right = CoreNeighbour(g, x + 1, y);
        return Weighted(CorePixelPermittivity(g, x - 1, y - 1), CorePixelPermittivity(g, x, y - 1),
                        CorePixelPermittivity(g, x - 1, y), CorePixelPermittivity(g, x, y), up,
                        down, left, right);
    }

    // Beyond the outer edge a neighbour is the node's own potential times the
    // edge factor at its place along the edge.
    double ApronMean(int x, int y) const {
        const double v = g.Avolts[x + y * g.Awid];
        const double ex = g.EdgeFactor[x], ey = g.EdgeFactor[y];
        const double up = y == 0 ? v * ex : ApronNeighbour(g, x, y - 1);
        const double down = y == g.Ahei - 1 ? v * ex : ApronNeighbour(g, x, y + 1);
        const double left = x == 0 ? v * ey : ApronNeighbour(g, x - 1, y);
        const double right = x == g.Awid - 1 ? v * ey : ApronNeighbour(g, x + 1, y);
        return Weighted(ApronCellPermittivity(g, map, x - 1, y - 1),
                        ApronCellPermittivity(g, map, x, y - 1),
                        ApronCellPermittivity(g, map, x - 1, y),
                        ApronCellPermittivity(g, map, x, y), up, down, left, right);
    }
};

bool OnBorder(int x, int y, int width, int height) {
    return x == 0 || y == 0 || x == width - 1 || y == height - 1;
}

TEST(Relaxation, EveryEdgeMeanIsTheMeanWrittenOut) {
    KernelRig rig;
    const EstaticGrids& g = rig.g;
    ASSERT_TRUE(g.ApronOn);
    const Reference reference{g, rig.map};
    // The kinds of class-2 node the fixture must hold for the check to mean
    // anything: on a dielectric step inside the core, on the core's border,
    // and on the border where the slab's faces meet it.
    int step = 0, border = 0, stepOnBorder = 0;
    for (int y = 0; y < g.Chei; ++y)
        for (int x = 0; x < g.Cwid; ++x) {
            if (!(rig.CoreCls(x, y) & ClassEdge)) continue;
            const bool onBorder = OnBorder(x, y, g.Cwid, g.Chei);
            const bool onStep = !CoreNodeUniform(g, x, y);
            step += onStep && !onBorder;
            border += onBorder;
            stepOnBorder += onStep && onBorder;
            ASSERT_NEAR(CoreEdgeMean(g, x, y), reference.CoreMean(x, y), 1e-14)
                << "core node " << x << ", " << y;
        }
    EXPECT_GT(step, 50);
    EXPECT_GT(border, 100);
    EXPECT_GE(stepOnBorder, 4);
    int apronNodes = 0, outerEdge = 0;
    for (int y = 0; y < g.Ahei; ++y)
        for (int x = 0; x < g.Awid; ++x) {
            if (!(rig.ApronCls(x, y) & ClassEdge)) continue;
            ++apronNodes;
            outerEdge += OnBorder(x, y, g.Awid, g.Ahei);
            ASSERT_NEAR(ApronEdgeMean(g, rig.map, x, y), reference.ApronMean(x, y), 1e-14)
                << "apron node " << x << ", " << y;
        }
    EXPECT_GT(apronNodes, outerEdge);
    EXPECT_GT(outerEdge, 100);
}

TEST(Relaxation, ACycleNeverMovesANodeThatIsNotFree) {
    // Sweeps, the core's coarse-grid correction and the apron grid's
    // correction all leave conductors and inactive nodes as they are.
    KernelRig rig;
    EstaticGrids& g = rig.g;
    const LargeArray<double> before = g.Cvolts;
    const LargeArray<double> apronBefore = g.Avolts;
    {
        WorkerPool pool(2);
        PlanStrips(rig.state.Strips, g, 2);
        MultigridCycle(pool, rig.map, rig.state);
    }
    int changedFree = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (g.CoreClass[i] & ClassFree)
            changedFree += g.Cvolts[i] != before[i];
        else
            EXPECT_EQ(g.Cvolts[i], before[i]);
    }
    for (std::size_t i = 0; i < apronBefore.size(); ++i)
        if (!(g.ApronClass[i] & ClassFree)) EXPECT_EQ(g.Avolts[i], apronBefore[i]);
    EXPECT_GT(changedFree, 0);

    // A closed core without any free node: a cycle changes nothing.
    KernelRig fixed;
    for (std::uint8_t& c : fixed.g.CoreClass) c = c & ClassFree ? ClassConductor : c;
    fixed.g.ApronOn = false;
    const LargeArray<double> still = fixed.g.Cvolts;
    WorkerPool pool(1);
    PlanStrips(fixed.state.Strips, fixed.g, 1);
    MultigridCycle(pool, fixed.map, fixed.state);
    EXPECT_EQ(fixed.g.Cvolts, still);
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
    EXPECT_NEAR(ApronEdgeMean(g, rig.map, 0, 0), (corner + 0.1 + corner + 0.2) / 4, 1e-15);
}

TEST(Relaxation, ANodeBetweenDielectricsWeighsItsNeighboursByPermittivity) {
    KernelRig rig;
    EstaticGrids& g = rig.g;
    // Map pixel (15, 7) is vacuum, (15, 8) polyethylene: node (16, 8) has
    // vacuum above and polyethylene below.
    const int x = 16 + g.UtoCX, y = 8 + g.UtoCY;
    ASSERT_EQ(rig.CoreCls(x, y), ClassEdge);
    const double eps = rig.PermittivityOf(Magenta);
    g.Cvolts[x + (y - 1) * g.Cwid] = 1.0;  // up
    g.Cvolts[x + (y + 1) * g.Cwid] = 0.0;  // down
    g.Cvolts[x - 1 + y * g.Cwid] = 0.5;    // left
    g.Cvolts[x + 1 + y * g.Cwid] = 0.5;    // right
    // Flux continuity: (1 + 1) up + (eps + eps) down + (1 + eps) (left + right),
    // over 2 (2 + 2 eps).
    const double mean = (2 * 1.0 + 2 * eps * 0.0 + (1 + eps) * 1.0) / (2 * (2 + 2 * eps));
    EXPECT_NEAR(CoreEdgeMean(g, x, y), mean, 1e-15);
}

}  // namespace
}  // namespace zelko
