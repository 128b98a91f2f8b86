// The shunt branch over frequency: both laws keep the solver's C0 and G0 at
// f0, and the wideband law's C and G form a causal (Kramers-Kronig) pair.
#include "model/wideband_dielectric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace zelko {
namespace {

constexpr double Pi = std::numbers::pi;

// A pair in a dielectric of er 4.3 and tan d 0.02 at 1 GHz, Maxwell form.
constexpr double F0 = 1e9;
const std::vector<double> PairC0 = {1.45e-10, -0.25e-10, -0.25e-10, 1.45e-10};
std::vector<double> PairG0() {
    std::vector<double> g;
    for (double c : PairC0) g.push_back(2 * Pi * F0 * c * 0.02);
    return g;
}

LineTable PairAt(std::vector<double> hz) {
    LineTable t;
    t.Conductors = 2;
    t.Hz = std::move(hz);
    return t;
}

TEST(WidebandDielectric, BothLawsKeepTheSolversValuesAtTheirFrequency) {
    for (DielectricLaw law : {DielectricLaw::ConstantLossTangent, DielectricLaw::Wideband}) {
        SCOPED_TRACE(static_cast<int>(law));
        LineTable t = PairAt({1e6, 3e8, F0, 2e10});
        ASSERT_TRUE(ApplyShuntLaw(t, F0, PairC0, PairG0(), law));
        ASSERT_EQ(t.C.size(), 16u);
        ASSERT_EQ(t.G.size(), 16u);
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                EXPECT_EQ(t.C[t.Index(2, i, j)], PairC0[i * 2 + j]);
                EXPECT_EQ(t.G[t.Index(2, i, j)], PairG0()[i * 2 + j]);
            }
        }
    }
}

TEST(WidebandDielectric, ALosslessDielectricKeepsCAndHasNoG) {
    for (DielectricLaw law : {DielectricLaw::ConstantLossTangent, DielectricLaw::Wideband}) {
        SCOPED_TRACE(static_cast<int>(law));
        LineTable t = PairAt({1e3, 1e6, 1e9, 1e11});
        ASSERT_TRUE(ApplyShuntLaw(t, F0, PairC0, std::vector<double>(4, 0.0), law));
        for (std::size_t f = 0; f < t.Frequencies(); ++f) {
            for (std::size_t e = 0; e < 4; ++e) {
                EXPECT_EQ(t.C[f * 4 + e], PairC0[e]);
                EXPECT_EQ(t.G[f * 4 + e], 0);
            }
        }
    }
}

TEST(WidebandDielectric, TheConstantLawKeepsTheLossTangentExactly) {
    LineTable t = PairAt({1e5, 1e7, 2.5e9, 4e10});
    ASSERT_TRUE(ApplyShuntLaw(t, F0, PairC0, PairG0(), DielectricLaw::ConstantLossTangent));
    for (std::size_t f = 0; f < t.Frequencies(); ++f) {
        for (std::size_t e = 0; e < 4; ++e) {
            EXPECT_EQ(t.C[f * 4 + e], PairC0[e]);
            EXPECT_NEAR(t.G[f * 4 + e] / (2 * Pi * t.Hz[f] * t.C[f * 4 + e]), 0.02, 1e-15);
        }
    }
}

TEST(WidebandDielectric, TheWidebandLossTangentIsNearlyFlatAndCFallsWithFrequency) {
    std::vector<double> hz;
    for (double f = 1e5; f <= 1e11; f *= 1.5) hz.push_back(f);
    LineTable t = PairAt(hz);
    ASSERT_TRUE(ApplyShuntLaw(t, F0, PairC0, PairG0(), DielectricLaw::Wideband));
    for (std::size_t f = 0; f < t.Frequencies(); ++f) {
        SCOPED_TRACE(t.Hz[f]);
        const double tanD = t.G[t.Index(f, 0, 0)] / (2 * Pi * t.Hz[f] * t.C[t.Index(f, 0, 0)]);
        EXPECT_NEAR(tanD / 0.02, 1, 0.15);
        if (f > 0) {
            EXPECT_LT(t.C[t.Index(f, 0, 0)], t.C[t.Index(f - 1, 0, 0)]);
        }
    }
}

// The Kramers-Kronig side: C(w) - C(inf) = (2/pi) P int_0^inf G(x) / (x^2 - w^2) dx,
// in angular frequency. G(w) is subtracted under the integral, which leaves
// a smooth integrand, and added back times the principal value of
// int_a^b dx / (x^2 - w^2) in closed form. Midpoint rule in ln x over
// [a, b]; above b, G has settled to a constant and contributes G(b) / b;
// below a, G falls as x^2 and contributes nothing worth counting. The
// integrand is smooth in ln x, so the rule converges fast: 40 points a
// decade already agree with the law to 6e-11, 100 to 1e-11; at 200 the
// 1e-8 bound below leaves a wide margin for rounding yet fails a law whose
// C takes an upper corner one millionth off G's.
struct KramersKronigGrid {
    double LowHz = 1e-3, HighHz = 1e18;  // six decades beyond each corner
    int PerDecade = 200;
};

double CapacitanceFromLoss(double hz, const KramersKronigGrid& grid, double f0, double c0,
                           double g0) {
    const double decades = std::log10(grid.HighHz / grid.LowHz);
    const int n = static_cast<int>(std::lround(decades * grid.PerDecade));
    const double a = 2 * Pi * grid.LowHz, b = 2 * Pi * grid.HighHz;
    const double step = std::log(b / a) / n;
    // G at the midpoints, and at w and b, from the law itself. The test's
    // frequencies fall between midpoints, where the integrand is 0 / 0.
    LineTable mid, ends;
    for (int i = 0; i < n; ++i) mid.Hz.push_back(grid.LowHz * std::exp((i + 0.5) * step));
    ends.Hz = {hz, grid.HighHz};
    if (!ApplyShuntLaw(mid, f0, {c0}, {g0}, DielectricLaw::Wideband)) return NAN;
    if (!ApplyShuntLaw(ends, f0, {c0}, {g0}, DielectricLaw::Wideband)) return NAN;
    const double w = 2 * Pi * hz;
    const double gw = ends.G[0];
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double x = 2 * Pi * mid.Hz[i];
        sum += (mid.G[i] - gw) / (x * x - w * w) * x * step;
    }
    const double principal =
        (std::log(std::fabs((b - w) / (b + w))) - std::log(std::fabs((a - w) / (a + w)))) / (2 * w);
    return 2 / Pi * (sum + gw * principal + ends.G[1] / b);
}

TEST(WidebandDielectric, TheWidebandCIsTheKramersKronigTransformOfItsG) {
    const double c0 = 1.1e-10, g0 = 2 * Pi * F0 * c0 * 0.015;
    // C at infinity from the law itself, where eps' has settled to eps_inf.
    LineTable t;
    t.Hz = {1e4, 1e6, 2.5e8, 1e9, 3e10, 1e12, 1e13, 1e30};
    ASSERT_TRUE(ApplyShuntLaw(t, F0, {c0}, {g0}, DielectricLaw::Wideband));
    const double cInfinity = t.C.back();
    const KramersKronigGrid grid;
    for (std::size_t f = 0; f + 1 < t.Frequencies(); ++f) {
        SCOPED_TRACE(t.Hz[f]);
        const double fromLoss = CapacitanceFromLoss(t.Hz[f], grid, F0, c0, g0);
        const double fromLaw = t.C[f] - cInfinity;
        EXPECT_NEAR(fromLoss / fromLaw, 1, 1e-8);
    }
}

TEST(WidebandDielectric, RefusesWhatItCannotUse) {
    LineTable t = PairAt({1e9});
    EXPECT_FALSE(ApplyShuntLaw(t, F0, {1e-10}, PairG0(), DielectricLaw::Wideband));
    EXPECT_FALSE(ApplyShuntLaw(t, 0, PairC0, PairG0(), DielectricLaw::Wideband));
    EXPECT_FALSE(ApplyShuntLaw(t, F0, PairC0, PairG0(), DielectricLaw::Wideband, {1e6, 1e3}));
    EXPECT_TRUE(t.C.empty());
    EXPECT_TRUE(t.G.empty());
}

}  // namespace
}  // namespace zelko
