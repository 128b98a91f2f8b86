// The L and Rs solve as the solve commands run it: what a solved, refused and
// stopped run leave in the results, the boxes, the status line and the flags.
#include "app/lrs_entry.h"

#include <gtest/gtest.h>

#include <utility>

#include "app/rebuild.h"
#include "app/solve_commands.h"
#include "common/program_fixture.h"
#include "core/panel_values.h"
#include "map/map_analysis.h"

namespace zelko {
namespace {

// The fixture is both the test and the program fixture, so prog and ui are plain members. Each
// test starts from a 150-pixel default map with a rebuild pending and 8 GiB of free memory
// reported.
class LrsEntryTest : public ::testing::Test, public test::ProgramFixture {
protected:
    void SetUp() override {
        prog.Panel.EditBoxTotalConductorPixels.Text = "150";
        ReadAllPanelValues(prog);
        prog.Flags.RebuildPending = true;
        ui.FreeMemory = 8ull << 30;
    }

    // The default round twinlead, built and analysed as before every solve.
    void Prepare() {
        // A true return from RebuildIfPending ends the test before any solve is tried.
        ASSERT_FALSE(RebuildIfPending(prog));
        AnalyseMap(prog);
        ASSERT_FALSE(prog.Flags.StopRequested);
        // Regions are unmarked and the status and summary records emptied, so what each test
        // checks comes only from the solve.
        UnmarkRegions(prog.Map);
        ui.StatusLines.clear();
        ui.Summaries.clear();
    }

    // These sentinel results are ones a solve would not produce by chance. The refused cases check
    // that they survive, and the solved case checks that InductanceL moved off 1.5e-6.
    void KeepEarlierResults() {
        prog.Results.InductanceL = 1.5e-6;
        prog.Results.ResistanceRs = 0.25;
        prog.Results.LrsSeconds = 7;
    }

    void ExpectEarlierResultsKept() const {
        EXPECT_EQ(prog.Results.InductanceL, 1.5e-6);
        EXPECT_EQ(prog.Results.ResistanceRs, 0.25);
        EXPECT_EQ(prog.Results.LrsSeconds, 7);
    }
};

TEST_F(LrsEntryTest, SolvedRunWritesTheResultsShowsThemAndSaysDone) {
    Prepare();
    KeepEarlierResults();
    SolveLRs(prog);
    EXPECT_TRUE(prog.Flags.SolveSucceeded);
    EXPECT_FALSE(prog.Flags.StopRequested);
    EXPECT_TRUE(ui.Boxes.empty());
    EXPECT_GT(prog.Results.InductanceL, 0.0);
    EXPECT_NE(prog.Results.InductanceL, 1.5e-6);
    EXPECT_GT(prog.Results.ResistanceRs, 0.0);
    EXPECT_EQ(prog.Panel.TabIndex, TabResults);
    ASSERT_EQ(ui.Summaries.size(), 1u);
    EXPECT_EQ(ui.Summaries[0].rfind("L= ", 0), 0u) << ui.Summaries[0];
    EXPECT_EQ(ui.LastStatus(), "done");
}

// Every way out without a result: the box (if any), StopRequested so the
// command stops too, an empty status line, and the last results kept.
TEST_F(LrsEntryTest, RefusedAndStoppedRunsLeaveThroughTheAbortExit) {
    // Each case spoils one input after Prepare, so the map is built and only the solve itself
    // meets the problem.
    struct Case {
        const char* name;
        void (*spoil)(LrsEntryTest&);
        const char* box;  // nullptr: no box
    };
    const Case cases[] = {
        {"no pixel width", [](LrsEntryTest& t) { t.prog.Panel.EditBoxPixelWidth.Text.clear(); },
         "Pixel width not supplied"},
        {"no memory", [](LrsEntryTest& t) { t.ui.FreeMemory = 1000; }, "Memory request denied"},
        {"stopped", [](LrsEntryTest& t) { t.prog.Flags.StopRequested = true; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state an earlier case left behind is reset here: the pending rebuild, the memory
        // figure, the boxes and the success flag. StopRequested is cleared at the end of the loop
        // for the same reason.
        prog.Flags.RebuildPending = true;
        ui.FreeMemory = 8ull << 30;
        ui.Boxes.clear();
        prog.Flags.SolveSucceeded = false;
        Prepare();
        KeepEarlierResults();
        c.spoil(*this);
        // The memory case reports 1000 bytes free, which is too little for the solve's request.
        // The stopped case enters with StopRequested already set and gets no box.
        SolveLRs(prog);
        if (c.box) {
            ASSERT_EQ(ui.Boxes.size(), 1u);
            EXPECT_EQ(ui.Boxes[0].Text, c.box);
            EXPECT_EQ(ui.Boxes[0].Caption, "Solving for L and Rs");
        } else {
            EXPECT_TRUE(ui.Boxes.empty());
        }
        EXPECT_TRUE(prog.Flags.StopRequested);
        EXPECT_FALSE(prog.Flags.SolveSucceeded);
        // On every abort the status line is left empty rather than set to "done".
        EXPECT_EQ(ui.LastStatus(), "");
        EXPECT_TRUE(ui.Summaries.empty());
        ExpectEarlierResultsKept();
        prog.Flags.StopRequested = false;
    }
}

TEST_F(LrsEntryTest, OptionsComeFromThePanel) {
    // The thread count comes from UpDown1's position. Omega and the free memory figure are passed
    // through as stored.
    prog.Panel.UpDown1.Position = 3;
    prog.Panel.EditBoxPixelWidth.Text.clear();
    prog.Omega = 1234.0;
    ui.FreeMemory = 4242;
    const LrsOptions options = LrsOptionsFromPanel(prog);
    EXPECT_EQ(options.Threads, 3);
    EXPECT_FALSE(options.PixelWidthGiven);
    EXPECT_EQ(options.Omega, 1234.0);
    EXPECT_EQ(options.AvailableMemory, 4242u);
}

// Each developer switch of the resistance model turns on its own choice and
// no other.
TEST_F(LrsEntryTest, EachSwitchTurnsOnItsOwnModelChoice) {
    // Each switch is paired with the model field it must set. AlternativeModels sets
    // LayerResistances, a field with a different name.
    const std::pair<Switch, bool ResistanceModelChoices::*> named[] = {
        {Switch::DcResistance, &ResistanceModelChoices::DcResistance},
        {Switch::AllLetterC, &ResistanceModelChoices::AllLetterC},
        {Switch::NoSkinCorrection, &ResistanceModelChoices::NoSkinCorrection},
        {Switch::CalibCorrection, &ResistanceModelChoices::CalibCorrection},
        {Switch::CalibDepth, &ResistanceModelChoices::CalibDepth},
        {Switch::AlternativeModels, &ResistanceModelChoices::LayerResistances},
        {Switch::SurfaceLayerOnly, &ResistanceModelChoices::SurfaceLayerOnly},
    };
    // For every switch, all switches are reset, that one is turned on, and every paired field is
    // checked. Only its own field may be true, so a switch that sets two fields or none fails.
    for (auto [on, choice] : named) {
        SCOPED_TRACE(SwitchNumber(on));
        prog.Switches = OptionSwitches{};
        prog.Switches.Set(on, true);
        const ResistanceModelChoices model = LrsOptionsFromPanel(prog).Model;
        for (auto [s, c] : named) EXPECT_EQ(model.*c, s == on) << SwitchNumber(s);
    }
}

}  // namespace
}  // namespace zelko
