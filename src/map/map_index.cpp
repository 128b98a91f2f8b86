#include "map/map_index.h"

#include <cstddef>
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
// then costs little even on the largest maps.
void AssignPaletteIndices(MapGrid& map, const ColourTable& table) {
    const std::size_t pixels =
        static_cast<std::size_t>(map.Uwid) * static_cast<std::size_t>(map.Uhei);
    if (map.MapColor.size() != pixels)
        ThrowRangeError("MapColor", static_cast<std::ptrdiff_t>(pixels) - 1,
                        map.MapColor.size());
    map.MapIndex.resize(pixels);
    bool haveLast = false;
    std::uint32_t lastColour = 0;
    int lastIndex = 0;
    for (std::size_t k = 0; k < pixels; ++k) {
        const std::uint32_t colour = map.MapColor[k];
        if (!haveLast || colour != lastColour) {
            lastIndex = PaletteIndexOf(map, table, colour);
            // -1: the palette is full and cannot hold this colour.
            if (lastIndex < 0) ThrowRangeError("PalColor", lastIndex, PaletteCapacity);
            lastColour = colour;
            haveLast = true;
        }
        map.MapIndex[k] = static_cast<std::uint8_t>(lastIndex);
    }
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
            if (code == PixPlus) ++map.CountPlus;
            else if (code == PixMinus) ++map.CountMinus;
            else if (code == PixGround) ++map.CountGround;
            else if (code == PixFloat) ++map.CountFloat;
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
            const std::int8_t code = map.MapCode[static_cast<std::size_t>(x) +
                                                 static_cast<std::size_t>(y) * width];
            if (!IsConductorCode(code)) continue;
            map.CondX.push_back(x);
            map.CondY.push_back(y);
            map.CondCode.push_back(code);
        }
    }
}

}  // namespace

bool HasEnoughConductors(const MapGrid& map) {
    const int classes = (map.CountPlus > 0 ? 1 : 0) + (map.CountMinus > 0 ? 1 : 0) +
                        (map.CountGround > 1 ? 1 : 0);
    return classes >= 2;
}

AnalysisOutcome IndexMap(MapGrid& map, const ColourTable& table, SolveHook& hook) {
    AssignPaletteIndices(map, table);

    map.HasPlus = map.HasMinus = map.HasGround = map.HasFloat = false;
    hook.Step("Counting conductor pixels");
    AssignPixelCodes(map);

    if (!HasEnoughConductors(map)) return RefusedMap("Usermap deficient: Insufficient conductors.");

    hook.Step("Building map index for " + IntText(map.CondCount) + " conductor pixels");
    ListConductors(map);
    return AnalysisOutcome{};
}

}  // namespace zelko
