// The legend's figures: the colour bar against the field that was painted,
// the scale bar against the pixel width, and the values' texts.
#include "display/legend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "display/annotate.h"
#include "display/field_colours.h"
#include "display/field_scale.h"
#include "display/glyph_font.h"
#include "support/value_parse.h"
#include "synthetic_grid.h"

namespace zelko {
namespace {

TEST(Legend, TheColourBarSpansThePaintedFieldInItsUnits) {
    // A field that grows along x: 0.001 V per pixel at the left, 0.1 at
    // the right, so the peak and the quantile lie far apart.
    test::SyntheticGrid s(100, 10);
    s.Fill([](int x, int) { return 0.0005 * x * x / 10; });
    s.map.PixelWidth = 1e-4;  // 0.1 mm
    s.PaintMode(FieldMode::E);
    const FieldScale& scale = s.display.Strength;
    ASSERT_GT(scale.Full, 0);
    EXPECT_LT(scale.Full, scale.Peak);  // the strongest 2 % saturate

    const Legend legend = LegendOfPaint(s.display, s.Sources(), s.options);
    const ColourBar& bar = legend.Bar;
    ASSERT_TRUE(bar.Shown);
    EXPECT_EQ(bar.Unit, "V/m");
    EXPECT_EQ(bar.Bottom, 0);
    EXPECT_DOUBLE_EQ(bar.Top, scale.Full / 1e-4);
    ASSERT_GE(bar.Ticks.size(), 3u);
    EXPECT_EQ(bar.Ticks.front().Value, 0);
    for (const BarTick& t : bar.Ticks) EXPECT_LE(t.Value, bar.Top * (1 + 1e-12));
    EXPECT_EQ(legend.BarNotes.back(), "peak " + PrefixedValue(scale.Peak / 1e-4, "V/m"));

    // The bar's colours are the picture's: a pixel whose field is a tick's
    // value shows the tick's colour, and one at the top shows white.
    for (int x = 5; x < 95; x += 10) {
        const double field = (x + 0.5) * 0.0001 / 1e-4;  // the gradient at the pixel centre
        EXPECT_EQ(s.Pixel(x, 5), bar.ColourOf(field)) << x;
    }
    EXPECT_EQ(bar.ColourOf(bar.Top), 0xFFFFFFu);
    EXPECT_EQ(bar.ColourOf(0), 0u);
}

TEST(Legend, EachModeNamesItsQuantityAndUnit) {
    struct Case {
        FieldMode Mode;
        double PixelWidth;
        const char* Unit;
        double Factor;  // bar top per grid unit of Full
    };
    const Case cases[] = {
        {FieldMode::E, 1e-3, "V/m", 1e3},
        {FieldMode::D, 1e-3, "C/m\u00b2", 8.8541878128e-12 * 1e3},
        {FieldMode::Loss, 1e-3, "V/m", 1e3},
        {FieldMode::E, 0, "V/px", 1},  // a map without a scale
    };
    for (const Case& c : cases) {
        LegendInputs in;
        in.Mode = c.Mode;
        in.PixelWidth = c.PixelWidth;
        in.Strength = {0.4, 0.2};
        const Legend legend = LegendFor(in);
        EXPECT_EQ(legend.Bar.Unit, c.Unit);
        EXPECT_NEAR(legend.Bar.Top, 0.2 * c.Factor, 1e-9 * c.Factor);
    }
    // The potential's bar runs from -1 V to +1 V in the picture's colours.
    LegendInputs v;
    v.Mode = FieldMode::V;
    v.HighIntensity = true;
    const Legend potential = LegendFor(v);
    EXPECT_EQ(potential.Bar.Bottom, -1);
    EXPECT_EQ(potential.Bar.Top, 1);
    EXPECT_EQ(potential.Bar.ColourOf(0.25), PotentialColour(0.25, true));
    // Line modes have no bar but say what the lines are.
    LegendInputs lines;
    lines.Mode = FieldMode::Equipotentials;
    lines.LevelsPerVolt = 24;
    const Legend equipotentials = LegendFor(lines);
    EXPECT_FALSE(equipotentials.Bar.Shown);
    EXPECT_EQ(equipotentials.Notes.front(), "equipotentials 1/24 V apart");
    // No field at all: a bar with nothing to scale says so.
    LegendInputs none;
    none.Mode = FieldMode::E;
    EXPECT_EQ(LegendFor(none).BarNotes, std::vector<std::string>{"no field"});
}

TEST(Legend, CurrentColoursGetAKeyAndARingPerPotentialOnTheMap) {
    LegendInputs in;
    in.ShowCurrents = true;
    in.Conductors[0] = true;  // +1 V
    in.Conductors[2] = true;  // -1 V
    const Legend legend = LegendFor(in);
    ASSERT_EQ(legend.Rings.size(), 2u);
    EXPECT_EQ(legend.Rings[0].Text, "+1 V");
    EXPECT_EQ(legend.Rings[1].Text, "-1 V");
    // The phase strip follows the current picture's rule: red in phase,
    // green a third of a turn on, blue two thirds.
    EXPECT_EQ(PhaseColour(0), 0x4040FFu);
    EXPECT_EQ(PhaseColour(120), 0x40FF40u);
    EXPECT_EQ(PhaseColour(240), 0xFF4040u);
}

TEST(Legend, TheScaleBarIsANiceLengthDrawnToScale) {
    struct Case {
        double PixelWidth;  // metres
        double Zoom;
        LengthUnit Unit;
        double Length;  // expected, in the unit
    };
    const Case cases[] = {
        {1e-4, 1.0, {"mm", 1e-3}, 10},                    // 10 px per mm: 100 px at most -> 10 mm
        {1e-4, 4.0, {"mm", 1e-3}, 2},                     // 40 px per mm -> 2 mm (80 px)
        {0.00147059 * 0.0254, 1.0, {"in", 0.0254}, 0.1},  // the default map: 68 px per inch
        {25.4e-6, 0.25, {"mil", 25.4e-6}, 200},           // a quarter pixel per mil
    };
    for (const Case& c : cases) {
        const ScaleBar bar = ScaleBarFor(c.Zoom / c.PixelWidth, c.Unit, 100, c.Zoom);
        EXPECT_DOUBLE_EQ(bar.Length, c.Length) << bar.Text;
        EXPECT_EQ(bar.Pixels, std::lround(c.Length * c.Unit.Metres * c.Zoom / c.PixelWidth));
        EXPECT_LE(bar.Pixels, 100);
        EXPECT_GT(bar.Pixels, 100 / 2.5);
    }
    EXPECT_EQ(ScaleBarFor(0, {"in", 0.0254}, 100, 2.0).Text, "50 px");  // no scale: map pixels
    // The unit the pixel width is typed in, with the value parser's sizes;
    // no unit word (or a gauge) is inches.
    const std::pair<const char*, const char*> units[] = {
        {"MM", "mm"}, {"UM", "\u00b5m"}, {"THOU", "mil"}, {"", "in"}, {"AWG", "in"}};
    for (const auto& [word, name] : units) {
        const LengthUnit u = LengthUnitOf(word);
        EXPECT_EQ(u.Name, name) << word;
        const double metres =
            u.Name == "in" ? MetresPerInch : ParseLength(std::string("1") + word).Metres;
        EXPECT_DOUBLE_EQ(u.Metres, metres) << word;
    }
    EXPECT_EQ(ScaleBarFor(30000 / 0.0254, {"in", 0.0254}, 200, 1).Text, "0.005 in");
}

TEST(Legend, ValuesAreWrittenWithThreeDigitsAndAPrefix) {
    const std::pair<double, const char*> cases[] = {
        {842.3, "842 V/m"}, {1080, "1.08 kV/m"},  {0.5, "500 mV/m"}, {-0.5, "-500 mV/m"},
        {0, "0 V/m"},       {2.5e-9, "2.5 nV/m"}, {1e6, "1 MV/m"},   {99.96, "100 V/m"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(PrefixedValue(value, "V/m"), text);
    EXPECT_EQ(BarTicks(842), (std::vector<double>{0, 200, 400, 600, 800}));
    EXPECT_EQ(BarTicks(1), (std::vector<double>{0, 0.5, 1}));
}

TEST(FieldScale, TheQuantileIsTheUpperEdgeOfItsBin) {
    const std::uint32_t bins[4] = {50, 30, 18, 2};  // 100 counts over 0 ... 4
    EXPECT_DOUBLE_EQ(QuantileOfHistogram(bins, 4, 4.0, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(QuantileOfHistogram(bins, 4, 4.0, 0.8), 2.0);
    EXPECT_DOUBLE_EQ(QuantileOfHistogram(bins, 4, 4.0, 0.98), 3.0);
    EXPECT_DOUBLE_EQ(QuantileOfHistogram(bins, 4, 4.0, 0.99), 4.0);
    const std::uint32_t empty[4] = {};
    EXPECT_EQ(QuantileOfHistogram(empty, 4, 4.0, 0.98), 0.0);
}

TEST(GlyphFont, TextIsDrawnCellByCellAtItsScale) {
    std::vector<std::uint8_t> rgb(40 * 20 * 3, 0);
    const RgbCanvas canvas{rgb.data(), 40, 20, 40 * 3};
    DrawString(canvas, 1, 1, "1", 0xFFFFFF, 2);
    // '1' has its stem in the middle column: lit 2 x 2 cells from row 1 on.
    const std::uint8_t* rows = GlyphRows(U'1');
    for (int r = 0; r < GlyphHeight; ++r)
        for (int c = 0; c < GlyphWidth; ++c) {
            const bool lit = rows[r] & (0x10 >> c);
            EXPECT_EQ(canvas.Get(1 + 2 * c, 1 + 2 * r), lit ? 0xFFFFFFu : 0u) << r << "," << c;
            EXPECT_EQ(canvas.Get(2 + 2 * c, 2 + 2 * r), lit ? 0xFFFFFFu : 0u) << r << "," << c;
        }
    // Two-byte signs count as one letter; unknown ones draw as '?'.
    EXPECT_EQ(TextWidth("\u00b5m", 1), 2 * GlyphAdvance - 1);
    EXPECT_EQ(GlyphRows(U'\u20ac'), GlyphRows(U'?'));
}

}  // namespace
}  // namespace zelko
