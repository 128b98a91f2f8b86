#include "estatic/relax/red_black.h"

#include <cstddef>
#include <vector>

#include "core/spin_barrier.h"
#include "estatic/relax/flux_operator.h"

namespace zelko {

namespace {

constexpr int Red = 0;
constexpr int Black = 1;

// What one node costs a sweep, for cutting the rows into strips of equal
// cost: the plain mean, the weighted mean out of line, a node skipped.
constexpr int WeightUniform = 8;
constexpr int WeightEdge = 30;
constexpr int WeightSkipped = 1;

// Rows of one grid as the kernels see them: potentials, classes, width,
// and the squared changes of each row in the current sweep.
struct GridRows {
    double* V;
    const std::uint8_t* Cls;
    std::ptrdiff_t Width;
    double* RowChange;
};

// The nodes of `colour` on row y: V <- M. Class 1 takes the fast path (four
// neighbours at fixed offsets, never on a grid border); class 2 asks `edge`
// for its weighted mean; other classes are skipped. Red starts the row's sum
// of squared changes, black adds to it, so the sum is the same however the
// rows are shared.
template <class EdgeMean>
void RelaxRowColour(const GridRows& r, int y, int colour, EdgeMean& edge) {
    const std::ptrdiff_t w = r.Width;
    double* v = r.V + static_cast<std::ptrdiff_t>(y) * w;
    const std::uint8_t* cls = r.Cls + static_cast<std::ptrdiff_t>(y) * w;
    double change = 0;
    for (std::ptrdiff_t x = (colour + y) & 1; x < w; x += 2) {
        const std::uint8_t c = cls[x];
        double d;
        if (c & ClassUniform) {
            d = PlainMean(v, x, w) - v[x];
        } else if (c & ClassEdge) [[unlikely]] {
            d = edge(static_cast<int>(x), y) - v[x];
        } else {
            continue;
        }
        v[x] += d;
        change += d * d;
    }
    double& sum = r.RowChange[y];
    sum = colour == Red ? change : sum + change;
}

// Rows first..end - 1 of a strip, red and black in one walk: the black
// nodes of row y - 1 right after the red nodes of row y, when all their red
// neighbours are new. The black nodes of the first and last rows are left to
// the seams.
template <class EdgeMean>
void RelaxStrip(const GridRows& r, int first, int end, EdgeMean&& edge) {
    for (int y = first; y < end; ++y) {
        RelaxRowColour(r, y, Red, edge);
        if (y >= first + 2) RelaxRowColour(r, y - 1, Black, edge);
    }
}

template <class EdgeMean>
void RelaxSeams(const GridRows& r, int first, int end, EdgeMean&& edge) {
    if (end <= first) return;
    RelaxRowColour(r, first, Black, edge);
    if (end - 1 > first) RelaxRowColour(r, end - 1, Black, edge);
}

int NodeWeight(std::uint8_t cls) {
    if (cls & ClassUniform) return WeightUniform;
    if (cls & ClassEdge) return WeightEdge;
    return WeightSkipped;
}

// The cost of every row of a grid of `width` x `height` nodes.
std::vector<std::int64_t> RowWeights(const LargeArray<std::uint8_t>& classes, int width,
                                     int height) {
    std::vector<std::int64_t> rows(static_cast<std::size_t>(height), 0);
    if (classes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return std::vector<std::int64_t>(static_cast<std::size_t>(height), 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[static_cast<std::size_t>(y)] +=
                NodeWeight(classes[static_cast<std::size_t>(x) +
                                   static_cast<std::size_t>(y) * static_cast<std::size_t>(width)]);
    return rows;
}

// Cuts rows 0..weights.size() - 1 into `slots` runs of nearly equal weight;
// slot k gets rows bounds[k - 1]..bounds[k] - 1.
void CutRows(const std::vector<std::int64_t>& weights, int slots, std::vector<int>& bounds) {
    const int rows = static_cast<int>(weights.size());
    std::int64_t total = 0;
    for (std::int64_t w : weights) total += w;
    bounds.assign(static_cast<std::size_t>(slots) + 1, rows);
    bounds[0] = 0;
    int k = 1;
    std::int64_t sum = 0;
    for (int y = 0; y < rows && k < slots; ++y) {
        sum += weights[static_cast<std::size_t>(y)];
        // Slot k ends once the running weight reaches k shares.
        while (k < slots && sum * slots >= total * k) bounds[static_cast<std::size_t>(k++)] = y + 1;
    }
}

std::size_t RowsOfBothGrids(const EstaticGrids& g) {
    return static_cast<std::size_t>(g.Chei) + static_cast<std::size_t>(g.Ahei);
}

enum class Phase { Strips, Seams };
constexpr Phase Phases[] = {Phase::Strips, Phase::Seams};

// One phase of a sweep of `grid` for one slot.
void RelaxPhase(EstaticGrids& g, const MapGrid& map, RedBlackPlan& plan, SweptGrid grid,
                Phase phase, int slot) {
    const StripSlot& s = plan.Slots[static_cast<std::size_t>(slot)];
    double* rows = plan.RowChange.data();
    if (grid == SweptGrid::Core) {
        const GridRows core{g.Cvolts.data(), g.CoreClass.data(), g.Cwid, rows};
        auto edge = [&](int x, int y) { return CoreEdgeMean(g, x, y); };
        if (phase == Phase::Strips)
            RelaxStrip(core, s.CoreFirst, s.CoreEnd, edge);
        else
            RelaxSeams(core, s.CoreFirst, s.CoreEnd, edge);
        return;
    }
    const GridRows apron{g.Avolts.data(), g.ApronClass.data(), g.Awid, rows + g.Chei};
    auto edge = [&](int x, int y) { return ApronEdgeMean(g, map, x, y); };
    if (phase == Phase::Strips)
        RelaxStrip(apron, s.ApronFirst, s.ApronEnd, edge);
    else
        RelaxSeams(apron, s.ApronFirst, s.ApronEnd, edge);
}

}  // namespace

void PlanStrips(RedBlackPlan& plan, const EstaticGrids& g, int slots) {
    plan.SlotCount = slots;
    std::vector<int> core, apron;
    CutRows(RowWeights(g.CoreClass, g.Cwid, g.Chei), slots, core);
    CutRows(RowWeights(g.ApronClass, g.Awid, g.Ahei), slots, apron);
    for (int s = 1; s <= slots; ++s) {
        StripSlot& slot = plan.Slots[static_cast<std::size_t>(s)];
        slot.CoreFirst = core[static_cast<std::size_t>(s - 1)];
        slot.CoreEnd = core[static_cast<std::size_t>(s)];
        slot.ApronFirst = apron[static_cast<std::size_t>(s - 1)];
        slot.ApronEnd = apron[static_cast<std::size_t>(s)];
    }
    plan.RowChange.assign(RowsOfBothGrids(g), 0.0);
}

void RelaxRedBlackSweeps(WorkerPool& pool, EstaticGrids& g, const MapGrid& map, RedBlackPlan& plan,
                         int sweeps, SweptGrid grid) {
    plan.Grid = grid;
    if (grid == SweptGrid::Apron && !g.ApronOn) return;
    if (plan.RowChange.size() < RowsOfBothGrids(g)) plan.RowChange.assign(RowsOfBothGrids(g), 0.0);
    if (pool.Threads() == pool.Slots()) {
        SpinBarrier barrier(pool.Threads(), pool.Threads() <= PoolProcessors());
        pool.Run([&](int slot) {
            for (int sweep = 0; sweep < sweeps; ++sweep)
                for (Phase phase : Phases) {
                    RelaxPhase(g, map, plan, grid, phase, slot);
                    barrier.ArriveAndWait();
                }
        });
        return;
    }
    // Slots that share a thread run one after another: each phase must be a
    // step of its own.
    for (int sweep = 0; sweep < sweeps; ++sweep)
        for (Phase phase : Phases)
            pool.Run([&](int slot) { RelaxPhase(g, map, plan, grid, phase, slot); });
}

double SweepChange(const RedBlackPlan& plan, const EstaticGrids& g) {
    const bool core = plan.Grid == SweptGrid::Core;
    if (!core && !g.ApronOn) return 0;
    const std::size_t from = core ? 0 : static_cast<std::size_t>(g.Chei);
    const std::size_t to = core ? static_cast<std::size_t>(g.Chei) : RowsOfBothGrids(g);
    double sum = 0;
    for (std::size_t y = from; y < to && y < plan.RowChange.size(); ++y) sum += plan.RowChange[y];
    return sum;
}

}  // namespace zelko
