#pragma once
// The extra conductor loss of a rough surface. The field solve assumes
// smooth conductors; once the skin depth shrinks to the size of the surface's
// teeth the current follows their profile and travels farther, so R rises
// towards (about) twice its smooth value. Hammerstad and Jensen's
// empirical factor describes that rise from the RMS height of the profile.
//
// Huray's "snowball" model is not offered: it needs the nodule radius and
// count per tile area of a given foil, and a test worth the name would have
// to reproduce a published measurement that is not at hand here.
#include "model/line_table.h"

namespace zelko {

// Permeability of free space, H/m.
constexpr double VacuumPermeability = 1.25663706212e-6;

// The depth at which a field in a conductor of `resistivity` (ohm m) and
// relative permeability `relativePermeability` falls to 1/e at `hz`:
// sqrt(rho / (pi f mu0 mur)), in metres.
double SkinDepth(double resistivity, double relativePermeability, double hz);

// Hammerstad and Jensen's factor on the smooth-conductor resistance:
// 1 + (2/pi) atan(1.4 (rms / skin depth)^2). 1 for a smooth surface, rising
// to 2 once the roughness is a few skin depths. Lengths in any one unit.
double HammerstadRoughnessFactor(double rmsRoughness, double skinDepth);

// Multiplies R at each of the table's frequencies by the factor for a
// surface of `rmsRoughness` metres on a conductor of `resistivity` (ohm m)
// and relative permeability `relativePermeability`. Every entry of R is
// scaled alike: the mutual resistance of a pair is the loss of the current
// the two share in the (equally rough) return, which grows by the same
// factor. A table without R at every frequency, or a roughness, resistivity
// or permeability that is not a number above zero (roughness: zero or
// above), is left as it is and false returned.
bool ApplyHammerstadRoughness(LineTable& t, double rmsRoughness, double resistivity,
                              double relativePermeability);

}  // namespace zelko
