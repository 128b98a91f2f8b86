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

// The cap leaves room for far more cycles than a settling run takes, and
// grows with the core, as the cycles a run needs do.
TEST(RelaxationRobustness, ASettlingRunStaysFarBelowItsCycleCap) {
    test::EstaticRig rig(1);
    rig.Coax(0.2, 0.4, 0.45, 300);
    rig.Solve();
    ASSERT_EQ(rig.summary.Ended, CgpEnd::Converged);
    const std::uint32_t cap = RelaxationCycleCap(rig.state.Grids.Cwid, rig.state.Grids.Chei);
    EXPECT_GT(cap, 100 * rig.state.CycleCount);
    EXPECT_GT(RelaxationCycleCap(1001, 401), cap);
    EXPECT_GE(RelaxationCycleCap(0, 0), 1u);
}

}  // namespace
}  // namespace zelko
