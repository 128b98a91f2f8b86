#pragma once
// Walks that build the field-line function node by node. The function grows
// from a node to its neighbour by the flux of D that crosses the straight
// path between them, so its level lines follow the lines of D:
//
//   F(Q) = F(P) + f [ (V(P+n) - V(P) + V(Q+n) - V(Q)) eps+ + (V(P) - V(P-n) + V(Q) - V(Q-n)) eps- ]
//
// with n the node to the right of the walking direction, eps+ and eps- the
// permittivities of the two pixels that share the edge P-Q, and f the step
// factor (1/4 in the core: the mean of four differences; in the apron the
// same already scaled to the core's units). Around a charged conductor the
// function is multivalued; where a walk meets values that came round the
// other way it keeps its own.
#include <array>
#include <cstdint>

namespace zelko {

// One grid (core or apron) as the walks see it. Coordinates outside the grid
// read the nearest node's potential, so a walk along the outermost row sees
// no flux across the edge instead of reading past the array.
struct WalkGrid {
    const double* V = nullptr;  // potentials
    double* F = nullptr;        // the function; LineFnUnset where not reached
    const std::uint8_t* Class = nullptr;
    const std::uint8_t* Mat = nullptr;  // palette index of the pixel whose top-left node this is
    const std::array<double, 256>* Eps = nullptr;
    int W = 0, H = 0;
    double Factor = 0.25;
    std::int32_t* SetCount = nullptr;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
    int Index(int x, int y) const { return x + y * W; }
    bool Free(int x, int y) const { return Inside(x, y) && (Class[Index(x, y)] & FreeBits) != 0; }
    bool Conductor(int x, int y) const {
        return Inside(x, y) && (Class[Index(x, y)] & ConductorBit) != 0;
    }
    bool Set(int x, int y) const { return Inside(x, y) && F[Index(x, y)] != Unset; }

    // The node classes and the unset mark, as the grids and the state define them.
    static constexpr std::uint8_t FreeBits = 3;
    static constexpr std::uint8_t ConductorBit = 4;
    static constexpr double Unset = 1e7;
};

// A direction of walking: (dx, dy) one of the four unit steps.
struct Heading {
    int Dx = 0, Dy = 0;
    // The right-hand side of the walk, as the screen shows it (y down).
    int Nx() const { return -Dy; }
    int Ny() const { return Dx; }
};

// One step from node (x, y) to the next node along `h`. False when the walk
// ends: the next node was already set, or it is not free (it takes a value
// but is not passed), or it lies outside the grid.
bool WalkStep(const WalkGrid& g, int x, int y, Heading h);

// Walks from `from` towards `to` along a row or a column: at most |to - from|
// steps, none when the first node has no value.
void WalkRow(const WalkGrid& g, int row, int from, int to);
void WalkColumn(const WalkGrid& g, int column, int from, int to);

// The apron's walks with a side d (-1, 0 or +1): when the node at which the
// walk was to end is free and the node next to it in direction d (across the
// walk) is a conductor, the walk ran along a conductor near its end; then
// every node of the walked line before the end starts a walk across, in
// direction d, to the apron's edge.
void ApronWalkRow(const WalkGrid& g, int row, int from, int to, int side);
void ApronWalkColumn(const WalkGrid& g, int column, int from, int to, int side);

}  // namespace zelko
