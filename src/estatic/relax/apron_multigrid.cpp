#include "estatic/relax/apron_multigrid.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "estatic/relax/flux_operator.h"

namespace zelko {

namespace {

constexpr int Half = ApronSpacing / 2;

std::size_t ApronAt(const EstaticGrids& g, int x, int y) {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid;
}

bool StrictlyCovered(const EstaticGrids& g, int x, int y) {
    return x > g.CoverX0 && x < g.CoverX1 && y > g.CoverY0 && y < g.CoverY1;
}

// A covered apron node is fixed when a core node that is not free lies
// within half an apron step.
bool CoveredNodeFree(const EstaticGrids& g, int ax, int ay) {
    const int cx = ax * ApronSpacing + g.AtoCX, cy = ay * ApronSpacing + g.AtoCY;
    for (int y = std::max(0, cy - Half); y <= std::min(g.Chei - 1, cy + Half); ++y)
        for (int x = std::max(0, cx - Half); x <= std::min(g.Cwid - 1, cx + Half); ++x)
            if (!(g.CoreClass[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid] &
                  ClassFree))
                return false;
    return true;
}

bool LevelNodeFree(const EstaticGrids& g, int x, int y) {
    if (StrictlyCovered(g, x, y)) return CoveredNodeFree(g, x, y);
    return (g.ApronClass[ApronAt(g, x, y)] & ClassFree) != 0;
}

void FillLevelRow(const EstaticGrids& g, const MapGrid& map, MgLevel& level, int y) {
    for (int x = 0; x < g.Awid; ++x) {
        float* a = level.A.data() + StencilSize * level.At(x, y);
        std::fill(a, a + StencilSize, 0.0f);
        if (!LevelNodeFree(g, x, y)) continue;
        const ApronLinks l = ApronLinksOf(g, map, x, y);
        for (std::size_t k = 0; k < LinkStencilEntry.size(); ++k)
            if (!l.Outside[k]) a[LinkStencilEntry[k]] = static_cast<float>(-l.Links.W[k]);
        a[StencilCentre] = static_cast<float>(l.Centre());
    }
}

// The flux residual of a free apron node outside the covered interior. A
// class-1 node takes the plain mean, its links' sum those of the apron
// grid's operator.
double ApronResidual(const EstaticGrids& g, const MapGrid& map, int x, int y) {
    const std::size_t i = ApronAt(g, x, y);
    const std::uint8_t c = g.ApronClass[i];
    if (c & ClassEdge) return ApronEdgeResidual(g, map, x, y);
    if (!(c & ClassUniform)) return 0;
    const double* v = g.Avolts.data();
    return ApronLinksOf(g, map, x, y).Links.Sum() *
           (PlainMean(v, static_cast<std::ptrdiff_t>(i), g.Awid) - v[i]);
}

// The share of core node (cx, cy) in the interpolation from the apron node
// at core position (px, py): bilinear over one apron step.
double CoreShare(int cx, int cy, int px, int py) {
    const int dx = std::abs(cx - px), dy = std::abs(cy - py);
    if (dx >= ApronSpacing || dy >= ApronSpacing) return 0;
    return (ApronSpacing - dx) * (ApronSpacing - dy) / double(ApronSpacing * ApronSpacing);
}

void ResidualRow(const EstaticGrids& g, const MapGrid& map, const float* coreResidual,
                 MgLevel& level, int y) {
    for (int x = 0; x < g.Awid; ++x) {
        const std::size_t i = level.At(x, y);
        if (!level.Free(i)) {
            level.R[i] = 0;
            continue;
        }
        // Each coarse node answers for one set of equations: over the
        // core, those of the core nodes it interpolates to; elsewhere its own
        // apron equation. The ring of apron nodes on the core's border reads
        // the core as well as being read by it; summing both residuals there
        // counts the same flux twice and makes the cycle diverge.
        const double r = StrictlyCovered(g, x, y) ? GatherCoreResidual(g, coreResidual, x, y)
                                                  : ApronResidual(g, map, x, y);
        level.R[i] = r;
    }
}

// The correction reaches the core as the core reads the apron.
void CorrectCoreRow(EstaticGrids& g, const MgLevel& level, int cy) {
    const auto correction = [&](int i, int j) { return level.E[level.At(i, j)]; };
    for (int cx = 0; cx < g.Cwid; ++cx) {
        const std::size_t i = static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * g.Cwid;
        if (!(g.CoreClass[i] & ClassFree)) continue;
        g.Cvolts[i] += ApronBilinear(g, cx, cy, correction);
    }
}

void CorrectApronRow(EstaticGrids& g, const MgLevel& level, int y) {
    for (int x = 0; x < g.Awid; ++x) {
        const std::size_t i = ApronAt(g, x, y);
        if (StrictlyCovered(g, x, y) || !(g.ApronClass[i] & ClassFree)) continue;
        g.Avolts[i] += level.E[i];
    }
}

}  // namespace

double GatherCoreResidual(const EstaticGrids& g, const float* r, int x, int y) {
    const int px = x * ApronSpacing + g.AtoCX, py = y * ApronSpacing + g.AtoCY;
    double sum = 0;
    for (int cy = std::max(0, py - ApronSpacing + 1);
         cy <= std::min(g.Chei - 1, py + ApronSpacing - 1); ++cy)
        for (int cx = std::max(0, px - ApronSpacing + 1);
             cx <= std::min(g.Cwid - 1, px + ApronSpacing - 1); ++cx)
            sum += CoreShare(cx, cy, px, py) *
                   r[static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * g.Cwid];
    return sum;
}

void BuildApronMultigrid(WorkerPool& pool, const EstaticGrids& g, const MapGrid& map,
                         ApronMultigrid& mg) {
    mg.Hierarchy.Levels.assign(1, MgLevel{});
    MgLevel& top = mg.Hierarchy.Levels[0];
    top.Width = g.Awid;
    top.Height = g.Ahei;
    const std::size_t nodes = static_cast<std::size_t>(g.Awid) * static_cast<std::size_t>(g.Ahei);
    top.A.assign(StencilSize * nodes, 0.0f);
    top.E.assign(nodes, 0.0);
    top.R.assign(nodes, 0.0);
    top.T.assign(nodes, 0.0);
    ParallelRange(pool, 0, g.Ahei, [&](int first, int end, int) {
        for (int y = first; y < end; ++y) FillLevelRow(g, map, top, y);
    });
    CountRowWork(top);
    BuildLowerLevels(pool, mg.Hierarchy);
}

void CorrectFromApronGrid(WorkerPool& pool, EstaticGrids& g, const MapGrid& map, ApronMultigrid& mg,
                          CoreMultigrid& core) {
    MgLevel& top = mg.Hierarchy.Levels[0];
    ComputeCoreResidual(pool, g, core);
    ParallelRangeByWork(pool, top.RowWork, [&](int first, int end, int) {
        for (int y = first; y < end; ++y) ResidualRow(g, map, core.Residual.data(), top, y);
    });
    VCycle(pool, mg.Hierarchy);
    ParallelRange(pool, 0, g.Chei, [&](int first, int end, int) {
        for (int y = first; y < end; ++y) CorrectCoreRow(g, top, y);
    });
    ParallelRangeByWork(pool, top.RowWork, [&](int first, int end, int) {
        for (int y = first; y < end; ++y) CorrectApronRow(g, top, y);
    });
}

}  // namespace zelko
