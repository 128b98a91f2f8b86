#pragma once
// Coaxial line: a round centre conductor (or two, for a shielded pair) inside
// a round shield filled with air or polyethylene.
#include "core/core.h"
#include "map/colour_table.h"
#include "map/map_grid.h"

namespace zelko {

// The lengths a coaxial build needs, in metres, copied from the panel at
// each rebuild. TwoWire is the coaxial tab's "2 wire" box.
struct CoaxInputs {
    double CenterConductorDia = 0;
    double ShieldInnerDia = 0;
    double ShieldOuterDia = 0;
    double VerticalSkew = 0;
    int TotalConductorPixels = 0;
    bool TwoWire = false;
};

// Builds the map: chooses the pixel width so that the shield and the centre
// conductors (their skin-deep rings with "Restrict to skin depth") cover
// TotalConductorPixels, then draws. "Restrict to skin depth" and "Air
// dielectric" come from core.Panel, the frequency from core.Omega. A pixel
// outside the map ends the build with a range error.
void BuildCoax(Core& core, MapGrid& map, ColourTable& table, const CoaxInputs& in);

}  // namespace zelko
