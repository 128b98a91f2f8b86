#include "map/builder_primitives.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/memory_refusal.h"
#include "core/range_error.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr double CopperResistivity = 1.7241379f;  // the built-in copper value, widened
constexpr std::int8_t CoilCode = PixFloat;

std::ptrdiff_t FlatIndex(const MapGrid& map, int x, int y) {
    return static_cast<std::ptrdiff_t>(x) + static_cast<std::ptrdiff_t>(y) * map.Uwid;
}

// A column outside the map would wrap into the neighbouring row of the flat
// array; it is refused like any other index outside the map.
void CheckColumn(const MapGrid& map, int x, int y) {
    if (x < 0 || x >= map.Uwid)
        ThrowRangeError("MapColor", FlatIndex(map, x, y), map.MapColor.size());
}

}  // namespace

int RoundPx(double x) {
    // nearbyint rounds half to even under the default rounding mode.
    double rounded = std::nearbyint(x);
    if (std::isnan(rounded)) ThrowRangeError("pixel count", 0, 0);
    // A length this many pixels long comes from lengths too far apart for one
    // map (a wire of 1e-300 inch 0.2 inch from the other): no map could hold
    // it, whatever memory there is.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        throw MemoryRefusal(MapTooLargeCaption,
                            "A length of the cross section would be more than " +
                                IntText(std::numeric_limits<int>::max()) +
                                " pixels long at the pixel width its conductors set: its "
                                "lengths lie too far apart for one map.");
    return static_cast<int>(rounded);
}

double PixelWidthOf(double length, int pixels) {
    if (pixels <= 0) ThrowRangeError("pixel width", pixels, 0);
    return length / pixels;
}

namespace {

// The per-pixel arrays of a map and of its analysis, at their widest; a map
// that cannot have them is refused before the first of them is allocated,
// since a map allocated on credit is a process the system kills later.
void CheckMapFits(int width, int height, std::uint64_t memoryLimit) {
    const double bytes = static_cast<double>(width) * height * MapBytesPerPixel;
    if (memoryLimit == 0 || bytes <= static_cast<double>(memoryLimit)) return;
    throw MemoryRefusal(MapTooLargeCaption,
                        "The map would be " + IntText(width) + " x " + IntText(height) +
                            " pixels, needing " + ByteSizeText(static_cast<std::uint64_t>(bytes)) +
                            " of memory; " + ByteSizeText(memoryLimit) + " is available.");
}

}  // namespace

void SetBuildScale(MapGrid& map, double width, BuildStep& reached) {
    SetPixelWidth(map, width);
    reached = BuildStep::Scaled;
}

void SizeBuildMap(MapGrid& map, int width, int height, std::uint64_t memoryLimit,
                  BuildStep& reached) {
    reached = BuildStep::Sizing;
    if (width >= 1 && height >= 1) CheckMapFits(width, height, memoryLimit);
    if (!AllocateMap(map, width, height))
        ThrowRangeError("MapColor", static_cast<std::ptrdiff_t>(width) * height, 0);
}

void Painter::Use(std::uint32_t colour) {
    PaintColor = colour;
    PaletteIndexOf(Map, Table, colour);
}

std::uint32_t* Painter::Row(int y) {
    if (y < 0 || y >= Map.Uhei)
        ThrowRangeError("MapColor", FlatIndex(Map, 0, y), Map.MapColor.size());
    return Map.MapColor.data() + static_cast<std::ptrdiff_t>(y) * Map.Uwid;
}

void Painter::HLine(int x0, int x1, int y) {
    if (x1 < x0) std::swap(x0, x1);
    std::uint32_t* row = Row(y);
    CheckColumn(Map, x0, y);
    CheckColumn(Map, x1, y);
    std::fill(row + x0, row + x1 + 1, PaintColor);
}

void Painter::VLine(int x, int y0, int y1) {
    if (y1 < y0) std::swap(y0, y1);
    // Both ends are checked before the first write, so a line that leaves the
    // map paints nothing.
    Row(y0);
    Row(y1);
    CheckColumn(Map, x, y0);
    for (int y = y0; y <= y1; ++y) Row(y)[x] = PaintColor;
}

void Painter::FillBox(int x0, int y0, int x1, int y1) {
    if (x1 <= x0 || y1 <= y0) return;
    Row(y0);
    Row(y1 - 1);
    CheckColumn(Map, x0, y0);
    CheckColumn(Map, x1 - 1, y0);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = Row(y);
        std::fill(row + x0, row + x1, PaintColor);
    }
}

void Painter::FillDisc(int cx, int cy, double r) {
    // Rows cover the disc up to 0.8 r above and below the centre, columns up
    // to 0.8 r left and right; together they cover it all. Near the end of a
    // small disc d can pass r (r = 0.7 gives c = 1); the span is then empty
    // and f is taken as 0, which repaints pixels of the centre 2 x 2 block.
    int c = RoundPx(0.8 * r);
    for (int d = 0; d <= c; ++d) {
        int f = RoundPx(std::sqrt(std::max(0.0, r * r - static_cast<double>(d) * d)));
        HLine(cx + f - 1, cx - f, cy + d - 1);
        HLine(cx + f - 1, cx - f, cy - d);
        VLine(cx + d - 1, cy + f - 1, cy - f);
        VLine(cx - d, cy + f - 1, cy - f);
    }
}

void Painter::CountColor(int x0, int x1, int y0, int y1, std::uint32_t colour) {
    std::int32_t count = 0;
    for (int y = std::max(y0, 0); y <= std::min(y1, Map.Uhei - 1); ++y) {
        if (x0 > x1) break;
        const std::uint32_t* row = Row(y);
        CheckColumn(Map, x0, y);
        CheckColumn(Map, x1, y);
        count += static_cast<std::int32_t>(std::count(row + x0, row + x1 + 1, colour));
    }
    Map.CondCount += count;
}

void Painter::DrawWire(std::uint32_t colour, std::uint32_t innerColour, int cx, int cy,
                       double outerRadius, double innerRadius) {
    Use(colour);
    FillDisc(cx, cy, outerRadius);
    if (innerRadius > 0) {
        PaintColor = innerColour;
        FillDisc(cx, cy, innerRadius);
    }
    int half = RoundPx(outerRadius + 1);
    CountColor(cx - half, cx + half, cy - half, cy + half, colour);
}

std::uint32_t Painter::NextCoilColor() {
    if (CoilShade < 0) ThrowRangeError("coil colour", CoilShade, FirstCoilShade + 1);
    auto n = static_cast<std::uint32_t>(CoilShade--);
    std::uint32_t colour = 256u * n + 65536u * n;
    AddStdColor(Table, colour, CoilCode, CopperResistivity, 1.0, 0.0, 1.0, "copper");
    return colour;
}

}  // namespace zelko
