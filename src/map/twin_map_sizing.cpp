#include "map/twin_map_sizing.h"

#include <algorithm>
#include <cstdlib>

namespace zelko {

namespace {

// Room left between a conductor and the map edge.
constexpr int EdgeMargin = 3;

bool TopCounts(const TwinleadInputs& in) {
    return in.AddTopPlane || in.InsulationHorizontal;
}

bool BottomCounts(const TwinleadInputs& in) {
    return in.AddBottomPlane || in.InsulationHorizontal;
}

bool SideCounts(const TwinleadInputs& in) {
    return in.AddSidePlanes || in.InsulationVertical;
}

// Sets the plane and slab positions, clamped into the map.
void PlaceEdges(const MapGrid& map, TwinLayout& layout, int top, int bottom, int left, int right) {
    layout.TopY = std::clamp(top, 0, map.Uhei - 1);
    layout.BotY = std::clamp(bottom, 0, map.Uhei - 1);
    layout.LeftX = std::clamp(left, 0, map.Uwid - 1);
    layout.RightX = std::clamp(right, 0, map.Uwid - 1);
}

}  // namespace

bool CoilArrangement(const MapOptions& options) {
    return options.CoilTurns || options.StackedPairs;
}

TwinLayout TwinPixels(const TwinleadInputs& in, bool coils, double pixelWidth, int mapKind) {
    TwinLayout layout;
    layout.TopPx = RoundPx(in.TopDistance / pixelWidth);
    layout.BotPx = RoundPx(in.BottomDistance / pixelWidth);
    layout.SidePx = RoundPx(in.SideDistance / pixelWidth);
    layout.SkewPx = RoundPx(in.VerticalSkew / pixelWidth);
    if (coils) {
        // The side distance sets the coil pitch instead of side planes.
        layout.CoilPitch = std::abs(layout.SidePx);
        layout.SidePx = 0;
    }
    bool round = mapKind == MapKindRoundTwinlead;
    bool floating = in.AddFloatingWire;
    // A single wire sits on the centre line, except that the round twinlead
    // keeps the pair's geometry when a floating wire hangs below the right one.
    bool single = in.OneWire && !(round && floating);
    layout.HalfSkew = single ? 0 : RoundPx(in.VerticalSkew / pixelWidth / 2);
    bool extraWire = floating || (round && in.AddGroundedWire);
    layout.ExtraSepPx = extraWire ? RoundPx(in.WireSeparation / pixelWidth) : 0;
    layout.HalfExtraSep = layout.ExtraSepPx / 2;
    layout.PairSepPx = single ? 0 : RoundPx(in.WireSeparation / pixelWidth);
    return layout;
}

TwinLayout SizeTwinMap(MapGrid& map, const TwinleadInputs& in, const MapOptions& options,
                       int mapKind, int a, int b, BuildStep& reached) {
    const bool coils = CoilArrangement(options);
    TwinLayout layout = TwinPixels(in, coils, map.PixelWidth, mapKind);

    int up = b + std::abs(layout.HalfSkew) + std::abs(layout.HalfExtraSep) + EdgeMargin;
    if (coils) up += CoilTurnsEachSide * layout.CoilPitch;
    int down = up;
    // A plane or slab edge further out than the wires widens the map to it; a
    // negative distance on the other side (an edge crossing the centre row)
    // must still fit.
    if (TopCounts(in)) {
        up = std::max(up, layout.TopPx);
        if (-layout.BotPx > up) up = -layout.BotPx;
    }
    if (BottomCounts(in)) {
        down = std::max(down, layout.BotPx);
        if (-layout.TopPx > down) down = -layout.TopPx;
    }

    int half = std::abs(RoundPx(layout.PairSepPx / 2.0)) + a + EdgeMargin;
    if (SideCounts(in) && std::abs(layout.SidePx) > half) half = std::abs(layout.SidePx);

    SizeBuildMap(map, 2 * half + 1, up + down + 1, options.MemoryLimit, reached);
    layout.RowC = up;
    return layout;
}

void DrawSlabs(Painter& paint, const TwinleadInputs& in, TwinLayout& layout) {
    const MapGrid& map = paint.Map;
    int mid = map.Uwid / 2;
    PlaceEdges(map, layout, layout.RowC - layout.TopPx, layout.RowC + layout.BotPx,
               mid - layout.SidePx, mid + layout.SidePx);
    paint.Use(ColourSlab);
    if (in.InsulationVertical)
        paint.FillBox(layout.LeftX + 1, layout.TopY, layout.RightX, layout.BotY + 1);
    if (in.InsulationHorizontal) {
        if (layout.TopPx + layout.BotPx >= 0) {
            paint.FillBox(layout.LeftX, layout.TopY + 1, layout.RightX + 1, layout.BotY);
        } else {
            // The top edge lies below the bottom edge: the slab is everything
            // outside the band between them.
            paint.FillBox(layout.LeftX, 0, layout.RightX + 1, layout.BotY + 1);
            paint.FillBox(layout.LeftX, layout.TopY, layout.RightX + 1, map.Uhei);
        }
    }
}

void DrawPlanes(Painter& paint, const TwinleadInputs& in, TwinLayout& layout) {
    const MapGrid& map = paint.Map;
    bool top = in.AddTopPlane;
    bool bottom = in.AddBottomPlane;
    bool sides = in.AddSidePlanes;
    int mid = map.Uwid / 2;
    PlaceEdges(map, layout, top ? layout.RowC - layout.TopPx : 0,
               bottom ? layout.RowC + layout.BotPx : map.Uhei - 1, sides ? mid - layout.SidePx : 0,
               sides ? mid + layout.SidePx : map.Uwid - 1);
    if (!top && !bottom && !sides) return;
    paint.Use(ColourGreen);
    if (sides) {
        paint.VLine(layout.LeftX, layout.TopY, layout.BotY);
        paint.VLine(layout.RightX, layout.TopY, layout.BotY);
    }
    if (top) paint.HLine(layout.LeftX, layout.RightX, layout.TopY);
    if (bottom) paint.HLine(layout.LeftX, layout.RightX, layout.BotY);
}

}  // namespace zelko
