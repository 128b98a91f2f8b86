// The accelerated and multigrid relaxations: the red-black sweep against
// the update rules written out plainly, the factor and the stops, and whole
// solves against the classic scheme and against long runs.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/worker_pool.h"
#include "estatic/apron_setup.h"
#include "estatic/grid_placement.h"
#include "estatic/node_classes.h"
#include "estatic/red_black.h"
#include "estatic/relax_factor.h"
#include "estatic/relaxation.h"
#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

// A small open map with a dielectric step, classes final, every free node
// at a random potential.
struct SweepRig : EstaticRig {
    EstaticGrids& g = state.Grids;

    SweepRig() { KernelGrids(state.Split, 2024); }

    // `sweeps` sweeps by `slots` slots on `threads` threads: one pool step
    // with barriers when every slot has a thread, a step per phase otherwise.
    void Sweep(int slots, int threads, double omega, int sweeps) {
        PlanStrips(state.Strips, state.Split, g, slots);
        WorkerPool pool(slots, threads);
        RelaxRedBlackSweeps(pool, g, map, state.Strips, omega, sweeps);
    }
};

// One red-black sweep of one grid written out plainly: every red node, then
// every black one. `edgeMean(x, y)` is the mean of a class-2 node.
template <class EdgeMean>
void ReferenceGridSweep(std::vector<double>& volts, const std::vector<std::uint8_t>& classes,
                        int width, int height, double omega, EdgeMean&& edgeMean) {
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
                double& v = volts[x + y * width];
                v += omega * (mean - v);
            }
}

// The core, then the apron.
void ReferenceSweep(EstaticGrids& g, const MapGrid& map, double omega) {
    ReferenceGridSweep(g.Cvolts, g.CoreClass, g.Cwid, g.Chei, omega,
                       [&](int x, int y) { return CoreEdgeMean(g, x, y); });
    ReferenceGridSweep(g.Avolts, g.ApronClass, g.Awid, g.Ahei, omega,
                       [&](int x, int y) { return ApronEdgeMean(g, map, x, y); });
}

TEST(RedBlack, ASweepIsTheRedThenBlackUpdateOfEveryFreeNodeForAnyNumberOfSlots) {
    SweepRig reference;
    ASSERT_TRUE(reference.g.ApronOn);
    for (int sweep = 0; sweep < 3; ++sweep) ReferenceSweep(reference.g, reference.map, 1.9);
    struct Case {
        int slots, threads;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{7, 7}, Case{3, 1}, Case{7, 2}}) {
        SCOPED_TRACE(testing::Message() << c.slots << " slots on " << c.threads << " threads");
        SweepRig rig;
        rig.Sweep(c.slots, c.threads, 1.9, 3);
        // Nodes of one colour never read each other: the strips change nothing.
        EXPECT_EQ(rig.g.Cvolts, reference.g.Cvolts);
        EXPECT_EQ(rig.g.Avolts, reference.g.Avolts);
    }
}

TEST(RedBlack, TheSweepChangeIsTheSumOfTheSquaredChanges) {
    SweepRig rig;
    // Each of the last two sweeps of a call, against the potentials a
    // plain sweep leaves.
    SweepRig reference;
    std::vector<double> core[3], apron[3];
    for (int k = 0; k < 3; ++k) {
        ReferenceSweep(reference.g, reference.map, 1.7);
        core[k] = reference.g.Cvolts;
        apron[k] = reference.g.Avolts;
    }
    rig.Sweep(2, 2, 1.7, 3);
    for (int back : {0, 1}) {
        SCOPED_TRACE(back);
        const int now = 2 - back, before = 1 - back;
        double expected = 0;
        for (std::size_t i = 0; i < core[now].size(); ++i)
            expected += (core[now][i] - core[before][i]) * (core[now][i] - core[before][i]);
        for (std::size_t i = 0; i < apron[now].size(); ++i)
            expected += (apron[now][i] - apron[before][i]) * (apron[now][i] - apron[before][i]);
        EXPECT_GT(expected, 0);
        EXPECT_NEAR(SweepChange(rig.state.Strips, rig.g, back), expected, 1e-9 * expected);
    }
}

TEST(RelaxFactor, ASteadyContractionGivesTheOptimalFactor) {
    // Jacobi radius m = 0.999: with w = 1.5 the slowest mode shrinks by the
    // root L of (L + w - 1)^2 = L w^2 m^2 nearest 1.
    const double m = 0.999, w = 1.5;
    const double b = 2 * (w - 1) - w * w * m * m;
    const double L = (-b + std::sqrt(b * b - 4 * (w - 1) * (w - 1))) / 2;
    RelaxFactor f;
    f.Omega = w;
    RefineFactor(f, 1.0, L * L);  // first sight of the ratio: not yet steady
    EXPECT_EQ(f.Omega, w);
    RefineFactor(f, 1.0, L * L);  // the same ratio again: follow it
    EXPECT_NEAR(f.Omega, 2 / (1 + std::sqrt(1 - m * m)), 1e-9);
    EXPECT_LT(f.Omega, MaxRelaxFactor);
}

TEST(RelaxFactor, ChangesThatKeepGrowingBringTheFactorBackAndCapIt) {
    RelaxFactor f;
    f.Omega = 1.9;
    RefineFactor(f, 1.0, 0.81);  // shrinking at 1.9
    const double steady = f.Omega;
    f.Omega = 1.99;  // as if raised since
    f.Settling = 0;
    for (int i = 0; i < 3; ++i) RefineFactor(f, 1.0, 1.1);
    EXPECT_EQ(f.Omega, steady);
    EXPECT_EQ(f.Ceiling, 1.99);
    EXPECT_EQ(CycleContraction(f, 4), 1.0);  // no stop while the factor settles
}

TEST(RelaxFactor, GrowthUnderTheOnlyFactorSeenDoublesItsDistanceToTwo) {
    // Shrinking and then growing under the same factor: there is no lower
    // factor known to shrink them, so the distance to 2 doubles.
    RelaxFactor f;
    f.Omega = 1.99;
    RefineFactor(f, 1.0, 0.99);
    ASSERT_EQ(f.Steady, 1.99);
    ASSERT_EQ(f.Settling, 0);
    for (int i = 0; i < 3; ++i) RefineFactor(f, 1.0, 1.1);
    EXPECT_EQ(f.Ceiling, 1.99);
    EXPECT_NEAR(f.Omega, 1.98, 1e-12);
    // Growing again there (two checks of settling, three of growth): 1.96.
    for (int i = 0; i < 5; ++i) RefineFactor(f, 1.0, 1.1);
    EXPECT_NEAR(f.Omega, 1.96, 1e-12);
    // Never below plain relaxation.
    f = RelaxFactor{};
    f.Omega = f.Steady = f.Ceiling = 1.3;
    for (int i = 0; i < 3; ++i) RefineFactor(f, 1.0, 1.1);
    EXPECT_EQ(f.Omega, 1.0);
}

TEST(ExtrapolatedStop, TheEstimatedDistanceCoversTheDistanceStillToGo) {
    struct Case {
        double g;      // contraction of C's distance per cycle
        double start;  // relative distance at the first value
    };
    for (const Case& c : {Case{0.5, 1e-2}, Case{0.9, 1e-3}, Case{0.99, 1e-3}}) {
        SCOPED_TRACE(c.g);
        ConvergenceState s;
        RecordValue(s, 0);
        const double limit = 1e-10;
        double distance = c.start;
        for (int k = 0; k < 2000; ++k) {
            RecordValue(s, limit * (1 + distance));
            const double estimate = ExtrapolatedDistance(s, c.g);
            if (k < HistoryLength - 1) {
                EXPECT_LT(estimate, 0);
            } else {
                // Up to what doubles can still tell apart from the limit.
                EXPECT_GE(estimate + 10 * RoundingLevel, distance / (1 + distance));
                if (ExtrapolationConverged(s, c.g)) break;
            }
            distance *= c.g;
        }
        EXPECT_TRUE(ExtrapolationConverged(s, c.g));
        EXPECT_LT(distance, ExtrapolatedTolerance);
    }
    // C still moving while no contraction has been measured: no stop. C
    // that no longer moves at all: nothing is left to do.
    ConvergenceState s;
    for (int k = 0; k < 100; ++k) RecordValue(s, 1e-10 * (1 + 1e-9 * k));
    EXPECT_FALSE(ExtrapolationConverged(s, 1.0));
    for (int k = 0; k < 100; ++k) RecordValue(s, 1e-10);
    EXPECT_TRUE(ExtrapolationConverged(s, 1.0));
}

TEST(ExtrapolatedStop, ASlowerModeOfCBehindATurnOrASlowerRateIsWaitedFor) {
    // C = limit (1 + a f^n - b s^n): a fast mode from above, a slow one from
    // below, and the sweeps' rate g faster than the slow mode. Near the turn
    // of C and while C creeps at s, its recent changes alone would stop the
    // run far from the limit; the stop must still come within the aim of
    // 1e-4 of the limit.
    struct Case {
        double a, f, b, s, g;
    };
    for (const Case& c : {Case{1e-3, 0.8, 3e-4, 0.995, 0.95}, Case{1e-2, 0.9, 1e-3, 0.998, 0.98},
                          Case{5e-3, 0.7, 5e-4, 0.99, 0.9}}) {
        SCOPED_TRACE(testing::Message() << "slow mode " << c.s << ", sweeps' rate " << c.g);
        ConvergenceState h;
        RecordValue(h, 0);
        const double limit = 1e-10;
        double distance = 1;
        bool stopped = false;
        for (int n = 0; n < 20000 && !stopped; ++n) {
            distance = c.a * std::pow(c.f, n) - c.b * std::pow(c.s, n);
            RecordValue(h, limit * (1 + distance));
            stopped = ExtrapolationConverged(h, c.g);
        }
        EXPECT_TRUE(stopped);
        EXPECT_LT(std::fabs(distance), 1e-4);
    }
}

// Small maps solved every way, and by a long accelerated run.
struct SchemeCase {
    const char* name;
    void (*build)(EstaticRig&);
    // The classic test stops this map within its tolerance of the limit. On
    // the slab it stops while C still creeps, 0.16 % short.
    bool classicSettles;
};

void SmallCoax(EstaticRig& rig) {
    rig.Coax(0.2, 0.4, 0.45, 300);
}
void SmallTwin(EstaticRig& rig) {
    rig.Twin(0.2, 0.05, 300);
}
// A floating wire between a +1 V and a -1 V wire, in the open.
void FloatingWire(EstaticRig& rig) {
    rig.PaintDiscs(120, 60, {{Red, 30, 30, 7}, {Cyan, 60, 30, 7}, {Blue, 90, 30, 7}});
}
// A strip on an FR-4 slab over a ground plane, open above and at the sides.
void StripOnSlab(EstaticRig& rig) {
    std::vector<std::string> art(40, std::string(120, '.'));
    for (int y = 20; y < 36; ++y) art[y].replace(0, 120, 120, 'r');
    for (int y = 36; y < 40; ++y) art[y].replace(0, 120, 120, 'g');
    for (int y = 18; y < 20; ++y) art[y].replace(45, 30, 30, '+');
    rig.Paint(art);
}

const SchemeCase SchemeCases[] = {{"closed coax", SmallCoax, true},
                                  {"open twinlead", SmallTwin, true},
                                  {"floating wire", FloatingWire, true},
                                  {"strip on a slab", StripOnSlab, false}};

const RelaxScheme FastSchemes[] = {RelaxScheme::Accelerated, RelaxScheme::Multigrid};

const char* SchemeName(RelaxScheme s) {
    return s == RelaxScheme::Multigrid ? "multigrid" : "accelerated";
}

double SolveC(const SchemeCase& c, RelaxScheme scheme, int threads,
              std::uint32_t* cycles = nullptr) {
    EstaticRig rig(threads);
    rig.options.Scheme = scheme;
    c.build(rig);
    rig.Solve();
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Converged);
    if (cycles) *cycles = rig.state.CycleCount;
    return rig.Cpf();
}

double LongRunC(const SchemeCase& c) {
    EstaticRig rig;
    rig.options.Scheme = RelaxScheme::Accelerated;
    c.build(rig);
    rig.SolveCycles(1200);
    return rig.Cpf();
}

TEST(RelaxSchemes, EachAgreesWithTheClassicAndStopsNearTheLimit) {
    for (const SchemeCase& c : SchemeCases) {
        SCOPED_TRACE(c.name);
        const double classic = SolveC(c, RelaxScheme::Classic, 1);
        const double limit = LongRunC(c);
        for (RelaxScheme scheme : FastSchemes) {
            SCOPED_TRACE(SchemeName(scheme));
            std::uint32_t cycles = 0;
            const double fast = SolveC(c, scheme, 1, &cycles);
            if (c.classicSettles) EXPECT_NEAR(fast / classic, 1.0, ConvergenceTolerance);
            EXPECT_NEAR(fast / limit, 1.0, 1e-4);
            // Open maps included: the apron grid's correction carries the far
            // field across in a few cycles, where sweeps alone need hundreds.
            if (scheme == RelaxScheme::Multigrid) EXPECT_LE(cycles, 20u);
        }
    }
}

TEST(RelaxSchemes, OneAndTwoThreadsGiveTheSameRun) {
    for (const SchemeCase& c : SchemeCases)
        for (RelaxScheme scheme : FastSchemes) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << SchemeName(scheme));
            std::uint32_t one = 0, two = 0;
            EXPECT_EQ(SolveC(c, scheme, 1, &one), SolveC(c, scheme, 2, &two));
            EXPECT_EQ(one, two);
        }
}

TEST(RelaxSchemes, AStopAndResumeInTheMiddleEndsWhereAStraightRunEnds) {
    for (const SchemeCase& c : SchemeCases)
        for (RelaxScheme scheme : FastSchemes) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << SchemeName(scheme));
            std::uint32_t straightCycles = 0;
            const double straight = SolveC(c, scheme, 2, &straightCycles);
            ASSERT_GE(straightCycles, 2u);
            EstaticRig rig(2);
            rig.options.Scheme = scheme;
            c.build(rig);
            rig.StopAfter(straightCycles / 2);
            rig.Solve();
            ASSERT_EQ(rig.summary.Ended, CgpEnd::Stopped);
            rig.hook.Stop = false;
            rig.StopAfter(0);
            rig.summary = ResumeCGp(rig.options, rig.map, rig.state, rig.hook);
            EXPECT_EQ(rig.summary.Ended, CgpEnd::Converged);
            EXPECT_EQ(rig.state.CycleCount, straightCycles);
            EXPECT_EQ(rig.Cpf(), straight);
        }
}

}  // namespace
}  // namespace zelko
