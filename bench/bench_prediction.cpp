// What the field prediction costs and what it saves: whole C and Gp solves
// to convergence, with the prediction and with "Skip Ē prediction" checked,
// on one thread and, with the prediction, on two; the ratios from one run.
//
// A map's key as the argument runs that map alone (strip, large, coax, twin,
// pair, float).
#include <cstdio>
#include <functional>
#include <string>

#include "bench_maps.h"
#include "support/number_text.h"

namespace zelko {
namespace {

using Build = std::function<void(Core&, MapGrid&, ColourTable&)>;

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

struct Disc {
    std::uint32_t Colour;
    int X, Y;
    double R;
};

void Paint(Core& core, MapGrid& map, ColourTable& table, int w, int h,
           std::initializer_list<Disc> discs, int planeRows) {
    ResetMap(map, table, core.Switches);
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

void PairOverPlane(Core& core, MapGrid& map, ColourTable& table) {
    Paint(core, map, table, 200, 110, {{bench::Plus, 70, 50, 16.3}, {bench::Minus, 130, 50, 16.3}},
          12);
}

void FloatingBetween(Core& core, MapGrid& map, ColourTable& table) {
    constexpr std::uint32_t Floating = bench::Rgb(0, 255, 255);
    Paint(core, map, table, 240, 80,
          {{bench::Plus, 40, 40, 16.3}, {Floating, 120, 40, 12.3}, {bench::Minus, 200, 40, 16.3}},
          0);
}

std::string Row(const char* name, const bench::SolveFigures& f) {
    return std::string("  ") + name + FixedText(f.Seconds, 7, 3) + " s, " + IntText(f.Cycles) +
           " cycles, C = " + FixedText(f.C * 1e12, 12, 7) + " pF/m" +
           (f.Notice ? "  (prediction failed, relaxed from zero)" : "") + "\n";
}

void Compare(const std::string& name, const Build& build) {
    const bench::SolveFigures cold = bench::TimeSolve(1, false, build);
    const bench::SolveFigures warm = bench::TimeSolve(1, true, build);
    const bench::SolveFigures two = bench::TimeSolve(2, true, build);
    Print(name + ", core " + IntText(warm.CoreW - 1) + " x " + IntText(warm.CoreH - 1) + "\n");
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
    const std::string only = argc > 1 ? argv[1] : "";
    auto wanted = [&](const char* key) { return only.empty() || only == key; };
    Print("Field prediction against a cold start, whole C and Gp solves to convergence:\n");
    if (wanted("strip")) Compare("FR4 microstrip user map 864 x 150", bench::Microstrip);
    if (wanted("large"))
        Compare("round twinlead, 64000 conductor pixels", [](Core& c, MapGrid& m, ColourTable& t) {
            bench::TwinleadOfPixels(c, m, t, 64000);
        });
    if (wanted("coax"))
        Compare("coaxial line, 16000 conductor pixels", [](Core& c, MapGrid& m, ColourTable& t) {
            bench::CoaxOfPixels(c, m, t, 16000);
        });
    if (wanted("twin")) Compare("round twinlead, panel defaults", bench::DefaultTwinlead);
    if (wanted("pair")) Compare("twin line over a ground plane (200 x 110 pixels)", PairOverPlane);
    if (wanted("float")) Compare("floating wire between a pair (240 x 80 pixels)", FloatingBetween);
    return 0;
}
