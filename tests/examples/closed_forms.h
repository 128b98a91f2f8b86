#pragma once
// Textbook formulas for the lines of the worked examples, per metre of line,
// SI units: what the solver's figures are checked against.
namespace zelko::worked {

constexpr double Pi = 3.14159265358979323846;
constexpr double C0 = 299792458.0;          // m/s
constexpr double Eps0 = 8.854187827e-12;    // F/m
constexpr double Mu0 = 4e-7 * Pi;           // H/m
constexpr double Eta0 = Mu0 * C0;           // ohms, the impedance of free space
constexpr double CopperRho = 1.7241379e-8;  // ohm metres, annealed copper

// sqrt(pi f mu0 rho): the resistance of one square of conductor surface
// once the current keeps within a skin depth of it.
double SurfaceResistance(double hertz, double rho);
// sqrt(rho / (pi f mu0)).
double SkinDepth(double hertz, double rho);

// Coax of centre-conductor diameter d and shield inside diameter D, filled
// with a dielectric of relative permittivity er.
double CoaxZo(double er, double D,
              double d);  // eta0 / (2 pi sqrt(er)) ln(D/d), near 60 / sqrt(er) ln(D/d)
double CoaxC(double er, double D, double d);  // 2 pi eps0 er / ln(D/d)
double CoaxLExternal(double D, double d);     // mu0 / (2 pi) ln(D/d)
// Skin-effect resistance of both conductors: Rsurface / (2 pi) (1/a + 1/b).
double CoaxRs(double hertz, double rho, double D, double d);

// Twin lead of two round wires of diameter d, centres D apart, in vacuum.
double TwinZo(double D, double d);         // eta0 / pi acosh(D/d), near 120 acosh(D/d)
double TwinC(double D, double d);          // pi eps0 / acosh(D/d)
double TwinLExternal(double D, double d);  // mu0 / pi acosh(D/d)
// Skin-effect resistance of both wires with the proximity effect: the
// current crowds towards the facing sides by (D/d) / sqrt((D/d)^2 - 1).
double TwinRs(double hertz, double rho, double D, double d);

// A good conductor's internal inductance at skin-effect frequencies: its
// internal reactance equals its resistance.
double InternalInductance(double rs, double hertz);

// Quasi-static microstrip after Hammerstad and Jensen (1980): a strip of
// width w and thickness t on a substrate of height h and permittivity er over
// an unending ground plane. The published accuracy is about 0.2 % for the
// zero-thickness line; with the thickness correction we count on 1 %.
struct Microstrip {
    double Zo;      // ohms
    double EpsEff;  // effective permittivity
    double ZoAir;   // ohms, the same strip with the substrate taken away
};
Microstrip HammerstadJensen(double w, double h, double t, double er);

// An edge-coupled pair of strips of width w, gap s, no thickness, after
// Kirschning and Jansen (1984), static: stated for 0.1 <= w/h <= 10,
// 0.1 <= s/h <= 10 and er up to 18, within about 1 % of their numerical
// reference.
struct CoupledMicrostrip {
    double ZOdd, ZEven;  // ohms, per strip
    double EpsOdd, EpsEven;
};
CoupledMicrostrip KirschningJansen(double w, double h, double s, double er);

// The complete elliptic integral of the first kind K(k).
double EllipticK(double k);

// Cohn's edge-coupled stripline: strips of width w and no thickness, gap s,
// midway between planes b apart, in er. Exact, by conformal mapping.
struct CoupledStripline {
    double ZOdd, ZEven;  // ohms, per strip
};
CoupledStripline CohnCoupledStripline(double w, double s, double b, double er);

// A coplanar waveguide with a ground plane below: a strip of width w, gaps s
// to coplanar grounds that reach far to either side, all of no thickness, on
// a substrate of height h and permittivity er. Conformal mapping (quasi-static).
struct Coplanar {
    double Zo;
    double EpsEff;
};
Coplanar GroundedCoplanar(double w, double s, double h, double er);

// Attenuation of a low-loss TEM line in nepers per metre.
double ConductorAttenuation(double rs, double zo);                       // Rs / (2 Zo)
double ShuntAttenuation(double gp, double zo);                           // Gp Zo / 2
double DielectricAttenuation(double hertz, double er, double tanDelta);  // pi f sqrt(er) tan d / c0
constexpr double DbPerNeper = 8.685889638065036;                         // 20 / ln 10

}  // namespace zelko::worked
