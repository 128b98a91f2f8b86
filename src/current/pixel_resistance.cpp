#include "current/pixel_resistance.h"

#include <cmath>
#include <cstddef>

#include "core/constants.h"
#include "core/range_error.h"
#include "current/classification.h"
#include "current/surface_tables.h"
#include "map/skin_depth.h"

namespace zelko {

namespace {

using Complex = std::complex<double>;

constexpr int StepsPerDecade = 8;
// Letter 'C' of the per-depth model: a flat-profile pixel of a rounded
// surface carries a little less than the straight-path formula gives.
constexpr double LetterCDepthScale = 0.834;
// Keep the per-depth intermediate values inside the range of doubles; the
// factors cancel in P / J^2.
constexpr double CurrentScale = 1e50;
constexpr double PowerScale = 1e100;
constexpr double NegligiblePower = 1e-100;

char LetterOf(int l) {
    return static_cast<char>('A' + l);
}

// Layers 1..32 of one letter. The current density of a half-space decays as
// e^((1+i) b z) along the current path from the surface, b = -1 / (the
// path's skin depth); J is the current of layer n and P the integral of rho
// times the squared density over the layer, so P / J^2 is the resistance the
// layer's current meets.
void FillLayers(MaterialRec& mat, int l, double pixelWidth, double delta, double rho) {
    const char letter = LetterOf(l);
    const double b = -PathFactor[static_cast<std::size_t>(l)] / delta;
    const double g = letter == 'C' ? LetterCDepthScale : 1.0;
    const Complex onePlusI(1, 1), minusOnePlusI(-1, 1);
    const Complex k1 = (pixelWidth * CurrentScale / (2 * b)) * minusOnePlusI;
    const Complex k2 = (pixelWidth * PowerScale * rho / (4 * b)) * minusOnePlusI;
    for (int n = 1; n <= RpixelLayers; ++n) {
        const double a1 = n == 1 ? 0.0 : (n - 1) * pixelWidth * b;
        const double a2 = n * pixelWidth * b;
        const Complex z1 = a1 * onePlusI, z2 = a2 * onePlusI;
        const Complex j = k1 * (std::exp(z1) - std::exp(z2));
        const Complex p = k2 * (std::exp(2.0 * z1) - std::exp(2.0 * z2));
        // Deep layers carry no current worth the name; they keep the
        // surface value rather than a ratio of two underflowed numbers.
        const Complex value = std::abs(p) < NegligiblePower ? mat.RpixelAt(1, letter) : p / (j * j);
        mat.RpixelAt(n, letter) = Complex(g * value.real(), 0);
    }
}

void FillMaterial(MaterialRec& mat, double pixelWidth, double delta, double rho,
                  const ResistanceModelChoices& model, const Calibration& calib) {
    const double rdc = rho / (pixelWidth * pixelWidth);
    const double ratio = pixelWidth / delta;
    for (int l = 0; l < SurfaceLetters; ++l) {
        const char letter = LetterOf(l);
        const bool calibrated = calib.Letter == letter;
        double a = DepthFactor[static_cast<std::size_t>(l)];
        if (model.CalibDepth && calibrated) a = calib.Value;
        const double r = ExponentialProfileRatio(a * ratio);
        double c = InterpolatedSkinCorrection(l, ratio);
        if (model.CalibDepth && calibrated) c = 1;
        if (model.NoSkinCorrection) c = 1;
        if (model.CalibCorrection && calibrated) c = calib.Value;
        mat.RpixelAt(1, letter) = Complex(model.DcResistance ? rdc : rdc * r * c, 0);
    }
    if (!model.LayerResistances) return;
    for (int l = 0; l < SurfaceLetters; ++l) FillLayers(mat, l, pixelWidth, delta, rho);
}

}  // namespace

double InterpolatedSkinCorrection(int letter, double ratio) {
    const double s = StepsPerDecade * std::log10(ratio) + SkinCorrectionOrigin;
    if (!(s > -1.0 && s < SkinCorrectionSteps)) return 1.0;  // also NaN and infinities
    const int q = static_cast<int>(std::floor(s));
    const double t = s - q;
    if (q < 0 || q > SkinCorrectionSteps - 1) return 1.0;
    const auto& row = SkinCorrection[static_cast<std::size_t>(letter)];
    if (q == SkinCorrectionSteps - 1) return row[static_cast<std::size_t>(q)];
    return row[static_cast<std::size_t>(q) + 1] * t + row[static_cast<std::size_t>(q)] * (1 - t);
}

double ExponentialProfileRatio(double x) {
    if (x == 0) return 1.0;
    // -expm1(-x) keeps its digits where 1 - e^-x would cancel (x far below 1).
    return x / -std::expm1(-x);
}

void BuildPixelResistances(MapGrid& map, const ColourTable& table, double omega,
                           const ResistanceModelChoices& model, const Calibration& calib) {
    for (int m = map.PalCount - 1; m >= 0; --m) {
        if (map.PalCode[static_cast<std::size_t>(m)] >= PixInsul) continue;
        MaterialRec& mat = At(map.Materials, m, "Materials");
        const double rho = mat.Resistivity * OhmMetresPerMicroOhmCm;
        if (!(rho > 0) || !std::isfinite(rho)) {
            mat.Rpixel.fill(Complex(0, 0));
            continue;
        }
        const double delta =
            SkinDepthOf(map, table, omega, map.PalColor[static_cast<std::size_t>(m)]);
        FillMaterial(mat, map.PixelWidth, delta, rho, model, calib);
    }
}

Complex SelfImpedance(const MapGrid& map, const ResistanceModelChoices& model, int j) {
    const std::size_t pixel = static_cast<std::size_t>(At(map.CondX, j, "CondX")) +
                              static_cast<std::size_t>(At(map.CondY, j, "CondY")) * map.Uwid;
    const MaterialRec& mat =
        At(map.Materials, At(map.MapIndex, static_cast<std::ptrdiff_t>(pixel), "MapIndex"),
           "Materials");
    char letter = static_cast<char>(At(map.CondShape, j, "CondShape"));
    if (model.AllLetterC || letter > 'F') letter = 'C';
    int depth = At(map.CondDepth, j, "CondDepth");
    if (model.LayerResistances) {
        if (model.SurfaceLayerOnly) depth = 1;
        if (depth == 0) depth = RpixelLayers;
        return mat.RpixelAt(depth, letter);
    }
    // Below the surface layer the pixel's own letter fades linearly into the
    // flat 'C' value, which it reaches at the last layer. A pixel no layer
    // reached carries 'I', read as 'C', so the weight does not matter there.
    const double w = depth == 1 ? 1.0 : 1.0 - (depth - 2) / 31.0;
    return w * mat.RpixelAt(1, letter) + (1 - w) * mat.RpixelAt(1, 'C');
}

}  // namespace zelko
