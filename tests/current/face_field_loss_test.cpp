// The face-field loss of flat faces: the field of a pixel, the weight
// against the skin depth and which conductors count as straight-outlined.
#include "current/face_field_loss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "current/classification.h"
#include "current_test_support.h"

namespace zelko {
namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// Far from the pixel its field is that of a line current, I / (2 pi r)
// around it; the exact square and the line formula meet where one takes
// over from the other (8 pixel widths) to 1e-5.
TEST(UniformPixelFieldTest, FarFieldIsALineCurrentAndTheSeamIsContinuous) {
    const FieldPair far = UniformPixelField(20, 0);
    EXPECT_NEAR(far.Hx, 0, 1e-15);
    EXPECT_NEAR(far.Hy, 1 / (TwoPi * 20), 1e-12);
    const FieldPair inside = UniformPixelField(7.999999, 3);
    const FieldPair outside = UniformPixelField(8.0, 3);
    EXPECT_NEAR(inside.Hx / outside.Hx, 1, 1e-5);
    EXPECT_NEAR(inside.Hy / outside.Hy, 1, 1e-5);
}

// A long row of pixels, each with unit current, is a current sheet of one
// ampere per pixel width: the field beside it, at the face of its middle
// pixel, is half of that on either side and runs along the face.
TEST(UniformPixelFieldTest, ARowOfPixelsIsASheetAtItsFaces) {
    constexpr int Half = 20000;
    for (double side : {0.5, -0.5}) {
        double hx = 0, hy = 0;
        for (int i = -Half; i <= Half; ++i) {
            const FieldPair f = UniformPixelField(-i, side);
            hx += f.Hx;
            hy += f.Hy;
        }
        EXPECT_NEAR(std::abs(hx), 0.5, 1e-4) << side;
        EXPECT_NEAR(hy, 0, 1e-9) << side;
        EXPECT_LT(hx * side, 0) << "the field turns around the current";
    }
}

TEST(FaceFieldWeightTest, RisesSmoothlyFromOneToFourSkinDepthsPerPixel) {
    EXPECT_EQ(FaceFieldWeight(0.01), 0);
    EXPECT_EQ(FaceFieldWeight(1), 0);
    EXPECT_EQ(FaceFieldWeight(4), 1);
    EXPECT_EQ(FaceFieldWeight(1e4), 1);
    EXPECT_NEAR(FaceFieldWeight(2), 0.5, 1e-12);  // midway in log(ratio)
    double last = 0;
    for (double r = 1; r <= 4; r *= 1.05) {
        EXPECT_GE(FaceFieldWeight(r), last);
        last = FaceFieldWeight(r);
    }
    EXPECT_EQ(FaceFieldWeight(std::nan("")), 0);
}

class StraightOutlineTest : public ::testing::Test, public test::CurrentFixtureBase {
protected:
    std::vector<bool> Classify(const std::vector<std::string>& rows) {
        Draw(rows, 1e-4);
        EXPECT_TRUE(Analyse());
        ClassifyConductorPixels(map, model.AllLetterC);
        return StraightOutlinePixels(map);
    }
    bool At(const std::vector<bool>& s, int x, int y) const { return s.at(PixelAt(x, y)); }
};

// A long bar has four corners among many flat-face pixels; a drawn disc has
// a corner at every step of its outline. Each piece is judged on its own.
TEST_F(StraightOutlineTest, BarsAreStraightAndDiscsAreNot) {
    const std::vector<bool> s = Classify({
        "..........................",
        ".++++++++++++++++++++++++.",
        ".++++++++++++++++++++++++.",
        "..........................",
        "..........ggggg...........",
        "........ggggggggg.........",
        ".......ggggggggggg........",
        ".......ggggggggggg........",
        ".......ggggggggggg........",
        "........ggggggggg.........",
        "..........ggggg...........",
        "..........................",
    });
    EXPECT_TRUE(At(s, 1, 1));
    EXPECT_TRUE(At(s, 12, 2));
    EXPECT_FALSE(At(s, 12, 7));
    EXPECT_FALSE(At(s, 10, 4));
}

// Under a developer model of the pixel resistances (here without the skin
// corrections) those resistances are the whole model: no face takes a field
// loss, which it does with the usual model.
TEST_F(StraightOutlineTest, NoChangeUnderTheDeveloperModels) {
    const std::string air(26, '.');
    Draw({air, "." + std::string(24, '+') + ".", air, "." + std::string(24, 'g') + ".", air}, 1e-4);
    SetFrequencyMHz(1e4);
    ASSERT_TRUE(Analyse());
    ASSERT_EQ(SolveNow().Ended, LrsEnd::Solved);
    const double withFaces = results.ResistanceRs;
    model.NoSkinCorrection = true;
    ASSERT_EQ(SolveNow().Ended, LrsEnd::Solved);
    const double plain = results.ResistanceRs;
    std::vector<std::complex<double>> currents = state.CondCurrent;
    EXPECT_EQ(FlatFaceLossChange(map, table, core.Omega, model, currents.data()), 0);
    model.NoSkinCorrection = false;
    EXPECT_NE(FlatFaceLossChange(map, table, core.Omega, model, currents.data()), 0);
    EXPECT_NE(withFaces, plain);
}

}  // namespace
}  // namespace zelko
