// The control panel window under the offscreen platform: the header at its
// scaled base positions, tabs showing their own controls, and edits reaching
// the panel model through the change handlers.
#include "gui/control_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/solve_commands.h"
#include "app/startup.h"
#include "app/timer.h"
#include "common/temp_folder.h"
#include "core/ui_helpers.h"
#include "gui/main_window.h"
#include "gui/qt_ui.h"
#include "qt_app.h"

namespace zelko {
namespace {

class ControlPanelTest : public ::testing::Test {
protected:
    ControlPanelTest() {
        ui.Attach(&window, &panel);
        StartOptions start = ProcessStartOptions();
        start.ProgDir = folder.Dir();
        StartProgram(prog, start);
        panel.show();
        panel.Mirror();
    }

    QRect At(const void* control) const { return panel.WidgetOf(control)->geometry(); }

    QApplication& app = test::App();
    test::TempFolder folder;
    QtUi ui;
    Program prog{ui};
    MainWindow window{prog};
    ControlPanel panel{prog};
};

TEST_F(ControlPanelTest, HeaderControlsSitAtTheirScaledBasePositions) {
    PanelModel& p = prog.Panel;
    struct Row {
        const void* Control;
        QRect Base;
    } rows[] = {
        {&p.EditBoxName, {48, 8, 244, 21}},
        {&p.EditBoxPixelWidth, {150, 31, 80, 21}},
        {&p.EditBoxTotalConductorPixels, {315, 31, 41, 21}},
        {&p.EditBoxFrequency, {200, 56, 60, 21}},
        {&p.CheckBoxRestrict, {8, 30, 129, 17}},
        {&p.CheckBoxVoZero, {120, 62, 57, 17}},
        {&p.ButtonCloseWindow, {490, 5, 112, 22}},
        {&p.ButtonStop, {490, 30, 55, 22}},
        {&p.ButtonResume, {547, 30, 55, 22}},
    };
    for (double scale : {1.0, 1.8}) {
        prog.PanelScale = scale;
        panel.Layout();
        auto s = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
        for (const Row& r : rows) {
            const QRect expected(s(r.Base.x()), s(r.Base.y()), s(r.Base.width()),
                                 s(r.Base.height()));
            EXPECT_EQ(At(r.Control), expected) << "scale " << scale << " base x " << r.Base.x();
        }
        EXPECT_EQ(panel.width(), s(621));
        EXPECT_EQ(panel.height(), s(212));
    }
}

TEST_F(ControlPanelTest, ATabShowsOnlyItsOwnControls) {
    PanelModel& p = prog.Panel;
    ShowPanel(prog, TabCoaxial);
    EXPECT_TRUE(panel.WidgetOf(&p.EditBoxShieldInnerDia)->isVisible());
    EXPECT_FALSE(panel.WidgetOf(&p.EditBoxWireSeparation)->isVisible());
    EXPECT_TRUE(panel.WidgetOf(&p.EditBoxName)->isVisible());
    ShowPanel(prog, TabRoundTwinlead);
    EXPECT_FALSE(panel.WidgetOf(&p.EditBoxShieldInnerDia)->isVisible());
    EXPECT_TRUE(panel.WidgetOf(&p.EditBoxWireSeparation)->isVisible());
}

TEST_F(ControlPanelTest, EditsReachTheModelAndTheModelReachesTheWidgets) {
    PanelModel& p = prog.Panel;
    auto* separation = static_cast<QLineEdit*>(panel.WidgetOf(&p.EditBoxWireSeparation));
    separation->selectAll();
    QTest::keyClicks(separation, "0.3");
    EXPECT_EQ(p.EditBoxWireSeparation.Text, "0.3");
    // Enter ends the edit: the box loses the focus and the map is stale.
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    separation->setFocus();
    ASSERT_TRUE(separation->hasFocus());
    prog.Flags.RebuildPending = false;
    QTest::keyClick(separation, Qt::Key_Return);
    EXPECT_FALSE(separation->hasFocus());
    EXPECT_TRUE(prog.Flags.RebuildPending);
    auto* plane = static_cast<QCheckBox*>(panel.WidgetOf(&p.CheckBoxAddTopPlane));
    QTest::mouseClick(plane, Qt::LeftButton, {}, QPoint(5, plane->height() / 2));
    EXPECT_TRUE(p.CheckBoxAddTopPlane.Checked);
    EXPECT_TRUE(prog.Flags.RebuildPending);
    // A script's change shows in the widget at the next mirror.
    p.EditBoxName.Text = "Scripted";
    ui.PanelChanged();
    EXPECT_EQ(static_cast<QLineEdit*>(panel.WidgetOf(&p.EditBoxName))->text(), "Scripted");
    // F5 typed in an edit box reaches the key handler: the L and Rs solve runs.
    prog.Flags.RebuildPending = false;
    p.EditBoxWireSeparation.Text = "0.2";
    p.CheckBoxAddTopPlane.Checked = false;
    QTest::keyClick(separation, Qt::Key_F5);
    EXPECT_GT(prog.Results.InductanceL, 0);
}

// The "Show all standard colors" box, clicked on the materials tab, shows
// the colour table's swatches at once, from its first entry.
TEST_F(ControlPanelTest, ShowAllStandardColorsRepaintsTheMaterialsTab) {
    PanelModel& p = prog.Panel;
    ShowPanel(prog, TabMaterials);
    prog.Materials.Selected = 3;
    auto* box = static_cast<QCheckBox*>(panel.WidgetOf(&p.CheckBoxShowStandardColors));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    EXPECT_TRUE(p.CheckBoxShowStandardColors.Checked);
    EXPECT_EQ(prog.Materials.Selected, 0);
    EXPECT_EQ(prog.Materials.Swatches.Rects.size(),
              static_cast<std::size_t>(prog.StdTable.StdCount) + 1);
    EXPECT_EQ(p.Label10.Text, prog.StdTable.StdName[0]);
}

// A length typed with a unit no length takes is refused when the box is
// left: one box names the quantity and the unit, and the edit goes back to
// what it held before the typing.
TEST_F(ControlPanelTest, ALengthWithAnUnknownUnitIsRefusedWhenTheBoxIsLeft) {
    PanelModel& p = prog.Panel;
    auto* separation = static_cast<QLineEdit*>(panel.WidgetOf(&p.EditBoxWireSeparation));
    const std::string before = p.EditBoxWireSeparation.Text;
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    separation->setFocus();
    separation->selectAll();
    QTest::keyClicks(separation, "3 furlong");
    EXPECT_EQ(p.EditBoxWireSeparation.Text, "3 furlong");
    // The refusal's box is modal: a timer reads and closes every one shown.
    QStringList shown;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start();
    prog.Flags.RebuildPending = false;
    QTest::keyClick(separation, Qt::Key_Return);
    QTest::qWait(50);
    closer.stop();
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].startsWith("The wire separation \"3 furlong\" ends in \"furlong\""))
        << shown[0].toStdString();
    EXPECT_EQ(p.EditBoxWireSeparation.Text, before);
    EXPECT_EQ(separation->text().toStdString(), before);
}

// Home and End step the scale with switch 9 on; without it they are unknown
// keys and change nothing.
TEST_F(ControlPanelTest, HomeAndEndStepTheScaleForADeveloper) {
    QTest::keyClick(&panel, Qt::Key_Home);
    EXPECT_EQ(prog.PanelScale, 1.0);
    QTest::keyClicks(&panel, "*9");
    QTest::keyClick(&panel, Qt::Key_Home);
    EXPECT_EQ(prog.PanelScale, 1.3);
    EXPECT_EQ(panel.height(), 276);  // 212 x 1.3
    for (int i = 0; i < 3; ++i) QTest::keyClick(&panel, Qt::Key_End);
    EXPECT_EQ(prog.PanelScale, 0.6);
    QTest::keyClick(&panel, Qt::Key_End);  // the smallest step stays
    EXPECT_EQ(prog.PanelScale, 0.6);
    EXPECT_EQ(At(&prog.Panel.ButtonStop), QRect(294, 18, 33, 13));
}

// Stop ends a C and Gp relaxation between cycles with its figures so far;
// Resume continues from there (the cycle count goes on) as an unending run
// until stopped again.
TEST_F(ControlPanelTest, StopEndsACGpSolveAndResumeContinuesIt) {
    prog.Flags.StartupScriptChecked = true;
    TimerTick(prog);  // builds the default twinlead
    auto* stop = static_cast<QPushButton*>(panel.WidgetOf(&prog.Panel.ButtonStop));
    auto* resume = static_cast<QPushButton*>(panel.WidgetOf(&prog.Panel.ButtonResume));
    std::uint32_t stopAt = 3, fewestSeen = UINT32_MAX;
    QTimer watch;  // runs inside the solve, which keeps processing events
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!prog.Flags.SolveInProgress) return;
        fewestSeen = std::min(fewestSeen, prog.Estatic.CycleCount);
        if (prog.Estatic.CycleCount >= stopAt && stop->isEnabled()) stop->click();
    });
    watch.start();

    SolveForCGp(prog);
    const std::uint32_t stoppedAfter = prog.Estatic.CycleCount;
    EXPECT_GE(stoppedAfter, 3u);
    EXPECT_LT(stoppedAfter, 20u);  // stopped long before it could converge
    EXPECT_FALSE(prog.Flags.SolveInProgress);
    EXPECT_GT(prog.Results.CValue, 0);
    ASSERT_TRUE(resume->isEnabled());

    fewestSeen = UINT32_MAX;
    stopAt = stoppedAfter + 5;
    resume->click();
    TimerTick(prog);
    TimerTick(prog);                      // the second tick runs the resumed relaxation
    EXPECT_GE(fewestSeen, stoppedAfter);  // it went on, it did not start again
    EXPECT_GE(prog.Estatic.CycleCount, stopAt);
    EXPECT_TRUE(prog.Panel.CheckBoxUnending.Checked);
    EXPECT_FALSE(prog.Flags.SolveInProgress);
    EXPECT_GT(prog.Results.CValue, 0);
}

}  // namespace
}  // namespace zelko
