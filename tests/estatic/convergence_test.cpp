// The capacitance history and the stop of a run whose cycles are slow: the
// long rule that FastConverged falls back to (the fast rule is tested with
// the multigrid in multigrid_test).
#include "estatic/convergence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "recording_cgp_hook.h"

namespace zelko {
namespace {

using namespace test;

// A contraction too slow for the fast rule.
constexpr double Slow = 0.9;
static_assert(Slow >= FastContraction);

TEST(SlowStop, NoStopBeforeTheHistoryIsFull) {
    // C within the aim from the first value, moving at the slow rate: the
    // stop waits for HistoryLength values.
    ConvergenceState s;
    RecordValue(s, 0);
    double distance = 1e-6;
    for (int k = 1; k <= HistoryLength; ++k) {
        RecordValue(s, 1e-10 * (1 + distance));
        distance *= Slow;
        EXPECT_EQ(FastConverged(s, Slow), k == HistoryLength) << k;
    }
}

TEST(SlowStop, TheStopComesOnlyOnceTheDistanceStillToGoIsWithinTheTolerance) {
    struct Case {
        double g;      // contraction of C's distance per cycle
        double start;  // relative distance at the first value
    };
    for (const Case& c : {Case{0.7, 1e-2}, Case{0.9, 1e-3}, Case{0.99, 1e-3}}) {
        SCOPED_TRACE(c.g);
        ConvergenceState s;
        RecordValue(s, 0);
        const double limit = 1e-10;
        double distance = c.start;
        bool stopped = false;
        for (int k = 0; k < 5000 && !stopped; ++k) {
            RecordValue(s, limit * (1 + distance));
            stopped = FastConverged(s, c.g);
            if (!stopped) distance *= c.g;
        }
        EXPECT_TRUE(stopped);
        EXPECT_LT(distance, ExtrapolatedTolerance);
    }
    // C still moving while no contraction has been measured: no stop. C
    // that no longer moves at all: nothing is left to do.
    ConvergenceState s;
    for (int k = 0; k < 100; ++k) RecordValue(s, 1e-10 * (1 + 1e-9 * k));
    EXPECT_FALSE(FastConverged(s, 1.0));
    for (int k = 0; k < 100; ++k) RecordValue(s, 1e-10);
    EXPECT_TRUE(FastConverged(s, 1.0));
}

TEST(SlowStop, ASlowerModeOfCBehindATurnOrASlowerRateIsWaitedFor) {
    // C = limit (1 + a f^n - b s^n): a fast mode from above, a slow one from
    // below, and the cycles' rate g faster than the slow mode. Near the turn
    // of C and while C creeps at s, its recent changes alone would stop the
    // run far from the limit; the stop must still come within the aim of
    // 1e-4 of the limit.
    struct Case {
        double a, f, b, s, g;
    };
    for (const Case& c : {Case{1e-3, 0.8, 3e-4, 0.995, 0.95}, Case{1e-2, 0.9, 1e-3, 0.998, 0.98},
                          Case{5e-3, 0.7, 5e-4, 0.99, 0.9}}) {
        SCOPED_TRACE(testing::Message() << "slow mode " << c.s << ", cycles' rate " << c.g);
        ConvergenceState h;
        RecordValue(h, 0);
        const double limit = 1e-10;
        double distance = 1;
        bool stopped = false;
        for (int n = 0; n < 20000 && !stopped; ++n) {
            distance = c.a * std::pow(c.f, n) - c.b * std::pow(c.s, n);
            RecordValue(h, limit * (1 + distance));
            stopped = FastConverged(h, c.g);
        }
        EXPECT_TRUE(stopped);
        EXPECT_LT(std::fabs(distance), 1e-4);
    }
}

TEST(SlowStop, AnOffsetLeftInTheOlderHistoryMustBeWithinTheSettledTolerance) {
    // Fifty old values off by `offset`, then twenty that have arrived: the
    // recent changes call for a stop, and the whole history decides. Its
    // mean deviation from the latest is 50 / 70 of the offset.
    struct Case {
        double offset;
        bool stops;
    };
    const double edge = ConvergenceTolerance * HistoryLength / 50;
    for (const Case& c : {Case{0.95 * edge, true}, Case{1.05 * edge, false}}) {
        SCOPED_TRACE(c.offset);
        ConvergenceState s;
        RecordValue(s, 0);
        for (int k = 0; k < 50; ++k) RecordValue(s, 1e-10 * (1 + c.offset));
        for (int k = 0; k < 20; ++k) RecordValue(s, 1e-10 * (1 + 1e-9 * std::pow(Slow, k)));
        EXPECT_EQ(FastConverged(s, Slow), c.stops);
    }
}

TEST(Convergence, OffsetHistoriesNeverConverge) {
    ConvergenceState c;
    RecordValue(c, 0);
    c.CHistoryIsC = false;
    for (int k = 0; k < 100; ++k) RecordValue(c, 0.25);
    EXPECT_FALSE(FastConverged(c, 0.1));
    EXPECT_FALSE(FastConverged(c, Slow));
    EXPECT_FALSE(c.CHistoryIsC);
}

TEST(Convergence, ZeroStartsAfreshAndNegativeValuesAreIgnored) {
    ConvergenceState c;
    RecordValue(c, 0);
    RecordValue(c, 1e-10);
    RecordValue(c, 2e-10);
    RecordValue(c, -5);
    EXPECT_EQ(c.CHistory[0], 2e-10);
    EXPECT_EQ(c.CHistory[1], 1e-10);
    EXPECT_EQ(c.CHistory[2], 0);
    c.CHistoryIsC = false;
    RecordValue(c, 0);
    EXPECT_TRUE(c.CHistoryIsC);
    for (double v : c.CHistory) EXPECT_EQ(v, 0);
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
