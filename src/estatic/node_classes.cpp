#include "estatic/node_classes.h"

#include <vector>

namespace zelko {

namespace {

double ConductorPotential(std::int8_t code) {
    if (code == PixPlus) return 1.0;
    if (code == PixMinus) return -1.0;
    return 0.0;  // ground, and floating conductors until they are solved
}

// Pixel codes of one row of core pixels; pixels outside 0..Cwid-2 or rows
// outside 0..Chei-2 are not core pixels and read as plain insulator.
void LoadCodeRow(const EstaticGrids& g, const MapGrid& map, int y, std::vector<std::int8_t>& row) {
    for (int x = 0; x < g.Cwid; ++x) {
        const bool pixel = x < g.Cwid - 1 && y >= 0 && y < g.Chei - 1;
        row[static_cast<std::size_t>(x)] =
            pixel ? map.MapCode[CorePixelToMap(g, map, x, y)] : PixInsul;
    }
}

// Classes and potentials of one node row from the codes of the pixel rows
// above (y - 1) and below (y) it. The conductor pixels are weighed in the
// reverse of the order in which a walk over columns from last to first, rows
// from last to first within a column, would visit them, so the first one met
// here is the one such a walk would have left on the node.
void ClassifyNodeRow(EstaticGrids& g, int y, const std::vector<std::int8_t>& above,
                     const std::vector<std::int8_t>& below) {
    for (int x = 0; x < g.Cwid; ++x) {
        const std::size_t i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid;
        const std::int8_t none = PixInsul;
        const std::int8_t upLeft = x > 0 ? above[static_cast<std::size_t>(x - 1)] : none;
        const std::int8_t downLeft = x > 0 ? below[static_cast<std::size_t>(x - 1)] : none;
        const std::int8_t upRight = above[static_cast<std::size_t>(x)];
        const std::int8_t downRight = below[static_cast<std::size_t>(x)];
        const std::int8_t byPriority[4] = {upLeft, downLeft, upRight, downRight};
        std::uint8_t cls = ClassInactive;
        double v = 0.0;
        for (std::int8_t code : byPriority)
            if (code == PixActive) cls = ClassUniform;
        for (std::int8_t code : byPriority) {
            if (code < PixInsul) {
                cls = ClassConductor;
                v = ConductorPotential(code);
                break;
            }
        }
        g.CoreClass[i] = cls;
        g.Cvolts[i] = v;
    }
}

void MarkInterfaceRows(EstaticGrids& g, int first, int end) {
    for (int y = first; y < end; ++y)
        for (int x = 0; x < g.Cwid; ++x) {
            std::uint8_t& cls =
                g.CoreClass[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid];
            if (cls == ClassUniform && !CoreNodeUniform(g, x, y)) cls = ClassEdge;
        }
}

bool OnBorder(int x, int y, int w, int h) {
    return x == 0 || y == 0 || x == w - 1 || y == h - 1;
}

}  // namespace

// Each pass reads only what the one before it wrote (the materials, then
// the classes of a node's own row), so its rows go to the pool's slots.
void BuildCoreClasses(WorkerPool& pool, EstaticGrids& g, const MapGrid& map, bool open,
                      SolveHook& hook) {
    ParallelRange(pool, 0, g.Chei, [&](int first, int end, int) {
        for (int y = first; y < end; ++y)
            for (int x = 0; x < g.Cwid; ++x)
                g.CoreMat[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * g.Cwid] =
                    map.MapIndex[CorePixelToMap(g, map, x, y)];
    });
    ParallelRange(pool, 0, g.Chei, [&](int first, int end, int) {
        // Two rows of pixel codes, sized once.
        std::vector<std::int8_t> above(static_cast<std::size_t>(g.Cwid));
        std::vector<std::int8_t> below(static_cast<std::size_t>(g.Cwid));
        LoadCodeRow(g, map, first - 1, above);
        for (int y = first; y < end; ++y) {
            LoadCodeRow(g, map, y, below);
            ClassifyNodeRow(g, y, above, below);
            above.swap(below);
        }
    });
    if (hook.KeepGoing())
        ParallelRange(pool, 0, g.Chei,
                      [&](int first, int end, int) { MarkInterfaceRows(g, first, end); });
    g.ApronOn = open;
}

void BuildCoreClasses(EstaticGrids& g, const MapGrid& map, bool open, SolveHook& hook) {
    WorkerPool pool(1);
    BuildCoreClasses(pool, g, map, open, hook);
}

void FinishClasses(EstaticGrids& g) {
    for (std::uint8_t& cls : g.CoreClass)
        cls = (cls & (ClassFree | ClassConductor)) ? (cls & ClassLowBits) : ClassInactive;
    for (std::uint8_t& cls : g.ApronClass) cls &= ClassLowBits;
    auto guardBorder = [](LargeArray<std::uint8_t>& cls, int w, int h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!OnBorder(x, y, w, h)) {
                    x = w - 2;  // jump to the right border of this row
                    continue;
                }
                std::uint8_t& c =
                    cls[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * w];
                if (c & ClassUniform)
                    c = static_cast<std::uint8_t>((c & ~ClassUniform) | ClassEdge);
            }
    };
    if (static_cast<std::size_t>(g.Cwid) * g.Chei == g.CoreClass.size())
        guardBorder(g.CoreClass, g.Cwid, g.Chei);
    if (static_cast<std::size_t>(g.Awid) * g.Ahei == g.ApronClass.size())
        guardBorder(g.ApronClass, g.Awid, g.Ahei);
}

}  // namespace zelko
