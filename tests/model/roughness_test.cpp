// Hammerstad and Jensen's roughness factor: its landmarks, and its effect on
// a table's R at the two ends of the band.
#include "model/roughness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zelko {
namespace {

constexpr double CopperResistivity = 1.68e-8;  // ohm m, annealed copper at 20 C

TEST(Roughness, SkinDepthOfCopperIsTheTextbooksFigure) {
    struct Case {
        double Hz, Depth;  // the handbook value, to its three digits
    };
    for (const Case& c : {Case{60, 8.42e-3}, Case{1e6, 65.2e-6}, Case{1e9, 2.06e-6}}) {
        SCOPED_TRACE(c.Hz);
        EXPECT_NEAR(SkinDepth(CopperResistivity, 1, c.Hz) / c.Depth, 1, 3e-3);
    }
    // A magnetic conductor's depth shrinks as 1 / sqrt(mur).
    EXPECT_NEAR(SkinDepth(CopperResistivity, 100, 1e6) / SkinDepth(CopperResistivity, 1, 1e6), 0.1,
                1e-12);
}

TEST(Roughness, TheFactorRisesMonotonicallyFromOneTowardsTwo) {
    EXPECT_EQ(HammerstadRoughnessFactor(0, 1e-6), 1);
    double last = 1;
    for (double ratio = 0.01; ratio < 100; ratio *= 1.1) {
        const double k = HammerstadRoughnessFactor(ratio * 2e-6, 2e-6);
        EXPECT_GT(k, last) << ratio;
        EXPECT_LT(k, 2) << ratio;
        last = k;
    }
    // Roughness far below the skin depth adds nothing worth counting; a few
    // skin depths of it nearly doubles the loss.
    EXPECT_LT(HammerstadRoughnessFactor(0.01, 1) - 1, 1e-3);
    EXPECT_GT(HammerstadRoughnessFactor(3, 1), 1.9);
    EXPECT_GT(HammerstadRoughnessFactor(30, 1), 1.999);
}

TEST(Roughness, TheFactorIsHalfWayWhereRoughnessIsNearTheSkinDepth) {
    // The curve's midpoint, 1.5, lies at rms of about 0.85 skin depths:
    // found by bisection on the factor itself.
    double low = 0.1, high = 10;
    while (high - low > 1e-9) {
        const double middle = (low + high) / 2;
        (HammerstadRoughnessFactor(middle, 1) < 1.5 ? low : high) = middle;
    }
    EXPECT_NEAR(low, 0.845, 0.001);
}

TEST(Roughness, AppliedToATableItLeavesLowFrequenciesAndDoublesHighOnes) {
    LineTable t;
    t.Conductors = 2;
    t.Hz = {1e3, 1e9, 1e12};
    const std::vector<double> smooth = {1.0, 0.2,  0.2,   1.0,   31.0,  6.0,
                                        6.0, 31.0, 980.0, 190.0, 190.0, 980.0};
    t.R = smooth;
    ASSERT_TRUE(ApplyHammerstadRoughness(t, 1e-6, CopperResistivity, 1));
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(t.R[k] / smooth[k], 1, 1e-6) << k;          // 2 mm skin depth
        EXPECT_NEAR(t.R[8 + k] / smooth[8 + k], 2, 3e-3) << k;  // 65 nm skin depth
    }
    // At 1 GHz 1 um of roughness is half the 2.06 um skin depth: a fifth
    // more loss, on every entry alike.
    for (std::size_t k = 4; k < 8; ++k) {
        EXPECT_GT(t.R[k] / smooth[k], 1.15) << k;
        EXPECT_LT(t.R[k] / smooth[k], 1.25) << k;
        EXPECT_DOUBLE_EQ(t.R[k] / smooth[k], t.R[4] / smooth[4]) << k;
    }
}

TEST(Roughness, NonsenseMaterialsLeaveTheTableAlone) {
    LineTable t;
    t.Hz = {1e9, 2e9};
    t.R = {30, 40};
    struct Case {
        double Rms, Resistivity, Permeability;
    };
    for (const Case& c : {Case{-1e-6, CopperResistivity, 1}, Case{1e-6, 0, 1},
                          Case{1e-6, CopperResistivity, -1}, Case{NAN, CopperResistivity, 1}}) {
        EXPECT_FALSE(ApplyHammerstadRoughness(t, c.Rms, c.Resistivity, c.Permeability));
        EXPECT_EQ(t.R, (std::vector<double>{30, 40}));
    }
}

}  // namespace
}  // namespace zelko
