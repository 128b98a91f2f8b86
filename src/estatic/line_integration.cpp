/*
 * Integrates the electric field along straight rows or columns of the core grid or the apron. Each
 * step writes the node potential and marks the node reached. Each stops at the target, at the
 * first node that is not free, or on a stop request. Apron fields come either from the precomputed
 * ApronEx/ApronEy or from a direct field sum at the node's core position. Direct sums are stamped
 * with FarGeneration, so each node is summed once per generation.
 */
#include "estatic/line_integration.h"

#include "estatic/field_at.h"

namespace zelko {

namespace {

// With PermittivityWalk, the step length is weighted by the material's relative permittivity.
double Scale(const PredictionRun& run, double step, std::uint8_t material) {
    return run.options.PermittivityWalk ? step * run.g.PalEps[material] : step;
}

}  // namespace

void ApronFieldDirect(const PredictionRun& run, int x, int y, double& ex, double& ey) {
    bool singular = false;
    // Apron coordinates are mapped onto core coordinates through ApronSpacing and the AtoC
    // offsets. The singular flag is not passed on.
    const FieldVector e =
        FieldAtQuiet(run, x * ApronSpacing + run.g.AtoCX, y * ApronSpacing + run.g.AtoCY, singular);
    ex = e.Ex;
    ey = e.Ey;
}

namespace {

// The same, kept in FarEx and FarEy until FarGeneration changes (when the
// cache is not allocated, summed every time).
void ApronFieldCached(PredictionRun& run, int x, int y, double& ex, double& ey) {
    PredictionState& p = run.p;
    const std::size_t i = run.AtApron(x, y);
    // When the cache is not sized to the apron, it is neither read nor written.
    if (p.FarStamp.size() != run.g.Avolts.size()) {
        ApronFieldDirect(run, x, y, ex, ey);
        return;
    }
    if (p.FarStamp[i] != p.FarGeneration) {
        ApronFieldDirect(run, x, y, p.FarEx[i], p.FarEy[i]);
        p.FarStamp[i] = p.FarGeneration;
    }
    ex = p.FarEx[i];
    ey = p.FarEy[i];
}

}  // namespace

void LineCoreGrid(PredictionRun& run, int x, int y, int target, bool horizontal, QuietLine& line) {
    if (!run.InCoreGrid(x, y)) return;
    const int from = horizontal ? x : y;
    // A start outside the grid, or one already at the target, writes nothing.
    if (from == target) return;
    const int step = target > from ? 1 : -1;
    const int dx = horizontal ? step : 0, dy = horizontal ? 0 : step;
    EstaticGrids& g = run.g;
    const auto field = [&](int px, int py) {
        bool singular = false;
        const FieldVector e = FieldAtQuiet(run, px, py, singular);
        // Only the first singular point met along the line is recorded.
        if (singular && !line.Singular) {
            line.Singular = true;
            line.SingularX = px;
            line.SingularY = py;
        }
        return e;
    };
    FieldVector e = field(x, y);
    double v = g.Cvolts[run.At(x, y)];
    for (int c = from; c != target && !line.stop.load(std::memory_order_relaxed);) {
        c += step;
        x += dx, y += dy;
        // The non-free node is left untouched.
        if (!run.Free(x, y)) return;
        const std::size_t q = run.At(x, y);
        const FieldVector eq = field(x, y);
        // For example, Ex = 0.1 at both nodes, dx = 1 and a permittivity of 1 lower v by 0.2.
        v -= ((e.Ex + eq.Ex) * dx + (e.Ey + eq.Ey) * dy) * Scale(run, 1.0, g.CoreMat[q]);
        g.Cvolts[q] = v;
        g.CoreClass[q] |= MarkReached;
        e = eq;
    }
}

void LineApron(PredictionRun& run, int x, int y, int target, bool horizontal, bool direct) {
    if (!run.InApron(x, y)) return;
    const int from = horizontal ? x : y;
    if (from == target) return;
    const int step = target > from ? 1 : -1;
    const int dx = horizontal ? step : 0, dy = horizontal ? 0 : step;
    EstaticGrids& g = run.g;
    const PredictionState& p = run.p;
    auto field = [&](int ax, int ay, double& ex, double& ey) {
        const std::size_t i = run.AtApron(ax, ay);
        // Direct lines, or an apron without precomputed fields, use the summed field. Otherwise
        // the stored ApronEx/ApronEy are read.
        if (direct || p.ApronEx.size() != g.Avolts.size()) {
            ApronFieldCached(run, ax, ay, ex, ey);
        } else {
            ex = p.ApronEx[i];
            ey = p.ApronEy[i];
        }
    };
    double ex = 0, ey = 0;
    field(x, y, ex, ey);
    double v = g.Avolts[run.AtApron(x, y)];
    for (int c = from; c != target && !run.Stopped();) {
        c += step;
        x += dx, y += dy;
        if (!run.InApron(x, y)) return;
        const std::size_t q = run.AtApron(x, y);
        if (!(g.ApronClass[q] & ClassFree)) return;
        double qx = 0, qy = 0;
        field(x, y, qx, qy);
        // Apron steps span ApronSpacing core nodes, so the step length is scaled by that spacing.
        v -= ((ex + qx) * dx + (ey + qy) * dy) * Scale(run, ApronSpacing, g.ApronMat[q]);
        g.Avolts[q] = v;
        g.ApronClass[q] |= MarkReached;
        ex = qx, ey = qy;
        run.Pace();
    }
}

}  // namespace zelko
