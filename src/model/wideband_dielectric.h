#pragma once
// The shunt branch of a line over frequency. The field solve gives C0 and G0
// at one frequency f0; a model for a circuit simulator needs them at every
// frequency, in a form that keeps the line causal.
//
// Two laws, each applied entry by entry to the C and G matrices:
//  - constant loss tangent: C(f) = C0, G(f) = G0 f / f0. Simple, but a loss
//    that grows with f beside a fixed C is not a Kramers-Kronig pair, so a
//    time-domain simulation of it is slightly non-causal.
//  - wideband (Djordjevic-Sarkar): eps(w) = eps_inf + k ln((w2 + jw) /
//    (w1 + jw)), whose loss is nearly flat between the corners w1 and w2 and
//    whose permittivity falls slowly with frequency as causality requires.
//    Scaled so that C(f0) = C0 and G(f0) = G0 exactly:
//      G(f) = G0 (w / w0) eps''(w) / eps''(w0),
//      C(f) = C0 + (G0 / w0) (eps'(w) - eps'(w0)) / eps''(w0),
//    ratios in which k and eps_inf cancel, so the law needs no dielectric
//    constant or loss tangent beyond what C0 and G0 already carry.
// With G0 = 0 both laws give C = C0 and G = 0.
#include <vector>

#include "model/line_table.h"

namespace zelko {

enum class DielectricLaw { ConstantLossTangent, Wideband };

// The wideband law's corners. Its loss is flat to within about six per cent
// from ten times the lower corner to a tenth of the upper one, so 1 kHz and
// 1 THz put that flat stretch over everything a board-level model is asked
// for (10 kHz to 100 GHz). Corners closer in would bend the loss tangent
// inside that band; farther out they change its values little, as between
// the corners the law's slopes do not depend on where the corners lie.
struct DielectricCorners {
    double LowHz = 1e3;
    double HighHz = 1e12;
};

// The law's shapes without k: eps'' / k = atan(f / f1) - atan(f / f2) and
// (eps' - eps_inf) / k = ln((f2^2 + f^2) / (f1^2 + f^2)) / 2.
double WidebandLossShape(double hz, const DielectricCorners& corners);
double WidebandStorageShape(double hz, const DielectricCorners& corners);

// Fills t.C and t.G at every t.Hz from C0 and G0 (one Conductors x
// Conductors matrix each, row-major) solved at f0Hz. False, with the table
// unchanged, when C0 or G0 is not one matrix, f0Hz is not above zero or the
// corners are not 0 < LowHz < HighHz.
bool ApplyShuntLaw(LineTable& t, double f0Hz, const std::vector<double>& C0,
                   const std::vector<double>& G0, DielectricLaw law,
                   const DielectricCorners& corners = {});

}  // namespace zelko
