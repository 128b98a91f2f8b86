#pragma once
// Why the panel's dimensions make no cross section worth solving: a box
// that holds no number, a size that is not positive, conductors that would
// overlap, a plane through a wire, a coaxial centre through its shield. A
// builder draws whatever it is given, one conductor over another, and the
// map solves to a figure that looks like any other; the reason names the
// boxes and their texts, so that the user knows which value to change.
// Conductors that only touch are drawn: the C and Gp solve refuses them as a
// short (ConductorContact), while L and Rs are found for them.
#include <string>

#include "app/program.h"

namespace zelko {

// Reads the boxes the current map kind uses into their values and returns
// the first reason its cross section cannot be built, as a sentence; empty
// when it can (always for a user map, whose shapes are the image's).
std::string GeometryProblem(Program& prog);

}  // namespace zelko
