#pragma once
// A program state for the electrostatic tests: one map, analysed as the solve
// commands do, the solver state, the solve's options and a recording hook
// with a hand-moved clock. Maps come from the builders (at 1 MHz, conductors
// not restricted to their skin) or are painted from small pictures.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "core/constants.h"
#include "estatic/apron_setup.h"
#include "estatic/cgp_solve.h"
#include "estatic/grid_placement.h"
#include "estatic/node_classes.h"
#include "map/build_coax.h"
#include "map/build_round_twinlead.h"
#include "map/builder_primitives.h"
#include "map/colour_table.h"
#include "map/map_analysis.h"
#include "map/map_grid.h"
#include "recording_cgp_hook.h"

namespace zelko::test {

constexpr double Inch = 0.0254;
constexpr double Pi = std::numbers::pi;

constexpr std::uint32_t RgbOf(int r, int g, int b) {
    return static_cast<std::uint32_t>(r) + 256u * static_cast<std::uint32_t>(g) +
           65536u * static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t Red = RgbOf(255, 0, 0);        // +1 V copper
constexpr std::uint32_t Blue = RgbOf(0, 0, 255);       // -1 V copper
constexpr std::uint32_t Green = RgbOf(0, 255, 0);      // 0 V copper
constexpr std::uint32_t Cyan = RgbOf(0, 255, 255);     // floating copper
constexpr std::uint32_t Black = RgbOf(0, 0, 0);        // vacuum
constexpr std::uint32_t Magenta = RgbOf(255, 0, 255);  // polyethylene
constexpr std::uint32_t Fr4 = RgbOf(223, 247, 136);    // FR4, eps 3.7, tan d 0.018

// Map pictures: one character a pixel.
//   '.' vacuum, 'p' polyethylene, 'r' FR4, '+' +1 V, '-' -1 V, 'g' 0 V, 'f' floating
inline std::uint32_t ColourOfChar(char c) {
    switch (c) {
        case '+': return Red;
        case '-': return Blue;
        case 'g': return Green;
        case 'f': return Cyan;
        case 'p': return Magenta;
        case 'r': return Fr4;
        default: return Black;
    }
}

struct EstaticRig {
    ColourTable table;
    MapGrid map;
    FieldRegions regions;
    EstaticState state;
    CgpOptions options;
    RecordingCgpHook hook;
    CgpSummary summary;  // of the last solve

    explicit EstaticRig(int threads = 1) {
        LoadBuiltInColours(table);
        options.Threads = threads;
        options.FrequencyMHz = 1.0;
        hook.Clock = 100.0;
    }

    // A coaxial line with the given diameters (inches) and pixel budget.
    void Coax(double centre, double shieldIn, double shieldOut, int pixels, bool air = true) {
        map.PalCount = 0;
        CoaxInputs in;
        in.AirDielectric = air;
        in.CenterConductorDia = centre * Inch;
        in.ShieldInnerDia = shieldIn * Inch;
        in.ShieldOuterDia = shieldOut * Inch;
        in.TotalConductorPixels = pixels;
        const MapOptions mapOptions{false, TwoPiMega};
        EXPECT_TRUE(BuildCoax(mapOptions, in, map, table).Built());
    }

    // Two round wires in open space (no planes or slabs), lengths in inches.
    void Twin(double separation, double diameter, int pixels) {
        map.PalCount = 0;
        TwinleadInputs in;
        in.WireSeparation = separation * Inch;
        in.WireDiameter = diameter * Inch;
        in.SideDistance = 0.2 * Inch;
        in.TopDistance = 0.05 * Inch;
        in.BottomDistance = 0.05 * Inch;
        in.TotalConductorPixels = pixels;
        const MapOptions mapOptions{false, TwoPiMega};
        EXPECT_TRUE(BuildRoundTwinlead(mapOptions, in, map, table).Built());
    }

    // A map painted from a picture, every colour registered and its
    // materials built.
    void Paint(const std::vector<std::string>& art) {
        map.PalCount = 0;
        ResetMap(map, table, false);
        const int height = static_cast<int>(art.size());
        const int width = static_cast<int>(art[0].size());
        EXPECT_TRUE(AllocateMap(map, width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = ColourOfChar(art[y][x]);
                PaletteIndexOf(map, table, c);
                map.MapColor[x + y * width] = c;
            }
        BuildMaterials(map, table, false);
        map.SavedColor = map.MapColor;
    }

    // Discs on an empty map of the given size; radius in pixels, centred on
    // the pixel corner (cx, cy).
    struct Disc {
        std::uint32_t Colour;
        int X, Y;
        double R;
    };
    void PaintDiscs(int width, int height, const std::vector<Disc>& discs,
                    std::uint32_t background = Black) {
        map.PalCount = 0;
        ResetMap(map, table, false);
        EXPECT_TRUE(AllocateMap(map, width, height));
        Painter paint(map, table);
        paint.Use(background);
        paint.FillBox(0, 0, width, height);
        for (const Disc& d : discs) {
            paint.Use(d.Colour);
            paint.FillDisc(d.X, d.Y, d.R);
        }
        BuildMaterials(map, table, false);
        map.SavedColor = map.MapColor;
    }

    bool Analyse() {
        SilentHook hook;
        if (!IndexMap(map, table, hook).Accepted) return false;
        return FindFieldRegions(map, regions, RegionPaint{}, hook).Accepted;
    }

    // The grids of a small open map with a dielectric slab as wide as the
    // map (so its faces run out to the core's border), classes final, and
    // every free node at a random potential drawn from `seed`: the ground for
    // the sweep kernels' tests.
    void KernelGrids(unsigned seed) {
        EstaticGrids& g = state.Grids;
        std::vector<std::string> art(24, std::string(40, '.'));
        for (int y = 8; y < 16; ++y)
            for (int x = 0; x < 40; ++x) art[y][x] = 'p';
        art[12][12] = '+';
        art[12][27] = '-';
        Paint(art);
        EXPECT_TRUE(Analyse());
        LoadPaletteTables(g, map);
        FillEdgeFactor(g);
        EXPECT_TRUE(PlaceGrids(g, map, regions));
        BuildCoreClasses(g, map, regions.OpenField, hook);
        BuildApron(g, map);
        FinishClasses(g);
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        for (std::size_t i = 0; i < g.Cvolts.size(); ++i)
            if (g.CoreClass[i] & ClassFree) g.Cvolts[i] = uniform(random);
        for (std::size_t i = 0; i < g.Avolts.size(); ++i)
            if (g.ApronClass[i] & ClassFree) g.Avolts[i] = uniform(random);
    }

    // Solves the map as analysed.
    void SolveAnalysed() { summary = SolveCGp(options, map, regions, state, hook); }

    // Analyses and solves; the run ends by the convergence test.
    void Solve() {
        ASSERT_TRUE(Analyse());
        SolveAnalysed();
    }

    // Analyses and solves as an unending run, stopping after `cycles` cycles.
    void SolveCycles(std::uint32_t cycles) {
        StopAfter(cycles);
        hook.Unending = true;
        Solve();
    }

    void StopAfter(std::uint32_t cycles) { hook.StopAtCycle = cycles; }

    // The figures of the last solve; all zero when it gave none.
    CgpFigures Figures() const { return summary.Figures.value_or(CgpFigures{}); }
    double Cpf() const { return Figures().CValue * 1e12; }

    double PermittivityOf(std::uint32_t colour) const {
        for (int i = 0; i < map.PalCount; ++i)
            if (map.PalColor[i] == colour) return map.Materials[i].Permittivity;
        return 0;
    }
    int PaletteOf(std::uint32_t colour) const {
        for (int i = 0; i < map.PalCount; ++i)
            if (map.PalColor[i] == colour) return i;
        return -1;
    }
    double CoreV(int x, int y) const {
        return state.Grids.Cvolts[x + static_cast<std::size_t>(y) * state.Grids.Cwid];
    }
    std::uint8_t CoreCls(int x, int y) const {
        return state.Grids.CoreClass[x + static_cast<std::size_t>(y) * state.Grids.Cwid];
    }
    std::uint8_t ApronCls(int x, int y) const {
        return state.Grids.ApronClass[x + static_cast<std::size_t>(y) * state.Grids.Awid];
    }
};

// Capacitance per metre, pF, of exact reference lines.
inline double CoaxPf(double ratio, double epsR) {
    return 2 * Pi * Eps0 * epsR / std::log(ratio) * 1e12;
}
inline double TwinPf(double sOverD) {
    return Pi * Eps0 / std::acosh(sOverD) * 1e12;
}

}  // namespace zelko::test
