#include "display/view_sampling.h"

#include <algorithm>
#include <cstring>

#include "display/row_split.h"

namespace zelko {

namespace {

inline void PutPixel(std::uint8_t* p, std::uint32_t c) {
    p[0] = static_cast<std::uint8_t>(c >> 16);  // blue
    p[1] = static_cast<std::uint8_t>(c >> 8);   // green
    p[2] = static_cast<std::uint8_t>(c);        // red
}

void FillRow(std::uint8_t* row, int width, std::uint32_t c) {
    for (int x = 0; x < width; ++x) PutPixel(row + 3 * x, c);
}

void ReducedRow(std::uint8_t* out, const std::uint32_t* image, const ViewLayout& view, int r,
                const LineColours& c) {
    const int s = view.Reduction();
    const int y = FirstImageRowReduced(view) + r * s;
    if (y < 0 || y > ImageLast) {
        FillRow(out, view.ViewW, BeyondImageReduced);
        return;
    }
    const int x0 = FirstImageColumnReduced(view);
    for (int col = 0; col < view.ViewW; ++col) {
        const int x = x0 + col * s;
        const bool inside = x >= 0 && x <= ImageLast;
        PutPixel(out + 3 * col, inside ? ReducedPixel(image, x, y, s, c) : BeyondImageReduced);
    }
}

// One window row at 100 % and above: image row y, each pixel m times.
void MagnifiedRow(std::uint8_t* out, const std::uint32_t* image, int y, int x0, int m, int width,
                  std::uint32_t beyond) {
    if (y < 0 || y > ImageLast) {
        FillRow(out, width, beyond);
        return;
    }
    const std::uint32_t* src = image + ImageIndex(0, y);
    for (int col = 0; col < width; ++col) {
        const int x = x0 + col / m;
        PutPixel(out + 3 * col, x >= 0 && x <= ImageLast ? src[x] : beyond);
    }
}

void SampleReduced(ViewPicture& picture, const std::uint32_t* image, const ViewLayout& view,
                   const LineColours& c, WorkerPool& pool) {
    ForRows(pool, 0, view.ViewH, [&](int first, int last, int) {
        for (int r = first; r < last; ++r) ReducedRow(picture.Row(r), image, view, r, c);
    });
}

void SampleMagnified(ViewPicture& picture, const std::uint32_t* image, const ViewLayout& view,
                     const LineColours& c, WorkerPool& pool) {
    const int m = view.Magnification();
    const bool full = m == 1;
    const int x0 = full ? FirstImageColumnReduced(view) : FirstImageColumnMagnified(view);
    const int y0 = full ? FirstImageRowReduced(view) : FirstImageRowMagnified(view);
    const std::size_t bytes = static_cast<std::size_t>(view.ViewW) * 3;
    ForRows(pool, 0, view.ViewH, [&](int first, int last, int) {
        for (int r = first; r < last; ++r) {
            // Window rows showing the same image row repeat the first of them.
            if (r > first && r % m != 0) {
                std::memcpy(picture.Row(r), picture.Row(r - 1), bytes);
                continue;
            }
            MagnifiedRow(picture.Row(r), image, y0 + r / m, x0, m, view.ViewW, c.Back);
        }
    });
}

}  // namespace

std::uint32_t ReducedPixel(const std::uint32_t* image, int x, int y, int s, const LineColours& c) {
    std::uint32_t pixel = image[ImageIndex(x, y)];
    const int xEnd = std::min(ImageSide, x + s), yEnd = std::min(ImageSide, y + s);
    for (int by = y; by < yEnd; ++by) {
        const std::uint32_t* row = image + ImageIndex(0, by);
        for (int bx = x; bx < xEnd; ++bx) {
            const std::uint32_t b = row[bx];
            if (b == c.Major || b == c.Zero)
                pixel = b;
            else if (b == c.Minor && pixel != c.Major && pixel != c.Zero)
                pixel = b;
        }
    }
    return pixel;
}

void SampleView(ViewPicture& picture, const std::uint32_t* image, const ViewLayout& view,
                const LineColours& colours, WorkerPool& pool) {
    picture.Resize(view.ViewW, view.ViewH);
    picture.Texts.clear();
    if (view.ZoomFactor() < 1.0)
        SampleReduced(picture, image, view, colours, pool);
    else
        SampleMagnified(picture, image, view, colours, pool);
}

}  // namespace zelko
