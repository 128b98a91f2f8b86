/*
 * Tests for the map painter and for the round twinlead, square twinlead and coaxial builders,
 * checked through the pixels they leave. MapFixture gives each test a colour table with the
 * built-in colours loaded, options at 1 MHz and an empty MapGrid, plus queries that read the grid
 * row-major: one pixel, a colour's count, its bounding box, a run to the right and palette
 * membership. Builder tests set inputs, build into the fixture's map and table, then compare
 * sizes, pixel width, colour placement and CondCount with numbers worked from the inputs. The
 * golden cases pin whole maps through a hash of MapColor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/constants.h"
#include "core/range_error.h"
#include "map/build_coax.h"
#include "map/build_round_twinlead.h"
#include "map/build_square_twinlead.h"
#include "map/builder_primitives.h"
#include "map/colour_table.h"
#include "map/map_grid.h"
#include "map/map_options.h"
#include "map/twin_map_sizing.h"
#include "map_hash.h"
#include "map_test_support.h"
#include "support/number_text.h"

namespace zelko {
namespace {

using test::Rgb;

// Metres per inch, so inputs given in inches reach the builders in metres; 0.2 * Inch is 5.08 mm.
constexpr double Inch = 0.0254;

// The panel's start-up values.
TwinleadInputs DefaultTwinlead() {
    TwinleadInputs in;
    in.WireSeparation = 0.2 * Inch;
    in.WireDiameter = 0.05 * Inch;
    in.InsulationDiameter = 0.0;
    in.WireWidth = 0.06 * Inch;
    in.WireHeight = 0.02 * Inch;
    in.SideDistance = 0.2 * Inch;
    in.TopDistance = 0.05 * Inch;
    in.BottomDistance = 0.05 * Inch;
    in.VerticalSkew = 0.0;
    // The conductor pixel budget that the builders turn into a pixel width; the round tests trace
    // 1000 pixels to a wire radius of 13 pixels.
    in.TotalConductorPixels = 1000;
    return in;
}

CoaxInputs DefaultCoax() {
    CoaxInputs in;
    in.CenterConductorDia = 0.2 * Inch;
    in.ShieldInnerDia = 0.4 * Inch;
    in.ShieldOuterDia = 0.45 * Inch;
    in.VerticalSkew = 0.0;
    in.TotalConductorPixels = 1000;
    // One centre conductor; the two-wire tests turn this on.
    in.TwoWire = false;
    return in;
}

// Inclusive bounding box of one colour; Left > Right when it is absent.
struct Bounds {
    // The sentinels make the first matching pixel set all four sides; an absent colour keeps Right
    // below Left, so Width() and Height() come out negative.
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
};

class MapFixture : public ::testing::Test {
protected:
    MapFixture() {
        LoadBuiltInColours(table);
        // Restricted builds size their skin-deep rings from this angular frequency, so the
        // skin-depth numbers in the tests assume 1 MHz unless a test changes Omega.
        options.Omega = TwoPiMega;  // 1 MHz
    }

    // Row-major index x + y * Uwid; at() turns an index past the whole grid into an exception, but
    // an x past Uwid is only caught when it also runs off the end, otherwise it reads the next
    // row.
    std::uint32_t Pixel(int x, int y) const { return map.MapColor.at(x + y * map.Uwid); }

    int Count(std::uint32_t colour) const {
        return static_cast<int>(std::count(map.MapColor.begin(), map.MapColor.end(), colour));
    }

    // Scans the whole grid, so each call costs Uwid * Uhei reads; the tests call it a few times
    // per build.
    Bounds BoundsOf(std::uint32_t colour) const {
        Bounds b;
        for (int y = 0; y < map.Uhei; ++y)
            for (int x = 0; x < map.Uwid; ++x)
                if (Pixel(x, y) == colour) {
                    b.Left = std::min(b.Left, x);
                    b.Right = std::max(b.Right, x);
                    b.Top = std::min(b.Top, y);
                    b.Bottom = std::max(b.Bottom, y);
                }
        return b;
    }

    // Length of the run of `colour` that starts at (x, y) and goes right.
    int RunRight(int x, int y, std::uint32_t colour) const {
        // Stops at the right edge or at the first pixel of another colour, so it returns 0 when
        // (x, y) itself is not `colour`.
        int n = 0;
        while (x + n < map.Uwid && Pixel(x + n, y) == colour) ++n;
        return n;
    }

    // Only the first PalCount entries of PalColor are the palette; slots beyond it are not
    // searched.
    bool InPalette(std::uint32_t colour) const {
        return std::find(map.PalColor.begin(), map.PalColor.begin() + map.PalCount, colour) !=
               map.PalColor.begin() + map.PalCount;
    }

    // gtest builds a new fixture for each test, so these start fresh every test, but a test that
    // builds twice reuses the same map and table.
    MapOptions options;
    ColourTable table;
    MapGrid map;
};

// ---------------------------------------------------------------- primitives

class PainterTest : public MapFixture {
protected:
    // Base members are constructed before this, so the painter is bound to a map and table that
    // already exist.
    PainterTest() : paint(map, table) {}

    void Blank(int width, int height) {
        // A fatal assertion here returns only from Blank, not from the calling test. A freshly
        // allocated map reads as ColourBlack, which the tests below rely on.
        ASSERT_TRUE(AllocateMap(map, width, height));
        paint.PaintColor = ColourRed;
    }

    Painter paint;
};

TEST_F(PainterTest, LinesIncludeBothEndsInEitherOrder) {
    // HLine(x1, x2, y) on row 1 covers columns 2 to 5, 4 pixels; VLine(x, y1, y2) on column 6
    // covers rows 2 to 4, 3 pixels, though both were given high end first.
    Blank(8, 6);
    paint.HLine(5, 2, 1);
    paint.VLine(6, 4, 2);
    EXPECT_EQ(Count(ColourRed), 4 + 3);
    EXPECT_EQ(Pixel(2, 1), ColourRed);
    EXPECT_EQ(Pixel(5, 1), ColourRed);
    EXPECT_EQ(Pixel(6, 1), ColourBlack);
    EXPECT_EQ(Pixel(6, 2), ColourRed);
    EXPECT_EQ(Pixel(6, 4), ColourRed);
    EXPECT_EQ(Pixel(6, 5), ColourBlack);
}

TEST_F(PainterTest, BoxIsHalfOpenAndEmptyWhenReversed) {
    Blank(8, 6);
    // FillBox(x1, y1, x2, y2) excludes x2 and y2: reversed x here and equal y next paint nothing.
    paint.FillBox(4, 1, 1, 3);
    paint.FillBox(1, 3, 4, 3);
    EXPECT_EQ(Count(ColourRed), 0);
    // Columns 1 to 3 by rows 1 to 2, so 3 * 2 = 6 pixels, with the far edges at 3 and 2.
    paint.FillBox(1, 1, 4, 3);
    EXPECT_EQ(Count(ColourRed), 6);
    EXPECT_EQ(BoundsOf(ColourRed).Right, 3);
    EXPECT_EQ(BoundsOf(ColourRed).Bottom, 2);
}

TEST_F(PainterTest, WritesOutsideTheMapEndTheBuildAndPaintNothing) {
    // Each call reaches one pixel past an edge of the 8 x 6 map; a half-open box reaching column 8
    // needs x2 = 9, and a closed line needs an end at 8 or 6.
    const std::vector<std::function<void(Painter&)>> writes = {
        [](Painter& p) { p.HLine(-1, 2, 0); },     [](Painter& p) { p.HLine(0, 8, 0); },
        [](Painter& p) { p.HLine(0, 2, 6); },      [](Painter& p) { p.HLine(0, 2, -1); },
        [](Painter& p) { p.VLine(8, 0, 1); },      [](Painter& p) { p.VLine(0, -1, 2); },
        [](Painter& p) { p.VLine(3, 2, 6); },      [](Painter& p) { p.FillBox(6, 0, 9, 2); },
        [](Painter& p) { p.FillBox(0, 5, 2, 7); }, [](Painter& p) { p.FillBox(-1, 0, 2, 2); },
    };
    Blank(8, 6);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(writes[i](paint), RangeError);
        // Checked after each throw: an out-of-range call must fail before writing any pixel, not
        // part way along.
        EXPECT_EQ(Count(ColourRed), 0);
    }
    // A radius of 3 around (2, 2) needs row and column -1.
    EXPECT_THROW(paint.FillDisc(2, 2, 3.0), RangeError);
}

TEST_F(PainterTest, DiscIsRoundAndSymmetricAboutItsCorner) {
    Blank(40, 40);
    const int c = 20;
    const double r = 13.0;
    // With c = 20 and r = 13 the disc fits the 40 x 40 map with 7 pixels to spare each side.
    paint.FillDisc(c, c, r);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
            bool painted = Pixel(x, y) == ColourRed;
            // The centre is the corner between pixels c - 1 and c.
            EXPECT_EQ(painted, Pixel(2 * c - 1 - x, y) == ColourRed);
            EXPECT_EQ(painted, Pixel(x, 2 * c - 1 - y) == ColourRed);
            EXPECT_EQ(painted, Pixel(y, x) == ColourRed);
            // Distance from the pixel's centre to the corner centre; pixels more than one pixel
            // from the rim must match the circle, those within one may go either way.
            double dist = std::hypot(x + 0.5 - c, y + 0.5 - c);
            if (dist < r - 1) {
                EXPECT_TRUE(painted);
            } else if (dist > r + 1) {
                EXPECT_FALSE(painted);
            }
        }
    }
    // The middle row runs from column c - 13 to c + 12, 2r pixels.
    EXPECT_EQ(RunRight(c - 13, c, ColourRed), 26);
    // pi r^2 is about 531 pixels here, allowed to miss by 2r = 26.
    EXPECT_NEAR(Count(ColourRed), 3.14159265 * r * r, 2 * r);
}

TEST_F(PainterTest, TinyDiscKeepsToItsCentreBlockAndNegativeDiscIsNothing) {
    Blank(8, 6);
    paint.FillDisc(4, 3, -1.0);
    EXPECT_EQ(Count(ColourRed), 0);
    // r = 0.7 reaches a column offset (1) beyond its radius.
    paint.FillDisc(4, 3, 0.7);
    // The four pixels are columns 3 and 4 by rows 2 and 3, the block around the corner at (4, 3).
    EXPECT_EQ(Count(ColourRed), 4);
    Bounds b = BoundsOf(ColourRed);
    EXPECT_EQ(b.Left, 3);
    EXPECT_EQ(b.Top, 2);
    EXPECT_EQ(b.Width(), 2);
    EXPECT_EQ(b.Height(), 2);
}

TEST_F(PainterTest, CountColorSkipsRowsOutsideButNotColumns) {
    Blank(8, 6);
    // FillBox paints the whole map red, then blue covers columns 2 to 4 by rows 2 to 3, 6 pixels.
    paint.FillBox(0, 0, 8, 6);
    paint.PaintColor = ColourBlue;
    paint.FillBox(2, 2, 5, 4);
    map.CondCount = 10;
    // CountColor adds to CondCount rather than setting it. Columns 0 to 7 are taken inclusive, and
    // rows -5 to 20 are clipped to the map, so all 6 blue pixels count.
    paint.CountColor(0, 7, -5, 20, ColourBlue);
    EXPECT_EQ(map.CondCount, 10 + 6);
    // Column 3 alone, rows 0 to 5: only its 2 blue pixels add.
    paint.CountColor(3, 3, 0, 5, ColourBlue);
    EXPECT_EQ(map.CondCount, 16 + 2);
    // Columns are not clipped, so column -1 throws where the row range above did not.
    EXPECT_THROW(paint.CountColor(-1, 3, 0, 1, ColourBlue), RangeError);
}

TEST_F(PainterTest, WireCountsItsOwnColourAroundIt) {
    Blank(40, 40);
    paint.FillBox(0, 0, 2, 2);  // red far from the wire is not counted
    // An outer radius of 8 and inner radius of 4 give a blue ring 16 wide around an 8-wide
    // NoCurrentColour hole; the red wire has inner radius 0 and so no hole.
    paint.DrawWire(ColourBlue, NoCurrentColour, 20, 20, 8.0, 4.0);
    paint.DrawWire(ColourRed, NoCurrentColour, 30, 30, 3.0, 0.0);
    EXPECT_TRUE(InPalette(ColourBlue));
    EXPECT_TRUE(InPalette(ColourRed));
    EXPECT_FALSE(InPalette(NoCurrentColour));  // inner colours are the caller's to register
    EXPECT_GT(Count(NoCurrentColour), 0);
    // Each wire counts only its own colour near itself, so the 2 x 2 red corner box is the 4 left
    // out.
    EXPECT_EQ(map.CondCount, Count(ColourBlue) + Count(ColourRed) - 4);
    Bounds hole = BoundsOf(NoCurrentColour);
    EXPECT_EQ(hole.Width(), 8);
    EXPECT_EQ(BoundsOf(ColourBlue).Width(), 16);
}

TEST_F(PainterTest, CoilColoursCountDownAsFloatingCopper) {
    Blank(4, 4);
    const int count = table.StdCount;
    // Reset starts the sequence again: the first colour reuses the table's cyan entry without
    // adding one, and each later colour, one step down in green and blue, is appended as a new
    // entry.
    paint.ResetCoilColors();
    EXPECT_EQ(paint.NextCoilColor(), Rgb(0, 255, 255));  // the cyan entry, rewritten
    EXPECT_EQ(table.StdCount, count);
    EXPECT_EQ(paint.NextCoilColor(), Rgb(0, 254, 254));
    ASSERT_EQ(table.StdCount, count + 1);
    EXPECT_EQ(table.StdColor[count], Rgb(0, 254, 254));
    // The new entry is floating copper: red's resistivity, permittivity and permeability 1, no
    // loss.
    EXPECT_EQ(table.StdCode[count], PixFloat);
    EXPECT_EQ(table.StdRho[count], table.StdRho[FindStdColor(table, ColourRed)]);
    EXPECT_EQ(table.StdEps[count], 1.0);
    EXPECT_EQ(table.StdTanD[count], 0.0);
    EXPECT_EQ(table.StdMu[count], 1.0);
    EXPECT_EQ(table.StdName[count], "copper");
    paint.ResetCoilColors();
    EXPECT_EQ(paint.NextCoilColor(), Rgb(0, 255, 255));
}

// ---------------------------------------------------------- round twinlead

class RoundTwinleadTest : public MapFixture {
protected:
    // Returns the outcome unchecked, for the tests that expect a failed build; Build() asserts
    // success and shows the builder's message.
    BuildOutcome TryBuild() { return BuildRoundTwinlead(options, twin, map, table); }
    void Build() {
        const BuildOutcome outcome = TryBuild();
        ASSERT_TRUE(outcome.Built()) << outcome.Message;
    }
    // In metres, the same unit as PixelWidth.
    double Radius() const { return twin.WireDiameter / 2; }

    TwinleadInputs twin = DefaultTwinlead();
};

TEST_F(RoundTwinleadTest, ThousandPixelsGiveRadiusThirteen) {
    options.RestrictToSkinDepth = false;
    Build();
    // round(sqrt(1000 / 2 pi)) = 13.
    EXPECT_DOUBLE_EQ(map.PixelWidth, Radius() / 13);
    // Separation 104 pixels; 2 (52 + 13 + 3) + 1 wide, 2 (13 + 3) + 1 high.
    EXPECT_EQ(map.Uwid, 137);
    EXPECT_EQ(map.Uhei, 33);
    Bounds red = BoundsOf(ColourRed);
    Bounds blue = BoundsOf(ColourBlue);
    // Each disc is 2r = 26 pixels across, and the wires sit on the same rows 104 pixels apart.
    EXPECT_EQ(red.Width(), 26);
    EXPECT_EQ(red.Height(), 26);
    EXPECT_EQ(blue.Left - red.Left, 104);
    EXPECT_EQ(blue.Top, red.Top);
    // Unrestricted wires are solid, so no core colour appears.
    EXPECT_EQ(Count(NoCurrentColour), 0);
    EXPECT_EQ(map.CondCount, Count(ColourRed) + Count(ColourBlue));
    // Two discs of radius 13 hold about 2 pi 169 = 1062 pixels, within 50 of the budget.
    EXPECT_NEAR(map.CondCount, 1000, 50);
    // A finished build leaves SavedColor as a copy of MapColor and no removed pixels.
    EXPECT_EQ(map.SavedColor, map.MapColor);
    EXPECT_EQ(map.RemovedCount, 0);
}

TEST_F(RoundTwinleadTest, OneWireMapIsNarrowWithTheRedWireCentred) {
    options.RestrictToSkinDepth = false;
    twin.OneWire = true;
    Build();
    // Without the second wire the width is just the disc plus margins: 2 (13 + 3) + 1 = 33.
    EXPECT_EQ(map.Uwid, 2 * (13 + 3) + 1);
    EXPECT_EQ(Count(ColourBlue), 0);
    // Centred on column round(33 / 2) = 16 (half to even): columns 16 - 13 to 16 + 12.
    Bounds red = BoundsOf(ColourRed);
    EXPECT_EQ(red.Left, 3);
    EXPECT_EQ(red.Right, 28);
    EXPECT_EQ(map.CondCount, Count(ColourRed));
}

TEST_F(RoundTwinleadTest, InsulationOnlyWhenWiderThanTheWire) {
    options.RestrictToSkinDepth = false;
    twin.InsulationDiameter = twin.WireDiameter;
    Build();
    // A jacket no wider than the wire is not drawn and does not grow the map.
    EXPECT_EQ(Count(ColourMagenta), 0);
    EXPECT_EQ(map.Uhei, 33);

    twin.InsulationDiameter = 0.08 * Inch;  // radius 13 * 0.08 / 0.05 = 20.8 pixels
    // The second build reuses the map and table left by the first.
    Build();
    EXPECT_TRUE(InPalette(ColourMagenta));
    Bounds red = BoundsOf(ColourRed);
    Bounds jacket = BoundsOf(ColourMagenta);
    // round(20.8) = 21, so the jacket is 42 rows high.
    EXPECT_EQ(jacket.Height(), 42);
    EXPECT_EQ(jacket.Top, 3);  // the map grows to round(20.8) + 3 above the centre
    // Each jacket is centred on its wire, which covers the jacket's middle.
    const int row = (red.Top + red.Bottom + 1) / 2;
    EXPECT_EQ(Pixel(red.Left, row), ColourRed);
    EXPECT_EQ(Pixel(red.Left - 1, row), ColourMagenta);
    // The jacket shows 21 - 13 = 8 pixels left of the wire on its middle row.
    EXPECT_EQ(RunRight(red.Left - 8, row, ColourMagenta), 8);
    EXPECT_EQ(map.CondCount, Count(ColourRed) + Count(ColourBlue));
}

TEST_F(RoundTwinleadTest, RestrictedWireThinnerThanTheLimitIsSolid) {
    // Radius 127 um, under 3 skin depths of copper at 1 MHz (198 um).
    twin.WireDiameter = 0.01 * Inch;
    // RestrictToSkinDepth keeps its default here, which these numbers show to be on.
    Build();
    EXPECT_EQ(Count(NoCurrentColour), 0);
    EXPECT_DOUBLE_EQ(map.PixelWidth, Radius() / 13);
    // The core colour is registered though no core pixel is drawn.
    EXPECT_TRUE(InPalette(NoCurrentColour));
}

// A restricted wire keeps a ring of its skin-deep pixels around a no-current
// core; the two rings share the pixel total.
TEST_F(RoundTwinleadTest, RestrictedWireIsASkinDeepRingAtLeastThreePixelsThick) {
    struct Case {
        double megahertz;
        int radius;  // pixels to the wire's radius
        int ring;    // pixels of copper across the ring
    };
    const Case cases[] = {
        // s = 3 x 66.085 um; two rings of radius a and thickness s share 1000
        // pixels: p = 36.5 um, d = round(17.4) = 17, inner radius 17 - 5.3.
        {1, 17, 5},
        // Under three pixels thick the ring takes three:
        // round(3 / 2 + 1000 / (12 pi)) = 28, inner radius 25.
        {1000, 28, 3},
    };
    // Omega changes per case on the shared fixture, and each Build redraws the same map.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.megahertz);
        options.Omega = c.megahertz * TwoPiMega;
        Build();
        // The wire radius in pixels fixes the scale: pixel width is the radius in metres over that
        // count.
        EXPECT_DOUBLE_EQ(map.PixelWidth, Radius() / c.radius);
        Bounds red = BoundsOf(ColourRed);
        EXPECT_EQ(red.Width(), 2 * c.radius);
        const int row = (red.Top + red.Bottom + 1) / 2;
        // On the middle row the copper runs `ring` pixels in from the left edge, and the core
        // starts right after it.
        EXPECT_EQ(RunRight(red.Left, row, ColourRed), c.ring);
        EXPECT_EQ(Pixel(red.Left + c.ring, row), NoCurrentColour);
        EXPECT_EQ(map.CondCount, Count(ColourRed) + Count(ColourBlue));
        EXPECT_NEAR(map.CondCount, 1000, 100);
    }
}

TEST_F(RoundTwinleadTest, ExtraWiresHangBelowByTheSeparation) {
    options.RestrictToSkinDepth = false;
    // The grounded wire is drawn green under red and the floating one cyan under blue.
    twin.AddGroundedWire = true;
    twin.AddFloatingWire = true;
    Build();
    Bounds red = BoundsOf(ColourRed);
    Bounds blue = BoundsOf(ColourBlue);
    Bounds green = BoundsOf(ColourGreen);
    Bounds cyan = BoundsOf(ColourCyan);
    EXPECT_EQ(green.Left, red.Left);
    // 104 rows is the wire separation in pixels, the same as the horizontal spacing.
    EXPECT_EQ(green.Top - red.Top, 104);
    EXPECT_EQ(cyan.Left, blue.Left);
    EXPECT_EQ(cyan.Top - blue.Top, 104);
    // A disc centred on a pixel corner covers rows cy - r to cy + r - 1, so
    // with three rows of margin each way the map ends four rows below.
    EXPECT_EQ(red.Top, 3);
    EXPECT_EQ(green.Bottom, map.Uhei - 1 - 4);
    // All four wires carry current and each counts its own pixels.
    EXPECT_EQ(map.CondCount,
              Count(ColourRed) + Count(ColourBlue) + Count(ColourGreen) + Count(ColourCyan));
}

TEST_F(RoundTwinleadTest, PlanesFrameTheMapAndAreNotCounted) {
    options.RestrictToSkinDepth = false;
    twin.AddTopPlane = true;
    twin.AddBottomPlane = true;
    twin.AddSidePlanes = true;
    twin.InsulationHorizontal = true;
    // 0.1 in at 13 pixels per 0.025 in is 52 pixels; the bottom's 0.05 in is 26 and the side's 0.2
    // in is 104.
    twin.TopDistance = 0.1 * Inch;  // 52 pixels, beyond the wires
    Build();
    // TwinPixels recomputes the layout from the same inputs and the built pixel width, so the
    // assertions check the test's numbers before the map is judged by them.
    TwinLayout px =
        TwinPixels(twin, CoilArrangement(options), map.PixelWidth, MapKindRoundTwinlead);
    ASSERT_EQ(px.TopPx, 52);
    ASSERT_EQ(px.BotPx, 26);
    ASSERT_EQ(px.SidePx, 104);
    EXPECT_EQ(map.Uwid, 2 * 104 + 1);
    // The planes sit at the layout distances, so the map is 2 * 104 + 1 wide and 52 + 26 + 1 high,
    // with no margin beyond them.
    EXPECT_EQ(map.Uhei, 52 + 26 + 1);
    Bounds green = BoundsOf(ColourGreen);
    EXPECT_EQ(green.Left, 0);
    EXPECT_EQ(green.Right, map.Uwid - 1);
    EXPECT_EQ(green.Top, 0);
    EXPECT_EQ(green.Bottom, map.Uhei - 1);
    // The frame is the full top and bottom rows plus the side columns between them.
    EXPECT_EQ(Count(ColourGreen), 2 * map.Uwid + 2 * (map.Uhei - 2));
    // The slab fills the inside of the frame around the wires.
    EXPECT_EQ(Count(ColourSlab),
              (map.Uwid - 2) * (map.Uhei - 2) - Count(ColourRed) - Count(ColourBlue));
    EXPECT_EQ(map.CondCount, Count(ColourRed) + Count(ColourBlue));
}

TEST_F(RoundTwinleadTest, SlabRowsFollowTheSignOfTheEdgeDistances) {
    options.RestrictToSkinDepth = false;
    twin.InsulationHorizontal = true;
    // At 200 pixels the radius is round(sqrt(200 / 2 pi)) = 6 pixels, so the edges land on whole
    // pixels.
    twin.TotalConductorPixels = 200;
    struct Case {
        double Top, Bottom;
    };
    for (Case c : {Case{0.05, 0.05}, Case{-0.1, 0.05}}) {
        SCOPED_TRACE(c.Top);
        twin.TopDistance = c.Top * Inch;
        twin.BottomDistance = c.Bottom * Inch;
        Build();
        TwinLayout px =
            TwinPixels(twin, CoilArrangement(options), map.PixelWidth, MapKindRoundTwinlead);
        // Column 0 is clear of the wires: read the slab rows there.
        std::string column;
        for (int y = 0; y < map.Uhei; ++y) column += Pixel(0, y) == ColourSlab ? 's' : '.';
        // The sign of TopPx + BotPx picks the case: zero or more means the top edge is above the
        // bottom one.
        if (px.TopPx + px.BotPx >= 0) {
            // One slab strictly between the two edges.
            const int rows = px.TopPx + px.BotPx - 1;
            EXPECT_EQ(std::count(column.begin(), column.end(), 's'), rows) << column;
            EXPECT_NE(column.find(std::string(rows, 's')), std::string::npos) << column;
        } else {
            // The top edge lies below the bottom edge: the slab is everything
            // outside the band between them, in two boxes.
            const int gap = -(px.TopPx + px.BotPx) - 1;
            // With top -0.1 in and bottom 0.05 in the edges sum to -12 pixels, leaving 11 rows
            // between them.
            ASSERT_EQ(gap, 11);
            EXPECT_EQ(column.front(), 's');
            EXPECT_EQ(column.back(), 's');
            EXPECT_EQ(std::count(column.begin(), column.end(), '.'), gap) << column;
            EXPECT_NE(column.find(std::string(gap, '.')), std::string::npos) << column;
        }
    }
}

TEST_F(RoundTwinleadTest, DrawingOutsideTheMapEndsTheBuild) {
    // A single wire keeps no half skew, but the second jacket still moves by
    // the whole skew, out of the map: the scale was chosen and the map sized.
    twin.OneWire = true;
    twin.InsulationDiameter = 0.08 * Inch;
    twin.VerticalSkew = 0.5 * Inch;
    BuildOutcome outcome = TryBuild();
    EXPECT_FALSE(outcome.Built());
    // The failure is reported at the step it reached, after sizing, and the message names the
    // array written outside.
    EXPECT_EQ(outcome.Reached, BuildStep::Sizing);
    // rfind from position 0 tests that the message starts with this text.
    EXPECT_EQ(outcome.Message.rfind("Range check error: MapColor[", 0), 0u) << outcome.Message;
    EXPECT_GT(map.PixelWidth, 0);

    // No pixels: radius 0 and no pixel width, so not even a scale.
    twin = DefaultTwinlead();
    // options persists from the first attempt, so only this flag changes; twin goes back to the
    // defaults.
    options.RestrictToSkinDepth = false;
    twin.TotalConductorPixels = 0;
    outcome = TryBuild();
    EXPECT_FALSE(outcome.Built());
    // With no pixels the build fails before any scale is set, and reports the empty range 0..-1 it
    // checked.
    EXPECT_EQ(outcome.Reached, BuildStep::Started);
    EXPECT_EQ(outcome.Message, "Range check error: pixel width[0] outside 0..-1");
}

// --------------------------------------------------------- square twinlead

class SquareTwinleadTest : public MapFixture {
protected:
    void Build() {
        const BuildOutcome outcome = BuildSquareTwinlead(options, twin, map, table);
        ASSERT_TRUE(outcome.Built()) << outcome.Message;
    }

    TwinleadInputs twin = DefaultTwinlead();
};

TEST_F(SquareTwinleadTest, WiderThanHighTakesItsPixelsFromTheHeight) {
    options.RestrictToSkinDepth = false;
    Build();
    // p = sqrt(2 W H / 1000) = 39.3 um: 13 rows, 13 / (1/3) = 39 columns.
    EXPECT_DOUBLE_EQ(map.PixelWidth, twin.WireHeight / 13);
    Bounds red = BoundsOf(ColourRed);
    Bounds blue = BoundsOf(ColourBlue);
    EXPECT_EQ(red.Width(), 39);
    EXPECT_EQ(red.Height(), 13);
    EXPECT_EQ(Count(ColourRed), 39 * 13);
    // 0.2 in separation at 13 rows per 0.02 in is 130 pixels.
    EXPECT_EQ(blue.Left - red.Left, 130);
    EXPECT_EQ(blue.Top, red.Top);
    // Both conductors are solid, so all 2 * 39 * 13 pixels count.
    EXPECT_EQ(map.CondCount, 2 * 39 * 13);
}

TEST_F(SquareTwinleadTest, HeightUnderHalfAPixelStillGetsOneRow) {
    options.RestrictToSkinDepth = false;
    twin.WireHeight = 0.00001 * Inch;  // 0.29 of the first pixel estimate
    Build();
    // The single row makes the pixel exactly the height; 0.06 in width over 0.00001 in gives 6000
    // columns.
    EXPECT_DOUBLE_EQ(map.PixelWidth, twin.WireHeight);
    Bounds red = BoundsOf(ColourRed);
    EXPECT_EQ(red.Height(), 1);
    EXPECT_EQ(red.Width(), 6000);
    EXPECT_EQ(map.CondCount, 2 * 6000);
}

TEST_F(SquareTwinleadTest, RestrictedConductorHasEvenWallsAroundANoCurrentCore) {
    // Restricted by default, so each conductor is walled with copper around a core.
    Build();
    Bounds red = BoundsOf(ColourRed);
    const int midX = (red.Left + red.Right) / 2;
    const int midY = (red.Top + red.Bottom) / 2;
    int wall = 0;
    while (Pixel(midX, red.Top + wall) == ColourRed) ++wall;
    EXPECT_EQ(wall, 6);  // round(198 um / 36.3 um)
    EXPECT_EQ(RunRight(red.Left, midY, ColourRed), wall);
    // The wall measured from the right and bottom edges is also 6, so the walls are even on every
    // side.
    EXPECT_EQ(Pixel(red.Right - wall, midY), NoCurrentColour);
    EXPECT_EQ(Pixel(red.Right - wall + 1, midY), ColourRed);
    EXPECT_EQ(Pixel(midX, red.Bottom - wall), NoCurrentColour);
    EXPECT_EQ(Pixel(midX, red.Bottom - wall + 1), ColourRed);
    // Both conductors together: their walls are the conductor pixels.
    EXPECT_EQ(Count(ColourRed) + Count(NoCurrentColour) / 2, red.Width() * red.Height());
    EXPECT_EQ(map.CondCount, Count(ColourRed) + Count(ColourBlue));
}

// ------------------------------------------------------------------- coaxial

class CoaxTest : public MapFixture {
protected:
    void Build() {
        const BuildOutcome outcome = BuildCoax(options, coax, map, table);
        ASSERT_TRUE(outcome.Built()) << outcome.Message;
    }

    CoaxInputs coax = DefaultCoax();
};

TEST_F(CoaxTest, DielectricInsideTheShieldFollowsAirDielectric) {
    for (bool air : {true, false}) {
        SCOPED_TRACE(air);
        coax.AirDielectric = air;
        Build();
        // Air leaves the space between centre and shield black; otherwise it is magenta.
        const std::uint32_t dielectric = air ? ColourBlack : ColourMagenta;
        // The middle row passes through the centre conductor, so the run starting just right of it
        // crosses the dielectric to the shield.
        const int cy = map.Uhei / 2;
        Bounds red = BoundsOf(ColourRed);
        int x = red.Right + 1;
        const int gap = RunRight(x, cy, dielectric);
        EXPECT_GT(gap, 5);
        EXPECT_EQ(Pixel(x + gap, cy), ColourGreen);
        if (air) {
            EXPECT_EQ(Count(ColourMagenta), 0);
        } else {
            EXPECT_GT(Count(ColourMagenta), 0);
        }
        // The dielectric colour is registered whether or not any pixel uses it.
        EXPECT_TRUE(InPalette(ColourMagenta));
        EXPECT_EQ(map.CondCount, Count(ColourRed) + Count(ColourGreen));
        // The map leaves 10 pixels of margin each side of the shield.
        EXPECT_EQ(map.Uwid, BoundsOf(ColourGreen).Width() + 20);
    }
}

TEST_F(CoaxTest, UnrestrictedCentreRadiusSharesTheBudgetWithTheShield) {
    options.RestrictToSkinDepth = false;
    coax.TwoWire = true;
    coax.VerticalSkew = 0.05 * Inch;
    Build();
    // g = round(b / sqrt(pi (o^2 - c^2 + 2 b^2) / T)) = round(10.2) = 10; the
    // shield's outer radius is round(10 o / b) = 22.
    EXPECT_DOUBLE_EQ(map.PixelWidth, coax.CenterConductorDia / 2 / 10);
    EXPECT_EQ(map.Uwid, 2 * 22 + 20);
    EXPECT_EQ(BoundsOf(ColourGreen).Width(), 44);
    Bounds red = BoundsOf(ColourRed);
    Bounds blue = BoundsOf(ColourBlue);
    // Each centre conductor is 2 * 10 pixels across, the radius that fixes the pixel width.
    EXPECT_EQ(red.Width(), 20);
    EXPECT_EQ(blue.Width(), 20);
    // Skew 0.05 in is 5 pixels: red 5 rows down, blue 5 up.
    EXPECT_EQ(red.Bottom - blue.Bottom, 10);
    EXPECT_EQ(blue.Top, map.Uhei / 2 - 5 - 10);
    // Each wire is counted as it is drawn: the red disc before blue covers
    // part of it, so both whole discs count.
    EXPECT_LT(Count(ColourRed), Count(ColourBlue));
    EXPECT_EQ(map.CondCount, 2 * Count(ColourBlue) + Count(ColourGreen));
}

// -------------------------------------------------------------- golden maps

struct GoldenCase {
    // Cases run in order and each builds into its own options, table and map, so one case's state
    // cannot reach the next.
    const char* Name;
    // One of the MapKind constants; it sets the map's kind and picks the builder.
    int Kind;
    // Changes the defaults for this case; an empty lambda builds the defaults.
    std::function<void(MapOptions&, TwinleadInputs&, CoaxInputs&)> Setup;
    int Uwid, Uhei;
    double PixelWidth;
    int CondCount;
    // A hash of every pixel colour; any moved or recoloured pixel changes it.
    std::uint64_t Hash;
};

class GoldenMapTest : public MapFixture {};

TEST_F(GoldenMapTest, BuiltMapsStayPixelForPixel) {
    // The round default's pixel width is the 0.635 mm radius over 17, the restricted 1 MHz case
    // above, and the unrestricted one is that radius over 13.
    const std::vector<GoldenCase> cases = {
        {"round default", MapKindRoundTwinlead, [](MapOptions&, TwinleadInputs&, CoaxInputs&) {},
         177, 41, 3.7352941176470592e-05, 928, 0x5DD657287D9245B5ull},
        {"round unrestricted", MapKindRoundTwinlead,
         [](MapOptions& o, TwinleadInputs&, CoaxInputs&) { o.RestrictToSkinDepth = false; }, 137,
         33, 4.8846153846153847e-05, 1032, 0xF60A72D33F20ADB5ull},
        {"round everything", MapKindRoundTwinlead,
         [](MapOptions&, TwinleadInputs& t, CoaxInputs&) {
             t.AddTopPlane = true;
             t.AddBottomPlane = true;
             t.AddSidePlanes = true;
             t.InsulationVertical = true;
             t.InsulationHorizontal = true;
             t.AddGroundedWire = true;
             t.AddFloatingWire = true;
             t.InsulationDiameter = 0.08 * Inch;
             t.VerticalSkew = 0.01 * Inch;
             t.SideDistance = 0.25 * Inch;
             t.BottomDistance = 0.3 * Inch;
         },
         341, 306, 3.7352941176470592e-05, 1856, 0xE83A311175F3EBDDull},
        {"round one wire floating", MapKindRoundTwinlead,
         [](MapOptions&, TwinleadInputs& t, CoaxInputs&) {
             t.OneWire = true;
             t.AddFloatingWire = true;
             t.VerticalSkew = 0.02 * Inch;
         },
         177, 191, 3.7352941176470592e-05, 928, 0x86E34D51DAF466E5ull},
        {"round coil turns", MapKindRoundTwinlead,
         [](MapOptions& o, TwinleadInputs& t, CoaxInputs&) {
             o.CoilTurns = true;
             t.SideDistance = 0.06 * Inch;
             t.TotalConductorPixels = 300;
         },
         107, 219, 6.3499999999999999e-05, 2880, 0x6AD34E5C2D882EF5ull},
        {"round stacked pairs", MapKindRoundTwinlead,
         [](MapOptions& o, TwinleadInputs& t, CoaxInputs&) {
             o.RestrictToSkinDepth = false;
             o.StackedPairs = true;
             t.SideDistance = -0.03 * Inch;
             t.TotalConductorPixels = 60;
         },
         37, 45, 0.00021166666666666667, 560, 0xB6A8C73BC1E4E175ull},
        {"square default", MapKindSquareTwinlead, [](MapOptions&, TwinleadInputs&, CoaxInputs&) {},
         189, 21, 3.6285714285714285e-05, 1056, 0xC460F39DF2C2CBF5ull},
        {"square planes and slabs", MapKindSquareTwinlead,
         [](MapOptions& o, TwinleadInputs& t, CoaxInputs&) {
             o.RestrictToSkinDepth = false;
             t.AddTopPlane = true;
             t.AddSidePlanes = true;
             t.InsulationVertical = true;
             t.VerticalSkew = 0.03 * Inch;
             t.TopDistance = 0.08 * Inch;
         },
         261, 72, 3.9076923076923075e-05, 1014, 0x2BB8636F9399F12Cull},
        {"square tall, wide skin limit", MapKindSquareTwinlead,
         [](MapOptions& o, TwinleadInputs& t, CoaxInputs&) {
             o.FiveSkinDepths = true;
             t.WireWidth = 0.02 * Inch;
             t.WireHeight = 0.05 * Inch;
             t.TotalConductorPixels = 400;
         },
         105, 29, 5.644444444444444e-05, 396, 0x223C7311C3B20265ull},
        {"coax default", MapKindCoaxial, [](MapOptions&, TwinleadInputs&, CoaxInputs&) {}, 98, 98,
         0.00014111111111111111, 1008, 0x68FED15953CC7DE5ull},
        {"coax two wire", MapKindCoaxial,
         [](MapOptions& o, TwinleadInputs&, CoaxInputs& x) {
             o.RestrictToSkinDepth = false;
             x.AirDielectric = false;
             x.TwoWire = true;
             x.VerticalSkew = 0.05 * Inch;
             x.TotalConductorPixels = 400;
         },
         48, 48, 0.00042333333333333334, 368, 0x311BDC140EB0DEE5ull},
    };
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MapOptions caseOptions;
        // The same 1 MHz the fixture uses, so the restricted cases match the skin-depth tests
        // above.
        caseOptions.Omega = TwoPiMega;
        ColourTable caseTable;
        LoadBuiltInColours(caseTable);
        MapGrid caseMap;
        // Set before building, since the kind is read from the map as well as used to pick the
        // builder.
        caseMap.MapKind = c.Kind;
        TwinleadInputs twin = DefaultTwinlead();
        CoaxInputs coax = DefaultCoax();
        // Setup sees only fresh defaults, so each case states its full difference from them.
        c.Setup(caseOptions, twin, coax);
        BuildOutcome outcome;
        // Exactly one of these three branches runs for each listed kind.
        if (c.Kind == MapKindRoundTwinlead)
            outcome = BuildRoundTwinlead(caseOptions, twin, caseMap, caseTable);
        if (c.Kind == MapKindSquareTwinlead)
            outcome = BuildSquareTwinlead(caseOptions, twin, caseMap, caseTable);
        if (c.Kind == MapKindCoaxial) outcome = BuildCoax(caseOptions, coax, caseMap, caseTable);
        ASSERT_TRUE(outcome.Built()) << outcome.Message;
        EXPECT_EQ(caseMap.Uwid, c.Uwid);
        EXPECT_EQ(caseMap.Uhei, c.Uhei);
        EXPECT_DOUBLE_EQ(caseMap.PixelWidth, c.PixelWidth);
        EXPECT_EQ(caseMap.CondCount, c.CondCount);
        // Size, scale and count are checked first, so a changed hash with them all passing points
        // to pixel placement.
        EXPECT_EQ(test::MapHash(caseMap.MapColor), c.Hash);
        EXPECT_EQ(caseMap.SavedColor, caseMap.MapColor);
        EXPECT_TRUE(caseMap.MaterialsBuilt);
        // A built map has its materials ready, one per palette colour.
        EXPECT_EQ(caseMap.Materials.size(), static_cast<std::size_t>(caseMap.PalCount));
    }
}

}  // namespace
}  // namespace zelko
