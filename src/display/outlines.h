#pragma once
// Outlines of the conductors and of the boundaries between dielectrics,
// drawn over a finished picture at the canvas's own resolution, so that at
// 400 % a boundary is a thin line between map pixels rather than a row of
// whole magnified pixels. In the field modes the shades and lines cover the
// dielectrics' colours; the outlines show where each material ends.
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"
#include "display/rgb_canvas.h"
#include "display/view_layout.h"
#include "map/map_grid.h"

namespace zelko {

// Which map column each canvas column shows and which map row each canvas
// row shows; -1 beyond the map.
struct CanvasToMap {
    std::vector<int> MapX;
    std::vector<int> MapY;
    // Scratch of DrawOutlines: 1 where a column (row) lies within the
    // outline's width of one showing another map column (row). Elsewhere,
    // inside a magnified map pixel, no boundary can pass.
    std::vector<std::uint8_t> NearX, NearY;
};

// For the view's picture, as it was sampled from the display image.
void MapOfView(const ViewLayout& view, const MapGrid& map, CanvasToMap& out);
// For the whole display image (an export): one canvas pixel per image pixel.
void MapOfImage(const MapGrid& map, CanvasToMap& out);

struct OutlineStyle {
    std::uint32_t Colour = 0x00FFFF;      // yellow, over dark pixels
    std::uint32_t OverBright = 0x404040;  // dark grey, over bright ones (a yellow insulator)
    // Conductors ringed in the colour of their potential (+1 V red, 0 V
    // green, -1 V blue, floating cyan) instead, for the current colours,
    // whose hues say nothing about the potential.
    bool ConductorRings = false;
    int Width = 1;  // canvas pixels
};

// The ring colour of a conductor's pixel code.
std::uint32_t RingColour(std::int8_t code);

// Nothing is drawn while the map's index is not current. A canvas pixel is drawn when within Width
// pixels of it, along a row or a column, the canvas shows another map pixel of another palette
// entry, and the pixel lies on the boundary's drawn side: the insulator's side between a conductor
// and an insulator (a ring around the conductor), the side of the lower pixel code between
// conductors of different potentials (none between conductors of one potential), the side of the
// lower palette index between two insulators.
void DrawOutlines(const RgbCanvas& canvas, CanvasToMap& at, const MapGrid& map,
                  const OutlineStyle& style, WorkerPool& pool);

}  // namespace zelko
