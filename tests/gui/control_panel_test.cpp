// The control panel window under the offscreen platform: the header at its
// scaled base positions, tabs showing their own controls, and edits reaching
// the panel model through the change handlers.
#include "gui/control_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "app/startup.h"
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
        {&p.EditBoxName, {48, 8, 244, 21}},          {&p.EditBoxPixelWidth, {150, 31, 80, 21}},
        {&p.EditBoxTotalConductorPixels, {315, 31, 41, 21}}, {&p.EditBoxFrequency, {200, 56, 60, 21}},
        {&p.CheckBoxRestrict, {8, 30, 129, 17}},     {&p.CheckBoxVoZero, {120, 62, 57, 17}},
        {&p.ButtonCloseWindow, {490, 5, 112, 22}},   {&p.ButtonStop, {490, 30, 55, 22}},
        {&p.ButtonResume, {547, 30, 55, 22}},
    };
    for (double scale : {1.0, 1.8}) {
        prog.PanelScale = scale;
        panel.Layout();
        auto s = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
        for (const Row& r : rows) {
            const QRect expected(s(r.Base.x()), s(r.Base.y()), s(r.Base.width()), s(r.Base.height()));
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

}  // namespace
}  // namespace zelko
