#pragma once
// Physical constants and the program's fixed conversions.
#include "support/units.h"

namespace zelko {

constexpr double SpeedOfLight = 299792458.0;           // m/s
constexpr double Eps0 = 8.854187827e-12;               // F/m
constexpr double Mu0 = 4e-7 * 3.14159265358979323846;  // H/m
constexpr double OhmMetresPerMicroOhmCm = 1e-8;        // resistivities are typed in micro-ohm cm
constexpr double TwoPiMega = 6283185.307179586;        // rad/s per MHz
constexpr double InitialOmega = 62831853.071795866;    // 10 MHz, before the first rebuild

}  // namespace zelko
