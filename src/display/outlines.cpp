#include "display/outlines.h"

#include "display/display_image.h"
#include "display/row_split.h"

namespace zelko {

namespace {

void Resize(std::vector<int>& v, int n) {
    if (static_cast<int>(v.size()) != n) v.assign(static_cast<std::size_t>(std::max(0, n)), -1);
}

// Canvas position i shows image position first + i * step (step > 0) or
// first + i / -step (step < 0, magnified); map position = image - offset.
void FillAxis(std::vector<int>& out, int n, int first, int reduction, int magnification, int offset,
              int mapSize) {
    Resize(out, n);
    for (int i = 0; i < n; ++i) {
        const int image = first + (reduction > 1 ? i * reduction : i / magnification);
        const int m = image - offset;
        out[static_cast<std::size_t>(i)] = (m >= 0 && m < mapSize) ? m : -1;
    }
}

// Perceived brightness, 0 ... 255, of R + 256 G + 65536 B.
int Luma(std::uint32_t c) {
    return (299 * (c & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * ((c >> 16) & 0xFF)) / 1000;
}
constexpr int BrightLuma = 160;

bool IsConductor(std::int8_t code) {
    return code < PixInsul;
}

// Does pixel p (palette entry a, code ca) draw the boundary with q (b, cb)?
// A conductor's outline lies outside it, so that a conductor one pixel thin
// keeps its colour; conductors meet only where their potentials differ.
bool DrawsSide(std::uint8_t a, std::int8_t ca, std::uint8_t b, std::int8_t cb) {
    if (a == b) return false;
    const bool pc = IsConductor(ca), qc = IsConductor(cb);
    if (pc != qc) return qc;
    return pc ? ca < cb : a < b;
}

}  // namespace

void MapOfView(const ViewLayout& view, const MapGrid& map, CanvasToMap& out) {
    const bool reduced = view.ZoomFactor() < 1.0;
    const int m = view.Magnification(), s = reduced ? view.Reduction() : 1;
    const int x0 =
        reduced || m == 1 ? FirstImageColumnReduced(view) : FirstImageColumnMagnified(view);
    const int y0 = reduced || m == 1 ? FirstImageRowReduced(view) : FirstImageRowMagnified(view);
    FillAxis(out.MapX, view.ViewW, x0, s, m, map.MapOffX, map.Uwid);
    FillAxis(out.MapY, view.ViewH, y0, s, m, map.MapOffY, map.Uhei);
}

void MapOfImage(const MapGrid& map, CanvasToMap& out) {
    FillAxis(out.MapX, ImageSide, 0, 1, 1, map.MapOffX, map.Uwid);
    FillAxis(out.MapY, ImageSide, 0, 1, 1, map.MapOffY, map.Uhei);
}

std::uint32_t RingColour(std::int8_t code) {
    switch (code) {
        case PixPlus: return ColourRed;
        case PixGround: return 0x00FF00;
        case PixMinus: return ColourBlue;
        default: return 0xFFFF00;  // floating: cyan
    }
}

void DrawOutlines(const RgbCanvas& canvas, const CanvasToMap& at, const MapGrid& map,
                  const OutlineStyle& style, WorkerPool& pool) {
    const std::size_t pixels =
        static_cast<std::size_t>(map.Uwid) * static_cast<std::size_t>(map.Uhei);
    // Between a new build of the map and its indexing, MapIndex still holds
    // the previous map's entries: no outline is better than a false one.
    if (!map.IndexCurrent || map.MapIndex.size() != pixels || pixels == 0) return;
    if (static_cast<int>(at.MapX.size()) < canvas.Width ||
        static_cast<int>(at.MapY.size()) < canvas.Height)
        return;
    const int w = std::max(1, style.Width);
    auto pixel = [&](int mx, int my) {
        return static_cast<std::size_t>(mx) + static_cast<std::size_t>(my) * map.Uwid;
    };
    // Each slot writes only the canvas rows it owns and reads only the map.
    ForRows(pool, 0, canvas.Height, [&](int first, int last, int) {
        for (int y = first; y < last; ++y) {
            const int my = at.MapY[static_cast<std::size_t>(y)];
            if (my < 0) continue;
            for (int x = 0; x < canvas.Width; ++x) {
                const int mx = at.MapX[static_cast<std::size_t>(x)];
                if (mx < 0) continue;
                const std::size_t p = pixel(mx, my);
                const std::uint8_t a = map.MapIndex[p];
                const std::int8_t ca = map.PalCode[a];
                bool edge = false;
                std::int8_t other = ca;  // the code beyond the boundary
                for (int k = 1; k <= w && !edge; ++k) {
                    const int xs[4] = {x - k, x + k, x, x};
                    const int ys[4] = {y, y, y - k, y + k};
                    for (int d = 0; d < 4 && !edge; ++d) {
                        if (xs[d] < 0 || ys[d] < 0 || xs[d] >= canvas.Width ||
                            ys[d] >= canvas.Height)
                            continue;
                        const int nx = at.MapX[static_cast<std::size_t>(xs[d])];
                        const int ny = at.MapY[static_cast<std::size_t>(ys[d])];
                        if (nx < 0 || ny < 0) continue;
                        const std::size_t q = pixel(nx, ny);
                        const std::uint8_t b = map.MapIndex[q];
                        edge = DrawsSide(a, ca, b, map.PalCode[b]);
                        other = map.PalCode[b];
                    }
                }
                if (!edge) continue;
                // A ring takes the colour of the conductor it surrounds.
                const bool ring = style.ConductorRings && IsConductor(other) && !IsConductor(ca);
                const std::uint32_t line =
                    Luma(canvas.Get(x, y)) > BrightLuma ? style.OverBright : style.Colour;
                canvas.Put(x, y, ring ? RingColour(other) : line);
            }
        }
    });
}

}  // namespace zelko
