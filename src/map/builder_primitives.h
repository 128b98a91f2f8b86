#pragma once
// The few drawing operations the parametric builders paint their maps with:
// lines, boxes and discs in one colour, and wires (a disc with an optional
// hollow core) whose pixels are counted towards the conductor total. Every
// write is checked: a pixel outside the map ends the build with a range error,
// so a sizing mistake can never touch memory past the map.
#include <cstdint>

#include "map/build_outcome.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/map_options.h"

namespace zelko {

// Colours the builders draw with, in the map's R + 256 G + 65536 B layout.
constexpr std::uint32_t ColourGreen = 0x00FF00;    // ground planes, shield, grounded wire
constexpr std::uint32_t ColourCyan = 0xFFFF00;     // floating extra wire
constexpr std::uint32_t ColourMagenta = 0xFF00FF;  // polyethylene: insulation, coax dielectric
constexpr std::uint32_t ColourSlab = 0xB3EF1A;     // fiberglass/epoxy PCB slabs

// Coil turns count down from this shade of (0, n, n).
constexpr int FirstCoilShade = 255;

// Round half to even, the rounding of every pixel quantity. A value beyond
// the int range, infinities included, is a map no memory holds: the build is
// refused with a MemoryRefusal ("Map too large"). NaN, which no sound
// sizing gives, ends the build with a range error.
int RoundPx(double x);

// The width of one pixel when `pixels` pixels span `length`. A pixel count
// that is not positive ends the build with a range error instead of giving an
// infinite or negative scale.
double PixelWidthOf(double length, int pixels);

// The build's pixel width, from here on shown by the panel.
void SetBuildScale(MapGrid& map, double width, BuildStep& reached);

// Bytes a map pixel may come to hold: MapColor, SavedColor, MapIndex, MapCode
// and NoCurrent (11), and the conductor lists of map analysis (12) should
// every pixel conduct, rounded up.
constexpr int MapBytesPerPixel = 24;
constexpr const char* MapTooLargeCaption = "Map too large";

// The build's map, width x height pixels (AllocateMap). The read-outs of the
// last solve are stale from here on, even when a size below one pixel ends
// the build with a range error. A map whose arrays would need more than
// `memoryLimit` bytes (0: no limit) is refused with a MemoryRefusal naming
// its size, before anything is allocated.
void SizeBuildMap(MapGrid& map, int width, int height, std::uint64_t memoryLimit,
                  BuildStep& reached);

struct Painter {
    Painter(MapGrid& map, ColourTable& table) : Map(map), Table(table) {}

    MapGrid& Map;
    ColourTable& Table;
    std::uint32_t PaintColor = ColourBlack;
    int CoilShade = FirstCoilShade;

    // Makes `colour` the paint colour and registers it in the palette, so
    // that BuildMaterials finds every colour the build wrote.
    void Use(std::uint32_t colour);

    // Row y from the smaller to the larger of x0 and x1, both included.
    void HLine(int x0, int x1, int y);
    // Column x from the smaller to the larger of y0 and y1, both included.
    void VLine(int x, int y0, int y1);
    // The half-open box x0 <= x < x1, y0 <= y < y1; empty when x1 <= x0 or y1 <= y0.
    void FillBox(int x0, int y0, int x1, int y1);
    // A disc of real radius r centred on the corner shared by pixels
    // (cx - 1, cy - 1) and (cx, cy).
    void FillDisc(int cx, int cy, double r);
    // Adds to CondCount the pixels of `colour` in x0..x1, y0..y1 (inclusive);
    // rows outside the map are skipped.
    void CountColor(int x0, int x1, int y0, int y1, std::uint32_t colour);
    // A wire of `colour` with, when `innerRadius` > 0, a core of `innerColour`;
    // its pixels of `colour` are counted towards CondCount.
    void DrawWire(std::uint32_t colour, std::uint32_t innerColour, int cx, int cy,
                  double outerRadius, double innerRadius);

    void ResetCoilColors() { CoilShade = FirstCoilShade; }
    // The next coil turn colour (0, n, n), n = 255, 254, ..., added to the
    // standard table as floating copper so that each turn floats on its own.
    std::uint32_t NextCoilColor();

private:
    std::uint32_t* Row(int y);
};

}  // namespace zelko
