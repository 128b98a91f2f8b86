#include "model/wideband_dielectric.h"

#include <cmath>
#include <numbers>

namespace zelko {

namespace {

bool CornersHold(const DielectricCorners& c) {
    return c.LowHz > 0 && c.HighHz > c.LowHz && std::isfinite(c.HighHz);
}

// The two numbers per frequency that turn C0 and G0 into C(f) and G(f):
// C = C0 + G0 * ShiftC, G = G0 * ScaleG.
struct ShuntFactors {
    double ShiftC = 0, ScaleG = 1;
};

ShuntFactors FactorsAt(double hz, double f0Hz, DielectricLaw law,
                       const DielectricCorners& corners) {
    if (law == DielectricLaw::ConstantLossTangent) return {0, hz / f0Hz};
    const double w0 = 2 * std::numbers::pi * f0Hz;
    const double loss0 = WidebandLossShape(f0Hz, corners);
    const double storage0 = WidebandStorageShape(f0Hz, corners);
    return {(WidebandStorageShape(hz, corners) - storage0) / (w0 * loss0),
            (hz / f0Hz) * WidebandLossShape(hz, corners) / loss0};
}

}  // namespace

double WidebandLossShape(double hz, const DielectricCorners& corners) {
    // atan(u) - atan(v) as one arctangent: far above the upper corner both
    // terms are close to pi/2 and their difference would lose its digits.
    const double u = hz / corners.LowHz;
    const double v = hz / corners.HighHz;
    return std::atan((u - v) / (1 + u * v));
}

double WidebandStorageShape(double hz, const DielectricCorners& corners) {
    // In units of f2, so no square overflows, and as ln(1 + x) because far
    // above f2 the ratio of the two sums is close to 1.
    const double low = corners.LowHz / corners.HighHz;
    const double f = hz / corners.HighHz;
    return 0.5 * std::log1p((1 - low * low) / (low * low + f * f));
}

bool ApplyShuntLaw(LineTable& t, double f0Hz, const std::vector<double>& C0,
                   const std::vector<double>& G0, DielectricLaw law,
                   const DielectricCorners& corners) {
    const std::size_t n = t.MatrixSize();
    if (C0.size() != n || G0.size() != n) return false;
    if (!(f0Hz > 0) || !std::isfinite(f0Hz) || !CornersHold(corners)) return false;
    t.C.resize(t.Hz.size() * n);
    t.G.resize(t.Hz.size() * n);
    for (std::size_t f = 0; f < t.Hz.size(); ++f) {
        const ShuntFactors k = FactorsAt(t.Hz[f], f0Hz, law, corners);
        for (std::size_t e = 0; e < n; ++e) {
            t.C[f * n + e] = C0[e] + G0[e] * k.ShiftC;
            t.G[f * n + e] = G0[e] * k.ScaleG;
        }
    }
    return true;
}

}  // namespace zelko
