/*
 * Fills a rectangle clipped to the canvas, one pixel at a time through Put.
 */
#include "display/rgb_canvas.h"

#include <algorithm>

namespace zelko {

void RgbCanvas::Fill(int left, int top, int right, int bottom, std::uint32_t c) const {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, Width);
    bottom = std::min(bottom, Height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) Put(x, y, c);
}

}  // namespace zelko
