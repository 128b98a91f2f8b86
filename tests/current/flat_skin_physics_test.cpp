// Rs of flat conductors at high frequency against Wheeler's incremental-
// inductance rule, and of a thin-shield coax against the exact result: every
// case at two or three pixel widths, all of them many skin depths wide.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

#include "current_test_support.h"
#include "map/build_coax.h"
#include "map/skin_depth.h"

namespace zelko {
namespace {

constexpr double Pi = std::numbers::pi;
constexpr double Mu0 = 4e-7 * Pi;
constexpr double C0 = 299792458.0;
constexpr double Eta0 = Mu0 * C0;

// Inductance per metre of a line in air, from its dimensions (metres).
using InductanceOf = std::function<double(double recession)>;

// Hammerstad and Jensen's microstrip in air, strip width w and thickness t
// at height h over an unbounded plane: L = Zo / c0.
double MicrostripL(double w, double h, double t) {
    const double tn = t / h;
    const double coth = 1 / std::tanh(std::sqrt(6.517 * w / h));
    const double u = w / h + tn / Pi * std::log(1 + 4 * std::exp(1.0) / (tn * coth * coth));
    const double f = 6 + (2 * Pi - 6) * std::exp(-std::pow(30.666 / u, 0.7528));
    return Eta0 / (2 * Pi) * std::log(f / u + std::sqrt(1 + 4 / (u * u))) / C0;
}

// Wheeler's stripline in air: strip w by t centred between planes b apart.
double StriplineL(double w, double b, double t) {
    const double x = t / b;
    const double m = 2 / (1 + 2.0 / 3.0 * x / (1 - x));
    const double dw = (b - t) * x / (Pi * (1 - x)) *
                      (1 - 0.5 * std::log(std::pow(x / (2 - x), 2) +
                                          std::pow(0.0796 * x / (w / b + 1.1 * x), m)));
    const double a = (b - t) / (w + dw);
    const double g = 8 / Pi * a;
    return Eta0 / (4 * Pi) * std::log(1 + 4 / Pi * a * (g + std::sqrt(g * g + 6.27))) / C0;
}

// Wheeler's rule: R = omega times the growth of L when every current-
// carrying wall recedes by half a skin depth (central difference).
double WheelerR(const InductanceOf& l, double omega, double delta) {
    const double n = delta / 2;
    return omega * (l(n) - l(-n)) / 2;
}

struct Rect {
    double X0, Y0, X1, Y1;  // metres from the top left of the drawing
    char Colour;
};

enum class Shape { Microstrip, Stripline, Plates, ThinShieldCoax };

struct Case {
    Shape shape;
    double mhz;
    double pixelWidth;  // metres; total conductor pixels for the coax
};

const char* NameOf(Shape s) {
    switch (s) {
        case Shape::Microstrip: return "microstrip";
        case Shape::Stripline: return "stripline";
        case Shape::Plates: return "parallel plates";
        case Shape::ThinShieldCoax: return "thin-shield coax";
    }
    return "";
}

// The drawn lines, small enough for a dense solve of at most 1500 pixels:
// a 0.6 mm strip 60 um thick 0.3 mm over a plane 3 mm wide (ten heights);
// a 1 mm strip 100 um thick between planes 0.6 mm apart and 3 mm wide; two
// plates 2 mm wide, 60 um thick and 0.1 mm apart; a coax of 2 and 5 mm
// diameters with a shield 80 um thick, which the builder thins to a few skin
// depths.
constexpr double MsW = 0.6e-3, MsT = 60e-6, MsH = 0.3e-3, MsGround = 3e-3;
constexpr double SlW = 1e-3, SlT = 100e-6, SlB = 0.6e-3, SlGround = 3e-3, SlPlaneT = 40e-6;
constexpr double PlW = 2e-3, PlT = 60e-6, PlGap = 0.1e-3;
constexpr double CoaxInner = 2e-3, CoaxShield = 5e-3, CoaxOuter = 5.08e-3;

// Pixels of vacuum between the drawing and each edge of the map.
struct Margins {
    int Top = 2, Bottom = 2, Left = 2, Right = 2;
};

class FlatSkinPhysicsTest : public ::testing::Test, public test::CurrentFixtureBase {
protected:
    void DrawRects(double width, double height, double p, const std::vector<Rect>& rects,
                   const Margins& m = {}) {
        const int w = static_cast<int>(std::lround(width / p)) + m.Left + m.Right;
        const int h = static_cast<int>(std::lround(height / p)) + m.Top + m.Bottom;
        std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(w, '.'));
        const auto px = [p](double v) { return static_cast<int>(std::lround(v / p)); };
        for (const Rect& r : rects)
            for (int y = px(r.Y0); y < px(r.Y1); ++y)
                for (int x = px(r.X0); x < px(r.X1); ++x) rows[y + m.Top][x + m.Left] = r.Colour;
        Draw(rows, p);
    }

    // The microstrip with a strip t thick over a plane planeT thick.
    void DrawMicrostrip(double p, double t, double planeT = MsT, const Margins& m = {}) {
        DrawRects(MsGround, t + MsH + planeT, p,
                  {{(MsGround - MsW) / 2, 0, (MsGround + MsW) / 2, t, '+'},
                   {0, t + MsH, MsGround, t + MsH + planeT, 'g'}},
                  m);
    }

    double MicrostripReference(double t) {
        return WheelerR([t](double n) { return MicrostripL(MsW - 2 * n, MsH + 2 * n, t - 2 * n); },
                        core.Omega, Delta());
    }

    void DrawShape(const Case& c) {
        const double p = c.pixelWidth;
        switch (c.shape) {
            case Shape::Microstrip: DrawMicrostrip(p, MsT); break;
            case Shape::Stripline: {
                const double top = SlPlaneT + (SlB - SlT) / 2;
                DrawRects(SlGround, 2 * SlPlaneT + SlB, p,
                          {{0, 0, SlGround, SlPlaneT, 'g'},
                           {(SlGround - SlW) / 2, top, (SlGround + SlW) / 2, top + SlT, '+'},
                           {0, SlPlaneT + SlB, SlGround, 2 * SlPlaneT + SlB, 'g'}});
                break;
            }
            case Shape::Plates:
                DrawRects(PlW, 2 * PlT + PlGap, p,
                          {{0, 0, PlW, PlT, '+'}, {0, PlT + PlGap, PlW, 2 * PlT + PlGap, 'g'}});
                break;
            case Shape::ThinShieldCoax: {
                CoaxInputs in;
                in.CenterConductorDia = CoaxInner;
                in.ShieldInnerDia = CoaxShield;
                in.ShieldOuterDia = CoaxOuter;
                in.TotalConductorPixels = static_cast<int>(c.pixelWidth);
                map.PalCount = 0;
                map.MapKind = MapKindCoaxial;
                ASSERT_TRUE(BuildCoax(PanelMapOptions(), in, map, table).Built());
                ShowPixelWidth();
                break;
            }
        }
    }

    double Delta() { return SkinDepthOf(map, table, core.Omega, ColourRed); }

    // The reference Rs, ohm/m.
    double Reference(Shape s) {
        const double delta = Delta(), omega = core.Omega;
        switch (s) {
            case Shape::Microstrip: return MicrostripReference(MsT);
            case Shape::Stripline:
                return WheelerR(
                    [](double n) { return StriplineL(SlW - 2 * n, SlB + 2 * n, SlT - 2 * n); },
                    omega, delta);
            case Shape::Plates:
                // The mid-plane between the plates is a plane of symmetry
                // that no current crosses: each plate is a microstrip over
                // it at half the gap, and only the plates' walls recede.
                return WheelerR(
                    [](double n) {
                        return 2 * MicrostripL(PlW - 2 * n, PlGap / 2 + n, PlT - 2 * n);
                    },
                    omega, delta);
            case Shape::ThinShieldCoax: {
                const double rSurface =
                    map.Materials[ConductorPalette()].Resistivity * 1e-8 / delta;
                return rSurface / (2 * Pi) * (2 / CoaxInner + 2 / CoaxShield);
            }
        }
        return 0;
    }

    int ConductorPalette() const { return map.MapIndex[map.CondX[0] + map.CondY[0] * map.Uwid]; }
};

// At 1 and 10 GHz the skin depth of copper (2.1 and 0.66 um) is 4.8 to 30
// times below the pixel widths. The strips are drawn 2 to 6 pixels thick: at
// two pixels a strip's ends are made of edge pixels alone. The closed forms
// behind the references hold L to about 1 % and their thickness terms carry
// the strip edges; the flat lines agree with them to 2 % (we measure -0.9 %
// to +2.0 %, the 2-pixel strips the highest), and the thin-shield coax, whose
// round walls the surface letters were fitted on, to 2.2 %. We allow 3 %.
// Before the flat faces took their loss from the field, the same flat lines
// came out 10 to 13 % low; before the edge pixels did as well, the 2-pixel
// strips came out 6 % low.
TEST_F(FlatSkinPhysicsTest, RsAgainstWheelerAndExactResults) {
    const std::vector<Case> cases = {
        {Shape::Microstrip, 1000, 30e-6},     {Shape::Microstrip, 10000, 30e-6},
        {Shape::Microstrip, 1000, 15e-6},     {Shape::Microstrip, 1000, 10e-6},
        {Shape::Microstrip, 10000, 15e-6},    {Shape::Microstrip, 10000, 10e-6},
        {Shape::Stripline, 1000, 50e-6},      {Shape::Stripline, 10000, 50e-6},
        {Shape::Stripline, 1000, 20e-6},      {Shape::Stripline, 1000, 15e-6},
        {Shape::Stripline, 10000, 20e-6},     {Shape::Stripline, 10000, 15e-6},
        {Shape::Plates, 1000, 20e-6},         {Shape::Plates, 1000, 15e-6},
        {Shape::Plates, 10000, 20e-6},        {Shape::Plates, 10000, 15e-6},
        {Shape::ThinShieldCoax, 1000, 1200},  {Shape::ThinShieldCoax, 1000, 2400},
        {Shape::ThinShieldCoax, 10000, 1200}, {Shape::ThinShieldCoax, 10000, 2400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.shape)) + " at " + std::to_string(c.mhz) + " MHz, " +
                     std::to_string(c.pixelWidth));
        SetFrequencyMHz(c.mhz);
        // The coax is built as the panel builds it, its walls restricted
        // to a few skin depths; the flat lines are drawn whole.
        core.Panel.CheckBoxRestrict.Checked = c.shape == Shape::ThinShieldCoax;
        DrawShape(c);
        ASSERT_TRUE(Analyse());
        ASSERT_EQ(SolveNow().Ended, LrsEnd::Solved);
        ASSERT_GT(map.PixelWidth / Delta(), 4);  // the skin a thin sheet in the surface pixel
        const double error = results.ResistanceRs / Reference(c.shape) - 1;
        std::cout << "    Rs error, " << NameOf(c.shape) << ", " << c.mhz << " MHz, "
                  << map.CondCount << " conductor pixels: " << CompactText(error) << "\n";
        EXPECT_LT(std::abs(error), 0.03);
    }
}

// The strip's thickness in pixels must not matter: at one pixel width the
// strip drawn 1, 2, 3 and 4 pixels thick (its ends one edge pixel, two edge
// pixels, or edge pixels with flat faces between) follows Wheeler's rule for
// each thickness. We measure -0.4 % to +1.0 %; the 3 % of the table above.
TEST_F(FlatSkinPhysicsTest, RsOfAStripDoesNotDependOnItsThicknessInPixels) {
    constexpr double PixelWidth = 15e-6;
    for (double mhz : {1000.0, 10000.0})
        for (int layers = 1; layers <= 4; ++layers) {
            SCOPED_TRACE(std::to_string(layers) + " pixels thick at " + std::to_string(mhz) +
                         " MHz");
            SetFrequencyMHz(mhz);
            DrawMicrostrip(PixelWidth, layers * PixelWidth);
            ASSERT_TRUE(Analyse());
            ASSERT_EQ(SolveNow().Ended, LrsEnd::Solved);
            const double error =
                results.ResistanceRs / MicrostripReference(layers * PixelWidth) - 1;
            std::cout << "    Rs error, strip " << layers << " pixels thick, " << mhz
                      << " MHz: " << CompactText(error) << "\n";
            EXPECT_LT(std::abs(error), 0.03);
        }
}

// The image's edge is open space to the current solve, which has no
// boundary there: a plane drawn one pixel thick on the bottom row (the
// natural way to draw it) must give the Rs of the same plane with vacuum
// under it, and so must a line drawn against every edge. Both drawings hold
// the same conductors at the same spacings, and vacuum does not enter the
// current solve, so they are the same system of equations: we measure the
// same Rs and L to the last digit and allow 1e-9 for rounding, far below the
// fault (the plane on the bottom row came out 15 % low, its lower face taken
// for the inside of the plane; with the strip on the top row as well, 36 %)
// and below any change of the surface model. Each also follows Wheeler's
// rule as the lines above do (we measure +1.5 % and +1.6 %).
TEST_F(FlatSkinPhysicsTest, RsOfALineOnTheMapEdgeIsThatOfTheLineInOpenSpace) {
    constexpr double PixelWidth = 30e-6;
    struct EdgeCase {
        const char* name;
        Margins margins;
    };
    const std::vector<EdgeCase> cases = {
        {"plane on the bottom row", {2, 0, 2, 2}},
        {"plane on the bottom row and both sides", {2, 0, 0, 0}},
        {"strip on the top row as well", {0, 0, 0, 0}},
    };
    for (double mhz : {1000.0, 10000.0}) {
        SetFrequencyMHz(mhz);
        DrawMicrostrip(PixelWidth, MsT, PixelWidth);
        ASSERT_TRUE(Analyse());
        ASSERT_EQ(SolveNow().Ended, LrsEnd::Solved);
        const double framedRs = results.ResistanceRs, framedL = results.InductanceL;
        for (const EdgeCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(mhz) + " MHz");
            DrawMicrostrip(PixelWidth, MsT, PixelWidth, c.margins);
            ASSERT_TRUE(Analyse());
            ASSERT_EQ(SolveNow().Ended, LrsEnd::Solved);
            const double error = results.ResistanceRs / MicrostripReference(MsT) - 1;
            std::cout << "    Rs, " << c.name << ", " << mhz
                      << " MHz: " << CompactText(results.ResistanceRs / framedRs - 1)
                      << " from the framed line, " << CompactText(error) << " from Wheeler\n";
            EXPECT_NEAR(results.ResistanceRs / framedRs, 1, 1e-9);
            EXPECT_NEAR(results.InductanceL / framedL, 1, 1e-9);
            EXPECT_LT(std::abs(error), 0.03);
        }
    }
}

}  // namespace
}  // namespace zelko
