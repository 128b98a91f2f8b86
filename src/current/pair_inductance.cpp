#include "current/pair_inductance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace zelko {

namespace {

constexpr int Axis14 = 14;
constexpr int Axis900 = 18;  // entry of the 900-pixel distance
constexpr int FirstDiagonal = 19;
constexpr double FarDistance = 900.0;
// The 14-pixel value is referred to this self term (uH/m) instead of the
// table's own entry 0.
constexpr double NearScale = 0.19695089;
constexpr double MaxFarOffset = 0.5;
// The square filaments' correction to the round-wire formula, fading with
// distance.
constexpr double ShapeCorrection = 1.04e-7;
constexpr double ShapeExponent = 2.4;

// Entry of PairTable for the offset (u, w) with u <= w < 7.
int PairIndex(int u, int w) {
    if (u == 0) return w;
    // Rows of the triangle 1 <= u <= w <= 6 hold 6, 5, 4, ... entries.
    int index = FirstDiagonal;
    for (int row = 1; row < u; ++row) index += NearSize - row;
    return index + (w - u);
}

}  // namespace

const std::array<double, PairTableSize> PairTable = {
    0.19728962, 0.32469679, 0.59956,    0.76158471, 0.87662973, 0.96587912, 1.03880594, 1.10046495,
    1.15387736, 1.20099008, 1.24313396, 1.28125809, 1.31606279, 1.34807921, 1.37772267, 1.40531997,
    1.43113561, 1.45538548, 3.04305786, 0.45980243, 0.64394907, 0.78262459, 0.88874839, 0.97372198,
    1.04428518, 0.73793449, 0.83507528, 0.92124337, 0.99555812, 1.05987609, 0.90016293, 0.96586979,
    1.02736983, 1.08343162, 1.01524329, 1.06481236, 1.11234746, 1.10450248, 1.1442731,  1.17743196,
};

PairModel MakePairModel() {
    PairModel model;
    for (int w = 0; w < NearSize; ++w)
        for (int u = 0; u < NearSize; ++u)
            model.NearTable[static_cast<std::size_t>(u + NearSize * w)] =
                PairTable[static_cast<std::size_t>(PairIndex(std::min(u, w), std::max(u, w)))] *
                1e-6;

    // Two-wire line: L = (mu0 / pi) acosh(D / d). Inverting it at 14 and at
    // 900 pixels gives two points of the straight line D -> cosh(pi L / mu0).
    const double p14 = PairTable[Axis14] * NearScale / PairTable[0];
    const double y14 = std::cosh(std::numbers::pi * p14 * 1e-6 / Mu0);
    const double y900 = std::cosh(std::numbers::pi * PairTable[Axis900] * 1e-6 / Mu0);
    model.FarOffset =
        std::clamp((FarDistance * y14 - Axis14 * y900) / (FarDistance - Axis14), 0.0, MaxFarOffset);
    model.FarSlope = (y900 - model.FarOffset) / FarDistance;
    return model;
}

double FarPairInductance(const PairModel& model, int u, int w) {
    const double d = std::sqrt(static_cast<double>(u) * u + static_cast<double>(w) * w);
    return (Mu0 / std::numbers::pi) * std::acosh(d * model.FarSlope + model.FarOffset) +
           ShapeCorrection / std::exp(ShapeExponent * std::log(d));
}

double PairInductance(const PairModel& model, int dx, int dy) {
    const int u = std::abs(dx), w = std::abs(dy);
    if (u < NearSize && w < NearSize)
        return model.NearTable[static_cast<std::size_t>(u + NearSize * w)];
    return FarPairInductance(model, u, w);
}

}  // namespace zelko
