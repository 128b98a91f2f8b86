#pragma once
// What the field prediction keeps: the islands (conductor outlines) with
// their walk sides and potentials, the chosen reference islands, the field
// evaluation switches, the coarse field grid and the apron field, and the
// coefficients of the charge solution.
#include <array>
#include <cstdint>
#include <vector>

#include "core/large_array.h"
#include "estatic/charge_tree.h"

namespace zelko {

// Per side 1 (top), 2 (bottom), 3 (left), 4 (right); element 0 is unused so
// the side number is the index.
using IslandSide = std::array<std::int16_t, 5>;

constexpr int SideTop = 1, SideBottom = 2, SideLeft = 3, SideRight = 4;
constexpr std::int8_t NoIsland = 127;  // island number of a surface not yet assigned
constexpr std::int8_t NoSurfaceType = 6;

// Nodes of the core grid between two points of the coarse field grid, across
// and down: the coarse grid is built at this spacing and interpolated at it.
constexpr int CoarseSpacing = 3;

struct IslandRecord {
    std::int8_t iType = NoSurfaceType;  // code at the side-1 start point
    std::int8_t iWalkSide = 0;          // side the walk path leaves from, 0 when none
    double iV = 0;                      // potential found by the last walk
    IslandSide iX{}, iY{};              // extreme coordinate, then the side's start point
    IslandSide iHX{}, iLX{};            // sides 1, 2: x range on the extreme row
    IslandSide iHY{}, iLY{};            // sides 3, 4: y range on the extreme column
};

struct PredictionState {
    std::vector<IslandRecord> Islands;
    std::int32_t RefIsland = 0, PlusIsland = 0, GroundIsland = 0, StartIsland = 0;

    bool Failed = false;          // some island could not reach the walk-path network
    bool FieldSingular = false;   // a field evaluation met a surface's own conductor node
    bool FieldOff = false;        // every field evaluation returns 0
    bool UseCoarseField = false;  // interpolate from the coarse grid away from surfaces
    // The charges in a tree while a walk or the fill integrates their field
    // (see ChargesHeld in field_at.h); empty while the charges change, and
    // with the developer's direct sum.
    ChargeTree ChargeField;

    // Field at core point (CoarseSpacing i, CoarseSpacing j), i + j * CoarseW.
    std::int32_t CoarseW = 0, CoarseH = 0;
    LargeArray<double> CoarseEx, CoarseEy;
    // 1 where the coarse point is a conductor node: its entry only repeats
    // its neighbour's, so cells with such a corner are not interpolated.
    LargeArray<std::uint8_t> CoarseOnConductor;
    // Field at every free apron node, filled stage by stage by the workers.
    LargeArray<double> ApronEx, ApronEy;

    // Apron field summed directly while the far potential is integrated,
    // kept per node for one set of charges: FarStamp[i] == FarGeneration
    // marks a valid entry.
    LargeArray<double> FarEx, FarEy;
    LargeArray<std::uint32_t> FarStamp;
    std::uint32_t FarGeneration = 0;

    double CoefRB = 0, CoefRG = 0, CoefGB = 0;
    double ChargeScale = 1;
    double FarV = 0;
    // Correction steps made by the last three-conductor solution, and the
    // last change of Vo they saw.
    int CorrectionSteps = 0;
    double LastVoChange = 0;

    // Integration steps between two message pumps, and the running count.
    std::int32_t PacingSteps = 1;
    std::int32_t PaceCount = 0;

    // The alternative surface list (AltSurfaces): the free nodes
    // next to conductors, chained through `link`.
    std::vector<std::int32_t> AltNodes;
    std::vector<std::int32_t> AltLink;
};

}  // namespace zelko
