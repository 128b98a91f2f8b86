#include "estatic/relax/flux_operator.h"

namespace zelko {

namespace {

// A link's weight: the mean permittivity of the two pixels beside it.
constexpr double LinkWeight(double a, double b) {
    return 0.5 * (a + b);
}

// The links of a node from the permittivities of its four pixels.
constexpr NodeLinks LinksOfPixels(double upLeft, double upRight, double downLeft,
                                  double downRight) {
    return {{LinkWeight(upLeft, upRight), LinkWeight(upLeft, downLeft),
             LinkWeight(upRight, downRight), LinkWeight(downLeft, downRight)}};
}

// M of equation (1). Only a colour file can give a dielectric no
// permittivity; the plain mean then keeps the node finite.
double WeightedMean(const NodeLinks& l, double up, double left, double right, double down) {
    const double sum = l.Sum();
    if (!(sum > 0)) return PlainMean(up, left, right, down);
    return (l.W[LinkUp] * up + l.W[LinkDown] * down + l.W[LinkLeft] * left +
            l.W[LinkRight] * right) /
           sum;
}

double CoreMean(const EstaticGrids& g, const NodeLinks& l, int x, int y) {
    const double up = CoreNeighbour(g, x, y - 1), left = CoreNeighbour(g, x - 1, y);
    const double right = CoreNeighbour(g, x + 1, y), down = CoreNeighbour(g, x, y + 1);
    return WeightedMean(l, up, left, right, down);
}

double ApronMean(const EstaticGrids& g, const ApronLinks& a, int x, int y, double v) {
    // Beyond the outer edge the potential is taken as slightly below the
    // node's own: a soft boundary that lets the far field fall off, with the
    // fitted harmonics' own value on top where there are any.
    auto neighbour = [&](int k, int nx, int ny) {
        const auto i = static_cast<std::size_t>(k);
        return a.Outside[i] ? v * a.Factor[i] + a.Beyond[i] : ApronNeighbour(g, nx, ny);
    };
    const double up = neighbour(LinkUp, x, y - 1), left = neighbour(LinkLeft, x - 1, y);
    const double right = neighbour(LinkRight, x + 1, y), down = neighbour(LinkDown, x, y + 1);
    return WeightedMean(a.Links, up, left, right, down);
}

double ApronPotential(const EstaticGrids& g, int x, int y) {
    return g.Avolts[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid];
}

}  // namespace

NodeLinks CoreLinks(const EstaticGrids& g, int x, int y) {
    return LinksOfPixels(CorePixelPermittivity(g, x - 1, y - 1), CorePixelPermittivity(g, x, y - 1),
                         CorePixelPermittivity(g, x - 1, y), CorePixelPermittivity(g, x, y));
}

double ApronLinks::Centre() const {
    double c = 0;
    for (std::size_t k = 0; k < 4; ++k) c += Outside[k] ? Links.W[k] * (1 - Factor[k]) : Links.W[k];
    return c;
}

ApronLinks ApronLinksOf(const EstaticGrids& g, const MapGrid& map, int x, int y) {
    auto cell = [&](int cx, int cy) { return ApronCellPermittivity(g, map, cx, cy); };
    // The factor runs along the edge: by x on the top and bottom edges, by y
    // on the left and right ones.
    const double fx = g.EdgeFactor[static_cast<std::size_t>(ClampInt(x, 0, ApronNodes - 1))];
    const double fy = g.EdgeFactor[static_cast<std::size_t>(ClampInt(y, 0, ApronNodes - 1))];
    ApronLinks a;
    a.Links = LinksOfPixels(cell(x - 1, y - 1), cell(x, y - 1), cell(x - 1, y), cell(x, y));
    a.Outside = {y == 0, x == 0, x == g.Awid - 1, y == g.Ahei - 1};
    a.Factor = {fx, fy, fy, fx};
    a.Beyond = {0, 0, 0, 0};
    if (g.Far.On) {
        const std::array<int, 4> along = {x, y, y, x};
        for (std::size_t k = 0; k < 4; ++k) {
            const std::vector<double>& beyond = g.Far.Beyond[k];
            const auto i = static_cast<std::size_t>(along[k]);
            if (a.Outside[k] && i < beyond.size()) a.Beyond[k] = beyond[i];
        }
    }
    return a;
}

// Kept out of line: the sweeps call them from every row of every strip.
[[gnu::noinline]] double CoreEdgeMean(const EstaticGrids& g, int x, int y) {
    return CoreMean(g, CoreLinks(g, x, y), x, y);
}

[[gnu::noinline]] double ApronEdgeMean(const EstaticGrids& g, const MapGrid& map, int x, int y) {
    return ApronMean(g, ApronLinksOf(g, map, x, y), x, y, ApronPotential(g, x, y));
}

double CoreEdgeResidual(const EstaticGrids& g, int x, int y) {
    const NodeLinks l = CoreLinks(g, x, y);
    const double v = g.Cvolts[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid];
    return l.Sum() * (CoreMean(g, l, x, y) - v);
}

double ApronEdgeResidual(const EstaticGrids& g, const MapGrid& map, int x, int y) {
    const ApronLinks a = ApronLinksOf(g, map, x, y);
    const double v = ApronPotential(g, x, y);
    return a.Links.Sum() * (ApronMean(g, a, x, y, v) - v);
}

}  // namespace zelko
