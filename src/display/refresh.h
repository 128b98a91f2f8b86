#pragma once
// The display's part of a redraw: the image repainted for the view (or
// whole, for an export) and sampled into the view's picture. The control
// layer wraps it (RefreshDisplay): it decides the options, adds the notice
// and hands the picture to the face.
#include "core/solve_hook.h"
#include "display/display_state.h"
#include "display/field_sources.h"

namespace zelko {

// Runs on the calling thread, with options.Threads slots for the row work.
void RedrawView(DisplayState& state, const FieldSources& src, const DisplayOptions& options,
                SolveHook& hook);

}  // namespace zelko
