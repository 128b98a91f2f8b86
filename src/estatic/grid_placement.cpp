#include "estatic/grid_placement.h"

#include <algorithm>

namespace zelko {

namespace {

// Margin of the core beyond the conductors where no field goes further, and
// where it does: the far field is left to the apron beyond 100 pixels.
constexpr int TightMargin = 8;
constexpr int OpenMargin = 100;
// The core always reaches this many pixels beyond the map edges.
constexpr int MapOverhang = 10;
// Conductor box: 4 pixels around the conductors.
constexpr int BoxMargin = 4;

struct Box {
    int MinX = 1000000, MaxX = -1000000, MinY = 1000000, MaxY = -1000000;
};

Box ConductorBox(const MapGrid& map) {
    Box b;
    const auto n = static_cast<std::size_t>(std::max(0, map.CondCount));
    for (std::size_t i = 0; i < n && i < map.CondX.size() && i < map.CondY.size(); ++i) {
        b.MinX = std::min(b.MinX, map.CondX[i]);
        b.MaxX = std::max(b.MaxX, map.CondX[i]);
        b.MinY = std::min(b.MinY, map.CondY[i]);
        b.MaxY = std::max(b.MaxY, map.CondY[i]);
    }
    if (b.MinX > b.MaxX) b = Box{0, map.Uwid - 1, 0, map.Uhei - 1};
    return b;
}

// Without any region the box stays "empty" (minima huge, maxima hugely
// negative), which makes every comparison below choose the tight margin.
Box RegionBox(const FieldRegions& regions) {
    Box b;
    for (int i = 0; i < regions.RegionCount && i < RegionCapacity; ++i) {
        const auto k = static_cast<std::size_t>(i);
        b.MinX = std::min(b.MinX, regions.RegionMinX[k]);
        b.MaxX = std::max(b.MaxX, regions.RegionMaxX[k]);
        b.MinY = std::min(b.MinY, regions.RegionMinY[k]);
        b.MaxY = std::max(b.MaxY, regions.RegionMaxY[k]);
    }
    return b;
}

// Nodes for the pixel span first..last: rounded up to a multiple of 8 pixels
// so the core's corners fall on apron nodes, plus the closing node.
int NodesFor(int first, int last) {
    const int pixels = last - first + 1;
    return (pixels + ApronSpacing - 1) / ApronSpacing * ApronSpacing + 1;
}

void PlaceCoreGrid(EstaticGrids& g, const MapGrid& map, const Box& cond, const Box& region) {
    int left = region.MinX > cond.MinX ? cond.MinX - TightMargin : cond.MinX - OpenMargin;
    int top = region.MinY > cond.MinY ? cond.MinY - TightMargin : cond.MinY - OpenMargin;
    int right = region.MaxX < cond.MaxX ? cond.MaxX + TightMargin : cond.MaxX + OpenMargin;
    int bottom = region.MaxY < cond.MaxY ? cond.MaxY + TightMargin : cond.MaxY + OpenMargin;
    left = std::min(left, -MapOverhang);
    top = std::min(top, -MapOverhang);
    right = std::max(right, map.Uwid + MapOverhang - 1);
    bottom = std::max(bottom, map.Uhei + MapOverhang - 1);
    g.Cwid = NodesFor(left, right);
    g.Chei = NodesFor(top, bottom);
    g.CtoUX = left;
    g.CtoUY = top;
    g.UtoCX = -left;
    g.UtoCY = -top;
}

// Low three bits cleared, rounding towards minus infinity for a negative
// offset (the dummy apron), exactly as masking a two's complement value does.
int ClearLowBits(int v) {
    return v & ~(ApronSpacing - 1);
}

void PlaceApron(EstaticGrids& g, bool open) {
    g.Awid = g.Ahei = open ? ApronNodes : 1;
    g.CtoAX = ClearLowBits((g.Awid * ApronSpacing - g.Cwid) / 2);
    g.CtoAY = ClearLowBits((g.Ahei * ApronSpacing - g.Chei) / 2);
    g.AtoCX = -g.CtoAX;
    g.AtoCY = -g.CtoAY;
    g.AtoUX = g.AtoCX + g.CtoUX;
    g.AtoUY = g.AtoCY + g.CtoUY;
}

void Allocate(EstaticGrids& g) {
    const auto core = static_cast<std::size_t>(g.Cwid) * static_cast<std::size_t>(g.Chei);
    const auto apron = static_cast<std::size_t>(g.Awid) * static_cast<std::size_t>(g.Ahei);
    g.ApronMat.assign(apron, 0);
    g.Avolts.assign(apron, 0.0);
    g.ApronClass.assign(apron, 0);
    g.Cvolts.assign(core, 0.0);
    g.CoreClass.assign(core, 0);
    g.CoreMat.assign(core, 0);
}

// Clamps a box edge into the core: the first and last line are reached only
// when the box would touch them anyway.
int ClampBoxEdge(int v, int size) {
    if (v < 1) return 0;
    if (v > size - 2) return size - 1;
    return v;
}

void PlaceConductorBox(EstaticGrids& g, const MapGrid& map, const Box& cond, const Box& region) {
    g.CBoxX0 = cond.MinX - BoxMargin + g.UtoCX;
    g.CBoxX1 = cond.MaxX + BoxMargin + g.UtoCX + 1;
    g.CBoxY0 = cond.MinY - BoxMargin + g.UtoCY;
    g.CBoxY1 = cond.MaxY + BoxMargin + g.UtoCY + 1;
    // A conductor and a field region that both run to a map edge (a ground
    // plane along the border) take the box out to the core edge there.
    if (cond.MinX == 0 && region.MinX == 0) g.CBoxX0 = 0;
    if (cond.MinY == 0 && region.MinY == 0) g.CBoxY0 = 0;
    if (cond.MaxX == map.Uwid - 1 && region.MaxX == map.Uwid - 1) g.CBoxX1 = g.Cwid - 1;
    if (cond.MaxY == map.Uhei - 1 && region.MaxY == map.Uhei - 1) g.CBoxY1 = g.Chei - 1;
    g.CBoxX0 = ClampBoxEdge(g.CBoxX0, g.Cwid);
    g.CBoxX1 = ClampBoxEdge(g.CBoxX1, g.Cwid);
    g.CBoxY0 = ClampBoxEdge(g.CBoxY0, g.Chei);
    g.CBoxY1 = ClampBoxEdge(g.CBoxY1, g.Chei);
    g.CBoxW = g.CBoxX1 - g.CBoxX0 + 1;
    g.CBoxH = g.CBoxY1 - g.CBoxY0 + 1;
}

}  // namespace

void ReleaseSolverArrays(EstaticGrids& g) {
    // assign + shrink_to_fit really returns the memory; clear() alone keeps it.
    auto shrink = [](auto& v) {
        v.assign(1, {});
        v.shrink_to_fit();
    };
    shrink(g.Cvolts);
    shrink(g.CoreClass);
    shrink(g.CoreMat);
    shrink(g.Avolts);
    shrink(g.ApronClass);
    shrink(g.ApronMat);
    g.ApronOn = false;
    g.Far = FarField{};
}

bool PlaceGrids(EstaticGrids& g, const MapGrid& map, const FieldRegions& regions) {
    const Box cond = ConductorBox(map);
    const Box region = RegionBox(regions);
    PlaceCoreGrid(g, map, cond, region);
    if (g.Cwid > MaxCoreNodes || g.Chei > MaxCoreNodes) {
        ReleaseSolverArrays(g);
        return false;
    }
    PlaceApron(g, regions.OpenField);
    ReleaseSolverArrays(g);
    Allocate(g);
    PlaceConductorBox(g, map, cond, region);
    return true;
}

}  // namespace zelko
