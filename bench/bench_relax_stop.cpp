// How far the multigrid relaxation's stop lies from the capacitance the grid
// converges to, and what a whole C and Gp solve costs, on five cross
// sections in one run: cycles and wall time of the solve to its stop on one
// thread and on two, against a very long run of the same map (unending, until
// C has not moved by a part in 1e12 over its whole history).
//
// A map's key as the argument runs that map alone (twin, strip, slab, coax,
// large, square); ZELKO_BENCH_LARGE_PIXELS sets the conductor pixels of the large
// twinlead (default 64000).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench_maps.h"
#include "support/number_text.h"

namespace zelko {
namespace {

// The long run's stop: no change of C above this share over the history.
constexpr double ReferenceSpread = 1e-12;
constexpr std::uint32_t ReferenceCycleCap = 20000;

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// A closed coaxial line of 564 x 564 pixels, D/d = 2, air filled.
void ClosedCoax(Core& core, MapGrid& map, ColourTable& table) {
    constexpr int N = 564;
    ResetMap(map, table, false);
    (void)AllocateMap(map, N, N);
    Painter paint(map, table);
    paint.Use(bench::Ground);
    paint.FillBox(0, 0, N, N);
    paint.Use(bench::Vacuum);
    paint.FillDisc(N / 2, N / 2, 270);
    paint.Use(bench::Plus);
    paint.FillDisc(N / 2, N / 2, 135);
    bench::Finish(map, table);
}

// An open map whose core is near 3000 x 3000 nodes: a pair of round wires
// of radius 200 pixels, 1400 apart, in air, with a grounded plate of the
// same width 2600 pixels below them.
void OpenSquare(Core& core, MapGrid& map, ColourTable& table) {
    constexpr int N = 2900;
    ResetMap(map, table, false);
    (void)AllocateMap(map, N, N);
    Painter paint(map, table);
    paint.Use(bench::Vacuum);
    paint.FillBox(0, 0, N, N);
    paint.Use(bench::Plus);
    paint.FillDisc(750, 1000, 200);
    paint.Use(bench::Minus);
    paint.FillDisc(2150, 1000, 200);
    paint.Use(bench::Ground);
    paint.FillBox(150, 2600, 2750, 2640);
    bench::Finish(map, table);
}

int LargeTwinPixels() {
    const char* env = std::getenv("ZELKO_BENCH_LARGE_PIXELS");
    return env ? std::atoi(env) : 64000;
}

void LargeTwinlead(Core& core, MapGrid& map, ColourTable& table) {
    bench::TwinleadOfPixels(core, map, table, LargeTwinPixels());
}

// Times the relaxation alone, apart from the preparation and the field
// prediction: from the report of the first cycle to that of the last,
// scaled up by one cycle.
class TimingHook : public SilentCgpHook {
public:
    void Progress(const CgpProgress& p) override {
        if (p.Cycles == 0) return;
        const auto now = std::chrono::steady_clock::now();
        if (p.Cycles <= firstCycles_ || firstCycles_ == 0) {
            first_ = now;
            firstCycles_ = p.Cycles;
        }
        last_ = now;
        lastCycles_ = p.Cycles;
    }
    double RelaxSeconds() const {
        if (lastCycles_ <= firstCycles_) return 0;
        return std::chrono::duration<double>(last_ - first_).count() *
               (lastCycles_ - firstCycles_ + 1) / (lastCycles_ - firstCycles_);
    }

private:
    std::chrono::steady_clock::time_point first_, last_;
    std::uint32_t firstCycles_ = 0, lastCycles_ = 0;
};

// The very long run: unending, stopped once C has not moved by more than
// ReferenceSpread of itself over the whole history (or at the cycle cap).
class ReferenceHook : public TimingHook {
public:
    bool UnendingRun() const override { return true; }
    bool KeepGoing() override { return !done_; }
    bool StopAsked() const override { return done_; }
    void Progress(const CgpProgress& p) override {
        TimingHook::Progress(p);
        if (p.Value <= 0 || !p.History.CHistoryIsC) return;
        const auto& h = p.History.CHistory;
        double spread = 0;
        for (double v : h) spread = v == 0 ? 1 : std::max(spread, std::fabs(v - h[0]) / h[0]);
        if (spread < ReferenceSpread || p.Cycles >= ReferenceCycleCap) done_ = true;
    }

private:
    bool done_ = false;
};

struct Run {
    double Seconds = 0;
    double RelaxSeconds = 0;
    double C = 0;
    std::uint32_t Cycles = 0;
    int CoreW = 0, CoreH = 0;
};

Run Solve(int threads, TimingHook& hook,
          const std::function<void(Core&, MapGrid&, ColourTable&)>& build) {
    CgpOptions options;
    options.Threads = threads;
    Run r;
    bench::TimedSolve(options, hook, build,
                      [&](const CgpSummary& summary, const EstaticState& state, double seconds) {
                          r.Seconds = seconds;
                          r.RelaxSeconds = hook.RelaxSeconds();
                          r.C = summary.Figures ? summary.Figures->CValue : 0;
                          r.Cycles = state.CycleCount;
                          r.CoreW = state.Grids.Cwid - 1;
                          r.CoreH = state.Grids.Chei - 1;
                      });
    return r;
}

std::string Row(const std::string& name, const Run& r, double reference) {
    return "  " + name + FixedText(r.Seconds, 8, 2) + " s (relaxing" +
           FixedText(r.RelaxSeconds, 7, 2) + " s) " + FixedText(r.Cycles, 4, 0) + " cycles  C " +
           FixedText(r.C * 1e12, 13, 8) + " pF/m  off " +
           FixedText(100 * (r.C / reference - 1), 9, 5) + " %\n";
}

void Measure(const std::string& name,
             const std::function<void(Core&, MapGrid&, ColourTable&)>& build) {
    TimingHook one, two;
    const Run run1 = Solve(1, one, build);
    const Run run2 = Solve(2, two, build);
    ReferenceHook longRun;
    const Run ref = Solve(2, longRun, build);
    Print(name + ", core " + IntText(ref.CoreW) + " x " + IntText(ref.CoreH) + ", converged C " +
          FixedText(ref.C * 1e12, 13, 8) + " pF/m (" + IntText(ref.Cycles) + " cycles)\n");
    Print(Row("1 thread: ", run1, ref.C));
    Print(Row("2 threads:", run2, ref.C));
    Print("  1 / 2 threads: time " + FixedText(run1.Seconds / run2.Seconds, 5, 2) + "x, relaxing " +
          FixedText(run1.RelaxSeconds / run2.RelaxSeconds, 5, 2) + "x" +
          (run1.C == run2.C ? ", the same C" : ", C DIFFERS") + "\n");
}

}  // namespace
}  // namespace zelko

int main(int argc, char** argv) {
    using namespace zelko;
    const std::string only = argc > 1 ? argv[1] : "";
    auto wanted = [&](const char* key) { return only.empty() || only == key; };
    Print("Multigrid relaxation, whole C and Gp solves to the stop, against long runs:\n");
    if (wanted("twin")) Measure("round twinlead, panel defaults", bench::DefaultTwinlead);
    if (wanted("strip")) Measure("FR4 microstrip user map 864 x 150", bench::Microstrip);
    if (wanted("slab")) Measure("strip on a slab 120 x 40", bench::SmallStripOnSlab);
    if (wanted("coax")) Measure("closed coaxial user map 564 x 564, D/d = 2", ClosedCoax);
    if (wanted("large"))
        Measure("round twinlead of " + IntText(LargeTwinPixels()) + " conductor pixels",
                LargeTwinlead);
    if (wanted("square")) Measure("open map 2900 x 2900, two wires over a plate", OpenSquare);
    return 0;
}
