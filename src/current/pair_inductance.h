#pragma once
// Loop inductance of a pair of pixel filaments (the go and return conductor
// of a two-wire line made of two square pixels), which depends only on the
// offset between their centres in pixels: from a table of computed values
// for close pairs, from a fitted two-wire formula for distant ones.
#include <array>

#include "core/constants.h"

namespace zelko {

constexpr int PairTableSize = 40;
constexpr int NearSize = 7;  // offsets 0..6 on both axes come from the table

// Microhenries per metre: offsets (0, 0)..(0, 17) along an axis, then the
// distance of 900 pixels, then (u, w) for 1 <= u <= w <= 6 row by row.
extern const std::array<double, PairTableSize> PairTable;

struct PairModel {
    // Henries per metre, element u + NearSize * w; (0, 0) is never used.
    std::array<double, NearSize * NearSize> NearTable{};
    // Far pairs: (mu0 / pi) acosh(D FarSlope + FarOffset) + 1.04e-7 / D^2.4.
    double FarSlope = 0;
    double FarOffset = 0;
};

// The near table from PairTable, and the far fit through the table's 14 and
// 900 pixel values.
PairModel MakePairModel();

// Henries per metre at offset (dx, dy), not both 0.
double PairInductance(const PairModel& model, int dx, int dy);

// The far formula alone, at offsets u, w >= 0 (not both 0).
double FarPairInductance(const PairModel& model, int u, int w);

}  // namespace zelko
