#include "display/base_image.h"

#include <algorithm>

#include "display/grid_geometry.h"
#include "display/row_split.h"
#include "display/stream_store.h"

namespace zelko {

namespace {

// One image row: background, with the map row in it where the map reaches.
// The map is clipped to the image, so a map wider than the image shows its
// middle part. The background bypasses the caches (stream_store.h).
void PaintRow(std::uint32_t* row, int y, const MapGrid& map, const std::uint32_t* colours) {
    const int uy = y - map.MapOffY;
    if (colours == nullptr || uy < 0 || uy >= map.Uhei) {
        StreamFill(row, ImageSide, map.BackColor);
        return;
    }
    const int x0 = std::clamp(map.MapOffX, 0, ImageSide);
    const int x1 = std::clamp(map.MapOffX + map.Uwid, x0, ImageSide);
    StreamFill(row, static_cast<std::size_t>(x0), map.BackColor);
    const std::uint32_t* src =
        colours + static_cast<std::size_t>(uy) * map.Uwid + (x0 - map.MapOffX);
    std::copy(src, src + (x1 - x0), row + x0);
    StreamFill(row + x1, static_cast<std::size_t>(ImageSide - x1), map.BackColor);
}

// Core pixels beyond the map's edge repeat the colour of the nearest edge
// pixel's material, so the map's edges run on across the core's margin.
void PaintCoreMarginRow(std::uint32_t* image, int cy, const FieldSources& src,
                        const ViewWindow& window) {
    const EstaticGrids& g = src.Grids;
    const MapGrid& map = src.Map;
    const GridGeometry at(g, map);
    const int y = at.CoreImageY(cy);
    if (y < window.Y0 || y > window.Y1) return;
    const int uy = cy + g.CtoUY;
    const bool rowOutside = uy < 0 || uy >= map.Uhei;
    const int first = std::max(0, window.X0 - at.CoreX0);
    const int last = std::min(g.Cwid - 1, window.X1 - at.CoreX0);
    std::uint32_t* row = image + ImageIndex(0, y);
    for (int cx = first; cx <= last; ++cx) {
        const int ux = cx + g.CtoUX;
        if (!rowOutside && ux >= 0 && ux < map.Uwid) {
            cx = std::max(cx, map.Uwid - 1 - g.CtoUX);  // skip the map itself
            continue;
        }
        row[at.CoreImageX(cx)] = map.PalColor[map.MapIndex[CorePixelToMap(g, map, cx, cy)]];
    }
}

// Apron cells outside the core, as 8 x 8 blocks in their material's colour.
void PaintApronRow(std::uint32_t* image, int ay, const FieldSources& src,
                   const ViewWindow& window) {
    const EstaticGrids& g = src.Grids;
    const GridGeometry at(g, src.Map);
    const int y0 = at.ApronImageY(ay);
    if (y0 < window.Y0 || y0 > window.Y1) return;
    const int yEnd = std::min(ImageSide, y0 + ApronSpacing);
    for (int ax = 0; ax < g.Awid; ++ax) {
        const int x0 = at.ApronImageX(ax);
        if (x0 < window.X0 || x0 > window.X1 || !ApronCellOutsideCore(g, ax, ay)) continue;
        const std::uint32_t c = src.Map.PalColor[g.ApronMat[ApronIndex(g, ax, ay)]];
        const int xBegin = std::max(0, x0), xEnd = std::min(ImageSide, x0 + ApronSpacing);
        for (int y = std::max(0, y0); y < yEnd; ++y)
            std::fill(image + ImageIndex(xBegin, y), image + ImageIndex(0, y) + xEnd, c);
    }
}

}  // namespace

void PaintBaseImage(std::uint32_t* image, const FieldSources& src, const DisplayOptions& options,
                    const ViewWindow& window, WorkerPool& pool) {
    const MapGrid& map = src.Map;
    const std::uint32_t* colours = nullptr;
    if (src.MapPainted())
        colours = options.ShowCurrents ? map.SavedColor.data() : map.MapColor.data();
    ForRows(pool, 0, ImageSide, [&](int first, int last, int) {
        for (int y = first; y < last; ++y) PaintRow(image + ImageIndex(0, y), y, map, colours);
        StreamFence();
    });
    if (!colours) return;
    const EstaticGrids& g = src.Grids;
    if (src.Drawable())
        ForRows(pool, 0, g.Chei, [&](int first, int last, int) {
            for (int cy = first; cy < last; ++cy) PaintCoreMarginRow(image, cy, src, window);
        });
    if (g.ApronOn && g.Allocated() && src.MapIndexed())
        ForRows(pool, 0, g.Ahei, [&](int first, int last, int) {
            for (int ay = first; ay < last; ++ay) PaintApronRow(image, ay, src, window);
        });
}

}  // namespace zelko
