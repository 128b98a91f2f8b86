// The per-pixel colour rules of the field overlays.
#include "display/field_colours.h"

#include <gtest/gtest.h>

namespace zelko {
namespace {

constexpr std::uint32_t Cyan(int f) {
    return static_cast<std::uint32_t>(f) * 0x010100u;
}
constexpr std::uint32_t Magenta(int f) {
    return static_cast<std::uint32_t>(f) * 0x010001u;
}

TEST(FieldColours, PotentialShades) {
    const struct {
        double V;
        bool High;
        std::uint32_t Colour;
    } cases[] = {
        {0.5, false, Cyan(128)},  // half brightness
        {0.5, true, Cyan(180)},   // sqrt(0.5) * 255 = 180.3
        {1.0, false, Cyan(255)},
        {1.7, false, Cyan(255)},  // beyond +1 V: saturated
        {0.0, false, 0},
        {-1.0, false, Magenta(255)},  // -1 V full magenta
        {-0.25, true, Magenta(128)},  // sqrt(0.25) * 255 = 127.5, to even
        {-3.0, true, Magenta(255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PotentialColour(c.V, c.High), c.Colour) << c.V << (c.High ? " high" : "");
}

TEST(FieldColours, StrengthGreys) {
    EXPECT_EQ(StrengthColour(1.0, false), 0xFFFFFFu);
    EXPECT_EQ(StrengthColour(0.0, false), 0u);
    EXPECT_EQ(StrengthColour(0.5, false), GreyOf(128));
    EXPECT_EQ(StrengthColour(0.25, true), GreyOf(128));
    // Outside the active insulator the field may pass the scale's maximum.
    EXPECT_EQ(StrengthColour(3.0, false), 0xFFFFFFu);
}

TEST(FieldColours, GradientOfASquare) {
    EXPECT_DOUBLE_EQ(CornerGradient(0, 1, 0, 1), 1.0);  // along x
    EXPECT_DOUBLE_EQ(CornerGradient(0, 0, 1, 1), 1.0);  // along y
    EXPECT_DOUBLE_EQ(CornerGradient(0, 3, 4, 7), 5.0);
    EXPECT_DOUBLE_EQ(CornerGradient(2, 2, 2, 2), 0.0);
}

TEST(FieldColours, LineColoursAgainstTheBackground) {
    const LineColours black = LineColoursFor(0);
    EXPECT_EQ(black.Major, 0xFFFFFFu);
    EXPECT_EQ(black.Minor, 0x555555u);
    EXPECT_EQ(black.Zero, 0xB0FFB0u);
    const LineColours white = LineColoursFor(0xFFFFFF);
    EXPECT_EQ(white.Major, 0u);
    EXPECT_EQ(white.Minor, 0xAAAAAAu);
    EXPECT_EQ(white.Zero, 0x00CC00u);
}

CornerValues Square(double lo, double hi) {
    return {lo, hi, lo, hi};
}

TEST(FieldColours, EquipotentialPixels) {
    const LineColours c = LineColoursFor(0);
    const int a = 24;  // LineDensity 4
    const struct {
        const char* What;
        CornerValues V;
        std::uint32_t Colour;
    } cases[] = {
        {"0 V, centred", Square(-0.01, 0.01), c.Zero},
        {"0 V, off centre", Square(-0.001, 0.045), c.Major},
        {"1/6 V", Square(0.16, 0.17), c.Major},
        {"+1 V", Square(0.99, 1.0), c.Major},
        // Level indices are truncated towards zero, so just below and just
        // above -1 V read the same index: no line is found there, and the
        // -1 V major line shows one level lower, at -1 1/24 V.
        {"-1 V", Square(-1.01, -0.99), c.Back},
        {"-1 1/24 V", Square(-1.045, -1.04), c.Major},
        {"1/24 V, gentle", Square(0.035, 0.045), c.Minor},
        {"1/24 V, steep", Square(0.035, 0.05), c.Back},
        {"1/12 V, gentle", Square(0.08, 0.09), c.Minor},
        {"1/12 V, steep", Square(0.07, 0.095), c.Back},
        {"no level inside", Square(0.05, 0.08), c.Back},
        {"beyond 2.1 V", Square(2.05, 2.2), c.Back},
        {"major of two levels", Square(0.16, 0.21), c.Major},
    };
    for (const auto& t : cases) EXPECT_EQ(EquipotentialPixel(t.V, a, c), t.Colour) << t.What;
}

TEST(FieldColours, FieldLinePixels) {
    const LineColours c = LineColoursFor(0);
    const int a = 24;
    const struct {
        const char* What;
        CornerValues V;
        std::uint32_t Colour;
    } cases[] = {
        {"major level 0", Square(-0.005, 0.005), c.Major},  // no zero colour for field lines
        {"minor level", Square(0.035, 0.045), c.Minor},
        {"too wide a spread", Square(-0.04, 0.03), c.Back},
        {"unreached corner", {0.0, 0.01, 1e7, 0.01}, c.Back},
        {"below -1 the levels count like floor", Square(-1.043, -1.04), c.Minor},
    };
    for (const auto& t : cases) EXPECT_EQ(FieldLinePixel(t.V, a, c), t.Colour) << t.What;
}

TEST(FieldColours, AcrossTheCutTheCornersAreBroughtOver) {
    const LineColours c = LineColoursFor(0);
    // Values near +1 and -1 meet at the cut: brought over they read 0.99 ...
    // 1.01 and the level 1 (a major line) runs between them.
    const CornerValues cut{0.99, -0.99, 0.995, -0.995};
    const CornerValues across = UnwrapCut(cut);
    EXPECT_DOUBLE_EQ(across.V10, 1.01);
    EXPECT_DOUBLE_EQ(across.V11, 1.005);
    EXPECT_EQ(FieldLinePixel(across, 24, c), c.Major);
    // The mirror case from the other side.
    EXPECT_DOUBLE_EQ(UnwrapCut({-0.99, 0.99, -0.99, -0.98}).V10, -1.01);
    // A cut whose turns do not match (a jump of 1.9, not 2) stays a wide
    // spread after the bringing over, and is not drawn as a line.
    EXPECT_EQ(FieldLinePixel(UnwrapCut({0.95, -0.95, 0.95, -0.95}), 24, c), c.Back);
    // Without the bringing over, a real cut pixel is a spread of 2.
    EXPECT_EQ(FieldLinePixel(cut, 24, c), c.Back);
}

}  // namespace
}  // namespace zelko
