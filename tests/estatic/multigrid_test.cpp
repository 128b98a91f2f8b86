// The coarse grids of the multigrid relaxation against the same products
// written out as dense matrices, one V-cycle's work, and the short stop the
// scheme uses.
#include "estatic/relax/multigrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/convergence.h"
#include "estatic/node_classes.h"
#include "estatic/relax/core_multigrid.h"
#include "estatic/relax/flux_operator.h"
#include "prediction_rig.h"

namespace zelko {
namespace {

// A five-point flux operator on a W x H grid: random link weights, some
// nodes fixed, and links across the border to fixed potentials outside.
struct FluxGrid {
    int W, H;
    std::vector<double> Right, Down;  // link from (x, y) to (x + 1, y) and to (x, y + 1)
    std::vector<bool> Fixed;

    FluxGrid(int w, int h, unsigned seed, double fixedShare) : W(w), H(h) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> weight(0.5, 4.0), unit(0.0, 1.0);
        // One link more each way: the links across the far border.
        Right.resize(static_cast<std::size_t>((W + 1) * (H + 1)));
        Down.resize(Right.size());
        for (double& w : Right) w = weight(random);
        for (double& w : Down) w = weight(random);
        Fixed.resize(static_cast<std::size_t>(W * H));
        for (std::size_t i = 0; i < Fixed.size(); ++i) Fixed[i] = unit(random) < fixedShare;
    }
    // Links are indexed from (x + 1, y + 1), so -1 reaches the near border.
    double R(int x, int y) const {
        return Right[static_cast<std::size_t>((x + 1) + (y + 1) * (W + 1))];
    }
    double D(int x, int y) const {
        return Down[static_cast<std::size_t>((x + 1) + (y + 1) * (W + 1))];
    }
    bool Free(int x, int y) const { return !Fixed[static_cast<std::size_t>(x + y * W)]; }

    double Coef(int x, int y, int k) const {
        switch (k) {
            case 1: return -D(x, y - 1);
            case 3: return -R(x - 1, y);
            case 5: return -R(x, y);
            case 7: return -D(x, y);
            case StencilCentre: return D(x, y - 1) + R(x - 1, y) + R(x, y) + D(x, y);
            default: return 0;
        }
    }
};

using Matrix = std::vector<std::vector<double>>;

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix c(a.size(), std::vector<double>(b[0].size(), 0.0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t k = 0; k < b.size(); ++k)
            for (std::size_t j = 0; j < b[0].size(); ++j) c[i][j] += a[i][k] * b[k][j];
    return c;
}

Matrix Transpose(const Matrix& a) {
    Matrix t(a[0].size(), std::vector<double>(a.size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a[0].size(); ++j) t[j][i] = a[i][j];
    return t;
}

TEST(Multigrid, TheCoarseOperatorIsTheGalerkinProductWithFixedNodesLeftOut) {
    // Odd and even sides: the last fine column of an even side has a coarse
    // parent beyond the grid.
    for (int seed : {1, 2, 3}) {
        const FluxGrid f(7 + seed % 2, 6 + seed % 2, static_cast<unsigned>(seed), 0.2);
        SCOPED_TRACE(testing::Message() << f.W << " x " << f.H);
        WorkerPool pool(1);
        MgLevel coarse;
        BuildGalerkinLevel(
            pool, f.W, f.H,
            [&](int x, int y, Stencil& c) {
                for (int k = 0; k < StencilSize; ++k)
                    c[static_cast<std::size_t>(k)] = f.Coef(x, y, k);
            },
            [&](int x, int y) { return f.Free(x, y); }, coarse);
        ASSERT_EQ(coarse.Width, CoarseSide(f.W));
        ASSERT_EQ(coarse.Height, CoarseSide(f.H));

        // A over the free nodes; P the bilinear interpolation onto them.
        const std::size_t nf = static_cast<std::size_t>(f.W * f.H);
        const std::size_t nc = static_cast<std::size_t>(coarse.Width * coarse.Height);
        Matrix a(nf, std::vector<double>(nf, 0.0)), p(nf, std::vector<double>(nc, 0.0));
        for (int y = 0; y < f.H; ++y)
            for (int x = 0; x < f.W; ++x) {
                if (!f.Free(x, y)) continue;
                const std::size_t i = static_cast<std::size_t>(x + y * f.W);
                for (int k = 0; k < StencilSize; ++k) {
                    const int xj = x + k % 3 - 1, yj = y + k / 3 - 1;
                    if (xj < 0 || yj < 0 || xj >= f.W || yj >= f.H || !f.Free(xj, yj)) continue;
                    a[i][static_cast<std::size_t>(xj + yj * f.W)] = f.Coef(x, y, k);
                }
                for (int J = 0; J < coarse.Height; ++J)
                    for (int I = 0; I < coarse.Width; ++I) {
                        const double wx = std::max(0.0, 1 - std::abs(x - 2 * I) / 2.0);
                        const double wy = std::max(0.0, 1 - std::abs(y - 2 * J) / 2.0);
                        p[i][static_cast<std::size_t>(I + J * coarse.Width)] = wx * wy;
                    }
            }
        const Matrix g = Multiply(Transpose(p), Multiply(a, p));

        for (int J = 0; J < coarse.Height; ++J)
            for (int I = 0; I < coarse.Width; ++I) {
                const std::size_t c = static_cast<std::size_t>(I + J * coarse.Width);
                for (int L = 0; L < coarse.Height; ++L)
                    for (int K = 0; K < coarse.Width; ++K) {
                        const double expected =
                            g[c][static_cast<std::size_t>(K + L * coarse.Width)];
                        const int dx = K - I, dy = L - J;
                        if (std::abs(dx) > 1 || std::abs(dy) > 1) {
                            EXPECT_EQ(expected, 0.0)
                                << "beyond the nine points at " << I << ", " << J;
                            continue;
                        }
                        const double built = coarse.A[StencilSize * c + static_cast<std::size_t>(
                                                                            3 * (dy + 1) + dx + 1)];
                        EXPECT_NEAR(built, expected, 1e-6 * (1 + std::fabs(expected)))
                            << "coarse node " << I << ", " << J << " entry " << dx << ", " << dy;
                    }
            }
    }
}

// ||R - A E|| over the free nodes of a level.
double ResidualNorm(const MgLevel& l) {
    double sum = 0;
    for (int y = 0; y < l.Height; ++y)
        for (int x = 0; x < l.Width; ++x) {
            const std::size_t i = l.At(x, y);
            if (!l.Free(i)) continue;
            double r = l.R[i];
            for (int k = 0; k < StencilSize; ++k) {
                const int xj = x + k % 3 - 1, yj = y + k / 3 - 1;
                if (xj < 0 || yj < 0 || xj >= l.Width || yj >= l.Height) continue;
                r -= l.A[StencilSize * i + static_cast<std::size_t>(k)] * l.E[l.At(xj, yj)];
            }
            sum += r * r;
        }
    return std::sqrt(sum);
}

// Away from the border and from fixed nodes the product runs from a table of
// its terms; it must give the written-out product's stencil bit for bit.
TEST(Multigrid, TheInteriorTableGivesTheWrittenOutProductExactly) {
    constexpr int W = 13, H = 11;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.1, 3.0);
    std::vector<Stencil> fine(W * H);
    for (Stencil& c : fine)
        for (double& e : c) e = -unit(random);
    for (Stencil& c : fine) c[StencilCentre] = 9 * unit(random);
    const auto stencil = [&](int x, int y, Stencil& c) { c = fine[x + y * W]; };
    const auto isFree = [](int, int) { return true; };
    int interior = 0;
    for (int J = 0; J < CoarseSide(H); ++J)
        for (int I = 0; I < CoarseSide(W); ++I) {
            if (!InteriorNode(I, J, W, H, isFree)) continue;
            ++interior;
            EXPECT_EQ(GalerkinInterior(I, J, stencil),
                      GalerkinAtBorder(I, J, W, H, stencil, isFree))
                << I << ", " << J;
        }
    EXPECT_EQ(interior, 5 * 4);
}

TEST(Multigrid, OneVCycleTakesOutMostOfTheResidualForAnyNumberOfSlots) {
    // The top level itself from a fine flux grid, as the apron's is built.
    const FluxGrid f(97, 81, 7, 0.05);
    LargeArray<double> answer;
    for (int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        MgHierarchy h;
        h.Levels.resize(1);
        MgLevel& top = h.Levels[0];
        top.Width = f.W;
        top.Height = f.H;
        const std::size_t n = static_cast<std::size_t>(f.W * f.H);
        top.A.assign(StencilSize * n, 0.0f);
        top.E.assign(n, 0.0);
        top.T.assign(n, 0.0);
        top.R.assign(n, 0.0);
        std::mt19937 random(11);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        for (int y = 0; y < f.H; ++y)
            for (int x = 0; x < f.W; ++x) {
                const std::size_t i = top.At(x, y);
                if (!f.Free(x, y)) continue;
                for (int k = 0; k < StencilSize; ++k) {
                    const int xj = x + k % 3 - 1, yj = y + k / 3 - 1;
                    if (k != StencilCentre &&
                        (xj < 0 || yj < 0 || xj >= f.W || yj >= f.H || !f.Free(xj, yj)))
                        continue;
                    top.A[StencilSize * i + static_cast<std::size_t>(k)] =
                        static_cast<float>(f.Coef(x, y, k));
                }
                top.R[i] = unit(random);
            }
        WorkerPool pool(threads);
        BuildLowerLevels(pool, h);  // moves the levels: `top` is gone
        const MgLevel& fine = h.Levels[0];
        EXPECT_GE(h.Levels.size(), 4u);
        EXPECT_LE(std::max(h.Levels.back().Width, h.Levels.back().Height), CoarsestSide);
        const double before = ResidualNorm(fine);
        VCycle(pool, h);
        // Gauss-Seidel alone would take out a few percent of a rough
        // residual's smooth part per sweep; the cycle takes out nearly all.
        EXPECT_LT(ResidualNorm(fine), 0.1 * before);
        if (answer.empty())
            answer = fine.E;
        else
            EXPECT_EQ(fine.E, answer);
    }
}

TEST(FastStop, AFastCycleStopsOnceTheLastChangesCarriedOnAreSmall) {
    for (double g : {0.05, 0.3, 0.55}) {
        SCOPED_TRACE(g);
        ConvergenceState s;
        RecordValue(s, 0);
        const double limit = 1e-10;
        double distance = 0.05;
        int values = 0;
        while (!FastConverged(s, g) && values < 200) {
            RecordValue(s, limit * (1 + distance));
            ++values;
            distance *= g;
        }
        EXPECT_GE(values, 3);
        EXPECT_LT(values, 40);
        EXPECT_LT(distance / g, 1e-4);  // the distance of the last value recorded
    }
    // A large change and then a small one: C passing a turn, not settling.
    ConvergenceState turn;
    RecordValue(turn, 0);
    for (double v : {1.0e-10, 1.01e-10, 1.0100001e-10}) RecordValue(turn, v);
    EXPECT_FALSE(FastConverged(turn, 0.3));
    // A slow cycle leaves the stop to the long history.
    ConvergenceState slow;
    RecordValue(slow, 0);
    for (int k = 0; k < 10; ++k) RecordValue(slow, 1e-10 * (1 + 1e-6 * std::pow(0.9, k)));
    EXPECT_FALSE(FastConverged(slow, FastContraction));
}

// The core's first coarse grid takes a fixed stencil, scaled by the
// permittivity, where the fine grid around a node is all one dielectric:
// it must be what the product gives there, on maps with dielectric steps,
// conductors and borders beside the uniform stretches.
TEST(CoreMultigrid, TheUniformShortcutIsTheProductsOwnStencil) {
    struct Case {
        const char* name;
        std::vector<std::string> art;
    };
    const Case cases[] = {
        {"wires in polyethylene over a plane",
         {"......................", "..pppppppppppppppppp..", "..pp++pppppppppp--pp..",
          "..pp++pppppppppp--pp..", "..pppppppppppppppppp..", "..pppppppppppppppppp..",
          "..pppppppppppppppppp..", "..pppppppppppppppppp..", "......................",
          "gggggggggggggggggggggg"}},
        {"strip on FR4",
         {"..........................", "..........................", "..........++++............",
          "rrrrrrrrrrrrrrrrrrrrrrrrrr", "rrrrrrrrrrrrrrrrrrrrrrrrrr",
          "gggggggggggggggggggggggggg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::PredictionRig rig;
        rig.Prepare(c.art);
        FinishClasses(rig.g);
        WorkerPool pool(2);
        CoreMultigrid mg;
        BuildCoreMultigrid(pool, rig.g, mg);
        MgLevel product;
        BuildGalerkinLevel(
            pool, rig.g.Cwid, rig.g.Chei,
            [&](int x, int y, Stencil& st) {
                const NodeLinks links = CoreLinks(rig.g, x, y);
                st.fill(0.0);
                st[StencilCentre] = links.Sum();
                for (std::size_t l = 0; l < LinkStencilEntry.size(); ++l)
                    st[static_cast<std::size_t>(LinkStencilEntry[l])] = -links.W[l];
            },
            [&](int x, int y) {
                return (rig.g.CoreClass[static_cast<std::size_t>(x + y * rig.g.Cwid)] &
                        ClassFree) != 0;
            },
            product);
        const MgLevel& built = mg.Hierarchy.Levels[0];
        ASSERT_EQ(built.A.size(), product.A.size());
        int polyethylene = 0;
        for (std::size_t i = 0; i < product.A.size(); ++i) {
            ASSERT_NEAR(built.A[i], product.A[i], 1e-6 * std::fabs(product.A[i]) + 1e-12) << i;
            // A centre of 3 times polyethylene's 2.26: the shortcut's
            // scaling met a dielectric other than vacuum.
            polyethylene +=
                i % StencilSize == StencilCentre && std::fabs(product.A[i] - 6.78f) < 1e-4;
        }
        if (c.name[0] == 'w') EXPECT_GT(polyethylene, 0);
    }
}

}  // namespace
}  // namespace zelko
