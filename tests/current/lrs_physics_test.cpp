// The whole L and Rs solve on the built coaxial line and round twin line,
// against the exact results for round conductors.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <numbers>

#include "current/lrs_solve.h"
#include "current/pixel_resistance.h"
#include "current_test_support.h"
#include "map/build_coax.h"
#include "map/build_round_twinlead.h"
#include "map/skin_depth.h"
#include "support/number_text.h"

namespace zelko {
namespace {

constexpr double Inch = 0.0254;
constexpr double Pi = std::numbers::pi;
constexpr double Mu0 = 4e-7 * Pi;

// The panel's start-up lines: a coax of 0.2 in inside a 0.4 in shield, and
// two 0.05 in wires 0.2 in apart.
constexpr double CoaxInner = 0.2 * Inch, CoaxShield = 0.4 * Inch, CoaxOuter = 0.45 * Inch;
constexpr double WireDiameter = 0.05 * Inch, WireSeparation = 0.2 * Inch;

enum class Line { Coax, Twin };

const char* NameOf(Line line) {
    return line == Line::Coax ? "coax" : "twin line";
}

class LrsPhysicsTest : public ::testing::Test, public test::CurrentFixtureBase {
protected:
    void BuildAndSolve(Line line, int pixels, double mhz, bool restrict) {
        SetFrequencyMHz(mhz);
        core.Panel.CheckBoxRestrict.Checked = restrict;
        map.PalCount = 0;
        if (line == Line::Coax) {
            CoaxInputs in;
            in.CenterConductorDia = CoaxInner;
            in.ShieldInnerDia = CoaxShield;
            in.ShieldOuterDia = CoaxOuter;
            in.TotalConductorPixels = pixels;
            map.MapKind = MapKindCoaxial;
            ASSERT_TRUE(BuildCoax(PanelMapOptions(), in, map, table).Built());
        } else {
            TwinleadInputs in;
            in.WireSeparation = WireSeparation;
            in.WireDiameter = WireDiameter;
            in.SideDistance = 0.2 * Inch;
            in.TopDistance = 0.05 * Inch;
            in.BottomDistance = 0.05 * Inch;
            in.TotalConductorPixels = pixels;
            map.MapKind = MapKindRoundTwinlead;
            ASSERT_TRUE(BuildRoundTwinlead(PanelMapOptions(), in, map, table).Built());
        }
        ShowPixelWidth();
        ASSERT_TRUE(Analyse());
        ASSERT_EQ(SolveNow().Ended, LrsEnd::Solved);
    }

    double Rho() const { return map.Materials[PixelPalette()].Resistivity * 1e-8; }
    int PixelPalette() const { return map.MapIndex[map.CondX[0] + map.CondY[0] * map.Uwid]; }
    double SkinDepth() { return SkinDepthOf(map, table, core.Omega, ColourRed); }

    // External inductance of the line, H/m.
    static double ExactL(Line line) {
        if (line == Line::Coax) return Mu0 / (2 * Pi) * std::log(CoaxShield / CoaxInner);
        return Mu0 / Pi * std::acosh(WireSeparation / WireDiameter);
    }

    // Resistance with the current in a thin skin at each surface, ohm/m;
    // the twin line's includes the crowding of each wire's current towards
    // the other wire.
    double ExactHighFrequencyRs(Line line) {
        const double rSurface = Rho() / SkinDepth();
        if (line == Line::Coax) return rSurface / (2 * Pi) * (2 / CoaxInner + 2 / CoaxShield);
        const double q = WireSeparation / WireDiameter;
        return 2 * rSurface / (Pi * WireDiameter) * q / std::sqrt(q * q - 1);
    }

    // Prints the relative error, so the figures are seen in every run.
    static void Report(const char* what, Line line, int pixels, double error) {
        std::cout << "    " << what << " error, " << NameOf(line) << ", " << pixels
                  << " conductor pixels: " << CompactText(error) << "\n";
    }
};

// At 1 GHz the skin depth of copper (2.1 um) is far below the pixel width
// (150 um for the coax, 23 um for the twin line at 1000 pixels) and the
// wire radius, so the current flows in the surface pixels facing the other
// conductor, as the exact results assume.
//
// L: the current flows in the filaments at the centres of the surface
// pixels, and the radii are drawn to whole pixels, so each surface is placed
// to about half a pixel. The coax's centre conductor is 17 pixels in radius
// at 1000 pixels: ln(D/d) = ln 2 is then uncertain by (0.5/17 + 0.5/34)/ln 2,
// about 6 %; we measure +2.5 % and allow 4 %. The twin line's wires are 28
// pixels in radius and acosh(s/d) is less sensitive: 0.9 % for half a pixel;
// we measure +0.5 % and allow 1.5 %. The same errors must shrink as the
// pixels do: at 250 pixels (pixels twice as wide) they are at least twice
// as large.
//
// Rs: within 5 % of the exact value, as the surface model is meant to be;
// we measure +1.8 % (coax) and +1.3 % (twin line).
TEST_F(LrsPhysicsTest, HighFrequencyInductanceAndResistanceAgainstExactResults) {
    struct Case {
        Line line;
        double lTolerance;
    };
    for (const Case c : {Case{Line::Coax, 0.04}, Case{Line::Twin, 0.015}}) {
        SCOPED_TRACE(NameOf(c.line));
        BuildAndSolve(c.line, 250, 1000, true);
        const double coarseError = results.InductanceL / ExactL(c.line) - 1;
        BuildAndSolve(c.line, 1000, 1000, true);
        ASSERT_GT(map.PixelWidth / SkinDepth(), 10);
        const double lError = results.InductanceL / ExactL(c.line) - 1;
        const double rsError = results.ResistanceRs / ExactHighFrequencyRs(c.line) - 1;
        Report("L", c.line, 250, coarseError);
        Report("L", c.line, 1000, lError);
        Report("Rs", c.line, 1000, rsError);
        EXPECT_LT(std::abs(lError), c.lTolerance);
        EXPECT_LT(std::abs(rsError), 0.05);
        EXPECT_LT(std::abs(lError), std::abs(coarseError) / 2);
    }
}

// With DcResistance every pixel has its DC resistance rho / w^2, so the pixels
// of one conductor are resistors in parallel and the loop resistance is
// rho / A for each conductor's drawn area A = pixels * w^2. At 1 Hz the
// inductive terms shift the current distribution only in the second order
// of omega L over R (about 1e-3 here), which leaves Rs within about 1e-6 of
// the DC value; we measure 2e-8 and allow 1e-6.
TEST_F(LrsPhysicsTest, DcResistanceIsRhoOverTheDrawnArea) {
    model.DcResistance = true;
    for (Line line : {Line::Coax, Line::Twin}) {
        SCOPED_TRACE(NameOf(line));
        BuildAndSolve(line, 1000, 1e-6, false);
        const double pixelArea = map.PixelWidth * map.PixelWidth;
        const int returnPixels = line == Line::Coax ? map.CountGround : map.CountMinus;
        const double expected =
            Rho() / (map.CountPlus * pixelArea) + Rho() / (returnPixels * pixelArea);
        Report("DC Rs", line, 1000, results.ResistanceRs / expected - 1);
        EXPECT_NEAR(results.ResistanceRs / expected, 1.0, 1e-6);
    }
}

}  // namespace
}  // namespace zelko
