// The main window under the offscreen platform: its menus, the keys typed
// into it, and a full solve that ends with results and a field picture.
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QTest>
#include <iostream>

#include "app/example_maps.h"
#include "app/startup.h"
#include "app/timer.h"
#include "common/temp_folder.h"
#include "core/program_folder.h"
#include "gui/qt_ui.h"
#include "platform/qt_image_codec.h"
#include "qt_app.h"
#include "script/key_handler.h"

namespace zelko {
namespace {

using test::App;

// Each test gets a fresh program whose main window is shown at 900 by 600 with the default
// twinlead already built. The members are built in declaration order, so the application exists
// before any widget and the program before the window that takes it.
class MainWindowTest : public ::testing::Test {
protected:
    // The codec and the window are in place before StartProgram runs. The start-up script flag is
    // set before the first TimerTick, so that tick goes straight to building the map.
    MainWindowTest() {
        prog.Codec = &codec;
        ui.Attach(&window);
        StartOptions start = ProcessStartOptions();
        start.ProgDir = folder.Dir();
        StartProgram(prog, start);
        prog.Flags.StartupScriptChecked = true;  // no start-up script in tests
        window.resize(900, 600);
        window.show();
        // Lets the show and the resize be handled before the first tick draws into the window.
        QApplication::processEvents();
        TimerTick(prog);  // builds the default twinlead
    }

    // Top-level menus are matched with their '&' marks stripped, so "&File" answers to "File".
    // Item captions are compared exactly, '&' and padding included, so "E&xit" must be asked for
    // as written. Returns nullptr when either the menu or the item is absent.
    QAction* Action(const QString& menu, const QString& caption) {
        for (QAction* top : window.menuBar()->actions()) {
            if (top->text().remove('&') != menu) continue;
            for (QAction* a : top->menu()->actions())
                if (a->text() == caption) return a;
        }
        return nullptr;
    }

    QApplication& app = App();  // before any widget
    test::TempFolder folder;
    QtImageCodec codec;
    QtUi ui;
    Program prog{ui};
    MainWindow window{prog};
};

// Each row only requires that its caption exists. The captions carry their padding and shortcut
// text, so changing the spacing before "F4" fails this test as surely as removing the command.
TEST_F(MainWindowTest, MenusHoldEveryCommandWithItsCaption) {
    const std::pair<const char*, const char*> rows[] = {
        {"File", "Open..."},
        {"File", "New twinlead"},
        {"File", "New square twinlead"},
        {"File", "New coaxial"},
        {"File", "Save displayed bitmap as...      F2"},
        {"File", "Run script                                   F8"},
        {"File", "Control panel"},
        {"File", "E&xit"},
        {"Fields", "no fields"},
        {"Fields", "V field"},
        {"Fields", "E field"},
        {"Fields", "D field   \u03b5E                &D"},
        {"Fields", "Loss       \u03b5Etan\u03b4        &T"},
        {"Fields", "V field lines"},
        {"Fields", "E and V field lines"},
        {"Fields", "E field lines"},
        {"Fields", "plot currents"},
        {"Fields", "high intensity"},
        {"Zoom", "25 %"},
        {"Zoom", "800 %"},
        {"Rescale", "50 %"},
        {"Rescale", "300 %"},
        {"Solve", "Solve fully                  F4"},
        {"Solve", "Solve for L and Rs     F5"},
        {"Solve", "Solve for C and Gp    F6"},
        {"Help", "Users manual (show web page)    F1"},
        {"Help", "About"},
    };
    for (const auto& [menu, caption] : rows)
        EXPECT_NE(Action(menu, QString::fromUtf8(caption)), nullptr) << menu << " / " << caption;
}

// The caption names the structure or the map file; the Rescale menu is for
// user maps only; the check marks follow keys as well as menu choices.
TEST_F(MainWindowTest, CaptionRescaleMenuAndChecksFollowTheProgram) {
    // The action's parent widget is the Rescale menu itself, so its enabled state is the menu's.
    auto rescaleMenu = [&] { return Action("Rescale", "100 %")->parentWidget(); };
    auto checked = [&](const char* menu, const char* caption) {
        window.Mirror();  // as opening the menu does
        return Action(menu, QString::fromUtf8(caption))->isChecked();
    };
    EXPECT_EQ(window.windowTitle(), "zelko  -  Twinlead");
    EXPECT_FALSE(rescaleMenu()->isEnabled());
    EXPECT_TRUE(checked("Fields", "V field lines"));
    EXPECT_TRUE(checked("Fields", "plot currents"));
    EXPECT_FALSE(checked("Fields", "high intensity"));
    EXPECT_TRUE(checked("Zoom", "100 %"));

    // These three keys are expected to switch to the E field (which clears the V field lines),
    // turn on high intensity and step the zoom from 100 % to 200 %.
    QTest::keyClicks(&window, "eh+");
    EXPECT_TRUE(checked("Fields", "E field"));
    EXPECT_FALSE(checked("Fields", "V field lines"));
    EXPECT_TRUE(checked("Fields", "high intensity"));
    EXPECT_TRUE(checked("Zoom", "200 %"));

    Action("File", "New coaxial")->trigger();
    EXPECT_EQ(window.windowTitle(), "zelko  -  Coaxial");
    EXPECT_EQ(prog.Panel.TabIndex, TabCoaxial);
    EXPECT_TRUE(prog.Flags.RebuildPending);

    // Points the example folder at the one beside the built binary, so that "*9*a" (switch 9
    // first, then a) can load the multi-dielectric user map named in the title.
    prog.ExampleDir = ExampleFolderFor(FolderOf(ZELKO_BIN));
    QTest::keyClicks(&window, "*9*a");
    EXPECT_TRUE(window.windowTitle().startsWith("zelko  -  Usermap multi-dielectric ("));
    EXPECT_TRUE(rescaleMenu()->isEnabled());
    EXPECT_TRUE(checked("Rescale", "100 %"));

    Action("File", "New square twinlead")->trigger();
    EXPECT_EQ(window.windowTitle(), "zelko  -  Square twinlead");
    EXPECT_FALSE(rescaleMenu()->isEnabled());
}

TEST_F(MainWindowTest, TypedKeysReachTheKeyHandler) {
    EXPECT_FALSE(prog.Switches[Switch::CalibCorrection]);
    // Switch 9 turns on developer mode, and the #3 that follows is only taken with it on.
    QTest::keyClicks(&window, "*9#3");
    EXPECT_TRUE(prog.Switches[Switch::DeveloperMode]);
    EXPECT_TRUE(prog.Switches[Switch::CalibCorrection]);
    EXPECT_EQ(prog.Panel.Label37.Text, "9,33");
    // Every key event keeps the shift state for the program-error boxes.
    QKeyEvent altHeld(QEvent::KeyPress, Qt::Key_F12, Qt::AltModifier);
    QApplication::sendEvent(&window, &altHeld);
    EXPECT_EQ(prog.Flags.PanelShiftState, AltBit);
    QTest::keyClick(&window, Qt::Key_Enter);
    EXPECT_EQ(prog.Flags.PanelShiftState, 0);
    // Special keys arrive as the handler's codes.
    EXPECT_EQ(KeyCodeOf(Qt::Key_F5, {}), SpecialKeyBase + 116);
    EXPECT_EQ(KeyCodeOf(Qt::Key_PageUp, {}), SpecialKeyBase + 33);
    // A modifier pressed alone gives no code, so it reaches the handler as nothing.
    EXPECT_EQ(KeyCodeOf(Qt::Key_Shift, {}), 0);
}

TEST_F(MainWindowTest, SolveFullyEndsWithResultsAndAFieldPicture) {
    // Clears the recorded gaps, so the longest gap reported below covers only this solve.
    ui.ResetEventGaps();
    Action("Solve", "Solve fully                  F4")->trigger();
    // Reported, not asserted: the machines are shared.
    RecordProperty("LongestEventGapMs", static_cast<int>(ui.LongestEventGap() * 1000));
    std::cout << "longest gap between processed events: " << ui.LongestEventGap() * 1000 << " ms\n";
    EXPECT_GT(prog.Results.InductanceL, 0);
    EXPECT_GT(prog.Results.CValue, 0);
    const QImage picture = window.View().Picture();
    ASSERT_FALSE(picture.isNull());
    // The picture is drawn at the view's own width, not at the map's.
    EXPECT_EQ(picture.width(), window.View().width());
    // Equipotentials on the black background: white major lines and the
    // pale-green 0 V line are in the picture.
    bool white = false, paleGreen = false;
    // Every pixel is scanned for an exact colour match; one white pixel and one pale-green pixel
    // anywhere pass the test.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            white = white || c == qRgb(255, 255, 255);
            paleGreen = paleGreen || c == qRgb(0xB0, 0xFF, 0xB0);
        }
    EXPECT_TRUE(white);
    EXPECT_TRUE(paleGreen);
}

}  // namespace
}  // namespace zelko
