#include "estatic/relaxation.h"

#include <cstddef>

#include "estatic/shared_potential.h"

namespace zelko {

namespace {

constexpr double Omega = 1.5;

double WeightedMean(double e, double f, double h, double l, double up, double down, double left,
                    double right) {
    const double sum = e + f + h + l;
    // Only a colour file can give a dielectric no permittivity; the plain
    // mean then keeps the node finite.
    if (!(sum > 0)) return (up + down + left + right) / 4;
    return ((e + f) * up + (h + l) * down + (e + h) * left + (f + l) * right) / (2 * sum);
}

// Relaxes `count` nodes of one line, from flat index i in steps of `along`;
// `across` is the step to the neighbours on either side of the line.
//
// A run of class-1 nodes takes the fast path: four neighbours at fixed
// offsets, no bounds test (a class-1 node is never on a grid border) and no
// material lookup. The node just updated is the next node's neighbour behind,
// and the neighbour ahead is the next node's own value, so both stay in
// registers along the run instead of being loaded again; the next node sees
// the new value at once, as Gauss-Seidel order wants. Class-2 nodes go to
// `edge`, given the node's position on the line; other classes are skipped.
template <class EdgeUpdate>
inline void RelaxLine(double* v, const std::uint8_t* cls, std::ptrdiff_t i, std::ptrdiff_t along,
                      std::ptrdiff_t across, int count, EdgeUpdate&& edge) {
    int k = 0;
    while (k < count) {
        const std::uint8_t c = cls[i];
        if (c & ClassUniform) {
            double behind = LoadPotential(v[i - along]);
            double here = LoadPotential(v[i]);
            do {
                const double ahead = LoadPotential(v[i + along]);
                const double sides = LoadPotential(v[i - across]) + LoadPotential(v[i + across]);
                // Only the neighbour just updated is on the dependency chain
                // from node to node, so it is added last.
                const double rest = 0.375 * (ahead + sides) - 0.5 * here;
                const double updated = 0.375 * behind + rest;
                StorePotential(v[i], updated);
                behind = updated;
                here = ahead;
                ++k;
                i += along;
            } while (k < count && (cls[i] & ClassUniform));
        } else {
            if (c & ClassEdge) StorePotential(v[i], edge(k));
            ++k;
            i += along;
        }
    }
}

struct Sweeper {
    EstaticGrids& g;
    RelaxSplit& split;
    const MapGrid& map;

    void CoreLine(const PassPlan& pass, int line) {
        const std::ptrdiff_t w = g.Cwid;
        int x = line, y = line, dx = 0, dy = 0, count = 0;
        if (pass.Columns) {
            y = pass.NodesDescending ? split.RelaxY1 : split.RelaxY0;
            dy = pass.NodesDescending ? -1 : 1;
            count = split.RelaxY1 - split.RelaxY0 + 1;
        } else {
            x = pass.NodesDescending ? split.RelaxX1 : split.RelaxX0;
            dx = pass.NodesDescending ? -1 : 1;
            count = split.RelaxX1 - split.RelaxX0 + 1;
        }
        RelaxLine(g.Cvolts.data(), g.CoreClass.data(), x + y * w, dx + dy * w, pass.Columns ? 1 : w,
                  count, [&](int k) { return CoreEdgeUpdate(g, x + k * dx, y + k * dy); });
    }

    void ApronLine(const PassPlan& pass, int line) {
        const std::ptrdiff_t w = g.Awid;
        int x = line, y = line, dx = 0, dy = 0, count = 0;
        if (pass.Columns) {
            y = pass.NodesDescending ? g.Ahei - 1 : 0;
            dy = pass.NodesDescending ? -1 : 1;
            count = g.Ahei;
        } else {
            x = pass.NodesDescending ? g.Awid - 1 : 0;
            dx = pass.NodesDescending ? -1 : 1;
            count = g.Awid;
        }
        RelaxLine(g.Avolts.data(), g.ApronClass.data(), x + y * w, dx + dy * w,
                  pass.Columns ? 1 : w, count,
                  [&](int k) { return ApronEdgeUpdate(g, map, x + k * dx, y + k * dy); });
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
        for (int line = pass.LinesDescending ? hi : lo; line >= lo && line <= hi; line += step) {
            if (pass.Apron)
                ApronLine(pass, line);
            else
                CoreLine(pass, line);
        }
    }
};

}  // namespace

double CoreEdgeUpdate(const EstaticGrids& g, int x, int y) {
    const double up = CoreNeighbour(g, x, y - 1);
    const double down = CoreNeighbour(g, x, y + 1);
    const double left = CoreNeighbour(g, x - 1, y);
    const double right = CoreNeighbour(g, x + 1, y);
    const double v =
        LoadPotential(g.Cvolts[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid]);
    double mean;
    if (x == 0 || y == 0 || x == g.Cwid - 1 || y == g.Chei - 1) {
        mean = (up + down + left + right) / 4;
    } else {
        mean = WeightedMean(CorePixelPermittivity(g, x - 1, y - 1),
                            CorePixelPermittivity(g, x, y - 1), CorePixelPermittivity(g, x - 1, y),
                            CorePixelPermittivity(g, x, y), up, down, left, right);
    }
    return Omega * mean - (Omega - 1) * v;
}

double ApronEdgeUpdate(const EstaticGrids& g, const MapGrid& map, int x, int y) {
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
    double mean;
    if (top || bottom || left || right) {
        mean = (vUp + vDown + vLeft + vRight) / 4;
    } else {
        mean = WeightedMean(ApronCellPermittivity(g, map, x - 1, y - 1),
                            ApronCellPermittivity(g, map, x, y - 1),
                            ApronCellPermittivity(g, map, x - 1, y),
                            ApronCellPermittivity(g, map, x, y), vUp, vDown, vLeft, vRight);
    }
    return Omega * mean - (Omega - 1) * v;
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
