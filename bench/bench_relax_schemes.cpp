// The three relaxation schemes on five cross sections, in one run: cycles,
// equivalent grid sweeps and wall time of whole C and Gp solves to their
// stop, and how far each stop lies from the capacitance the grid converges
// to (found once per map by a very long multigrid run, which the tests check
// against long accelerated runs).
//
// A classic cycle is four directional sweeps of the grids per slot; an
// accelerated cycle is four red-black sweeps shared by all slots; a
// multigrid cycle is counted in sweeps by its time. The classic and
// accelerated runs of the two largest maps are capped
// (ZELKO_BENCH_CLASSIC_CAP cycles, default 4000); a capped run reports the C
// it had reached. ZELKO_BENCH_SKIP_CLASSIC and ZELKO_BENCH_SKIP_ACCELERATED
// leave those runs out. A map's key as the argument runs that map alone.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench_solve.h"
#include "estatic/convergence.h"
#include "map/builder_primitives.h"
#include "support/number_text.h"

namespace zelko {
namespace {

constexpr int SweepsPerCycle = 4;
constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) + 256u * static_cast<std::uint32_t>(g) +
           65536u * static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t Vacuum = Rgb(0, 0, 0);
constexpr std::uint32_t Plus = Rgb(255, 0, 0);
constexpr std::uint32_t Ground = Rgb(0, 255, 0);
constexpr std::uint32_t Minus = Rgb(0, 0, 255);
constexpr std::uint32_t Fr4 = Rgb(223, 247, 136);

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void Finish(MapGrid& map, ColourTable& table) {
    BuildMaterials(map, table, false);
    map.SavedColor = map.MapColor;
}

// A 50-ohm-like strip on FR4 over a full-width ground plane, open above and
// at the sides: core 1064 x 248 nodes.
void Microstrip(Core& core, MapGrid& map, ColourTable& table) {
    constexpr int W = 864, H = 150;
    ResetMap(map, table, core.Switches);
    (void)AllocateMap(map, W, H);
    Painter paint(map, table);
    paint.Use(Vacuum);
    paint.FillBox(0, 0, W, H);
    paint.Use(Fr4);
    paint.FillBox(0, 16, W, 146);
    paint.Use(Ground);
    paint.FillBox(0, 146, W, H);
    paint.Use(Plus);
    paint.FillBox(302, 12, 562, 16);
    Finish(map, table);
}

// A closed coaxial line of 564 x 564 pixels, D/d = 2, air filled.
void ClosedCoax(Core& core, MapGrid& map, ColourTable& table) {
    constexpr int N = 564;
    ResetMap(map, table, core.Switches);
    (void)AllocateMap(map, N, N);
    Painter paint(map, table);
    paint.Use(Ground);
    paint.FillBox(0, 0, N, N);
    paint.Use(Vacuum);
    paint.FillDisc(N / 2, N / 2, 270);
    paint.Use(Plus);
    paint.FillDisc(N / 2, N / 2, 135);
    Finish(map, table);
}

// An open map whose core is near 3000 x 3000 nodes: a pair of round wires
// of radius 200 pixels, 1400 apart, in air, with a grounded plate of the
// same width 2600 pixels below them.
void OpenSquare(Core& core, MapGrid& map, ColourTable& table) {
    constexpr int N = 2900;
    ResetMap(map, table, core.Switches);
    (void)AllocateMap(map, N, N);
    Painter paint(map, table);
    paint.Use(Vacuum);
    paint.FillBox(0, 0, N, N);
    paint.Use(Plus);
    paint.FillDisc(750, 1000, 200);
    paint.Use(Minus);
    paint.FillDisc(2150, 1000, 200);
    paint.Use(Ground);
    paint.FillBox(150, 2600, 2750, 2640);
    Finish(map, table);
}

int LargeTwinPixels() {
    const char* env = std::getenv("ZELKO_BENCH_LARGE_PIXELS");
    return env ? std::atoi(env) : 64000;
}

void LargeTwinlead(Core& core, MapGrid& map, ColourTable& table) {
    bench::TwinleadOfPixels(core, map, table, LargeTwinPixels());
}

std::uint32_t ClassicCap() {
    const char* env = std::getenv("ZELKO_BENCH_CLASSIC_CAP");
    return env ? static_cast<std::uint32_t>(std::atoi(env)) : 4000;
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

// A very long accelerated run: unending, stopped once C has not moved by a
// part in 1e10 over the whole history (or after 200000 cycles).
class ReferenceHook : public TimingHook {
public:
    bool UnendingRun() const override { return true; }
    bool KeepGoing() override { return !done_; }
    bool StopAsked() const override { return done_; }
    void Progress(const CgpProgress& p) override {
        TimingHook::Progress(p);
        if (p.Value <= 0 || !p.History.CHistoryIsC) return;
        // No change of C above a part in 1e10 over the whole history.
        const auto& h = p.History.CHistory;
        double spread = 0;
        for (double v : h) spread = v == 0 ? 1 : std::max(spread, std::fabs(v - h[0]) / h[0]);
        if (spread < 1e-10) done_ = true;
        if (p.Cycles >= 200000) done_ = true;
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
    CgpEnd Ended = CgpEnd::Refused;
};

Run Solve(RelaxScheme scheme, int threads, std::uint32_t maxCycles, TimingHook& hook,
          const std::function<void(Core&, MapGrid&, ColourTable&)>& build) {
    CgpOptions options;
    options.Threads = threads;
    options.Scheme = scheme;
    options.MaxCycles = maxCycles;
    Run r;
    bench::TimedSolve(options, hook, build,
                      [&](const CgpSummary& summary, const EstaticState& state, double seconds) {
                          r.Seconds = seconds;
                          r.RelaxSeconds = hook.RelaxSeconds();
                          // A run stopped at its cycle cap gives no figures; its last C is in the
                          // history.
                          r.C = summary.Figures ? summary.Figures->CValue
                                                : state.Convergence.CHistory[0];
                          r.Cycles = state.CycleCount;
                          r.CoreW = state.Grids.Cwid - 1;
                          r.CoreH = state.Grids.Chei - 1;
                          r.Ended = summary.Ended;
                      });
    return r;
}

std::string Row(const std::string& name, const Run& r, double sweeps, double reference) {
    return "  " + name + FixedText(r.Seconds, 8, 2) + " s (relaxing" +
           FixedText(r.RelaxSeconds, 7, 2) + " s) " + FixedText(r.Cycles, 6, 0) + " cycles " +
           FixedText(sweeps, 7, 0) + " sweeps  C " + FixedText(r.C * 1e12, 9, 5) + " pF/m  off " +
           FixedText(100 * (r.C / reference - 1), 8, 4) + " %" +
           (r.Ended == CgpEnd::Unsettled ? "  (capped)" : "") + "\n";
}

bool Wanted(const char* skipVariable) {
    return std::getenv(skipVariable) == nullptr;
}

void Compare(const std::string& name, std::uint32_t cap,
             const std::function<void(Core&, MapGrid&, ColourTable&)>& build) {
    TimingHook h1, h2, h3, h4, h5, h6;
    const bool classicToo = Wanted("ZELKO_BENCH_SKIP_CLASSIC");
    const bool acceleratedToo = Wanted("ZELKO_BENCH_SKIP_ACCELERATED");
    const Run classic = classicToo ? Solve(RelaxScheme::Classic, 1, cap, h1, build) : Run{};
    const Run classic2 = classicToo ? Solve(RelaxScheme::Classic, 2, cap, h2, build) : Run{};
    const Run fast1 = acceleratedToo ? Solve(RelaxScheme::Accelerated, 1, cap, h3, build) : Run{};
    const Run fast2 = acceleratedToo ? Solve(RelaxScheme::Accelerated, 2, cap, h4, build) : Run{};
    const Run mg1 = Solve(RelaxScheme::Multigrid, 1, 0, h5, build);
    const Run mg2 = Solve(RelaxScheme::Multigrid, 2, 0, h6, build);
    ReferenceHook longRun;
    const Run ref = Solve(RelaxScheme::Multigrid, 2, 0, longRun, build);
    Print(name + ", core " + IntText(ref.CoreW) + " x " + IntText(ref.CoreH) + ", converged C " +
          FixedText(ref.C * 1e12, 9, 5) + " pF/m (" + IntText(ref.Cycles) + " multigrid cycles)\n");
    // A multigrid cycle in red-black sweeps: its relaxing time over that of
    // one accelerated sweep in this run; without the accelerated runs, the
    // four core sweeps and one for the coarse grids.
    const double sweepSeconds =
        fast1.Cycles > 0 ? fast1.RelaxSeconds / (double(fast1.Cycles) * SweepsPerCycle) : 0;
    auto mgSweeps = [&](const Run& r) {
        return sweepSeconds > 0 ? r.RelaxSeconds / sweepSeconds : 5.0 * r.Cycles;
    };
    if (classicToo) {
        Print(Row("classic,     1 thread: ", classic, classic.Cycles * SweepsPerCycle, ref.C));
        Print(Row("classic,     2 threads:", classic2, classic2.Cycles * SweepsPerCycle, ref.C));
    }
    if (acceleratedToo) {
        Print(Row("accelerated, 1 thread: ", fast1, fast1.Cycles * SweepsPerCycle, ref.C));
        Print(Row("accelerated, 2 threads:", fast2, fast2.Cycles * SweepsPerCycle, ref.C));
    }
    Print(Row("multigrid,   1 thread: ", mg1, mgSweeps(mg1), ref.C));
    Print(Row("multigrid,   2 threads:", mg2, mgSweeps(mg2), ref.C));
    if (classicToo)
        Print("  classic / multigrid, 1 thread: sweeps " +
              FixedText(classic.Cycles * SweepsPerCycle / mgSweeps(mg1), 7, 1) + "x, time " +
              FixedText(classic.Seconds / mg1.Seconds, 6, 1) + "x, relaxing " +
              FixedText(classic.RelaxSeconds / mg1.RelaxSeconds, 6, 1) + "x\n");
    Print("  multigrid, 1 / 2 threads: time " + FixedText(mg1.Seconds / mg2.Seconds, 5, 2) +
          "x, relaxing " + FixedText(mg1.RelaxSeconds / mg2.RelaxSeconds, 5, 2) + "x\n");
}

}  // namespace
}  // namespace zelko

int main(int argc, char** argv) {
    using namespace zelko;
    const std::string only = argc > 1 ? argv[1] : "";
    auto wanted = [&](const char* key) { return only.empty() || only == key; };
    Print("Classic, accelerated and multigrid relaxation, whole C and Gp solves to the stop:\n");
    if (wanted("twin")) Compare("round twinlead, panel defaults", 0, bench::DefaultTwinlead);
    if (wanted("strip")) Compare("FR4 microstrip user map 864 x 150", 0, Microstrip);
    if (wanted("coax")) Compare("closed coaxial user map 564 x 564, D/d = 2", 0, ClosedCoax);
    if (wanted("large"))
        Compare("round twinlead of " + IntText(LargeTwinPixels()) + " conductor pixels",
                ClassicCap(), LargeTwinlead);
    if (wanted("square"))
        Compare("open map 2900 x 2900, two wires over a plate", ClassicCap(), OpenSquare);
    return 0;
}
