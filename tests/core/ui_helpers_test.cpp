/*
 * Tests the status, stage-label, error-box, panel and thread/switch helpers of Core against a
 * RecordingUi, which records status texts, pauses, message boxes and panel shows and supplies
 * queued box answers and a shift state. Each test calls helpers on a fresh fixture, then checks
 * both what reached the recording UI and the Core fields the helpers left behind.
 */
#include "core/ui_helpers.h"

#include <gtest/gtest.h>

#include "common/recording_ui.h"

namespace zelko {
namespace {

struct UiHelpersTest : ::testing::Test {
    test::RecordingUi ui;
    // Declared after ui on purpose: members initialise in declaration order, and core is built
    // around a reference to ui.
    Core core{ui};
};

TEST_F(UiHelpersTest, StatusIsKeptAndNumberedStepsPauseOnlyThroughTheUi) {
    ShowStatus(core, "Building map");
    EXPECT_EQ(ui.LastStatus(), "Building map");
    EXPECT_EQ(core.Status.LastStatus, "Building map");

    core.Status.NumberedStep = 1;
    // Starting from step 1, the two calls number their texts 1 and 2 and leave the counter one
    // past the last shown. Each adds a 300 pause recorded by the UI.
    ShowNumberedStatus(core, "Indexing");
    ShowNumberedStatus(core, "Regions");
    EXPECT_EQ(ui.LastStatus(), "2. Regions");
    EXPECT_EQ(core.Status.NumberedStep, 3);
    EXPECT_EQ(ui.Pauses, (std::vector<int>{300, 300}));
}

TEST_F(UiHelpersTest, StageLabelsKeep32CharactersAndDrawStageNeedsSwitch9) {
    ShowStage(core, std::string(40, 'a'));
    // The 40-character stage text is cut to its first 32 characters.
    EXPECT_EQ(core.Panel.Label17.Text, std::string(32, 'a'));

    ShowDrawStage(core, "fill");
    // With option switch 9 off, the draw stage is dropped and the label stays empty.
    EXPECT_EQ(core.Panel.Label18.Text, "");
    SetOptionSwitch(core, 9, true);
    ShowDrawStage(core, "fill");
    EXPECT_EQ(core.Panel.Label18.Text, "fill");

    core.Panel.Label36.Text = "s";
    core.Panel.Label39.Text = "t";
    core.Panel.Label40.Text = "f";
    ClearStageLabels(core);
    for (const TextLabel* label :
         {&core.Panel.Label36, &core.Panel.Label39, &core.Panel.Label40, &core.Panel.Label17})
        EXPECT_EQ(label->Text, "");
    // Label18 is not among the labels ClearStageLabels empties.
    EXPECT_EQ(core.Panel.Label18.Text, "fill");
}

TEST_F(UiHelpersTest, ProgramErrorCancelStopsAndAltSilencesTheFollowingOnes) {
    // The queued Cancel answer is what sets StopRequested.
    ui.BoxAnswers = {MsgResult::Cancel};
    ProgramError(core, 17);
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_EQ(ui.Boxes[0].Text,
              "Program error 17. (Zelko has detected a situation that should be impossible.)");
    EXPECT_EQ(ui.Boxes[0].Caption, "zelko stop");
    EXPECT_EQ(ui.Boxes[0].Buttons, MsgButtons::OkCancel);
    EXPECT_TRUE(core.Flags.StopRequested);

    // Dismissed with Alt held: later boxes stay silent until a key event clears Alt.
    ui.ShiftState = AltBit;
    ProgramErrorAt(core, 5, 3, 4, 100, 200);
    // The caption adds the two offsets to the point: 100 + 3 = 103 and 200 + 4 = 204, followed by
    // the offsets themselves.
    EXPECT_EQ(ui.Boxes.back().Caption, "Usermap 103,204  (3,4)");
    EXPECT_EQ(core.Status.ErrorCaption, "zelko stop");
    ProgramError(core, 6);
    EXPECT_EQ(ui.Boxes.size(), 2u);
    // Clearing the panel's shift state lets the next error show a box again.
    core.Flags.PanelShiftState = 0;
    ProgramError(core, 7);
    EXPECT_EQ(ui.Boxes.size(), 3u);
}

TEST_F(UiHelpersTest, ShowPanelEnablesThePixelTotalOnlyOnTheBuilderTabs) {
    struct Case {
        int Tab;
        bool Enabled;
    };
    for (Case c : {Case{TabRoundTwinlead, true}, Case{TabCoaxial, true}, Case{TabPcbLine, true},
                   Case{TabMaterials, false}}) {
        ShowPanel(core, c.Tab);
        EXPECT_EQ(core.Panel.TabIndex, c.Tab);
        EXPECT_EQ(core.Panel.EditBoxTotalConductorPixels.Enabled, c.Enabled) << c.Tab;
        EXPECT_EQ(core.Panel.Label5.Enabled, c.Enabled) << c.Tab;
    }
    // The results tab and -1 leave the box alone.
    ShowPanel(core, TabResults);
    ShowPanel(core, -1);
    EXPECT_FALSE(core.Panel.EditBoxTotalConductorPixels.Enabled);
    EXPECT_EQ(core.Panel.TabIndex, TabResults);
    // Four loop calls plus the two above make six, so every call counts as a show, the -1
    // included.
    EXPECT_EQ(ui.PanelShows, 6);
}

TEST_F(UiHelpersTest, ThreadAndSwitchLabels) {
    ShowThreadCount(core, 1);
    EXPECT_EQ(core.Panel.Label43.Text, " - 1 thread");
    ShowThreadCount(core, 2);
    EXPECT_EQ(core.Panel.Label43.Text, " - 2 threads");

    EXPECT_EQ(core.Panel.Label37.Text, "");
    SetOptionSwitch(core, 24, true);
    SetOptionSwitch(core, 3, true);
    SetOptionSwitch(core, 49, true);
    // Switches are listed in ascending order, comma-separated, whatever order they were set in.
    EXPECT_EQ(core.Panel.Label37.Text, "3,24,49");
    SetOptionSwitch(core, 24, false);
    EXPECT_EQ(core.Panel.Label37.Text, "3,49");
}

}  // namespace
}  // namespace zelko
