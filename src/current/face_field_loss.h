#pragma once
// The skin loss of flat conductor faces, taken from the magnetic field at the
// faces instead of from the resistances of the pixels behind them.
//
// When a pixel is many skin depths wide, the current of a face flows in a
// sheet far thinner than the pixel, and the loss per metre of line is
// Rsurf |H_t|^2 integrated along the face (Rsurf = rho / skin depth, H_t the
// tangential field just outside, which equals the sheet current per metre of
// width). The filaments cannot put their current in such a sheet: behind a
// flat face they settle into layers of alternating sign whose pattern depends
// on how many pixels the conductor is thick, so a loss summed from pixel
// resistances changes with the conductor's thickness in pixels. The field
// outside the face does not: it is fixed by the net currents.
#include <complex>
#include <vector>

#include "current/pixel_resistance.h"
#include "map/colour_table.h"
#include "map/map_grid.h"

namespace zelko {

// Field (Hx, Hy) at (x, y), in pixel widths from the centre of a pixel that
// carries a unit current spread evenly over it; the field is in amperes per
// pixel width. Exact for the square, so it holds at the pixel's own faces.
struct FieldPair {
    double Hx = 0;
    double Hy = 0;
};
FieldPair UniformPixelField(double x, double y);

// Weight of the face-field loss at PixelWidth / skin depth = ratio: 0 while
// the filaments resolve the skin themselves (a pixel no wider than a skin
// depth), 1 once the skin is a thin sheet in the surface pixel (four skin
// depths), smooth in log(ratio) between.
double FaceFieldWeight(double ratio);

// A conductor piece is drawn from straight edges when no more than this
// share of its surface pixels are corners or ends (letters other than 'A');
// a staircase outline of a round conductor has a corner at every step.
constexpr double StraightOutlineCornerShare = 0.1;

// Marks, per conductor pixel of the list, whether it belongs to a piece (a
// 4-connected set of pixels of one pixel code) with a straight outline.
// Needs CondShape and CondDepth (ClassifyConductorPixels).
std::vector<bool> StraightOutlinePixels(const MapGrid& map);

// The change of the line's loss, sum R |I|^2 in watts per metre for the
// given pixel currents, when straight-outlined conductors take their loss
// from the field at their faces: every pixel of such a piece gives up its
// resistive loss for the face-field loss of its exposed faces (none for the
// pixels behind the surface), weighted by FaceFieldWeight. The faces of a
// pixel on a convex edge count the edge's crowding (see EdgeFaceFactor in
// the source). Round conductors keep their pixel resistances. 0 when a
// developer choice changes the resistance model: the face loss is measured
// against the model as it stands.
double FlatFaceLossChange(MapGrid& map, const ColourTable& table, double omega,
                          const ResistanceModelChoices& model,
                          const std::complex<double>* currents);

}  // namespace zelko
