// What the field prediction is worth: relaxation cycles and wall time of whole
// C and Gp solves to convergence with the prediction and with "Skip Ē
// prediction" checked, on four cross sections, with the ratios.
#include <chrono>
#include <cstdio>
#include <string>

#include "common/recording_ui.h"
#include "core/constants.h"
#include "estatic/cgp_solve.h"
#include "bench_solve.h"
#include "map/build_coax.h"
#include "map/build_round_twinlead.h"
#include "map/builder_primitives.h"
#include "map/colour_table.h"
#include "map/map_analysis.h"
#include "support/number_text.h"

namespace zelko {
namespace {

constexpr int Threads = 2;

constexpr std::uint32_t Rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) + 256u * static_cast<std::uint32_t>(g) +
           65536u * static_cast<std::uint32_t>(b);
}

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
    paint.Use(Rgb(0, 0, 0));
    paint.FillBox(0, 0, w, h);
    for (const Disc& d : discs) {
        paint.Use(d.Colour);
        paint.FillDisc(d.X, d.Y, d.R);
    }
    if (planeRows > 0) {
        paint.Use(Rgb(0, 255, 0));
        paint.FillBox(0, h - planeRows, w, h);
    }
    BuildMaterials(map, table, false);
    map.SavedColor = map.MapColor;
}

void PairOverPlane(Core& core, MapGrid& map, ColourTable& table) {
    Paint(core, map, table, 200, 110,
          {{Rgb(255, 0, 0), 70, 50, 16.3}, {Rgb(0, 0, 255), 130, 50, 16.3}}, 12);
}

void FloatingBetween(Core& core, MapGrid& map, ColourTable& table) {
    Paint(core, map, table, 240, 80,
          {{Rgb(255, 0, 0), 40, 40, 16.3},
           {Rgb(0, 255, 255), 120, 40, 12.3},
           {Rgb(0, 0, 255), 200, 40, 16.3}},
          0);
}

template <class Build>
void Compare(const std::string& name, Build&& build) {
    const bench::SolveFigures cold = bench::TimeSolve(Threads, false, build);
    const bench::SolveFigures warm = bench::TimeSolve(Threads, true, build);
    Print(name + "\n");
    Print("  without prediction: " + IntText(cold.Cycles) + " cycles, " +
          FixedText(cold.Seconds, 6, 2) + " s, C = " + FixedText(cold.C * 1e12, 8, 4) + " pF/m\n");
    Print("  with prediction:    " + IntText(warm.Cycles) + " cycles, " +
          FixedText(warm.Seconds, 6, 2) + " s, C = " + FixedText(warm.C * 1e12, 8, 4) + " pF/m" +
          (warm.Notice ? "  (prediction failed, relaxed from zero)" : "") + "\n");
    Print("  ratio with/without: cycles " +
          FixedText(static_cast<double>(warm.Cycles) / cold.Cycles, 5, 3) + ", time " +
          FixedText(warm.Seconds / cold.Seconds, 5, 3) + ", C " + FixedText(warm.C / cold.C, 8, 6) +
          "\n");
}

}  // namespace
}  // namespace zelko

int main() {
    using namespace zelko;
    Print("Field prediction against a cold start, " + IntText(Threads) +
          " threads, whole C and Gp solves to convergence:\n");
    Compare("coaxial line (1000 conductor pixels)", bench::DefaultCoax);
    Compare("round twinlead, panel defaults (1000 conductor pixels)", bench::DefaultTwinlead);
    Compare("twin line over a ground plane (200 x 110 pixels)", PairOverPlane);
    Compare("floating wire between a pair (240 x 80 pixels)", FloatingBetween);
    return 0;
}
