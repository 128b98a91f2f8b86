#pragma once
// A solve hook for engine tests: records what a computation reported and
// stops it when a test says so (at once, or after a number of KeepGoing
// calls), on a clock the test sets.
#include <string>
#include <vector>

#include "core/solve_hook.h"

namespace zelko::test {

// The base is virtual so that a hook of a particular solve can add its own
// reports to this recorder (see RecordingCgpHook).
class RecordingHook : public virtual SolveHook {
public:
    std::vector<std::string> Steps;
    std::vector<std::string> StatusLines;
    std::vector<std::string> Stages;
    std::vector<std::string> DrawStages;
    struct Fault {
        int Number, X, Y, OffsetX, OffsetY;
    };
    std::vector<Fault> Faults;
    int Redraws = 0;
    int Polls = 0;        // KeepGoing calls so far
    int StopAtPoll = -1;  // the KeepGoing call from which on a stop is asked for; -1 never
    bool Stop = false;    // a stop is asked for
    bool StopOnFault = false;
    double Clock = 0;

    int Step(const std::string& text) override {
        Steps.push_back(text);
        return static_cast<int>(Steps.size());
    }
    void Status(const std::string& text) override { StatusLines.push_back(text); }
    void Stage(const std::string& text) override { Stages.push_back(text); }
    void DrawStage(const std::string& text) override { DrawStages.push_back(text); }
    void Redraw() override { ++Redraws; }
    bool KeepGoing() override {
        if (StopAtPoll >= 0 && Polls >= StopAtPoll) Stop = true;
        ++Polls;
        return !Stop;
    }
    bool StopAsked() const override { return Stop; }
    void InternalFault(int number, int x, int y, int offsetX, int offsetY) override {
        Faults.push_back({number, x, y, offsetX, offsetY});
        if (StopOnFault) Stop = true;
    }
    double Now() const override { return Clock; }
};

}  // namespace zelko::test
