#include "estatic/relax/core_multigrid.h"

#include "estatic/relax/flux_operator.h"

namespace zelko {

namespace {

bool CoreFree(const EstaticGrids& g, int x, int y) {
    return (g.CoreClass[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid] &
            ClassFree) != 0;
}

// The flux stencil at core node (x, y): the links' weights, negated, off the
// centre; their sum at it. A link to a node beyond the core still counts in
// the sum: the apron there is held fixed.
void FluxStencil(const EstaticGrids& g, int x, int y, Stencil& c) {
    const NodeLinks links = CoreLinks(g, x, y);
    c.fill(0.0);
    c[StencilCentre] = links.Sum();
    for (std::size_t link = 0; link < LinkStencilEntry.size(); ++link)
        c[static_cast<std::size_t>(LinkStencilEntry[link])] = -links.W[link];
}

// Flux residual of the nodes of core row y.
void ResidualRow(const EstaticGrids& g, int y, float* out) {
    const double* v = g.Cvolts.data() + static_cast<std::ptrdiff_t>(y) * g.Cwid;
    const std::uint8_t* cls = g.CoreClass.data() + static_cast<std::ptrdiff_t>(y) * g.Cwid;
    for (int x = 0; x < g.Cwid; ++x) {
        const std::uint8_t c = cls[x];
        double r = 0;
        if (c & ClassUniform)
            r = UniformResidual(v, x, g.Cwid, CorePixelPermittivity(g, x, y));
        else if (c & ClassEdge)
            r = CoreEdgeResidual(g, x, y);
        out[x] = static_cast<float>(r);
    }
}

// The coarse stencil of a node whose fine neighbourhood is all one
// permittivity, for a permittivity of 1: formed once by the general
// product on a small grid of such nodes, so that the shortcut below gives
// what the product would.
Stencil UniformCoarseStencil(WorkerPool& pool) {
    constexpr int Side = 9, Centre = 2;  // fine nodes; the coarse node at (2, 2) is interior
    MgLevel coarse;
    BuildGalerkinLevel(
        pool, Side, Side,
        [](int, int, Stencil& c) {
            c.fill(0.0);
            c[StencilCentre] = 4;
            for (int entry : LinkStencilEntry) c[static_cast<std::size_t>(entry)] = -1;
        },
        [](int, int) { return true; }, coarse);
    Stencil s{};
    const float* a = coarse.A.data() + StencilSize * coarse.At(Centre, Centre);
    for (int k = 0; k < StencilSize; ++k) s[static_cast<std::size_t>(k)] = a[k];
    return s;
}

// True when the fine nodes that coarse node (I, J) gathers from, and their
// neighbours (the 5 x 5 nodes about (2I, 2J)), all take the uniform update.
// Neighbouring uniform nodes share two pixels, so they all see one
// permittivity: every link there weighs the same.
bool UniformAround(const EstaticGrids& g, int I, int J) {
    const int x0 = 2 * I - 2, y0 = 2 * J - 2;
    if (x0 < 0 || y0 < 0 || x0 + 4 >= g.Cwid || y0 + 4 >= g.Chei) return false;
    for (int y = y0; y <= y0 + 4; ++y) {
        const std::uint8_t* cls = g.CoreClass.data() + static_cast<std::size_t>(y) * g.Cwid;
        for (int x = x0; x <= x0 + 4; ++x)
            if ((cls[x] & ClassLowBits) != ClassUniform) return false;
    }
    return true;
}

}  // namespace

void BuildCoreMultigrid(WorkerPool& pool, const EstaticGrids& g, CoreMultigrid& mg) {
    mg.Hierarchy.Levels.assign(1, MgLevel{});
    // Most of an open map's core is one dielectric: there the coarse stencil
    // is the uniform one times the permittivity, without the product.
    const Stencil uniform = UniformCoarseStencil(pool);
    BuildGalerkinLevel(
        pool, g.Cwid, g.Chei, [&](int x, int y, Stencil& c) { FluxStencil(g, x, y, c); },
        [&](int x, int y) { return CoreFree(g, x, y); },
        [&](int I, int J, float* out) {
            if (!UniformAround(g, I, J)) return false;
            const double eps = CorePixelPermittivity(g, 2 * I, 2 * J);
            for (int k = 0; k < StencilSize; ++k)
                out[k] = static_cast<float>(uniform[static_cast<std::size_t>(k)] * eps);
            return true;
        },
        mg.Hierarchy.Levels[0]);
    BuildLowerLevels(pool, mg.Hierarchy);
    mg.Residual.assign(static_cast<std::size_t>(g.Cwid) * static_cast<std::size_t>(g.Chei), 0.0f);
}

void ComputeCoreResidual(WorkerPool& pool, const EstaticGrids& g, CoreMultigrid& mg) {
    ParallelRange(pool, 0, g.Chei, [&](int first, int end, int) {
        for (int y = first; y < end; ++y)
            ResidualRow(g, y, mg.Residual.data() + static_cast<std::size_t>(y) * g.Cwid);
    });
}

void CorrectCoreFromCoarseGrids(WorkerPool& pool, EstaticGrids& g, CoreMultigrid& mg) {
    MgLevel& top = mg.Hierarchy.Levels[0];
    ComputeCoreResidual(pool, g, mg);
    RestrictInto(
        pool, g.Cwid, g.Chei,
        [&](int x, int y) {
            return mg.Residual[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid];
        },
        top);
    VCycle(pool, mg.Hierarchy);
    ProlongOnto(
        pool, top, g.Cwid, g.Chei, [&](std::size_t i) { return (g.CoreClass[i] & ClassFree) != 0; },
        g.Cvolts.data());
}

}  // namespace zelko
