#include "estatic/red_black.h"

#include <cstddef>
#include <vector>

#include "core/spin_barrier.h"
#include "estatic/relaxation.h"

namespace zelko {

namespace {

constexpr int Red = 0;
constexpr int Black = 1;

// Rows of one grid as the kernels see them: potentials, classes, width,
// and the squared changes of each row in the current sweep.
struct GridRows {
    double* V;
    const std::uint8_t* Cls;
    std::ptrdiff_t Width;
    double* RowChange;
};

// The nodes of `colour` on row y: V <- V + w (M - V). Class 1 takes the
// fast path (four neighbours at fixed offsets, never on a grid border);
// class 2 asks `edge` for its weighted mean; other classes are skipped.
// Red starts the row's sum of squared changes, black adds to it, so the sum
// is the same however the rows are shared.
template <class EdgeMean>
void RelaxRowColour(const GridRows& r, int y, int colour, double omega, EdgeMean& edge) {
    const std::ptrdiff_t w = r.Width;
    double* v = r.V + static_cast<std::ptrdiff_t>(y) * w;
    const std::uint8_t* cls = r.Cls + static_cast<std::ptrdiff_t>(y) * w;
    double change = 0;
    for (std::ptrdiff_t x = (colour + y) & 1; x < w; x += 2) {
        const std::uint8_t c = cls[x];
        double d;
        if (c & ClassUniform) {
            const double mean = 0.25 * ((v[x - 1] + v[x + 1]) + (v[x - w] + v[x + w]));
            d = omega * (mean - v[x]);
        } else if (c & ClassEdge) [[unlikely]] {
            d = omega * (edge(static_cast<int>(x), y) - v[x]);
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
void RelaxStrip(const GridRows& r, int first, int end, double omega, EdgeMean&& edge) {
    for (int y = first; y < end; ++y) {
        RelaxRowColour(r, y, Red, omega, edge);
        if (y >= first + 2) RelaxRowColour(r, y - 1, Black, omega, edge);
    }
}

template <class EdgeMean>
void RelaxSeams(const GridRows& r, int first, int end, double omega, EdgeMean&& edge) {
    if (end <= first) return;
    RelaxRowColour(r, first, Black, omega, edge);
    if (end - 1 > first) RelaxRowColour(r, end - 1, Black, omega, edge);
}

// Cuts rows 0..weights.size() - 1 into `slots` runs of nearly equal weight;
// slot k gets rows bounds[k - 1]..bounds[k] - 1.
void CutRows(const std::vector<std::int32_t>& weights, int slots, std::vector<int>& bounds) {
    const int rows = static_cast<int>(weights.size());
    std::int64_t total = 0;
    for (std::int32_t w : weights) total += w;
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

}  // namespace

void PlanStrips(RedBlackPlan& plan, const RelaxSplit& split, const EstaticGrids& g, int slots) {
    plan.SlotCount = slots;
    std::vector<int> core, apron;
    std::vector<std::int32_t> coreRows = split.RowWeight;
    if (static_cast<int>(coreRows.size()) != g.Chei) coreRows.assign(static_cast<std::size_t>(g.Chei), 1);
    CutRows(coreRows, slots, core);
    std::vector<std::int32_t> apronRows = split.ARowWeight;
    if (static_cast<int>(apronRows.size()) != g.Ahei) apronRows.assign(static_cast<std::size_t>(g.Ahei), 1);
    CutRows(apronRows, slots, apron);
    for (int s = 1; s <= slots; ++s) {
        StripSlot& slot = plan.Slots[static_cast<std::size_t>(s)];
        slot.CoreFirst = core[static_cast<std::size_t>(s - 1)];
        slot.CoreEnd = core[static_cast<std::size_t>(s)];
        slot.ApronFirst = apron[static_cast<std::size_t>(s - 1)];
        slot.ApronEnd = apron[static_cast<std::size_t>(s)];
    }
    plan.RowChange.assign(2 * (static_cast<std::size_t>(g.Chei) + static_cast<std::size_t>(g.Ahei)), 0.0);
    plan.Sweeps = 0;
}

namespace {

enum class Phase { CoreStrips, CoreSeams, ApronStrips, ApronSeams };
constexpr Phase Phases[] = {Phase::CoreStrips, Phase::CoreSeams, Phase::ApronStrips,
                            Phase::ApronSeams};

std::size_t RowsPerSweep(const EstaticGrids& g) {
    return static_cast<std::size_t>(g.Chei) + static_cast<std::size_t>(g.Ahei);
}

bool PhaseRuns(const EstaticGrids& g, Phase phase, SweptGrids grids) {
    const bool core = phase == Phase::CoreStrips || phase == Phase::CoreSeams;
    if (core) return grids != SweptGrids::Apron;
    return g.ApronOn && grids != SweptGrids::Core;
}

// One phase of sweep `sweep` for one slot.
void RelaxPhase(EstaticGrids& g, const MapGrid& map, RedBlackPlan& plan, Phase phase, double omega,
                int sweep, int slot) {
    const StripSlot& s = plan.Slots[static_cast<std::size_t>(slot)];
    double* rows = plan.RowChange.data() + static_cast<std::size_t>(sweep & 1) * RowsPerSweep(g);
    const GridRows core{g.Cvolts.data(), g.CoreClass.data(), g.Cwid, rows};
    const GridRows apron{g.Avolts.data(), g.ApronClass.data(), g.Awid, rows + g.Chei};
    auto coreEdge = [&](int x, int y) { return CoreEdgeMean(g, x, y); };
    auto apronEdge = [&](int x, int y) { return ApronEdgeMean(g, map, x, y); };
    switch (phase) {
        case Phase::CoreStrips:
            RelaxStrip(core, s.CoreFirst, s.CoreEnd, omega, coreEdge);
            break;
        case Phase::CoreSeams:
            RelaxSeams(core, s.CoreFirst, s.CoreEnd, omega, coreEdge);
            break;
        case Phase::ApronStrips:
            RelaxStrip(apron, s.ApronFirst, s.ApronEnd, omega, apronEdge);
            break;
        case Phase::ApronSeams:
            RelaxSeams(apron, s.ApronFirst, s.ApronEnd, omega, apronEdge);
            break;
    }
}

}  // namespace

void RelaxRedBlackSweeps(WorkerPool& pool, EstaticGrids& g, const MapGrid& map, RedBlackPlan& plan,
                         double omega, int sweeps, SweptGrids grids) {
    plan.Sweeps = sweeps;
    plan.Grids = grids;
    if (plan.RowChange.size() < 2 * RowsPerSweep(g)) plan.RowChange.assign(2 * RowsPerSweep(g), 0.0);
    if (pool.Threads() == pool.Slots()) {
        SpinBarrier barrier(pool.Threads(), pool.Threads() <= PoolProcessors());
        pool.Run([&](int slot) {
            for (int sweep = 0; sweep < sweeps; ++sweep)
                for (Phase phase : Phases) {
                    if (!PhaseRuns(g, phase, grids)) continue;
                    RelaxPhase(g, map, plan, phase, omega, sweep, slot);
                    barrier.ArriveAndWait();
                }
        });
        return;
    }
    // Slots that share a thread run one after another: each phase must be a
    // step of its own.
    for (int sweep = 0; sweep < sweeps; ++sweep)
        for (Phase phase : Phases)
            if (PhaseRuns(g, phase, grids))
                pool.Run([&](int slot) { RelaxPhase(g, map, plan, phase, omega, sweep, slot); });
}

double SweepChange(const RedBlackPlan& plan, const EstaticGrids& g, int back) {
    const int sweep = plan.Sweeps - 1 - back;
    if (sweep < 0) return 0;
    const std::size_t perSweep = RowsPerSweep(g);
    const bool core = plan.Grids != SweptGrids::Apron;
    const bool apron = g.ApronOn && plan.Grids != SweptGrids::Core;
    const std::size_t from = core ? 0 : static_cast<std::size_t>(g.Chei);
    const std::size_t to = static_cast<std::size_t>(g.Chei) + (apron ? g.Ahei : 0);
    const std::size_t first = static_cast<std::size_t>(sweep & 1) * perSweep;
    double sum = 0;
    for (std::size_t y = from; y < to && first + y < plan.RowChange.size(); ++y)
        sum += plan.RowChange[first + y];
    return sum;
}

}  // namespace zelko
