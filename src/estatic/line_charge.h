#pragma once
// The field of one surface line charge. A line charge q at the conductor
// node c gives, at a point r away, the field q / r along the direction from
// c: in two dimensions the field falls as 1/r, and the solver's charge unit
// absorbs 2 pi eps0. Near a surface that has only one free link the line
// charge is really spread over a pixel edge, so the nearest two distances
// are weighed as measured on such an edge.

namespace zelko {

struct FieldVector {
    double Ex = 0, Ey = 0;
};

constexpr double NearEdgeWeight = 0.962424;      // r <= 1.1 from a single-link surface
constexpr double DiagonalEdgeWeight = 1.009114;  // 1.1 < r < 1.9
constexpr double NearEdgeSquared = 1.1 * 1.1;
constexpr double DiagonalEdgeSquared = 1.9 * 1.9;

// The factor on q / r^2 of a charge at squared distance r2, `weighted` for a
// surface with a single free link.
inline double EdgeWeight(bool weighted, double r2) {
    if (!weighted || !(r2 < DiagonalEdgeSquared)) return 1;
    return r2 > NearEdgeSquared ? DiagonalEdgeWeight : NearEdgeWeight;
}

}  // namespace zelko
