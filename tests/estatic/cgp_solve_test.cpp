#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "estatic/estatic_memory.h"
#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

// The closed coaxial line of 300 conductor pixels: small, no apron, settles
// in well under a hundred cycles.
struct CoaxRig : EstaticRig {
    explicit CoaxRig(int threads = 1) : EstaticRig(threads) { Coax(0.2, 0.4, 0.45, 300); }

    int HistoryEntries() const {
        const auto& h = state.Convergence.CHistory;
        return static_cast<int>(std::count_if(h.begin(), h.end(), [](double v) { return v != 0; }));
    }
    bool Stepped(const std::string& text) const {
        return std::find(hook.Steps.begin(), hook.Steps.end(), text) != hook.Steps.end();
    }
};

TEST(SolveCGp, ARunToConvergenceReportsItsFigures) {
    CoaxRig rig;
    // A quarter of a second per cycle on the hook's clock.
    rig.hook.SecondsPerCycle = 0.25;
    rig.Solve();
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Converged);
    ASSERT_TRUE(rig.summary.Figures);
    EXPECT_TRUE(rig.summary.Message.empty());
    // The stop needs C's last two changes, carried on at the contraction the
    // cycles show to within the stop's margin: a handful of cycles.
    EXPECT_GE(rig.state.CycleCount, 3u);
    EXPECT_LE(rig.state.CycleCount, 20u);
    EXPECT_EQ(rig.summary.Cycles, rig.state.CycleCount);
    const double rate = CycleRateContraction(rig.state.MultigridRate);
    EXPECT_LT(rate, FastContraction);
    EXPECT_TRUE(FastConverged(rig.state.Convergence, rate));
    // The start is taken before the first cycle.
    EXPECT_EQ(rig.summary.StartTime, 100.0);
    EXPECT_EQ(rig.hook.Clock, 100.0 + 0.25 * rig.state.CycleCount);
    const CgpFigures f = rig.Figures();
    EXPECT_GT(f.CValue, 0);
    EXPECT_EQ(f.CValue, rig.state.Convergence.CHistory[0]);  // closed: no offset moves it
    EXPECT_EQ(f.GValue, 0);                                  // vacuum has no loss
    EXPECT_EQ(f.QDif, 0);                                    // closed: no apron
    EXPECT_EQ(f.Vo, 0);
    EXPECT_FALSE(rig.state.Grids.ApronOn);
    EXPECT_EQ(rig.hook.GridSizes, (std::vector<std::pair<int, int>>{{72, 72}}));
    EXPECT_EQ(rig.hook.SurfaceCounts, std::vector<int>{rig.state.Surfaces.SurfCount()});
    EXPECT_EQ(rig.hook.RelaxationEnds, 1);
    // A closed map is not predicted.
    EXPECT_EQ(rig.hook.Steps,
              (std::vector<std::string>{"Distributing charge.  ", "Relaxing electric fields.  ",
                                        "Summing capacitance terms.  "}));
    // One value a cycle, numbered by the cycles done.
    const std::vector<double> shown = rig.hook.Capacitances();
    ASSERT_EQ(shown.size(), rig.state.CycleCount);
    EXPECT_EQ(rig.hook.Values.back().Cycles, rig.state.CycleCount);
}

TEST(SolveCGp, AStopDuringRelaxationFinishesWithTheLastCycle) {
    CoaxRig converged;
    converged.Solve();
    ASSERT_GE(converged.state.CycleCount, 3u);
    CoaxRig rig;
    // The first cycle from a start at 0 V is not yet at the end.
    rig.StopAfter(1);
    rig.Solve();
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Stopped);
    EXPECT_EQ(rig.state.CycleCount, 1u);
    ASSERT_TRUE(rig.summary.Figures);
    EXPECT_TRUE(rig.Stepped("Summing capacitance terms.  "));
    // The result is that of the potentials reached: the first cycle's,
    // farther from the converged one than the stop would have allowed.
    EXPECT_EQ(rig.Figures().CValue, rig.state.Convergence.CHistory[0]);
    EXPECT_GT(std::fabs(rig.Figures().CValue / converged.Figures().CValue - 1),
              ExtrapolatedTolerance);
}

TEST(SolveCGp, AStopBeforeRelaxationGivesNoFigures) {
    struct Case {
        const char* name;
        bool CgpOptions::*stopAt;  // developer choice that stops, or none
        const char* trigger;       // step at which Stop is pressed, or ""
    };
    const Case cases[] = {
        {"stop while distributing charge", nullptr, "Distributing charge"},
        {"stop when relaxation is announced", nullptr, "Relaxing electric fields"},
        {"starting potentials only", &CgpOptions::ShowBareMap, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoaxRig rig;
        rig.hook.StopAtStep = c.trigger;
        if (c.stopAt) rig.options.*c.stopAt = true;
        rig.Solve();
        EXPECT_EQ(rig.summary.Ended, CgpEnd::Stopped);
        EXPECT_FALSE(rig.summary.Figures);
        EXPECT_TRUE(rig.summary.Message.empty());
        EXPECT_EQ(rig.state.CycleCount, 0u);
        EXPECT_EQ(rig.hook.RelaxationEnds, 0);
        EXPECT_FALSE(rig.Stepped("Summing capacitance terms.  "));
    }
}

TEST(SolveCGp, StopAfterFillSkipsRelaxationButStillFinishes) {
    // With the prediction running, StopAfterFill stops after it instead (see the
    // prediction tests); without it the relaxation alone is skipped.
    CoaxRig rig;
    rig.options.SkipPrediction = true;
    rig.options.StopAfterFill = true;
    rig.Solve();
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Stopped);
    EXPECT_EQ(rig.state.CycleCount, 0u);
    ASSERT_TRUE(rig.summary.Figures);
    // From the starting potentials the field sits in one pixel layer at each
    // conductor: a capacitance far above the true one.
    EXPECT_GT(rig.Cpf(), 2 * CoaxPf(2, 1));
}

TEST(SolveCGp, AnUnendingRunConvergesOnceTheFaceLetsIt) {
    // The answer to "unending?" is asked after every cycle, so a run goes on
    // past convergence and ends at the first cycle after the answer changes.
    CoaxRig rig;
    rig.hook.Unending = true;
    rig.hook.OnProgress = [&rig](const CgpProgress& p) {
        if (p.Cycles == 150) rig.hook.Unending = false;
    };
    rig.Solve();
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Converged);
    EXPECT_EQ(rig.state.CycleCount, 150u);
}

TEST(SolveCGp, ACapacitanceThatIsNotFiniteEndsTheSolveWithoutAResult) {
    // A dielectric of infinite permittivity (as a broken colour file could
    // give) makes the first cycle's energy sum infinite or NaN.
    CoaxRig rig;
    rig.map.Materials[static_cast<std::size_t>(rig.PaletteOf(Black))].Permittivity =
        std::numeric_limits<double>::infinity();
    // Were it shown and relaxed on, the run would never settle.
    rig.StopAfter(5);
    rig.Solve();
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Failed);
    EXPECT_EQ(rig.summary.Message,
              "The capacitance is not a finite number after cycle 1: the solve was stopped and "
              "no result was produced.");
    EXPECT_EQ(rig.summary.Caption, "Solving for C and Gp");
    EXPECT_FALSE(rig.summary.Figures);
    EXPECT_EQ(rig.summary.Cycles, 1u);
    // The value was never shown, and nothing is left to resume.
    for (const RecordingCgpHook::Value& v : rig.hook.Values) EXPECT_TRUE(std::isfinite(v.V));
    EXPECT_TRUE(rig.hook.Capacitances().empty());
    EXPECT_FALSE(rig.Stepped("Summing capacitance terms.  "));
    EXPECT_EQ(rig.hook.RelaxationEnds, 0);
    EXPECT_FALSE(CanResumeCGp(rig.state));
}

TEST(ResumeCGp, ContinuesFromThePotentialsReached) {
    // The coax is still moving in its first cycles, so a restart from zero
    // would show.
    CoaxRig straight;
    straight.SolveCycles(8);

    CoaxRig rig;
    rig.SolveCycles(3);
    const double afterThree = rig.Figures().CValue;
    rig.hook.Clock += 30;
    rig.hook.Stop = false;
    rig.StopAfter(8);
    rig.summary = ResumeCGp(rig.options, rig.map, rig.state, rig.hook);
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Stopped);
    EXPECT_EQ(rig.summary.StartTime, 130.0);
    EXPECT_EQ(rig.state.CycleCount, 8u);
    EXPECT_EQ(rig.summary.Cycles, 8u);
    EXPECT_EQ(rig.HistoryEntries(), 8);
    ASSERT_TRUE(rig.summary.Figures);
    EXPECT_NE(rig.Figures().CValue, afterThree);
    // Three cycles, a stop and five more are eight cycles in one go.
    EXPECT_EQ(rig.Figures().CValue, straight.Figures().CValue);
}

TEST(ResumeCGp, IsRefusedWithoutAPreparedRun) {
    CoaxRig rig;
    EXPECT_FALSE(CanResumeCGp(rig.state));
    CgpSummary resumed = ResumeCGp(rig.options, rig.map, rig.state, rig.hook);
    EXPECT_EQ(resumed.Ended, CgpEnd::Refused);
    EXPECT_TRUE(resumed.Message.empty());
    EXPECT_FALSE(resumed.Figures);

    rig.SolveCycles(5);
    EXPECT_TRUE(CanResumeCGp(rig.state));
    ReleaseEstatic(rig.state);  // a rebuild of the cross section
    EXPECT_FALSE(CanResumeCGp(rig.state));
    rig.hook.Stop = false;
    resumed = ResumeCGp(rig.options, rig.map, rig.state, rig.hook);
    EXPECT_EQ(resumed.Ended, CgpEnd::Refused);
    EXPECT_FALSE(resumed.Figures);
    EXPECT_EQ(rig.state.CycleCount, 5u);
}

TEST(SolveCGp, OneAndTwoThreadsSettleOnTheSameCapacitance) {
    CoaxRig one(1);
    one.Solve();
    CoaxRig two(2);
    two.Solve();
    ASSERT_EQ(two.summary.Ended, CgpEnd::Converged);
    // The red-black colouring makes the potentials independent of the
    // threads' shares, to the last bit.
    EXPECT_EQ(two.Figures().CValue, one.Figures().CValue);
    EXPECT_EQ(two.state.CycleCount, one.state.CycleCount);
}

TEST(SolveCGp, TheSummaryGivesTheMemoryTheSolveHolds) {
    // An open map: core and apron grids, their coarse grids, the prediction's
    // buffers. A closed coax solved next in the same state holds less, and
    // nothing of the open map's apron is left.
    EstaticRig open;
    open.Twin(0.2, 0.05, 300);
    open.Solve();
    ASSERT_TRUE(open.state.Grids.ApronOn);
    const EstaticGrids& g = open.state.Grids;
    const std::uint64_t coreNodes = static_cast<std::uint64_t>(g.Cwid) * g.Chei;
    const std::uint64_t apronNodes = static_cast<std::uint64_t>(g.Awid) * g.Ahei;
    // Potential, class and material of every node, and the core's float
    // residual: the coarse grids and the rest come on top.
    const std::uint64_t grids = (coreNodes + apronNodes) * 10 + coreNodes * 4;
    EXPECT_EQ(open.summary.Bytes, EstaticBytes(open.state));
    EXPECT_GT(open.summary.Bytes, grids + apronNodes * 30);

    open.Coax(0.2, 0.4, 0.45, 300);
    open.Solve();
    ASSERT_FALSE(open.state.Grids.ApronOn);
    EXPECT_EQ(open.summary.Bytes, EstaticBytes(open.state));
    EXPECT_LT(open.summary.Bytes, apronNodes * 10);
    EXPECT_TRUE(open.state.ApronGrid.Hierarchy.Levels.empty());
}

int ThreadsOfThisProcess() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++n;
    return n;
}

TEST(SolveCGp, TheWorkersEndOnEveryWayOutOfRelaxation) {
    // Spinning workers would keep a processor busy for ever; each way out of
    // a run must end them: convergence, Stop, and an error thrown between
    // cycles (as a range error would be).
    const int before = ThreadsOfThisProcess();
    {
        CoaxRig rig(4);
        rig.Solve();
        EXPECT_EQ(rig.summary.Ended, CgpEnd::Converged);
    }
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    {
        CoaxRig rig(4);
        rig.SolveCycles(5);
        EXPECT_EQ(rig.state.CycleCount, 5u);
    }
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    {
        CoaxRig rig(4);
        rig.hook.OnProgress = [](const CgpProgress& p) {
            if (p.Cycles == 3) throw std::runtime_error("fault between cycles");
        };
        ASSERT_TRUE(rig.Analyse());
        EXPECT_THROW(rig.SolveAnalysed(), std::runtime_error);
        EXPECT_EQ(rig.state.CycleCount, 3u);
        EXPECT_EQ(rig.hook.RelaxationEnds, 0);
    }
    EXPECT_EQ(ThreadsOfThisProcess(), before);
}

}  // namespace
}  // namespace zelko
