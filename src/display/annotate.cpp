/*
 * Draws the overlay of a finished picture: material outlines, the legend of the mode shown and a
 * scale bar. Both entry points fill state.CanvasMap with the canvas-to-map mapping. They then hand
 * Annotate a canvas and its canvas pixels per map pixel: the view's zoom factor, or 1 for an
 * exported image. Letter size and ring width follow the canvas's shorter side.
 */
#include "display/annotate.h"

#include <algorithm>
#include <array>

#include "display/outlines.h"

namespace zelko {

namespace {

constexpr double ScaleBarShare = 0.2;  // of the canvas width, at most

// Which potentials the map's conductors have: the pixel classes of the
// palette entries some pixel uses.
void MarkConductors(const MapGrid& map, bool (&present)[4]) {
    // Without IndexCurrent nothing is marked, so the legend keys no conductor rings.
    if (!map.IndexCurrent) return;
    std::array<bool, PaletteCapacity> used{};
    // Only entries some pixel uses count, so palette entries kept without pixels add no key.
    for (const std::uint8_t w : map.MapIndex) used[w] = true;
    for (int p = 0; p < PaletteCapacity; ++p) {
        if (!used[static_cast<std::size_t>(p)]) continue;
        const std::int8_t code = map.PalCode[static_cast<std::size_t>(p)];
        // The slots of present run +, ground, -, floating.
        if (code == PixPlus) present[0] = true;
        if (code == PixGround) present[1] = true;
        if (code == PixMinus) present[2] = true;
        if (code == PixFloat) present[3] = true;
    }
}

void Annotate(const RgbCanvas& canvas, CanvasToMap& at, double canvasPerMapPixel,
              const DisplayState& state, const FieldSources& src, const DisplayOptions& options,
              WorkerPool& pool) {
    OutlineStyle style;
    style.ConductorRings = options.ShowCurrents;
    const int s = TextScaleFor(canvas.Width, canvas.Height);
    // Rings wide enough to tell their colour at a glance.
    style.Width = options.ShowCurrents ? std::max(2, s) : std::max(1, s / 2);
    DrawOutlines(canvas, at, src.Map, style, pool);
    DrawLegend(canvas, LegendOfPaint(state, src, options), s);
    // Canvas pixels per metre; a map without a positive pixel width gives 0 instead of dividing by
    // it.
    const double perMetre = src.Map.PixelWidth > 0 ? canvasPerMapPixel / src.Map.PixelWidth : 0.0;
    // The bar spans at most a fifth of the canvas, 200 pixels on a 1000-pixel-wide one.
    DrawScaleBar(canvas,
                 ScaleBarFor(perMetre, options.MapUnit,
                             static_cast<int>(canvas.Width * ScaleBarShare), canvasPerMapPixel),
                 s);
}

}  // namespace

Legend LegendOfPaint(const DisplayState& state, const FieldSources& src,
                     const DisplayOptions& options) {
    LegendInputs in;
    in.Mode = state.ModeShown;
    in.HighIntensity = options.HighIntensity;
    in.Strength = state.Strength;
    in.PixelWidth = src.Map.PixelWidth;
    in.LevelsPerVolt = LevelsPerVolt[static_cast<std::size_t>(
        std::clamp(options.LineDensity, MinLineDensity, MaxLineDensity))];
    in.ShowCurrents = options.ShowCurrents;
    // The rings are keyed only while the conductors show their currents.
    if (in.ShowCurrents) MarkConductors(src.Map, in.Conductors);
    return LegendFor(in);
}

int TextScaleFor(int canvasWidth, int canvasHeight) {
    const int side = std::min(canvasWidth, canvasHeight);
    return side >= 2400 ? 4 : side >= 1100 ? 2 : 1;
}

void AnnotateView(DisplayState& state, const FieldSources& src, const DisplayOptions& options,
                  WorkerPool& pool) {
    ViewPicture& p = state.Picture;
    const RgbCanvas canvas{p.Rgb.data(), p.Width, p.Height, p.Stride};
    MapOfView(state.View, src.Map, state.CanvasMap);
    Annotate(canvas, state.CanvasMap, state.View.ZoomFactor(), state, src, options, pool);
}

void AnnotateImage(RgbImage& image, DisplayState& state, const FieldSources& src,
                   const DisplayOptions& options, WorkerPool& pool) {
    // An exported image has packed rows of 3 bytes per pixel, while the view's picture carries its
    // own stride.
    const RgbCanvas canvas{image.Rgb.data(), image.Width, image.Height, image.Width * 3};
    MapOfImage(src.Map, state.CanvasMap);
    Annotate(canvas, state.CanvasMap, 1.0, state, src, options, pool);
}

}  // namespace zelko
