#include "display/view_sampling.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "display/row_split.h"
#include "display/stream_store.h"

namespace zelko {

namespace {

inline void PutPixel(std::uint8_t* p, std::uint32_t c) {
    p[0] = static_cast<std::uint8_t>(c);        // red
    p[1] = static_cast<std::uint8_t>(c >> 8);   // green
    p[2] = static_cast<std::uint8_t>(c >> 16);  // blue
}

// n pixels to 3n bytes: the image keeps red, green, blue in the three low
// bytes, so four pixels become three 32-bit words by dropping every fourth
// byte (the words are laid down low byte first). Single pixels go first
// until the output is 4-byte aligned for the streamed words.
static_assert(std::endian::native == std::endian::little);
void CopyPixels(std::uint8_t* out, const std::uint32_t* src, int n) {
    int i = 0;
    for (; i < n && (reinterpret_cast<std::uintptr_t>(out) & 3) != 0; ++i, out += 3)
        PutPixel(out, src[i]);
    for (; i + 4 <= n; i += 4, out += 12) {
        const std::uint32_t a = src[i] & 0xFFFFFF, b = src[i + 1] & 0xFFFFFF;
        const std::uint32_t c = src[i + 2] & 0xFFFFFF, d = src[i + 3];
        StreamWord(out, a | (b << 24));
        StreamWord(out + 4, (b >> 8) | (c << 16));
        StreamWord(out + 8, (c >> 16) | (d << 8));
    }
    for (; i < n; ++i, out += 3) PutPixel(out, src[i]);
}

void FillRow(std::uint8_t* row, int width, std::uint32_t c) {
    for (int x = 0; x < width; ++x) PutPixel(row + 3 * x, c);
}

// Per image pixel of a row: 2 for a major or zero line, 1 for a minor
// line, 0 for anything else; a few zeros past the image's edge, so that a
// block reaching beyond it reads as plain.
struct LineRanks {
    static constexpr int Pad = 4;
    std::uint8_t Rank[4][ImageSide + Pad];

    void Fill(int k, const std::uint32_t* row, const LineColours& c) {
        std::uint8_t* out = Rank[k];
        for (int x = 0; x < ImageSide; ++x) {
            const std::uint32_t p = row[x];
            out[x] =
                static_cast<std::uint8_t>(((p == c.Major) | (p == c.Zero)) * 2 + (p == c.Minor));
        }
        std::fill(out + ImageSide, out + ImageSide + Pad, std::uint8_t{0});
    }
    // The s x s block from column x of ranks 0 ... rows - 1 holds a line.
    bool AnyLine(int x, int s, int rows) const {
        std::uint32_t any = 0;
        for (int k = 0; k < rows; ++k) {
            std::uint32_t four = 0;
            std::memcpy(&four, Rank[k] + x, 4);
            any |= s == 4 ? four : (four & 0xFFFF);
        }
        return any != 0;
    }
};

// One window row below 100 %: s image rows, each window pixel from an s x s
// block. Most blocks hold no line and show their first pixel; the ranks find
// those with a few loads instead of a test per pixel.
void ReducedRow(std::uint8_t* out, const std::uint32_t* image, const ViewLayout& view, int r,
                const LineColours& c, LineRanks& ranks) {
    const int s = view.Reduction();
    const int y = FirstImageRowReduced(view) + r * s;
    if (y < 0 || y > ImageLast) {
        FillRow(out, view.ViewW, BeyondImageReduced);
        return;
    }
    const int rows = std::min(s, ImageSide - y);
    for (int k = 0; k < rows; ++k) ranks.Fill(k, image + ImageIndex(0, y + k), c);
    const std::uint32_t* first = image + ImageIndex(0, y);
    const int x0 = FirstImageColumnReduced(view);
    for (int col = 0; col < view.ViewW; ++col) {
        const int x = x0 + col * s;
        std::uint32_t pixel = BeyondImageReduced;
        if (x >= 0 && x <= ImageLast)
            pixel = ranks.AnyLine(x, s, rows) ? ReducedPixel(image, x, y, s, c) : first[x];
        PutPixel(out + 3 * col, pixel);
    }
}

// One window row at 100 % and above: image row y from column x0 on, each
// pixel m times. The part beyond the image is found once, not per pixel.
void MagnifiedRow(std::uint8_t* out, const std::uint32_t* image, int y, int x0, int m, int width,
                  std::uint32_t beyond) {
    if (y < 0 || y > ImageLast) {
        FillRow(out, width, beyond);
        return;
    }
    const std::uint32_t* src = image + ImageIndex(0, y);
    // Window columns [begin, end) show image columns inside 0 ... 3199.
    const int begin = std::clamp(-x0 * m, 0, width);
    const int end = std::clamp((ImageSide - x0) * m, begin, width);
    FillRow(out, begin, beyond);
    FillRow(out + 3 * end, width - end, beyond);
    std::uint8_t* p = out + 3 * begin;
    if (m == 1) {
        CopyPixels(p, src + x0 + begin, end - begin);
        return;
    }
    for (int col = begin; col < end; ++col, p += 3) PutPixel(p, src[x0 + col / m]);
}

void SampleReduced(ViewPicture& picture, const std::uint32_t* image, const ViewLayout& view,
                   const LineColours& c, WorkerPool& pool) {
    ForRows(pool, 0, view.ViewH, [&](int first, int last, int) {
        LineRanks ranks;  // 12.8 kB on this thread's stack
        for (int r = first; r < last; ++r) ReducedRow(picture.Row(r), image, view, r, c, ranks);
        StreamFence();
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
        StreamFence();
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
