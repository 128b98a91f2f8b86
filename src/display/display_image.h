#pragma once
// The display image: 3200 x 3200 colours, red in the low byte, green in the
// second and blue in the third (R + 256 G + 65536 B), row after row from the
// top. The map sits centred in it; everything the main window shows, and
// every exported picture, is sampled from it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "map/map_grid.h"

namespace zelko {

constexpr int ImageSide = DisplaySize;
constexpr int ImageMid = ImageSide / 2;
constexpr int ImageLast = ImageSide - 1;
constexpr std::size_t ImagePixels = static_cast<std::size_t>(ImageSide) * ImageSide;

constexpr std::size_t ImageIndex(int x, int y) {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * ImageSide;
}
constexpr bool InImage(int x, int y) {
    return x >= 0 && y >= 0 && x < ImageSide && y < ImageSide;
}

// The part of the image the view shows. The field passes paint a pixel when
// X0 <= X < X1 and Y0 <= Y < Y1; the margin fill of the base image takes
// both bounds.
struct ViewWindow {
    int X0 = 0, Y0 = 0, X1 = ImageLast, Y1 = ImageLast;

    bool Holds(int x, int y) const { return x >= X0 && x < X1 && y >= Y0 && y < Y1; }
    bool HoldsInclusive(int x, int y) const { return x >= X0 && x <= X1 && y >= Y0 && y <= Y1; }
};

// The colours of level lines, chosen against the background so that they
// show on a black one as well as on a light one.
struct LineColours {
    std::uint32_t Back = 0;
    std::uint32_t Major = 0xFFFFFF;
    std::uint32_t Minor = 0x555555;
    std::uint32_t Zero = 0xB0FFB0;
};

constexpr LineColours LineColoursFor(std::uint32_t back) {
    LineColours c;
    c.Back = back;
    c.Major = back ^ 0xFFFFFFu;
    c.Minor = back ^ 0x555555u;
    c.Zero = back == 0 ? 0xB0FFB0u : 0x00CC00u;
    return c;
}
static_assert(LineColoursFor(0).Major == 0xFFFFFF && LineColoursFor(0).Minor == 0x555555);

constexpr std::uint32_t GreyOf(int f) {
    return static_cast<std::uint32_t>(f) * 0x010101u;
}

}  // namespace zelko
