#include "script/result_files.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/program_fixture.h"
#include "script/interpreter.h"
#include "support/number_text.h"

namespace zelko {
namespace {

// A small closed coaxial line solves in a fraction of a second.
struct ResultFilesTest : ::testing::Test {
    test::ProgramFixture f;
    Program& prog = f.prog;

    void Run(const std::string& text) { RunAsIs("COA\nTOT 150\nTHR 1\n" + text); }
    void RunAsIs(const std::string& text) {
        prog.Flags.ErrorFlag = false;
        RunScriptFile(prog, f.folder.Write("job.txt", text));
    }
    int Lines(const std::string& name) {
        std::string text = f.folder.Read(name);
        int n = 0;
        for (std::size_t i = text.find("\r\n"); i != std::string::npos;
             i = text.find("\r\n", i + 2))
            ++n;
        return n;
    }
};

TEST_F(ResultFilesTest, FirstCgpLineStartsTheFilesAfreshLaterLinesAppend) {
    f.folder.Write("Default Capacitances.txt", "old\r\nold\r\nold\r\n");
    Run("CGP\nCGP\n");
    ASSERT_FALSE(prog.Flags.ErrorFlag);
    std::string text = f.folder.Read("Default Capacitances.txt");
    EXPECT_EQ(Lines("Default Capacitances.txt"), 2);
    // Picofarads per metre with 8 decimals, CR LF.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), FixedText(prog.Results.CValue * 1e12, 10, 8));
    // Vacuum has no loss and L is unknown: no conductance or velocity lines.
    EXPECT_FALSE(f.folder.Exists("Default Conductances.txt"));
    EXPECT_FALSE(f.folder.Exists("Default VFactors.txt"));

    // Option switch 23 appends from the first line on.
    Run("DEB 23 Y\nCGP\n");
    EXPECT_EQ(Lines("Default Capacitances.txt"), 3);
}

TEST_F(ResultFilesTest, LossyDielectricAndAKnownInductanceAddTheirFiles) {
    // "Air dielectric" off fills the shield with polyethylene (tan delta 0.00064).
    Run("BOX 30 N\nNAM lossy\nCGP\n");
    ASSERT_FALSE(prog.Flags.ErrorFlag);
    ASSERT_TRUE(f.folder.Exists("lossy Conductances.txt"));
    EXPECT_EQ(f.folder.Read("lossy Conductances.txt"),
              FixedText(prog.Results.GValue, 12, 12) + "\r\n");

    // The map is not stale now, so the next step keeps the inductance.
    prog.Results.InductanceL = 0.25e-6;
    RunAsIs("CGP\n");
    // The velocity factor comes from C and the vacuum solve's C_air: the
    // polyethylene fills the field, so it is 1 / sqrt(2.26) whatever L is.
    const ResultRecord& r = prog.Results;
    ASSERT_GT(r.CAirValue, 0);
    EXPECT_NEAR(std::sqrt(r.CAirValue / r.CValue), 1 / std::sqrt(2.26), 1e-4);
    EXPECT_EQ(f.folder.Read("lossy VFactors.txt"),
              FixedText(std::sqrt(r.CAirValue / r.CValue), 10, 8) + "\r\n");
}

TEST_F(ResultFilesTest, AnalyseOnlyTouchesNoFileAndFails) {
    Run("DEB 24 Y\nCGP\n");
    EXPECT_TRUE(prog.Flags.ErrorFlag);
    EXPECT_FALSE(f.folder.Exists("Default Capacitances.txt"));
}

TEST_F(ResultFilesTest, LrsLinesAndASweepOfElevenDiameters) {
    f.folder.Write("Default Inductances.txt", "old\r\nold\r\nold\r\n");
    RunAsIs("TWI\nTOT 60\nTHR 1\nSEP 30mm\nDIA 1mm\nLRS\nLRS\n");
    ASSERT_FALSE(prog.Flags.ErrorFlag);
    EXPECT_EQ(Lines("Default Inductances.txt"), 2);
    EXPECT_EQ(f.folder.Read("Default Resistances.txt").substr(0, 12),
              FixedText(prog.Results.ResistanceRs, 10, 8) + "\r\n");

    RunAsIs("NAM sweep\nSWE DIA 11 10\n");
    ASSERT_FALSE(prog.Flags.ErrorFlag);
    EXPECT_EQ(Lines("sweep Inductances.txt"), 11);
    EXPECT_EQ(Lines("sweep Resistances.txt"), 11);
    // The last step solved 10 mm: ten steps per decade from 1 mm.
    EXPECT_EQ(prog.Panel.EditBoxWireDiameter.Text, "10.00000000MM");
    EXPECT_NEAR(prog.Values.WireDiameter, 0.01, 1e-12);
}

}  // namespace
}  // namespace zelko
