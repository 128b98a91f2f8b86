#pragma once
// A display on top of the electrostatic rig: a small map, grids set up by a
// short real solve, and then, for exact checks, the potentials replaced by
// an analytic field. Paints through the engine's entry points with a silent
// hook.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/solve_hook.h"
#include "core/worker_pool.h"
#include "display/display_state.h"
#include "display/field_image.h"
#include "display/field_sources.h"
#include "estatic/estatic_rig.h"

namespace zelko::test {

// Potential in volts at a point of the map, in pixel-corner coordinates
// (map pixel (x, y) spans x ... x + 1).
using Field = std::function<double(double x, double y)>;

struct DisplayRig : EstaticRig {
    DisplayState display;
    SilentHook silent;
    DisplayOptions displayOptions;

    DisplayRig() { displayOptions.FullImage = true; }

    FieldSources Sources() const {
        return FieldSources{map, state.Grids, state.Surfaces, state.PotentialsValid};
    }

    // Repaints the whole image in `mode` on `threads` slots.
    void PaintMode(FieldMode mode, int threads = 1) {
        displayOptions.Mode = mode;
        PrepareFieldLines(display, Sources(), displayOptions, silent);
        WorkerPool pool(threads);
        BuildFieldImage(display, Sources(), displayOptions, ViewWindow{}, silent, pool);
    }

    // Grids, classes and potentials of a real solve, stopped after one cycle.
    void SetUpGrids() {
        SolveCycles(1);
        ASSERT_TRUE(state.PotentialsValid);
        ASSERT_TRUE(state.Grids.Allocated());
    }

    // Every core and apron node takes the field's value at its position.
    void FillPotential(const Field& v) {
        EstaticGrids& g = state.Grids;
        for (int y = 0; y < g.Chei; ++y)
            for (int x = 0; x < g.Cwid; ++x) g.Cvolts[CoreAt(x, y)] = v(x + g.CtoUX, y + g.CtoUY);
        if (!g.ApronOn) return;
        for (int y = 0; y < g.Ahei; ++y)
            for (int x = 0; x < g.Awid; ++x)
                g.Avolts[x + static_cast<std::size_t>(y) * g.Awid] =
                    v(x * ApronSpacing + g.AtoUX, y * ApronSpacing + g.AtoUY);
    }

    std::size_t CoreAt(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * state.Grids.Cwid;
    }

    // The image pixel that shows map pixel (x, y); the map may be left.
    std::uint32_t MapPixel(int x, int y) const {
        return display.Image[ImageIndex(x + map.MapOffX, y + map.MapOffY)];
    }

    // Core pixel (x, y) has a free corner: the overlays paint it.
    bool Live(int ux, int uy) const {
        const EstaticGrids& g = state.Grids;
        const int x = ux + g.UtoCX, y = uy + g.UtoCY;
        if (x < 0 || y < 0 || x + 1 >= g.Cwid || y + 1 >= g.Chei) return false;
        auto freeAt = [&](int px, int py) {
            return (g.CoreClass[CoreAt(px, py)] & ClassFree) != 0;
        };
        return freeAt(x, y) || freeAt(x + 1, y) || freeAt(x, y + 1) || freeAt(x + 1, y + 1);
    }

    // A ring of ground copper with a +1 V wire at its centre: outer radius
    // b, inner radius a, centred on the pixel corner (c, c) of a square map
    // of side 2c.
    void PaintCoax(int c, double a, double b) {
        PaintDiscs(2 * c, 2 * c, {{Black, c, c, b}, {Red, c, c, a}}, Green);
    }

    // Two wires (+1 V left, -1 V right) of radius r, 2d apart, their centres
    // h above a ground plane that fills the bottom rows; vacuum elsewhere.
    void PaintTwinOverGround(int width, int height, int d, int h, double r, int planeRows) {
        map.PalCount = 0;
        ResetMap(map, table, false);
        ASSERT_TRUE(AllocateMap(map, width, height));
        Painter paint(map, table);
        paint.Use(Black);
        paint.FillBox(0, 0, width, height);
        const int plane = height - planeRows;
        paint.Use(Green);
        paint.FillBox(0, plane, width, height);
        paint.Use(Red);
        paint.FillDisc(width / 2 - d, plane - h, r);
        paint.Use(Blue);
        paint.FillDisc(width / 2 + d, plane - h, r);
        BuildMaterials(map, table, false);
        map.SavedColor = map.MapColor;
    }
};

// Coaxial potential: +1 V inside radius a, 0 V beyond b, ln(b/r)/ln(b/a) between.
inline Field CoaxField(double cx, double cy, double a, double b, double inner = 1.0,
                       double outer = 0.0) {
    return [=](double x, double y) {
        const double r = std::max(std::hypot(x - cx, y - cy), a);
        const double u = std::clamp(std::log(b / r) / std::log(b / a), 0.0, 1.0);
        return outer + (inner - outer) * u;
    };
}

}  // namespace zelko::test
