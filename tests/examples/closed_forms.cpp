/*
 * Closed-form reference values per metre of line in SI units: skin-effect resistance, coax and
 * twin-lead constants, the Hammerstad–Jensen microstrip and Kirschning–Jansen coupled-microstrip
 * fits, Cohn's coupled stripline and grounded coplanar waveguide by elliptic-integral ratios, and
 * low-loss attenuation. Most functions stand alone. CoaxRs and TwinRs build on SurfaceResistance.
 * KirschningJansen starts from the zero-thickness HammerstadJensen result and reuses
 * EffectivePermittivity. The stripline and coplanar forms share EllipticRatio, built on
 * EllipticK's arithmetic-geometric mean.
 */
#include "examples/closed_forms.h"

#include <cmath>

namespace zelko::worked {

double SurfaceResistance(double hertz, double rho) {
    return std::sqrt(Pi * hertz * Mu0 * rho);
}

double SkinDepth(double hertz, double rho) {
    return std::sqrt(rho / (Pi * hertz * Mu0));
}

double CoaxZo(double er, double D, double d) {
    return Eta0 / (2 * Pi * std::sqrt(er)) * std::log(D / d);
}

double CoaxC(double er, double D, double d) {
    return 2 * Pi * Eps0 * er / std::log(D / d);
}

double CoaxLExternal(double D, double d) {
    return Mu0 / (2 * Pi) * std::log(D / d);
}

double CoaxRs(double hertz, double rho, double D, double d) {
    // 2/d + 2/D is 1/a + 1/b for radii a = d/2 and b = D/2, so both conductors' resistances are
    // summed, each taken as surface resistance over its circumference.
    return SurfaceResistance(hertz, rho) / (2 * Pi) * (2 / d + 2 / D);
}

double TwinZo(double D, double d) {
    return Eta0 / Pi * std::acosh(D / d);
}

double TwinC(double D, double d) {
    return Pi * Eps0 / std::acosh(D / d);
}

double TwinLExternal(double D, double d) {
    return Mu0 / Pi * std::acosh(D / d);
}

double TwinRs(double hertz, double rho, double D, double d) {
    // The crowding factor ratio / sqrt(ratio^2 - 1) tends to 1 for far-apart wires and grows
    // without bound as D/d falls towards 1; at D/d = 2 it is 2/sqrt(3), about 1.155.
    const double ratio = D / d;
    // Two wires of circumference pi d, each with uniform current, times the
    // crowding factor.
    return 2 * SurfaceResistance(hertz, rho) / (Pi * d) * ratio / std::sqrt(ratio * ratio - 1);
}

double InternalInductance(double rs, double hertz) {
    return rs / (2 * Pi * hertz);
}

namespace {

// Impedance of the strip in air for u = w / h.
double AirImpedance(double u) {
    // As u tends to 0 the exponential vanishes and f tends to 6; as u grows it tends to 1 and f
    // tends to 2 pi.
    const double f = 6 + (2 * Pi - 6) * std::exp(-std::pow(30.666 / u, 0.7528));
    return Eta0 / (2 * Pi) * std::log(f / u + std::sqrt(1 + 4 / (u * u)));
}

double EffectivePermittivity(double u, double er) {
    const double u4 = u * u * u * u;
    const double a = 1 + std::log((u4 + (u / 52) * (u / 52)) / (u4 + 0.432)) / 49 +
                     std::log(1 + std::pow(u / 18.1, 3)) / 18.7;
    const double b = 0.564 * std::pow((er - 0.9) / (er + 3), 0.053);
    return (er + 1) / 2 + (er - 1) / 2 * std::pow(1 + 10 / u, -a * b);
}

}  // namespace

Microstrip HammerstadJensen(double w, double h, double t, double er) {
    const double u = w / h;
    const double tn = t / h;
    // A strip of thickness t acts as a wider strip of no thickness: by du1 in
    // air, by the smaller dur on the substrate.
    double du1 = 0;
    double dur = 0;
    // With no thickness both widenings stay 0, so u1 = ur = u, zAir equals zAirR and the
    // correction factor in the result is exactly 1.
    if (tn > 0) {
        const double coth = 1 / std::tanh(std::sqrt(6.517 * u));
        du1 = tn / Pi * std::log(1 + 4 * std::exp(1.0) / (tn * coth * coth));
        dur = 0.5 * (1 + 1 / std::cosh(std::sqrt(er - 1))) * du1;
    }
    const double u1 = u + du1;
    const double ur = u + dur;
    const double zAir = AirImpedance(u1);
    const double zAirR = AirImpedance(ur);
    const double epsR = EffectivePermittivity(ur, er);
    // Zo uses the impedance at the substrate width ur, and the effective permittivity is scaled by
    // (zAir / zAirR)^2 to account for the different widths seen in air and on the substrate.
    return {zAirR / std::sqrt(epsR), epsR * (zAir / zAirR) * (zAir / zAirR), zAir};
}

CoupledMicrostrip KirschningJansen(double w, double h, double s, double er) {
    const double u = w / h, g = s / h;
    // Thickness 0 matches the fit's zero-thickness strips; only the single strip's Zo and EpsEff
    // are used below.
    const Microstrip single = HammerstadJensen(w, h, 0, er);
    const double eps = single.EpsEff, zl = single.Zo;

    // Even mode: the single strip's permittivity at a width stretched by the gap.
    const double v = u * (20 + g * g) / (10 + g * g) + g * std::exp(-g);
    const double epsEven = EffectivePermittivity(v, er);

    // Odd mode: more of the field in the air of the gap.
    const double ao = 0.7287 * (eps - (er + 1) / 2) * (1 - std::exp(-0.179 * u));
    const double bo = 0.747 * er / (0.15 + er);
    const double co = bo - (bo - 0.207) * std::exp(-0.414 * u);
    const double d = 0.593 + 0.694 * std::exp(-0.562 * u);
    const double epsOdd = ((er + 1) / 2 + ao - eps) * std::exp(-co * std::pow(g, d)) + eps;

    const double q1 = 0.8695 * std::pow(u, 0.194);
    const double q2 = 1 + 0.7519 * g + 0.189 * std::pow(g, 2.31);
    const double q3 = 0.1975 + std::pow(16.6 + std::pow(8.4 / g, 6), -0.387) +
                      std::log(std::pow(g, 10) / (1 + std::pow(g / 3.4, 10))) / 241;
    const double q4 =
        2 * q1 / q2 / (std::exp(-g) * std::pow(u, q3) + (2 - std::exp(-g)) * std::pow(u, -q3));
    const double q5 = 1.794 + 1.14 * std::log(1 + 0.638 / (g + 0.517 * std::pow(g, 2.43)));
    const double q6 = 0.2305 + std::log(std::pow(g, 10) / (1 + std::pow(g / 5.8, 10))) / 281.3 +
                      std::log(1 + 0.598 * std::pow(g, 1.154)) / 5.1;
    const double q7 = (10 + 190 * g * g) / (1 + 82.3 * g * g * g);
    const double q8 = std::exp(-6.5 - 0.95 * std::log(g) - std::pow(g / 0.15, 5));
    const double q9 = std::log(q7) * (q8 + 1 / 16.5);
    const double q10 = (q2 * q4 - q5 * std::exp(std::log(u) * q6 * std::pow(u, -q9))) / q2;

    const double load = zl / Eta0 * std::sqrt(eps);
    const double zEven = zl * std::sqrt(eps / epsEven) / (1 - load * q4);
    const double zOdd = zl * std::sqrt(eps / epsOdd) / (1 - load * q10);
    return {zOdd, zEven, epsOdd, epsEven};
}

// By the arithmetic-geometric mean: K(k) = pi / (2 agm(1, sqrt(1 - k^2))).
double EllipticK(double k) {
    double a = 1, g = std::sqrt(1 - k * k);
    // The loop stops once a and g agree to 1e-15 of a, or after 40 rounds. For k = 0, g starts at
    // 1, no round runs, and the result is pi / 2 = K(0).
    for (int i = 0; i < 40 && std::fabs(a - g) > 1e-15 * a; ++i) {
        const double m = 0.5 * (a + g);
        g = std::sqrt(a * g);
        a = m;
    }
    return Pi / (2 * a);
}

namespace {

// K(k) / K(k'), k' = sqrt(1 - k^2).
double EllipticRatio(double k) {
    return EllipticK(k) / EllipticK(std::sqrt(1 - k * k));
}

}  // namespace

CoupledStripline CohnCoupledStripline(double w, double s, double b, double er) {
    const double inner = std::tanh(Pi * w / (2 * b));
    const double outer = std::tanh(Pi * (w + s) / (2 * b));
    auto z = [&](double k) { return Eta0 / (4 * std::sqrt(er)) / EllipticRatio(k); };
    // inner / outer is the odd-mode modulus and inner * outer the even-mode one. The even modulus
    // is the smaller, so its ratio K/K' is smaller and ZEven comes out above ZOdd.
    return {z(inner / outer), z(inner * outer)};
}

Coplanar GroundedCoplanar(double w, double s, double h, double er) {
    const double a = w / 2, b = w / 2 + s;
    const double k = a / b;
    const double k3 = std::tanh(Pi * a / (2 * h)) / std::tanh(Pi * b / (2 * h));
    // The fields above the strip (in air) and below it (in the substrate).
    const double q = EllipticRatio(k3) / EllipticRatio(k);
    // q weights the substrate against the air; q = 1 gives (1 + er) / 2.
    const double epsEff = (1 + er * q) / (1 + q);
    const double zo = Eta0 / 2 / std::sqrt(epsEff) / (EllipticRatio(k) + EllipticRatio(k3));
    return {zo, epsEff};
}

double ConductorAttenuation(double rs, double zo) {
    return rs / (2 * zo);
}

double ShuntAttenuation(double gp, double zo) {
    return gp * zo / 2;
}

double DielectricAttenuation(double hertz, double er, double tanDelta) {
    return Pi * hertz * std::sqrt(er) * tanDelta / C0;
}

}  // namespace zelko::worked
