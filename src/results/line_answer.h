#pragma once
// What one solve says about the line: the constants it computed and what
// follows from them for a low-loss TEM line.
//
// With L and C both known the impedance is the one the results tab calls the
// answer ("Combined results"): Zo = sqrt(L / C), and the wave speed is
// v = 1 / sqrt(L C), so vf = v / c0 and the effective permittivity is
// eps_eff = (c0 / v)^2 = c0^2 L C. With one half only, Zo is the one-sided
// value the tab shows "if vf=": the wave is assumed to travel at the
// dielectric's own velocity factor, and vf and eps_eff are left unknown.
//
// Attenuation, in nepers per metre, from the series and shunt losses:
// alpha_c = Rs / (2 Zo) and alpha_d = Gp Zo / 2; 1 Np = 20 / ln 10 dB.
#include <optional>

namespace zelko {

constexpr double DecibelsPerNeper = 8.685889638;

// The constants per metre a solve computed; empty where it did not.
struct LineHalves {
    std::optional<double> L;   // H/m
    std::optional<double> Rs;  // ohm/m
    std::optional<double> C;   // F/m
    std::optional<double> Gp;  // S/m
    double DielectricVF = 0;   // velocity factor of the dielectric alone
};

// Where Zo came from.
enum class ZoBasis {
    None,              // neither L nor C: no impedance
    LAndC,             // sqrt(L / C)
    LAndDielectricVf,  // L c0 vf, the dielectric's vf assumed
    CAndDielectricVf,  // 1 / (C c0 vf), the dielectric's vf assumed
};

struct LineAnswer {
    std::optional<double> Zo;  // ohm
    ZoBasis Basis = ZoBasis::None;
    std::optional<double> Vf;
    std::optional<double> EpsEff;
    std::optional<double> AlphaConductor;   // dB/m
    std::optional<double> AlphaDielectric;  // dB/m
    std::optional<double> AlphaTotal;       // dB/m, only when both parts are known
};

LineAnswer AnswerOf(const LineHalves& halves);

// "L and C", "L and the dielectric's vf", "C and the dielectric's vf", "".
const char* ZoBasisText(ZoBasis basis);

}  // namespace zelko
