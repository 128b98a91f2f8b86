// What each solve command of a script tells a watcher, and the records made
// from it: which halves, which line, which sweep step, how it ended; and the
// physics of the record on a coaxial line whose constants are known exactly.
#include "app/solve_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "app/batch_watcher.h"
#include "app/solve_commands.h"
#include "app/solve_record_of.h"
#include "common/program_fixture.h"
#include "script/interpreter.h"

namespace zelko {
namespace {

class CapturingWatcher : public SolveWatcher {
public:
    std::vector<SolveTally> Tallies;
    std::vector<SolveRecord> Records;
    int Begun = 0;
    int Opened = 0;

    void SolveBegun(Program&) override { ++Begun; }
    void SolveEnded(Program& prog, const SolveTally& tally) override {
        Tallies.push_back(tally);
        Records.push_back(SolveRecordOf(prog, tally, "why"));
    }
    void Relaxing(Program&, std::uint32_t, double) override {}
    void MapOpened(Program&) override { ++Opened; }
    void CommandFellShort(Program&, const std::string& reason) override { Short.push_back(reason); }
    std::vector<std::string> Short;
};

struct SolveReportTest : ::testing::Test {
    test::ProgramFixture f;
    Program& prog = f.prog;
    CapturingWatcher watcher;

    SolveReportTest() { prog.Reports.Watcher = &watcher; }
    void Run(const std::string& text) {
        prog.Flags.ErrorFlag = false;
        RunScriptFile(prog, f.folder.Write("job.txt", "THR 1\nCOA\nTOT 200\n" + text));
    }
};

TEST_F(SolveReportTest, EachCommandReportsWhatItProduced) {
    struct Case {
        const char* Script;
        bool L, C;
        SolveEnding Ending;
        const char* Command;
    };
    const Case cases[] = {
        {"SOL\n", true, true, SolveEnding::Solved, "SOL"},
        {"LRS\n", true, false, SolveEnding::Solved, "LRS"},
        {"CGP\n", false, true, SolveEnding::Solved, "CGP"},
        {"KEY F6\n", false, true, SolveEnding::Solved, "KEY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        watcher.Records.clear();
        Run(c.Script);
        ASSERT_EQ(watcher.Records.size(), 1u);
        const SolveRecord& r = watcher.Records[0];
        EXPECT_EQ(r.Halves.L.has_value(), c.L);
        EXPECT_EQ(r.Halves.Rs.has_value(), c.L);
        EXPECT_EQ(r.Halves.C.has_value(), c.C);
        EXPECT_EQ(r.Halves.Gp.has_value(), c.C);
        EXPECT_EQ(r.Ending, c.Ending);
        EXPECT_EQ(r.Message, c.Ending == SolveEnding::Solved ? "" : "why");
        EXPECT_EQ(r.Command, c.Command);
        EXPECT_EQ(r.ScriptLine, 4);
        EXPECT_EQ(r.MapKind, MapKindCoaxial);
        EXPECT_EQ(r.ConductorPixels, prog.Map.CondCount);
        if (c.L) {
            EXPECT_EQ(*r.Halves.L, prog.Results.InductanceL);
        }
        if (c.C) {
            EXPECT_EQ(*r.Halves.C, prog.Results.CValue);
        }
    }
}

TEST_F(SolveReportTest, ARelaxationStoppedMidwayGivesAStoppedRecord) {
    // Stop is pressed as soon as the converging tab shows a capacitance.
    f.ui.OnProcessMessages = [this] {
        if (!prog.Panel.Label24.Text.empty()) prog.Flags.StopRequested = true;
    };
    Run("CGP\n");
    ASSERT_EQ(watcher.Records.size(), 1u);
    const SolveRecord& r = watcher.Records[0];
    EXPECT_EQ(r.Ending, SolveEnding::Stopped);
    EXPECT_EQ(r.Message, "why");
    ASSERT_TRUE(r.Halves.C);
    EXPECT_GT(*r.Halves.C, 0);
    ASSERT_TRUE(r.CgpCycles);
    EXPECT_GE(*r.CgpCycles, 1u);

    // Stopped before relaxation (switch 3 ends the solve after the predicted
    // fill): no figures, nothing to record.
    f.ui.OnProcessMessages = nullptr;
    watcher.Records.clear();
    watcher.Tallies.clear();
    Run("DEB 3 Y\nCGP\n");
    ASSERT_EQ(watcher.Tallies.size(), 1u);
    EXPECT_FALSE(watcher.Tallies[0].CgpProduced);
}

TEST_F(SolveReportTest, ACommandThatGaveNothingStillReports) {
    struct Case {
        const char* Script;
        bool Busy;
        const char* Refusal;
    };
    const Case cases[] = {
        {"LRS\nSOL\n", true, ""},  // the state of LRS lasts to the end of the script
        // A centre as wide as the shield: the rebuild shows its box, the scope hears why.
        {"CEN 1\nSOL\n", false,
         "Invalid geometry: Error in dimension: The centre conductor diameter 1 in is not smaller "
         "than the shield "
         "inner diameter 0.4 in."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        watcher.Tallies.clear();
        Run(c.Script);
        ASSERT_FALSE(watcher.Tallies.empty());
        const SolveTally& t = watcher.Tallies.back();
        EXPECT_FALSE(t.LrsSolved || t.CgpProduced);
        EXPECT_TRUE(t.AskedLrs && t.AskedCgp);
        EXPECT_EQ(t.Busy, c.Busy);
        EXPECT_EQ(t.Refusal, c.Refusal);
    }
    // An invalid panel with no rebuild pending refuses without a box.
    Run("CEN 0.2\nSOL\n");
    const std::size_t boxes = f.ui.Boxes.size();
    prog.Panel.EditBoxFrequency.Text = "0";
    prog.Flags.RebuildPending = false;
    prog.Map.PixelWidth = prog.Values.EnteredPixelWidth = 0.001;
    watcher.Tallies.clear();
    SolveForCGp(prog);
    ASSERT_EQ(watcher.Tallies.size(), 1u);
    EXPECT_EQ(watcher.Tallies[0].Refusal,
              "Invalid frequency: The frequency 0 MHz is out of range: it must lie between 1e-20 "
              "and 1e20 MHz.");
    EXPECT_EQ(f.ui.Boxes.size(), boxes);
}

TEST_F(SolveReportTest, EverySweepStepIsARecordWithItsValue) {
    Run("CEN 1mm\nINN 4mm\nOUT 5mm\nSWE CEN 3 10\n");
    ASSERT_FALSE(prog.Flags.ErrorFlag);
    ASSERT_EQ(watcher.Records.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const SolveRecord& r = watcher.Records[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.Sweep, "SWE CEN");
        EXPECT_EQ(r.SweepStep, i + 1);
        EXPECT_EQ(r.SweepUnit, "m");
        ASSERT_TRUE(r.SweepValue);
        EXPECT_NEAR(*r.SweepValue, 0.001 * std::pow(10.0, i / 10.0), 1e-12);
        EXPECT_TRUE(r.Halves.L && !r.Halves.C);
    }
    // A thicker centre conductor lowers the inductance.
    EXPECT_GT(*watcher.Records[0].Halves.L, *watcher.Records[2].Halves.L);
    // After the sweep, solves are no steps of it.
    EXPECT_TRUE(prog.Reports.Sweep.empty());
    EXPECT_EQ(prog.Reports.SweepBox, nullptr);
}

// A coax in vacuum (the builder's "Air dielectric" draws the colour table's
// vacuum) with b / a = 2 (the default 0.2 in and 0.4 in): per metre
// C = 2 pi eps0 / ln 2 and, outside the conductors, L = mu0 ln 2 / (2 pi), so
// eps_eff = 1 and Zo = 60 ln 2 ohm. With the skin depth far below the radii,
// R = Rsurf (1/a + 1/b) / (2 pi), Rsurf = sqrt(pi f mu0 rho). The pixelated
// circles converge slowly, so the error of Zo must shrink with the pixel
// count and stay within a few per cent at the finer map; eps_eff, from C and
// C_air of one grid, is 1 at any pixel count.
TEST_F(SolveReportTest, AnAirCoaxMatchesItsClosedForm) {
    const double zo = 60 * std::log(2.0);
    const double a = 0.1 * 0.0254, b = 0.2 * 0.0254;
    const double rsurf =
        std::sqrt(std::numbers::pi * 1e6 * 4e-7 * std::numbers::pi * 1.7241379022598267e-8);
    const double r = rsurf * (1 / a + 1 / b) / (2 * std::numbers::pi);
    double errors[2] = {};
    int k = 0;
    for (const char* total : {"500", "2000"}) {
        watcher.Records.clear();
        Run(std::string("TOT ") + total + "\nSOL\n");
        ASSERT_EQ(watcher.Records.size(), 1u);
        const SolveRecord& rec = watcher.Records[0];
        ASSERT_TRUE(rec.Answer.EpsEff && rec.Answer.Zo && rec.Answer.Vf);
        EXPECT_EQ(*rec.Answer.EpsEff, 1.0);
        EXPECT_EQ(*rec.Answer.Vf, 1.0);
        errors[k++] = std::fabs(*rec.Answer.Zo / zo - 1);
        EXPECT_LT(errors[k - 1], 0.04) << total;
        EXPECT_NEAR(*rec.Halves.Rs / r, 1, 0.05) << total;
        EXPECT_NEAR(rec.FrequencyHz, 1e6, 1e-6);
    }
    EXPECT_LT(errors[1], errors[0]);
}

TEST(BatchWatcherTest, RelaxationProgressEveryTwoSeconds) {
    std::ostringstream out, err;
    HeadlessUi ui(out, err);
    Program prog(ui);
    double now = 100;
    prog.Clock = [&] { return now; };
    BatchWatcher watcher(ui, out, err, std::nullopt);
    watcher.SolveBegun(prog);
    // A cycle every 0.5 s for 5 s: lines at 2 s and 4 s from the start.
    for (int cycle = 1; cycle <= 10; ++cycle) {
        now += 0.5;
        watcher.Relaxing(prog, static_cast<std::uint32_t>(cycle), 13.25e-12 + cycle * 1e-15);
    }
    EXPECT_EQ(out.str(),
              "Relaxing: cycle 4, C = 13.2540 pF/m\nRelaxing: cycle 8, C = 13.2580 pF/m\n");
}

}  // namespace
}  // namespace zelko
