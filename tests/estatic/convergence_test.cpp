#include "estatic/convergence.h"

#include <gtest/gtest.h>

#include <vector>

#include "recording_cgp_hook.h"

namespace zelko {
namespace {

using namespace test;

struct HistoryRig {
    ConvergenceState c;

    HistoryRig() { RecordValue(c, 0); }

    // Feeds values; returns the number fed when the run had first converged, 0 if never.
    int Feed(const std::vector<double>& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            RecordValue(c, values[i]);
            if (Converged(c)) return static_cast<int>(i) + 1;
        }
        return 0;
    }
};

std::vector<double> Constant(int n, double v) {
    return std::vector<double>(n, v);
}

TEST(Convergence, ASettledRunConvergesAtTheSeventiethValueAndNotBefore) {
    HistoryRig rig;
    EXPECT_EQ(rig.Feed(Constant(69, 50e-12)), 0);
    EXPECT_EQ(rig.Feed(Constant(1, 50e-12)), 1);
}

TEST(Convergence, TheMeanDeviationMustStayBelowTheTolerance) {
    struct Case {
        double step;  // relative change from one value to the next
        bool stops;
    };
    // A steady creep of `step` per value: the mean absolute deviation over
    // 70 values from the latest is step * (0 + 1 + ... + 69) / 70 = 34.5 step.
    for (const Case& c : {Case{2.5e-6, true}, Case{2.7e-6, false}}) {
        SCOPED_TRACE(c.step);
        HistoryRig rig;
        std::vector<double> values;
        for (int i = 0; i < 70; ++i) values.push_back(1e-10 * (1 + c.step * (70 - i)));
        EXPECT_EQ(rig.Feed(values) == 70, c.stops);
        EXPECT_EQ(HistorySettled(rig.c), c.stops);
    }
}

TEST(Convergence, OffsetHistoriesNeverConverge) {
    HistoryRig rig;
    rig.c.CHistoryIsC = false;
    EXPECT_EQ(rig.Feed(Constant(100, 0.25)), 0);
    EXPECT_TRUE(HistorySettled(rig.c));
    EXPECT_FALSE(rig.c.CHistoryIsC);
}

TEST(Convergence, ZeroStartsAfreshAndNegativeValuesAreIgnored) {
    HistoryRig rig;
    rig.Feed({1e-10, 2e-10});
    RecordValue(rig.c, -5);
    EXPECT_EQ(rig.c.CHistory[0], 2e-10);
    EXPECT_EQ(rig.c.CHistory[1], 1e-10);
    EXPECT_EQ(rig.c.CHistory[2], 0);
    rig.c.CHistoryIsC = false;
    RecordValue(rig.c, 0);
    EXPECT_TRUE(rig.c.CHistoryIsC);
    for (double v : rig.c.CHistory) EXPECT_EQ(v, 0);
}

TEST(Convergence, EveryReportedValueReachesTheHookAfterItIsRecorded) {
    RecordingCgpHook hook;
    MapGrid map;
    ConvergenceState c;
    std::vector<double> latest;
    hook.OnProgress = [&](const CgpProgress& p) {
        latest.push_back(p.History.CHistory[0]);
        EXPECT_EQ(&p.Map, &map);
    };
    ReportValue(hook, c, map, 0, 0);
    ReportValue(hook, c, map, 3e-11, 1);
    ReportValue(hook, c, map, -0.5, 2);
    ASSERT_EQ(hook.Values.size(), 3u);
    EXPECT_EQ(hook.Values[1].V, 3e-11);
    EXPECT_EQ(hook.Values[2].V, -0.5);
    EXPECT_EQ(hook.Values[2].Cycles, 2u);
    EXPECT_EQ(latest, (std::vector<double>{0, 3e-11, 3e-11}));
}

}  // namespace
}  // namespace zelko
