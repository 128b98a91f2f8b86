// The field modes against the exact field of a coaxial line: a +1 V wire of
// radius a in a grounded ring of inner radius b. The grids come from a real
// solve; the potentials are replaced by ln(b/r)/ln(b/a), so every check is
// against an exact value.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "display/field_colours.h"
#include "display_rig.h"

namespace zelko::test {
namespace {

constexpr int C = 60;       // centre corner of the map
constexpr double A = 12.0;  // wire radius, pixels
constexpr double B = 48.0;  // ring inner radius, pixels

struct CoaxRig : DisplayRig {
    explicit CoaxRig(double inner = 1.0, double outer = 0.0) {
        PaintCoax(C, A, B);
        SetUpGrids();
        FillPotential(CoaxField(C, C, A, B, inner, outer));
    }

    // Smallest and largest distance from the centre of the corners of map
    // pixel (x, y), and of its middle.
    static double Corner(int x, int y, bool far) {
        double r = far ? 0.0 : 1e9;
        for (int dy = 0; dy <= 1; ++dy)
            for (int dx = 0; dx <= 1; ++dx) {
                const double d = std::hypot(x + dx - C, y + dy - C);
                r = far ? std::max(r, d) : std::min(r, d);
            }
        return r;
    }
    static double Middle(int x, int y) { return std::hypot(x + 0.5 - C, y + 0.5 - C); }
    // The pixel lies wholly between the wire and the ring.
    bool Between(int x, int y) const {
        return Corner(x, y, false) > A && Corner(x, y, true) < B && Live(x, y);
    }
};

TEST(CoaxPicture, PotentialColourIsTheExactPotentialWithinOneStep) {
    CoaxRig rig;
    rig.PaintMode(FieldMode::V);
    int checked = 0;
    for (int y = 0; y < 2 * C; ++y)
        for (int x = 0; x < 2 * C; ++x) {
            if (!rig.Between(x, y)) continue;
            const double exact = 255 * std::log(B / CoaxRig::Middle(x, y)) / std::log(B / A);
            const std::uint32_t colour = rig.MapPixel(x, y);
            const int red = colour & 0xFF, green = (colour >> 8) & 0xFF, blue = colour >> 16;
            ASSERT_EQ(red, 0) << "at " << x << "," << y;  // positive potentials are cyan
            ASSERT_EQ(green, blue) << "at " << x << "," << y;
            ASSERT_NEAR(green, exact, 1.0) << "at " << x << "," << y;
            ++checked;
        }
    EXPECT_GT(checked, 5000);
}

// Mean grey of the pixels whose middle lies within half a pixel of radius r.
double RingGrey(const CoaxRig& rig, double r) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < 2 * C; ++y)
        for (int x = 0; x < 2 * C; ++x)
            if (rig.Between(x, y) && std::fabs(CoaxRig::Middle(x, y) - r) < 0.5) {
                const std::uint32_t colour = rig.MapPixel(x, y);
                EXPECT_EQ(colour, GreyOf(colour & 0xFF)) << "at " << x << "," << y;
                sum += colour & 0xFF;
                ++n;
            }
    EXPECT_GT(n, 50) << "ring " << r;
    return sum / n;
}

TEST(CoaxPicture, FieldStrengthFallsAsOneOverR) {
    CoaxRig rig;
    rig.PaintMode(FieldMode::E);
    const struct { double Inner, Outer; } pairs[] = {{16, 32}, {18, 36}, {20, 40}, {15, 45}};
    for (const auto& p : pairs) {
        const double ratio = RingGrey(rig, p.Inner) / RingGrey(rig, p.Outer);
        EXPECT_NEAR(ratio, p.Outer / p.Inner, 0.02 * p.Outer / p.Inner)
            << p.Inner << " / " << p.Outer;
    }
    // The largest field of the insulator is just outside the wire: white there.
    EXPECT_GE(RingGrey(rig, A + 1), 240);
}

// Runs of major (or zero-line) pixels along the row just below the centre,
// from the wire out to the ring: one run per level line crossed.
struct LineRun {
    int First;
    std::uint32_t Colour;
};
std::vector<LineRun> MajorRuns(const CoaxRig& rig) {
    const LineColours c = rig.display.Colours;
    std::vector<LineRun> runs;
    bool inRun = false;
    for (int x = C; x < 2 * C; ++x) {
        const std::uint32_t p = rig.MapPixel(x, C);
        const bool major = rig.Between(x, C) && (p == c.Major || p == c.Zero);
        if (major && !inRun) runs.push_back({x - C, p});
        inRun = major;
    }
    return runs;
}

TEST(CoaxPicture, MajorLinesCrossARadiusAsTheLevelSpacingPredicts) {
    // a levels a volt, every fourth one major: 4/a V apart, so a/4 - 1 of
    // them strictly between the +1 V wire and the 0 V ring, each where the
    // potential says: level u at r = b (a/b)^u. The field is gentle enough
    // here that no pixel spans more than two levels.
    const struct { int Density, Majors; } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 5}};
    CoaxRig rig;
    for (const auto& c : cases) {
        rig.displayOptions.LineDensity = c.Density;
        rig.PaintMode(FieldMode::Equipotentials);
        const std::vector<LineRun> runs = MajorRuns(rig);
        ASSERT_EQ(runs.size(), static_cast<std::size_t>(c.Majors)) << "density " << c.Density;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const double level = 1 - static_cast<double>(i + 1) / (c.Majors + 1);
            const double r = B * std::pow(A / B, level);
            EXPECT_NEAR(runs[i].First, r, 1.0) << "density " << c.Density << " level " << level;
            EXPECT_EQ(runs[i].Colour, rig.display.Colours.Major);
        }
    }
}

TEST(CoaxPicture, TheZeroVoltLineHasItsOwnColour) {
    // +1 V wire in a -1 V ring: 0 V where ln(b/r)/ln(b/a) = 1/2, r = sqrt(ab).
    CoaxRig rig(1.0, -1.0);
    rig.displayOptions.LineDensity = 4;
    rig.PaintMode(FieldMode::Equipotentials);
    const LineColours c = rig.display.Colours;
    const double zeroRadius = std::sqrt(A * B);
    int zeros = 0;
    for (int y = 0; y < 2 * C; ++y)
        for (int x = 0; x < 2 * C; ++x) {
            if (!rig.Between(x, y)) continue;
            const double r = CoaxRig::Middle(x, y);
            const std::uint32_t p = rig.MapPixel(x, y);
            if (p == c.Zero) {
                ++zeros;
                EXPECT_NEAR(r, zeroRadius, 1.0) << "at " << x << "," << y;
            }
            // The line is unbroken: a pixel on it is a major or zero pixel.
            if (std::fabs(r - zeroRadius) < 0.25) {
                EXPECT_TRUE(p == c.Major || p == c.Zero) << x << "," << y;
            }
        }
    EXPECT_GT(zeros, 20);
}

}  // namespace
}  // namespace zelko::test
