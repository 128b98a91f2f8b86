#include "map/skin_restriction.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/range_error.h"
#include "map/skin_depth.h"

namespace zelko {

namespace {

// Squared distance standing for "no insulator anywhere in reach".
constexpr std::int64_t Far = std::numeric_limits<std::int64_t>::max();

std::size_t PixelTotal(const MapGrid& map) {
    return static_cast<std::size_t>(map.Uwid) * static_cast<std::size_t>(map.Uhei);
}

// Lower envelope of the parabolas (q - p)^2 + in[p] over the sites p whose
// value is finite: out[q] = min over p of (q - p)^2 + in[p], or Far when no
// site is finite. Exact in integers: the breakpoints between parabolas are
// kept as fractions num / den (den > 0) and compared by cross-multiplying,
// which stays far inside 64 bits for any map the codec accepts.
class ParabolaEnvelope {
public:
    explicit ParabolaEnvelope(int capacity)
        : site_(static_cast<std::size_t>(capacity)), num_(site_.size()), den_(site_.size()) {}

    void Transform(const std::int64_t* in, std::ptrdiff_t stride, int n, std::int64_t* out) {
        int k = -1;
        for (int q = 0; q < n; ++q) {
            const std::int64_t fq = in[q * stride];
            if (fq == Far) continue;
            if (k < 0) {
                k = 0;
                site_[0] = q;
                continue;
            }
            std::int64_t num = 0;
            std::int64_t den = 1;
            for (;;) {
                const std::int64_t p = site_[k];
                num = (fq + std::int64_t{q} * q) - (in[p * stride] + p * p);
                den = 2 * (q - p);
                // Entry 0 starts at minus infinity and is never dropped.
                if (k > 0 && num * den_[k] <= num_[k] * den) {
                    --k;
                    continue;
                }
                break;
            }
            ++k;
            site_[k] = q;
            num_[k] = num;
            den_[k] = den;
        }
        if (k < 0) {
            for (int q = 0; q < n; ++q) out[q * stride] = Far;
            return;
        }
        int j = 0;
        for (int q = 0; q < n; ++q) {
            while (j < k && num_[j + 1] < std::int64_t{q} * den_[j + 1]) ++j;
            const std::int64_t p = site_[j];
            out[q * stride] = (q - p) * (q - p) + in[p * stride];
        }
    }

private:
    std::vector<int> site_;
    std::vector<std::int64_t> num_;
    std::vector<std::int64_t> den_;
};

// Squared distance from (x, y) to the nearest pixel outside the map. The
// current solve has no boundary at the image's edge: beyond it lies open
// space, so a conductor drawn against the edge has a surface there whose
// skin carries current like any other.
std::int64_t OutsideDistance(const MapGrid& map, int x, int y) {
    const std::int64_t d = std::min({x + 1, y + 1, map.Uwid - x, map.Uhei - y});
    return d * d;
}

// Squared Euclidean distance from every pixel to the nearest insulator pixel
// of the map or the open space beyond its edge, judged by MapIndex and the
// palette codes. A pixel is deeper than r exactly when this exceeds r * r,
// which is the disc test "no insulator within r" for every r at once, in time
// proportional to the map rather than to r squared per pixel.
std::vector<std::int64_t> InsulatorDistances(const MapGrid& map) {
    const std::size_t total = PixelTotal(map);
    std::vector<std::int64_t> distance(total);
    std::vector<std::int64_t> columnPass(total);
    for (std::size_t k = 0; k < total; ++k)
        distance[k] = map.PalCode[map.MapIndex[k]] == PixInsul ? 0 : Far;
    ParabolaEnvelope envelope(std::max(map.Uwid, map.Uhei));
    for (int x = 0; x < map.Uwid; ++x)
        envelope.Transform(distance.data() + x, map.Uwid, map.Uhei, columnPass.data() + x);
    for (int y = 0; y < map.Uhei; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * map.Uwid;
        envelope.Transform(columnPass.data() + row, 1, map.Uwid, distance.data() + row);
        for (int x = 0; x < map.Uwid; ++x)
            distance[row + x] = std::min(distance[row + x], OutsideDistance(map, x, y));
    }
    return distance;
}

// SkinDepth of every conductor entry: its skin depth times SkinLimitN in
// pixels, at least SkinLimitN. A limit beyond the map's width plus height
// reaches every pixel anyway, so it is held there rather than overflowing.
void SetSkinDepthLimits(double omega, MapGrid& map, const ColourTable& table) {
    const double limit = map.SkinLimitN;
    const double reachAll = static_cast<double>(map.Uwid) + map.Uhei;
    for (int i = map.PalCount - 1; i >= 0; --i) {
        if (map.PalCode[i] == PixInsul) continue;
        double v = SkinDepthOf(map, table, omega, map.PalColor[i]) * limit / map.PixelWidth;
        if (!(v >= limit)) v = limit - 1;  // also a depth that is not a number
        v = std::min(v, reachAll);
        At(map.Materials, i, "Materials").SkinDepth = static_cast<std::int32_t>(std::trunc(v)) + 1;
    }
}

void RepaintDeepPixels(MapGrid& map) {
    const std::size_t total = PixelTotal(map);
    if (map.MapColor.size() != total || map.MapIndex.size() != total ||
        map.NoCurrent.size() != total)
        ThrowRangeError("MapIndex", static_cast<std::ptrdiff_t>(map.MapIndex.size()), total);
    const std::vector<std::int64_t> distance = InsulatorDistances(map);
    for (std::size_t k = 0; k < total; ++k) {
        const int index = map.MapIndex[k];
        if (map.PalCode[index] == PixInsul) continue;
        const std::int64_t r = At(map.Materials, index, "Materials").SkinDepth;
        if (distance[k] <= r * r) continue;
        map.NoCurrent[k] = 1;
        ++map.RemovedCount;
        map.MapColor[k] = NoCurrentColour;
    }
}

}  // namespace

bool RestrictToSkinDepth(const MapOptions& options, MapGrid& map, const ColourTable& table,
                         int condCountAll) {
    map.SkinLimitN = SkinLimitCount(options.FiveSkinDepths);
    map.RemovedCount = 0;
    if (!(map.PixelWidth > 0) || !options.RestrictToSkinDepth) {
        map.CondCount = condCountAll;
        return true;
    }
    // Repainted pixels must find their colour in the palette; with 256 colours
    // of its own the map leaves it no room.
    if (PaletteIndexOf(map, table, NoCurrentColour) < 0) return false;
    SetSkinDepthLimits(options.Omega, map, table);
    RepaintDeepPixels(map);
    map.SavedColor = map.MapColor;
    map.CondCount = condCountAll - map.RemovedCount;
    return true;
}

}  // namespace zelko
