/*
 * Prepares and reads the node grids: the apron's soft edge factors, the per-palette tables, and
 * lookups of a pixel's or a cell's permittivity and of a neighbour's potential across the
 * core–apron boundary. The lookups clamp coordinates into the grid, so a point just off an edge
 * reads the nearest cell. Permittivity lookups index PalEps, so LoadPaletteTables must run first.
 */
#include "estatic/grids.h"

#include <algorithm>
#include <cmath>

namespace zelko {

void FillEdgeFactor(EstaticGrids& g) {
    // half is 200 from integer division. The cosh argument runs from -1 at i = 0 to 0.995 at i =
    // 399, so the two ends differ slightly.
    const double half = ApronNodes / 2;
    for (int i = 0; i < ApronNodes; ++i)
        g.EdgeFactor[static_cast<std::size_t>(i)] =
            1.0 - 0.006 * std::cosh((i - half) / half) / std::cosh(1.0);
}

void LoadPaletteTables(EstaticGrids& g, const MapGrid& map, bool vacuum) {
    g.PalEps.fill(0.0);
    g.PalTanD.fill(0.0);
    g.PalCodeOf.fill(PixInsul);
    // The count is bounded by the materials held as well. Entries past them keep permittivity 0,
    // while the loop below still copies their codes.
    const int count = std::min<int>(map.PalCount, static_cast<int>(map.Materials.size()));
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        g.PalEps[k] = map.Materials[k].Permittivity;
        g.PalTanD[k] = map.Materials[k].TanDelta;
        // Only insulator entries are replaced; conductor entries keep their own values.
        if (vacuum && map.PalCode[k] == PixInsul) {
            g.PalEps[k] = 1.0;
            g.PalTanD[k] = 0.0;
        }
    }
    for (int i = 0; i < map.PalCount && i < PaletteCapacity; ++i)
        g.PalCodeOf[static_cast<std::size_t>(i)] = map.PalCode[static_cast<std::size_t>(i)];
}

double CorePixelPermittivity(const EstaticGrids& g, int x, int y) {
    const int cx = ClampInt(x, 0, g.Cwid - 1);
    const int cy = ClampInt(y, 0, g.Chei - 1);
    return g
        .PalEps[g.CoreMat[static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * g.Cwid]];
}

std::uint8_t ApronCellMaterial(const EstaticGrids& g, const MapGrid& map, int x, int y) {
    const int ax = ClampInt(x, 0, g.Awid - 1);
    const int ay = ClampInt(y, 0, g.Ahei - 1);
    const std::size_t i = static_cast<std::size_t>(ax) + static_cast<std::size_t>(ay) * g.Awid;
    // For an inactive cell the map pixel 3 pixels in from its top-left node is read, clamped into
    // the map: ax = 10 with AtoUX = -1500 gives ux = 80 - 1500 + 3, which clamps to 0.
    if (g.ApronClass[i] & ClassInactive) {
        const int ux = ClampInt(ax * ApronSpacing + g.AtoUX + 3, 0, map.Uwid - 1);
        const int uy = ClampInt(ay * ApronSpacing + g.AtoUY + 3, 0, map.Uhei - 1);
        return map.MapIndex[static_cast<std::size_t>(ux) + static_cast<std::size_t>(uy) * map.Uwid];
    }
    return g.ApronMat[i];
}

double ApronCellPermittivity(const EstaticGrids& g, const MapGrid& map, int x, int y) {
    return g.PalEps[ApronCellMaterial(g, map, x, y)];
}

double CoreNeighbour(const EstaticGrids& g, int x, int y) {
    if (x >= 0 && y >= 0 && x < g.Cwid && y < g.Chei)
        return g.Cvolts[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid];
    // Outside the core the four apron nodes around the point are interpolated.
    return ApronBilinear(g, x, y, [&](int i, int j) {
        return g.Avolts[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * g.Awid];
    });
}

double ApronNeighbour(const EstaticGrids& g, int x, int y) {
    if (x < 0 || y < 0 || x >= g.Awid || y >= g.Ahei) return 0.0;
    const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid;
    if (g.ApronClass[i] & ClassFree) return g.Avolts[i];
    const int cx = x * ApronSpacing + g.AtoCX;
    const int cy = y * ApronSpacing + g.AtoCY;
    if (cx >= 0 && cy >= 0 && cx < g.Cwid && cy < g.Chei)
        return g.Cvolts[static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * g.Cwid];
    // A node that is not free and has no core node under it keeps its own Avolts.
    return g.Avolts[i];
}

bool CoreNodeUniform(const EstaticGrids& g, int x, int y) {
    // Node (x, y) touches pixels (x-1, y-1), (x, y-1), (x-1, y) and (x, y). At x = 0 the clamping
    // repeats column 0, and the permittivities must match exactly.
    const double e = CorePixelPermittivity(g, x - 1, y - 1);
    return CorePixelPermittivity(g, x, y - 1) == e && CorePixelPermittivity(g, x - 1, y) == e &&
           CorePixelPermittivity(g, x, y) == e;
}

}  // namespace zelko
