#pragma once
// The two overlay passes of a field paint: over the core's pixels, then over
// the apron's cells outside the core. Both read the potentials (and, in the
// field-line modes, the line function) at the four corners of a pixel or
// cell and colour it by the rules of field_colours.h.
#include <cstdint>

#include "core/worker_pool.h"
#include "display/display_state.h"
#include "display/field_sources.h"
#include "display/grid_geometry.h"

namespace zelko {

struct FieldPass {
    std::uint32_t* Image;
    const EstaticGrids& Grids;
    const MapGrid& Map;
    const LineFunctionState& Lines;
    const MaterialFactors& Factors;
    GridGeometry At;
    ViewWindow Window;
    LineColours Colours;
    FieldMode Mode;
    int Levels;  // a: line levels per volt
    bool HighIntensity;
    bool ApronMarks;  // every apron node's position marked
    double Scale;     // 1 / the field shown at full brightness, or 0 when there is none
};

// The factor that turns a potential into the mode's quantity for palette
// entry m: 1 for V and E, the permittivity for D, permittivity times loss
// tangent for the loss.
double ModeFactor(const FieldPass& pass, std::uint8_t m);

void CorePass(const FieldPass& pass, WorkerPool& pool);
void ApronPass(const FieldPass& pass, WorkerPool& pool);

}  // namespace zelko
