/*
 * Tests for MapGrid bookkeeping: sizing and refusing maps with AllocateMap, registering colours
 * with PaletteIndexOf, resetting with ResetMap, and building per-palette materials and the
 * background colour with BuildMaterials. They also cover SetPixelWidth, CompleteBuiltMap and the
 * layer and letter bounds of MaterialRec::RpixelAt. The fixture loads the built-in colour table,
 * so standard colours get their table entry and pixel code when they are registered.
 */
#include "map/map_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/range_error.h"
#include "map/colour_table.h"
#include "map_test_support.h"

namespace zelko {
namespace {

using test::Rgb;
using test::Unknown;

class MapGridTest : public ::testing::Test {
protected:
    MapGridTest() { LoadBuiltInColours(table); }

    // Paints the map row by row from a list of colours.
    void Paint(int width, int height, const std::vector<std::uint32_t>& colours) {
        ASSERT_TRUE(AllocateMap(map, width, height));
        map.MapColor = colours;
        for (std::uint32_t colour : colours) PaletteIndexOf(map, table, colour);
    }

    ColourTable table;
    MapGrid map;
};

TEST_F(MapGridTest, AllocatingTheSameSizeRefillsButKeepsSavedColoursAndIndex) {
    ASSERT_TRUE(AllocateMap(map, 5, 3));
    EXPECT_EQ(map.MapColor.size(), 15u);
    EXPECT_EQ(map.MapIndex.size(), 15u);
    // The centre comes from integer halving: 5 / 2 = 2 and 3 / 2 = 1.
    EXPECT_EQ(map.MapCentreX, 2);
    EXPECT_EQ(map.MapCentreY, 1);
    EXPECT_EQ(map.MapOffX, 1598);
    EXPECT_EQ(map.MapOffY, 1599);
    EXPECT_EQ(map.NegMapOffX, -1598);
    EXPECT_EQ(map.NegMapOffY, -1599);
    EXPECT_EQ(map.MapRectangle.Right, 5);
    EXPECT_EQ(map.MapRectangle.Bottom, 3);

    map.MapColor.assign(15, ColourRed);
    map.SavedColor.assign(15, ColourBlue);
    map.MapIndex.assign(15, 7);
    map.NoCurrent.assign(15, 1);
    map.BackColor = 0x123456;

    // Allocating the same size again clears MapColor and NoCurrent and resets BackColor to black.
    // SavedColor and MapIndex keep what they held.
    ASSERT_TRUE(AllocateMap(map, 5, 3));
    EXPECT_EQ(map.MapColor, std::vector<std::uint32_t>(15, ColourBlack));
    EXPECT_EQ(map.NoCurrent, std::vector<std::uint8_t>(15, 0));
    EXPECT_EQ(map.BackColor, ColourBlack);
    EXPECT_EQ(map.SavedColor, std::vector<std::uint32_t>(15, ColourBlue));
    EXPECT_EQ(map.MapIndex, std::vector<std::uint8_t>(15, 7));
}

TEST_F(MapGridTest, AnEmptyMapIsRefusedAndTheMapKept) {
    ASSERT_TRUE(AllocateMap(map, 5, 3));
    map.MapColor.assign(15, ColourRed);
    // A zero or negative width or height is refused without touching the current size or pixels.
    for (auto [width, height] : {std::pair{0, 10}, std::pair{10, -1}, std::pair{0, 0}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        EXPECT_FALSE(AllocateMap(map, width, height));
        EXPECT_EQ(map.Uwid, 5);
        EXPECT_EQ(map.Uhei, 3);
        EXPECT_EQ(map.MapColor, std::vector<std::uint32_t>(15, ColourRed));
    }
}

TEST_F(MapGridTest, PaletteRegistersEachColourOnceWithItsTableEntry) {
    // Registering a colour that is already there returns its old index and adds nothing. The cyan
    // entry shows that the palette records the table's entry number (3) and that entry's code.
    EXPECT_EQ(PaletteIndexOf(map, table, ColourRed), 0);
    EXPECT_EQ(PaletteIndexOf(map, table, Unknown(0)), 1);
    EXPECT_EQ(PaletteIndexOf(map, table, ColourRed), 0);
    EXPECT_EQ(PaletteIndexOf(map, table, Rgb(0, 255, 255)), 2);
    EXPECT_EQ(map.PalCount, 3);
    EXPECT_EQ(map.PalStd[0], 0);
    EXPECT_EQ(map.PalCode[0], PixPlus);
    EXPECT_EQ(map.PalStd[1], NotInStdTable);
    EXPECT_EQ(map.PalCode[1], PixInsul);
    EXPECT_EQ(map.PalStd[2], 3);
    EXPECT_EQ(map.PalCode[2], PixFloat);
}

TEST_F(MapGridTest, A257thColourIsRefusedAndThePaletteIsUntouched) {
    for (int k = 0; k < PaletteCapacity; ++k) ASSERT_EQ(PaletteIndexOf(map, table, Unknown(k)), k);
    auto colours = map.PalColor;
    auto codes = map.PalCode;
    // Once the palette is full, colours already in it are still found. A new colour gets -1, and
    // the palette stays exactly as it was.
    EXPECT_EQ(PaletteIndexOf(map, table, Unknown(255)), 255);
    EXPECT_EQ(PaletteIndexOf(map, table, Unknown(0)), 0);
    EXPECT_EQ(PaletteIndexOf(map, table, ColourRed), -1);
    EXPECT_EQ(map.PalCount, PaletteCapacity);
    EXPECT_EQ(map.PalColor, colours);
    EXPECT_EQ(map.PalCode, codes);
}

TEST_F(MapGridTest, ResetMapRegistersBlackRedBlueAfterWhatIsThere) {
    struct Case {
        bool wideLimit;
        std::vector<std::uint32_t> before;
        std::vector<std::uint32_t> after;
        int skinLimit;
    };
    // Black, red and blue are appended only when they are missing: the second case already holds
    // blue, so only black and red follow. SkinLimitN comes out as 3 or 5 depending on wideLimit.
    const Case cases[] = {
        {false, {}, {ColourBlack, ColourRed, ColourBlue}, 3},
        {true, {ColourBlue, Unknown(3)}, {ColourBlue, Unknown(3), ColourBlack, ColourRed}, 5},
    };
    for (const Case& c : cases) {
        MapGrid fresh;
        for (std::uint32_t colour : c.before) PaletteIndexOf(fresh, table, colour);
        fresh.Materials.resize(4);
        fresh.MaterialsBuilt = true;
        fresh.CondCount = 9;
        fresh.RemovedCount = 4;
        ResetMap(fresh, table, c.wideLimit);
        ASSERT_EQ(fresh.PalCount, static_cast<int>(c.after.size()));
        for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(fresh.PalColor[i], c.after[i]);
        EXPECT_TRUE(fresh.Materials.empty());
        EXPECT_FALSE(fresh.MaterialsBuilt);
        EXPECT_EQ(fresh.CondCount, 0);
        EXPECT_EQ(fresh.RemovedCount, 0);
        EXPECT_EQ(fresh.SkinLimitN, c.skinLimit);
    }
}

TEST_F(MapGridTest, BuildMaterialsCopiesTheTableAndDefaultsUnknownColours) {
    const std::uint32_t teflon = Rgb(130, 53, 239);
    Paint(3, 1, {ColourRed, teflon, Unknown(5)});
    BuildMaterials(map, table, false);
    ASSERT_TRUE(map.MaterialsBuilt);
    ASSERT_EQ(map.Materials.size(), 3u);
    const MaterialRec& copper = map.Materials[0];
    EXPECT_EQ(copper.Resistivity, table.StdRho[0]);
    EXPECT_EQ(copper.Permittivity, 1.0);
    const MaterialRec& ptfe = map.Materials[1];
    // The table keeps these values as float, so the expected values are the float constants
    // widened to double, not the exact decimals.
    EXPECT_EQ(ptfe.Permittivity, static_cast<double>(2.07f));
    EXPECT_EQ(ptfe.TanDelta, static_cast<double>(0.0002f));
    const MaterialRec& unknown = map.Materials[2];
    // A colour not in the table is treated as an insulator and gets the neutral defaults checked
    // below.
    EXPECT_EQ(map.PalCode[2], PixInsul);
    EXPECT_EQ(unknown.Resistivity, 0.0);
    EXPECT_EQ(unknown.Permittivity, 1.0);
    EXPECT_EQ(unknown.TanDelta, 0.0);
    EXPECT_EQ(unknown.Permeability, 1.0);
    // PalPixels holds the number of pixels of each palette entry, one each here.
    EXPECT_EQ(map.PalPixels, (std::vector<std::int32_t>{1, 1, 1}));
}

TEST_F(MapGridTest, RestrictionRegistersTheNoCurrentColourBeforeAnyPixelHasIt) {
    Paint(2, 1, {ColourRed, ColourBlack});
    // With the restriction on, NoCurrentColour is added after the existing entries even though no
    // pixel uses it yet, so its pixel count is 0.
    BuildMaterials(map, table, true);
    ASSERT_EQ(map.PalCount, 3);
    EXPECT_EQ(map.PalColor[2], NoCurrentColour);
    EXPECT_EQ(map.PalCode[2], PixInsul);
    EXPECT_EQ(map.PalPixels, (std::vector<std::int32_t>{1, 1, 0}));
}

TEST_F(MapGridTest, BuildMaterialsWithAnUnregisteredColourIsARangeError) {
    Paint(2, 2, {ColourRed, ColourRed, ColourBlack, ColourBlack});
    // Replacing a pixel after Paint leaves a colour that was never registered, and BuildMaterials
    // rejects it with a RangeError.
    map.MapColor[1] = Unknown(9);
    EXPECT_THROW(BuildMaterials(map, table, false), RangeError);

    // A full palette cannot take the stray colour either.
    MapGrid full;
    ASSERT_TRUE(AllocateMap(full, 2, 1));
    for (int k = 0; k < PaletteCapacity; ++k) PaletteIndexOf(full, table, Unknown(k));
    full.MapColor = {Unknown(0), ColourRed};
    EXPECT_THROW(BuildMaterials(full, table, false), RangeError);
}

TEST_F(MapGridTest, BackColourOfBuiltAndUserMaps) {
    const std::uint32_t teflon = Rgb(130, 53, 239);
    const std::uint32_t glass = Rgb(153, 255, 153);
    struct Case {
        const char* what;
        int mapKind;
        std::vector<std::uint32_t> pixels;
        std::uint32_t expected;
    };
    // For user maps, the background is the colour of the insulator with the most pixels, and a tie
    // goes to the higher palette index: teflon is at index 0 and glass at 1, with two pixels each,
    // so glass wins. A map with no insulator takes entry 0's colour. Built maps keep black.
    const Case cases[] = {
        {"built map without black stays black",
         MapKindRoundTwinlead,
         {teflon, teflon, ColourRed, glass},
         ColourBlack},
        {"user map: most frequent insulator",
         MapKindUser,
         {glass, teflon, teflon, ColourRed, ColourRed, ColourRed},
         teflon},
        {"user map: a tie goes to the higher palette index",
         MapKindUser,
         {teflon, glass, teflon, glass, ColourRed, ColourRed},
         glass},
        {"user map without insulator pixels: entry 0",
         MapKindUser,
         {ColourRed, ColourBlue, ColourBlue, ColourBlue},
         ColourRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map = MapGrid{};
        map.MapKind = c.mapKind;
        Paint(static_cast<int>(c.pixels.size()), 1, c.pixels);
        BuildMaterials(map, table, false);
        EXPECT_EQ(map.BackColor, c.expected);
    }
}

TEST_F(MapGridTest, PixelWidthIsStoredWithNoScaleForAnyWidthBelowZero) {
    struct Case {
        double width;
        double stored;
    };
    // A width of zero or more is stored as given. A negative width or NaN is stored as 0.
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of zero is not checked.
    const Case cases[] = {
        {0.0254 * 0.0125, 0.0254 * 0.0125},
        {0.001, 0.001},
        {0.0, 0.0},
        {-0.5, 0.0},
        {-0.0, 0.0},
        {std::nan(""), 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        map.PixelWidth = 7;
        SetPixelWidth(map, c.width);
        EXPECT_EQ(map.PixelWidth, c.stored);
    }
}

TEST_F(MapGridTest, CompletingABuiltMapSavesItsColoursAndForgetsRepaintedPixels) {
    Paint(2, 2, {ColourRed, ColourBlack, ColourBlack, ColourBlue});
    map.SavedColor.assign(4, ColourBlue);
    map.CondCount = 1234;
    map.RemovedCount = 17;
    // SavedColor takes on the current colours and RemovedCount goes back to 0. CondCount is left
    // alone.
    CompleteBuiltMap(map);
    EXPECT_EQ(map.SavedColor, map.MapColor);
    EXPECT_EQ(map.RemovedCount, 0);
    EXPECT_EQ(map.CondCount, 1234);
}

TEST(MaterialRecTest, RpixelIsCheckedByLayerAndLetter) {
    MaterialRec material;
    material.RpixelAt(32, 'F') = {1.5, -2.0};
    material.RpixelAt(1, 'A') = {3.0, 0.0};
    EXPECT_EQ(material.Rpixel.back(), std::complex<double>(1.5, -2.0));
    EXPECT_EQ(material.Rpixel.front(), std::complex<double>(3.0, 0.0));
    // The index is (layer-1)*6 + (letter-'A'). (2,'B') gives 6+1 = 7, (1,'A') gives 0 (front), and
    // (32,'F') gives 31*6+5 = 191 (back). Layers run from 1 to 32 and letters from 'A' to 'F';
    // anything outside throws RangeError.
    EXPECT_EQ(material.RpixelAt(2, 'B'), material.Rpixel[7]);
    EXPECT_THROW(material.RpixelAt(0, 'A'), RangeError);
    EXPECT_THROW(material.RpixelAt(33, 'A'), RangeError);
    EXPECT_THROW(material.RpixelAt(1, 'G'), RangeError);
}

}  // namespace
}  // namespace zelko
