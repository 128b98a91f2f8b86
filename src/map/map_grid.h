#pragma once
// The map: a rectangle of square pixels, one colour each, with the palette of
// its distinct colours, their materials and pixel codes, and the conductor
// pixel list that map analysis fills. Every per-pixel array is flat, row after
// row from the top: pixel (uX, uY) is element uX + uY * Uwid.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "map/colour_table.h"
#include "map/material.h"

namespace zelko {

// Pixel codes. A pixel is a conductor when its code is below PixInsul.
constexpr std::int8_t PixPlus = 1;    // conductor at +1 V
constexpr std::int8_t PixGround = 0;  // conductor at 0 V
constexpr std::int8_t PixMinus = -1;  // conductor at -1 V
constexpr std::int8_t PixFloat = 2;   // floating conductor
constexpr std::int8_t PixInsul = 6;   // insulator
constexpr std::int8_t PixActive = 8;  // insulator inside an active field region (MapCode only)

constexpr int PaletteCapacity = 256;
constexpr std::uint16_t NotInStdTable = 0xFFFF;  // PalStd of a colour the table lacks

// MapKind values.
constexpr int MapKindRoundTwinlead = 0;
constexpr int MapKindSquareTwinlead = 1;
constexpr int MapKindCoaxial = 2;
constexpr int MapKindUser = 3;
constexpr int MapKindPcbLine = 4;

constexpr int DisplaySize = 3200;  // the display image the map is centred in

constexpr std::uint32_t ColourBlack = 0x000000;
constexpr std::uint32_t ColourRed = 0x0000FF;
constexpr std::uint32_t ColourBlue = 0xFF0000;

struct MapRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct MapGrid {
    // Size and scale.
    std::int32_t Uwid = 0;
    std::int32_t Uhei = 0;
    double PixelWidth = 0;  // metres; 0 = no scale known
    std::int32_t MapKind =
        0;  // 0 round twinlead, 1 square twinlead, 2 coaxial, 3 user map, 4 PCB line
    std::uint32_t BackColor = 0;
    MapRect MapRectangle;
    std::int32_t MapCentreX = 0, MapCentreY = 0;
    // Where map pixel (0, 0) lands in the display image, and the negatives.
    std::int32_t MapOffX = 0, MapOffY = 0;
    std::int32_t NegMapOffX = 0, NegMapOffY = 0;

    // Per-pixel arrays, Uwid * Uhei elements each.
    std::vector<std::uint32_t> MapColor;
    std::vector<std::uint32_t> SavedColor;  // MapColor as it was when the map was completed
    std::vector<std::uint8_t> MapIndex;     // palette index
    // MapIndex holds the palette entries of MapColor as it is now: false
    // from a new build of the map until it is indexed again.
    bool IndexCurrent = false;
    std::vector<std::int8_t> MapCode;     // pixel code
    std::vector<std::uint8_t> NoCurrent;  // 1 where skin-depth restriction repainted a pixel

    // Palette: the distinct colours in order of first registration.
    std::int32_t PalCount = 0;
    std::array<std::uint32_t, PaletteCapacity> PalColor{};
    std::array<std::uint16_t, PaletteCapacity> PalStd{};  // colour-table index or NotInStdTable
    std::array<std::int8_t, PaletteCapacity> PalCode{};
    std::vector<std::int32_t> PalPixels;  // pixels per entry, counted by BuildMaterials
    std::vector<MaterialRec> Materials;   // one per entry while MaterialsBuilt
    bool MaterialsBuilt = false;

    // Conductor pixel list (map analysis), CondCount entries sharing one index.
    std::int32_t CondCount = 0;
    std::vector<std::int32_t> CondX;
    std::vector<std::int32_t> CondY;
    std::vector<std::int8_t> CondCode;
    std::vector<std::int8_t> CondDepth;  // depth layer 1..32 (current solver)
    std::vector<char16_t> CondShape;     // neighbourhood letter (current solver)

    // Conductor classes.
    std::int32_t CountPlus = 0, CountMinus = 0, CountGround = 0, CountFloat = 0;
    bool HasPlus = false, HasMinus = false, HasGround = false, HasFloat = false;
    bool AllThree = false;

    std::array<double, PaletteCapacity> FloatV{};  // potential of each palette entry

    std::int32_t SkinLimitN = 3;    // skin-depth limit in skin depths
    std::int32_t RemovedCount = 0;  // pixels repainted with the no-current colour

    std::string MapTitle = "Default";
    std::string MapFileExt = "bmp";
};

// The skin-depth limit in skin depths: 3, or 5 for calibration.
int SkinLimitCount(bool fiveSkinDepths);

// The map rectangle, centre and the offsets that centre the map in the
// display image, from Uwid and Uhei.
void SetMapPlacement(MapGrid& map);
// Sizes the per-pixel arrays when the size changes (SavedColor and MapIndex
// keep their contents) and in every case sets the centre and offsets,
// BackColor black, MapColor black and NoCurrent clear. The decoded image of a
// user map belongs to the import and is not touched. False, with the map left
// as it was, for a width or height below 1.
[[nodiscard]] bool AllocateMap(MapGrid& map, int width, int height);

// Prepares a fresh map of the current kind: sets SkinLimitN (SkinLimitCount),
// drops the materials, zeroes the pixel counts and registers black, red and
// blue. The palette is not emptied here; commands that start a new map of
// their own set PalCount to 0 first.
void ResetMap(MapGrid& map, const ColourTable& table, bool fiveSkinDepths);

// Stores the pixel width; a negative width, or one that is not a number, as
// 0 (no scale known).
void SetPixelWidth(MapGrid& map, double width);

// Palette index of `colour`, registering it when new. -1 when all 256
// entries are taken by other colours; the palette is then left as it is.
int PaletteIndexOf(MapGrid& map, const ColourTable& table, std::uint32_t colour);

// Rebuilds Materials from the colour table and counts PalPixels. Every map
// colour must already be registered: one that is not ends the operation with
// a range error. For a user map BackColor becomes its most frequent insulator.
void BuildMaterials(MapGrid& map, const ColourTable& table, bool restrictToSkinDepth);

// The builders' last step: the drawn colours become SavedColor, and no pixel
// counts as repainted by the skin-depth restriction.
void CompleteBuiltMap(MapGrid& map);

}  // namespace zelko
