#pragma once
// From the display image to the picture of the view: below 100 % each
// window pixel stands for a 2 x 2 or 4 x 4 block and keeps any line colour
// in it, so thin lines survive the reduction; at 100 % the pixels are copied;
// above, each image pixel becomes an m x m block.
#include <cstdint>
#include <vector>

#include "core/view_picture.h"
#include "core/worker_pool.h"
#include "display/display_image.h"
#include "display/view_layout.h"

namespace zelko {

// What the reduction lets win, and what fills window pixels beyond the image.
constexpr std::uint32_t BeyondImageReduced = 0x333333;  // dark grey, 25 % and 50 %

// Sizes `picture` to the view and fills it from `image`. Window pixels that
// fall beyond the image are dark grey below 100 % and the background colour
// at 100 % and above.
void SampleView(ViewPicture& picture, const std::uint32_t* image, const ViewLayout& view,
                const LineColours& colours, WorkerPool& pool);

// The colour a reduced window pixel takes from the s x s block of image
// pixels whose top-left pixel is (x, y): the block's first pixel, unless a
// major or zero line passes through the block, or else a minor one.
std::uint32_t ReducedPixel(const std::uint32_t* image, int x, int y, int s, const LineColours& c);

}  // namespace zelko
