/*
 * Checks the plain-text dump of the core and apron potentials. WriteVoltageDump writes twelve
 * header lines giving the grid sizes and coordinate offsets, then a fixed block of explanatory
 * text, then one CRLF-ended line of core values and one of apron values. Each value is printed in
 * a twelve-wide field with ten decimals and is followed by a space. The writer returns false when
 * the file cannot be created, and throws RangeError when a grid holds fewer values than its sizes
 * claim, leaving the text written so far in the file. VoltageDumpPath builds the file name from a
 * folder and a run name.
 */
#include "estatic/voltage_dump.h"

#include <gtest/gtest.h>

#include <string>

#include "common/temp_folder.h"
#include "core/range_error.h"

namespace zelko {
namespace {

// This text follows the twelve header lines word for word, spaces and CRLFs included, and the
// second test finds it by exact match.
const char* const ExpectedCode =
    "The data is written by the following code:              \r\n"
    "  for cY:=0 to Chei-1 do for cX:=0 to Cwid-1 do begin   \r\n"
    "      str(Cvolts[cY*Cwid+cX]:12:10,temp);                 \r\n"
    "      write(fv1,temp,' ') end;                          \r\n"
    "  writeln(fv1);   {CR/LF}                               \r\n"
    "  for aY:=0 to Ahei-1 do for aX:=0 to Awid-1 do begin   \r\n"
    "      str(Avolts[aY*Awid+aX]:12:10,temp);                 \r\n"
    "      write(fv1,temp,' ') end;                          \r\n"
    "  writeln(fv1);   {CR/LF}                               \r\n"
    "  CloseFile(fv1)                                        \r\n"
    "\r\n";

// A 3 x 2 core without apron, offsets as a small closed map would have them.
EstaticGrids SmallGrids() {
    EstaticGrids g;
    g.Cwid = 3;
    g.Chei = 2;
    // A one-cell apron, so the dump's last line holds a single value.
    g.Awid = g.Ahei = 1;
    g.UtoCX = 10, g.UtoCY = 11, g.CtoUX = -10, g.CtoUY = -11;
    g.CtoAX = -8, g.CtoAY = -16, g.AtoCX = 8, g.AtoCY = 16;
    // The six values fill the 3 x 2 core row by row; 0.12345678905 rounds to 0.1234567891 at ten
    // decimals.
    g.Cvolts = {-1.0, 0.5, 0.0, 0.12345678905, 1.0, -0.25};
    g.ApronClass.assign(1, 0);
    g.ApronMat.assign(1, 0);
    g.CoreClass.assign(6, 0);
    g.CoreMat.assign(6, 0);
    g.Avolts = {0.0};
    return g;
}

TEST(VoltageDump, WritesTheHeaderAndBothGridsByteForByte) {
    test::TempFolder folder;
    const std::string path = folder.PathOf("Default Cvolts.txt");
    ASSERT_TRUE(WriteVoltageDump(path, SmallGrids()));
    const std::string expected =
        std::string("3 = Cwid.  Cwid is the width of the core.\r\n") +
        "2 = Chei.  Chei is the height of the core.\r\n"
        "1 = Awid.  Awid is the width of the apron.\r\n"
        "1 = Ahei.  Ahei is the height of the apron.\r\n"
        "8 = AtoCX.  To convert aX to cX:  cX:=(aX shl 3)+AtoCX\r\n"
        "16 = AtoCY.  To convert aY to cY:  cY:=(aY shl 3)+AtoCY\r\n"
        "-8 = CtoAX.  To convert cX to aX:  aX:=(cX+CtoAX) shr 3\r\n"
        "-16 = CtoAY.  To convert cY to aY:  aY:=(cY+CtoAY) shr 3\r\n"
        "10 = UtoCX.  To convert uX to cX:  cX:=uX+UtoCX\r\n"
        "11 = UtoCY.  To convert uY to cY:  cY:=uY+UtoCY\r\n"
        "-10 = CtoUX.  To convert cX to uX:  uX:=cX+CtoUX\r\n"
        "-11 = CtoUY.  To convert cY to uY:  uY:=cY+CtoUY\r\n" +
        ExpectedCode +
        // -1 is wider than the field of 12; 0.5 and 0 fill it exactly.
        "-1.0000000000 0.5000000000 0.0000000000 0.1234567891 1.0000000000 -0.2500000000 \r\n"
        "0.0000000000 \r\n";
    EXPECT_EQ(folder.Read("Default Cvolts.txt"), expected);
}

TEST(VoltageDump, ReleasedGridsEndTheDumpAfterTheHeader) {
    test::TempFolder folder;
    EstaticGrids g = SmallGrids();
    // One value where Cwid * Chei = 6 are expected, so reading the core runs out of range.
    g.Cvolts.assign(1, 0.0);
    const std::string path = folder.PathOf("x Cvolts.txt");
    EXPECT_THROW(WriteVoltageDump(path, g), RangeError);
    const std::string text = folder.Read("x Cvolts.txt");
    EXPECT_NE(text.find(ExpectedCode), std::string::npos);
    // The file ends exactly at the code text: the header is written before any value is read, and
    // no core value follows it.
    EXPECT_EQ(text.size(), text.find(ExpectedCode) + std::string(ExpectedCode).size());
}

TEST(VoltageDump, TheFileIsNamedAfterTheRunInTheProgramFolder) {
    EXPECT_EQ(VoltageDumpPath("/data/run/", "Twin"), "/data/run/Twin Cvolts.txt");
    // An empty run name still keeps the space before "Cvolts.txt".
    EXPECT_EQ(VoltageDumpPath("/data/run/", ""), "/data/run/ Cvolts.txt");
}

TEST(VoltageDump, AFileThatCannotBeCreatedIsReported) {
    test::TempFolder folder;
    // A path whose folder does not exist gives false rather than an exception.
    EXPECT_FALSE(WriteVoltageDump(folder.PathOf("missing/folder/x Cvolts.txt"), SmallGrids()));
}

}  // namespace
}  // namespace zelko
