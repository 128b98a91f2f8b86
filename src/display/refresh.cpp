/*
 * Runs one redraw: field lines are prepared, the display image painted over the view's window (or
 * whole) and sampled into the picture, then annotated if asked. The hook marks each stage.
 */
#include "display/refresh.h"

#include "display/annotate.h"
#include "display/field_image.h"
#include "display/view_sampling.h"

namespace zelko {

namespace {

void PaintAndSample(DisplayState& state, const FieldSources& src, const DisplayOptions& options,
                    SolveHook& hook, WorkerPool& pool) {
    BuildFieldImage(state, src, options, ViewWindowFor(state.View, options.FullImage), hook, pool);
    hook.DrawStage("_____B_");
    SampleView(state.Picture, state.Image.data(), state.View, state.Colours, pool);
    if (options.Annotate) AnnotateView(state, src, options, pool);
}

}  // namespace

void RedrawView(DisplayState& state, const FieldSources& src, const DisplayOptions& options,
                SolveHook& hook) {
    PrepareFieldLines(state, src, options, hook);
    // A single thread reuses the state's own slot, so no pool is built for it.
    if (options.Threads > 1) {
        WorkerPool pool(options.Threads);
        PaintAndSample(state, src, options, hook, pool);
    } else {
        PaintAndSample(state, src, options, hook, *state.SingleSlot);
    }
    // The reduction is the slow way to a picture: let the windows breathe.
    if (state.View.ZoomFactor() < 1.0) static_cast<void>(hook.KeepGoing());
    hook.DrawStage("______S");
}

}  // namespace zelko
