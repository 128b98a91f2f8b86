/*
 * Checks the one-line L/Rs and C/Gp summaries, the log that LogResult appends for solves of a
 * minute or more, and the layout of the log's time stamp. The fixture gives each test its own
 * folder, an empty map and a record whose dielectric vf is 1.
 */
#include "results/summary.h"

#include <gtest/gtest.h>

#include "common/temp_folder.h"

namespace zelko {
namespace {

struct SummaryTest : ::testing::Test {
    test::TempFolder folder;
    MapGrid map;
    ResultRecord r;

    SummaryTest() { r.DielectricVF = 1; }
    std::string Log() { return folder.Read(LogName); }
};

TEST_F(SummaryTest, LrsSummaryAndTheGroundReturnPart) {
    r.InductanceL = 0.5e-6;
    r.ResistanceRs = 0.125;
    r.GroundReturn = 0.1;
    // With vf = 1, Zo = L c0 = 0.5e-6 * 299792458 = 149.9 ohm, and C = L / Zo^2 = 22.25 pF.
    EXPECT_EQ(LrsSummaryLine(map, r, "Line"),
              "L= 0.500 uH, Rs= 0.12500 Ohms. If vf=1.000 then Zo= 149.9 and C= 22.25.  Line");
    map.AllThree = true;
    const std::string withGround = LrsSummaryLine(map, r, "Line");
    EXPECT_NE(withGround.find(" Ohms, Ignd=10.0%. If vf="), std::string::npos) << withGround;
}

TEST_F(SummaryTest, CgpSummaryListsFloatsHighestIndexFirstAndIsCut) {
    r.CValue = 100e-12;
    map.PalCount = 4;
    for (int i = 1; i <= 3; ++i) {
        map.PalCode[static_cast<std::size_t>(i)] = PixFloat;
        map.FloatV[static_cast<std::size_t>(i)] = 0.1 * i;
    }
    const std::string summary = CgpSummaryLine(map, r, "Line");
    EXPECT_EQ(summary.rfind("C=100.00pF, Gp=0.000000000000, float=0.300 volts, "
                            "float=0.200 volts, float=0.100 volts. If vf=1.000 then Zo=",
                            0),
              0u)
        << summary;
    // A 300-character name overflows the line, which is then cut to exactly SummaryCapacity.
    EXPECT_EQ(CgpSummaryLine(map, r, std::string(300, 'n')).size(), SummaryCapacity);
}

TEST_F(SummaryTest, OnlySolvesOfAMinuteOrMoreAreLoggedWithTheCombinedLine) {
    r.LastSummary = "C= 90.00pF";
    // At 59 seconds nothing is written and no log file is made; an empty return means no error.
    EXPECT_EQ(LogResult(folder.Dir(), r, 59, 0), "");
    EXPECT_FALSE(folder.Exists(LogName));
    EXPECT_EQ(LogResult(folder.Dir(), r, 60, 0), "");
    std::string first = Log();
    ASSERT_GE(first.size(), 14u);
    EXPECT_EQ(first.substr(first.size() - 14), "  C= 90.00pF\r\n");

    r.InductanceL = 250e-9;
    r.CValue = 100e-12;
    // v = 1 / sqrt(250e-9 * 100e-12) = 2e8 m/s, so vf = 0.667 and Zo = 50.0.
    EXPECT_EQ(CombinedLine(r), "Combined: Zo=  50.0, vf=0.667");
    LogResult(folder.Dir(), r, 75, 0);
    std::string added = Log().substr(first.size());
    ASSERT_GE(added.size(), 31u);
    EXPECT_EQ(added.substr(added.size() - 31), "Combined: Zo=  50.0, vf=0.667\r\n");

    // A log that cannot be written says why; nothing else is touched.
    EXPECT_NE(LogResult(folder.PathOf("no such folder") + "/", r, 75, 0), "");
}

TEST(LogTimeTest, DateAndTimeAreWrittenTheSameEverywhere) {
    std::string text = LogTimeText(0);
    // Only the length and the separator positions are checked, not the digits, so the test does
    // not depend on what the local clock makes of time 0.
    ASSERT_EQ(text.size(), 19u);
    EXPECT_EQ(text[4], '-');
    EXPECT_EQ(text[10], ' ');
    EXPECT_EQ(text[13], ':');
}

}  // namespace
}  // namespace zelko
