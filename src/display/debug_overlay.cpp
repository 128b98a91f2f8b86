/*
 * Colours the solver's view for the developer. Every core node whose class has a colour is
 * painted, then each surface record tints its conductor pixel and darkens its insulator pixel.
 * Last of all, the conductor box border is brightened over them.
 */
#include "display/debug_overlay.h"

#include "display/display_image.h"
#include "display/grid_geometry.h"

namespace zelko {

std::uint32_t ClassColour(std::uint8_t cls) {
    std::uint32_t c = 0;
    if (cls & ClassUniform) c = 0x111111;
    if (cls & ClassEdge) c |= 0x222222;
    if (cls & ClassConductor) c |= 0x00FF00;
    if (cls & ClassInactive) c |= 0x444444;
    if (cls & MarkReached) c |= 0x880000;
    // XOR after the ORs, so near-surface toggles the 0x444444 bits rather than setting them. For
    // example, conductor plus reached gives 0x88FF00.
    if (cls & MarkNearSurface) c ^= 0x444444;
    if (cls & MarkWalkPath) c |= 0x000088;
    return c;
}

namespace {

// Null for nodes whose image position falls outside the image, so callers skip them.
std::uint32_t* PixelAt(std::uint32_t* image, const GridGeometry& at, int cx, int cy) {
    const int x = at.CoreImageX(cx), y = at.CoreImageY(cy);
    return InImage(x, y) ? image + ImageIndex(x, y) : nullptr;
}

// The box's corners are inclusive, and each corner pixel is marked twice.
void OutlineConductorBox(std::uint32_t* image, const EstaticGrids& g, const GridGeometry& at) {
    auto mark = [&](int cx, int cy) {
        if (std::uint32_t* p = PixelAt(image, at, cx, cy)) *p |= 0x444444;
    };
    for (int x = g.CBoxX0; x <= g.CBoxX1; ++x) {
        mark(x, g.CBoxY0);
        mark(x, g.CBoxY1);
    }
    for (int y = g.CBoxY0; y <= g.CBoxY1; ++y) {
        mark(g.CBoxX0, y);
        mark(g.CBoxX1, y);
    }
}

}  // namespace

void DrawDebugOverlay(std::uint32_t* image, const FieldSources& src) {
    const EstaticGrids& g = src.Grids;
    const GridGeometry at(g, src.Map);
    for (int cy = 0; cy < g.Chei; ++cy)
        for (int cx = 0; cx < g.Cwid; ++cx) {
            const std::uint32_t c = ClassColour(g.CoreClass[CoreIndex(g, cx, cy)]);
            if (c == 0) continue;
            if (std::uint32_t* p = PixelAt(image, at, cx, cy)) *p = c;
        }
    // Class colours are written first, so these tints combine with them rather than replace them.
    for (const SurfaceRecord& s : src.Surfaces.Surfaces) {
        if (std::uint32_t* p = PixelAt(image, at, s.conX, s.conY)) *p |= 0x880088;
        if (std::uint32_t* p = PixelAt(image, at, s.insX, s.insY)) *p &= 0xCCCCCC;
    }
    OutlineConductorBox(image, g, at);
}

}  // namespace zelko
