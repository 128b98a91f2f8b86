#include "estatic/core_multigrid.h"

#include "estatic/relaxation.h"
#include "estatic/shared_potential.h"

namespace zelko {

double LinkWeightRight(const EstaticGrids& g, int x, int y) {
    return 0.5 * (CorePixelPermittivity(g, x, y - 1) + CorePixelPermittivity(g, x, y));
}

double LinkWeightDown(const EstaticGrids& g, int x, int y) {
    return 0.5 * (CorePixelPermittivity(g, x - 1, y) + CorePixelPermittivity(g, x, y));
}

namespace {

bool CoreFree(const EstaticGrids& g, int x, int y) {
    return (g.CoreClass[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid] &
            ClassFree) != 0;
}

// Entry k of the flux stencil at core node (x, y): the links' weights, negated,
// off the centre; their sum at it. A link to a node beyond the core still
// counts in the sum: the apron there is held fixed.
double FluxCoefficient(const EstaticGrids& g, int x, int y, int k) {
    switch (k) {
        case 1: return -LinkWeightDown(g, x, y - 1);
        case 3: return -LinkWeightRight(g, x - 1, y);
        case 5: return -LinkWeightRight(g, x, y);
        case 7: return -LinkWeightDown(g, x, y);
        case StencilCentre:
            return LinkWeightDown(g, x, y - 1) + LinkWeightRight(g, x - 1, y) +
                   LinkWeightRight(g, x, y) + LinkWeightDown(g, x, y);
        default: return 0;
    }
}

// Flux residual of the nodes of core row y.
void ResidualRow(const EstaticGrids& g, int y, float* out) {
    const std::ptrdiff_t w = g.Cwid;
    const double* v = g.Cvolts.data() + y * w;
    const std::uint8_t* cls = g.CoreClass.data() + y * w;
    for (int x = 0; x < g.Cwid; ++x) {
        const std::uint8_t c = cls[x];
        if (c & ClassUniform) {
            // One permittivity all round: the four links weigh the same.
            const double mean = PlainMean(v, x, w);
            out[x] = static_cast<float>(4 * CorePixelPermittivity(g, x, y) *
                                        (mean - LoadPotential(v[x])));
        } else if (c & ClassEdge) {
            out[x] = static_cast<float>(FluxCoefficient(g, x, y, StencilCentre) *
                                        (CoreEdgeMean(g, x, y) - LoadPotential(v[x])));
        } else {
            out[x] = 0;
        }
    }
}

// coarse.R of coarse rows first..end - 1 from the fine residual, through P^T.
void RestrictRows(const EstaticGrids& g, const std::vector<float>& r, MgLevel& coarse, int first,
                  int end) {
    const auto residual = [&](int x, int y) {
        return r[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid];
    };
    for (int J = first; J < end; ++J)
        for (int I = 0; I < coarse.Width; ++I) {
            const std::size_t c = coarse.At(I, J);
            coarse.R[c] = coarse.Free(c) ? GatherAt(I, J, g.Cwid, g.Chei, residual) : 0.0;
        }
}

// Free core nodes of rows first..end - 1 take the interpolated correction.
void ProlongRows(EstaticGrids& g, const MgLevel& coarse, int first, int end) {
    for (int y = first; y < end; ++y)
        for (int x = 0; x < g.Cwid; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid;
            if (g.CoreClass[i] & ClassFree)
                StorePotential(g.Cvolts[i], LoadPotential(g.Cvolts[i]) + Interpolate(coarse, x, y));
        }
}

}  // namespace

void BuildCoreMultigrid(WorkerPool& pool, const EstaticGrids& g, CoreMultigrid& mg) {
    mg.Coarse.Levels.assign(1, MgLevel{});
    BuildGalerkinLevel(
        pool, g.Cwid, g.Chei, [&](int x, int y, int k) { return FluxCoefficient(g, x, y, k); },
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
    ParallelRange(pool, 0, top.Height,
                  [&](int first, int end, int) { RestrictRows(g, mg.Residual, top, first, end); });
    VCycle(pool, mg.Coarse);
    ParallelRange(pool, 0, g.Chei,
                  [&](int first, int end, int) { ProlongRows(g, top, first, end); });
}

}  // namespace zelko
