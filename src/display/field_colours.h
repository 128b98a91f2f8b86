#pragma once
// The colour rules of the field overlays, one pixel or cell at a time.
// Potentials are in volts (the conductors sit at -1, 0 and +1 V); field-line
// values run from -1 to 1 once around the dominant conductor.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "display/display_image.h"

namespace zelko {

// 255 b rounded, for b in 0 ... 1; a larger b (a field beyond the scale's
// maximum) saturates.
inline int ByteLevel(double b) {
    if (!(b < 1.0)) return 255;
    if (!(b > 0.0)) return 0;
    return static_cast<int>(std::lrint(255.0 * b));
}

// Potential v: magenta shades below 0 V, cyan above, black at 0 V; beyond
// +-1 V the colour saturates. High intensity shows sign(v) sqrt|v|.
inline std::uint32_t PotentialColour(double v, bool highIntensity) {
    v = std::clamp(v, -1.0, 1.0);
    double m = std::fabs(v);
    if (highIntensity) m = std::sqrt(m);
    const auto f = static_cast<std::uint32_t>(ByteLevel(m));
    return v < 0 ? f * 65536u + f : f * 65536u + f * 256u;
}

// Field strength as a grey level, b = 1 at the largest field of the active
// insulator. A pixel beyond that region can be stronger still; it shows
// white like the strongest.
inline std::uint32_t StrengthColour(double b, bool highIntensity) {
    if (highIntensity) b = std::sqrt(b);
    return GreyOf(ByteLevel(b));
}

// The gradient magnitude of one square from its corner values
// (top-left, top-right, bottom-left, bottom-right), per side length.
inline double CornerGradient(double v00, double v10, double v01, double v11) {
    const double gx = (v10 - v00 + v11 - v01) / 2;
    const double gy = (v01 - v00 + v11 - v10) / 2;
    return std::sqrt(gx * gx + gy * gy);
}

// Level indices: z stands for the level z / a - 1. trunc, not floor, as the
// line rules have always counted; the field-line rule shifts by 3 so that
// values down to -3 count like floor.
inline int PotentialLevel(double v, int a) {
    return static_cast<int>(a + a * v);
}
inline int FieldLineLevel(double v, int a) {
    return static_cast<int>(a + a * v + 3) - 3;
}

// Which line colour a square crossed by levels lo+1 ... hi gets: every
// fourth level is major; where the values change fast (spread s) only the
// major and, up to s = 0.02, the half-way lines stay. Returns Back for none.
inline std::uint32_t LevelLineColour(int lo, int hi, double s, const LineColours& c) {
    int k = hi % 4;
    if (std::abs(hi - lo) >= 2 && (lo + 1) % 4 == 0) k = 0;
    if (k == 0) return c.Major;
    if ((k == 2 && s > 0.02) || (k % 2 != 0 && s > 0.01)) return c.Back;
    return c.Minor;
}

// The values of the four corners, smallest and largest.
struct CornerValues {
    double V00, V10, V01, V11;
    double Min() const { return std::min(std::min(V00, V10), std::min(V01, V11)); }
    double Max() const { return std::max(std::max(V00, V10), std::max(V01, V11)); }
    double Mean() const { return (V00 + V10 + V01 + V11) / 4; }
};

// The field-line function jumps by 2 across its cut. Corners on the far
// side of the cut from the top-left one are brought over to its side.
inline CornerValues UnwrapCut(CornerValues c) {
    auto bring = [&](double& v, double delta, bool far) {
        if (far) v += delta;
    };
    if (c.V00 > 0.5) {
        bring(c.V10, 2, c.V10 < 0);
        bring(c.V01, 2, c.V01 < 0);
        bring(c.V11, 2, c.V11 < 0);
    } else if (c.V00 < -0.5) {
        bring(c.V10, -2, c.V10 > 0);
        bring(c.V01, -2, c.V01 > 0);
        bring(c.V11, -2, c.V11 > 0);
    }
    return c;
}

constexpr double LineValueLimit = 2.1;  // beyond it a corner has no value
constexpr double CutSpread = 0.0625;    // a wider spread in one square is a cut

// An equipotential pixel: the colour to write, or Back when nothing is
// written. The 0 V line is drawn in the zero-line colour.
inline std::uint32_t EquipotentialPixel(const CornerValues& v, int a, const LineColours& c) {
    const double mn = v.Min(), mx = v.Max();
    if (!(mn > -LineValueLimit && mx < LineValueLimit)) return c.Back;
    const int lo = PotentialLevel(mn, a), hi = PotentialLevel(mx, a);
    if (hi == lo) return c.Back;
    const std::uint32_t colour = LevelLineColour(lo, hi, mx - mn, c);
    if (colour == c.Major && std::fabs(mn + mx) < 0.04) return c.Zero;
    return colour;
}

// A field-line pixel from the four line-function values (already unwrapped):
// the colour to write, or Back when nothing is written.
inline std::uint32_t FieldLinePixel(const CornerValues& v, int a, const LineColours& c) {
    const double mn = v.Min(), mx = v.Max();
    if (!(mn > -LineValueLimit && mx < LineValueLimit && mx - mn < CutSpread)) return c.Back;
    const int lo = FieldLineLevel(mn, a), hi = FieldLineLevel(mx, a);
    if (hi == lo) return c.Back;
    return LevelLineColour(lo, hi, mx - mn, c);
}

}  // namespace zelko
