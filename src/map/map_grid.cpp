#include "map/map_grid.h"

#include <algorithm>
#include <cstddef>

#include "core/range_error.h"

namespace zelko {

namespace {

// What BuildMaterials gives a colour the table does not know: an insulator
// that behaves as vacuum.
void SetDefaultMaterial(MaterialRec& material) {
    material.Resistivity = 0;
    material.Permittivity = 1.0;
    material.TanDelta = 0;
    material.Permeability = 1.0;
}

void CopyStdMaterial(MaterialRec& material, const ColourTable& table, int j) {
    material.Resistivity = At(table.StdRho, j, "StdRho");
    material.Permittivity = At(table.StdEps, j, "StdEps");
    material.TanDelta = At(table.StdTanD, j, "StdTanD");
    material.Permeability = At(table.StdMu, j, "StdMu");
}

// Counts the pixels of each palette entry. The walk goes from the last pixel
// to the first; the lookup of a run of equal colours is done once.
void CountPalettePixels(MapGrid& map, const ColourTable& table) {
    map.PalPixels.assign(static_cast<std::size_t>(map.PalCount), 0);
    bool haveLast = false;
    std::uint32_t lastColour = 0;
    int lastIndex = -1;
    for (std::size_t k = map.MapColor.size(); k-- > 0;) {
        std::uint32_t colour = map.MapColor[k];
        if (!haveLast || colour != lastColour) {
            // A colour registered only now lies past the end of PalPixels,
            // and -1 (palette full) before its start: both are range errors.
            lastIndex = PaletteIndexOf(map, table, colour);
            lastColour = colour;
            haveLast = true;
        }
        ++At(map.PalPixels, lastIndex, "PalPixels");
    }
}

// The most frequent insulator entry; of equal counts the highest index wins,
// and entry 0 when no insulator has a pixel.
int MostFrequentInsulator(const MapGrid& map) {
    int best = 0;
    std::int32_t bestCount = 0;
    for (int i = map.PalCount - 1; i >= 0; --i) {
        if (map.PalCode[i] != PixInsul) continue;
        std::int32_t count = At(map.PalPixels, i, "PalPixels");
        if (count > bestCount) {
            best = i;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace

int SkinLimitCount(bool fiveSkinDepths) {
    return fiveSkinDepths ? 5 : 3;
}

void SetMapPlacement(MapGrid& map) {
    map.MapRectangle = MapRect{0, 0, map.Uwid, map.Uhei};
    map.MapCentreX = map.Uwid / 2;
    map.MapCentreY = map.Uhei / 2;
    map.MapOffX = DisplaySize / 2 - map.Uwid / 2;
    map.MapOffY = DisplaySize / 2 - map.Uhei / 2;
    map.NegMapOffX = -map.MapOffX;
    map.NegMapOffY = -map.MapOffY;
}

bool AllocateMap(MapGrid& map, int width, int height) {
    if (width < 1 || height < 1) return false;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The arrays are checked too: the import sizes some of them itself, and
    // every array must match Uwid * Uhei before a pixel loop trusts it.
    if (width != map.Uwid || height != map.Uhei || map.MapColor.size() != pixels ||
        map.SavedColor.size() != pixels || map.NoCurrent.size() != pixels ||
        map.MapIndex.size() != pixels) {
        map.Uwid = width;
        map.Uhei = height;
        map.MapRectangle = MapRect{0, 0, width, height};
        map.MapColor.resize(pixels);
        map.SavedColor.resize(pixels);
        map.NoCurrent.resize(pixels);
        map.MapIndex.resize(pixels);
    }
    SetMapPlacement(map);
    map.IndexCurrent = false;
    map.BackColor = ColourBlack;
    std::fill(map.NoCurrent.begin(), map.NoCurrent.end(), std::uint8_t{0});
    std::fill(map.MapColor.begin(), map.MapColor.end(), map.BackColor);
    return true;
}

void ResetMap(MapGrid& map, const ColourTable& table, bool fiveSkinDepths) {
    map.SkinLimitN = SkinLimitCount(fiveSkinDepths);
    map.Materials.clear();
    map.MaterialsBuilt = false;
    map.CondCount = 0;
    map.RemovedCount = 0;
    PaletteIndexOf(map, table, ColourBlack);
    PaletteIndexOf(map, table, ColourRed);
    PaletteIndexOf(map, table, ColourBlue);
}

void SetPixelWidth(MapGrid& map, double width) {
    map.PixelWidth = width >= 0 ? width : 0;
}

int PaletteIndexOf(MapGrid& map, const ColourTable& table, std::uint32_t colour) {
    int count = std::clamp(map.PalCount, 0, PaletteCapacity);
    for (int i = 0; i < count; ++i)
        if (map.PalColor[i] == colour) return i;
    if (count == PaletteCapacity) return -1;
    int j = FindStdColor(table, colour);
    map.PalColor[count] = colour;
    if (j >= 0) {
        map.PalStd[count] = static_cast<std::uint16_t>(j);
        map.PalCode[count] = table.StdCode[j];
    } else {
        map.PalStd[count] = NotInStdTable;
        map.PalCode[count] = PixInsul;
    }
    map.PalCount = count + 1;
    return count;
}

void BuildMaterials(MapGrid& map, const ColourTable& table, bool restrictToSkinDepth) {
    if (restrictToSkinDepth) PaletteIndexOf(map, table, NoCurrentColour);
    map.Materials.resize(static_cast<std::size_t>(map.PalCount));
    for (int i = map.PalCount - 1; i >= 0; --i) {
        MaterialRec& material = map.Materials[i];
        if (map.PalStd[i] == NotInStdTable)
            SetDefaultMaterial(material);
        else
            CopyStdMaterial(material, table, map.PalStd[i]);
    }
    map.MaterialsBuilt = true;
    CountPalettePixels(map, table);
    if (map.MapKind == MapKindUser) map.BackColor = map.PalColor[MostFrequentInsulator(map)];
}

void CompleteBuiltMap(MapGrid& map) {
    map.SavedColor = map.MapColor;
    map.RemovedCount = 0;
}

}  // namespace zelko
