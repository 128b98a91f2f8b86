/*
 * Checks UnknownColours on single-row maps indexed pixel by pixel. Each colour painted on the map
 * but missing from the table is reported once, with its pixel count and the nearest table entry.
 * Colours that are in the table, or that are registered but painted nowhere, are not reported.
 */
#include "map/unknown_colours.h"

#include <gtest/gtest.h>

#include "map_test_support.h"

namespace zelko {
namespace {

using test::Rgb;

// A map indexed as an import indexes it: every pixel's palette entry.
MapGrid IndexedMap(const ColourTable& table, const std::vector<std::uint32_t>& colours) {
    // The map is one row as wide as the colour list. Each pixel stores its colour, plus the
    // palette index that PaletteIndexOf assigns when it registers that colour.
    MapGrid map;
    map.Uwid = static_cast<int>(colours.size());
    map.Uhei = 1;
    map.MapColor = colours;
    for (std::uint32_t c : colours)
        map.MapIndex.push_back(static_cast<std::uint8_t>(PaletteIndexOf(map, table, c)));
    return map;
}

TEST(UnknownColoursTest, EachColourTheTableLacksWithItsPixelsAndNearestEntry) {
    ColourTable table;
    LoadBuiltInColours(table);
    const std::uint32_t almostRed = Rgb(254, 0, 0);
    const std::uint32_t almostWhite = Rgb(250, 250, 250);
    // Of the seven pixels, almost-red sits at positions 1, 3 and 6, giving it 3 pixels.
    // Almost-white sits only at position 4.
    const MapGrid map = IndexedMap(table, {ColourRed, almostRed, Rgb(255, 255, 255), almostRed,
                                           almostWhite, ColourBlue, almostRed});
    const std::vector<UnknownColour> unknown = UnknownColours(map, table);
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0].Colour, almostRed);
    EXPECT_EQ(unknown[0].Pixels, 3);
    EXPECT_EQ(unknown[0].Nearest, FindStdColor(table, ColourRed));
    EXPECT_EQ(unknown[1].Colour, almostWhite);
    EXPECT_EQ(unknown[1].Pixels, 1);
    EXPECT_EQ(unknown[1].Nearest, FindStdColor(table, Rgb(255, 255, 255)));
}

TEST(UnknownColoursTest, NoneForAMapOfTableColoursOrAnEmptyTable) {
    ColourTable table;
    LoadBuiltInColours(table);
    EXPECT_TRUE(
        UnknownColours(IndexedMap(table, {ColourRed, ColourBlue, ColourBlack}), table).empty());
    // A colour registered in the palette but painted nowhere is not reported.
    MapGrid map = IndexedMap(table, {ColourRed, ColourBlue});
    // Registers a colour in the palette without painting any pixel with it.
    PaletteIndexOf(map, table, Rgb(1, 2, 3));
    EXPECT_TRUE(UnknownColours(map, table).empty());

    // With an empty table every painted colour is unknown, and there is no nearest entry, which is
    // reported as -1.
    const ColourTable empty;
    const std::vector<UnknownColour> all = UnknownColours(IndexedMap(empty, {ColourRed}), empty);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Nearest, -1);
}

}  // namespace
}  // namespace zelko
