/*
 * Checks SkinDepthOf, which looks a colour up in the colour table until materials are built and
 * then in the map's material list. Looking up a colour adds it to the map's palette. A colour that
 * is not in the table, or that no longer fits in a full palette, has a depth of zero.
 */
#include "map/skin_depth.h"

#include <gtest/gtest.h>

#include "map_test_support.h"

namespace zelko {
namespace {

// One megahertz as angular frequency, 2 pi times 1e6.
constexpr double OneMHz = 6283185.307179586;  // rad/s

class SkinDepthTest : public ::testing::Test {
protected:
    SkinDepthTest() { LoadBuiltInColours(table); }
    ColourTable table;
    MapGrid map;
};

TEST_F(SkinDepthTest, FromTheTableBeforeMaterialsAreBuilt) {
    struct Case {
        const char* what;
        std::uint32_t colour;
        double omega;
        double metres;
    };
    const Case cases[] = {
        {"red copper at 1 MHz", ColourRed, OneMHz, 66.085e-6},
        {"red copper at 100 MHz", ColourRed, 100 * OneMHz, 6.6085e-6},
        {"floating copper at 1 MHz", test::Rgb(0, 255, 255), OneMHz, 66.085e-6},
        {"steel at 1 MHz", test::Rgb(224, 63, 63), OneMHz, 156.83e-6},
        {"an insulator", ColourBlack, OneMHz, 0.0},
        {"a colour not in the table", test::Unknown(1), OneMHz, 0.0},
    };
    // The six cases hold five distinct colours, because red appears twice, which is where the
    // palette count of five below comes from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(SkinDepthOf(map, table, c.omega, c.colour), c.metres, 0.001e-6);
    }
    // The lookup registers the colours it meets.
    EXPECT_EQ(map.PalCount, 5);
    // Registering colours during lookup does not build the materials.
    EXPECT_FALSE(map.MaterialsBuilt);
}

TEST_F(SkinDepthTest, BuiltMaterialsGiveResistivityAndPermeability) {
    PaletteIndexOf(map, table, ColourRed);
    BuildMaterials(map, table, false);
    // Depth goes as the square root of resistivity over permeability, so four times the
    // resistivity gives twice the depth.
    map.Materials[0].Resistivity *= 4;  // twice the depth
    EXPECT_NEAR(SkinDepthOf(map, table, OneMHz, ColourRed), 2 * 66.085e-6, 0.002e-6);
    // Resistivity is still four times the original, so the depth is the square root of 4/16, half
    // the original.
    map.Materials[0].Permeability = 16;  // a quarter of that
    EXPECT_NEAR(SkinDepthOf(map, table, OneMHz, ColourRed), 0.5 * 66.085e-6, 0.001e-6);
}

TEST_F(SkinDepthTest, AColourTheFullPaletteCannotTakeHasNoDepth) {
    // Fills the palette with distinct unknown colours so that red has no free entry left.
    for (int k = 0; k < PaletteCapacity; ++k) PaletteIndexOf(map, table, test::Unknown(k));
    EXPECT_EQ(SkinDepthOf(map, table, OneMHz, ColourRed), 0.0);
    EXPECT_EQ(map.PalCount, PaletteCapacity);
}

}  // namespace
}  // namespace zelko
