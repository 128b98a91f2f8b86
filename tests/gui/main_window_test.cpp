// The main window under the offscreen platform: its menus, the keys typed
// into it, and a full solve that ends with results and a field picture.
#include "gui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <iostream>

#include "app/startup.h"
#include "app/timer.h"
#include "common/temp_folder.h"
#include "gui/qt_ui.h"
#include "qt_app.h"
#include "platform/qt_image_codec.h"
#include "script/key_handler.h"

namespace zelko {
namespace {

using test::App;

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        prog.Codec = &codec;
        ui.Attach(&window);
        StartOptions start = ProcessStartOptions();
        start.ProgDir = folder.Dir();
        StartProgram(prog, start);
        prog.Flags.StartupScriptChecked = true;  // no start-up script in tests
        window.resize(900, 600);
        window.show();
        QApplication::processEvents();
        TimerTick(prog);  // builds the default twinlead
    }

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

TEST_F(MainWindowTest, MenusHoldTheCommandsWithTheirKeys) {
    struct Row {
        const char* Menu;
        const char* Caption;
        QKeySequence Shortcut;
    } rows[] = {
        {"File", "Open...", {}},
        {"File", "Save displayed bitmap as...", QKeySequence(Qt::Key_F2)},
        {"File", "Run script", QKeySequence(Qt::Key_F8)},
        {"Solve", "Solve fully", QKeySequence(Qt::Key_F4)},
        {"Solve", "Solve for L and Rs", QKeySequence(Qt::Key_F5)},
        {"Solve", "Solve for C and Gp", QKeySequence(Qt::Key_F6)},
        {"Fields", "E field lines", {}},
        {"Zoom", "800 %", {}},
    };
    for (const Row& r : rows) {
        QAction* a = Action(r.Menu, r.Caption);
        ASSERT_NE(a, nullptr) << r.Menu << " / " << r.Caption;
        EXPECT_EQ(a->shortcut(), r.Shortcut) << r.Caption;
    }
}

TEST_F(MainWindowTest, TypedKeysReachTheKeyHandler) {
    EXPECT_FALSE(prog.Switches[Switch::CalibCorrection]);
    QTest::keyClicks(&window, "*9#3");
    EXPECT_TRUE(prog.Switches[Switch::DeveloperMode]);
    EXPECT_TRUE(prog.Switches[Switch::CalibCorrection]);
    EXPECT_EQ(prog.Panel.Label37.Text, "9,33");
    // Special keys arrive as the handler's codes.
    EXPECT_EQ(KeyCodeOf(Qt::Key_F5, {}), SpecialKeyBase + 116);
    EXPECT_EQ(KeyCodeOf(Qt::Key_PageUp, {}), SpecialKeyBase + 33);
    EXPECT_EQ(KeyCodeOf(Qt::Key_Shift, {}), 0);
}

TEST_F(MainWindowTest, SolveFullyEndsWithResultsAndAFieldPicture) {
    ui.ResetEventGaps();
    Action("Solve", "Solve fully")->trigger();
    // Reported, not asserted: the machines are shared.
    RecordProperty("LongestEventGapMs", static_cast<int>(ui.LongestEventGap() * 1000));
    std::cout << "longest gap between processed events: " << ui.LongestEventGap() * 1000 << " ms\n";
    EXPECT_GT(prog.Results.InductanceL, 0);
    EXPECT_GT(prog.Results.CValue, 0);
    const QImage picture = window.View().Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), window.View().width());
    // Equipotentials on the black background: white major lines and the
    // pale-green 0 V line are in the picture.
    bool white = false, paleGreen = false;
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
