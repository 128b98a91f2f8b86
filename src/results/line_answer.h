#pragma once
// What one solve says about the line: the constants it computed and what
// follows from them for a low-loss TEM line.
//
// With L and C both known the impedance is the one the results tab calls the
// answer ("Combined results"): Zo = sqrt(L / C).
//
// The wave speed of a quasi-TEM line is set by the dielectrics alone, so it
// is taken from two capacitances: C, and C_air, the capacitance of the same
// conductors with every dielectric replaced by vacuum. Then
// eps_eff = C / C_air and vf = 1 / sqrt(eps_eff), and the discretisation
// errors of the two C solves cancel (they share one grid and one conductor
// outline), where the product L C of two different solves adds them. Without
// C_air the older estimate stands: eps_eff = c0^2 L C.
//
// C and C_air give the lossless impedance as well, Zo = 1 / (c0 sqrt(C C_air)),
// since an air line has L = 1 / (c0^2 C_air) and L does not change with the
// dielectric. It is the cross-check of sqrt(L / C), and the answer when L was
// not solved. With L alone, or C alone without C_air, Zo is the one-sided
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
    std::optional<double> L;     // H/m
    std::optional<double> Rs;    // ohm/m
    std::optional<double> C;     // F/m
    std::optional<double> Gp;    // S/m
    std::optional<double> CAir;  // F/m, C with every dielectric taken as vacuum
    double DielectricVF = 0;     // velocity factor of the dielectric alone
};

// Where Zo came from.
enum class ZoBasis {
    None,              // neither L nor C: no impedance
    LAndC,             // sqrt(L / C)
    CAndCAir,          // 1 / (c0 sqrt(C C_air))
    LAndDielectricVf,  // L c0 vf, the dielectric's vf assumed
    CAndDielectricVf,  // 1 / (C c0 vf), the dielectric's vf assumed
};

struct LineAnswer {
    std::optional<double> Zo;  // ohm
    ZoBasis Basis = ZoBasis::None;
    std::optional<double> Vf;
    std::optional<double> EpsEff;
    std::optional<double> ZoLossless;       // ohm, 1 / (c0 sqrt(C C_air)), when C_air is known
    std::optional<double> AlphaConductor;   // dB/m
    std::optional<double> AlphaDielectric;  // dB/m
    std::optional<double> AlphaTotal;       // dB/m, only when both parts are known
};

LineAnswer AnswerOf(const LineHalves& halves);

// "L and C", "C and C_air", "L and the dielectric's vf", "C and the
// dielectric's vf", "".
const char* ZoBasisText(ZoBasis basis);

}  // namespace zelko
