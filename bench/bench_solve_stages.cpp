// Where the time of a whole C and Gp solve goes, on one thread and on two:
// every stage, step and drawing read-out the solve reports starts a new
// interval, and each interval's time is printed with the ratio one thread :
// two. Stages that run on one thread only show a ratio near 1, and those are
// what keeps the whole solve from scaling. Each figure is the best of three
// solves, which on a shared machine is the least disturbed.
//
// A map's key as the argument runs that map alone (strip, large).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_maps.h"

namespace zelko {
namespace {

using Clock = std::chrono::steady_clock;
using Build = std::function<void(Core&, MapGrid&, ColourTable&)>;
constexpr int Repeats = 3;

// Marks the time of every read-out; each mark ends the interval before it.
class StageClock : public SilentCgpHook {
public:
    struct Mark {
        std::string Label;
        double At;
    };
    std::vector<Mark> Marks;

    void Begin() { Marks.assign(1, {"analysis", Seconds()}); }
    int Step(const std::string& text) override {
        Note("step: " + text);
        return 0;
    }
    void Stage(const std::string& text) override { Note(text); }
    void DrawStage(const std::string& text) override { Note(text); }
    void RelaxationOver() override { Note("final sums"); }

private:
    double Seconds() const {
        return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    }
    void Note(const std::string& label) {
        if (!Marks.empty() && Marks.back().Label == label) return;
        Marks.push_back({label, Seconds()});
    }
};

struct Interval {
    std::string Label;
    double Seconds = 1e300;
};

// The intervals of one solve, in order; the last one runs to the end.
std::vector<Interval> Intervals(const StageClock& clock, double end) {
    std::vector<Interval> out;
    for (std::size_t i = 0; i < clock.Marks.size(); ++i) {
        const double next = i + 1 < clock.Marks.size() ? clock.Marks[i + 1].At : end;
        out.push_back({clock.Marks[i].Label, next - clock.Marks[i].At});
    }
    return out;
}

// Best of three, interval by interval; the labels are the same every run
// because the solve is.
std::vector<Interval> BestRun(int threads, const Build& build, double& whole) {
    std::vector<Interval> best;
    whole = 1e300;
    for (int r = 0; r < Repeats; ++r) {
        CgpOptions options;
        options.Threads = threads;
        StageClock clock;
        double seconds = 0;
        std::vector<Interval> run;
        bench::TimedSolve(
            options, clock,
            [&](Core& c, MapGrid& m, ColourTable& t) {
                build(c, m, t);
                clock.Begin();
            },
            [&](const CgpSummary&, const EstaticState&, double s) {
                seconds = s;
                run = Intervals(clock, clock.Marks.front().At + s);
            });
        whole = std::min(whole, seconds);
        if (best.empty()) best = run;
        for (std::size_t i = 0; i < std::min(best.size(), run.size()); ++i)
            best[i].Seconds = std::min(best[i].Seconds, run[i].Seconds);
    }
    return best;
}

void Run(const char* title, const Build& build) {
    std::printf("%s\n", title);
    double one = 0, two = 0;
    const std::vector<Interval> a = BestRun(1, build, one);
    const std::vector<Interval> b = BestRun(2, build, two);
    std::printf("  %-34s %9s %9s %6s\n", "interval", "1 thread", "2 threads", "ratio");
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i].Seconds < 0.002 && b[i].Seconds < 0.002) continue;
        std::printf("  %-34s %8.3fs %8.3fs %5.2fx\n", a[i].Label.substr(0, 34).c_str(),
                    a[i].Seconds, b[i].Seconds, a[i].Seconds / b[i].Seconds);
    }
    std::printf("  %-34s %8.3fs %8.3fs %5.2fx\n", "whole solve", one, two, one / two);
}

void LargeTwinlead(Core& core, MapGrid& map, ColourTable& table) {
    map.MapKind = MapKindRoundTwinlead;
    bench::TwinleadOfPixels(core, map, table, 64000);
}

}  // namespace
}  // namespace zelko

int main(int argc, char** argv) {
    using namespace zelko;
    const std::string only = argc > 1 ? argv[1] : "";
    std::printf("Stage by stage, one thread against two (best of %d):\n", Repeats);
    if (only.empty() || only == "strip")
        Run("FR4 microstrip user map 864 x 150", bench::Microstrip);
    if (only.empty() || only == "large")
        Run("round twinlead, 64000 conductor pixels", LargeTwinlead);
    return 0;
}
