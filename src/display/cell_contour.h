#pragma once
// The piece of one level line inside an 8 x 8 apron cell, drawn straight
// between the two points where the level crosses the cell's edges.
#include <cstdint>

#include "display/field_colours.h"

namespace zelko {

struct ContourPen {
    std::uint32_t* Image;     // the display image
    std::uint32_t Colour;     // LineColor: the colour of this segment
    std::uint32_t Protected;  // MajorLineColor: never drawn over
};

// Corner values c (top-left, top-right, bottom-left, bottom-right), the
// level, and the display position (x, y) of the cell's top-left pixel.
// Pixels outside the image are skipped.
void DrawCellContour(const ContourPen& pen, const CornerValues& c, double level, int x, int y);

}  // namespace zelko
