// Where the time of a whole C and Gp solve goes, on one thread and on two:
// every stage, step and drawing read-out the solve reports starts a new
// interval, and each interval's time is printed with the ratio one thread :
// two. Stages that run on one thread only show a ratio near 1, and those are
// what keeps the whole solve from scaling. Each figure is the best of five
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
#include "core/worker_pool.h"

namespace zelko {
namespace {

using Clock = std::chrono::steady_clock;
using Build = std::function<void(Core&, MapGrid&, ColourTable&)>;
constexpr int Repeats = 5;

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

// One solve, interval by interval.
std::vector<Interval> OneRun(int threads, const Build& build, double& whole) {
    CgpOptions options;
    options.Threads = threads;
    StageClock clock;
    std::vector<Interval> run;
    bench::TimedSolve(
        options, clock,
        [&](Core& c, MapGrid& m, ColourTable& t) {
            build(c, m, t);
            clock.Begin();
        },
        [&](const CgpSummary&, const EstaticState&, double s) {
            whole = s;
            run = Intervals(clock, clock.Marks.front().At + s);
        });
    return run;
}

// Keeps the least of each interval; the labels are the same every run
// because the solve is.
void KeepBest(std::vector<Interval>& best, const std::vector<Interval>& run) {
    if (best.empty()) best = run;
    for (std::size_t i = 0; i < std::min(best.size(), run.size()); ++i)
        best[i].Seconds = std::min(best[i].Seconds, run[i].Seconds);
}

// The machine's own limit, for reference: sweeps of a plain five-point
// mean over a grid of 2 MB, the relaxation's kind of work, on one thread and
// with the rows split between two. Where the two processors the machine
// gives are halves of one core, or share their memory with other machines,
// this ratio falls well below 2, and no solve can do better; measured
// between the solves, it tells what the machine gave them.
class SweepReference {
public:
    SweepReference() : a_(W * H, 1.0), b_(W * H, 0.0) {}
    double Seconds(int threads) {
        WorkerPool pool(threads);
        const auto start = Clock::now();
        pool.Run([&](int slot) {
            if (threads == 1)
                Sweeps(1, H - 1);
            else
                Sweeps(slot == 1 ? 1 : H / 2, slot == 1 ? H / 2 : H - 1);
        });
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    static constexpr int W = 1024, H = 256, Passes = 40;
    void Sweeps(int first, int end) {
        for (int pass = 0; pass < Passes; ++pass)
            for (int y = first; y < end; ++y)
                for (int x = 1; x < W - 1; ++x) {
                    const std::size_t i = static_cast<std::size_t>(x + y * W);
                    b_[i] = 0.25 * (a_[i - 1] + a_[i + 1] + a_[i - W] + a_[i + W]);
                }
    }
    std::vector<double> a_, b_;
};

void PrintRow(const std::string& label, double one, double two) {
    std::printf("  %-34s %8.3fs %8.3fs %5.2fx\n", label.substr(0, 34).c_str(), one, two, one / two);
}

void Run(const char* title, const Build& build, SweepReference& reference) {
    std::printf("%s\n", title);
    double one = 1e300, two = 1e300, sweepOne = 1e300, sweepTwo = 1e300;
    std::vector<Interval> a, b;
    // One thread and two in turn, and the reference beside them, so that a
    // slow spell of the machine falls on all three.
    for (int r = 0; r < Repeats; ++r) {
        double s = 0;
        KeepBest(a, OneRun(1, build, s));
        one = std::min(one, s);
        KeepBest(b, OneRun(2, build, s));
        two = std::min(two, s);
        sweepOne = std::min(sweepOne, reference.Seconds(1));
        sweepTwo = std::min(sweepTwo, reference.Seconds(2));
    }
    std::printf("  %-34s %9s %9s %6s\n", "interval", "1 thread", "2 threads", "ratio");
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i].Seconds >= 0.002 || b[i].Seconds >= 0.002)
            PrintRow(a[i].Label, a[i].Seconds, b[i].Seconds);
    PrintRow("whole solve", one, two);
    PrintRow("reference: sweeps of a 2 MB grid", sweepOne, sweepTwo);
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
    SweepReference reference;
    if (only.empty() || only == "strip")
        Run("FR4 microstrip user map 864 x 150", bench::Microstrip, reference);
    if (only.empty() || only == "large")
        Run("round twinlead, 64000 conductor pixels", LargeTwinlead, reference);
    return 0;
}
