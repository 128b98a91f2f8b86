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
    return {zAirR / std::sqrt(epsR), epsR * (zAir / zAirR) * (zAir / zAirR), zAir};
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
