#include "current/face_field_loss.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "core/constants.h"
#include "core/range_error.h"
#include "current/pixel_resistance.h"
#include "map/skin_depth.h"

namespace zelko {

namespace {

using Complex = std::complex<double>;

constexpr double TwoPi = 2 * std::numbers::pi;
// Beyond this many pixel widths on either axis a pixel's field is that of a
// line current to better than 1e-5 of itself (a square has no quadrupole).
constexpr int NearPixels = 8;
// FaceFieldWeight rises from 0 at one skin depth per pixel to 1 at this many.
constexpr double FullWeightRatio = 4.0;
// Near a convex right-angled edge the sheet current of each face rises as
// r^(-1/3) towards the edge, r the distance from it. The pixel currents carry
// the right total in the edge pixel but cannot place it: the field at its
// face midpoints is that of the face's mean sheet. For K ~ r^(-1/3) over a
// face, <K^2> / <K>^2 = 3 / (3/2)^2 = 4/3, the loss an even sheet misses.
constexpr double EdgeFaceFactor = 4.0 / 3.0;

// A mixed antiderivative of v / (u^2 + v^2) in u and v; the rectangle
// integral of that kernel is its double difference over the corners.
double KernelAntiderivative(double u, double v) {
    const double atanTerm = v == 0 ? 0.0 : v * std::atan(u / v);
    const double r2 = u * u + v * v;
    const double logTerm = r2 == 0 ? 0.0 : 0.5 * u * std::log(r2);
    return atanTerm + logTerm;
}

// Integral of v / (u^2 + v^2) over the unit square centred at (u, v).
double SquareIntegral(double u, double v) {
    return KernelAntiderivative(u + 0.5, v + 0.5) - KernelAntiderivative(u - 0.5, v + 0.5) -
           KernelAntiderivative(u + 0.5, v - 0.5) + KernelAntiderivative(u - 0.5, v - 0.5);
}

// SurfaceLayerOnly is left out: it acts only with LayerResistances.
bool DeveloperModelOn(const ResistanceModelChoices& m) {
    return m.DcResistance || m.AllLetterC || m.CalibCorrection || m.NoSkinCorrection ||
           m.CalibDepth || m.LayerResistances;
}

std::size_t PixelIndex(const MapGrid& map, int x, int y) {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * map.Uwid;
}

// Conductor or no-current interior: either way not a face to the outside.
// Beyond the image's edge there is no conductor (the current solve has no
// boundary there), so a face on the edge is exposed.
bool ConductorSide(const MapGrid& map, int x, int y) {
    if (x < 0 || y < 0 || x >= map.Uwid || y >= map.Uhei) return false;
    const std::size_t i = PixelIndex(map, x, y);
    return map.MapCode[i] < PixInsul || map.MapColor[i] == NoCurrentColour;
}

constexpr int FaceDx[4] = {1, -1, 0, 0};
constexpr int FaceDy[4] = {0, 0, 1, -1};

// Tangential field (A per pixel width) at the midpoint of face k of pixel j,
// from every pixel current.
Complex TangentialField(const MapGrid& map, const Complex* currents, int j, int k) {
    const double fx = map.CondX[static_cast<std::size_t>(j)] + 0.5 * FaceDx[k];
    const double fy = map.CondY[static_cast<std::size_t>(j)] + 0.5 * FaceDy[k];
    const bool faceAcrossX = FaceDx[k] != 0;  // the face is vertical: tangent along y
    Complex h;
    for (int c = 0; c < map.CondCount; ++c) {
        const double u = fx - map.CondX[static_cast<std::size_t>(c)];
        const double v = fy - map.CondY[static_cast<std::size_t>(c)];
        const FieldPair g = UniformPixelField(u, v);
        h += (faceAcrossX ? g.Hy : g.Hx) * currents[c];
    }
    return h;
}

// Sum over the exposed faces of surface pixel j of |H_t|^2 at the face
// midpoint (A^2 per pixel width squared), each face of a pixel that sits on
// a convex edge raised by EdgeFaceFactor.
double ExposedFaceSquares(const MapGrid& map, const Complex* currents, int j) {
    const std::size_t js = static_cast<std::size_t>(j);
    bool exposed[4];
    bool acrossX = false, acrossY = false;
    for (int k = 0; k < 4; ++k) {
        exposed[k] = !ConductorSide(map, map.CondX[js] + FaceDx[k], map.CondY[js] + FaceDy[k]);
        if (exposed[k]) (FaceDx[k] != 0 ? acrossX : acrossY) = true;
    }
    double sum = 0;
    for (int k = 0; k < 4; ++k)
        if (exposed[k]) sum += std::norm(TangentialField(map, currents, j, k));
    return acrossX && acrossY ? EdgeFaceFactor * sum : sum;
}

}  // namespace

FieldPair UniformPixelField(double x, double y) {
    if (std::abs(x) >= NearPixels || std::abs(y) >= NearPixels) {
        const double r2 = x * x + y * y;
        return {-y / (TwoPi * r2), x / (TwoPi * r2)};
    }
    // H = (1 / 2 pi) * integral of (-(y - y'), x - x') / r^2 over the square.
    return {-SquareIntegral(x, y) / TwoPi, SquareIntegral(y, x) / TwoPi};
}

double FaceFieldWeight(double ratio) {
    if (!(ratio > 1)) return 0;
    const double t = std::min(1.0, std::log(ratio) / std::log(FullWeightRatio));
    return t * t * (3 - 2 * t);
}

std::vector<bool> StraightOutlinePixels(const MapGrid& map) {
    const int count = map.CondCount;
    std::vector<int> entryAt(static_cast<std::size_t>(map.Uwid) * map.Uhei, -1);
    for (int j = 0; j < count; ++j)
        entryAt[PixelIndex(map, map.CondX[static_cast<std::size_t>(j)],
                           map.CondY[static_cast<std::size_t>(j)])] = j;
    std::vector<int> piece(static_cast<std::size_t>(count), -1);
    std::vector<int> stack;
    std::vector<bool> straight(static_cast<std::size_t>(count), false);
    std::vector<int> members;
    for (int seed = 0; seed < count; ++seed) {
        if (piece[static_cast<std::size_t>(seed)] >= 0) continue;
        const std::int8_t code = map.CondCode[static_cast<std::size_t>(seed)];
        members.clear();
        stack.assign(1, seed);
        piece[static_cast<std::size_t>(seed)] = seed;
        int surface = 0, corners = 0;
        while (!stack.empty()) {
            const int j = stack.back();
            stack.pop_back();
            members.push_back(j);
            const std::size_t js = static_cast<std::size_t>(j);
            if (map.CondDepth[js] == 1) {
                ++surface;
                if (map.CondShape[js] != u'A') ++corners;
            }
            for (int k = 0; k < 4; ++k) {
                const int x = map.CondX[js] + FaceDx[k], y = map.CondY[js] + FaceDy[k];
                if (x < 0 || y < 0 || x >= map.Uwid || y >= map.Uhei) continue;
                const int n = entryAt[PixelIndex(map, x, y)];
                if (n < 0 || piece[static_cast<std::size_t>(n)] >= 0 ||
                    map.CondCode[static_cast<std::size_t>(n)] != code)
                    continue;
                piece[static_cast<std::size_t>(n)] = seed;
                stack.push_back(n);
            }
        }
        const bool isStraight = surface > 0 && corners <= StraightOutlineCornerShare * surface;
        for (int j : members) straight[static_cast<std::size_t>(j)] = isStraight;
    }
    return straight;
}

double FlatFaceLossChange(MapGrid& map, const ColourTable& table, double omega,
                          const ResistanceModelChoices& model, const Complex* currents) {
    if (DeveloperModelOn(model) || !(map.PixelWidth > 0)) return 0;
    const std::vector<bool> straight = StraightOutlinePixels(map);
    // Weight and surface resistance per palette entry, looked up once.
    std::array<double, PaletteCapacity> weight{}, surfaceR{};
    for (int m = 0; m < map.PalCount; ++m) {
        if (map.PalCode[static_cast<std::size_t>(m)] >= PixInsul) continue;
        const double rho = At(map.Materials, m, "Materials").Resistivity * OhmMetresPerMicroOhmCm;
        if (!(rho > 0) || !std::isfinite(rho)) continue;  // a perfect conductor has no loss
        const double delta =
            SkinDepthOf(map, table, omega, map.PalColor[static_cast<std::size_t>(m)]);
        weight[static_cast<std::size_t>(m)] = FaceFieldWeight(map.PixelWidth / delta);
        surfaceR[static_cast<std::size_t>(m)] = rho / delta;
    }
    double change = 0;
    for (int j = 0; j < map.CondCount; ++j) {
        const std::size_t js = static_cast<std::size_t>(j);
        if (!straight[js]) continue;
        const std::size_t at = PixelIndex(map, map.CondX[js], map.CondY[js]);
        const int m = map.MapIndex[at];
        const double w = weight[static_cast<std::size_t>(m)];
        if (w == 0) continue;
        // Only surface pixels have faces to the outside; the pixels behind
        // them carry none of the sheet's loss.
        const double faceLoss = map.CondDepth[js] == 1
                                    ? surfaceR[static_cast<std::size_t>(m)] *
                                          ExposedFaceSquares(map, currents, j) / map.PixelWidth
                                    : 0.0;
        const double pixelLoss = SelfImpedance(map, model, j).real() * std::norm(currents[j]);
        change += w * (faceLoss - pixelLoss);
    }
    return change;
}

}  // namespace zelko
