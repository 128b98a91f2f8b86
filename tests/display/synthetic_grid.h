/*
 * Sets up a one-material map and its node grid, then lets a test write node potentials with Fill,
 * render them with PaintMode and read the result back with Pixel, in that order. PaintMode and
 * Pixel both depend on the state left by the calls before them.
 */
#pragma once
// A tiny hand-made cross section for the display's unit tests: a map of
// vacuum pixels (palette entry 0, active insulator), a core grid of one node
// per pixel corner, all free, with potentials from a formula, and no apron.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/solve_hook.h"
#include "core/worker_pool.h"
#include "display/display_state.h"
#include "display/field_image.h"
#include "display/field_sources.h"
#include "estatic/grids.h"
#include "estatic/surfaces.h"
#include "map/map_grid.h"

namespace zelko::test {

struct SyntheticGrid {
    MapGrid map;
    EstaticGrids grids;
    SurfaceList surfaces;
    DisplayState display;
    DisplayOptions options;
    SilentHook hook;
    bool valid = true;

    SyntheticGrid(int width, int height) {
        map.Uwid = width;
        map.Uhei = height;
        SetMapPlacement(map);
        const auto pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        map.MapColor.assign(pixels, 0);
        map.SavedColor.assign(pixels, 0);
        map.MapIndex.assign(pixels, 0);
        map.MapCode.assign(pixels, PixActive);
        map.PalCount = 1;
        map.PalColor[0] = 0;
        map.Materials.resize(1);
        map.Materials[0].Permittivity = 1.0;
        // One node per pixel corner: a 4 by 3 map gives 5 by 4 = 20 nodes.
        grids.Cwid = width + 1;
        grids.Chei = height + 1;
        const auto nodes =
            static_cast<std::size_t>(grids.Cwid) * static_cast<std::size_t>(grids.Chei);
        grids.Cvolts.assign(nodes, 0.0);
        grids.CoreClass.assign(nodes, ClassUniform);
        grids.CoreMat.assign(nodes, 0);
        // The last node column and row, since Cwid is width + 1.
        grids.CBoxX1 = width;
        grids.CBoxY1 = height;
        options.FullImage = true;
    }

    FieldSources Sources() const { return FieldSources{map, grids, surfaces, valid}; }

    // Row-major: with Cwid 5, Node(2, 1) = 2 + 1 * 5 = 7.
    std::size_t Node(int x, int y) const {
        return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * grids.Cwid;
    }
    // Includes the far edge nodes (x = Cwid - 1, y = Chei - 1), so v must accept them.
    void Fill(const std::function<double(int x, int y)>& v) {
        for (int y = 0; y < grids.Chei; ++y)
            for (int x = 0; x < grids.Cwid; ++x) grids.Cvolts[Node(x, y)] = v(x, y);
    }
    // Field lines are prepared before the image is built from them, and each call makes a fresh
    // pool of threads workers.
    void PaintMode(FieldMode mode, int threads = 1) {
        options.Mode = mode;
        PrepareFieldLines(display, Sources(), options, hook);
        WorkerPool pool(threads);
        BuildFieldImage(display, Sources(), options, ViewWindow{}, hook, pool);
    }
    std::uint32_t Pixel(int x, int y) const {
        // Map coordinates become image coordinates by adding the offsets set by SetMapPlacement.
        return display.Image[ImageIndex(x + map.MapOffX, y + map.MapOffY)];
    }
};

}  // namespace zelko::test
