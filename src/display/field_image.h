#pragma once
// A field paint: the base image, then the overlay of the chosen field mode
// over the part of the image the view shows.
#include "core/solve_hook.h"
#include "core/worker_pool.h"
#include "display/display_state.h"
#include "display/field_sources.h"

namespace zelko {

// The field-line function for modes 6 and 7 when the potentials can be
// shown (sets FieldLinesOn). It runs on the calling thread alone, so it
// comes before the pool for the painting exists.
void PrepareFieldLines(DisplayState& state, const FieldSources& src, const DisplayOptions& options,
                       SolveHook& hook);

// Paints state.Image for `window`: the base image and, when the potentials
// can be shown, the debug overlay, the developer view of the field-line
// function and the core and apron passes. Sets the
// line colours, the field strength's scale and the mode shown (None when the
// potentials cannot be shown, equipotentials alone when field lines are
// asked for but not ready). PrepareFieldLines has run first. The hook
// gets the developer's draw stages.
void BuildFieldImage(DisplayState& state, const FieldSources& src, const DisplayOptions& options,
                     const ViewWindow& window, SolveHook& hook, WorkerPool& pool);

// Permittivity and permittivity times loss tangent of every palette entry
// that has a material; 0 for the rest.
void LoadMaterialFactors(MaterialFactors& factors, const MapGrid& map);

}  // namespace zelko
