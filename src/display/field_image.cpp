/*
 * Builds the display picture for one redraw. PrepareFieldLines must run first: it sets
 * FieldLinesOn and recomputes the field-line function that BuildFieldImage reads. BuildFieldImage
 * paints the base map, the optional debug and line-function views, then the core pass and, with an
 * apron, the apron pass. It records the window, colours, mode shown and field scale in the state.
 */
#include "display/field_image.h"

#include <algorithm>

#include "display/base_image.h"
#include "display/debug_overlay.h"
#include "display/field_pass.h"
#include "display/field_scale.h"
#include "display/line_function.h"

namespace zelko {

// Entries beyond the map's materials, or beyond 256, stay 0, so D and Loss show black there.
void LoadMaterialFactors(MaterialFactors& factors, const MapGrid& map) {
    factors.Eps.fill(0.0);
    factors.EpsTanD.fill(0.0);
    const std::size_t count = std::min<std::size_t>(map.Materials.size(), factors.Eps.size());
    for (std::size_t i = 0; i < count; ++i) {
        factors.Eps[i] = map.Materials[i].Permittivity;
        factors.EpsTanD[i] = map.Materials[i].Permittivity * map.Materials[i].TanDelta;
    }
}

void PrepareFieldLines(DisplayState& state, const FieldSources& src, const DisplayOptions& options,
                       SolveHook& hook) {
    // Stays false while the sources cannot be drawn, so BuildFieldImage falls back from field
    // lines.
    state.FieldLinesOn = src.Drawable() && DrawsFieldLines(options.Mode);
    if (!state.FieldLinesOn) return;
    hook.DrawStage("_E_____");
    LoadMaterialFactors(state.Factors, src.Map);
    UpdateLineFunction(state.Lines, src.Grids, src.Map, state.Factors.Eps, options.ColourWheel);
}

void BuildFieldImage(DisplayState& state, const FieldSources& src, const DisplayOptions& options,
                     const ViewWindow& window, SolveHook& hook, WorkerPool& pool) {
    EnsureImage(state);
    std::uint32_t* image = state.Image.data();
    state.Window = window;
    // Reset first, so an early return below leaves None as the overlay shown.
    state.ModeShown = FieldMode::None;
    // The line colours follow the background even when no overlay is drawn,
    // so the reduced view never favours a colour of a map painted earlier.
    state.Colours = LineColoursFor(src.Map.BackColor);

    hook.DrawStage("__U____");
    PaintBaseImage(image, src, options, window, pool);
    // Without drawable sources, only the base map is shown.
    if (!src.Drawable()) return;
    if (options.DebugOverlay) DrawDebugOverlay(image, src);

    LoadMaterialFactors(state.Factors, src.Map);
    // Density is clamped to 1 to 9 first: 0 becomes 1, giving 8 levels per volt, and the default 4
    // gives 24.
    const int levels = LevelsPerVolt[static_cast<std::size_t>(
        std::clamp(options.LineDensity, MinLineDensity, MaxLineDensity))];
    if (state.FieldLinesOn && options.LineFunctionView)
        PaintLineFunctionView(image, state.Lines, src.Grids, src.Map, options.ColourWheel);

    // Field lines only from a function computed for these grids.
    FieldMode mode = options.Mode;
    const bool linesReady =
        state.FieldLinesOn && state.Lines.Core.size() == src.Grids.Cvolts.size() &&
        (!src.Grids.ApronOn || state.Lines.Apron.size() == src.Grids.Avolts.size());
    // BothLines falls back to Equipotentials and FieldLines to None when the function does not
    // match the grids' sizes.
    if (DrawsFieldLines(mode) && !linesReady)
        mode = DrawsEquipotentials(mode) ? FieldMode::Equipotentials : FieldMode::None;

    state.Strength = {};
    if (DrawsFieldStrength(mode))
        state.Strength = FindFieldScale(src, state.Factors, mode, pool, state.FieldHistogram);

    state.ModeShown = mode;
    // Scale is 1 / Full, or 0 when there is no field, which makes every strength pixel black.
    const FieldPass pass{image,
                         src.Grids,
                         src.Map,
                         state.Lines,
                         state.Factors,
                         GridGeometry(src.Grids, src.Map),
                         window,
                         state.Colours,
                         mode,
                         levels,
                         options.HighIntensity,
                         options.ApronMarks,
                         state.Strength.Full > 0 ? 1.0 / state.Strength.Full : 0.0};
    hook.DrawStage("___C___");
    CorePass(pass, pool);
    if (src.Grids.ApronOn) {
        hook.DrawStage("____A__");
        ApronPass(pass, pool);
    }
}

}  // namespace zelko
