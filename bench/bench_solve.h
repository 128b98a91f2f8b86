#pragma once
// What the benchmarks solve and how they time it: the panel's default round
// twinlead and coaxial line at 1000 conductor pixels, and a whole C and Gp
// solve as the solve command runs it (analysis, then relaxation until the
// convergence test stops it).
#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "common/recording_ui.h"
#include "core/constants.h"
#include "core/core.h"
#include "estatic/cgp_solve.h"
#include "map/build_coax.h"
#include "map/build_round_twinlead.h"
#include "map/colour_table.h"
#include "map/map_analysis.h"

namespace zelko::bench {

// A map that could not be built ends the benchmark: there is nothing to time.
inline void RequireBuilt(const BuildOutcome& outcome) {
    if (!outcome.Built()) throw std::runtime_error(outcome.Message);
}

// The panel's default round twinlead, drawn with about `pixels` conductor pixels.
inline void TwinleadOfPixels(Core& core, MapGrid& map, ColourTable& table, int pixels) {
    constexpr double inch = 0.0254;
    TwinleadInputs in;
    in.WireSeparation = 0.2 * inch;
    in.WireDiameter = 0.05 * inch;
    in.SideDistance = 0.2 * inch;
    in.TopDistance = 0.05 * inch;
    in.BottomDistance = 0.05 * inch;
    in.TotalConductorPixels = pixels;
    RequireBuilt(
        BuildRoundTwinlead({core.Panel.CheckBoxRestrict.Checked, core.Omega}, in, map, table));
}

inline void DefaultTwinlead(Core& core, MapGrid& map, ColourTable& table) {
    TwinleadOfPixels(core, map, table, 1000);
}

// The panel's default coaxial line, drawn with about `pixels` conductor pixels.
inline void CoaxOfPixels(Core& core, MapGrid& map, ColourTable& table, int pixels) {
    constexpr double inch = 0.0254;
    CoaxInputs in;
    in.CenterConductorDia = 0.2 * inch;
    in.ShieldInnerDia = 0.4 * inch;
    in.ShieldOuterDia = 0.45 * inch;
    in.TotalConductorPixels = pixels;
    RequireBuilt(BuildCoax({core.Panel.CheckBoxRestrict.Checked, core.Omega}, in, map, table));
}

inline void DefaultCoax(Core& core, MapGrid& map, ColourTable& table) {
    CoaxOfPixels(core, map, table, 1000);
}

struct SolveFigures {
    double Seconds = 0;  // analysis and solve, not the build
    double C = 0;        // F/m
    std::uint32_t Cycles = 0;
    int CoreW = 0, CoreH = 0;
    bool Notice = false;  // the prediction failed
};

// One C and Gp solve of a freshly built map at 1 MHz. The map is built and
// analysed on a core of its own; the solve sees only `options` and `hook`.
// `inspect(summary, state, seconds)` reads the outcome, timed from the
// analysis on; it is not called when the analysis refuses the map.
template <class Build, class Inspect>
void TimedSolve(CgpOptions options, SilentCgpHook& hook, Build&& build, Inspect&& inspect) {
    test::RecordingUi ui;
    Core core(ui);
    core.Values.FrequencyMHz = 1;
    core.Omega = TwoPiMega;
    options.FrequencyMHz = 1;
    ColourTable table;
    LoadBuiltInColours(table);
    MapGrid map;
    FieldRegions regions;
    EstaticState state;
    build(core, map, table);
    const auto start = std::chrono::steady_clock::now();
    if (!IndexMap(map, table, hook).Accepted) return;
    if (!FindFieldRegions(map, regions, RegionPaint{}, hook).Accepted) return;
    const CgpSummary summary = SolveCGp(options, map, regions, state, hook);
    inspect(summary, state,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

template <class Build>
SolveFigures TimeSolve(int threads, bool predict, Build&& build) {
    CgpOptions options;
    options.Threads = threads;
    options.SkipPrediction = !predict;
    SilentCgpHook hook;
    SolveFigures f;
    TimedSolve(options, hook, build,
               [&](const CgpSummary& summary, const EstaticState& state, double seconds) {
                   f.Seconds = seconds;
                   f.C = summary.Figures ? summary.Figures->CValue : 0;
                   f.Cycles = state.CycleCount;
                   f.CoreW = state.Grids.Cwid;
                   f.CoreH = state.Grids.Chei;
                   f.Notice = summary.PredictionFailed;
               });
    return f;
}

}  // namespace zelko::bench
