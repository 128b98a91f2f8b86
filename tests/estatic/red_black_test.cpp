// The red-black sweeps against the sweep written out plainly, for any number
// of slots, and the changes they report.
#include "estatic/relax/red_black.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/apron_setup.h"
#include "estatic/grid_placement.h"
#include "estatic/node_classes.h"
#include "estatic/relax/flux_operator.h"
#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

// A small open map with a dielectric slab, classes final, every free node at
// a random potential.
struct SweepRig : EstaticRig {
    EstaticGrids& g = state.Grids;

    SweepRig() { KernelGrids(2024); }

    // `sweeps` sweeps of `grid` by `slots` slots on `threads` threads: one
    // pool step with barriers when every slot has a thread, a step per phase
    // otherwise.
    void Sweep(int slots, int threads, SweptGrid grid, int sweeps) {
        PlanStrips(state.Strips, g, slots);
        WorkerPool pool(slots, threads);
        RelaxRedBlackSweeps(pool, g, map, state.Strips, sweeps, grid);
    }
};

// One red-black sweep of one grid written out plainly: every red node, then
// every black one, each moved to its mean. `edgeMean(x, y)` is the mean of a
// class-2 node (checked against the rules written out in relaxation_test).
template <class EdgeMean>
void ReferenceGridSweep(LargeArray<double>& volts, const LargeArray<std::uint8_t>& classes,
                        int width, int height, EdgeMean&& edgeMean) {
    auto at = [&](int x, int y) { return volts[x + y * width]; };
    for (int colour = 0; colour < 2; ++colour)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                if (((x + y) & 1) != colour) continue;
                const std::uint8_t c = classes[x + y * width];
                double mean;
                if (c & ClassUniform)
                    mean = 0.25 * ((at(x - 1, y) + at(x + 1, y)) + (at(x, y - 1) + at(x, y + 1)));
                else if (c & ClassEdge)
                    mean = edgeMean(x, y);
                else
                    continue;
                // As a change, the sum of whose squares the sweep reports.
                double& v = volts[x + y * width];
                v += mean - v;
            }
}

void ReferenceCoreSweep(EstaticGrids& g) {
    ReferenceGridSweep(g.Cvolts, g.CoreClass, g.Cwid, g.Chei,
                       [&](int x, int y) { return CoreEdgeMean(g, x, y); });
}

void ReferenceApronSweep(EstaticGrids& g, const MapGrid& map) {
    ReferenceGridSweep(g.Avolts, g.ApronClass, g.Awid, g.Ahei,
                       [&](int x, int y) { return ApronEdgeMean(g, map, x, y); });
}

double SquaredChange(const LargeArray<double>& a, const LargeArray<double>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return sum;
}

TEST(RedBlack, ASweepIsTheRedThenBlackUpdateOfEveryFreeNodeForAnyNumberOfSlots) {
    SweepRig reference;
    ASSERT_TRUE(reference.g.ApronOn);
    for (int sweep = 0; sweep < 3; ++sweep) ReferenceCoreSweep(reference.g);
    for (int sweep = 0; sweep < 2; ++sweep) ReferenceApronSweep(reference.g, reference.map);
    struct Case {
        int slots, threads;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 7}, Case{3, 1}, Case{7, 2}}) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots on " << c.threads << " threads");
        SweepRig rig;
        rig.Sweep(c.slots, c.threads, SweptGrid::Core, 3);
        rig.Sweep(c.slots, c.threads, SweptGrid::Apron, 2);
        // Nodes of one colour never read each other: the strips change nothing.
        EXPECT_EQ(rig.g.Cvolts, reference.g.Cvolts);
        EXPECT_EQ(rig.g.Avolts, reference.g.Avolts);
    }
}

TEST(RedBlack, TheSweepChangeIsTheSumOfTheSquaredChangesOfTheLastSweep) {
    SweepRig reference;
    ReferenceCoreSweep(reference.g);
    const LargeArray<double> core = reference.g.Cvolts;
    ReferenceCoreSweep(reference.g);
    const double coreChange = SquaredChange(reference.g.Cvolts, core);
    ReferenceApronSweep(reference.g, reference.map);
    const LargeArray<double> apron = reference.g.Avolts;
    ReferenceApronSweep(reference.g, reference.map);
    const double apronChange = SquaredChange(reference.g.Avolts, apron);
    ASSERT_GT(coreChange, 0);
    ASSERT_GT(apronChange, 0);

    SweepRig rig;
    rig.Sweep(2, 2, SweptGrid::Core, 2);
    EXPECT_NEAR(SweepChange(rig.state.Strips, rig.g), coreChange, 1e-9 * coreChange);
    rig.Sweep(2, 2, SweptGrid::Apron, 2);
    EXPECT_NEAR(SweepChange(rig.state.Strips, rig.g), apronChange, 1e-9 * apronChange);
}

// A closed map of 12 x 8 pixels, a wire in a grounded box, classes final and
// every free node at a random potential: a core of fewer rows than slots.
void SmallClosedGrids(EstaticRig& rig) {
    rig.Paint({"gggggggggggg", "g..........g", "g..pppp....g", "g..p++p....g", "g..pppp....g",
               "g..........g", "g..........g", "gggggggggggg"});
    ASSERT_TRUE(rig.Analyse());
    EstaticGrids& g = rig.state.Grids;
    LoadPaletteTables(g, rig.map);
    FillEdgeFactor(g);
    ASSERT_TRUE(PlaceGrids(g, rig.map, rig.regions));
    BuildCoreClasses(g, rig.map, rig.regions.OpenField, rig.hook);
    BuildApron(g, rig.map);
    FinishClasses(g);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    for (std::size_t i = 0; i < g.Cvolts.size(); ++i)
        if (g.CoreClass[i] & ClassFree) g.Cvolts[i] = uniform(random);
}

TEST(RedBlackRobustness, MoreSlotsThanRowsStillSweepEveryNodeOnce) {
    // Every slot of the table in use: strips of one row or none, and seams
    // that are a strip's only row.
    EstaticRig closed;
    SmallClosedGrids(closed);
    ASSERT_FALSE(closed.state.Grids.ApronOn);
    ASSERT_LT(closed.state.Grids.Chei, MaxSlots);
    EstaticRig reference;
    SmallClosedGrids(reference);
    ReferenceCoreSweep(reference.state.Grids);
    ReferenceCoreSweep(reference.state.Grids);
    for (int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        EstaticRig rig;
        SmallClosedGrids(rig);
        PlanStrips(rig.state.Strips, rig.state.Grids, MaxSlots);
        WorkerPool pool(MaxSlots, threads);
        RelaxRedBlackSweeps(pool, rig.state.Grids, rig.map, rig.state.Strips, 2, SweptGrid::Core);
        EXPECT_EQ(rig.state.Grids.Cvolts, reference.state.Grids.Cvolts);
    }
}

}  // namespace
}  // namespace zelko
