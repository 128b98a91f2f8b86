/*
 * Evaluates the surface charges' electric field for the prediction. Per point it returns zero, a
 * bilinear interpolation of a coarse field grid, a tree lookup, or a direct sum over every
 * surface. FieldAtQuiet makes that choice without side effects, and FieldAt adds a report made
 * once per prediction. ChargesHeld builds the tree for its lifetime when none exists and
 * DirectField is not requested, then empties it again, so nested holders share the outer tree.
 */
#include "estatic/field_at.h"

#include <cmath>

#include "core/program_errors.h"

namespace zelko {

namespace {

FieldVector CoarseField(const PredictionState& p, int x, int y) {
    // i, j is the coarse cell that holds the point, and fx, fy the point's place within it, from 0
    // up to under 1: x = 2.5 CoarseSpacing gives i = 2 and fx = 0.5.
    const int i = x / CoarseSpacing, j = y / CoarseSpacing;
    const double fx = (x % CoarseSpacing) / static_cast<double>(CoarseSpacing);
    const double fy = (y % CoarseSpacing) / static_cast<double>(CoarseSpacing);
    const std::size_t w = static_cast<std::size_t>(p.CoarseW);
    // k is the cell's top-left coarse node, and k + 1, k + w and k + w + 1 are its other corners.
    // i + 1 < CoarseW and j + 1 < CoarseH must hold, which CoarseCovers checks.
    const std::size_t k = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * w;
    // The four weights sum to 1, and on a coarse node all of it falls on w00.
    const double w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy);
    const double w01 = (1 - fx) * fy, w11 = fx * fy;
    FieldVector e;
    e.Ex = w00 * p.CoarseEx[k] + w10 * p.CoarseEx[k + 1] + w01 * p.CoarseEx[k + w] +
           w11 * p.CoarseEx[k + w + 1];
    e.Ey = w00 * p.CoarseEy[k] + w10 * p.CoarseEy[k + 1] + w01 * p.CoarseEy[k + w] +
           w11 * p.CoarseEy[k + w + 1];
    return e;
}

bool CoarseCovers(const PredictionRun& run, int x, int y) {
    const PredictionState& p = run.p;
    if (!p.UseCoarseField || !run.InCoreGrid(x, y)) return false;
    if (run.g.CoreClass[run.At(x, y)] & MarkNearSurface) return false;
    const int i = x / CoarseSpacing, j = y / CoarseSpacing;
    const std::size_t w = static_cast<std::size_t>(p.CoarseW);
    // The cell needs a right and a lower corner, and the conductor flags must match the coarse
    // grid's size; otherwise the caller falls back to the charges.
    if (i + 1 >= p.CoarseW || j + 1 >= p.CoarseH || p.CoarseOnConductor.size() != w * p.CoarseH)
        return false;
    const std::size_t k = static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * w;
    const std::uint8_t* c = p.CoarseOnConductor.data();
    // The OR of the four flags is zero only when no corner lies on a conductor.
    return !(c[k] | c[k + 1] | c[k + w] | c[k + w + 1]);
}

}  // namespace

FieldVector DirectField(const SurfaceList& list, double x, double y, bool& singular) {
    // q / r along (dx, dy) / r is q (dx, dy) / r^2: one division a surface
    // and no root, which matters in a sum over every surface of the map.
    FieldVector e;
    // k runs from size - 1 down to 0; an empty list gives a zero field and leaves singular
    // untouched.
    for (std::size_t k = list.Surfaces.size(); k-- > 0;) {
        const SurfaceRecord& s = list.Surfaces[k];
        const double dx = x - s.conX, dy = y - s.conY;
        const double r2 = dx * dx + dy * dy;
        if (r2 == 0) {
            singular = true;
            continue;
        }
        // Each charge is divided by r2 and scaled by EdgeWeight of r2 and of whether the record
        // has exactly one surface.
        const double b = s.sCharge / r2 * EdgeWeight(s.surfaces == 1, r2);
        e.Ex += b * dx;
        e.Ey += b * dy;
    }
    return e;
}

FieldVector FieldAtQuiet(const PredictionRun& run, int x, int y, bool& singular) {
    // The order is FieldOff, then the coarse grid, then the tree, then the direct sum.
    if (run.p.FieldOff) return {};
    if (CoarseCovers(run, x, y)) return CoarseField(run.p, x, y);
    if (!run.p.ChargeField.Empty()) return run.p.ChargeField.FieldAt(x, y, singular);
    return DirectField(run.list, x, y, singular);
}

FieldVector FieldAt(PredictionRun& run, int x, int y) {
    bool singular = false;
    const FieldVector e = FieldAtQuiet(run, x, y, singular);
    if (singular) ReportSingularField(run, x, y);
    return e;
}

void ReportSingularField(PredictionRun& run, int x, int y) {
    // StartPrediction clears FieldSingular, so only the first singular point of each prediction
    // reaches the hook.
    if (run.p.FieldSingular) return;
    run.p.FieldSingular = true;
    run.hook.InternalFault(SingularFieldError, x, y, run.g.CtoUX, run.g.CtoUY);
}

ChargesHeld::ChargesHeld(PredictionRun& run) : run_(run) {
    // An inner holder finds the tree already built and takes no ownership, so it neither rebuilds
    // nor clears it.
    owner_ = run.p.ChargeField.Empty() && !run.options.DirectField;
    if (owner_) run.p.ChargeField.Build(run.list, true);
}

ChargesHeld::~ChargesHeld() {
    // An empty tree sends FieldAtQuiet back to the direct sum.
    if (owner_) run_.p.ChargeField = ChargeTree{};
}

}  // namespace zelko
