/*
 * Computes the skin depth and the Hammerstad factor from it, then scales every R entry at each
 * frequency of a LineTable by that factor once the inputs pass their checks.
 */
#include "model/roughness.h"

#include <cmath>
#include <numbers>

namespace zelko {

namespace {

bool PositiveNumber(double x) {
    return x > 0 && std::isfinite(x);
}

}  // namespace

double SkinDepth(double resistivity, double relativePermeability, double hz) {
    return std::sqrt(resistivity /
                     (std::numbers::pi * hz * VacuumPermeability * relativePermeability));
}

double HammerstadRoughnessFactor(double rmsRoughness, double skinDepth) {
    const double ratio = rmsRoughness / skinDepth;
    return 1 + (2 / std::numbers::pi) * std::atan(1.4 * ratio * ratio);
}

bool ApplyHammerstadRoughness(LineTable& t, double rmsRoughness, double resistivity,
                              double relativePermeability) {
    // Written as !(x >= 0) so that a NaN roughness fails too; zero passes and gives a factor of
    // exactly 1.
    if (!(rmsRoughness >= 0) || !std::isfinite(rmsRoughness)) return false;
    if (!PositiveNumber(resistivity) || !PositiveNumber(relativePermeability)) return false;
    const std::size_t n = t.MatrixSize();
    // Only R's length is checked, and before any scaling, so a short R leaves the table unchanged.
    if (t.R.size() < t.Hz.size() * n) return false;
    for (std::size_t f = 0; f < t.Hz.size(); ++f) {
        const double factor = HammerstadRoughnessFactor(
            rmsRoughness, SkinDepth(resistivity, relativePermeability, t.Hz[f]));
        for (std::size_t k = f * n; k < (f + 1) * n; ++k) t.R[k] *= factor;
    }
    return true;
}

}  // namespace zelko
