#pragma once
// Passive networks whose impedance and admittance follow a line's per-metre
// constants over frequency, for models made of lumped elements.
//
// Series: the conductors' R(f) and L(f), skin effect included, as
//   Z(w) = R0 + jw L0 + sum_k (Rk jw Lk) / (Rk + jw Lk),
// R0 and L0 in series with branches of Rk parallel with Lk. Each branch
// has its corner wk = Rk / Lk fixed on a logarithmic grid, so that
// Re Z = R0 + sum_k Rk x^2 / (1 + x^2) and Im Z / w = L0 + sum_k (Rk / wk) / (1 + x^2),
// with x = w / wk, are linear in R0, L0 and the Rk.
//
// Shunt: the dielectric's C(f) and G(f), as
//   Y(w) = G0 + jw Cinf + sum_k jw Ck / (1 + jw tau_k),
// a conductance, a capacitance, and branches of Rk = tau_k / Ck in series
// with Ck, the tau_k on the same grid; C(f) and G(f) are linear in G0,
// Cinf and the Ck.
//
// The unknowns are found by non-negative least squares on the relative
// errors at every frequency of the table, so every element is a positive
// resistance, inductance or capacitance (or absent) and the network is
// passive at every frequency, inside the band or out of it.
#include <complex>
#include <vector>

namespace zelko {

struct SeriesBranch {  // Rk parallel with Lk
    double R = 0, L = 0;
};

struct SeriesLadder {
    double R0 = 0, L0 = 0;
    std::vector<SeriesBranch> Branches;  // only those with R above zero
};

struct ShuntBranch {  // Rk in series with Ck
    double R = 0, C = 0;
};

struct ShuntNetwork {
    double G0 = 0, CInf = 0;
    std::vector<ShuntBranch> Branches;  // only those with C above zero
};

// The worst relative errors of a fit over the table's frequencies: each
// error is |fitted - given| / given, where a given value below a billionth
// of the largest of its kind is taken as that billionth.
struct SeriesFit {
    SeriesLadder Ladder;
    double WorstR = 0, WorstL = 0;
    bool Fitted = false;  // false: the inputs do not agree in size, or L is not above zero
};

struct ShuntFit {
    ShuntNetwork Network;
    double WorstC = 0, WorstG = 0;
    bool Fitted = false;  // false: the inputs do not agree in size, or C is not above zero
};

// The corner frequencies, in Hz, a fit over [lowHz, highHz] uses: three to a
// decade from half a decade below the band to half a decade above it. None
// when the band is a single frequency.
std::vector<double> CornerGridHz(double lowHz, double highHz);

// hz ascending and above zero; r >= 0 and l > 0 at each frequency. An R that
// is zero everywhere gives a lossless inductance. `weights`, one above zero
// per frequency, says how much that frequency's relative errors count; none
// counts every frequency alike. Where the table's constants are not those of
// any causal network (a loss tangent constant over decades, with C constant
// too) the fit cannot meet them all, and the weights choose where it comes
// closest.
SeriesFit FitSeriesLadder(const std::vector<double>& hz, const std::vector<double>& r,
                          const std::vector<double>& l, const std::vector<double>& weights = {});

// hz ascending and above zero; c > 0 and g >= 0 at each frequency. A G that
// is zero everywhere gives a lone capacitance. `weights` as above.
ShuntFit FitShuntNetwork(const std::vector<double>& hz, const std::vector<double>& c,
                         const std::vector<double>& g, const std::vector<double>& weights = {});

// R + jwL of the ladder, and G + jwC of the network, at hz.
std::complex<double> ImpedanceOf(const SeriesLadder& ladder, double hz);
std::complex<double> AdmittanceOf(const ShuntNetwork& network, double hz);

}  // namespace zelko
