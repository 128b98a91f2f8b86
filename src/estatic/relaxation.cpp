#include "estatic/relaxation.h"

#include <algorithm>
#include <cstddef>

#include "estatic/shared_potential.h"

namespace zelko {

namespace {

// The fast update w (a + b + c + d) / 4 - (w - 1) V with its two weights
// folded: both are exact in binary, so folding changes no bit.
constexpr double UniformSumWeight = OverRelaxation / 4;
constexpr double UniformOldWeight = OverRelaxation - 1;
static_assert(UniformSumWeight * 4 == OverRelaxation && UniformOldWeight + 1 == OverRelaxation);

double WeightedMean(double e, double f, double h, double l, double up, double down, double left,
                    double right) {
    const double sum = e + f + h + l;
    // Only a colour file can give a dielectric no permittivity; the plain
    // mean then keeps the node finite.
    if (!(sum > 0)) return (up + down + left + right) / 4;
    return ((e + f) * up + (h + l) * down + (e + h) * left + (f + l) * right) / (2 * sum);
}

// Lines relaxed together as one wavefront. Eight potentials fill a cache
// line, so eight neighbouring columns share every line they touch.
constexpr int Lanes = 8;

// The update of the node at p (with class byte c) of a grid starting at v,
// `width` nodes wide; `along` is the step along its line, `across` the step
// to the lines on either side.
//
// Class 1 takes the fast path: four neighbours at fixed offsets, no bounds
// test (a class-1 node is never on a grid border) and no material lookup.
// Class 2 goes to `edge` with the node's coordinates, out of line; other
// classes are skipped.
template <class EdgeUpdate>
inline void RelaxNode(double* p, const std::uint8_t* c, std::ptrdiff_t along, std::ptrdiff_t across,
                      const double* v, std::ptrdiff_t width, EdgeUpdate& edge) {
    if (*c & ClassUniform) {
        const double sum = (LoadPotential(p[-along]) + LoadPotential(p[along])) +
                           (LoadPotential(p[-across]) + LoadPotential(p[across]));
        StorePotential(*p, UniformSumWeight * sum - UniformOldWeight * LoadPotential(*p));
    } else if (*c & ClassEdge) [[unlikely]] {
        const std::ptrdiff_t i = p - v;
        StorePotential(*p, edge(static_cast<int>(i % width), static_cast<int>(i / width)));
    }
}

// Relaxes `lanes` consecutive lines of a pass, each of `count` nodes, as a
// wavefront: line j runs j nodes behind line j - 1. Line j starts at flat
// index start + j * lineStep.
//
// In Gauss-Seidel order a line sees the new values of the line before it and
// the old values of the line after it. Node k of line j reads only node k of
// lines j - 1 and j + 1 and nodes k - 1, k + 1 of its own line; one node
// behind, line j finds node k of line j - 1 already updated and node k of
// line j + 1 not yet, exactly as line by line, so the result is the same to
// the last bit. What changes is the speed: the lanes give independent work
// to overlap the latency of each node's update, and they reuse each other's
// cache lines and pages, which a column taken alone would not.
template <class EdgeUpdate>
void RelaxLines(double* v, const std::uint8_t* cls, std::ptrdiff_t width, std::ptrdiff_t start,
                std::ptrdiff_t lineStep, int lanes, std::ptrdiff_t along, std::ptrdiff_t across,
                int count, EdgeUpdate&& edge) {
    // Steps where only some lanes have a node: the front entering and leaving.
    auto partial = [&](int t) {
        const int first = std::max(0, t - count + 1);
        const int last = std::min(lanes - 1, t);
        for (int j = first; j <= last; ++j) {
            const std::ptrdiff_t i =
                start + j * lineStep + static_cast<std::ptrdiff_t>(t - j) * along;
            RelaxNode(v + i, cls + i, along, across, v, width, edge);
        }
    };
    const int steps = count + lanes - 1;
    int t = 0;
    for (; t < lanes - 1 && t < steps; ++t) partial(t);
    if (lanes == Lanes) {
        // Every lane busy: from lane j to lane j + 1 is one line over and one node back.
        const std::ptrdiff_t diagonal = lineStep - along;
        for (; t < count; ++t) {
            const std::ptrdiff_t i = start + static_cast<std::ptrdiff_t>(t) * along;
            double* p = v + i;
            const std::uint8_t* c = cls + i;
            for (int j = 0; j < Lanes; ++j, p += diagonal, c += diagonal)
                RelaxNode(p, c, along, across, v, width, edge);
        }
    }
    for (; t < steps; ++t) partial(t);
}

struct Sweeper {
    EstaticGrids& g;
    RelaxSplit& split;
    const MapGrid& map;

    // Where a line of a pass starts (flat index), the steps along it and to
    // the next line, and its number of nodes.
    struct LineShape {
        std::ptrdiff_t Start, Along, Across;
        int Count;
    };

    LineShape CoreShape(const PassPlan& pass, int line) const {
        const std::ptrdiff_t w = g.Cwid;
        if (pass.Columns) {
            const int y = pass.NodesDescending ? split.RelaxY1 : split.RelaxY0;
            return {line + y * w, pass.NodesDescending ? -w : w, 1,
                    split.RelaxY1 - split.RelaxY0 + 1};
        }
        const int x = pass.NodesDescending ? split.RelaxX1 : split.RelaxX0;
        return {x + line * w, pass.NodesDescending ? -1 : 1, w, split.RelaxX1 - split.RelaxX0 + 1};
    }

    LineShape ApronShape(const PassPlan& pass, int line) const {
        const std::ptrdiff_t w = g.Awid;
        if (pass.Columns) {
            const int y = pass.NodesDescending ? g.Ahei - 1 : 0;
            return {line + y * w, pass.NodesDescending ? -w : w, 1, g.Ahei};
        }
        const int x = pass.NodesDescending ? g.Awid - 1 : 0;
        return {x + line * w, pass.NodesDescending ? -1 : 1, w, g.Awid};
    }

    // Lines first..first + lanes - 1 (in the pass's direction, `step` apart).
    void Block(const PassPlan& pass, int first, int step, int lanes) {
        if (pass.Apron) {
            const LineShape s = ApronShape(pass, first);
            const std::ptrdiff_t lineStep = step * s.Across;
            RelaxLines(g.Avolts.data(), g.ApronClass.data(), g.Awid, s.Start, lineStep, lanes,
                       s.Along, s.Across, s.Count,
                       [&](int x, int y) { return ApronEdgeUpdate(g, map, x, y); });
        } else {
            const LineShape s = CoreShape(pass, first);
            const std::ptrdiff_t lineStep = step * s.Across;
            RelaxLines(g.Cvolts.data(), g.CoreClass.data(), g.Cwid, s.Start, lineStep, lanes,
                       s.Along, s.Across, s.Count,
                       [&](int x, int y) { return CoreEdgeUpdate(g, x, y); });
        }
    }

    void Pass(const PassPlan& pass, int slot) {
        if (pass.Apron && !g.ApronOn) return;
        int a = 0, b = 0;
        if (pass.Apron) {
            b = (pass.Columns ? g.Awid : g.Ahei) - 1;
        } else {
            a = pass.Columns ? split.RelaxX0 : split.RelaxY0;
            b = pass.Columns ? split.RelaxX1 : split.RelaxY1;
        }
        if (!TakeShare(split, slot, a, b)) return;
        const SlotSlice& s = split.Slots[static_cast<std::size_t>(slot)];
        const int lo = s.SliceLo, hi = s.SliceHi;
        const int step = pass.LinesDescending ? -1 : 1;
        int line = pass.LinesDescending ? hi : lo;
        for (int left = hi - lo + 1; left > 0;) {
            const int lanes = std::min(left, Lanes);
            Block(pass, line, step, lanes);
            line += step * lanes;
            left -= lanes;
        }
    }
};

}  // namespace

// Kept out of line: the kernels call them from every lane of every pass.
[[gnu::noinline]] double CoreEdgeMean(const EstaticGrids& g, int x, int y) {
    const double up = CoreNeighbour(g, x, y - 1);
    const double down = CoreNeighbour(g, x, y + 1);
    const double left = CoreNeighbour(g, x - 1, y);
    const double right = CoreNeighbour(g, x + 1, y);
    if (x == 0 || y == 0 || x == g.Cwid - 1 || y == g.Chei - 1)
        return (up + down + left + right) / 4;
    return WeightedMean(CorePixelPermittivity(g, x - 1, y - 1), CorePixelPermittivity(g, x, y - 1),
                        CorePixelPermittivity(g, x - 1, y), CorePixelPermittivity(g, x, y), up,
                        down, left, right);
}

[[gnu::noinline]] double ApronEdgeMean(const EstaticGrids& g, const MapGrid& map, int x, int y) {
    const double v =
        LoadPotential(g.Avolts[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid]);
    // Beyond the outer edge the potential is taken as slightly below the
    // node's own: a soft boundary that lets the far field fall off.
    const auto& edge = g.EdgeFactor;
    const bool top = y == 0, bottom = y == g.Ahei - 1, left = x == 0, right = x == g.Awid - 1;
    const double fx = edge[static_cast<std::size_t>(ClampInt(x, 0, ApronNodes - 1))];
    const double fy = edge[static_cast<std::size_t>(ClampInt(y, 0, ApronNodes - 1))];
    const double vUp = top ? v * fx : ApronNeighbour(g, x, y - 1);
    const double vDown = bottom ? v * fx : ApronNeighbour(g, x, y + 1);
    const double vLeft = left ? v * fy : ApronNeighbour(g, x - 1, y);
    const double vRight = right ? v * fy : ApronNeighbour(g, x + 1, y);
    if (top || bottom || left || right) return (vUp + vDown + vLeft + vRight) / 4;
    return WeightedMean(ApronCellPermittivity(g, map, x - 1, y - 1),
                        ApronCellPermittivity(g, map, x, y - 1),
                        ApronCellPermittivity(g, map, x - 1, y), ApronCellPermittivity(g, map, x, y),
                        vUp, vDown, vLeft, vRight);
}

double CoreEdgeUpdate(const EstaticGrids& g, int x, int y) {
    const double v =
        LoadPotential(g.Cvolts[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid]);
    return OverRelaxation * CoreEdgeMean(g, x, y) - (OverRelaxation - 1) * v;
}

double ApronEdgeUpdate(const EstaticGrids& g, const MapGrid& map, int x, int y) {
    const double v =
        LoadPotential(g.Avolts[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid]);
    return OverRelaxation * ApronEdgeMean(g, map, x, y) - (OverRelaxation - 1) * v;
}

void RelaxCycle(EstaticGrids& g, RelaxSplit& split, const MapGrid& map, int slot) {
    SlotSlice& s = split.Slots[static_cast<std::size_t>(slot)];
    s.SliceDone = 0;
    s.SlicePos = 0;
    Sweeper sweeper{g, split, map};
    for (int round = 0; round < 2; ++round)
        for (const PassPlan& pass : SweepPasses) sweeper.Pass(pass, slot);
}

}  // namespace zelko
