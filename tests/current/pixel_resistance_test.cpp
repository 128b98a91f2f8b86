// Pixel resistances: the DC switch, the skin-effect model and its overrides.
#include "current/pixel_resistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "current/classification.h"
#include "current/surface_tables.h"
#include "current_test_support.h"
#include "map/skin_depth.h"

namespace zelko {
namespace {

constexpr double PixelWidth = 1e-4;

class PixelResistanceTest : public ::testing::Test, public test::CurrentFixtureBase {
protected:
    void SetUp() override {
        Draw(
            {
                "..........",
                ".++++++...",
                ".++++++...",
                ".++++++...",
                "..........",
                ".---......",
                "..........",
            },
            PixelWidth);
        ASSERT_TRUE(Analyse());
        ClassifyConductorPixels(map, model.AllLetterC);
        copper = PaletteIndexOf(map, table, ColourRed);
    }

    double Rho() const { return map.Materials[copper].Resistivity * 1e-8; }
    double Rdc() const { return Rho() / (PixelWidth * PixelWidth); }
    double Ratio() { return PixelWidth / SkinDepthOf(map, table, core.Omega, ColourRed); }
    double R(int layer, char letter) const {
        return map.Materials[copper].RpixelAt(layer, letter).real();
    }
    void Build() { BuildPixelResistances(map, table, core.Omega, model, calib); }

    int copper = 0;
    Calibration calib;
};

TEST_F(PixelResistanceTest, DcResistanceGivesRhoOverPixelWidthSquaredForEveryPixel) {
    SetFrequencyMHz(1000);
    model.DcResistance = true;
    Build();
    for (char l = 'A'; l <= 'F'; ++l) EXPECT_DOUBLE_EQ(R(1, l), Rdc()) << l;
    for (int j = 0; j < map.CondCount; ++j) {
        const auto z = SelfImpedance(map, model, j);
        EXPECT_DOUBLE_EQ(z.real(), Rdc()) << j;
        EXPECT_EQ(z.imag(), 0.0);
    }
}

TEST_F(PixelResistanceTest, SkinEffectRaisesTheResistanceTowardsTheSurfaceValue) {
    // At low frequency every letter is at its DC value; at high frequency a
    // surface pixel carries its current in a layer of depth factor times the
    // skin depth: R -> Rdc * DepthFactor * PixelWidth / delta.
    SetFrequencyMHz(1e-6);
    Build();
    for (char l = 'A'; l <= 'F'; ++l) EXPECT_NEAR(R(1, l) / Rdc(), 1.0, 1e-3) << l;
    SetFrequencyMHz(1e5);  // PixelWidth / delta about 480, beyond the correction table
    Build();
    for (int l = 0; l < SurfaceLetters; ++l) {
        const double expected = Rdc() * DepthFactor[l] * Ratio();
        EXPECT_NEAR(R(1, static_cast<char>('A' + l)) / expected, 1.0, 1e-9) << l;
    }
}

TEST_F(PixelResistanceTest, SkinCorrectionInterpolatesOnEighthDecadeSteps) {
    // Index i stands for PixelWidth / delta = 10^((i - 13.74436912) / 8).
    for (int i : {0, 7, 13, 27}) {
        const double ratio = std::pow(10.0, (i - SkinCorrectionOrigin) / 8);
        EXPECT_NEAR(InterpolatedSkinCorrection(0, ratio), SkinCorrectionAt('A', i), 1e-9) << i;
        const double half = std::pow(10.0, (i + 0.5 - SkinCorrectionOrigin) / 8);
        EXPECT_NEAR(InterpolatedSkinCorrection(3, half),
                    (SkinCorrectionAt('D', i) + SkinCorrectionAt('D', i + 1)) / 2, 1e-9)
            << i;
    }
    EXPECT_EQ(InterpolatedSkinCorrection(2, 1e-6), 1.0);
    EXPECT_EQ(InterpolatedSkinCorrection(2, 1e6), 1.0);
    EXPECT_EQ(SkinCorrectionAt('G', 3), 0.0);
    EXPECT_EQ(SkinCorrectionAt('A', 29), 0.0);
}

// Every override against the default model, letter by letter, at a
// frequency inside the correction table.
TEST_F(PixelResistanceTest, ModelOverrides) {
    SetFrequencyMHz(0.5);  // PixelWidth / delta about 1, where the corrections dip most
    Build();
    std::vector<double> base;
    for (char l = 'A'; l <= 'F'; ++l) base.push_back(R(1, l));
    const double ratio = Ratio();
    auto correction = [&](int l) { return InterpolatedSkinCorrection(l, ratio); };
    auto profile = [&](double a) { return ExponentialProfileRatio(a * ratio); };

    struct Case {
        const char* name;
        ResistanceModelChoices choices;
        double calibValue;
        // Expected Rpixel[1][letter] / Rdc for letter index l.
        std::function<double(int)> expected;
    };
    const char calibLetter = 'B';
    const int b = 1;
    const std::vector<Case> cases = {
        {"no correction",
         {.NoSkinCorrection = true},
         0,
         [&](int l) { return base[l] / Rdc() / correction(l); }},
        {"correction of the calibration letter",
         {.CalibCorrection = true},
         0.5,
         [&](int l) { return l == b ? profile(DepthFactor[b]) * 0.5 : base[l] / Rdc(); }},
        {"depth factor of the calibration letter, uncorrected",
         {.CalibDepth = true},
         0.7,
         [&](int l) { return l == b ? profile(0.7) : base[l] / Rdc(); }},
        {"depth factor and correction: the correction wins",
         {.CalibCorrection = true, .CalibDepth = true},
         0.7,
         [&](int l) { return l == b ? profile(0.7) * 0.7 : base[l] / Rdc(); }},
        {"DC resistance over everything",
         {.DcResistance = true, .CalibCorrection = true},
         0.5,
         [&](int) { return 1.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model = c.choices;
        calib = {calibLetter, c.calibValue};
        Build();
        for (int l = 0; l < SurfaceLetters; ++l)
            EXPECT_NEAR(R(1, static_cast<char>('A' + l)) / Rdc(), c.expected(l), 1e-9) << l;
    }
    // The corrections used above are real corrections, not 1.
    for (int l = 0; l < SurfaceLetters; ++l) EXPECT_LT(correction(l), 0.97) << l;
}

TEST_F(PixelResistanceTest, LayersBelowTheSurfaceFadeIntoTheFlatValue) {
    SetFrequencyMHz(30);
    Build();
    // (1, 1) is a 'D' corner; (3, 2) lies one layer below the top side.
    const int corner = PixelAt(1, 1);
    ASSERT_EQ(map.CondShape[corner], u'D');
    EXPECT_DOUBLE_EQ(SelfImpedance(map, model, corner).real(), R(1, 'D'));
    const int second = PixelAt(3, 2);
    ASSERT_EQ(map.CondDepth[second], 2);
    // Layer 2 still carries its own letter's full value.
    EXPECT_DOUBLE_EQ(SelfImpedance(map, model, second).real(),
                     R(1, static_cast<char>(map.CondShape[second])));
}

TEST_F(PixelResistanceTest, PerDepthModel) {
    model.LayerResistances = true;
    // In the DC limit the exponential profile is flat and layer 1 is the DC
    // resistance (0.834 of it for 'C', the rounded-surface letter).
    SetFrequencyMHz(1e-6);
    Build();
    EXPECT_NEAR(R(1, 'A') / Rdc(), 1.0, 1e-6);
    EXPECT_NEAR(R(1, 'C') / Rdc(), 0.834, 1e-6);
    // At high frequency the current dies out with depth: a layer far below
    // the skin depth carries the surface value instead of a ratio of two
    // underflowed numbers, and every value is finite.
    SetFrequencyMHz(1e4);
    Build();
    for (int n = 1; n <= RpixelLayers; ++n)
        for (char l = 'A'; l <= 'F'; ++l) ASSERT_TRUE(std::isfinite(R(n, l))) << n << l;
    EXPECT_EQ(R(32, 'A'), R(1, 'A'));
    // SurfaceLayerOnly reads every pixel at its surface layer.
    model.SurfaceLayerOnly = true;
    const int second = PixelAt(3, 2);
    EXPECT_EQ(SelfImpedance(map, model, second).real(),
              R(1, static_cast<char>(map.CondShape[second])));
}

TEST_F(PixelResistanceTest, ZeroResistivityIsAPerfectConductorNotNaN) {
    Draw(
        {
            ".......",
            ".++....",
            ".......",
            ".--....",
            ".......",
        },
        PixelWidth);
    ASSERT_TRUE(Analyse());
    ClassifyConductorPixels(map, model.AllLetterC);
    copper = PaletteIndexOf(map, table, ColourRed);
    map.Materials[copper].Resistivity = 0;
    for (bool perDepth : {false, true}) {
        model.LayerResistances = perDepth;
        Build();
        for (int n = 1; n <= RpixelLayers; ++n)
            for (char l = 'A'; l <= 'F'; ++l) EXPECT_EQ(R(n, l), 0.0) << n << l;
    }
}

}  // namespace
}  // namespace zelko
