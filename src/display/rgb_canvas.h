#pragma once
// A rectangle of 24-bit pixels (red, green, blue bytes) that the legend,
// the scale bar and the outlines are drawn on: the view's picture or an
// exported image. Colours are R + 256 G + 65536 B, as in the display image.
#include <cstddef>
#include <cstdint>

namespace zelko {

struct RgbCanvas {
    std::uint8_t* Rgb = nullptr;
    int Width = 0, Height = 0;
    int Stride = 0;  // bytes from one scan line to the next

    bool Holds(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    std::uint8_t* At(int x, int y) const {
        return Rgb + static_cast<std::size_t>(y) * static_cast<std::size_t>(Stride) +
               static_cast<std::size_t>(x) * 3;
    }
    void Put(int x, int y, std::uint32_t c) const {
        if (!Holds(x, y)) return;
        std::uint8_t* p = At(x, y);
        p[0] = static_cast<std::uint8_t>(c);
        p[1] = static_cast<std::uint8_t>(c >> 8);
        p[2] = static_cast<std::uint8_t>(c >> 16);
    }
    std::uint32_t Get(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    }
    // Filled, right and bottom edges exclusive, clipped to the canvas.
    void Fill(int left, int top, int right, int bottom, std::uint32_t c) const;
};

}  // namespace zelko
