#pragma once
// The resistance per metre of one conductor pixel: the DC resistance of the
// pixel raised by the skin effect, which depends on the pixel's surface
// letter and depth layer and on the skin depth of its material.
#include <complex>

#include "map/colour_table.h"
#include "map/map_grid.h"

namespace zelko {

// The trial value the goal searches put in place of one built-in constant.
struct Calibration {
    char Letter = 'A';
    double Value = 0;
};

// Developer choices that change the resistance model, all off in normal use:
// they take parts of the skin-effect model away to see what each adds, or
// let the goal searches calibrate its constants.
struct ResistanceModelChoices {
    bool DcResistance = false;      // every pixel at its DC resistance, no skin effect
    bool AllLetterC = false;        // every pixel classed and valued as a flat face, 'C'
    bool NoSkinCorrection = false;  // the tabled skin corrections all taken as 1
    // The Calibration value is the skin correction of its letter.
    bool CalibCorrection = false;
    // The Calibration value is the depth factor of its letter, whose skin
    // correction is then taken as 1.
    bool CalibDepth = false;
    // Every one of the 32 depth layers gets a resistance of its own, from the
    // current profile of a half-space, and each pixel takes its layer's.
    bool LayerResistances = false;
    // With LayerResistances: every pixel takes its surface layer's value.
    bool SurfaceLayerOnly = false;
};

// Skin correction of letter index 0..5 at PixelWidth / skin depth = ratio,
// interpolated on the eighth-decade steps; 1 outside the table.
double InterpolatedSkinCorrection(int letter, double ratio);

// AC over DC resistance of a pixel whose current decays exponentially from
// its surface side, x = depth factor * PixelWidth / skin depth:
// x / (1 - e^-x), 1 in the DC limit.
double ExponentialProfileRatio(double x);

// Fills Rpixel of every conductor entry of Materials: layer 1 by default, all
// 32 layers with LayerResistances. A material without a positive resistivity
// is taken as a perfect conductor (all zero): the skin-effect formulas would
// otherwise divide zero by zero.
void BuildPixelResistances(MapGrid& map, const ColourTable& table, double omega,
                           const ResistanceModelChoices& model, const Calibration& calib);

// Diagonal coefficient of conductor pixel j: its resistance per metre (the
// imaginary part is 0; the pixel's own inductance is in its pair terms).
std::complex<double> SelfImpedance(const MapGrid& map, const ResistanceModelChoices& model, int j);

}  // namespace zelko
