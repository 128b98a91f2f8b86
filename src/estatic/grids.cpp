#include "estatic/grids.h"

#include <algorithm>
#include <cmath>

#include "estatic/shared_potential.h"

namespace zelko {

void FillEdgeFactor(EstaticGrids& g) {
    const double half = ApronNodes / 2;
    for (int i = 0; i < ApronNodes; ++i)
        g.EdgeFactor[static_cast<std::size_t>(i)] =
            1.0 - 0.006 * std::cosh((i - half) / half) / std::cosh(1.0);
}

void LoadPaletteTables(EstaticGrids& g, const MapGrid& map) {
    g.PalEps.fill(0.0);
    g.PalTanD.fill(0.0);
    g.PalCodeOf.fill(PixInsul);
    const int count = std::min<int>(map.PalCount, static_cast<int>(map.Materials.size()));
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        g.PalEps[k] = map.Materials[k].Permittivity;
        g.PalTanD[k] = map.Materials[k].TanDelta;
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

double ApronCellPermittivity(const EstaticGrids& g, const MapGrid& map, int x, int y) {
    const int ax = ClampInt(x, 0, g.Awid - 1);
    const int ay = ClampInt(y, 0, g.Ahei - 1);
    const std::size_t i = static_cast<std::size_t>(ax) + static_cast<std::size_t>(ay) * g.Awid;
    if (g.ApronClass[i] & ClassInactive) {
        const int ux = ClampInt(ax * ApronSpacing + g.AtoUX + 3, 0, map.Uwid - 1);
        const int uy = ClampInt(ay * ApronSpacing + g.AtoUY + 3, 0, map.Uhei - 1);
        return g.PalEps[map.MapIndex[static_cast<std::size_t>(ux) +
                                     static_cast<std::size_t>(uy) * map.Uwid]];
    }
    return g.PalEps[g.ApronMat[i]];
}

double CoreNeighbour(const EstaticGrids& g, int x, int y) {
    if (x >= 0 && y >= 0 && x < g.Cwid && y < g.Chei)
        return LoadPotential(
            g.Cvolts[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid]);
    // Outside the core: bilinear in the apron cell that holds the point. The
    // cell indices are clamped into the apron so that a core filling the
    // whole apron still reads only apron nodes.
    const int ax = x + g.CtoAX;
    const int ay = y + g.CtoAY;
    const int i0 = ClampInt(ax >> ApronShift, 0, g.Awid - 1);
    const int j0 = ClampInt(ay >> ApronShift, 0, g.Ahei - 1);
    const int i1 = std::min(i0 + 1, g.Awid - 1);
    const int j1 = std::min(j0 + 1, g.Ahei - 1);
    const double fx = (ax & (ApronSpacing - 1)) / double(ApronSpacing);
    const double fy = (ay & (ApronSpacing - 1)) / double(ApronSpacing);
    auto a = [&](int i, int j) {
        return LoadPotential(
            g.Avolts[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * g.Awid]);
    };
    const double top = a(i0, j0) + (a(i1, j0) - a(i0, j0)) * fx;
    const double bottom = a(i0, j1) + (a(i1, j1) - a(i0, j1)) * fx;
    return top + (bottom - top) * fy;
}

double ApronNeighbour(const EstaticGrids& g, int x, int y) {
    if (x < 0 || y < 0 || x >= g.Awid || y >= g.Ahei) return 0.0;
    const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Awid;
    if (g.ApronClass[i] & ClassFree) return LoadPotential(g.Avolts[i]);
    const int cx = x * ApronSpacing + g.AtoCX;
    const int cy = y * ApronSpacing + g.AtoCY;
    if (cx >= 0 && cy >= 0 && cx < g.Cwid && cy < g.Chei)
        return LoadPotential(
            g.Cvolts[static_cast<std::size_t>(cx) + static_cast<std::size_t>(cy) * g.Cwid]);
    return LoadPotential(g.Avolts[i]);
}

bool CoreNodeUniform(const EstaticGrids& g, int x, int y) {
    const double e = CorePixelPermittivity(g, x - 1, y - 1);
    return CorePixelPermittivity(g, x, y - 1) == e && CorePixelPermittivity(g, x - 1, y) == e &&
           CorePixelPermittivity(g, x, y) == e;
}

}  // namespace zelko
