// The pair inductance tables and the far-pair formula fitted to them.
#include "current/pair_inductance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace zelko {
namespace {

TEST(PairInductanceTest, NearTableTakesTheTableEntryOfEachOffsetInBothOrders) {
    const PairModel model = MakePairModel();
    struct Case {
        int u, w;
        double microhenries;
    };
    const Case cases[] = {
        {0, 1, 0.32469679}, {0, 6, 1.03880594}, {1, 1, 0.45980243}, {1, 6, 1.04428518},
        {2, 2, 0.73793449}, {2, 5, 0.99555812}, {3, 4, 0.96586979}, {4, 5, 1.06481236},
        {5, 6, 1.1442731},  {6, 6, 1.17743196},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.u << ", " << c.w << ")");
        EXPECT_DOUBLE_EQ(PairInductance(model, c.u, c.w), c.microhenries * 1e-6);
        EXPECT_DOUBLE_EQ(PairInductance(model, c.w, c.u), c.microhenries * 1e-6);
        EXPECT_DOUBLE_EQ(PairInductance(model, -c.u, c.w), c.microhenries * 1e-6);
        EXPECT_DOUBLE_EQ(PairInductance(model, c.w, -c.u), c.microhenries * 1e-6);
    }
}

TEST(PairInductanceTest, FarFitThroughTheTable) {
    const PairModel model = MakePairModel();
    EXPECT_NEAR(model.FarSlope, 1.1186280, 0.5e-7);
    EXPECT_EQ(model.FarOffset, 0.0);
}

TEST(PairInductanceTest, FarFormulaBeyondTheNearTable) {
    const PairModel model = MakePairModel();
    // (7, 0) lies just outside the near table; the table's own value at 7
    // pixels along an axis is 1.10046495e-6.
    EXPECT_NEAR(PairInductance(model, 7, 0), 1.0998e-6, 0.00005e-6);
    EXPECT_NEAR(PairInductance(model, 7, 0), PairTable[7] * 1e-6, 0.001e-6);
    EXPECT_DOUBLE_EQ(PairInductance(model, 0, -7), PairInductance(model, 7, 0));
    // Far away the pair is a two-wire line of round wires, whose loop
    // inductance grows as (mu0 / pi) ln(2 D / d): 1e4 pixels further is
    // (mu0 / pi) ln 10 more.
    const double step = PairInductance(model, 100000, 0) - PairInductance(model, 10000, 0);
    EXPECT_NEAR(step, 4e-7 * std::log(10.0), 1e-12);
    // Along the axis the far formula continues the table within 0.2 %.
    for (int d = 8; d <= 17; ++d)
        EXPECT_NEAR(PairInductance(model, d, 0) / (PairTable[d] * 1e-6), 1.0, 0.002) << d;
}

}  // namespace
}  // namespace zelko
