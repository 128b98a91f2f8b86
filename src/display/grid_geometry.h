#pragma once
// Where the solver's nodes and cells land in the display image. Core pixel
// (cx, cy), whose top-left corner is core node (cx, cy), is image pixel
// (cx + CtoUX + MapOffX, cy + CtoUY + MapOffY); apron cell (ax, ay) is the
// 8 x 8 block whose top-left pixel is (8 ax + AtoUX + MapOffX, ...).
#include <cstddef>

#include "estatic/grids.h"
#include "map/map_grid.h"

namespace zelko {

struct GridGeometry {
    int CoreX0 = 0, CoreY0 = 0;    // image position of core pixel (0, 0)
    int ApronX0 = 0, ApronY0 = 0;  // image position of apron cell (0, 0)

    GridGeometry(const EstaticGrids& g, const MapGrid& map)
        : CoreX0(g.CtoUX + map.MapOffX),
          CoreY0(g.CtoUY + map.MapOffY),
          ApronX0(g.AtoUX + map.MapOffX),
          ApronY0(g.AtoUY + map.MapOffY) {}

    int CoreImageX(int cx) const { return cx + CoreX0; }
    int CoreImageY(int cy) const { return cy + CoreY0; }
    int ApronImageX(int ax) const { return ax * ApronSpacing + ApronX0; }
    int ApronImageY(int ay) const { return ay * ApronSpacing + ApronY0; }
};

inline std::size_t CoreIndex(const EstaticGrids& g, int x, int y) {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid;
}
inline std::size_t ApronIndex(const EstaticGrids& g, int x, int y) {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid;
}

// Core pixel (x, y) has a free corner node.
inline bool CorePixelLive(const EstaticGrids& g, int x, int y) {
    const std::size_t i = CoreIndex(g, x, y);
    const std::size_t w = static_cast<std::size_t>(g.Cwid);
    return ((g.CoreClass[i] | g.CoreClass[i + 1] | g.CoreClass[i + w] | g.CoreClass[i + w + 1]) &
            ClassFree) != 0;
}

// Apron cell (x, y) lies outside the core: its top-left node is not a node
// of a core pixel.
inline bool ApronCellOutsideCore(const EstaticGrids& g, int x, int y) {
    const int cx = x * ApronSpacing + g.AtoCX;
    const int cy = y * ApronSpacing + g.AtoCY;
    return cx < 0 || cx >= g.Cwid - 1 || cy < 0 || cy >= g.Chei - 1;
}

// Apron cell (x, y) lies outside the core and has a free corner node.
inline bool ApronCellLive(const EstaticGrids& g, int x, int y) {
    if (!ApronCellOutsideCore(g, x, y)) return false;
    const std::size_t i = ApronIndex(g, x, y);
    const std::size_t w = static_cast<std::size_t>(g.Awid);
    return ((g.ApronClass[i] | g.ApronClass[i + 1] | g.ApronClass[i + w] |
             g.ApronClass[i + w + 1]) &
            ClassFree) != 0;
}

}  // namespace zelko
