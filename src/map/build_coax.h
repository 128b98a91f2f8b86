#pragma once
// Coaxial line: a round centre conductor (or two, for a shielded pair) inside
// a round shield filled with air or polyethylene.
#include "map/build_outcome.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/map_options.h"

namespace zelko {

// The lengths a coaxial build needs, in metres, and the coaxial tab's check
// boxes, copied from the panel at each rebuild. TwoWire is the tab's "2 wire"
// box; AirDielectric is checked when the program starts.
struct CoaxInputs {
    double CenterConductorDia = 0;
    double ShieldInnerDia = 0;
    double ShieldOuterDia = 0;
    double VerticalSkew = 0;
    int TotalConductorPixels = 0;
    bool TwoWire = false;
    bool AirDielectric = true;
};

// Builds the map: chooses the pixel width so that the shield and the centre
// conductors (their skin-deep rings with RestrictToSkinDepth) cover
// TotalConductorPixels, then draws. A pixel outside the map ends the build
// early.
BuildOutcome BuildCoax(const MapOptions& options, const CoaxInputs& in, MapGrid& map,
                       ColourTable& table);

}  // namespace zelko
