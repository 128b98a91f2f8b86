#include "results/line_answer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zelko {
namespace {

constexpr double C0 = 299792458.0;

// L = 250 nH/m and C = 100 pF/m: Zo = 50 ohm exactly, v = 1 / sqrt(L C) = 2e8 m/s.
TEST(LineAnswerTest, BothHalvesGiveTheCombinedLine) {
    LineHalves h;
    h.L = 250e-9;
    h.C = 100e-12;
    h.Rs = 1.0;
    h.Gp = 1e-4;
    h.DielectricVF = 0.5;  // not used when both halves are known
    const LineAnswer a = AnswerOf(h);
    ASSERT_TRUE(a.Zo && a.Vf && a.EpsEff);
    EXPECT_EQ(a.Basis, ZoBasis::LAndC);
    EXPECT_NEAR(*a.Zo, 50.0, 1e-9);
    EXPECT_NEAR(*a.Vf, 2e8 / C0, 1e-12);
    EXPECT_NEAR(*a.EpsEff, (C0 / 2e8) * (C0 / 2e8), 1e-9);
    // Rs / (2 Zo) = 0.01 Np/m; Gp Zo / 2 = 0.0025 Np/m.
    ASSERT_TRUE(a.AlphaConductor && a.AlphaDielectric && a.AlphaTotal);
    EXPECT_NEAR(*a.AlphaConductor, 0.01 * 20 / std::log(10.0), 1e-9);
    EXPECT_NEAR(*a.AlphaDielectric, 0.0025 * 20 / std::log(10.0), 1e-9);
    EXPECT_NEAR(*a.AlphaTotal, 0.0125 * 20 / std::log(10.0), 1e-9);
}

TEST(LineAnswerTest, OneHalfAssumesTheDielectricsVelocity) {
    struct Case {
        bool L;
        double Zo;  // L c0 vf, or 1 / (C c0 vf)
        ZoBasis Basis;
    };
    const double l = 250e-9, c = 100e-12, vf = 0.5;
    for (const Case& k : {Case{true, l * C0 * vf, ZoBasis::LAndDielectricVf},
                          Case{false, 1 / (c * C0 * vf), ZoBasis::CAndDielectricVf}}) {
        LineHalves h;
        h.DielectricVF = vf;
        if (k.L) {
            h.L = l;
            h.Rs = 2.0;
        } else {
            h.C = c;
            h.Gp = 1e-5;
        }
        const LineAnswer a = AnswerOf(h);
        ASSERT_TRUE(a.Zo);
        EXPECT_NEAR(*a.Zo, k.Zo, 1e-9);
        EXPECT_EQ(a.Basis, k.Basis);
        // The speed was assumed, not found: no vf or effective permittivity.
        EXPECT_FALSE(a.Vf);
        EXPECT_FALSE(a.EpsEff);
        // Only the loss of the half that was solved, and no total.
        EXPECT_EQ(a.AlphaConductor.has_value(), k.L);
        EXPECT_EQ(a.AlphaDielectric.has_value(), !k.L);
        EXPECT_FALSE(a.AlphaTotal);
        if (k.L) {
            EXPECT_NEAR(*a.AlphaConductor, 2.0 / (2 * k.Zo) * DecibelsPerNeper, 1e-12);
        } else {
            EXPECT_NEAR(*a.AlphaDielectric, 1e-5 * k.Zo / 2 * DecibelsPerNeper, 1e-12);
        }
    }
}

// C = 100 pF/m and C_air = 40 pF/m: eps_eff = 2.5 whatever L is; the
// lossless impedance is 1 / (c0 sqrt(C C_air)) = 1 / (c0 sqrt(4e-21)), and it
// is the answer when L was not solved.
TEST(LineAnswerTest, CAndCAirGiveTheWaveSpeed) {
    const double c = 100e-12, cAir = 40e-12, zoLossless = 1 / (C0 * std::sqrt(c * cAir));
    for (const bool withL : {true, false}) {
        SCOPED_TRACE(withL);
        LineHalves h;
        h.C = c;
        h.CAir = cAir;
        h.Gp = 1e-5;
        h.DielectricVF = 0.5;  // never used: the speed is known
        if (withL) h.L = 300e-9;
        const LineAnswer a = AnswerOf(h);
        ASSERT_TRUE(a.Zo && a.Vf && a.EpsEff && a.ZoLossless);
        EXPECT_NEAR(*a.EpsEff, 2.5, 1e-12);
        EXPECT_NEAR(*a.Vf, 1 / std::sqrt(2.5), 1e-12);
        EXPECT_NEAR(*a.ZoLossless, zoLossless, 1e-9);
        EXPECT_EQ(a.Basis, withL ? ZoBasis::LAndC : ZoBasis::CAndCAir);
        EXPECT_NEAR(*a.Zo, withL ? std::sqrt(300e-9 / c) : zoLossless, 1e-9);
        EXPECT_NEAR(*a.AlphaDielectric, 1e-5 * *a.Zo / 2 * DecibelsPerNeper, 1e-12);
    }
}

TEST(LineAnswerTest, NothingWithoutAFiniteImpedance) {
    LineHalves none;
    none.DielectricVF = 1;
    LineHalves zeroVf;
    zeroVf.C = 100e-12;  // 1 / (C c0 0) has no value
    zeroVf.Gp = 1e-5;
    LineHalves zeroL;
    zeroL.L = 0.0;
    zeroL.Rs = 1.0;
    zeroL.DielectricVF = 1;
    for (const LineHalves& h : {none, zeroVf, zeroL}) {
        const LineAnswer a = AnswerOf(h);
        EXPECT_FALSE(a.Zo);
        EXPECT_EQ(a.Basis, ZoBasis::None);
        EXPECT_FALSE(a.AlphaConductor);
        EXPECT_FALSE(a.AlphaDielectric);
    }
}

}  // namespace
}  // namespace zelko
