// The C and Gp solve as the solve commands run it: what converged, stopped,
// refused and failed runs leave in the results, the panel, the boxes, the
// status line and the flags, and how a run is resumed.
#include "app/cgp_entry.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "app/convergence_view.h"
#include "app/panel_cgp_hook.h"
#include "app/rebuild.h"
#include "app/solve_commands.h"
#include "app/startup.h"
#include "common/program_fixture.h"
#include "common/temp_folder.h"
#include "core/panel_values.h"
#include "map/builder_primitives.h"
#include "map/map_analysis.h"
#include "platform/qt_image_codec.h"
#include "support/number_text.h"

namespace zelko {
namespace {

constexpr std::uint32_t Red = 0x0000FF;   // +1 V copper
constexpr std::uint32_t Blue = 0xFF0000;  // -1 V copper
constexpr std::uint32_t Black = 0;        // vacuum

class CgpEntryTest : public ::testing::Test, public test::ProgramFixture {
protected:
    int redraws = 0;
    std::uint32_t stopAtCycle = 0;  // Stop is pressed at the first redraw from this cycle on

    void SetUp() override {
        prog.Panel.EditBoxTotalConductorPixels.Text = "150";
        ReadAllPanelValues(prog);
        prog.Flags.RebuildPending = true;
        // Each redraw takes a second on the program's clock, and may press Stop.
        prog.RefreshDisplay = [this] {
            ++redraws;
            clock += 1;
            if (stopAtCycle > 0 && prog.Estatic.CycleCount >= stopAtCycle)
                prog.Flags.StopRequested = true;
        };
    }

    // The default round twinlead, built and analysed as before every solve.
    void Prepare() {
        ASSERT_FALSE(RebuildIfPending(prog));
        AnalyseMap(prog);
        ASSERT_FALSE(prog.Flags.StopRequested);
        Forget();
    }

    // Two wires 3300 pixels apart: a core too wide for the solve.
    void PrepareWideMap() {
        MapGrid& map = prog.Map;
        map.PalCount = 0;
        ResetMap(map, prog.StdTable, false);
        ASSERT_TRUE(AllocateMap(map, 3310, 12));
        Painter paint(map, prog.StdTable);
        paint.Use(Black);
        paint.FillBox(0, 0, 3310, 12);
        paint.Use(Red);
        paint.FillDisc(4, 6, 2.3);
        paint.Use(Blue);
        paint.FillDisc(3306, 6, 2.3);
        BuildMaterials(map, prog.StdTable, false);
        map.SavedColor = map.MapColor;
        AnalyseMap(prog);
        ASSERT_FALSE(prog.Flags.StopRequested);
        Forget();
    }

    void Forget() {
        ui.StatusLines.clear();
        ui.Summaries.clear();
        ui.Boxes.clear();
        redraws = 0;
    }

    void KeepEarlierResults() {
        prog.Results.CValue = 5e-11;
        prog.Results.GValue = 2e-6;
        prog.Results.CgpSeconds = 7;
    }

    void ExpectNoResults() const {
        EXPECT_FALSE(prog.Flags.SolveSucceeded);
        EXPECT_TRUE(prog.Flags.StopRequested);
        EXPECT_EQ(prog.Results.CValue, 0);  // a new solve forgets the last C at once
        EXPECT_EQ(prog.Results.GValue, 2e-6);
        EXPECT_EQ(prog.Results.CgpSeconds, 7);
        EXPECT_TRUE(ui.Summaries.empty());
        EXPECT_NE(ui.LastStatus(), "done");
    }

    void ExpectResults() const {
        EXPECT_TRUE(prog.Flags.SolveSucceeded);
        // The run ends as a stop does, so the command that ran it ends too.
        EXPECT_TRUE(prog.Flags.StopRequested);
        EXPECT_TRUE(ui.Boxes.empty());
        EXPECT_GT(prog.Results.CValue, 0.0);
        EXPECT_EQ(prog.Results.GValue, 0.0);  // vacuum
        EXPECT_EQ(prog.Panel.TabIndex, TabResults);
        EXPECT_TRUE(prog.Panel.ButtonResume.Enabled);
        ASSERT_EQ(ui.Summaries.size(), 1u);
        EXPECT_EQ(ui.Summaries[0].rfind("C=", 0), 0u) << ui.Summaries[0];
        EXPECT_EQ(ui.LastStatus(), "done");
        // The redraws are the only thing that moves the clock.
        EXPECT_EQ(prog.Results.CgpSeconds, redraws);
    }
};

TEST_F(CgpEntryTest, AConvergedRunWritesTheResultsShowsThemAndSaysDone) {
    Prepare();
    KeepEarlierResults();
    SolveCGp(prog);
    ExpectResults();
    const EstaticState& st = prog.Estatic;
    EXPECT_TRUE(FastConverged(st.Convergence, CycleRateContraction(st.MultigridRate)));
    EXPECT_EQ(prog.Panel.Label16.Text,
              "core: " + IntText(st.Grids.Cwid - 1) + " x " + IntText(st.Grids.Chei - 1));
    EXPECT_EQ(prog.Panel.Label36.Text, IntText(st.Surfaces.SurfCount()) + "  surface pixels");
    EXPECT_EQ(prog.Panel.Label24.Text, FixedText(st.Convergence.CHistory[0] * 1e12, 0, 4) + " pF");
    EXPECT_EQ(prog.ConvergenceGraph.Width, GraphWidth);
    EXPECT_FALSE(prog.ConvergenceGraph.Lines.empty());
    // Map analysis took steps 1 to 4.
    EXPECT_EQ(
        ui.StatusLines,
        (std::vector<std::string>{
            "", "5. Distributing charge.  ", "", "6. Predicting electric fields.  ", "",
            "7. Relaxing electric fields.  ", "", "8. Summing capacitance terms.  ", "", "done"}));
}

TEST_F(CgpEntryTest, AStopDuringRelaxationStillProducesResults) {
    Prepare();
    KeepEarlierResults();
    // Stop clicked during the first cycle: the click arrives as the events
    // are pumped before the next one.
    ui.OnProcessMessages = [this] {
        if (prog.Estatic.CycleCount >= 1) prog.Flags.StopRequested = true;
    };
    SolveCGp(prog);
    EXPECT_EQ(prog.Estatic.CycleCount, 1u);
    ExpectResults();
}

TEST_F(CgpEntryTest, RunsThatEndWithoutFiguresLeaveNoResults) {
    struct Case {
        const char* name;
        void (*spoil)(CgpEntryTest&);
        bool wide;
        const char* box;  // nullptr: no box
        bool error;       // ErrorFlag
        bool resumable;   // the Resume button stays as it was
    };
    const Case cases[] = {
        {"too large", [](CgpEntryTest&) {}, true, "Aborted.  Usermap too large.", true, true},
        {"switch 1 stops at the starting potentials",
         [](CgpEntryTest& t) { t.prog.Switches.Set(Switch::ShowBareMap, true); }, false, nullptr,
         false, true},
        {"stop before relaxation",
         [](CgpEntryTest& t) { t.prog.Switches.Set(Switch::StopAfterCharges, true); }, false,
         nullptr, false, true},
        {"a capacitance that is not finite",
         [](CgpEntryTest& t) {
             MapGrid& map = t.prog.Map;
             for (int i = 0; i < map.PalCount; ++i)
                 if (map.PalColor[static_cast<std::size_t>(i)] == map.BackColor)
                     map.Materials[static_cast<std::size_t>(i)].Permittivity =
                         std::numeric_limits<double>::infinity();
         },
         false,
         "The capacitance is not a finite number after cycle 1: the solve was stopped and no "
         "result was produced.",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prog.Switches = OptionSwitches{};
        prog.Flags.RebuildPending = true;
        prog.Flags.SolveSucceeded = false;
        prog.Flags.ErrorFlag = false;
        if (c.wide)
            PrepareWideMap();
        else
            Prepare();
        // As after an earlier run; a rebuild turns it off.
        prog.Panel.ButtonResume.Enabled = true;
        KeepEarlierResults();
        c.spoil(*this);
        SolveCGp(prog);
        ExpectNoResults();
        if (c.box) {
            ASSERT_EQ(ui.Boxes.size(), 1u);
            EXPECT_EQ(ui.Boxes[0].Text, c.box);
            EXPECT_EQ(ui.Boxes[0].Caption, "Solving for C and Gp");
        } else {
            EXPECT_TRUE(ui.Boxes.empty());
        }
        EXPECT_EQ(prog.Flags.ErrorFlag, c.error);
        EXPECT_EQ(prog.Panel.ButtonResume.Enabled, c.resumable);
        EXPECT_FALSE(CanResumeCGp(prog.Estatic));
        if (!c.resumable) {
            EXPECT_EQ(ui.LastStatus(), "");
        }
    }
}

TEST_F(CgpEntryTest, ResumeGoesOnFromTheStoppedRunUntilTheNextStop) {
    Prepare();
    stopAtCycle = 8;
    SolveCGp(prog);
    ASSERT_TRUE(prog.Flags.SolveSucceeded);
    prog.Flags.SolveSucceeded = false;
    Forget();
    stopAtCycle = 16;
    ResumeCGp(prog);
    EXPECT_EQ(prog.Estatic.CycleCount, 16u);
    EXPECT_TRUE(prog.Panel.CheckBoxUnending.Checked);
    EXPECT_FALSE(prog.Panel.ButtonStop.Enabled);
    EXPECT_FALSE(prog.Flags.SolveInProgress);
    ExpectResults();
    // Relaxation only: no step but the final sums.
    EXPECT_EQ(ui.StatusLines,
              (std::vector<std::string>{"", "9. Summing capacitance terms.  ", "", "done"}));
}

TEST_F(CgpEntryTest, ResumeDoesNothingWithoutAPreparedRun) {
    ResumeCGp(prog);
    EXPECT_FALSE(prog.Panel.CheckBoxUnending.Checked);
    EXPECT_FALSE(prog.Flags.SolveSucceeded);
    EXPECT_FALSE(prog.Flags.SolveInProgress);
    EXPECT_TRUE(ui.StatusLines.empty());
}

// Notes the Stop button and the busy flag when the final sums are announced.
class SumsWatchingUi : public test::RecordingUi {
public:
    const Program* prog = nullptr;
    std::optional<bool> StopEnabledAtSums, InProgressAtSums;

    void SetStatusLine(const std::string& text) override {
        RecordingUi::SetStatusLine(text);
        if (prog && text.find("Summing capacitance terms.") != std::string::npos) {
            StopEnabledAtSums = prog->Panel.ButtonStop.Enabled;
            InProgressAtSums = prog->Flags.SolveInProgress;
        }
    }
};

TEST(CgpResume, TheResumedRunIsOverBeforeItsFinalSums) {
    // Once relaxation is over the Stop button is off and the solve no longer
    // in progress, before the final sums are announced: a Stop pressed
    // during them would leave the stopped work pending for ever.
    SumsWatchingUi ui;
    test::TempFolder folder;
    QtImageCodec codec;
    Program prog(ui);
    prog.Clock = [] { return 0.0; };
    prog.Codec = &codec;
    StartOptions start;
    start.ProgDir = folder.Dir();
    start.ProcessorsVariable = "2";
    start.HardwareThreads = 2;
    StartProgram(prog, start);
    prog.Panel.EditBoxTotalConductorPixels.Text = "150";
    ReadAllPanelValues(prog);
    prog.Flags.RebuildPending = true;
    ASSERT_FALSE(RebuildIfPending(prog));
    AnalyseMap(prog);
    std::uint32_t stopAt = 4;
    prog.RefreshDisplay = [&] {
        if (prog.Estatic.CycleCount >= stopAt) prog.Flags.StopRequested = true;
    };
    SolveCGp(prog);
    ASSERT_TRUE(CanResumeCGp(prog.Estatic));
    ui.prog = &prog;
    stopAt = 8;
    ResumeCGp(prog);
    ASSERT_TRUE(ui.StopEnabledAtSums.has_value());
    EXPECT_FALSE(*ui.StopEnabledAtSums);
    EXPECT_FALSE(*ui.InProgressAtSums);
    EXPECT_TRUE(prog.Flags.SolveSucceeded);
}

TEST_F(CgpEntryTest, TheHookShowsTheSolvesReportsOnThePanel) {
    PanelCgpHook hook(prog);
    hook.GridsPlaced(376, 240);
    EXPECT_EQ(prog.Panel.Label16.Text, "core: 376 x 240");
    hook.SurfacesFound(280);
    EXPECT_EQ(prog.Panel.Label36.Text, "280  surface pixels");
    prog.Timer.ElapsedSeconds = 7;
    hook.PredictionFailed();
    EXPECT_TRUE(prog.Timer.NoticePending);
    EXPECT_EQ(prog.Timer.NoticeSecond, 7);
    hook.Converging();
    EXPECT_EQ(prog.Panel.TabIndex, TabConverging);
    // "Unending run" is read whenever the solve asks.
    prog.Panel.CheckBoxUnending.Checked = true;
    EXPECT_TRUE(hook.UnendingRun());
    prog.Panel.CheckBoxUnending.Checked = false;
    EXPECT_FALSE(hook.UnendingRun());
    hook.Pause(5);
    EXPECT_EQ(ui.Pauses.back(), 5);
}

TEST_F(CgpEntryTest, OptionsComeFromThePanel) {
    prog.Panel.UpDown1.Position = 3;
    prog.Panel.CheckBoxNoPrediction.Checked = true;
    prog.Panel.CheckBoxVoZero.Checked = true;
    prog.Values.FrequencyMHz = 250;
    CgpOptions options = CgpOptionsFromPanel(prog);
    EXPECT_EQ(options.Threads, 3);
    EXPECT_TRUE(options.SkipPrediction);
    EXPECT_TRUE(options.VoZero);
    EXPECT_EQ(options.FrequencyMHz, 250);
    prog.Panel.UpDown1.Position = 0;
    EXPECT_EQ(CgpOptionsFromPanel(prog).Threads, 1);
}

// Each developer switch the solve reads turns on its own option and no other.
TEST_F(CgpEntryTest, EachSwitchTurnsOnItsOwnOption) {
    const std::pair<Switch, bool CgpOptions::*> named[] = {
        {Switch::ShowBareMap, &CgpOptions::ShowBareMap},
        {Switch::StopAfterCharges, &CgpOptions::StopAfterCharges},
        {Switch::StopAfterFill, &CgpOptions::StopAfterFill},
        {Switch::NoIslands, &CgpOptions::NoIslands},
        {Switch::PermittivityWalk, &CgpOptions::PermittivityWalk},
        {Switch::DirectField, &CgpOptions::DirectField},
        {Switch::HoldVo, &CgpOptions::HoldVo},
        {Switch::AlternativeModels, &CgpOptions::AltSurfaces},
        {Switch::DeveloperMode, &CgpOptions::StageReadouts},
        {Switch::DebugOverlay, &CgpOptions::RedrawPrediction},
        {Switch::RedrawSurfaces, &CgpOptions::RedrawSurfaces},
    };
    for (auto [on, option] : named) {
        SCOPED_TRACE(SwitchNumber(on));
        prog.Switches = OptionSwitches{};
        prog.Switches.Set(on, true);
        const CgpOptions options = CgpOptionsFromPanel(prog);
        for (auto [s, o] : named) EXPECT_EQ(options.*o, s == on) << SwitchNumber(s);
    }
}

}  // namespace
}  // namespace zelko
