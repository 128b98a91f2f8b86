// More threads than processors: a small L and Rs solve and a small C and Gp
// solve with 2 threads and with 64, on this machine. The pool runs its slots
// on at most one thread per usable processor and parks idle workers, so 64
// threads should cost about what 2 do. Prints the times (best of three), the
// ratio 64 : 2 and how far the results of the two runs differ.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "bench_solve.h"
#include "core/usable_cpus.h"
#include "current/current_state.h"
#include "current/lrs_solve.h"
#include "map/field_regions.h"

namespace zelko {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int Repeats = 3;
constexpr int Few = 2;
constexpr int Many = 64;

struct Figures {
    double Seconds = 1e300;
    double Value = 0;  // L (H/m) or C (F/m)
};

void SmallTwinlead(Core& core, MapGrid& map, ColourTable& table, int pixels) {
    map.MapKind = MapKindRoundTwinlead;
    bench::TwinleadOfPixels(core, map, table, pixels);
}

Figures LrsRun(int threads) {
    test::RecordingUi ui;
    Core core(ui);
    core.Values.FrequencyMHz = 100;
    core.Omega = 100 * TwoPiMega;
    ColourTable table;
    LoadBuiltInColours(table);
    MapGrid map;
    SmallTwinlead(core, map, table, 500);
    SilentHook hook;
    FieldRegions regions;
    (void)IndexMap(map, table, hook);
    (void)FindFieldRegions(map, regions, RegionPaint{}, hook);
    UnmarkRegions(map);
    LrsOptions options;
    options.Threads = threads;
    options.Omega = core.Omega;
    options.AvailableMemory = std::uint64_t{1} << 40;
    CurrentState state;
    const Clock::time_point start = Clock::now();
    const LrsSummary summary = SolveLRs(options, map, table, state, hook);
    Figures f;
    f.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (summary.Ended != LrsEnd::Solved) throw std::runtime_error("the L and Rs solve failed");
    f.Value = summary.Figures.InductanceL;
    std::printf("    %d threads: %d equations, %.3f s\n", threads, summary.Equations, f.Seconds);
    return f;
}

Figures CgpRun(int threads) {
    const bench::SolveFigures s = bench::TimeSolve(
        threads, true, [](Core& c, MapGrid& m, ColourTable& t) { SmallTwinlead(c, m, t, 200); });
    std::printf("    %d threads: core %d x %d, %u cycles, %.3f s\n", threads, s.CoreW, s.CoreH,
                s.Cycles, s.Seconds);
    return {s.Seconds, s.C};
}

template <class Solve>
void Compare(const char* what, const char* unit, double scale, Solve solve) {
    std::printf("%s\n", what);
    Figures few, many;
    for (int r = 0; r < Repeats; ++r) {
        const Figures a = solve(Few);
        const Figures b = solve(Many);
        if (a.Seconds < few.Seconds) few = a;
        if (b.Seconds < many.Seconds) many = b;
    }
    std::printf("  best: %d threads %.3f s, %d threads %.3f s, ratio %.2f\n", Few, few.Seconds,
                Many, many.Seconds, many.Seconds / few.Seconds);
    std::printf("  result: %.6g %s and %.6g %s, relative difference %.2g\n", few.Value * scale,
                unit, many.Value * scale, unit,
                std::abs(many.Value - few.Value) / std::max(std::abs(few.Value), 1e-300));
}

}  // namespace
}  // namespace zelko

int main() {
    using namespace zelko;
    std::printf("threads beyond the processors: %d usable processor(s)\n", UsableProcessorCount());
    Compare("L and Rs solve, round twin line of 500 conductor pixels, 100 MHz", "nH/m", 1e9,
            LrsRun);
    Compare("C and Gp solve, round twin line of 200 conductor pixels", "pF/m", 1e12, CgpRun);
    return 0;
}
