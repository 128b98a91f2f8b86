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

}  // namespace

void BuildCoreMultigrid(WorkerPool& pool, const EstaticGrids& g, CoreMultigrid& mg) {
    mg.Coarse.Levels.assign(1, MgLevel{});
    BuildGalerkinLevel(
        pool, g.Cwid, g.Chei, [&](int x, int y, Stencil& c) { FluxStencil(g, x, y, c); },
        [&](int x, int y) { return CoreFree(g, x, y); }, mg.Coarse.Levels[0]);
    BuildLowerLevels(pool, mg.Coarse);
    mg.Residual.assign(static_cast<std::size_t>(g.Cwid) * static_cast<std::size_t>(g.Chei), 0.0f);
}

void ComputeCoreResidual(WorkerPool& pool, const EstaticGrids& g, CoreMultigrid& mg) {
    ParallelRange(pool, 0, g.Chei, [&](int first, int end, int) {
        for (int y = first; y < end; ++y)
            ResidualRow(g, y, mg.Residual.data() + static_cast<std::size_t>(y) * g.Cwid);
    });
}

void CorrectCoreFromCoarseGrids(WorkerPool& pool, EstaticGrids& g, CoreMultigrid& mg) {
    MgLevel& top = mg.Coarse.Levels[0];
    ComputeCoreResidual(pool, g, mg);
    RestrictInto(
        pool, g.Cwid, g.Chei,
        [&](int x, int y) {
            return mg.Residual[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid];
        },
        top);
    VCycle(pool, mg.Coarse);
    ProlongOnto(
        pool, top, g.Cwid, g.Chei, [&](std::size_t i) { return (g.CoreClass[i] & ClassFree) != 0; },
        g.Cvolts.data());
}

}  // namespace zelko
