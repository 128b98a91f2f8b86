#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

// The closed coaxial line of 300 conductor pixels: small, no apron, settles
// in well under a hundred cycles.
struct CoaxRig : EstaticRig {
    explicit CoaxRig(int threads = 1) : EstaticRig(threads) { Coax(0.2, 0.4, 0.45, 300); }

    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const std::string& s : ui.StatusLines)
            if (!s.empty()) shown.push_back(s);
        return shown;
    }
    int HistoryEntries() const {
        const auto& h = state.Convergence.CHistory;
        return static_cast<int>(std::count_if(h.begin(), h.end(), [](double v) { return v != 0; }));
    }
};

TEST(SolveCGp, ARunToConvergenceReportsItsResults) {
    CoaxRig rig;
    // A quarter of a second per cycle on the program's clock.
    rig.state.Hooks.OnCycle = [&](std::uint32_t) { rig.clock += 0.25; };
    rig.Solve();
    EXPECT_TRUE(rig.core.Flags.SolveSucceeded);
    EXPECT_TRUE(rig.core.Panel.ButtonResume.Enabled);
    EXPECT_EQ(rig.resultsShown, 1);
    EXPECT_GE(rig.state.CycleCount, 70u);
    EXPECT_TRUE(HistorySettled(rig.state.Convergence));
    EXPECT_EQ(rig.results.CgpSeconds,
              static_cast<int>(std::nearbyint(rig.state.CycleCount * 0.25)));
    EXPECT_GT(rig.results.CValue, 0);
    EXPECT_EQ(rig.results.GValue, 0);  // vacuum has no loss
    EXPECT_EQ(rig.results.QDif, 0);    // closed: no apron
    EXPECT_EQ(rig.results.Vo, 0);
    EXPECT_FALSE(rig.state.Grids.ApronOn);
    EXPECT_EQ(rig.core.Panel.Label16.Text, "core: 72 x 72");
    EXPECT_EQ(rig.core.Panel.Label36.Text,
              std::to_string(rig.state.Surfaces.SurfCount()) + "  surface pixels");
    EXPECT_EQ(rig.core.Panel.TabIndex, TabResults);
    // The numbered steps go on from those of the map analysis.
    const std::vector<std::string> shown = rig.Shown();
    ASSERT_GE(shown.size(), 4u);
    const int step = rig.core.Status.NumberedStep;
    const std::vector<std::string> tail(shown.end() - 4, shown.end());
    EXPECT_EQ(tail, (std::vector<std::string>{
                        std::to_string(step - 3) + ". Distributing charge.  ",
                        std::to_string(step - 2) + ". Relaxing electric fields.  ",
                        std::to_string(step - 1) + ". Summing capacitance terms.  ", "done"}));
}

TEST(SolveCGp, AStopDuringRelaxationFinishesWithTheLastCycle) {
    CoaxRig converged;
    converged.Solve();
    CoaxRig rig;
    rig.StopAfter(3);
    rig.Solve();
    EXPECT_EQ(rig.state.CycleCount, 3u);
    EXPECT_TRUE(rig.core.Flags.SolveSucceeded);
    EXPECT_EQ(rig.resultsShown, 1);
    // The result is that of the potentials reached: the third cycle's, with
    // the field still crowded against the conductors.
    EXPECT_EQ(rig.results.CValue, rig.state.Convergence.CHistory[0]);
    EXPECT_GT(rig.results.CValue, converged.results.CValue * 1.0005);
}

// Stops the solve the moment a status line containing `trigger` is shown.
class StoppingUi : public RecordingUi {
public:
    Core* core = nullptr;
    std::string trigger;
    void SetStatusLine(const std::string& text) override {
        RecordingUi::SetStatusLine(text);
        if (core && !trigger.empty() && text.find(trigger) != std::string::npos)
            core->Flags.StopRequested = true;
    }
};

TEST(SolveCGp, AStopBeforeRelaxationGivesNoResults) {
    struct Case {
        const char* name;
        int stopSwitch;       // option switch that stops, or -1
        const char* trigger;  // status text at which Stop is pressed, or ""
    };
    const Case cases[] = {
        {"stop while distributing charge", -1, "Distributing charge"},
        {"stop when relaxation is announced", -1, "Relaxing electric fields"},
        {"switch 1: starting potentials only", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoppingUi ui;
        Core core(ui);
        ui.core = &core;
        ui.trigger = c.trigger;
        EstaticRig rig;
        rig.Coax(0.2, 0.4, 0.45, 300);
        ASSERT_TRUE(rig.Analyse());
        if (c.stopSwitch >= 0) rig.core.Switches.Set(Switch{c.stopSwitch}, true);
        // Solve with the stopping Ui and the rig's map and state.
        core.Clock = rig.core.Clock;
        core.Panel.UpDown1.Position = 1;
        core.Switches = rig.core.Switches;
        SolveCGp(core, rig.map, rig.regions, rig.results, rig.state);
        EXPECT_TRUE(core.Flags.StopRequested);
        EXPECT_FALSE(core.Flags.SolveSucceeded);
        EXPECT_EQ(rig.resultsShown, 0);
        EXPECT_EQ(rig.state.CycleCount, 0u);
        EXPECT_EQ(rig.results.CValue, 0);
        EXPECT_FALSE(core.Panel.ButtonResume.Enabled);
    }
}

TEST(SolveCGp, Switch3SkipsRelaxationButStillFinishes) {
    // With the prediction running, switch 3 stops after it instead (see the
    // prediction tests); without it the relaxation alone is skipped.
    CoaxRig rig;
    rig.core.Panel.CheckBoxNoPrediction.Checked = true;
    rig.core.Switches.Set(Switch{3}, true);
    rig.Solve();
    EXPECT_EQ(rig.state.CycleCount, 0u);
    EXPECT_TRUE(rig.core.Flags.SolveSucceeded);
    EXPECT_EQ(rig.resultsShown, 1);
    // From the starting potentials the field sits in one pixel layer at each
    // conductor: a capacitance far above the true one.
    EXPECT_GT(rig.Cpf(), 2 * CoaxPf(2, 1));
}

TEST(ResumeCGp, ContinuesFromThePotentialsReached) {
    // The coax is still moving in its first cycles, so a restart from zero
    // would show.
    CoaxRig straight;
    straight.SolveCycles(8);

    CoaxRig rig;
    rig.SolveCycles(3);
    rig.core.Panel.CheckBoxUnending.Checked = false;
    rig.core.Panel.ButtonStop.Enabled = false;
    const double afterThree = rig.results.CValue;
    rig.clock += 30;
    rig.StopAfter(8);
    ResumeCGp(rig.core, rig.map, rig.results, rig.state);
    EXPECT_TRUE(rig.core.Panel.CheckBoxUnending.Checked);
    EXPECT_EQ(rig.state.CycleCount, 8u);
    EXPECT_FALSE(rig.core.Panel.ButtonStop.Enabled);
    EXPECT_TRUE(rig.core.Panel.ButtonResume.Enabled);
    EXPECT_FALSE(rig.core.Flags.SolveInProgress);
    EXPECT_EQ(rig.resultsShown, 2);
    EXPECT_EQ(rig.HistoryEntries(), 8);
    EXPECT_NE(rig.results.CValue, afterThree);
    // Three cycles, a stop and five more are eight cycles in one go.
    EXPECT_EQ(rig.results.CValue, straight.results.CValue);
}

TEST(ResumeCGp, DoesNothingWithoutAPreparedRun) {
    CoaxRig rig;
    ResumeCGp(rig.core, rig.map, rig.results, rig.state);
    EXPECT_EQ(rig.resultsShown, 0);
    EXPECT_FALSE(rig.core.Panel.CheckBoxUnending.Checked);

    rig.SolveCycles(5);
    ReleaseEstatic(rig.state);  // a rebuild of the cross section
    ResumeCGp(rig.core, rig.map, rig.results, rig.state);
    EXPECT_EQ(rig.resultsShown, 1);
}

TEST(SolveCGp, OneAndTwoThreadsSettleOnTheSameCapacitance) {
    CoaxRig one(1);
    one.Solve();
    CoaxRig two(2);
    two.Solve();
    ASSERT_TRUE(two.core.Flags.SolveSucceeded);
    EXPECT_NEAR(two.results.CValue / one.results.CValue, 1.0, ConvergenceTolerance);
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
        EXPECT_TRUE(rig.core.Flags.SolveSucceeded);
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
        rig.state.Hooks.OnCycle = [](std::uint32_t cycle) {
            if (cycle == 3) throw std::runtime_error("fault between cycles");
        };
        ASSERT_TRUE(rig.Analyse());
        EXPECT_THROW(SolveCGp(rig.core, rig.map, rig.regions, rig.results, rig.state),
                     std::runtime_error);
        EXPECT_EQ(rig.state.CycleCount, 3u);
        EXPECT_EQ(rig.resultsShown, 0);
    }
    EXPECT_EQ(ThreadsOfThisProcess(), before);
}

}  // namespace
}  // namespace zelko
