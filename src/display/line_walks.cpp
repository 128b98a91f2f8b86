#include "display/line_walks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "display/display_state.h"
#include "estatic/grids.h"

namespace zelko {

namespace {

// Beyond this the other path to the node crossed the cut, and its value
// belongs to another turn.
constexpr double CrossCheckLimit = 0.25;

double Potential(const WalkGrid& g, int x, int y) {
    return g.V[g.Index(ClampInt(x, 0, g.W - 1), ClampInt(y, 0, g.H - 1))];
}

// Permittivity of the pixel whose top-left node is (x, y).
double PixelEps(const WalkGrid& g, int x, int y) {
    return (*g.Eps)[g.Mat[g.Index(ClampInt(x, 0, g.W - 1), ClampInt(y, 0, g.H - 1))]];
}

// The pixel spanned by nodes (x, y), (x + dx, y + dy) and their neighbours
// (nx, ny) across: its top-left node.
double EdgePixelEps(const WalkGrid& g, int x, int y, Heading h, int nx, int ny) {
    return PixelEps(g, std::min(x, x + h.Dx) + std::min(0, nx),
                    std::min(y, y + h.Dy) + std::min(0, ny));
}

// Flux across the edge from (x, y) to the next node along h, in both pixels
// beside it: the increment of the function along that edge, before the
// step factor.
double EdgeFlux(const WalkGrid& g, int x, int y, Heading h) {
    const int nx = h.Nx(), ny = h.Ny();
    const int qx = x + h.Dx, qy = y + h.Dy;
    const double vp = Potential(g, x, y), vq = Potential(g, qx, qy);
    const double plus = Potential(g, x + nx, y + ny) - vp + Potential(g, qx + nx, qy + ny) - vq;
    const double minus = vp - Potential(g, x - nx, y - ny) + vq - Potential(g, qx - nx, qy - ny);
    return plus * EdgePixelEps(g, x, y, h, nx, ny) + minus * EdgePixelEps(g, x, y, h, -nx, -ny);
}

// The flux along the path beside the walk, from the side node of P to the
// side node of A through the side node of Q (side s = +1 or -1 across the
// walk), counted from Q's side node back towards P's and on to A's: the
// value the neighbour path suggests for Q is its own value corrected by it.
double SideFlux(const WalkGrid& g, int px, int py, Heading h, int s) {
    const int nx = s * h.Nx(), ny = s * h.Ny();
    const int qx = px + h.Dx, qy = py + h.Dy;
    const int ax = qx + h.Dx, ay = qy + h.Dy;
    auto v = [&](int x, int y) { return Potential(g, x, y); };
    const double pq = v(px + nx, py + ny) - v(qx + nx, qy + ny) + v(px, py) - v(qx, qy);
    const double qa = v(qx + nx, qy + ny) - v(ax + nx, ay + ny) + v(qx, qy) - v(ax, ay);
    return pq * EdgePixelEps(g, px, py, h, nx, ny) + qa * EdgePixelEps(g, qx, qy, h, nx, ny);
}

}  // namespace

static_assert(WalkGrid::FreeBits == ClassFree && WalkGrid::ConductorBit == ClassConductor);
static_assert(WalkGrid::Unset == LineFnUnset);

namespace {

// Nodes (x, y) and (x + dx, y + dy) and their neighbours across the walk
// all lie inside the grid: the step may use plain index arithmetic.
bool Interior(const WalkGrid& g, int x, int y) {
    return x >= 1 && y >= 1 && x <= g.W - 2 && y <= g.H - 2;
}

// The same flux sums as EdgeFlux and SideFlux, by index: p the node the
// step starts from, s the step and n the side, both as index offsets.
struct IndexStep {
    const WalkGrid& g;
    std::ptrdiff_t s, n;

    double V(std::ptrdiff_t i) const { return g.V[i]; }
    double Eps(std::ptrdiff_t p, std::ptrdiff_t side) const {
        return (
            *g.Eps)[g.Mat[p + std::min<std::ptrdiff_t>(0, s) + std::min<std::ptrdiff_t>(0, side)]];
    }
    double Edge(std::ptrdiff_t p) const {
        const std::ptrdiff_t q = p + s;
        const double plus = V(p + n) - V(p) + V(q + n) - V(q);
        const double minus = V(p) - V(p - n) + V(q) - V(q - n);
        return plus * Eps(p, n) + minus * Eps(p, -n);
    }
    double Side(std::ptrdiff_t p, std::ptrdiff_t side) const {
        const std::ptrdiff_t q = p + s, a = q + s;
        const double pq = V(p + side) - V(q + side) + V(p) - V(q);
        const double qa = V(q + side) - V(a + side) + V(q) - V(a);
        return pq * Eps(p, side) + qa * Eps(q, side);
    }
};

}  // namespace

bool WalkStep(const WalkGrid& g, int x, int y, Heading h) {
    const int qx = x + h.Dx, qy = y + h.Dy;
    if (!g.Inside(qx, qy)) return false;
    const std::ptrdiff_t p = g.Index(x, y), q = g.Index(qx, qy);
    if (g.F[q] != LineFnUnset) return false;
    const bool interior = Interior(g, x, y) && Interior(g, qx, qy);
    const IndexStep step{g, h.Dx + std::ptrdiff_t{h.Dy} * g.W,
                         h.Nx() + std::ptrdiff_t{h.Ny()} * g.W};
    double value = g.F[p] + g.Factor * (interior ? step.Edge(p) : EdgeFlux(g, x, y, h));

    // Cross-check with the path beside the walk when that already has a value.
    const int ax = qx + h.Dx, ay = qy + h.Dy;
    const int nx = h.Nx(), ny = h.Ny();
    const bool plusSet = g.Set(qx + nx, qy + ny);
    if (g.Inside(ax, ay) && (plusSet || g.Set(qx - nx, qy - ny))) {
        const int side = plusSet ? 1 : -1;
        double c = g.Factor * (interior && Interior(g, ax, ay) ? step.Side(p, side * step.n)
                                                               : SideFlux(g, x, y, h, side));
        // A conductor at P or A leaves its half of the side path without
        // field, so the other half stands for both.
        if (g.Conductor(x, y) || g.Conductor(ax, ay)) c *= 2;
        const double other =
            plusSet ? g.F[g.Index(qx + nx, qy + ny)] - c : g.F[g.Index(qx - nx, qy - ny)] + c;
        if (std::fabs(value - other) < CrossCheckLimit) value = (value + other) / 2;
    }

    g.F[q] = value;
    if ((g.Class[q] & ClassFree) == 0) return false;
    ++*g.SetCount;
    return true;
}

namespace {

void Walk(const WalkGrid& g, int x, int y, Heading h, int steps) {
    if (!g.Set(x, y)) return;
    for (int i = 0; i < steps; ++i) {
        if (!WalkStep(g, x, y, h)) return;
        x += h.Dx;
        y += h.Dy;
    }
}

Heading Towards(int from, int to, bool alongRow) {
    const int d = to >= from ? 1 : -1;
    return alongRow ? Heading{d, 0} : Heading{0, d};
}

}  // namespace

void WalkRow(const WalkGrid& g, int row, int from, int to) {
    Walk(g, from, row, Towards(from, to, true), std::abs(to - from));
}

void WalkColumn(const WalkGrid& g, int column, int from, int to) {
    Walk(g, column, from, Towards(from, to, false), std::abs(to - from));
}

void ApronWalkRow(const WalkGrid& g, int row, int from, int to, int side) {
    if (!g.Set(from, row)) return;
    WalkRow(g, row, from, to);
    if (side == 0 || g.Conductor(to, row) || !g.Conductor(to, row + side)) return;
    const int edge = side < 0 ? 0 : g.H - 1;
    const int d = to >= from ? 1 : -1;
    for (int x = from; x != to; x += d) WalkColumn(g, x, row, edge);
}

void ApronWalkColumn(const WalkGrid& g, int column, int from, int to, int side) {
    if (!g.Set(column, from)) return;
    WalkColumn(g, column, from, to);
    if (side == 0 || g.Conductor(column, to) || !g.Conductor(column + side, to)) return;
    const int edge = side < 0 ? 0 : g.W - 1;
    const int d = to >= from ? 1 : -1;
    for (int y = from; y != to; y += d) WalkRow(g, y, column, edge);
}

}  // namespace zelko
