// Whole relaxation runs on small maps: the stop against a long run of the
// same map taken to a tight stop, one thread against two, and a stop and
// resume against a straight run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "estatic_rig.h"

namespace zelko {
namespace {

using namespace test;

struct MapCase {
    const char* name;
    void (*build)(EstaticRig&);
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
// A strip on an FR-4 slab over a ground plane, open above and at the sides;
// the slab and the plane run out to the map's edges, and so to the core's
// border.
void StripOnSlab(EstaticRig& rig) {
    std::vector<std::string> art(40, std::string(120, '.'));
    for (int y = 20; y < 36; ++y) art[y].replace(0, 120, 120, 'r');
    for (int y = 36; y < 40; ++y) art[y].replace(0, 120, 120, 'g');
    for (int y = 18; y < 20; ++y) art[y].replace(45, 30, 30, '+');
    rig.Paint(art);
}

const MapCase MapCases[] = {{"closed coax", SmallCoax},
                            {"open twinlead", SmallTwin},
                            {"floating wire", FloatingWire},
                            {"strip on a slab", StripOnSlab}};

double SolveC(const MapCase& c, int threads, std::uint32_t* cycles = nullptr) {
    EstaticRig rig(threads);
    c.build(rig);
    rig.Solve();
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Converged);
    if (cycles) *cycles = rig.state.CycleCount;
    return rig.Cpf();
}

// The grid's own answer: an unending run, stopped once C has not moved by
// more than a part in 1e12 over the last 20 cycles (or after 2000 cycles,
// which fails the test).
double LongRunC(const MapCase& c) {
    constexpr std::size_t Span = 20;
    constexpr std::uint32_t Cap = 2000;
    EstaticRig rig;
    c.build(rig);
    rig.hook.OnProgress = [&rig](const CgpProgress& p) {
        const auto& h = p.History.CHistory;
        if (p.Cycles < Span || h[Span] == 0) return;
        const auto [low, high] = std::minmax_element(h.begin(), h.begin() + Span + 1);
        if (*high - *low < 1e-12 * h[0]) rig.hook.Stop = true;
    };
    rig.SolveCycles(Cap);
    EXPECT_LT(rig.state.CycleCount, Cap);
    return rig.Cpf();
}

TEST(RelaxRuns, EachStopsNearTheGridsOwnAnswerInAFewCycles) {
    for (const MapCase& c : MapCases) {
        SCOPED_TRACE(c.name);
        const double limit = LongRunC(c);
        std::uint32_t cycles = 0;
        const double c1 = SolveC(c, 1, &cycles);
        // The aim of the stop: 1e-4 of the grid's answer.
        EXPECT_NEAR(c1 / limit, 1.0, 1e-4);
        // Open maps included: the apron grid's correction carries the far
        // field across in a few cycles, where sweeps alone need hundreds.
        EXPECT_LE(cycles, 20u);
    }
}

TEST(RelaxRuns, OneAndTwoThreadsGiveTheSameRun) {
    for (const MapCase& c : MapCases) {
        SCOPED_TRACE(c.name);
        std::uint32_t one = 0, two = 0;
        EXPECT_EQ(SolveC(c, 1, &one), SolveC(c, 2, &two));
        EXPECT_EQ(one, two);
    }
}

TEST(RelaxRuns, AStopAndResumeInTheMiddleEndsWhereAStraightRunEnds) {
    for (const MapCase& c : MapCases) {
        SCOPED_TRACE(c.name);
        std::uint32_t straightCycles = 0;
        const double straight = SolveC(c, 2, &straightCycles);
        ASSERT_GE(straightCycles, 2u);
        EstaticRig rig(2);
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
