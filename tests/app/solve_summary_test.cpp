// The summaries of a solve as the control layer reports them.
#include "app/solve_summary.h"

#include <gtest/gtest.h>

#include "common/program_fixture.h"
#include "results/summary.h"

namespace zelko {
namespace {

// With L = 250 nH and C = 100 pF the combined line gives Zo = sqrt(L/C) = 50 ohm and vf = 1 / (c
// sqrt(LC)) = 1 / (3e8 × 5e-9) = 0.667; the first summary must equal LastSummary, and 61 s of
// solve time must leave the log file behind.
TEST(SolveSummaryTest, TheSummaryAndTheCombinedLineGoOutAndALongSolveIsLogged) {
    test::ProgramFixture f;
    Program& prog = f.prog;
    prog.Panel.EditBoxName.Text = "Line";
    prog.Results.DielectricVF = 1;
    prog.Results.InductanceL = 250e-9;
    prog.Results.CValue = 100e-12;
    prog.Results.CgpSeconds = 61;
    f.ui.Summaries.clear();
    ReportCgpSummary(prog);
    ASSERT_EQ(f.ui.Summaries.size(), 2u);
    EXPECT_EQ(f.ui.Summaries[0], prog.Results.LastSummary);
    EXPECT_EQ(prog.Results.LastSummary.substr(0, 11), "C=100.00pF,");
    EXPECT_EQ(f.ui.Summaries[1], "Combined: Zo=  50.0, vf=0.667");
    EXPECT_TRUE(f.folder.Exists(LogName));
}

// With the fixture's results left as they are, the report raises one box naming program error 1
// and sends no summary at all.
TEST(SolveSummaryTest, ZeroCapacitanceIsAProgramError) {
    test::ProgramFixture f;
    f.ui.Summaries.clear();
    f.ui.Boxes.clear();
    ReportCgpSummary(f.prog);
    ASSERT_EQ(f.ui.Boxes.size(), 1u);
    EXPECT_NE(f.ui.Boxes[0].Text.find("Program error 1."), std::string::npos);
    EXPECT_TRUE(f.ui.Summaries.empty());
}

}  // namespace
}  // namespace zelko
