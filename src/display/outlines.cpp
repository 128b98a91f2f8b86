#include "display/outlines.h"

#include <cstring>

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

// near[i] = 1 when a position within w of i (on the canvas) shows another
// map position than i.
void MarkNear(const std::vector<int>& shown, int n, int w, std::vector<std::uint8_t>& near) {
    if (static_cast<int>(near.size()) != n) near.assign(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        std::uint8_t any = 0;
        for (int k = 1; k <= w && !any; ++k) {
            if (i - k >= 0 &&
                shown[static_cast<std::size_t>(i - k)] != shown[static_cast<std::size_t>(i)])
                any = 1;
            if (i + k < n &&
                shown[static_cast<std::size_t>(i + k)] != shown[static_cast<std::size_t>(i)])
                any = 1;
        }
        near[static_cast<std::size_t>(i)] = any;
    }
}

struct Boundary {
    bool Edge = false;
    std::int8_t Code = 0;    // the pixel's own class
    std::int8_t Beyond = 0;  // the class across the boundary
};

// The map pixels that canvas pixels and their neighbours show.
struct Neighbourhood {
    const RgbCanvas& Canvas;
    const CanvasToMap& Shown;
    const MapGrid& Map;
    int W;

    int MapX(int x) const {
        return x < 0 || x >= Canvas.Width ? -1 : Shown.MapX[static_cast<std::size_t>(x)];
    }
    int MapY(int y) const {
        return y < 0 || y >= Canvas.Height ? -1 : Shown.MapY[static_cast<std::size_t>(y)];
    }
    std::uint8_t Entry(int mx, int my) const {
        return Map.MapIndex[static_cast<std::size_t>(mx) +
                            static_cast<std::size_t>(my) * static_cast<std::size_t>(Map.Uwid)];
    }
    // No row within W of y shows another map row (rows beyond the canvas
    // count as the same).
    bool RowInterior(int y) const {
        const int my = MapY(y);
        for (int k = 1; k <= W; ++k)
            for (int v : {y - k, y + k})
                if (v >= 0 && v < Canvas.Height && MapY(v) != my) return false;
        return true;
    }
    bool RepeatsRowAbove(int y) const {
        return MapY(y - 1) == MapY(y) && RowInterior(y) && RowInterior(y - 1);
    }
    // Does the boundary with the map pixel at canvas (nx, ny) pass here?
    // A neighbour showing the same map pixel (inside a magnified block)
    // cannot differ, and is passed over without reading the map.
    void Check(Boundary& b, std::uint8_t a, int mx, int my, int nx, int ny) const {
        const int qx = MapX(nx), qy = MapY(ny);
        if (qx < 0 || qy < 0 || (qx == mx && qy == my)) return;
        const std::uint8_t e = Entry(qx, qy);
        const std::int8_t code = Map.PalCode[e];
        if (DrawsSide(a, b.Code, e, code)) {
            b.Edge = true;
            b.Beyond = code;
        }
    }
    Boundary Of(int x, int y) const {
        Boundary b;
        const int mx = MapX(x), my = MapY(y);
        if (mx < 0 || my < 0) return b;
        const std::uint8_t a = Entry(mx, my);
        b.Code = Map.PalCode[a];
        for (int k = 1; k <= W && !b.Edge; ++k) {
            Check(b, a, mx, my, x - k, y);
            if (!b.Edge) Check(b, a, mx, my, x + k, y);
            if (!b.Edge) Check(b, a, mx, my, x, y - k);
            if (!b.Edge) Check(b, a, mx, my, x, y + k);
        }
        return b;
    }
};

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

void DrawOutlines(const RgbCanvas& canvas, CanvasToMap& at, const MapGrid& map,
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
    MarkNear(at.MapX, canvas.Width, w, at.NearX);
    MarkNear(at.MapY, canvas.Height, w, at.NearY);
    const Neighbourhood n{canvas, at, map, w};
    // Each slot writes only the canvas rows it owns and reads only the map
    // (and, to repeat a row, a row of its own above).
    ForRows(pool, 0, canvas.Height, [&](int first, int last, int) {
        for (int y = first; y < last; ++y) {
            const int my = at.MapY[static_cast<std::size_t>(y)];
            if (my < 0) continue;
            // In a magnified view the window rows of one map row are copies
            // of each other; away from the map row's top and bottom edges
            // their outlines are the same too, so the row is copied.
            if (y > first && n.RepeatsRowAbove(y)) {
                std::memcpy(canvas.At(0, y), canvas.At(0, y - 1),
                            static_cast<std::size_t>(canvas.Width) * 3);
                continue;
            }
            const bool nearY = at.NearY[static_cast<std::size_t>(y)] != 0;
            for (int x = 0; x < canvas.Width; ++x) {
                if (!nearY && at.NearX[static_cast<std::size_t>(x)] == 0) continue;
                const Boundary b = n.Of(x, y);
                if (!b.Edge) continue;
                // A ring takes the colour of the conductor it surrounds.
                const bool ring =
                    style.ConductorRings && IsConductor(b.Beyond) && !IsConductor(b.Code);
                const std::uint32_t line =
                    Luma(canvas.Get(x, y)) > BrightLuma ? style.OverBright : style.Colour;
                canvas.Put(x, y, ring ? RingColour(b.Beyond) : line);
            }
        }
    });
}

}  // namespace zelko
