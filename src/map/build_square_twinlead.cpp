#include "map/build_square_twinlead.h"

#include <algorithm>
#include <cmath>

#include "map/builder_primitives.h"
#include "map/skin_depth.h"

namespace zelko {

namespace {

// Wall thickness that stands for "solid": larger than any conductor.
constexpr int SolidWall = 10000;

struct SquareScale {
    double Pixel = 0;  // first estimate of the pixel width, metres
    int Wall = 0;      // wall thickness in pixels
};

// Pixel width and wall thickness for conductors W x H sharing the budget t.
SquareScale ChooseScale(const MapOptions& options, MapGrid& map, const ColourTable& table, double w,
                        double h, int t) {
    if (!options.RestrictToSkinDepth) return {std::sqrt(2 * w * h / t), SolidWall};
    const int n = map.SkinLimitN;
    double s = SkinDepthOf(map, table, options.Omega, ColourRed) * n;
    // A conductor thinner than two walls is solid across that direction.
    double sideWall = w < 2 * s ? w / 2 : s;
    double topWall = 2 * s > h ? h / 2 : s;
    // Two hollow rectangles share the budget.
    double p = std::sqrt(4 * ((w - sideWall) * topWall + (h - topWall) * sideWall) / t);
    int k = RoundPx(s / p);
    if (k < n) {
        // Walls of exactly n pixels around the perimeter instead.
        p = 2 * n * (h + w) / (4.0 * n * n + t / 2.0);
        k = n;
    }
    return {p, k};
}

// One conductor: the box x0 <= x < x0 + pw, y0 <= y < y0 + ph with walls k
// thick in `colour` around a no-current core, counted towards CondCount.
void DrawBar(Painter& paint, std::uint32_t colour, int x0, int y0, int pw, int ph, int k) {
    // The core colour is not registered here: with restriction BuildMaterials
    // registers it, and without it the walls cover the whole box.
    paint.PaintColor = NoCurrentColour;
    paint.FillBox(x0, y0, x0 + pw, y0 + ph);
    paint.Use(colour);
    paint.FillBox(x0, y0, x0 + pw, y0 + k);
    paint.FillBox(x0, y0 + ph - k, x0 + pw, y0 + ph);
    paint.FillBox(x0, y0, x0 + k, y0 + ph);
    paint.FillBox(x0 + pw - k, y0, x0 + pw, y0 + ph);
    paint.CountColor(x0, x0 + pw, y0, y0 + ph, colour);
}

void DrawSquareTwinlead(const MapOptions& options, const TwinleadInputs& in, MapGrid& map,
                        ColourTable& table, BuildStep& reached) {
    ResetMap(map, table, options.FiveSkinDepths);
    Painter paint(map, table);

    const double w = in.WireWidth;
    const double h = in.WireHeight;
    const double q = h / w;
    const SquareScale scale = ChooseScale(options, map, table, w, h, in.TotalConductorPixels);

    // The smaller side sets the pixel count, so a thin conductor keeps at
    // least one pixel across.
    int pw = 0;
    int ph = 0;
    if (w > h) {
        ph = std::max(1, RoundPx(h / scale.Pixel));
        pw = RoundPx(ph / q);
        SetBuildScale(map, PixelWidthOf(h, ph), reached);
    } else {
        pw = std::max(1, RoundPx(w / scale.Pixel));
        ph = RoundPx(pw * q);
        SetBuildScale(map, PixelWidthOf(w, pw), reached);
    }

    TwinLayout layout =
        SizeTwinMap(map, in, options, MapKindSquareTwinlead, pw / 2, ph / 2, reached);
    DrawSlabs(paint, in, layout);
    const int k = std::min({scale.Wall, ph, pw});
    const int sk = RoundPx(in.VerticalSkew / map.PixelWidth);

    const int x0 = RoundPx((map.Uwid - layout.PairSepPx - w / map.PixelWidth) / 2);
    const int y0 = layout.RowC + layout.HalfSkew - ph / 2;
    DrawBar(paint, ColourRed, x0, y0, pw, ph, k);
    if (!in.OneWire) DrawBar(paint, ColourBlue, x0 + layout.PairSepPx, y0 - sk, pw, ph, k);

    DrawPlanes(paint, in, layout);
    BuildMaterials(map, table, options.RestrictToSkinDepth);
    CompleteBuiltMap(map);
}

}  // namespace

BuildOutcome BuildSquareTwinlead(const MapOptions& options, const TwinleadInputs& in, MapGrid& map,
                                 ColourTable& table) {
    return RunBuild(
        [&](BuildStep& reached) { DrawSquareTwinlead(options, in, map, table, reached); });
}

}  // namespace zelko
