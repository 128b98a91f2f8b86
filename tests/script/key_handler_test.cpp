/*
 * Checks how single keys and key prefixes change switches, key modes, the loaded map, the manual,
 * the pointer and the panel scale. Each test sends keys through HandleKey on a fresh fixture and
 * reads the program state and the recorded UI calls afterwards. Several keys act only once switch
 * 9 is on, so the tests set it with "*9" partway through.
 */
#include "script/key_handler.h"

#include <gtest/gtest.h>

#include "common/program_fixture.h"
#include "common/rgb_image_of.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

// The cast keeps bytes above 127 positive before they widen to HandleKey's key code.
void Keys(Program& prog, const std::string& keys) {
    for (char c : keys) HandleKey(prog, static_cast<unsigned char>(c));
}

TEST(KeyHandlerTest, SwitchPrefixesNeedSwitch9ExceptStar9) {
    test::ProgramFixture f;
    // With switch 9 off, "#3" neither sets switch 33 nor lists it.
    Keys(f.prog, "#3");
    EXPECT_FALSE(f.prog.Switches[Switch{33}]);
    EXPECT_EQ(f.prog.Panel.Label37.Text, "");

    // The prefix sets the tens digit: "#3" is 33, "!0" is 10, "@5" is 25 and "$9" is 49. The label
    // lists the switches that are on, ascending and comma-separated.
    Keys(f.prog, "*9#3!0$9@5*4");
    EXPECT_EQ(f.prog.Panel.Label37.Text, "4,9,10,25,33,49");
    Keys(f.prog, "~9");
    EXPECT_FALSE(f.prog.Switches[Switch{9}]);
    // Switch 9 is off here, yet "*4" still leaves switch 4 on.
    Keys(f.prog, "*4");
    EXPECT_TRUE(f.prog.Switches[Switch{4}]);
}

TEST(KeyHandlerTest, PrefixesConsumeTheNextKeyAndLettersActAsCapitals) {
    test::ProgramFixture f;
    // A prefix takes the next key as its argument, so the 'x' after '^' does not terminate the
    // program.
    EXPECT_TRUE(HandleKey(f.prog, '^'));
    EXPECT_TRUE(HandleKey(f.prog, 'x'));
    EXPECT_FALSE(f.ui.Terminated);
    EXPECT_FALSE(HandleKey(f.prog, 'Q'));
    EXPECT_TRUE(HandleKey(f.prog, '&'));
    // An unknown key after '&' returns false, resets KeyMode to ' ' and keeps '&' in LastKeyMode.
    EXPECT_FALSE(HandleKey(f.prog, 'z'));
    EXPECT_EQ(f.prog.Keys.KeyMode, ' ');
    EXPECT_EQ(f.prog.Keys.LastKeyMode, '&');
    EXPECT_TRUE(HandleKey(f.prog, 's'));
    EXPECT_TRUE(f.prog.Flags.StopRequested);
    EXPECT_TRUE(HandleKey(f.prog, 'x'));
    EXPECT_TRUE(f.ui.Terminated);
}

TEST(KeyHandlerTest, ScriptKeysReachFunctionKeysThroughPrefixF) {
    test::ProgramFixture f;
    f.folder.Write("Default.txt", "DEB 17 Y\n");
    f.prog.Flags.StartupScriptChecked = true;
    RunScriptFile(f.prog, f.folder.Write("job.txt", "KEY f8\nDEB 18 Y\n"));
    // Only Default.txt sets switch 17, so its being on shows that "KEY f8" ran it. Switch 18 shows
    // the script went on to its next line afterwards.
    EXPECT_TRUE(f.prog.Switches[Switch{17}]);
    EXPECT_TRUE(f.prog.Switches[Switch{18}]);
    EXPECT_FALSE(f.prog.Flags.ScriptRunning);
}

// A map the conductor check accepts: a +1 V pixel and a -1 V pixel in vacuum.
void WriteExample(test::ProgramFixture& f, const std::string& name) {
    const RgbImage image = test::ImageOf(3, 1, {0x0000FF, 0xFFFFFF, 0xFF0000});
    ASSERT_TRUE(f.codec.Encode(image, f.prog.ExampleDir + name, ImageFormat::Bmp));
}

TEST(KeyHandlerTest, StarLetterOpensTheExampleMapOnlyWithSwitch9On) {
    test::ProgramFixture f;
    f.prog.ExampleDir = f.folder.Dir();
    WriteExample(f, "Usermap Stripline (0.05mm).bmp");
    WriteExample(f, "Usermap Stripline2 (0.1mm).bmp");
    WriteExample(f, "Usermap Two plate.bmp");
    WriteExample(f, "Usermap 5 Wire (1mm).bmp");

    // With switch 9 off, star and tilde letters leave the default map and clear the key mode.
    Keys(f.prog, "*D~f");
    EXPECT_EQ(f.prog.Map.MapTitle, "Default");
    EXPECT_EQ(f.prog.Keys.KeyMode, ' ');

    struct Case {
        const char* Keys;
        const char* Title;
        double PixelWidth;
    };
    // The title is the file name without "Usermap " and without the bracketed width. The width in
    // millimetres becomes metres, for example "(0.05mm)" gives 0.05e-3. A name with no width gives
    // 0.
    const Case cases[] = {
        {"*D", "Stripline", 0.05e-3},
        {"~f", "Stripline2", 0.1e-3},
        {"*o", "Two plate", 0.0},
        {"~T", "5 Wire", 1e-3},
    };
    Keys(f.prog, "*9");
    for (const Case& c : cases) {
        Keys(f.prog, c.Keys);
        EXPECT_EQ(f.prog.Map.MapTitle, c.Title) << c.Keys;
        EXPECT_EQ(f.prog.Map.MapKind, MapKindUser) << c.Keys;
        EXPECT_NEAR(f.prog.Map.PixelWidth, c.PixelWidth, 1e-12) << c.Keys;
        EXPECT_EQ(f.prog.Map.Uwid, 3) << c.Keys;
    }
    EXPECT_TRUE(f.ui.Boxes.empty());

    // A letter of the table whose map is missing names the file looked for.
    Keys(f.prog, "*G");
    ASSERT_FALSE(f.ui.Boxes.empty());
    // The box names the full path in ExampleDir, and the map loaded before stays.
    EXPECT_NE(f.ui.Boxes.back().Text.find(f.folder.Dir() + "Usermap Stripline3.bmp"),
              std::string::npos)
        << f.ui.Boxes.back().Text;
    EXPECT_EQ(f.prog.Map.MapTitle, "5 Wire");

    // M redraws; a letter outside the table is unknown.
    EXPECT_TRUE(HandleKey(f.prog, '*'));
    EXPECT_TRUE(HandleKey(f.prog, 'm'));
    EXPECT_TRUE(HandleKey(f.prog, '*'));
    EXPECT_FALSE(HandleKey(f.prog, 'Z'));
}

TEST(KeyHandlerTest, ExampleKeysAreRefusedWhileASolveRuns) {
    test::ProgramFixture f;
    f.prog.ExampleDir = f.folder.Dir();
    WriteExample(f, "Usermap Stripline (0.05mm).bmp");
    Keys(f.prog, "*9");
    // Setting this flag alone makes the example key show a box instead of loading the map.
    f.prog.Flags.SolveInProgress = true;
    Keys(f.prog, "*D");
    EXPECT_EQ(f.prog.Map.MapTitle, "Default");
    ASSERT_FALSE(f.ui.Boxes.empty());
    EXPECT_NE(f.ui.Boxes.back().Text.find("A solve is in progress."), std::string::npos);
}

// F1 (and "F1" from a script) hands the manual to the desktop; a page that
// is not there is named in a box instead.
TEST(KeyHandlerTest, F1OpensTheUsersManual) {
    test::ProgramFixture f;
    f.prog.ManualAddress = f.folder.Write("index.html", "<html></html>");
    f.ui.ShellOpenAnswer = true;
    // Key code 0x70 is F1, as the test name says; typing the letters "F1" opens the manual a
    // second time.
    EXPECT_TRUE(HandleKey(f.prog, SpecialKeyBase + 0x70));
    Keys(f.prog, "F1");
    ASSERT_EQ(f.ui.ShellOpened.size(), 2u);
    EXPECT_EQ(f.ui.ShellOpened[0], f.prog.ManualAddress);
    EXPECT_TRUE(f.ui.Boxes.empty());

    f.prog.ManualAddress = f.folder.Dir() + "missing/index.html";
    // A missing page is not handed to the shell.
    HandleKey(f.prog, SpecialKeyBase + 0x70);
    EXPECT_EQ(f.ui.ShellOpened.size(), 2u);
    ASSERT_EQ(f.ui.Boxes.size(), 1u);
    EXPECT_NE(f.ui.Boxes[0].Text.find(f.prog.ManualAddress), std::string::npos);
}

TEST(KeyHandlerTest, ArrowsMoveThePointerAndHomeEndNeedSwitch9) {
    test::ProgramFixture f;
    // Codes 0x25 to 0x28 move the pointer one step left, up, right and down, in that order.
    for (int code : {0x25, 0x26, 0x27, 0x28}) EXPECT_TRUE(HandleKey(f.prog, SpecialKeyBase + code));
    const std::vector<std::pair<int, int>> moves{{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    EXPECT_EQ(f.ui.PointerMoves, moves);

    const int home = SpecialKeyBase + 0x24, end = SpecialKeyBase + 0x23;
    EXPECT_FALSE(HandleKey(f.prog, home));
    EXPECT_EQ(f.prog.PanelScale, 1.0);
    Keys(f.prog, "*9");
    EXPECT_TRUE(HandleKey(f.prog, home));
    EXPECT_TRUE(HandleKey(f.prog, home));
    // Two Home presses take the scale from 1.0 to 1.8, and End then brings it to 1.3.
    EXPECT_EQ(f.prog.PanelScale, 1.8);
    EXPECT_TRUE(HandleKey(f.prog, end));
    EXPECT_EQ(f.prog.PanelScale, 1.3);
}

}  // namespace
}  // namespace zelko
