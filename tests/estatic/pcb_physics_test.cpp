// Printed-circuit lines built from their dimensions, solved for C with and
// without their dielectric, against the textbook formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "estatic_rig.h"
#include "examples/closed_forms.h"
#include "map/build_pcb_line.h"
#include "map/even_drive.h"

namespace zelko {
namespace {

using namespace test;

// Zo = 1 / (c0 sqrt(C C_air)) of a built line; a pair in its even drive
// when asked (both traces at +1 V).
double SolvedZo(const PcbInputs& in, bool evenDrive = false) {
    double c[2] = {};
    for (bool vacuum : {false, true}) {
        EstaticRig rig(2);
        const MapOptions options{false, TwoPiMega};
        EXPECT_TRUE(BuildPcbLine(options, in, rig.map, rig.table).Built());
        if (evenDrive) DriveMinusAsPlus(rig.map);
        rig.options.Vacuum = vacuum;
        rig.Solve();
        EXPECT_EQ(rig.summary.Ended, CgpEnd::Converged);
        c[vacuum] = rig.Cpf() * 1e-12;
    }
    return 1 / (worked::C0 * std::sqrt(c[0] * c[1]));
}

// Hammerstad and Jensen count on 1 % with their thickness correction; the
// solver, with the substrate 140 to 200 pixels high, measured within 0.2 %
// across W/H 0.2 to 10 and er 2.2 to 10.
TEST(PcbPhysics, MicrostripAgainstHammerstadJensen) {
    struct Case {
        double wOverH, er;
    };
    for (const Case& c : {Case{0.2, 4.3}, Case{1, 4.3}, Case{3, 2.2}, Case{10, 10}}) {
        SCOPED_TRACE(c.wOverH);
        PcbInputs in;
        in.Substrate = 1e-3;
        in.TraceWidth = c.wOverH * 1e-3;
        in.TraceThickness = 0.05e-3;
        in.Permittivity = c.er;
        in.TotalConductorPixels = 200;
        const double hj =
            worked::HammerstadJensen(in.TraceWidth, in.Substrate, in.TraceThickness, c.er).Zo;
        EXPECT_NEAR(SolvedZo(in) / hj, 1.0, 0.01);
    }
}

// Etch and solder mask have no closed form, but they are held between
// lines that bound them: more conductor or more dielectric only raises C and
// C_air, so Zo only falls. An etched trace lies inside the upright one of its
// base width and holds the upright one of its top width; a thin mask lies
// between no mask and one that fills the space above.
TEST(PcbPhysics, EtchAndMaskStayBetweenTheLinesThatBoundThem) {
    PcbInputs in;
    in.TraceWidth = 0.3e-3;
    in.TraceThickness = 35e-6;
    in.Substrate = 0.16e-3;
    in.Permittivity = 4.3;
    in.TotalConductorPixels = 200;
    const double upright = SolvedZo(in);

    PcbInputs etched = in;
    etched.EtchAngle = 45;
    PcbInputs top = in;
    top.TraceWidth = in.TraceWidth - 2 * in.TraceThickness;
    const double zEtched = SolvedZo(etched);
    EXPECT_GT(zEtched, upright * 1.005);
    EXPECT_LT(zEtched, SolvedZo(top) * 0.995);

    PcbInputs masked = in;
    masked.MaskThickness = 25e-6;
    PcbInputs filled = masked;
    filled.MaskThickness = 0.6e-3;
    const double zMasked = SolvedZo(masked);
    EXPECT_LT(zMasked, upright * 0.99);
    EXPECT_GT(zMasked, SolvedZo(filled) * 1.01);
}

// An edge-coupled microstrip pair in both drives. The odd drive's Zo is
// Zdiff = 2 Zodd, the even drive's Zcomm = Zeven / 2. Kirschning and Jansen
// give strips of no thickness, within about 1 % of their reference, while a
// drawn strip is at least two pixels thick, and 2 % of the substrate already
// lowers Zodd by up to 5 % where the gap is narrow. So the solve is taken to
// no thickness from strips 1 % and 2 % of the substrate thick: the change
// is nearly linear in t when t is this small. Measured: Zdiff within 0.3 %,
// Zcomm within 1 %.
TEST(PcbPhysics, CoupledMicrostripAgainstKirschningJansen) {
    struct Case {
        double wOverH, sOverH, er;
    };
    for (const Case& c :
         {Case{1, 1, 4.3}, Case{0.5, 0.3, 4.3}, Case{1, 2, 2.2}, Case{0.3, 0.2, 10}}) {
        SCOPED_TRACE(c.wOverH);
        SCOPED_TRACE(c.sOverH);
        PcbInputs in;
        in.Pair = true;
        in.Substrate = 1e-3;
        in.TraceWidth = c.wOverH * 1e-3;
        in.Gap = c.sOverH * 1e-3;
        in.Permittivity = c.er;
        in.TotalConductorPixels = 200;
        double zDiff[2], zComm[2];
        for (int i : {0, 1}) {
            in.TraceThickness = (i + 1) * 0.01e-3;
            zDiff[i] = SolvedZo(in);
            zComm[i] = SolvedZo(in, true);
        }
        const worked::CoupledMicrostrip kj =
            worked::KirschningJansen(in.TraceWidth, in.Substrate, in.Gap, c.er);
        const double zd = 2 * zDiff[0] - zDiff[1], zc = 2 * zComm[0] - zComm[1];
        EXPECT_NEAR(zd / (2 * kj.ZOdd), 1.0, 0.02);
        EXPECT_NEAR(zc / (kj.ZEven / 2), 1.0, 0.02);
    }
}

// Cohn's exact Zo of a strip of no thickness midway between planes b apart.
double CohnStripline(double w, double b, double er) {
    const double x = worked::Pi * w / (2 * b);
    const double k = 1 / std::cosh(x), kp = std::tanh(x);
    return worked::Eta0 / (4 * std::sqrt(er)) * worked::EllipticK(k) / worked::EllipticK(kp);
}

// Wheeler's stripline of thickness t midway between planes b apart: the
// strip is widened by what its thickness adds to its fringe. Within 0.5 %
// for W / (b - t) < 10; at t = 0 within 0.3 % of Cohn's exact form.
double WheelerStripline(double w, double b, double t, double er) {
    const double x = t / b;
    double dw = 0;  // the widening, in units of b - t
    if (x > 0) {
        const double n = 2 / (1 + 2.0 / 3.0 * x / (1 - x));
        const double f = std::pow(x / (2 - x), 2) + std::pow(0.0796 * x / (w / b + 1.1 * x), n);
        dw = x / (worked::Pi * (1 - x)) * (1 - 0.5 * std::log(f));
    }
    const double m = w / (b - t) + dw;
    const double a = 8 / (worked::Pi * m);
    return 30 / std::sqrt(er) * std::log(1 + 4 / (worked::Pi * m) * (a + std::sqrt(a * a + 6.27)));
}

// A drawn strip is at least two pixels thick, and a strip of 1 % of the
// plane spacing is already 2 to 4 % below Cohn's strip of no thickness: so
// the solve is held to Wheeler's form for its thickness, and that form, at
// no thickness, to Cohn's. Measured: within 0.4 % of Wheeler for W/b 0.25
// to 2.
TEST(PcbPhysics, StriplineAgainstCohnAndWheeler) {
    for (double wOverB : {0.25, 0.5, 1.0, 2.0}) {
        SCOPED_TRACE(wOverB);
        PcbInputs in;
        in.Structure = PcbStructure::Stripline;
        in.TraceThickness = 0.01e-3;
        in.Substrate = in.Above = 0.495e-3;
        in.TraceWidth = wOverB * 1e-3;
        in.Permittivity = 3.0;
        in.TotalConductorPixels = 200;
        const double wheeler = WheelerStripline(in.TraceWidth, 1e-3, in.TraceThickness, 3.0);
        EXPECT_NEAR(SolvedZo(in) / wheeler, 1.0, 0.01);
        EXPECT_NEAR(
            WheelerStripline(in.TraceWidth, 1e-3, 0, 3.0) / CohnStripline(in.TraceWidth, 1e-3, 3.0),
            1.0, 0.005);
    }
}

}  // namespace
}  // namespace zelko
