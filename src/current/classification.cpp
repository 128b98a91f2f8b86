#include "current/classification.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "core/range_error.h"
#include "current/surface_tables.h"
#include "map/skin_depth.h"

namespace zelko {

namespace {

constexpr char16_t Interior = u'I';

// Neighbour offsets: the four orthogonal ones first, then the diagonals, in
// the order the layers spread (the order decides which letter a pixel
// reached from two sides takes).
constexpr int NeighbourDx[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int NeighbourDy[8] = {0, 0, 1, -1, 1, 1, -1, -1};

bool IsConductorCode(std::int8_t code) {
    return code < PixInsul;
}

struct Classifier {
    MapGrid& map;
    std::vector<char16_t> letter;    // per map pixel
    std::vector<std::int8_t> depth;  // per map pixel

    explicit Classifier(MapGrid& m)
        : map(m),
          letter(static_cast<std::size_t>(m.Uwid) * static_cast<std::size_t>(m.Uhei), Interior),
          depth(letter.size(), 0) {}

    bool OnMap(int x, int y) const { return x >= 0 && y >= 0 && x < map.Uwid && y < map.Uhei; }

    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * map.Uwid;
    }

    // The image's edge is open space, not more conductor: a line's current
    // solve has no boundary there, so a plane drawn on the bottom row has
    // its lower face exposed just as one drawn over a few rows of air.
    bool SameConductor(int x, int y, std::int8_t code) const {
        return OnMap(x, y) && map.MapCode[Index(x, y)] == code;
    }

    // Orthogonally, a no-current pixel belongs to the conductor it was cut
    // from: the pixels around a repainted core are not surface pixels.
    // Diagonally it does not count, so the inner rim of a ring still sees
    // the ring's curvature.
    bool OrthogonalMatch(int x, int y, std::int8_t code) const {
        return SameConductor(x, y, code) ||
               (OnMap(x, y) && map.MapColor[Index(x, y)] == NoCurrentColour);
    }

    char16_t SurfaceLetter(int x, int y, bool allC) const {
        const std::int8_t code = map.MapCode[Index(x, y)];
        int orthogonal = 0, diagonal = 0;
        for (int k = 0; k < 4; ++k)
            if (OrthogonalMatch(x + NeighbourDx[k], y + NeighbourDy[k], code)) ++orthogonal;
        if (orthogonal == 4) return Interior;
        for (int k = 4; k < 8; ++k)
            if (SameConductor(x + NeighbourDx[k], y + NeighbourDy[k], code)) ++diagonal;
        if (diagonal == 4) return Interior;
        if (allC) return u'C';
        return static_cast<char16_t>(
            ShapeTable[static_cast<std::size_t>(4 * diagonal + orthogonal)]);
    }

    void FirstPass(bool allC) {
        for (int j = 0; j < map.CondCount; ++j) {
            const int x = map.CondX[j], y = map.CondY[j];
            const char16_t l = SurfaceLetter(x, y, allC);
            const std::size_t i = Index(x, y);
            letter[i] = l;
            if (l != Interior) depth[i] = 1;
        }
    }

    // Every pixel of the layers found so far hands its letter to the
    // unreached conductor pixels around it, which become layer k.
    void Spread(int j, int k) {
        const int x = map.CondX[j], y = map.CondY[j];
        const std::size_t i = Index(x, y);
        if (letter[i] == Interior || depth[i] >= k) return;
        for (int n = 0; n < 8; ++n) {
            const int nx = x + NeighbourDx[n], ny = y + NeighbourDy[n];
            if (!OnMap(nx, ny)) continue;
            const std::size_t t = Index(nx, ny);
            if (letter[t] != Interior || !IsConductorCode(map.MapCode[t])) continue;
            letter[t] = letter[i];
            depth[t] = static_cast<std::int8_t>(k);
        }
    }

    // The walk direction alternates so that neither side of a conductor is
    // favoured when two layers meet.
    void Layers() {
        for (int k = 2; k <= SurfaceLayers; ++k) {
            if (k % 2 == 1) {
                for (int j = map.CondCount - 1; j >= 0; --j) Spread(j, k);
            } else {
                for (int j = 0; j < map.CondCount; ++j) Spread(j, k);
            }
        }
    }
};

// The list must hold CondCount pixels, each inside the map, and the per-pixel
// arrays must cover the map.
void CheckList(const MapGrid& map) {
    const std::size_t pixels = static_cast<std::size_t>(map.Uwid) * map.Uhei;
    if (map.MapCode.size() != pixels) ThrowRangeError("MapCode", map.Uwid, map.MapCode.size());
    if (map.MapColor.size() != pixels) ThrowRangeError("MapColor", map.Uwid, map.MapColor.size());
    const std::size_t count = static_cast<std::size_t>(map.CondCount);
    if (map.CondX.size() < count) ThrowRangeError("CondX", map.CondCount - 1, map.CondX.size());
    if (map.CondY.size() < count) ThrowRangeError("CondY", map.CondCount - 1, map.CondY.size());
    if (map.CondCode.size() < count)
        ThrowRangeError("CondCode", map.CondCount - 1, map.CondCode.size());
    for (std::size_t j = 0; j < count; ++j) {
        if (map.CondX[j] < 0 || map.CondX[j] >= map.Uwid)
            ThrowRangeError("CondX", map.CondX[j], map.Uwid);
        if (map.CondY[j] < 0 || map.CondY[j] >= map.Uhei)
            ThrowRangeError("CondY", map.CondY[j], map.Uhei);
    }
}

bool LetterDToH(char16_t l) {
    return l >= u'D' && l <= u'H';
}

}  // namespace

void ClassifyConductorPixels(MapGrid& map, bool allLetterC) {
    CheckList(map);
    Classifier c(map);
    c.FirstPass(allLetterC);
    c.Layers();
    const std::size_t count = static_cast<std::size_t>(map.CondCount);
    map.CondShape.resize(count);
    map.CondDepth.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
        const std::size_t i = c.Index(map.CondX[j], map.CondY[j]);
        map.CondShape[j] = c.letter[i];
        map.CondDepth[j] = c.depth[i];
    }
}

bool ProximityWarning(MapGrid& map, const ColourTable& table, double omega) {
    constexpr double ThinSkinRatio = 0.2;  // skin depth below five pixel widths
    constexpr double NearDistance = 8.0;
    // The skin depth of each palette entry, looked up once.
    std::array<bool, PaletteCapacity> thinSkin{};
    for (int m = 0; m < map.PalCount; ++m) {
        if (map.PalCode[m] >= PixInsul) continue;
        const double delta = SkinDepthOf(map, table, omega, map.PalColor[m]);
        thinSkin[m] = map.PixelWidth / delta > ThinSkinRatio;
    }
    for (int e = map.CondCount - 1; e >= 0; --e) {
        if (map.CondDepth[e] != 1 || !LetterDToH(map.CondShape[e])) continue;
        const std::size_t pe = static_cast<std::size_t>(map.CondX[e]) +
                               static_cast<std::size_t>(map.CondY[e]) * map.Uwid;
        if (!thinSkin[At(map.MapIndex, static_cast<std::ptrdiff_t>(pe), "MapIndex")]) continue;
        for (int i = 0; i < map.CondCount; ++i) {
            if (map.CondDepth[i] != 1 || map.CondCode[i] == map.CondCode[e]) continue;
            const double dx = map.CondX[e] - map.CondX[i];
            const double dy = map.CondY[e] - map.CondY[i];
            double d = std::sqrt(dx * dx + dy * dy);
            if (LetterDToH(map.CondShape[i])) d /= 2;
            if (d < NearDistance) return true;
        }
    }
    return false;
}

}  // namespace zelko
