#pragma once
// The picture of the main window's map view as the engine hands it to the
// face: 24 bits a pixel in the byte order red, green, blue (the order of the
// image codec's pixels), each scan line padded to a multiple of 4 bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/draw_list.h"

namespace zelko {

struct ViewPicture {
    int Width = 0;
    int Height = 0;
    int Stride = 0;  // bytes from one scan line to the next
    std::vector<std::uint8_t> Rgb;
    // Texts the face writes over the picture in its own font.
    std::vector<DrawText> Texts;

    // Keeps the buffer when the size is unchanged, so a redraw allocates nothing.
    void Resize(int width, int height) {
        if (width == Width && height == Height && !Rgb.empty()) return;
        Width = width < 0 ? 0 : width;
        Height = height < 0 ? 0 : height;
        Stride = (Width * 3 + 3) & ~3;
        Rgb.assign(static_cast<std::size_t>(Stride) * static_cast<std::size_t>(Height), 0);
    }
    std::uint8_t* Row(int y) { return Rgb.data() + static_cast<std::size_t>(y) * Stride; }
    const std::uint8_t* Row(int y) const {
        return Rgb.data() + static_cast<std::size_t>(y) * Stride;
    }
    // R + 256 G + 65536 B of pixel (x, y).
    std::uint32_t ColourAt(int x, int y) const {
        const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 3;
        return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    }
};

}  // namespace zelko
