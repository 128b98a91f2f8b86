#pragma once
// A decoded image made by hand: colours given as map colour values (red in
// the low byte), stored as the codec hands them over, three bytes a pixel.
#include <cstdint>
#include <vector>

#include "core/image_codec.h"

namespace zelko::test {

inline RgbImage ImageOf(int width, int height, const std::vector<std::uint32_t>& colours) {
    RgbImage image;
    image.Width = width;
    image.Height = height;
    for (std::uint32_t c : colours) {
        image.Rgb.push_back(static_cast<std::uint8_t>(c & 0xFF));
        image.Rgb.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
        image.Rgb.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
    }
    return image;
}

}  // namespace zelko::test
