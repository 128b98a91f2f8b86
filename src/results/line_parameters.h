#pragma once
// The line parameters that follow from L, C or both, for a lossless TEM
// line: Zo = sqrt(L / C) and v = 1 / sqrt(L C); with one half only, the
// wave is assumed to travel at vf times the speed of light.
#include <cmath>

#include "core/constants.h"

namespace zelko {

inline double ZoFromL(double l, double vf) {
    return l * SpeedOfLight * vf;
}
inline double ZoFromC(double c, double vf) {
    return 1.0 / (c * SpeedOfLight * vf);
}
inline double PicofaradsFromL(double l, double vf) {
    double v = vf * SpeedOfLight;
    return 1e12 / (l * v * v);
}
inline double MicrohenriesFromC(double c, double vf) {
    double v = vf * SpeedOfLight;
    return 1e6 / (c * v * v);
}
inline double ZoFromBoth(double l, double c) {
    return std::sqrt(l / c);
}
inline double VfFromBoth(double l, double c) {
    return 1.0 / (std::sqrt(l * c) * SpeedOfLight);
}
// The lossless impedance from C and the capacitance of the same conductors in
// vacuum: L = 1 / (c0^2 C_air), so Zo = sqrt(L / C) = 1 / (c0 sqrt(C C_air)).
inline double ZoFromCAndCAir(double c, double cAir) {
    return 1.0 / (SpeedOfLight * std::sqrt(c * cAir));
}
// The effective permittivity and velocity factor from the same two.
inline double EpsEffFromC(double c, double cAir) {
    return c / cAir;
}
inline double VfFromC(double c, double cAir) {
    return std::sqrt(cAir / c);
}

}  // namespace zelko
