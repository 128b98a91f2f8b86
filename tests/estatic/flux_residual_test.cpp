// The residuals the coarse grids answer, against slow references written out
// plainly: the core's against the flux operator sum_k w_k (V_k - V), and the
// core residual's way onto the apron grid against the transpose of the
// bilinear read, as a dense matrix on a tiny grid.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/relax/apron_multigrid.h"
#include "estatic/relax/core_multigrid.h"
#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

TEST(FluxResidual, TheCoreResidualIsTheFluxOperatorWrittenOut) {
    EstaticRig rig;
    rig.KernelGrids(99);
    const EstaticGrids& g = rig.state.Grids;
    WorkerPool pool(2);
    CoreMultigrid mg;
    mg.Residual.assign(g.Cvolts.size(), 0.0f);
    ComputeCoreResidual(pool, g, mg);

    // A pixel's permittivity; pixels beyond the core repeat the nearest core
    // pixel, as the map's pixels beyond its edge repeat its edge.
    auto eps = [&](int x, int y) {
        const int cx = std::clamp(x, 0, g.Cwid - 1), cy = std::clamp(y, 0, g.Chei - 1);
        return g.PalEps[g.CoreMat[cx + cy * g.Cwid]];
    };
    int uniform = 0, step = 0, border = 0, stepOnBorder = 0;
    for (int y = 0; y < g.Chei; ++y)
        for (int x = 0; x < g.Cwid; ++x) {
            const std::size_t i = x + static_cast<std::size_t>(y) * g.Cwid;
            const float r = mg.Residual[i];
            if (!(g.CoreClass[i] & ClassFree)) {
                ASSERT_EQ(r, 0.0f);
                continue;
            }
            const double v = g.Cvolts[i];
            // The links up, left, right and down, each between two pixels.
            const double w[4] = {(eps(x - 1, y - 1) + eps(x, y - 1)) / 2,
                                 (eps(x - 1, y - 1) + eps(x - 1, y)) / 2,
                                 (eps(x, y - 1) + eps(x, y)) / 2, (eps(x - 1, y) + eps(x, y)) / 2};
            // Beyond the core a neighbour is read from the apron.
            const double n[4] = {CoreNeighbour(g, x, y - 1), CoreNeighbour(g, x - 1, y),
                                 CoreNeighbour(g, x + 1, y), CoreNeighbour(g, x, y + 1)};
            double flux = 0, size = 0;
            for (int k = 0; k < 4; ++k) {
                flux += w[k] * (n[k] - v);
                size += w[k] * (std::fabs(n[k]) + std::fabs(v));
            }
            const bool onBorder = x == 0 || y == 0 || x == g.Cwid - 1 || y == g.Chei - 1;
            const bool onStep = !(w[0] == w[1] && w[1] == w[2] && w[2] == w[3]);
            uniform += !onStep && !onBorder;
            step += onStep && !onBorder;
            border += onBorder;
            stepOnBorder += onStep && onBorder;
            // Kept as a float: a relative error of a float's rounding.
            ASSERT_NEAR(r, flux, 1e-6 * size)
                << "node " << x << ", " << y << (onBorder ? " on the border" : "")
                << (onStep ? " on a step" : "");
        }
    EXPECT_GT(uniform, 1000);
    EXPECT_GT(step, 50);
    EXPECT_GT(border, 100);
    EXPECT_GE(stepOnBorder, 4);
}

// Grids of the given sizes, placed as the solve places them (the core's
// corners on apron nodes, the core in the middle of the apron), and nothing
// else: the gather reads only sizes and offsets.
EstaticGrids TinyGrids(int cwid, int chei, int awid, int ahei) {
    EstaticGrids g;
    g.Cwid = cwid;
    g.Chei = chei;
    g.Awid = awid;
    g.Ahei = ahei;
    g.CtoAX = ((awid * ApronSpacing - cwid) / 2) & ~(ApronSpacing - 1);
    g.CtoAY = ((ahei * ApronSpacing - chei) / 2) & ~(ApronSpacing - 1);
    g.AtoCX = -g.CtoAX;
    g.AtoCY = -g.CtoAY;
    return g;
}

TEST(FluxResidual, TheGatherIsTheTransposeOfTheBilinearRead) {
    struct Case {
        const char* name;
        int cwid, chei, awid, ahei;
    };
    const Case cases[] = {{"core inside the apron", 33, 25, 8, 7},
                          {"core filling the apron", 33, 33, 5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EstaticGrids g = TinyGrids(c.cwid, c.chei, c.awid, c.ahei);
        const int cores = g.Cwid * g.Chei, aprons = g.Awid * g.Ahei;
        // B: row c holds the weights by which core node c reads the apron.
        std::vector<std::vector<double>> b(static_cast<std::size_t>(cores),
                                           std::vector<double>(static_cast<std::size_t>(aprons)));
        for (int cy = 0; cy < g.Chei; ++cy)
            for (int cx = 0; cx < g.Cwid; ++cx)
                for (int a = 0; a < aprons; ++a)
                    b[cx + cy * g.Cwid][a] = ApronBilinear(
                        g, cx, cy, [&](int i, int j) { return i + j * g.Awid == a ? 1.0 : 0.0; });
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        std::vector<float> r(static_cast<std::size_t>(cores));
        for (float& v : r) v = unit(random);
        // Every apron node over the core takes a share; those beyond it none.
        int reached = 0, over = 0;
        for (int y = 0; y < g.Ahei; ++y)
            for (int x = 0; x < g.Awid; ++x) {
                double expected = 0;
                for (int k = 0; k < cores; ++k) expected += b[k][x + y * g.Awid] * r[k];
                reached += expected != 0;
                const int px = x * ApronSpacing + g.AtoCX, py = y * ApronSpacing + g.AtoCY;
                over += px >= 0 && py >= 0 && px < g.Cwid && py < g.Chei;
                EXPECT_NEAR(GatherCoreResidual(g, r.data(), x, y), expected, 1e-12)
                    << "apron node " << x << ", " << y;
            }
        EXPECT_GT(over, 9);
        EXPECT_GE(reached, over);
    }
}

}  // namespace
}  // namespace zelko
