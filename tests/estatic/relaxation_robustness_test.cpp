// A relaxation that tests for convergence and never settles must end by
// itself, with a message, not run on until someone is there to stop it.
#include <gtest/gtest.h>

#include "estatic_rig.h"

namespace zelko {
namespace {

TEST(RelaxationRobustness, ARunThatDoesNotSettleEndsAtItsCycleCap) {
    test::EstaticRig rig(1);
    rig.Coax(0.2, 0.4, 0.45, 300);
    // Settling takes a few cycles here; the cap cuts it short.
    rig.options.MaxCycles = 2;
    rig.Solve();
    EXPECT_EQ(rig.summary.Ended, CgpEnd::Unsettled);
    EXPECT_EQ(rig.state.CycleCount, 2u);
    EXPECT_FALSE(rig.summary.Figures);
    EXPECT_EQ(rig.summary.Caption, "Solving for C and Gp");
    EXPECT_EQ(rig.summary.Message,
              "The capacitance did not settle within 2 relaxation cycles, the limit for a core "
              "of 72 x 72: the solve was stopped and no result was produced.");
    EXPECT_EQ(rig.hook.RelaxationEnds, 1);
}

// The cap grows with the core's side and leaves room for far more cycles
// than a settling run takes.
TEST(RelaxationRobustness, TheCycleCapGrowsWithTheCore) {
    struct Case {
        int Cwid, Chei;
        std::uint32_t Cap;
    };
    const Case cases[] = {{73, 73, 24600}, {1001, 401, 150200}, {0, 0, 10000}};
    for (const Case& c : cases) EXPECT_EQ(RelaxationCycleCap(c.Cwid, c.Chei), c.Cap);
}

}  // namespace
}  // namespace zelko
