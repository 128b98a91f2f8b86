#pragma once
// What is drawn over a finished picture so that it reads at a glance: the
// outlines of the materials, the legend of the mode shown and a scale bar.
// The view's picture gets them at every redraw; an exported image gets them
// at its own size, with larger letters.
#include "core/image_codec.h"
#include "core/worker_pool.h"
#include "display/display_options.h"
#include "display/display_state.h"
#include "display/field_sources.h"
#include "display/legend.h"

namespace zelko {

// The legend of the last paint (state.ModeShown, state.Strength).
Legend LegendOfPaint(const DisplayState& state, const FieldSources& src,
                     const DisplayOptions& options);

// The letter size of a canvas: larger pictures get larger letters.
int TextScaleFor(int canvasWidth, int canvasHeight);

// Outlines, legend and scale bar over the view's picture (state.Picture).
void AnnotateView(DisplayState& state, const FieldSources& src, const DisplayOptions& options,
                  WorkerPool& pool);

// The same over the whole display image converted to RGB for a file.
void AnnotateImage(RgbImage& image, DisplayState& state, const FieldSources& src,
                   const DisplayOptions& options, WorkerPool& pool);

}  // namespace zelko
