#pragma once
// Coarse grids for the error of a relaxation: Galerkin multigrid on a
// rectangle of nodes.
//
// Each coarse grid has every second node of the grid above it, so coarse
// node (I, J) sits on node (2I, 2J) of the finer grid. A correction found on
// a coarse grid reaches the finer one by bilinear interpolation P, except at
// fixed nodes (conductors, inactive nodes, the border the grid reads from
// outside), which a correction never moves. A finer residual reaches the
// coarse grid through the transpose of P, and the coarse operator is the
// Galerkin product P^T A P of the finer one. For the symmetric weighted-mean
// equations this makes each coarse correction the best the coarse grid can
// give in the energy of the error, however the conductors and dielectrics
// fall between the coarse nodes: a conductor one pixel thin still pins the
// correction of its neighbours.
//
// Operators are nine-point stencils, entry k = 3 (dy + 1) + (dx + 1) the
// weight of the neighbour (x + dx, y + dy); entry 4 (the node itself) is
// positive on a node with an unknown and 0 on a fixed node. Stored as float:
// a coarse grid only ever corrects, and the fine grid's own residual, summed
// in double, keeps the answer exact.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/large_array.h"
#include "core/worker_pool.h"

namespace zelko {

constexpr int StencilSize = 9;
constexpr int StencilCentre = 4;

struct MgLevel {
    int Width = 0, Height = 0;
    LargeArray<float> A;   // StencilSize entries per node, node x + y * Width
    LargeArray<double> E;  // the correction being found
    LargeArray<double> R;  // the residual it answers
    LargeArray<double> T;  // scratch: the residual left after smoothing
    // RowWork[y]: the work of the rows before y, for sharing the rows among
    // the slots (CountRowWork); empty shares them evenly.
    std::vector<std::int64_t> RowWork;

    std::size_t At(int x, int y) const {
        return static_cast<std::size_t>(x) +
               static_cast<std::size_t>(y) * static_cast<std::size_t>(Width);
    }
    bool Free(std::size_t i) const { return A[StencilSize * i + StencilCentre] > 0; }
};

// A coarse grid over a finer one of `fineWidth` x `fineHeight` nodes.
inline int CoarseSide(int fineSide) {
    return fineSide / 2 + 1;
}

// The interpolation weights of fine coordinate `x` from the coarse grid: one
// parent of weight 1 on an even coordinate, two of 1/2 on an odd one.
struct Parents {
    int Count;
    std::array<int, 2> Index;
    std::array<double, 2> Weight;
};
inline Parents ParentsOf(int x) {
    if ((x & 1) == 0) return {1, {x / 2, 0}, {1.0, 0.0}};
    return {2, {(x - 1) / 2, (x + 1) / 2}, {0.5, 0.5}};
}

// Sizes `coarse` over a finer grid and fills its operator, P^T A P, one
// coarse row per task on the pool. `stencil(x, y, c)` fills c with the
// finer stencil at (x, y), entry k at c[k], once per visit: a fine node's
// entries may cost a reading of the map. `isFree(x, y)` tells whether that
// node has an unknown.
using Stencil = std::array<double, StencilSize>;
template <class FineStencil, class IsFree>
void BuildGalerkinLevel(WorkerPool& pool, int fineWidth, int fineHeight, FineStencil&& stencil,
                        IsFree&& isFree, MgLevel& coarse);

// The same, asking `shortcut(I, J, out)` first at every coarse node: true
// when it has written the node's entries itself, as it may where the fine
// grid around the node is known to give a fixed stencil.
template <class FineStencil, class IsFree, class Shortcut>
void BuildGalerkinLevel(WorkerPool& pool, int fineWidth, int fineHeight, FineStencil&& stencil,
                        IsFree&& isFree, Shortcut&& shortcut, MgLevel& coarse);

// The multigrid hierarchy below a fine grid: Levels[0] is the first coarse
// grid. Coarsening stops once a grid is at most CoarsestSide nodes across.
constexpr int CoarsestSide = 12;

struct MgHierarchy {
    std::vector<MgLevel> Levels;
};

// Adds coarse levels below Levels[0] (whose operator must be in place) down
// to the coarsest.
void BuildLowerLevels(WorkerPool& pool, MgHierarchy& h);

// Solves Levels[0].A E = Levels[0].R approximately by one V-cycle from E = 0:
// Gauss-Seidel smoothing on the way down and back up, many sweeps on the
// coarsest grid. The rows of large levels are shared by the pool's slots;
// the result is the same for any number of them.
void VCycle(WorkerPool& pool, MgHierarchy& h);

// Levels with fewer rows than this are swept on the calling thread: a pool
// step would cost more than the work.
constexpr int SharedRows = 64;

// Runs body(first, end) over rows 0..rows - 1, shared by the pool's slots
// on a large grid: evenly, or by `work` (as MgLevel::RowWork) when given.
// Each row is written by one task only.
template <class Body>
void ForRows(WorkerPool& pool, int rows, Body&& body,
             const std::vector<std::int64_t>* work = nullptr) {
    if (rows < SharedRows) {
        body(0, rows);
        return;
    }
    const auto range = [&](int first, int end, int) { body(first, end); };
    if (work != nullptr && work->size() == static_cast<std::size_t>(rows) + 1)
        ParallelRangeByWork(pool, *work, range);
    else
        ParallelRange(pool, 0, rows, range);
}

// The rows of a level, shared by the work they hold.
template <class Body>
void ForLevelRows(WorkerPool& pool, const MgLevel& l, Body&& body) {
    ForRows(pool, l.Height, body, &l.RowWork);
}

// Fills l.RowWork from its operator: a node with an unknown costs a
// neighbour sum, a fixed node only the test that skips it.
void CountRowWork(MgLevel& l);

// The transpose of the interpolation at coarse node (I, J): the values
// fine(x, y) of the finer nodes around (2I, 2J), each at the weight it
// takes from the coarse node.
template <class Fine>
double GatherAt(int I, int J, int fineWidth, int fineHeight, Fine&& fine) {
    double sum = 0;
    for (int b = -1; b <= 1; ++b) {
        const int y = 2 * J + b;
        if (y < 0 || y >= fineHeight) continue;
        for (int a = -1; a <= 1; ++a) {
            const int x = 2 * I + a;
            if (x < 0 || x >= fineWidth) continue;
            sum += (b == 0 ? 1.0 : 0.5) * (a == 0 ? 1.0 : 0.5) * fine(x, y);
        }
    }
    return sum;
}

// The bilinear interpolation of coarse.E at fine node (x, y).
inline double Interpolate(const MgLevel& coarse, int x, int y) {
    const Parents px = ParentsOf(x), py = ParentsOf(y);
    double sum = 0;
    for (int q = 0; q < py.Count; ++q)
        for (int p = 0; p < px.Count; ++p)
            sum += py.Weight[static_cast<std::size_t>(q)] * px.Weight[static_cast<std::size_t>(p)] *
                   coarse.E[coarse.At(px.Index[static_cast<std::size_t>(p)],
                                      py.Index[static_cast<std::size_t>(q)])];
    return sum;
}

// coarse.R from the values fine(x, y) of a finer grid of fineWidth x
// fineHeight nodes, through the transpose of the interpolation; 0 at the
// coarse nodes without an unknown.
template <class Fine>
void RestrictInto(WorkerPool& pool, int fineWidth, int fineHeight, Fine&& fine, MgLevel& coarse) {
    ForLevelRows(pool, coarse, [&](int first, int end) {
        for (int J = first; J < end; ++J)
            for (int I = 0; I < coarse.Width; ++I) {
                const std::size_t c = coarse.At(I, J);
                coarse.R[c] = coarse.Free(c) ? GatherAt(I, J, fineWidth, fineHeight, fine) : 0.0;
            }
    });
}

// values[i] += (P coarse.E) at every node i = x + y * width of a finer grid
// of width x height nodes for which isFree(i) holds: a correction never
// moves a fixed node. `work` shares the finer rows, as in ForRows.
template <class IsFree>
void ProlongOnto(WorkerPool& pool, const MgLevel& coarse, int width, int height, IsFree&& isFree,
                 double* values, const std::vector<std::int64_t>* work = nullptr) {
    ForRows(
        pool, height,
        [&](int first, int end) {
            for (int y = first; y < end; ++y)
                for (int x = 0; x < width; ++x) {
                    const std::size_t i =
                        static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width;
                    if (isFree(i)) values[i] += Interpolate(coarse, x, y);
                }
        },
        work);
}

// ---- template ----

// One term of the Galerkin product at a coarse node away from the border
// and from fixed nodes: the stencil entry K of fine node Fine (3 (b + 1) +
// a + 1 for fine node (2I + a, 2J + b)) reaches coarse entry Entry at
// Weight, a product of interpolation weights. The terms come in the order
// of GalerkinAtBorder's loops, and every weight is a power of 2, so both
// sum the same products in the same order: the same coarse stencil.
struct GalerkinTerm {
    std::uint8_t Fine, K, Entry;
    double Weight;
};
const std::vector<GalerkinTerm>& InteriorGalerkinTerms();

// True when the 5 x 5 fine nodes about (2I, 2J) lie in the grid and are all
// free: every fine node and neighbour the product reads has an unknown.
template <class IsFree>
bool InteriorNode(int I, int J, int fineWidth, int fineHeight, IsFree&& isFree) {
    const int x0 = 2 * I - 2, y0 = 2 * J - 2;
    if (x0 < 0 || y0 < 0 || x0 + 4 >= fineWidth || y0 + 4 >= fineHeight) return false;
    for (int y = y0; y <= y0 + 4; ++y)
        for (int x = x0; x <= x0 + 4; ++x)
            if (!isFree(x, y)) return false;
    return true;
}

template <class FineStencil>
Stencil GalerkinInterior(int I, int J, FineStencil&& stencil) {
    std::array<Stencil, StencilSize> fine;
    for (int f = 0; f < StencilSize; ++f)
        stencil(2 * I + f % 3 - 1, 2 * J + f / 3 - 1, fine[static_cast<std::size_t>(f)]);
    Stencil sum{};
    for (const GalerkinTerm& t : InteriorGalerkinTerms()) {
        const double c = fine[t.Fine][t.K];
        if (c != 0) sum[t.Entry] += t.Weight * c;
    }
    return sum;
}

// The product written out, for any coarse node: fine nodes beyond the grid
// or fixed take no part.
template <class FineStencil, class IsFree>
Stencil GalerkinAtBorder(int I, int J, int fineWidth, int fineHeight, FineStencil&& stencil,
                         IsFree&& isFree) {
    Stencil sum{};
    for (int b = -1; b <= 1; ++b) {
        const int y = 2 * J + b;
        if (y < 0 || y >= fineHeight) continue;
        const double wy = b == 0 ? 1.0 : 0.5;
        for (int a = -1; a <= 1; ++a) {
            const int x = 2 * I + a;
            if (x < 0 || x >= fineWidth || !isFree(x, y)) continue;
            const double wi = wy * (a == 0 ? 1.0 : 0.5);
            Stencil entries{};
            stencil(x, y, entries);
            for (int k = 0; k < StencilSize; ++k) {
                const double c = entries[static_cast<std::size_t>(k)];
                if (c == 0) continue;
                const int xj = x + k % 3 - 1, yj = y + k / 3 - 1;
                if (xj < 0 || yj < 0 || xj >= fineWidth || yj >= fineHeight || !isFree(xj, yj))
                    continue;
                const Parents px = ParentsOf(xj), py = ParentsOf(yj);
                for (int q = 0; q < py.Count; ++q)
                    for (int p = 0; p < px.Count; ++p) {
                        const int dI = px.Index[static_cast<std::size_t>(p)] - I;
                        const int dJ = py.Index[static_cast<std::size_t>(q)] - J;
                        sum[static_cast<std::size_t>(3 * (dJ + 1) + dI + 1)] +=
                            wi * c * px.Weight[static_cast<std::size_t>(p)] *
                            py.Weight[static_cast<std::size_t>(q)];
                    }
            }
        }
    }
    return sum;
}

template <class FineStencil, class IsFree>
void BuildGalerkinLevel(WorkerPool& pool, int fineWidth, int fineHeight, FineStencil&& stencil,
                        IsFree&& isFree, MgLevel& coarse) {
    BuildGalerkinLevel(
        pool, fineWidth, fineHeight, stencil, isFree, [](int, int, float*) { return false; },
        coarse);
}

template <class FineStencil, class IsFree, class Shortcut>
void BuildGalerkinLevel(WorkerPool& pool, int fineWidth, int fineHeight, FineStencil&& stencil,
                        IsFree&& isFree, Shortcut&& shortcut, MgLevel& coarse) {
    const int cw = CoarseSide(fineWidth), ch = CoarseSide(fineHeight);
    coarse.Width = cw;
    coarse.Height = ch;
    const std::size_t nodes = static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch);
    coarse.A.assign(StencilSize * nodes, 0.0f);
    coarse.E.assign(nodes, 0.0);
    coarse.R.assign(nodes, 0.0);
    coarse.T.assign(nodes, 0.0);
    // Coarse node (I, J) gathers from the fine nodes whose interpolation it
    // takes part in: (2I + a, 2J + b), a and b in -1..1. Each coarse row is
    // written by one task only; rows cost unevenly (fixed regions, the
    // shortcut), so the slots take them a few at a time.
    constexpr int RowsPerPiece = 4;
    ParallelChunks(pool, 0, ch, RowsPerPiece, [&](int firstRow, int endRow, int) {
        for (int J = firstRow; J < endRow; ++J)
            for (int I = 0; I < cw; ++I) {
                if (shortcut(I, J, coarse.A.data() + StencilSize * coarse.At(I, J))) continue;
                const Stencil sum =
                    InteriorNode(I, J, fineWidth, fineHeight, isFree)
                        ? GalerkinInterior(I, J, stencil)
                        : GalerkinAtBorder(I, J, fineWidth, fineHeight, stencil, isFree);
                // A coarse node none of whose fine nodes is free has no unknown.
                float* out = coarse.A.data() + StencilSize * coarse.At(I, J);
                if (!(sum[StencilCentre] > 0)) continue;
                for (int k = 0; k < StencilSize; ++k)
                    out[k] = static_cast<float>(sum[static_cast<std::size_t>(k)]);
            }
    });
    CountRowWork(coarse);
}

}  // namespace zelko
