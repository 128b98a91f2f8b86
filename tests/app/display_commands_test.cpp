// The display as the program drives it: the redraw that every part asks
// for, the Fields, Zoom and Rescale commands and their keys, the read-out
// and the picture export.
#include "app/display_commands.h"

#include <gtest/gtest.h>

#include "app/file_outputs.h"
#include "app/new_map.h"
#include "app/open_map.h"
#include "app/refresh_display.h"
#include "common/program_fixture.h"
#include "script/key_handler.h"

namespace zelko {
namespace {

class DisplayCommandsTest : public ::testing::Test, public test::ProgramFixture {
protected:
    DisplayCommandsTest() {
        ui.HasView = true;
        LayoutMainView(prog, 400, 318);  // a picture of 400 x 300
    }
    void Keys(const std::string& keys) {
        for (char c : keys) HandleKey(prog, static_cast<unsigned char>(c));
    }
    // A user map of 20 x 10 pixels opened from a BMP file, with a pixel width.
    void OpenUserMapFile() {
        RgbImage image{20, 10, std::vector<std::uint8_t>(20 * 10 * 3, 0)};
        for (int x = 5; x < 15; ++x) image.Rgb[static_cast<std::size_t>(x + 5 * 20) * 3] = 255;
        const std::string path = folder.PathOf("Usermap Bar (0.2 mm).bmp");
        ASSERT_TRUE(codec.Encode(image, path, ImageFormat::Bmp));
        OpenMapFile(prog, path);
        ASSERT_EQ(prog.Map.MapKind, MapKindUser);
    }
};

TEST_F(DisplayCommandsTest, EveryRedrawHandsTheFaceAPictureOfTheView) {
    const int before = ui.Views;
    prog.RefreshDisplay();
    EXPECT_EQ(ui.Views, before + 1);
    EXPECT_EQ(ui.LastView.Width, 400);
    EXPECT_EQ(ui.LastView.Height, 300);
    EXPECT_FALSE(prog.Flags.DisplayBusy);
    // The default map is centred: the picture's middle shows its middle.
    const int mx = prog.Map.Uwid / 2, my = prog.Map.Uhei / 2;
    EXPECT_EQ(ui.LastView.ColourAt(200, 150), prog.Map.MapColor[mx + my * prog.Map.Uwid]);
    // A face without a view is spared the work.
    ui.HasView = false;
    prog.RefreshDisplay();
    EXPECT_EQ(ui.Views, before + 1);
}

TEST_F(DisplayCommandsTest, AFaultDuringTheRedrawKeepsTheOldPicture) {
    // Whatever clears DisplayBusy while the redraw lets messages run (a map
    // analysis, the exception handler) keeps the picture from the face.
    prog.Switches.Set(Switch::DeveloperMode, true);  // the draw stages pump messages
    ui.OnProcessMessages = [this] { prog.Flags.DisplayBusy = false; };
    const int before = ui.Views;
    prog.RefreshDisplay();
    EXPECT_EQ(ui.Views, before);
}

TEST_F(DisplayCommandsTest, FieldKeysChooseTheMode) {
    const struct {
        char Key;
        FieldMode Mode;
    } cases[] = {{'v', FieldMode::V},
                 {'E', FieldMode::E},
                 {'d', FieldMode::D},
                 {'T', FieldMode::Loss},
                 {'L', FieldMode::Equipotentials},
                 {'b', FieldMode::BothLines},
                 {'N', FieldMode::FieldLines},
                 {'U', FieldMode::None}};
    for (const auto& c : cases) {
        const int before = ui.Views;
        EXPECT_TRUE(HandleKey(prog, c.Key));
        EXPECT_EQ(prog.Display.Settings.Mode, c.Mode) << c.Key;
        EXPECT_EQ(ui.Views, before + 1) << c.Key;
    }
    EXPECT_TRUE(HandleKey(prog, '\r'));
}

TEST_F(DisplayCommandsTest, LineDensityStepsStopAtOneAndNine) {
    Keys("<<<<<<<<<<");
    EXPECT_EQ(prog.Display.Settings.LineDensity, 1);
    Keys(">>");
    EXPECT_EQ(prog.Display.Settings.LineDensity, 3);
    HandleKey(prog, SpecialKeyBase + 0x2D);  // Insert
    EXPECT_EQ(prog.Display.Settings.LineDensity, 4);
    HandleKey(prog, SpecialKeyBase + 0x2E);  // Delete
    EXPECT_EQ(prog.Display.Settings.LineDensity, 3);
    Keys(">>>>>>>>>>");
    EXPECT_EQ(prog.Display.Settings.LineDensity, 9);
}

TEST_F(DisplayCommandsTest, ZoomKeysStepThroughTheSixZooms) {
    EXPECT_EQ(prog.Display.View.ZoomIndex, 2);
    Keys("+=+++");
    EXPECT_EQ(prog.Display.View.ZoomIndex, 5);
    EXPECT_EQ(ui.LastReadout.M1.Text, "800 %   Usermap: ");
    Keys("-------");
    EXPECT_EQ(prog.Display.View.ZoomIndex, 0);
    EXPECT_EQ(ui.LastReadout.M1.Text, "25 %   Usermap: ");
    EXPECT_EQ(ui.LastView.Width, 400);
}

TEST_F(DisplayCommandsTest, TheReadOutFollowsTheMouse) {
    MouseMoved(prog, 200, 150);
    EXPECT_EQ(ui.LastReadout.M2.Text,
              std::to_string(prog.Map.Uwid / 2) + "," + std::to_string(prog.Map.Uhei / 2));
    EXPECT_TRUE(ui.LastReadout.M5.Text.empty());  // no potentials yet
    EXPECT_EQ(ui.LastReadout.M2.Colour, ReadoutInside);
    // At 25 % the picture's corner lies 800 image pixels left of the middle,
    // beyond the 600 pixels of the map.
    SetZoom(prog, 0);
    MouseMoved(prog, 0, 0);
    EXPECT_EQ(ui.LastReadout.M2.Colour, ReadoutOutside);
}

TEST_F(DisplayCommandsTest, PanningMovesTheViewAndTheReadOutFollows) {
    SetZoom(prog, 4);  // 400 %: 100 x 75 image pixels
    MouseMoved(prog, 200, 150);
    const std::string centred = ui.LastReadout.M2.Text;
    const int views = ui.Views;
    // Ctrl with an arrow: an eighth of the picture, 12 or 9 image pixels.
    prog.Flags.PanelShiftState = CtrlBit;
    HandleKey(prog, SpecialKeyBase + 0x27);  // right
    HandleKey(prog, SpecialKeyBase + 0x28);  // down
    EXPECT_EQ(prog.Display.View.PanX, 12);
    EXPECT_EQ(prog.Display.View.PanY, 9);
    EXPECT_EQ(ui.Views, views + 2);
    const int x = prog.Map.Uwid / 2 + 12, y = prog.Map.Uhei / 2 + 9;
    EXPECT_EQ(ui.LastReadout.M2.Text, std::to_string(x) + "," + std::to_string(y));
    EXPECT_NE(ui.LastReadout.M2.Text, centred);
    // A pan beyond the image stops at its edge; one that changes nothing
    // does not redraw.
    PanViewTo(prog, -100000, 0);
    EXPECT_EQ(prog.Display.View.PanX, -PanLimits(prog.Display.View).X);
    const int atEdge = ui.Views;
    PanViewTo(prog, -100001, 0);
    EXPECT_EQ(ui.Views, atEdge);
    // A new structure is looked at from its centre again.
    NewStructure(prog, MapKindCoaxial);
    EXPECT_EQ(prog.Display.View.PanX, 0);
    EXPECT_EQ(prog.Display.View.PanY, 0);
}

TEST_F(DisplayCommandsTest, OpeningAMapForgetsThePotentialsAndTheirReadOut) {
    prog.Estatic.PotentialsValid = true;  // as after a solve of the previous map
    ui.LastReadout.M5.Text = ")   Voltage:  0.50000";
    OpenUserMapFile();
    EXPECT_FALSE(prog.Estatic.PotentialsValid);
    EXPECT_TRUE(ui.LastReadout.M5.Text.empty());
}

TEST_F(DisplayCommandsTest, PlotCurrentsAndHighIntensityToggle) {
    EXPECT_TRUE(prog.Display.Settings.PlotCurrents);
    HandleKey(prog, 'j');
    EXPECT_FALSE(prog.Display.Settings.PlotCurrents);
    EXPECT_FALSE(prog.Current.HighIntensityOn);
    HandleKey(prog, 'H');
    EXPECT_TRUE(prog.Current.HighIntensityOn);
    // During a solve the switch changes but nothing is redrawn.
    prog.Flags.SolveInProgress = true;
    const int before = ui.Views;
    HandleKey(prog, 'J');
    HandleKey(prog, 'H');
    EXPECT_TRUE(prog.Display.Settings.PlotCurrents);
    EXPECT_FALSE(prog.Current.HighIntensityOn);
    EXPECT_EQ(ui.Views, before);
}

TEST_F(DisplayCommandsTest, RescaleKeysRedrawAUserMapAndKeepItsPhysicalSize) {
    HandleKey(prog, ']');  // not a user map: nothing
    EXPECT_EQ(prog.UserMap.RescaleIndex, Rescale100);
    OpenUserMapFile();
    EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Text, "0.2 mm");
    HandleKey(prog, ']');
    EXPECT_EQ(prog.UserMap.RescaleIndex, Rescale200);
    EXPECT_EQ(prog.Map.Uwid, 40);
    EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Text, "0.1 mm");
    HandleKey(prog, SpecialKeyBase + 0x22);  // PageDown
    HandleKey(prog, '[');
    EXPECT_EQ(prog.UserMap.RescaleIndex, Rescale50);
    EXPECT_EQ(prog.Map.Uwid, 10);
    EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Text, "0.4 mm");
    // Refused while a solve runs.
    prog.Flags.SolveInProgress = true;
    HandleKey(prog, ']');
    EXPECT_EQ(prog.UserMap.RescaleIndex, Rescale50);
    ASSERT_FALSE(ui.Boxes.empty());
    EXPECT_EQ(ui.Boxes.back().Text, "Request denied.  A solve is in progress.");
}

TEST_F(DisplayCommandsTest, RescaleMenuIgnoresTheCheckedItem) {
    OpenUserMapFile();
    prog.Estatic.PotentialsValid = true;
    RescaleTo(prog, Rescale100);
    EXPECT_TRUE(prog.Estatic.PotentialsValid);
    RescaleTo(prog, Rescale300);
    EXPECT_FALSE(prog.Estatic.PotentialsValid);
    EXPECT_EQ(prog.Map.Uwid, 60);
    EXPECT_EQ(prog.Panel.EditBoxPixelWidth.Text, "0.0666666667 mm");
}

TEST_F(DisplayCommandsTest, ThePredictionNoticeLastsTwoSeconds) {
    prog.Timer.NoticePending = true;
    prog.Timer.NoticeSecond = 10;
    prog.Timer.ElapsedSeconds = 12;
    prog.RefreshDisplay();
    ASSERT_EQ(ui.LastView.Texts.size(), 1u);
    EXPECT_EQ(ui.LastView.ColourAt(200, 150), 0xFFFFFFu);
    prog.Timer.ElapsedSeconds = 13;
    prog.RefreshDisplay();
    EXPECT_TRUE(ui.LastView.Texts.empty());
    EXPECT_FALSE(prog.Timer.NoticePending);
}

TEST_F(DisplayCommandsTest, SavingNamesThePictureAfterTheModeAndTheMap) {
    prog.Display.Settings.PlotCurrents = false;
    SaveDisplayedImage(prog, false);
    EXPECT_TRUE(folder.Exists("Vlines Default.bmp"));
    RgbImage picture;
    ASSERT_TRUE(codec.Decode(folder.PathOf("Vlines Default.bmp"), picture));
    EXPECT_EQ(picture.Width, 3200);
    EXPECT_EQ(picture.Height, 3200);
    // With the dialog, a cancelled dialog writes nothing; the dialog opens
    // in the program folder with the proposed name.
    SetFieldMode(prog, FieldMode::E);
    SaveDisplayedImage(prog, true);
    EXPECT_EQ(ui.SaveDialogFolder, prog.ProgDir);
    EXPECT_EQ(ui.SaveDialogName, "Cforce Default.bmp");
    EXPECT_FALSE(folder.Exists("Cforce Default.bmp"));
    // A confirmed dialog writes where it says; F2 asks too.
    ui.SaveDialogAnswer = folder.PathOf("chosen.bmp");
    HandleKey(prog, SpecialKeyBase + 0x71);
    EXPECT_TRUE(folder.Exists("chosen.bmp"));
}

}  // namespace
}  // namespace zelko
