#pragma once
// Small maps drawn in map colours (red in the low byte), to be saved as
// images beside the scripts that open them.
#include <cstdint>
#include <vector>

#include "core/image_codec.h"

namespace zelko::test {

struct MapPainter {
    RgbImage Image;
    MapPainter(int width, int height)
        : Image{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 3), 0)} {}
    // Fills the rectangle from (x0, y0) to (x1, y1), both corners included.
    void Paint(int x0, int y0, int x1, int y1, std::uint32_t colour) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                std::uint8_t* p = &Image.Rgb[static_cast<std::size_t>(x + y * Image.Width) * 3];
                p[0] = colour & 0xFF;
                p[1] = (colour >> 8) & 0xFF;
                p[2] = (colour >> 16) & 0xFF;
            }
    }
};

}  // namespace zelko::test
