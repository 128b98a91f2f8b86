// What the field prediction costs and what it saves: whole C and Gp solves
// to convergence, with the prediction and with "Skip Ē prediction" checked,
// on one thread and, with the prediction, on two; the ratios from one run.
// Each time is the best of three solves, which on a shared machine is the
// least disturbed; the prediction's own time runs from "Distributing
// charge" to "Relaxing electric fields".
//
// A map's key as the argument runs that map alone (strip, large, coax, twin,
// pair, float).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "bench_maps.h"
#include "support/number_text.h"

namespace zelko {
namespace {

using Build = std::function<void(Core&, MapGrid&, ColourTable&)>;

// Flushes after each piece of text so that each map's rows appear as soon as their solves end, not
// when the program exits.
void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// A filled disc of one colour, centred at (X, Y) in map pixels with radius R, as passed to
// FillDisc.
struct Disc {
    std::uint32_t Colour;
    int X, Y;
    double R;
};

// Paints in order: vacuum over the whole map, then each disc, then the ground plane over the
// bottom planeRows rows, so the plane overwrites any disc that reaches it; planeRows of 0 leaves
// no plane. Finish then builds the materials from the painted colours.
void Paint(Core& core, MapGrid& map, ColourTable& table, int w, int h,
           std::initializer_list<Disc> discs, int planeRows) {
    ResetMap(map, table, false);
    (void)AllocateMap(map, w, h);
    Painter paint(map, table);
    paint.Use(bench::Vacuum);
    paint.FillBox(0, 0, w, h);
    for (const Disc& d : discs) {
        paint.Use(d.Colour);
        paint.FillDisc(d.X, d.Y, d.R);
    }
    if (planeRows > 0) {
        paint.Use(bench::Ground);
        paint.FillBox(0, h - planeRows, w, h);
    }
    bench::Finish(map, table);
}

// Discs of radius 16.3 at x = 70 and 130, y = 50, so their lowest rows lie near 66 and the plane
// covers rows 98 to 109, leaving about 32 rows of vacuum between wires and plane.
void PairOverPlane(Core& core, MapGrid& map, ColourTable& table) {
    Paint(core, map, table, 200, 110, {{bench::Plus, 70, 50, 16.3}, {bench::Minus, 130, 50, 16.3}},
          12);
}

void FloatingBetween(Core& core, MapGrid& map, ColourTable& table) {
    // A colour outside the shared constants, used for the middle wire that is driven by neither
    // the plus nor the minus colour.
    constexpr std::uint32_t Floating = bench::Rgb(0, 255, 255);
    Paint(core, map, table, 240, 80,
          {{bench::Plus, 40, 40, 16.3}, {Floating, 120, 40, 12.3}, {bench::Minus, 200, 40, 16.3}},
          0);
}

// Times the prediction from the step labels the solve shows.
class StepClock : public SilentCgpHook {
public:
    // rfind at position 0 tests whether the label starts with the prefix. If the solve never
    // reports these labels, as when the prediction is skipped, Prediction stays 0.
    int Step(const std::string& text) override {
        const auto now = std::chrono::steady_clock::now();
        if (text.rfind("Distributing charge", 0) == 0) start_ = now;
        if (text.rfind("Relaxing electric fields", 0) == 0)
            Prediction = std::chrono::duration<double>(now - start_).count();
        return 0;
    }
    double Prediction = 0;

private:
    std::chrono::steady_clock::time_point start_;
};

struct Figures {
    double Seconds = 1e300, Prediction = 1e300, C = 0;
    std::uint32_t Cycles = 0;
    int CoreW = 0, CoreH = 0;
    bool Failed = false;
};

// Seconds and Prediction are minima taken separately, so they may come from different runs; C,
// Cycles, core size and Failed come from the last run. With the prediction skipped, each hook
// reports 0, so Prediction becomes min(1e300, 0) = 0.
Figures Best(int threads, bool predict, const Build& build) {
    Figures best;
    for (int run = 0; run < 3; ++run) {
        CgpOptions options;
        options.Threads = threads;
        options.SkipPrediction = !predict;
        StepClock hook;
        bench::TimedSolve(options, hook, build,
                          [&](const CgpSummary& summary, const EstaticState& state, double s) {
                              best.Seconds = std::min(best.Seconds, s);
                              best.Prediction = std::min(best.Prediction, hook.Prediction);
                              best.C = summary.Figures ? summary.Figures->CValue : 0;
                              best.Cycles = state.CycleCount;
                              // The core size printed is one less than the grid's Cwid and Chei.
                              best.CoreW = state.Grids.Cwid - 1;
                              best.CoreH = state.Grids.Chei - 1;
                              best.Failed = summary.PredictionFailed;
                          });
    }
    return best;
}

std::string Row(const char* name, const Figures& f) {
    return std::string("  ") + name + FixedText(f.Seconds, 7, 3) + " s (charges and fill" +
           FixedText(f.Prediction, 6, 3) + " s), " + IntText(f.Cycles) +
           " cycles, C = " + FixedText(f.C * 1e12, 12, 7) + " pF/m" +
           (f.Failed ? "  (prediction failed, relaxed from zero)" : "") + "\n";
}

void Compare(const std::string& name, const Build& build) {
    const Figures cold = Best(1, false, build);
    const Figures warm = Best(1, true, build);
    const Figures two = Best(2, true, build);
    Print(name + ", core " + IntText(warm.CoreW) + " x " + IntText(warm.CoreH) + "\n");
    Print(Row("1 thread, prediction skipped: ", cold));
    Print(Row("1 thread, with prediction:    ", warm));
    Print(Row("2 threads, with prediction:   ", two));
    Print("  with / without prediction: time " + FixedText(warm.Seconds / cold.Seconds, 5, 3) +
          "x, C " + FixedText(100 * (warm.C / cold.C - 1), 9, 5) +
          " %;  1 / 2 threads: " + FixedText(warm.Seconds / two.Seconds, 5, 2) + "x\n");
}

}  // namespace
}  // namespace zelko

int main(int argc, char** argv) {
    using namespace zelko;
    // With no argument every map runs; an argument that matches no key below runs none.
    const std::string only = argc > 1 ? argv[1] : "";
    auto wanted = [&](const char* key) { return only.empty() || only == key; };
    Print("Field prediction against a cold start, whole C and Gp solves to convergence:\n");
    if (wanted("strip")) Compare("FR4 microstrip user map 864 x 150", bench::Microstrip);
    if (wanted("large"))
        Compare("round twinlead, 64000 conductor pixels", [](Core& c, MapGrid& m, ColourTable& t) {
            bench::TwinleadOfPixels(c, m, t, 64000);
        });
    if (wanted("coax"))
        Compare("coaxial line, 16000 conductor pixels",
                [](Core& c, MapGrid& m, ColourTable& t) { bench::CoaxOfPixels(c, m, t, 16000); });
    if (wanted("twin")) Compare("round twinlead, panel defaults", bench::DefaultTwinlead);
    if (wanted("pair")) Compare("twin line over a ground plane (200 x 110 pixels)", PairOverPlane);
    if (wanted("float")) Compare("floating wire between a pair (240 x 80 pixels)", FloatingBetween);
    return 0;
}
