#pragma once
// The numbers a legend writes: field values with an SI prefix, the length
// of a scale bar in the map's own unit, and the ticks of a colour bar.
#include <string>
#include <vector>

#include "support/units.h"

namespace zelko {

// "12.5 kV/m", "-0.5 V", "330 nC/m²", "0 V/m": three significant digits at
// most, the prefix chosen from p n µ m (none) k M G so that the number lies
// in 1 ... 999; trailing zeros dropped.
std::string PrefixedValue(double value, const std::string& unit);

// A unit lengths are shown in: its name and its size in metres.
struct LengthUnit {
    std::string Name = "in";
    double Metres = MetresPerInch;
};

// The unit of a typed length's unit word as the value parser compares it
// ("MM", "IN", "MIL", "UM", ...): its name and the parser's size of it. No
// word, a gauge or a word no length takes is inches.
LengthUnit LengthUnitOf(const std::string& unitText);

struct ScaleBar {
    int Pixels = 0;     // the bar's length on the canvas; 0 when no scale is known
    double Length = 0;  // in the unit
    std::string Text;   // "2 mm", "50 mil", "100 px" when the map has no scale
};

// The longest bar of 1, 2 or 5 times a power of ten of `unit` that is at
// most `maxPixels` long, with `pixelsPerMetre` canvas pixels to the metre.
// Without a scale (pixelsPerMetre 0) the bar counts map pixels instead, with
// `pixelsPerMapPixel` canvas pixels to one of them.
ScaleBar ScaleBarFor(double pixelsPerMetre, const LengthUnit& unit, int maxPixels,
                     double pixelsPerMapPixel);

// 1, 2 or 5 times a power of ten, the largest not above x (x > 0).
double NiceBelow(double x);

// Tick values for a bar from 0 to `top` (top > 0): multiples of a 1, 2 or
// 5 step giving at least three ticks and at most six, 0 included, none
// above top.
std::vector<double> BarTicks(double top);

}  // namespace zelko
