#include "map/build_round_twinlead.h"

#include <cmath>
#include <numbers>

#include "map/builder_primitives.h"
#include "map/skin_depth.h"

namespace zelko {

namespace {

constexpr double Pi = std::numbers::pi;
// A ring thinner than this many pixels would not resolve the skin effect.
constexpr int MinRingPixels = 3;
constexpr int StackedPairsEachSide = 4;

struct WireRadii {
    int Outer = 0;     // d, pixels
    double Inner = 0;  // e, pixels; 0 for a solid wire
};

// Radius of each wire in pixels, and the radius of its no-current core when
// only a ring a few skin depths thick carries current. `a` is the wire radius
// in metres, `t` the pixel budget shared by the two wires.
WireRadii ChooseWireRadii(const MapOptions& options, MapGrid& map, const ColourTable& table,
                          double a, int t) {
    WireRadii radii{RoundPx(std::sqrt(t / (2 * Pi))), 0};
    if (!options.RestrictToSkinDepth) return radii;
    const int n = map.SkinLimitN;
    double s = SkinDepthOf(map, table, options.Omega, ColourRed) * n;
    if (!(a > s)) return radii;  // thinner than the skin-depth limit: solid
    // Two rings of outer radius a and thickness s share the budget.
    double p = std::sqrt(2 * Pi * (a * a - (a - s) * (a - s)) / t);
    radii.Outer = RoundPx(a / p);
    radii.Inner = radii.Outer - s * radii.Outer / a;
    if (radii.Outer - radii.Inner < MinRingPixels) {
        // Spend the budget on rings exactly three pixels thick instead.
        radii.Outer = RoundPx(n / 2.0 + t / (4 * Pi * n));
        radii.Inner = radii.Outer - MinRingPixels;
    }
    return radii;
}

void DrawRoundTwinlead(const MapOptions& options, const TwinleadInputs& in, MapGrid& map,
                       ColourTable& table, BuildStep& reached) {
    ResetMap(map, table, options.FiveSkinDepths);
    Painter paint(map, table);

    const double a = in.WireDiameter / 2;
    const WireRadii radii = ChooseWireRadii(options, map, table, a, in.TotalConductorPixels);
    const int d = radii.Outer;
    const double e = radii.Inner;
    SetBuildScale(map, PixelWidthOf(a, d), reached);

    const bool insulated = in.InsulationDiameter > in.WireDiameter;
    const int extent = insulated ? RoundPx(d * in.InsulationDiameter / in.WireDiameter) : d;
    TwinLayout layout =
        SizeTwinMap(map, in, options, MapKindRoundTwinlead, extent, extent, reached);
    DrawSlabs(paint, in, layout);

    const int x0 = RoundPx((map.Uwid - layout.PairSepPx) / 2.0);
    const int y0 = layout.RowC + layout.HalfSkew - layout.HalfExtraSep;
    const int x1 = x0 + layout.PairSepPx;
    const int y1 = y0 - layout.SkewPx;

    if (insulated) {
        // Both jackets, even for a single wire; the wires cover their centres.
        paint.Use(ColourMagenta);
        const double r = in.InsulationDiameter / 2 / map.PixelWidth;
        paint.FillDisc(x0, y0, r);
        paint.FillDisc(x1, y1, r);
    }
    if (in.AddGroundedWire)
        paint.DrawWire(ColourGreen, NoCurrentColour, x0, y0 + layout.ExtraSepPx, d, e);
    if (in.AddFloatingWire)
        paint.DrawWire(ColourCyan, NoCurrentColour, x1, y1 + layout.ExtraSepPx, d, e);

    const bool stacked = options.StackedPairs;
    const int reach = stacked ? StackedPairsEachSide : 0;
    const int pitch = layout.CoilPitch;
    for (int k = -reach; k <= reach; ++k) {
        paint.DrawWire(ColourRed, NoCurrentColour, x0, y0 + k * pitch, d, e);
        if (!in.OneWire) paint.DrawWire(ColourBlue, NoCurrentColour, x1, y1 + k * pitch, d, e);
    }

    if (options.CoilTurns) {
        // Each turn is a floating conductor of its own colour.
        paint.ResetCoilColors();
        for (int turn = CoilTurnsEachSide; turn >= 1; --turn) {
            const int offset = turn * pitch;
            paint.DrawWire(paint.NextCoilColor(), NoCurrentColour, x0, y0 - offset, d, e);
            paint.DrawWire(paint.NextCoilColor(), NoCurrentColour, x0, y0 + offset, d, e);
            paint.DrawWire(paint.NextCoilColor(), NoCurrentColour, x1, y1 - offset, d, e);
            paint.DrawWire(paint.NextCoilColor(), NoCurrentColour, x1, y1 + offset, d, e);
        }
    }

    DrawPlanes(paint, in, layout);
    BuildMaterials(map, table, options.RestrictToSkinDepth);
    CompleteBuiltMap(map);
}

}  // namespace

BuildOutcome BuildRoundTwinlead(const MapOptions& options, const TwinleadInputs& in, MapGrid& map,
                                ColourTable& table) {
    return RunBuild(
        [&](BuildStep& reached) { DrawRoundTwinlead(options, in, map, table, reached); });
}

}  // namespace zelko
