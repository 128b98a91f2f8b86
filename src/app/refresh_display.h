#pragma once
// The one redraw every part of the program asks for (Core::RefreshDisplay is
// wired to it), and the cursor read-out above the picture.
#include "app/program.h"
#include "display/display_options.h"

namespace zelko {

// What the display is told for a redraw: the Fields choices, the switches
// it honours, whether the conductors show their currents, and the threads.
DisplayOptions DisplayOptionsFor(const Program& prog);

// Repaints the display image (all of it for an export, else the part in
// view), samples it into the view's picture, adds the prediction's notice
// while it lasts and hands the picture to the face, unless a map analysis
// or a fault cleared DisplayBusy meanwhile. A face without a view is spared
// the work, except for an export.
void RefreshDisplay(Program& prog);

// The zoom, the map pixel and solver node under the cursor, the potential
// there and the material's name, from the last mouse position.
void UpdateReadout(Program& prog);

}  // namespace zelko
