#include "results/summary.h"

#include <gtest/gtest.h>

#include "common/recording_ui.h"
#include "common/temp_folder.h"

namespace zelko {
namespace {

struct SummaryTest : ::testing::Test {
    test::RecordingUi ui;
    test::TempFolder folder;
    Core core{ui};
    MapGrid map;
    ResultRecord r;

    SummaryTest() {
        core.ProgDir = folder.Dir();
        core.Panel.EditBoxName.Text = "Line";
        r.DielectricVF = 1;
    }
    std::string Log() { return folder.Read("zelko log.txt"); }
};

TEST_F(SummaryTest, LrsSummaryAndTheGroundReturnPart) {
    r.InductanceL = 0.5e-6;
    r.ResistanceRs = 0.125;
    r.GroundReturn = 0.1;
    SummariseLrs(core, map, r);
    EXPECT_EQ(r.LastSummary,
              "L= 0.500 uH, Rs= 0.12500 Ohms. If vf=1.000 then Zo= 149.9 and C= 22.25.  Line");
    map.AllThree = true;
    SummariseLrs(core, map, r);
    EXPECT_NE(r.LastSummary.find(" Ohms, Ignd=10.0%. If vf="), std::string::npos) << r.LastSummary;
    EXPECT_EQ(ui.Summaries.size(), 2u);
}

TEST_F(SummaryTest, CgpSummaryListsFloatsHighestIndexFirstAndIsCut) {
    r.CValue = 100e-12;
    map.PalCount = 4;
    for (int i = 1; i <= 3; ++i) {
        map.PalCode[static_cast<std::size_t>(i)] = PixFloat;
        map.FloatV[static_cast<std::size_t>(i)] = 0.1 * i;
    }
    SummariseCgp(core, map, r);
    EXPECT_EQ(r.LastSummary.rfind("C=100.00pF, Gp=0.000000000000, float=0.300 volts, "
                                  "float=0.200 volts, float=0.100 volts. If vf=1.000 then Zo=",
                                  0),
              0u)
        << r.LastSummary;
    core.Panel.EditBoxName.Text = std::string(300, 'n');
    SummariseCgp(core, map, r);
    EXPECT_EQ(r.LastSummary.size(), SummaryCapacity);
}

TEST_F(SummaryTest, ZeroCapacitanceIsAProgramError) {
    SummariseCgp(core, map, r);
    ASSERT_EQ(ui.Boxes.size(), 1u);
    EXPECT_NE(ui.Boxes[0].Text.find("Program error 1."), std::string::npos);
    EXPECT_TRUE(ui.Summaries.empty());
}

TEST_F(SummaryTest, OnlySolvesOfAMinuteOrMoreAreLoggedWithTheCombinedLine) {
    r.LastSummary = "C= 90.00pF";
    LogResult(core, r, 59, 0);
    EXPECT_FALSE(folder.Exists("zelko log.txt"));
    LogResult(core, r, 60, 0);
    std::string first = Log();
    ASSERT_GE(first.size(), 14u);
    EXPECT_EQ(first.substr(first.size() - 14), "  C= 90.00pF\r\n");

    r.InductanceL = 250e-9;
    r.CValue = 100e-12;
    EXPECT_EQ(CombinedLine(r), "Combined: Zo=  50.0, vf=0.667");
    LogResult(core, r, 75, 0);
    std::string added = Log().substr(first.size());
    ASSERT_GE(added.size(), 31u);
    EXPECT_EQ(added.substr(added.size() - 31), "Combined: Zo=  50.0, vf=0.667\r\n");
}

TEST(LogTimeTest, DateAndTimeAreWrittenTheSameEverywhere) {
    std::string text = LogTimeText(0);
    ASSERT_EQ(text.size(), 19u);
    EXPECT_EQ(text[4], '-');
    EXPECT_EQ(text[10], ' ');
    EXPECT_EQ(text[13], ':');
}

}  // namespace
}  // namespace zelko
