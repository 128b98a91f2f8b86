// The time of one display refresh in each field mode, against the physical
// floor of writing the 41 MB display image once (a plain memset of it), in
// the same run. The default round twinlead at 1000 conductor pixels is
// solved fully first; the view is 1600 x 1000 window pixels at 100 %. Every
// refresh draws the outlines, legend and scale bar, as the desktop does by
// default; the rows marked "bare" leave them out, to show what they cost.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_solve.h"
#include "core/solve_hook.h"
#include "display/display_state.h"
#include "display/refresh.h"
#include "support/number_text.h"

namespace zelko {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int Repeats = 9;
constexpr const char* ModeNames[] = {"none",           "V",          "E",          "D", "loss",
                                     "equipotentials", "both lines", "field lines"};

double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Best and median of a few runs. On a machine shared with other work the
// best is the closest to the time the work itself takes; the median shows
// what the interference adds.
struct Timing {
    double Best = 0, Median = 0;
};

template <class Work>
Timing Time(Work&& work) {
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(Milliseconds(start));
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// The default round twinlead, analysed and solved to convergence.
struct Solved {
    test::RecordingUi ui;
    Core core{ui};
    ColourTable table;
    MapGrid map;
    FieldRegions regions;
    EstaticState state;
    double C = 0;  // F/m

    explicit Solved(int threads) {
        core.Values.FrequencyMHz = 1;
        core.Omega = TwoPiMega;
        LoadBuiltInColours(table);
        bench::DefaultTwinlead(core, map, table);
        CgpOptions options;
        options.Threads = threads;
        options.FrequencyMHz = 1;
        SilentCgpHook hook;
        if (!IndexMap(map, table, hook).Accepted) return;
        if (!FindFieldRegions(map, regions, RegionPaint{}, hook).Accepted) return;
        const CgpSummary summary = SolveCGp(options, map, regions, state, hook);
        C = summary.Figures ? summary.Figures->CValue : 0;
    }
};

void Run(int threads) {
    Solved solved(threads);
    std::printf("default round twinlead: map %d x %d, core %d x %d, apron %s, C = %s pF/m\n",
                solved.map.Uwid, solved.map.Uhei, solved.state.Grids.Cwid, solved.state.Grids.Chei,
                solved.state.Grids.ApronOn ? "on" : "off",
                FixedText(solved.C * 1e12, 0, 3).c_str());

    DisplayState display;
    EnsureImage(display);
    display.View.ZoomIndex = DefaultZoomIndex;
    LayoutView(display.View, 1600, 1000 + LabelStripHeight);
    const FieldSources src{solved.map, solved.state.Grids, solved.state.Surfaces,
                           solved.state.PotentialsValid};
    SilentHook hook;

    const std::size_t bytes = display.Image.size() * sizeof(std::uint32_t);
    const Timing fill = Time([&] { std::memset(display.Image.data(), 0x5A, bytes); });
    std::printf("threads %d: memset of the %zu-byte image: best %.2f ms, median %.2f ms\n", threads,
                bytes, fill.Best, fill.Median);
    std::printf("  %-28s %8s %8s %8s %8s\n", "refresh", "best ms", "x fill", "median", "x fill");
    auto report = [&](const std::string& name, Timing t) {
        std::printf("  %-28s %8.2f %8.2f %8.2f %8.2f%s\n", name.c_str(), t.Best, t.Best / fill.Best,
                    t.Median, t.Median / fill.Median, t.Median < 100 ? "" : "  (over 100 ms)");
    };
    for (int m = 0; m < FieldModeCount; ++m) {
        DisplayOptions options;
        options.Mode = static_cast<FieldMode>(m);
        options.Threads = threads;
        options.Annotate = true;
        // The field-line function is computed at the first redraw over new
        // potentials (every redraw during a solve) and reused after that.
        if (DrawsFieldLines(options.Mode))
            report(std::string(ModeNames[m]) + ", new potentials", Time([&] {
                       display.Lines.From.Known = false;
                       RedrawView(display, src, options, hook);
                   }));
        report(ModeNames[m], Time([&] { RedrawView(display, src, options, hook); }));
    }
    DisplayOptions options;
    options.Threads = threads;
    for (int zoom : {2, 0, 1, 3, 5}) {
        display.View.ZoomIndex = zoom;
        const std::string at =
            "equipotentials at " + std::to_string(static_cast<int>(ZoomFactors[zoom] * 100)) + " %";
        options.Annotate = true;
        report(at, Time([&] { RedrawView(display, src, options, hook); }));
        options.Annotate = false;
        report(at + ", bare", Time([&] { RedrawView(display, src, options, hook); }));
    }
}

}  // namespace
}  // namespace zelko

int main() {
    std::printf("Display refresh, best and median of %d, view 1600 x 1000 at 100 %%\n",
                zelko::Repeats);
    zelko::Run(2);
    zelko::Run(1);
    return 0;
}
