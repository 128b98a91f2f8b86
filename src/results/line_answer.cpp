#include "results/line_answer.h"

#include <cmath>

#include "core/constants.h"
#include "results/line_parameters.h"

namespace zelko {

namespace {

// A figure is kept only when it is a finite number: a zero vf or a zero
// impedance gives nothing rather than an infinity.
std::optional<double> Finite(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}

// eps_eff and vf from the two capacitances; the lossless impedance beside them.
void SetWaveSpeed(const LineHalves& h, LineAnswer& a) {
    if (!h.C || !h.CAir || *h.CAir <= 0) return;
    a.EpsEff = Finite(EpsEffFromC(*h.C, *h.CAir));
    a.Vf = Finite(VfFromC(*h.C, *h.CAir));
    a.ZoLossless = Finite(ZoFromCAndCAir(*h.C, *h.CAir));
}

void SetImpedance(const LineHalves& h, LineAnswer& a) {
    if (h.L && h.C) {
        a.Zo = Finite(ZoFromBoth(*h.L, *h.C));
        a.Basis = ZoBasis::LAndC;
        // Without C_air: c0 / v = c0 sqrt(L C), so eps_eff = c0^2 L C and
        // vf = 1 / sqrt(eps_eff).
        if (!a.EpsEff) {
            a.Vf = Finite(VfFromBoth(*h.L, *h.C));
            a.EpsEff = Finite(SpeedOfLight * SpeedOfLight * *h.L * *h.C);
        }
    } else if (a.ZoLossless) {
        a.Zo = a.ZoLossless;
        a.Basis = ZoBasis::CAndCAir;
    } else if (h.L) {
        a.Zo = Finite(ZoFromL(*h.L, h.DielectricVF));
        a.Basis = ZoBasis::LAndDielectricVf;
    } else if (h.C) {
        a.Zo = Finite(ZoFromC(*h.C, h.DielectricVF));
        a.Basis = ZoBasis::CAndDielectricVf;
    }
    if (a.Zo && *a.Zo <= 0) a.Zo.reset();
    if (!a.Zo) a.Basis = ZoBasis::None;
}

}  // namespace

LineAnswer AnswerOf(const LineHalves& h) {
    LineAnswer a;
    SetWaveSpeed(h, a);
    SetImpedance(h, a);
    if (!a.Zo) return a;
    const double zo = *a.Zo;
    if (h.Rs) a.AlphaConductor = Finite(*h.Rs / (2 * zo) * DecibelsPerNeper);
    if (h.Gp) a.AlphaDielectric = Finite(*h.Gp * zo / 2 * DecibelsPerNeper);
    if (a.AlphaConductor && a.AlphaDielectric)
        a.AlphaTotal = *a.AlphaConductor + *a.AlphaDielectric;
    return a;
}

const char* ZoBasisText(ZoBasis basis) {
    switch (basis) {
        case ZoBasis::LAndC: return "L and C";
        case ZoBasis::CAndCAir: return "C and C_air";
        case ZoBasis::LAndDielectricVf: return "L and the dielectric's vf";
        case ZoBasis::CAndDielectricVf: return "C and the dielectric's vf";
        case ZoBasis::None: break;
    }
    return "";
}

}  // namespace zelko
