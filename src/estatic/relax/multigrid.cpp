#include "estatic/relax/multigrid.h"

#include <algorithm>

namespace zelko {

namespace {

// Gauss-Seidel sweeps per level on the way down and on the way up, and on
// the coarsest grid (at most CoarsestSide^2 nodes, so a few hundred sweeps
// cost nothing and leave its error far below what the finer grids leave).
constexpr int SmoothSweeps = 2;
constexpr int CoarsestSweeps = 300;

// Sum over the eight neighbours of A_ij E_j at node (x, y); nodes beyond the
// grid count as fixed (correction 0).
double NeighbourSum(const MgLevel& l, int x, int y, const float* a) {
    const double* e = l.E.data();
    const std::ptrdiff_t w = l.Width;
    const std::ptrdiff_t i = x + y * w;
    if (x > 0 && y > 0 && x < l.Width - 1 && y < l.Height - 1)
        return a[0] * e[i - w - 1] + a[1] * e[i - w] + a[2] * e[i - w + 1] + a[3] * e[i - 1] +
               a[5] * e[i + 1] + a[6] * e[i + w - 1] + a[7] * e[i + w] + a[8] * e[i + w + 1];
    double sum = 0;
    for (int k = 0; k < StencilSize; ++k) {
        if (k == StencilCentre || a[k] == 0) continue;
        const int xj = x + k % 3 - 1, yj = y + k / 3 - 1;
        if (xj < 0 || yj < 0 || xj >= l.Width || yj >= l.Height) continue;
        sum += a[k] * e[xj + yj * w];
    }
    return sum;
}

void GaussSeidelNode(MgLevel& l, int x, int y) {
    const std::size_t i = l.At(x, y);
    const float* a = l.A.data() + StencilSize * i;
    if (!(a[StencilCentre] > 0)) return;
    l.E[i] = (l.R[i] - NeighbourSum(l, x, y, a)) / a[StencilCentre];
}

// A nine-point node reads all eight neighbours, so Gauss-Seidel takes four
// colours, by the parity of x and of y; nodes of one colour never read each
// other. The two colours of a row parity are taken row by row, the even
// nodes of a row and then its odd ones: no node of the second colour reads
// one of the first on another row, so this is the same as one colour after
// the other, in half the passes over memory. The rows of a parity are then
// shared among the slots with the same result for any number of them. The
// way down takes even rows, then odd ones, even nodes first; the way up the
// reverse, so that the cycle as a whole is symmetric.
void SweepRowParity(WorkerPool& pool, MgLevel& l, int py, bool forward) {
    ForLevelRows(pool, l, [&](int first, int end) {
        for (int y = first + ((first ^ py) & 1); y < end; y += 2) {
            for (int px : {forward ? 0 : 1, forward ? 1 : 0})
                for (int x = px; x < l.Width; x += 2) GaussSeidelNode(l, x, y);
        }
    });
}

void SweepForward(WorkerPool& pool, MgLevel& l) {
    SweepRowParity(pool, l, 0, true);
    SweepRowParity(pool, l, 1, true);
}

void SweepBackward(WorkerPool& pool, MgLevel& l) {
    SweepRowParity(pool, l, 1, false);
    SweepRowParity(pool, l, 0, false);
}

// Residual R - A E of `f` (kept in f.T) restricted by P^T into coarse.R.
void RestrictResidual(WorkerPool& pool, MgLevel& f, MgLevel& coarse) {
    ForLevelRows(pool, f, [&](int first, int end) {
        for (int y = first; y < end; ++y)
            for (int x = 0; x < f.Width; ++x) {
                const std::size_t i = f.At(x, y);
                const float* a = f.A.data() + StencilSize * i;
                f.T[i] = a[StencilCentre] > 0
                             ? f.R[i] - a[StencilCentre] * f.E[i] - NeighbourSum(f, x, y, a)
                             : 0.0;
            }
    });
    RestrictInto(
        pool, f.Width, f.Height, [&](int x, int y) { return f.T[f.At(x, y)]; }, coarse);
}

void CycleFrom(WorkerPool& pool, MgHierarchy& h, std::size_t level) {
    MgLevel& l = h.Levels[level];
    std::fill(l.E.begin(), l.E.end(), 0.0);
    if (level + 1 == h.Levels.size()) {
        for (int s = 0; s < CoarsestSweeps; ++s) SweepForward(pool, l);
        return;
    }
    for (int s = 0; s < SmoothSweeps; ++s) SweepForward(pool, l);
    RestrictResidual(pool, l, h.Levels[level + 1]);
    CycleFrom(pool, h, level + 1);
    ProlongOnto(
        pool, h.Levels[level + 1], l.Width, l.Height, [&](std::size_t i) { return l.Free(i); },
        l.E.data(), &l.RowWork);
    for (int s = 0; s < SmoothSweeps; ++s) SweepBackward(pool, l);
}

}  // namespace

const std::vector<GalerkinTerm>& InteriorGalerkinTerms() {
    static const std::vector<GalerkinTerm> terms = [] {
        std::vector<GalerkinTerm> t;
        for (int b = -1; b <= 1; ++b)
            for (int a = -1; a <= 1; ++a) {
                const double wi = (b == 0 ? 1.0 : 0.5) * (a == 0 ? 1.0 : 0.5);
                for (int k = 0; k < StencilSize; ++k) {
                    // Offsets from the coarse node's own fine node, 2I and 2J
                    // being even.
                    const Parents px = ParentsOf(a + k % 3 - 1 + 2);
                    const Parents py = ParentsOf(b + k / 3 - 1 + 2);
                    for (int q = 0; q < py.Count; ++q)
                        for (int p = 0; p < px.Count; ++p) {
                            const int dI = px.Index[static_cast<std::size_t>(p)] - 1;
                            const int dJ = py.Index[static_cast<std::size_t>(q)] - 1;
                            t.push_back({static_cast<std::uint8_t>(3 * (b + 1) + a + 1),
                                         static_cast<std::uint8_t>(k),
                                         static_cast<std::uint8_t>(3 * (dJ + 1) + dI + 1),
                                         wi * px.Weight[static_cast<std::size_t>(p)] *
                                             py.Weight[static_cast<std::size_t>(q)]});
                        }
                }
            }
        return t;
    }();
    return terms;
}

void CountRowWork(MgLevel& l) {
    constexpr std::int64_t FreeWork = 8, FixedWork = 1;
    l.RowWork.assign(static_cast<std::size_t>(l.Height) + 1, 0);
    for (int y = 0; y < l.Height; ++y) {
        std::int64_t row = 0;
        for (int x = 0; x < l.Width; ++x) row += l.Free(l.At(x, y)) ? FreeWork : FixedWork;
        l.RowWork[static_cast<std::size_t>(y) + 1] = l.RowWork[static_cast<std::size_t>(y)] + row;
    }
}

void BuildLowerLevels(WorkerPool& pool, MgHierarchy& h) {
    h.Levels.resize(1);
    while (std::max(h.Levels.back().Width, h.Levels.back().Height) > CoarsestSide) {
        MgLevel next;
        const MgLevel& fine = h.Levels.back();
        BuildGalerkinLevel(
            pool, fine.Width, fine.Height,
            [&](int x, int y, Stencil& c) {
                const float* a = fine.A.data() + StencilSize * fine.At(x, y);
                for (int k = 0; k < StencilSize; ++k) c[static_cast<std::size_t>(k)] = a[k];
            },
            [&](int x, int y) { return fine.Free(fine.At(x, y)); }, next);
        h.Levels.push_back(std::move(next));
    }
}

void VCycle(WorkerPool& pool, MgHierarchy& h) {
    if (!h.Levels.empty()) CycleFrom(pool, h, 0);
}

}  // namespace zelko
