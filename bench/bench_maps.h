#pragma once
// Drawn cross sections the benchmarks share, beside the built ones of
// bench_solve.h: a strip on a slab over a plane in the colours of the
// built-in table.
#include "bench_solve.h"
#include "map/builder_primitives.h"

namespace zelko::bench {

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) + 256u * static_cast<std::uint32_t>(g) +
           65536u * static_cast<std::uint32_t>(b);
}
inline constexpr std::uint32_t Vacuum = Rgb(0, 0, 0);
inline constexpr std::uint32_t Plus = Rgb(255, 0, 0);
inline constexpr std::uint32_t Ground = Rgb(0, 255, 0);
inline constexpr std::uint32_t Minus = Rgb(0, 0, 255);
inline constexpr std::uint32_t Fr4 = Rgb(223, 247, 136);

inline void Finish(MapGrid& map, ColourTable& table) {
    BuildMaterials(map, table, false);
    map.SavedColor = map.MapColor;
}

// A strip on an FR4 slab over a ground plane, both as wide as the map, open
// above and at the sides; the strip stands on the slab.
struct StripOnSlab {
    int Width, Height;
    int SlabTop, PlaneTop;  // rows
    int StripLeft, StripRight, StripTop;
};

inline void DrawStripOnSlab(Core& core, MapGrid& map, ColourTable& table, const StripOnSlab& s) {
    ResetMap(map, table, false);
    (void)AllocateMap(map, s.Width, s.Height);
    Painter paint(map, table);
    paint.Use(Vacuum);
    paint.FillBox(0, 0, s.Width, s.Height);
    paint.Use(Fr4);
    paint.FillBox(0, s.SlabTop, s.Width, s.PlaneTop);
    paint.Use(Ground);
    paint.FillBox(0, s.PlaneTop, s.Width, s.Height);
    paint.Use(Plus);
    paint.FillBox(s.StripLeft, s.StripTop, s.StripRight, s.SlabTop);
    Finish(map, table);
}

// A 50-ohm-like strip: core 1064 x 248 nodes. The board and the plane run
// out to the map's edges, so the board's surface meets the core's border.
inline void Microstrip(Core& core, MapGrid& map, ColourTable& table) {
    DrawStripOnSlab(core, map, table, {864, 150, 16, 146, 302, 562, 12});
}

// The small strip of the tests, 120 x 40 pixels.
inline void SmallStripOnSlab(Core& core, MapGrid& map, ColourTable& table) {
    DrawStripOnSlab(core, map, table, {120, 40, 20, 36, 45, 75, 18});
}

}  // namespace zelko::bench
