#include "map/build_coax.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "map/builder_primitives.h"
#include "map/skin_depth.h"

namespace zelko {

namespace {

constexpr double Pi = std::numbers::pi;
// Room around the shield: 10 pixels on every side.
constexpr int ShieldMargin = 20;
// Passes that thicken a shield thinner than SkinLimitN pixels.
constexpr int ThickeningPasses = 10;

// The radii of the build, metres. Outer and CoreRadius change when only skin-
// deep layers are drawn.
struct CoaxRadii {
    double Centre = 0;      // b
    double ShieldIn = 0;    // c
    double ShieldOut = 0;   // o
    double CoreRadius = 0;  // v: no-current core of each centre conductor
    int Wires = 1;          // n
};

// Centre radius in pixels for which the shield ring and the n centre rings
// cover the budget t.
int CentrePixels(const CoaxRadii& r, int t) {
    double conductorArea = Pi * (r.ShieldOut * r.ShieldOut - r.ShieldIn * r.ShieldIn +
                                 r.Wires * (r.Centre * r.Centre - r.CoreRadius * r.CoreRadius));
    return RoundPx(r.Centre / std::sqrt(conductorArea / t));
}

// Limits the shield and the centre conductors to their skin-deep layers and
// returns the pixel width; g is updated to the centre radius in pixels.
double RestrictToSkinDepth(double omega, MapGrid& map, const ColourTable& table, CoaxRadii& r,
                           int t, int& g) {
    const int n = map.SkinLimitN;
    const double s = SkinDepthOf(map, table, omega, ColourRed) * n;
    r.CoreRadius = r.Centre > s ? r.Centre - s : 0;
    if (s < r.ShieldOut - r.ShieldIn) r.ShieldOut = r.ShieldIn + s;
    g = CentrePixels(r, t);
    double p = PixelWidthOf(r.Centre, g);
    // A shield thinner than n pixels is thickened, the centre rings with it,
    // and the scale chosen again until it holds n pixels or the passes run out.
    for (int pass = 0; pass < ThickeningPasses; ++pass) {
        double thickness = r.ShieldOut - r.ShieldIn;
        if (!(n > thickness / p)) continue;
        double z = s / p;
        double r4 = std::sqrt(std::sqrt(n / z));
        r.CoreRadius = std::max(0.0, r.Centre - thickness * r4);
        r.ShieldOut = r.ShieldIn + thickness * r4;
        g = CentrePixels(r, t);
        p = PixelWidthOf(r.Centre, g);
    }
    return p;
}

void DrawCoax(const MapOptions& options, const CoaxInputs& in, MapGrid& map, ColourTable& table,
              BuildStep& reached) {
    ResetMap(map, table, options.FiveSkinDepths);
    Painter paint(map, table);

    const int t = in.TotalConductorPixels;
    CoaxRadii r{in.CenterConductorDia / 2, in.ShieldInnerDia / 2, in.ShieldOuterDia / 2, 0,
                in.TwoWire ? 2 : 1};
    int g = CentrePixels(r, t);
    double pixelWidth = PixelWidthOf(r.Centre, g);
    if (options.RestrictToSkinDepth)
        pixelWidth = RestrictToSkinDepth(options.Omega, map, table, r, t, g);
    SetBuildScale(map, pixelWidth, reached);

    const int ri = RoundPx(g * r.ShieldIn / r.Centre);
    const int ro = RoundPx(g * r.ShieldOut / r.Centre);
    SizeBuildMap(map, 2 * ro + ShieldMargin, 2 * ro + ShieldMargin, options.MemoryLimit, reached);
    const int cx = map.Uwid / 2;
    const int cy = map.Uhei / 2;
    PaletteIndexOf(map, table, ColourMagenta);
    const int sk = RoundPx(in.VerticalSkew / map.PixelWidth);

    const std::uint32_t dielectric = in.AirDielectric ? ColourBlack : ColourMagenta;
    paint.DrawWire(ColourGreen, dielectric, cx, cy, ro, ri);

    const int corePx = RoundPx(r.CoreRadius / map.PixelWidth);
    paint.DrawWire(ColourRed, NoCurrentColour, cx, cy + sk, g, corePx);
    if (r.Wires == 2) paint.DrawWire(ColourBlue, NoCurrentColour, cx, cy - sk, g, corePx);

    BuildMaterials(map, table, options.RestrictToSkinDepth);
    CompleteBuiltMap(map);
}

}  // namespace

BuildOutcome BuildCoax(const MapOptions& options, const CoaxInputs& in, MapGrid& map,
                       ColourTable& table) {
    return RunBuild([&](BuildStep& reached) { DrawCoax(options, in, map, table, reached); });
}

}  // namespace zelko
