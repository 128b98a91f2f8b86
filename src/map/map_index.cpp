#include "map/map_index.h"

#include <cstddef>
#include <optional>
#include <string>

#include "core/range_error.h"
#include "support/number_text.h"

namespace zelko {

namespace {

bool IsConductorCode(std::int8_t code) {
    return code == PixPlus || code == PixMinus || code == PixGround || code == PixFloat;
}

// Rows from the top, columns from the left, so new colours are registered in
// reading order. A run of one colour is looked up once; the palette search
// then costs little even on the largest maps. False when a colour finds the
// palette full.
bool AssignPaletteIndices(MapGrid& map, const ColourTable& table) {
    const std::size_t pixels =
        static_cast<std::size_t>(map.Uwid) * static_cast<std::size_t>(map.Uhei);
    if (map.MapColor.size() != pixels)
        ThrowRangeError("MapColor", static_cast<std::ptrdiff_t>(pixels) - 1, map.MapColor.size());
    map.MapIndex.resize(pixels);
    bool haveLast = false;
    std::uint32_t lastColour = 0;
    int lastIndex = 0;
    for (std::size_t k = 0; k < pixels; ++k) {
        const std::uint32_t colour = map.MapColor[k];
        if (!haveLast || colour != lastColour) {
            lastIndex = PaletteIndexOf(map, table, colour);
            // -1: the palette is full and cannot hold this colour.
            if (lastIndex < 0) return false;
            lastColour = colour;
            haveLast = true;
        }
        map.MapIndex[k] = static_cast<std::uint8_t>(lastIndex);
    }
    map.IndexCurrent = true;
    return true;
}

// Codes come from the palette; the counts of the four conductor classes are
// taken on the way. Columns from the right, rows from the bottom, as the
// conductor list below is walked.
void AssignPixelCodes(MapGrid& map) {
    const std::size_t width = static_cast<std::size_t>(map.Uwid);
    const std::size_t height = static_cast<std::size_t>(map.Uhei);
    map.MapCode.resize(width * height);
    map.CountPlus = map.CountMinus = map.CountGround = map.CountFloat = 0;
    for (std::size_t x = width; x-- > 0;) {
        for (std::size_t y = height; y-- > 0;) {
            const std::size_t k = x + y * width;
            // MapIndex is a byte, so it always lies inside the 256-entry palette.
            const std::int8_t code = map.PalCode[map.MapIndex[k]];
            map.MapCode[k] = code;
            if (code == PixPlus)
                ++map.CountPlus;
            else if (code == PixMinus)
                ++map.CountMinus;
            else if (code == PixGround)
                ++map.CountGround;
            else if (code == PixFloat)
                ++map.CountFloat;
        }
    }
    map.HasPlus = map.CountPlus > 0;
    map.HasMinus = map.CountMinus > 0;
    map.HasGround = map.CountGround > 0;
    map.HasFloat = map.CountFloat > 0;
    map.AllThree = map.HasPlus && map.HasMinus && map.HasGround;
    map.CondCount = map.CountPlus + map.CountMinus + map.CountGround + map.CountFloat;
}

// Decreasing column, then decreasing row: the region search and both solvers
// walk this list, and its order decides which pixel seeds each field region.
void ListConductors(MapGrid& map) {
    const std::size_t count = static_cast<std::size_t>(map.CondCount);
    map.CondX.clear();
    map.CondY.clear();
    map.CondCode.clear();
    map.CondX.reserve(count);
    map.CondY.reserve(count);
    map.CondCode.reserve(count);
    // Filled by the current solver's classification.
    map.CondDepth.assign(count, 0);
    map.CondShape.assign(count, char16_t{0});
    const std::size_t width = static_cast<std::size_t>(map.Uwid);
    for (std::int32_t x = map.Uwid - 1; x >= 0; --x) {
        for (std::int32_t y = map.Uhei - 1; y >= 0; --y) {
            const std::int8_t code =
                map.MapCode[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width];
            if (!IsConductorCode(code)) continue;
            map.CondX.push_back(x);
            map.CondY.push_back(y);
            map.CondCode.push_back(code);
        }
    }
}

// +1 V, -1 V and 0 V are held at their potentials: two of them that share a
// pixel edge short the line, and the C and Gp solve would hold the edge at
// both. Pixels that meet at a corner only are left alone: a coarse map of a
// round line is full of such corners (a 60-pixel coax has its centre meet
// its shield at four), and its solves have always gone on. A floating
// conductor takes the potential of whatever it touches.
bool HeldConductor(std::int8_t code) {
    return code == PixPlus || code == PixMinus || code == PixGround;
}

// Two edge neighbours held at different potentials, the first in reading order.
struct Contact {
    int X = 0, Y = 0;    // the first pixel
    int X2 = 0, Y2 = 0;  // its neighbour to the right or below
};

// The neighbours a pixel is compared with; those above and to the left
// compared with it before.
constexpr int LaterNeighbours[2][2] = {{1, 0}, {0, 1}};

std::size_t PixelIndex(const MapGrid& map, int x, int y) {
    return static_cast<std::size_t>(x) +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(map.Uwid);
}

std::int8_t CodeAt(const MapGrid& map, int x, int y) {
    return map.MapCode[PixelIndex(map, x, y)];
}

std::optional<Contact> FindContact(const MapGrid& map) {
    for (int y = 0; y < map.Uhei; ++y) {
        for (int x = 0; x < map.Uwid; ++x) {
            const std::int8_t code = CodeAt(map, x, y);
            if (!HeldConductor(code)) continue;
            for (const auto& [dx, dy] : LaterNeighbours) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= map.Uwid || ny >= map.Uhei) continue;
                const std::int8_t other = CodeAt(map, nx, ny);
                if (HeldConductor(other) && other != code) return Contact{x, y, nx, ny};
            }
        }
    }
    return std::nullopt;
}

std::string PotentialName(std::int8_t code) {
    if (code == PixPlus) return "+1 V";
    if (code == PixMinus) return "-1 V";
    return "0 V";
}

// "the +1 V conductor (255, 0, 0) at pixel (30, 20)": the colour names the
// conductor in the image, the pixel counts from the top left corner.
std::string ConductorAt(const MapGrid& map, int x, int y) {
    const std::uint32_t colour = map.MapColor[PixelIndex(map, x, y)];
    return "the " + PotentialName(CodeAt(map, x, y)) + " conductor (" + IntText(colour & 255) +
           ", " + IntText((colour >> 8) & 255) + ", " + IntText((colour >> 16) & 255) +
           ") at pixel (" + IntText(x) + ", " + IntText(y) + ")";
}

}  // namespace

std::string ConductorContact(const MapGrid& map) {
    const std::optional<Contact> contact = FindContact(map);
    if (!contact) return "";
    return "Conductors touch: " + ConductorAt(map, contact->X, contact->Y) + " touches " +
           ConductorAt(map, contact->X2, contact->Y2) +
           ". A C and Gp solve needs conductors held at different potentials apart; L and Rs "
           "alone (LRS) are found for touching ones.";
}

bool HasEnoughConductors(const MapGrid& map) {
    const int classes =
        (map.CountPlus > 0 ? 1 : 0) + (map.CountMinus > 0 ? 1 : 0) + (map.CountGround > 1 ? 1 : 0);
    return classes >= 2;
}

AnalysisOutcome IndexMap(MapGrid& map, const ColourTable& table, SolveHook& hook) {
    if (!AssignPaletteIndices(map, table))
        return RefusedMap("Usermap deficient: the map holds more colours than the " +
                          IntText(PaletteCapacity) + " of the palette.");

    map.HasPlus = map.HasMinus = map.HasGround = map.HasFloat = false;
    hook.Step("Counting conductor pixels");
    AssignPixelCodes(map);

    if (!HasEnoughConductors(map)) return RefusedMap("Usermap deficient: Insufficient conductors.");

    hook.Step("Building map index for " + IntText(map.CondCount) + " conductor pixels");
    ListConductors(map);
    return AnalysisOutcome{};
}

}  // namespace zelko
