#pragma once
// A C and Gp hook for engine tests: the recording hook's steps, stages,
// polls and stops, and what the solve reports on top of them, with a stop
// after a number of cycles, a clock that moves per cycle, and an action a
// test may run on every value.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/recording_hook.h"
#include "estatic/cgp_hook.h"

namespace zelko::test {

class RecordingCgpHook : public RecordingHook, public CgpHook {
public:
    std::vector<std::pair<int, int>> GridSizes;
    std::vector<int> SurfaceCounts;
    int ConvergingShown = 0;
    struct Value {
        double V;
        bool IsC;  // the history held capacitances when it came
        std::uint32_t Cycles;
    };
    std::vector<Value> Values;
    int PredictionFailures = 0;
    std::vector<int> Pauses;
    int RelaxationEnds = 0;

    bool Unending = false;
    std::uint32_t StopAtCycle = 0;  // a stop is asked once this many cycles are done; 0 never
    std::string StopAtStep;         // a stop is asked once a step containing this is shown
    std::string StopAtStage;        // a stop is asked once this stage is shown
    double SecondsPerCycle = 0;     // the clock moves on by this after every cycle's value
    std::function<void(const CgpProgress&)> OnProgress;

    int Step(const std::string& text) override {
        const int shown = RecordingHook::Step(text);
        if (!StopAtStep.empty() && text.find(StopAtStep) != std::string::npos) Stop = true;
        return shown;
    }
    void Stage(const std::string& text) override {
        RecordingHook::Stage(text);
        if (!StopAtStage.empty() && text == StopAtStage) Stop = true;
    }
    void GridsPlaced(int width, int height) override { GridSizes.emplace_back(width, height); }
    void SurfacesFound(int count) override { SurfaceCounts.push_back(count); }
    void Converging() override { ++ConvergingShown; }
    void Progress(const CgpProgress& p) override {
        Values.push_back({p.Value, p.History.CHistoryIsC, p.Cycles});
        if (p.Cycles > 0) Clock += SecondsPerCycle;
        if (StopAtCycle > 0 && p.Cycles >= StopAtCycle) Stop = true;
        if (OnProgress) OnProgress(p);
    }
    void PredictionFailed() override { ++PredictionFailures; }
    void Pause(int milliseconds) override { Pauses.push_back(milliseconds); }
    bool UnendingRun() const override { return Unending; }
    void RelaxationOver() override { ++RelaxationEnds; }

    // The capacitances shown during relaxation, oldest first.
    std::vector<double> Capacitances() const {
        std::vector<double> c;
        for (const Value& v : Values)
            if (v.IsC && v.V > 0 && v.Cycles > 0) c.push_back(v.V);
        return c;
    }
};

}  // namespace zelko::test
