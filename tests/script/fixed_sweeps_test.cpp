/*
 * Tests the two fixed sweeps that a script starts with a key: &L, which writes LandRs files, and
 * &T, which writes Twinlead files. Run writes job.txt with TOT 100, THR 1, the map name and the
 * keys, then runs it through RunScriptFile. Each finished solve adds an entry to the fixture UI's
 * Summaries, and the tests count those entries. StopAfter hooks the fixture's message pump so that
 * Stop is pressed once a given number of summaries exist, so it must be set before Run. The tests
 * read results back from output files named after the sweep and the map name.
 */
#include "script/fixed_sweeps.h"

#include <gtest/gtest.h>

#include "app/solve_commands.h"
#include "common/program_fixture.h"
#include "current/pair_inductance.h"
#include "script/interpreter.h"
#include "script/sweep_test_support.h"

namespace zelko {
namespace {

// Resistivity of copper in ohm metres: a wire of 1 mm2 has 1.724e-8 / 1e-6 = 0.01724 ohm per
// metre.
constexpr double CopperOhmMetre = 1.724e-8;

// Few conductor pixels keep each of the sweeps' solves small; one thread.
struct FixedSweepsTest : ::testing::Test {
    test::ProgramFixture f;
    Program& prog = f.prog;

    void Run(const std::string& name, const std::string& keys) {
        // NAM puts the name into the output file names, and KEY presses the sweep's two keys, &
        // and then the letter.
        RunScriptFile(prog, f.folder.Write("job.txt",
                                           "TOT 100\nTHR 1\nNAM " + name + "\nKEY " + keys + "\n"));
    }
    // Presses Stop once `solves` solves have given their results.
    void StopAfter(std::size_t solves) {
        // Runs each time the program processes messages during the solves; Stop is pressed when
        // the count of summaries equals `solves`.
        f.ui.OnProcessMessages = [this, solves] {
            if (f.ui.Summaries.size() == solves) StopSolve(prog);
        };
    }
};

TEST_F(FixedSweepsTest, LandRsSweepWritesFortyValuesOnOneLineOfEachFile) {
    // Two stale CRLF lines: the checks below find no line end at all, so the sweep replaced this
    // file rather than appending to it.
    f.folder.Write("LandRs pairs Inductances.txt", "old\r\nold\r\n");
    Run("pairs", "&L");
    ASSERT_FALSE(prog.Flags.ErrorFlag);
    // One summary per sweep step, and the sweep has 40 steps.
    EXPECT_EQ(f.ui.Summaries.size(), 40u);
    const std::string inductances = f.folder.Read("LandRs pairs Inductances.txt");
    const std::string resistances = f.folder.Read("LandRs pairs Resistances.txt");
    for (const std::string* text : {&inductances, &resistances}) {
        EXPECT_EQ(text->find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(test::CommaValues(*text).size(), 40u);
    }
    // Steps 1..39 are pairs of 1 mm square wires at the pixel offsets of the
    // pair inductance table, in its order, at 1 Hz: each loop inductance is
    // the table's (which holds microhenries per metre for any pixel size),
    // and each resistance that of 2 mm2 of copper at DC.
    const auto l = test::CommaValues(inductances);
    const auto r = test::CommaValues(resistances);
    // Step 0 is counted above but not compared with the table here.
    for (int i = 1; i < 40; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(l[i] && r[i]);
        EXPECT_NEAR(*l[i], PairTable[static_cast<std::size_t>(i)],
                    0.005 * PairTable[static_cast<std::size_t>(i)]);
        // 2 x 1.724e-8 / 1e-6 = 0.03448 ohm per metre for the loop, with a tolerance of 1%.
        EXPECT_NEAR(*r[i], 2 * CopperOhmMetre / 1e-6, 0.01 * 2 * CopperOhmMetre / 1e-6);
    }
    // After the sweep, the restrict box is off and the frequency box keeps the sweep's 1 Hz,
    // written in MHz.
    EXPECT_FALSE(prog.Panel.CheckBoxRestrict.Checked);
    EXPECT_EQ(prog.Panel.EditBoxFrequency.Text, "0.000001");
}

TEST_F(FixedSweepsTest, StopEndsTheLandRsSweepAfterItsStepWithTheSolveStateEnded) {
    // Three solves give three values in each file; stopping also re-enables the frequency box,
    // disables Stop and leaves a blank status.
    StopAfter(3);
    Run("stopped", "&L");
    EXPECT_EQ(f.ui.Summaries.size(), 3u);
    for (const char* file : {"LandRs stopped Inductances.txt", "LandRs stopped Resistances.txt"})
        EXPECT_EQ(test::CommaValues(f.folder.Read(file)).size(), 3u) << file;
    EXPECT_FALSE(prog.Flags.SolveInProgress);
    EXPECT_FALSE(prog.Panel.ButtonStop.Enabled);
    EXPECT_TRUE(prog.Panel.EditBoxFrequency.Enabled);
    EXPECT_EQ(f.ui.LastStatus(), " ");
}

struct TwinleadName {
    const char* Name;
    const char* SeparationText;
    double SeparationMetres;
};

TEST_F(FixedSweepsTest, TwinleadSweepTakesItsSeparationFromTheMapName) {
    // A name below 0 puts the 10 mm wires closer than their diameter: that
    // sweep is refused (SweepRobustnessTest), not solved as overlapping wires.
    const TwinleadName cases[] = {
        {"7", "17mm", 0.017}, {"0", "10.5mm", 0.0105}, {"00", "10.25mm", 0.01025}};
    // The name alone sets the separation: 7 gives 17 mm, 0 gives 10.5 mm and 00 gives 10.25 mm,
    // each with 10 mm wires and restrict on.
    for (const TwinleadName& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> frequencies;
        // Records the frequency box each time a new summary arrives, so the list holds the
        // frequency of each solve in order.
        f.ui.OnProcessMessages = [&] {
            if (f.ui.Summaries.size() > frequencies.size())
                frequencies.push_back(prog.Panel.EditBoxFrequency.Text);
        };
        // Summaries carry over from the previous case; clearing them keeps their count in step
        // with frequencies, which starts empty in each loop.
        f.ui.Summaries.clear();
        Run(c.Name, "&T");
        EXPECT_EQ(prog.Panel.EditBoxWireSeparation.Text, c.SeparationText);
        EXPECT_DOUBLE_EQ(prog.Values.WireSeparation, c.SeparationMetres);
        EXPECT_DOUBLE_EQ(prog.Values.WireDiameter, 0.01);
        EXPECT_TRUE(prog.Panel.CheckBoxRestrict.Checked);
        // Ten solves, one per decade from 1000 MHz down to 1 Hz; values below 1 are shown with six
        // decimals.
        EXPECT_EQ(frequencies,
                  (std::vector<std::string>{"1000", "100", "10", "1", "0.100000", "0.010000",
                                            "0.001000", "0.000100", "0.000010", "0.000001"}));
        const std::string name(c.Name);
        // One CRLF line per frequency.
        EXPECT_EQ(test::CrLfLines(f.folder.Read("Twinlead Inductances " + name + ".txt")), 10);
        EXPECT_EQ(test::CrLfLines(f.folder.Read("Twinlead Resistances " + name + ".txt")), 10);
    }
}

TEST_F(FixedSweepsTest, TwinleadSweepDoesNothingForANameThatIsNotAnInteger) {
    // A name that is not an integer runs no solve, writes no file and leaves the separation box at
    // its default.
    Run("abc", "&T");
    EXPECT_TRUE(f.ui.Summaries.empty());
    EXPECT_FALSE(f.folder.Exists("Twinlead Inductances abc.txt"));
    EXPECT_FALSE(f.folder.Exists("Twinlead Resistances abc.txt"));
    EXPECT_EQ(prog.Panel.EditBoxWireSeparation.Text, PanelModel{}.EditBoxWireSeparation.Text);
    // Decimal and empty names give no separation text.
    EXPECT_FALSE(TwinleadSeparationText("7.5"));
    EXPECT_FALSE(TwinleadSeparationText(""));
}

TEST_F(FixedSweepsTest, TwinleadSweepStoppedAfterItsFirstStepWritesOneLine) {
    // Stopped after the first of the ten frequencies, so each file holds that one line.
    StopAfter(1);
    Run("3", "&T");
    EXPECT_EQ(f.ui.Summaries.size(), 1u);
    EXPECT_EQ(test::CrLfLines(f.folder.Read("Twinlead Inductances 3.txt")), 1);
    EXPECT_FALSE(prog.Flags.SolveInProgress);
}

}  // namespace
}  // namespace zelko
