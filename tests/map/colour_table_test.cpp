/*
 * Tests the colour table: its built-in rows, AddStdColor's rules for overwriting, truncating names
 * and running out of room, and how ReadMoreColors and LoadStdTable read a MoreColors.txt written
 * into a temporary folder. The fixture loads the 46 built-in rows first. A file line whose colour
 * is already in the table redefines that row in place. Any other line is appended from index 46
 * on. A faulty line is skipped, and the whole file gets one message, whatever the number of
 * faults.
 */
#include "map/colour_table.h"

#include <gtest/gtest.h>

#include <string>

#include "common/temp_folder.h"
#include "map_test_support.h"

namespace zelko {
namespace {

using test::Rgb;

TEST(BuiltInColours, TableHoldsTheRowsInOrderWithSinglePrecisionConstants) {
    ColourTable table;
    LoadBuiltInColours(table);
    // Later tests rely on this count: the first appended colour lands at index 46.
    ASSERT_EQ(table.StdCount, 46);
    // Single-precision constants widened to double.
    EXPECT_EQ(table.StdEps[30], 1.000599980354309);
    EXPECT_EQ(table.StdRho[0], 1.7241379022598267);

    struct Row {
        int index;
        std::uint32_t colour;
        int code;
        const char* name;
        double rho, eps, tanD;
    };
    // The f-suffixed literals pass through float, so they match the single-precision table entries
    // exactly.
    const Row rows[] = {
        {0, 0x0000FF, 1, "copper", 1.7241379f, 1, 0},
        {3, 0xFFFF00, 2, "copper", 1.7241379f, 1, 0},
        {6, 0xE01F1F, -1, "aluminum", 2.62f, 1, 0},
        {13, 0x1FE000, 0, "gold", 2.44f, 1, 0},
        {27, 0xE0FF3F, 2, "60/40 PbSn solder", 14.5f, 1, 0},
        {28, 0x000000, 6, "vacuum", 0, 1, 0},
        {31, 0xEF3582, 6, "teflon", 0, 2.07f, 0.0002f},
        {38, 0xB3EF1A, 6, "fiberglass/epoxy PCB", 0, 4.8f, 0.018f},
        {42, 0xFFC864, 6, "distilled water", 0, 75, 0.157f},
        {45, NoCurrentColour, 6, "no-current metal", 0, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(table.StdColor[row.index], row.colour);
        EXPECT_EQ(table.StdCode[row.index], row.code);
        EXPECT_EQ(table.StdName[row.index], row.name);
        EXPECT_EQ(table.StdRho[row.index], row.rho);
        EXPECT_EQ(table.StdEps[row.index], row.eps);
        EXPECT_EQ(table.StdTanD[row.index], row.tanD);
        EXPECT_EQ(table.StdMu[row.index], 1.0);
    }
    EXPECT_EQ(NoCurrentColour, Rgb(25, 24, 23));
}

TEST(AddStdColor, OverwritesTheSameColourAndKeepsTheNameWhenNoneIsGiven) {
    ColourTable table;
    ASSERT_TRUE(AddStdColor(table, 0x10, 6, 0, 2, 0.1, 1, "resin"));
    ASSERT_TRUE(AddStdColor(table, 0x20, 1, 3, 1, 0, 1, "brass"));
    // Colour 0x10 is already in row 0, so this call overwrites that row instead of adding one. The
    // empty name keeps "resin", while code, rho and mu take the new values.
    ASSERT_TRUE(AddStdColor(table, 0x10, 2, 5, 1, 0, 4, ""));
    EXPECT_EQ(table.StdCount, 2);
    EXPECT_EQ(table.StdName[0], "resin");
    EXPECT_EQ(table.StdCode[0], 2);
    EXPECT_EQ(table.StdRho[0], 5.0);
    EXPECT_EQ(table.StdMu[0], 4.0);

    // A 40-character name is stored cut to 32 characters.
    ASSERT_TRUE(AddStdColor(table, 0x30, 6, 0, 1, 0, 1, std::string(40, 'n')));
    EXPECT_EQ(table.StdName[2], std::string(32, 'n'));
    // A code of 200 is refused and nothing is added.
    EXPECT_FALSE(AddStdColor(table, 0x40, 200, 0, 1, 0, 1, "too big a code"));
    EXPECT_EQ(table.StdCount, 3);
}

TEST(AddStdColor, AFullTableRefusesNewColoursButStillOverwrites) {
    ColourTable table;
    // Colour k lands in row k, which fills the table to capacity.
    for (int k = 0; k < StdTableCapacity; ++k)
        ASSERT_TRUE(AddStdColor(table, static_cast<std::uint32_t>(k), 6, 0, 1, 0, 1, "x"));
    EXPECT_FALSE(AddStdColor(table, 0xABCDEF, 6, 0, 7, 0, 1, "one too many"));
    EXPECT_EQ(table.StdCount, StdTableCapacity);
    // Colour 499 is already in the table, so overwriting it succeeds even though the table is
    // full.
    EXPECT_TRUE(AddStdColor(table, 499, 1, 2, 1, 0, 1, "last"));
    EXPECT_EQ(table.StdCode[499], 1);
    EXPECT_EQ(table.StdName[499], "last");
}

// The colour file, read from a folder the test makes.
class MoreColorsTest : public ::testing::Test {
protected:
    // Every test starts from the 46 built-in rows.
    MoreColorsTest() { LoadBuiltInColours(table); }

    void Read(const std::string& contents) {
        outcome = ReadMoreColors(table, folder.Write("MoreColors.txt", contents));
    }
    // The one message a faulty file gets.
    bool ToldOnce() const {
        return outcome.Faulty && outcome.Message == "An error was found in MoreColors.txt" &&
               outcome.Caption == "Startup";
    }

    test::TempFolder folder;
    ColourTable table;
    ColourFileOutcome outcome;
};

TEST_F(MoreColorsTest, GoodLinesAddOrRedefineColours) {
    // Each line is red, green, blue, a class, four numbers and an optional name. A '|' starts a
    // comment, and class words match in any case. Black (0 0 0) already exists as row 28, and red
    // (255 0 0) packs to row 0's 0x0000FF, so both are redefined. A name loses its leading blanks
    // but keeps its trailing ones, which gives "my copper " and, for the tab line cut at '|',
    // "lead ".
    Read(
        "| my own colours\r\n"
        "\r\n"
        "0 0 0 insul 0 2.5 0.001 1\r\n"             // black: lower-case keyword, no name
        "255 0 0 -1 2 1 0 1   my copper \r\n"       // red becomes a -1 V conductor
        "\t10 20 30\tFLOAT 5 1 0 3 lead | alloy\n"  // tabs, LF only, trailing comment
        "40 50 60 +1 1e0 1 0 1 " +
        std::string(40, 'z') +
        "\n"
        "   | indented comment only");
    EXPECT_FALSE(outcome.Faulty);
    EXPECT_TRUE(outcome.Message.empty());
    // Only the two colours not already in the table are appended, at rows 46 and 47.
    ASSERT_EQ(table.StdCount, 48);

    EXPECT_EQ(table.StdCode[28], 6);
    EXPECT_EQ(table.StdEps[28], 2.5);
    EXPECT_EQ(table.StdTanD[28], 0.001);
    // No name was given, so the row keeps "vacuum".
    EXPECT_EQ(table.StdName[28], "vacuum");

    EXPECT_EQ(table.StdCode[0], -1);
    EXPECT_EQ(table.StdRho[0], 2.0);
    EXPECT_EQ(table.StdName[0], "my copper ");

    EXPECT_EQ(table.StdColor[46], Rgb(10, 20, 30));
    EXPECT_EQ(table.StdCode[46], 2);
    EXPECT_EQ(table.StdMu[46], 3.0);
    EXPECT_EQ(table.StdName[46], "lead ");

    EXPECT_EQ(table.StdCode[47], 1);
    EXPECT_EQ(table.StdName[47], std::string(32, 'z'));
}

TEST_F(MoreColorsTest, FaultyLinesAreSkippedWithOneMessage) {
    // Only "7 8 9" is valid. The other lines fail on a red of 256, the unknown class "wood", the
    // eps "abc", and a missing blue that shifts every field left.
    Read(
        "256 0 0 1 1 1 0 1 too red\r\n"
        "1 2 3 wood 0 1 0 1 unknown class\r\n"
        "4 5 6 insul 0 abc 0 1 bad number\r\n"
        "7 8 9 insul 0 3 0 1 fine\r\n"
        "10 11 insul 0 3 0 1 missing blue\r\n");
    EXPECT_TRUE(ToldOnce());
    ASSERT_EQ(table.StdCount, 47);
    EXPECT_EQ(table.StdColor[46], Rgb(7, 8, 9));
}

TEST_F(MoreColorsTest, AMissingFileIsNotAnError) {
    outcome = ReadMoreColors(table, folder.Dir() + "MoreColors.txt");
    EXPECT_FALSE(outcome.Faulty);
    EXPECT_TRUE(outcome.Message.empty());
    EXPECT_EQ(table.StdCount, 46);
}

TEST_F(MoreColorsTest, NewColoursBeyondTheTableAreFaultyButLaterLinesAreRead) {
    // The colours stay distinct because k % 256 and 7 + k / 256 differ for each k, which fills the
    // table to one short of capacity.
    for (int k = table.StdCount; k < StdTableCapacity - 1; ++k)
        AddStdColor(table, Rgb(k % 256, 7, 7 + k / 256), 6, 0, 1, 0, 1, "");
    ASSERT_EQ(table.StdCount, 499);
    Read(
        "1 1 1 insul 0 2 0 1 the 500th\r\n"
        "2 2 2 insul 0 3 0 1 the 501st\r\n"
        "255 0 0 0 9 1 0 1 still read\r\n");
    // The 500th colour fits and the 501st is refused, which makes the file faulty. The third line
    // redefines row 0, so it still applies.
    EXPECT_TRUE(ToldOnce());
    EXPECT_EQ(table.StdCount, StdTableCapacity);
    EXPECT_EQ(table.StdName[499], "the 500th");
    EXPECT_EQ(table.StdCode[0], 0);
    EXPECT_EQ(table.StdRho[0], 9.0);
}

TEST_F(MoreColorsTest, LoadStdTableReadsTheFileInTheProgramFolder) {
    ColourTable fresh;
    folder.Write("MoreColors.txt", "1 2 3 INSUL 0 7 0 1 seven\r\n");
    // The table here is fresh, yet it ends with 47 rows, so LoadStdTable loads the built-in rows
    // before reading the folder's file.
    outcome = LoadStdTable(fresh, folder.Dir());
    EXPECT_FALSE(outcome.Faulty);
    ASSERT_EQ(fresh.StdCount, 47);
    EXPECT_EQ(fresh.StdName[46], "seven");
    EXPECT_EQ(fresh.StdEps[46], 7.0);
}

}  // namespace
}  // namespace zelko
