// Relaxation throughput against the memory bandwidth of this machine, and the
// wall time of whole C and Gp solves.
//
// The throughput is that of the red-black sweeps on a core of 1001 x 1001
// nodes inside one dielectric (every free node takes the fast update), with
// 1 and 2 slots sharing each sweep. A sweep reads each node's potential and
// class byte and writes the potential back, so its bound is a copy of the
// same number of bytes (9 per node), shared by the same number of threads.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "bench_solve.h"
#include "common/recording_ui.h"
#include "core/constants.h"
#include "core/worker_pool.h"
#include "estatic/cgp_solve.h"
#include "estatic/relax/red_black.h"
#include "map/build_coax.h"
#include "map/build_round_twinlead.h"
#include "map/map_analysis.h"
#include "support/number_text.h"

namespace zelko {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int CoreSize = 1001;
constexpr int BytesPerNode = sizeof(double) + sizeof(std::uint8_t);

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A square core whose border is held at fixed potentials and whose inside
// is free and uniform; no apron.
EstaticGrids UniformCore(int n) {
    EstaticGrids g;
    g.Cwid = g.Chei = n;
    g.Awid = g.Ahei = 1;
    const auto size = static_cast<std::size_t>(n) * n;
    g.Cvolts.assign(size, 0.0);
    g.CoreClass.assign(size, ClassUniform);
    g.CoreMat.assign(size, 0);
    g.PalEps.fill(1.0);
    for (int i = 0; i < n; ++i) {
        for (std::size_t k :
             {static_cast<std::size_t>(i), static_cast<std::size_t>(i) * n,
              static_cast<std::size_t>(i) * n + n - 1, static_cast<std::size_t>(n - 1) * n + i})
            g.CoreClass[k] = ClassConductor;
        g.Cvolts[static_cast<std::size_t>(i) * n] = 1.0;  // left edge at 1 V
    }
    return g;
}

struct Rate {
    double Updates = 0;  // node updates per second
    double Bound = 0;    // node updates per second a copy of the same bytes allows
};

Rate MeasureRelaxation(int slots) {
    EstaticGrids g = UniformCore(CoreSize);
    MapGrid map;
    RedBlackPlan plan;
    PlanStrips(plan, g, slots);
    const double freeNodes = double(CoreSize - 2) * (CoreSize - 2);
    const std::size_t bytesPerSweep = std::size_t{CoreSize} * CoreSize * BytesPerNode;

    WorkerPool pool(slots);
    // Each slot copies its share of the bytes, as each sweeps its share of
    // the core.
    const std::size_t share = bytesPerSweep / static_cast<std::size_t>(slots);
    std::vector<std::vector<char>> from(static_cast<std::size_t>(slots + 1));
    std::vector<std::vector<char>> to(static_cast<std::size_t>(slots + 1));
    for (int s = 1; s <= slots; ++s) {
        from[s].assign(share, 1);
        to[s].assign(share, 0);
    }
    const std::function<void(int)> copy = [&](int slot) {
        std::memcpy(to[slot].data(), from[slot].data(), to[slot].size());
    };

    constexpr int Sweeps = 10;
    constexpr int Rounds = 5;
    double bestSweep = 1e30, bestCopy = 1e30;
    RelaxRedBlackSweeps(pool, g, map, plan, 1, SweptGrid::Core);  // warm up
    for (int round = 0; round < Rounds; ++round) {
        Clock::time_point t = Clock::now();
        RelaxRedBlackSweeps(pool, g, map, plan, Sweeps, SweptGrid::Core);
        bestSweep = std::min(bestSweep, Seconds(t) / Sweeps);
        t = Clock::now();
        for (int i = 0; i < Sweeps; ++i) pool.Run(copy);
        bestCopy = std::min(bestCopy, Seconds(t) / Sweeps);
    }
    Rate r;
    r.Updates = freeNodes / bestSweep;
    r.Bound = freeNodes / bestCopy;
    return r;
}

std::string Mega(double x) {
    return FixedText(x / 1e6, 8, 1);
}

void ReportSolve(const std::string& name, double exactPf, int threads,
                 const bench::SolveFigures& f) {
    Print(name + ", " + IntText(threads) + " thread" + (threads == 1 ? ": " : "s: ") +
          FixedText(f.Seconds, 6, 2) + " s, " + IntText(f.Cycles) + " cycles, core " +
          IntText(f.CoreW) + " x " + IntText(f.CoreH) + ", C = " + FixedText(f.C * 1e12, 8, 4) +
          " pF/m (exact " + FixedText(exactPf, 8, 4) + ", error " +
          FixedText(100 * (f.C * 1e12 / exactPf - 1), 6, 3) + " %)\n");
}

}  // namespace
}  // namespace zelko

int main() {
    using namespace zelko;
    Print("Relaxation of a " + IntText(CoreSize) + " x " + IntText(CoreSize) +
          " core, class-1 nodes, million node updates per second:\n");
    for (int slots : {1, 2}) {
        const Rate r = MeasureRelaxation(slots);
        Print("  " + IntText(slots) + (slots == 1 ? " thread: " : " threads:") + Mega(r.Updates) +
              "   copy bound " + Mega(r.Bound) + "   ratio " +
              FixedText(r.Updates / r.Bound, 5, 2) + "\n");
    }
    const double pi = std::numbers::pi;
    const double twinExact = pi * Eps0 / std::acosh(4.0) * 1e12;
    const double coaxExact = 2 * pi * Eps0 / std::log(2.0) * 1e12;
    Print("Whole C and Gp solves (1000 conductor pixels, panel defaults):\n");
    for (int threads : {1, 2}) {
        ReportSolve("  round twinlead s/d = 4", twinExact, threads,
                    bench::TimeSolve(threads, true, bench::DefaultTwinlead));
        ReportSolve("  coaxial line D/d = 2  ", coaxExact, threads,
                    bench::TimeSolve(threads, true, bench::DefaultCoax));
    }
    return 0;
}
