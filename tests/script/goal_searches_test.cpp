#include "script/goal_searches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/panel_events.h"
#include "app/solve_commands.h"
#include "common/program_fixture.h"
#include "core/ui_helpers.h"
#include "current/surface_tables.h"
#include "script/interpreter.h"
#include "script/key_handler.h"
#include "script/sweep_test_support.h"
#include "script/target_file.h"
#include "script/trial_solve.h"
#include "support/data_text.h"
#include "support/number_text.h"

namespace zelko {
namespace {

// A square twinlead of few pixels: its flat sides are letter A, its
// corners other letters, so a fitted letter carries part of the current.
struct GoalSearchesTest : ::testing::Test {
    test::ProgramFixture f;
    Program& prog = f.prog;

    void SetUp() override {
        RunScriptFile(prog, f.folder.Write("setup.txt", "SQU\nTOT 60\nTHR 1\n"));
        ASSERT_FALSE(prog.Flags.ErrorFlag);
    }
    void Name(const std::string& name) { SetEditText(prog, prog.Panel.EditBoxName, name); }
    void Press(char key) {
        HandleKey(prog, '&');
        HandleKey(prog, key);
    }
    // Our own resistance at target step i with `value` as the letter's
    // constant under `calibration` (33 or 36).
    double ResistanceWith(char letter, int calibration, int i, double value) {
        prog.Current.Calib.Letter = letter;
        SetOptionSwitch(prog, calibration, true);
        SetEditText(prog, prog.Panel.EditBoxFrequency, CompactText(TargetFrequencyMHz(i)));
        // The frequency and switch 33 both shape the map.
        prog.Flags.RebuildPending = true;
        const double r = SolveRAt(prog, value);
        SetOptionSwitch(prog, calibration, false);
        EndSolve(prog);
        return r;
    }
    void WriteTarget(char letter, const std::vector<double>& values) {
        std::string text;
        for (double v : values) text += FixedText(v, 0, 17) + " ohm/m\r\n";
        f.folder.Write(std::string("target ") + letter + ".txt", text);
    }
};

// The correction the target was made with, a curve through the range the
// search writes.
double KnownCorrection(int i) {
    return 0.6 + 0.03 * i;
}

TEST_F(GoalSearchesTest, FunctionSearchRecoversAKnownSkinCorrectionAtEveryFrequency) {
    std::vector<double> target;
    for (int i = 0; i < TargetSteps; ++i)
        target.push_back(ResistanceWith('A', 33, i, KnownCorrection(i)));
    WriteTarget('A', target);
    f.ui.Beeps = 0;
    Name("fitA");
    Press('G');
    // Every step converged within its seven secant updates (no beep) ...
    EXPECT_EQ(f.ui.Beeps, 0);
    const auto found = test::CommaValues(f.folder.Read("Function A.txt"));
    ASSERT_EQ(found.size(), static_cast<std::size_t>(TargetSteps));
    // ... to the correction the target was made with: the map and every
    // solve are the same, so only the search's own stop on a change below
    // 1e-6 and the file's eight decimals stand between them.
    for (int i = 0; i < TargetSteps; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(found[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(*found[static_cast<std::size_t>(i)], KnownCorrection(i), 2e-6);
    }
    EXPECT_FALSE(prog.Switches[Switch::CalibCorrection]);
    EXPECT_EQ(prog.Panel.Label37.Text, "");
}

// Where a correction cannot be identified: square wires have no pixel of
// letter B, so its correction moves no resistance. The search then stops at
// its first step (the same resistance twice) and writes the built-in
// correction raised by that step, whatever the target says.
TEST_F(GoalSearchesTest, FunctionSearchKeepsItsFirstStepForALetterWithoutPixels) {
    WriteTarget('B', std::vector<double>(TargetSteps, 0.05));
    Name("noneB");
    Press('G');
    std::string expected;
    for (int i = 0; i < TargetSteps; ++i)
        expected +=
            (i == 0 ? "" : ",") + FixedText(std::min(SkinCorrectionAt('B', i) * 1.001, 2.0), 13, 8);
    EXPECT_EQ(f.folder.Read("Function B.txt"), expected);
}

TEST_F(GoalSearchesTest, TargetSearchRecoversAKnownDepthFactor) {
    const double known = 0.45;
    std::vector<double> target(TargetSteps, 1.0);
    target.back() = ResistanceWith('A', 36, TargetSteps - 1, known);
    WriteTarget('A', target);
    f.ui.Beeps = 0;
    Name("depthA");
    Press('K');
    EXPECT_EQ(f.ui.Beeps, 0);
    const std::string shown = prog.Panel.EditBoxName.Text;
    ASSERT_EQ(shown.substr(0, 2), "A ");
    const std::optional<double> found = ParseReal(shown.substr(shown.find_first_not_of(' ', 1)));
    ASSERT_TRUE(found);
    EXPECT_NEAR(*found, known, 1e-7);
    EXPECT_FALSE(prog.Switches[Switch::CalibDepth]);
}

// Targets no depth factor reaches: the secant would run off to a negative
// or a 300-digit factor and show it as the result in the name box, after
// which the run's files would be named.
TEST_F(GoalSearchesTest, HostileTargetsOutOfReachAreRefusedWithTheReachableRange) {
    for (const double unreachable : {1e308, 1e-9, -5.0}) {
        SCOPED_TRACE(unreachable);
        std::vector<double> target(TargetSteps, 1.0);
        target.back() = unreachable;
        std::string text;
        for (double v : target) text += SignificantText(v, 17) + "\r\n";
        f.folder.Write("target A.txt", text);
        f.ui.Boxes.clear();
        Name("depthA");
        Press('K');
        ASSERT_EQ(f.ui.Boxes.size(), 1u);
        const std::string& says = f.ui.Boxes[0].Text;
        EXPECT_EQ(says.rfind("target " + SignificantText(unreachable, 6) +
                                 " ohm/m at 10000 MHz is out of reach of letter A: depth factors "
                                 "from 0.01 to 10 give ",
                             0),
                  0u)
            << says;
        EXPECT_EQ(prog.Panel.EditBoxName.Text, "depthA");
        EXPECT_FALSE(prog.Switches[Switch::CalibDepth]);
    }
}

TEST_F(GoalSearchesTest, FunctionSearchWritesCorrectionsCutToTheRangeOneTenthToTwo) {
    // Switch 35 skips the eleven lowest frequencies, written as 1. Above
    // them the targets alternate between out of reach below (the correction
    // would be negative) and far above (beyond 100).
    SetOptionSwitch(prog, 35, true);
    std::vector<double> target;
    for (int i = 0; i < TargetSteps; ++i) target.push_back(i % 2 == 0 ? 1e-9 : 1e3);
    WriteTarget('A', target);
    Name("clampA");
    Press('G');
    std::string expected;
    for (int i = 0; i < TargetSteps; ++i) {
        if (i > 0) expected += ",";
        expected += i < 11 ? "   1.00000000" : i % 2 == 0 ? "   0.10000000" : "   2.00000000";
    }
    EXPECT_EQ(f.folder.Read("Function A.txt"), expected);
    // The search turned off only what it turned on.
    EXPECT_EQ(prog.Panel.Label37.Text, "35");
}

struct StopCase {
    const char* Name;
    char Key;
    const char* SwitchesDuring;
};

TEST_F(GoalSearchesTest, ASearchStoppedInTheMiddleTurnsItsSwitchesOffAndEndsTheSolveState) {
    const StopCase cases[] = {{"stopA", 'G', "33"}, {"stopC", 'K', "32,34,36"}};
    WriteTarget('A', std::vector<double>(TargetSteps, 0.05));
    WriteTarget('C', std::vector<double>(TargetSteps, 0.05));
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.Name);
        f.ui.Summaries.clear();
        std::string during;
        f.ui.OnProcessMessages = [&] {
            if (f.ui.Summaries.size() != 2 || !during.empty()) return;
            during = prog.Panel.Label37.Text;
            StopSolve(prog);
        };
        Name(c.Name);
        Press(c.Key);
        f.ui.OnProcessMessages = nullptr;
        EXPECT_EQ(during, c.SwitchesDuring);
        EXPECT_EQ(prog.Panel.Label37.Text, "");
        for (int s : {32, 33, 34, 36}) EXPECT_FALSE(prog.Switches[Switch{s}]) << s;
        EXPECT_EQ(f.ui.Summaries.size(), 2u);
        EXPECT_FALSE(prog.Flags.SolveInProgress);
        EXPECT_FALSE(prog.Panel.ButtonStop.Enabled);
    }
    // The stopped function search wrote nothing of its unfinished step.
    EXPECT_FALSE(f.folder.Exists("Function A.txt"));
}

struct RefusalCase {
    const char* Name;
    char Key;
    const char* TargetText;  // null: no target file
    const char* Says;        // a part of the message
};

TEST_F(GoalSearchesTest, ASearchRefusesAnUnusableTargetOrLetterAndTouchesNothing) {
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "0.5\r\n";
    std::string gap;
    for (int i = 0; i < TargetSteps; ++i) gap += i == 4 ? "n/a\r\n" : "0.5\r\n";
    const RefusalCase cases[] = {
        {"noneA", 'G', nullptr, "target A.txt cannot be read: there is no such file"},
        {"noneA", 'K', nullptr, "target A.txt cannot be read: there is no such file"},
        {"shortA", 'G', twelve.c_str(), "target A.txt holds 12 numbers where the search needs 29"},
        {"shortA", 'K', twelve.c_str(), "target A.txt holds 12 numbers where the search needs 29"},
        {"gapA", 'G', gap.c_str(), "target A.txt holds 4 numbers"},
        {"fitG", 'G', "", "ends in \"G\": the searches fit the surface letters A to F"},
        {"fit7", 'K', "", "ends in \"7\""},
        {"fit\xC3\xA9", 'G', "", "ends in \"\xC3\xA9\""},
        {"", 'K', "", "The map name is empty"},
    };
    // A switch of the searches that was on stays on: none was touched.
    SetOptionSwitch(prog, 33, true);
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + c.Key);
        std::filesystem::remove(f.folder.PathOf("target A.txt"));
        if (c.TargetText) f.folder.Write("target A.txt", c.TargetText);
        f.ui.Boxes.clear();
        f.ui.Summaries.clear();
        prog.Status.FailureReason.clear();
        f.ui.Beeps = 0;
        Name(c.Name);
        Press(c.Key);
        ASSERT_EQ(f.ui.Boxes.size(), 1u);
        EXPECT_NE(f.ui.Boxes[0].Text.find(c.Says), std::string::npos) << f.ui.Boxes[0].Text;
        EXPECT_EQ(prog.Status.FailureReason, f.ui.Boxes[0].Text);
        // ErrorFlag was set and ended, as after a refused solve, in the error beep.
        EXPECT_EQ(f.ui.Beeps, 1);
        EXPECT_FALSE(prog.Flags.ErrorFlag);
        EXPECT_TRUE(f.ui.Summaries.empty());
        EXPECT_EQ(prog.Panel.Label37.Text, "33");
        EXPECT_EQ(prog.Panel.EditBoxName.Text, c.Name);
    }
    EXPECT_FALSE(f.folder.Exists("Function A.txt"));
}

TEST(TargetFileTest, LinesBeginWithTheirNumberAndTheRestIsANote) {
    const struct {
        const char* Line;
        bool Read;
        double Value;
    } cases[] = {{"0.0125", true, 0.0125}, {"  1.5e-3 ohm/m", true, 1.5e-3},
                 {"\t-2,note", true, -2},  {"3.ohms", true, 3},
                 {"7e+", true, 7},         {"ohms 3", false, 0},
                 {"", false, 0},           {".5", true, 0.5},
                 {"-.x", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        double value = 0;
        EXPECT_EQ(LeadingReal(c.Line, value), c.Read);
        if (c.Read) {
            EXPECT_DOUBLE_EQ(value, c.Value);
        }
    }
}

}  // namespace
}  // namespace zelko
