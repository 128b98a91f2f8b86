#include "model/ladder_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "model/nonnegative_least_squares.h"

namespace zelko {

namespace {

// Three corners to a decade keep the ripple of a sum of first-order terms
// fitted to a smooth curve (a square-root skin effect) near a tenth of a
// percent, between the table's frequencies as well as at them; denser grids
// meet the table's points closer but not the curve between them, and make
// the columns nearly dependent. Half a decade beyond each end lets the fit
// carry the curve's slope through the band's edges.
constexpr double CornersPerDecade = 3;
constexpr double DecadesBeyond = 0.5;

// Given values smaller than this fraction of the largest of their kind are
// measured against that fraction of it, so a zero in the table does not make an
// infinite relative error.
constexpr double SmallestScale = 1e-9;

double Omega(double hz) {
    return 2 * std::numbers::pi * hz;
}

bool AllZero(const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double e) { return e == 0; });
}

bool AllAboveZero(const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double e) { return e > 0 && std::isfinite(e); });
}

bool NoneBelowZero(const std::vector<double>& v) {
    return std::all_of(v.begin(), v.end(), [](double e) { return e >= 0 && std::isfinite(e); });
}

bool Ascending(const std::vector<double>& hz) {
    if (hz.empty() || !AllAboveZero(hz)) return false;
    for (std::size_t f = 1; f < hz.size(); ++f)
        if (!(hz[f] > hz[f - 1])) return false;
    return true;
}

// No weights, or one above zero per frequency.
bool WeightsFit(const std::vector<double>& weights, const std::vector<double>& hz) {
    return weights.empty() || (weights.size() == hz.size() && AllAboveZero(weights));
}

std::vector<double> WeightsOr1(const std::vector<double>& weights, const std::vector<double>& hz) {
    return weights.empty() ? std::vector<double>(hz.size(), 1.0) : weights;
}

// What each quantity is measured against: itself, or a billionth of the
// largest of its kind where it is smaller.
std::vector<double> ScalesOf(const std::vector<double>& v) {
    double largest = 0;
    for (double e : v) largest = std::max(largest, std::fabs(e));
    std::vector<double> scales(v.size());
    for (std::size_t f = 0; f < v.size(); ++f)
        scales[f] = std::max(std::fabs(v[f]), SmallestScale * largest);
    return scales;
}

// The two quantities a column adds at angular frequency w for a unit value
// of its unknown: (R, L) of the series ladder, (C, G) of the shunt network.
struct Contribution {
    double First = 0, Second = 0;
};

// A column of the fit: its kind, and its corner (angular) for a branch.
enum class Column { FirstConstant, SecondConstant, Branch };
struct Unknown {
    Column Kind = Column::Branch;
    double Corner = 0;
};

// Fits the unknowns' values to `first` and `second` by non-negative least
// squares on relative errors, each times its frequency's weight;
// `contribution(unknown, w)` says what a unit value of an unknown adds. The
// rows of a quantity that is zero everywhere are left out (UnknownsOf then
// leaves out every column that would add to it). Empty when the solve could
// not be set up.
template <class ContributionOf>
std::vector<double> FitUnknowns(const std::vector<double>& hz, const std::vector<double>& first,
                                const std::vector<double>& second,
                                const std::vector<double>& weights,
                                const std::vector<Unknown>& unknowns, ContributionOf contribution) {
    const bool useFirst = !AllZero(first), useSecond = !AllZero(second);
    const std::vector<double> firstScale = ScalesOf(first), secondScale = ScalesOf(second);
    const std::size_t n = unknowns.size();
    const std::size_t rows = hz.size() * ((useFirst ? 1 : 0) + (useSecond ? 1 : 0));
    std::vector<double> a(rows * n), b(rows);
    std::size_t row = 0;
    for (std::size_t f = 0; f < hz.size(); ++f) {
        const double w = Omega(hz[f]);
        const std::size_t firstRow = row;
        const std::size_t secondRow = useFirst ? row + 1 : row;
        for (std::size_t j = 0; j < n; ++j) {
            const Contribution c = contribution(unknowns[j], w);
            if (useFirst) a[firstRow * n + j] = c.First / firstScale[f] * weights[f];
            if (useSecond) a[secondRow * n + j] = c.Second / secondScale[f] * weights[f];
        }
        if (useFirst) b[firstRow] = first[f] / firstScale[f] * weights[f];
        if (useSecond) b[secondRow] = second[f] / secondScale[f] * weights[f];
        row += (useFirst ? 1 : 0) + (useSecond ? 1 : 0);
    }
    return SolveNonnegativeLeastSquares(a, static_cast<int>(rows), static_cast<int>(n), b).X;
}

// The columns: both constants, then one branch per corner; when either
// quantity is zero everywhere, only `lonely`, the other's constant (every
// branch would add some of the zero one).
std::vector<Unknown> UnknownsOf(const std::vector<double>& hz, bool firstIsZero, bool secondIsZero,
                                Column lonely) {
    std::vector<Unknown> unknowns;
    if (firstIsZero || secondIsZero) {
        unknowns.push_back({lonely, 0});
        return unknowns;
    }
    unknowns.push_back({Column::FirstConstant, 0});
    unknowns.push_back({Column::SecondConstant, 0});
    for (double corner : CornerGridHz(hz.front(), hz.back()))
        unknowns.push_back({Column::Branch, Omega(corner)});
    return unknowns;
}

double WorstRelative(const std::vector<double>& fitted, const std::vector<double>& given) {
    const std::vector<double> scales = ScalesOf(given);
    double worst = 0;
    for (std::size_t f = 0; f < given.size(); ++f)
        worst = std::max(worst, std::fabs(fitted[f] - given[f]) / scales[f]);
    return worst;
}

// R parallel with L at corner wk = R / L, per unit R: R x^2 / (1 + x^2) and
// (1 / wk) / (1 + x^2) with x = w / wk.
Contribution SeriesContribution(const Unknown& u, double w) {
    switch (u.Kind) {
        case Column::FirstConstant: return {1, 0};
        case Column::SecondConstant: return {0, 1};
        case Column::Branch: break;
    }
    const double x = w / u.Corner;
    const double d = 1 + x * x;
    return {x * x / d, 1 / (u.Corner * d)};
}

// R in series with C, tau = R C = 1 / wk, per unit C: C / (1 + (w tau)^2)
// and w^2 tau C / (1 + (w tau)^2). The first constant is Cinf, the second G0.
Contribution ShuntContribution(const Unknown& u, double w) {
    switch (u.Kind) {
        case Column::FirstConstant: return {1, 0};
        case Column::SecondConstant: return {0, 1};
        case Column::Branch: break;
    }
    const double tau = 1 / u.Corner;
    const double d = 1 + w * tau * w * tau;
    return {1 / d, w * w * tau / d};
}

}  // namespace

std::vector<double> CornerGridHz(double lowHz, double highHz) {
    std::vector<double> corners;
    if (!(lowHz > 0) || !(highHz > lowHz * (1 + 1e-9))) return corners;
    const double first = std::log10(lowHz) - DecadesBeyond;
    const double span = std::log10(highHz) + DecadesBeyond - first;
    const int count = static_cast<int>(std::ceil(span * CornersPerDecade - 1e-9)) + 1;
    corners.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) corners.push_back(std::pow(10.0, first + k / CornersPerDecade));
    return corners;
}

SeriesFit FitSeriesLadder(const std::vector<double>& hz, const std::vector<double>& r,
                          const std::vector<double>& l, const std::vector<double>& weights) {
    SeriesFit fit;
    if (!Ascending(hz) || r.size() != hz.size() || l.size() != hz.size() || !NoneBelowZero(r) ||
        !AllAboveZero(l) || !WeightsFit(weights, hz))
        return fit;
    const std::vector<Unknown> unknowns = UnknownsOf(hz, AllZero(r), false, Column::SecondConstant);
    const std::vector<double> x =
        FitUnknowns(hz, r, l, WeightsOr1(weights, hz), unknowns, SeriesContribution);
    if (x.size() != unknowns.size()) return fit;
    for (std::size_t j = 0; j < x.size(); ++j) {
        const Unknown& u = unknowns[j];
        if (u.Kind == Column::FirstConstant)
            fit.Ladder.R0 = x[j];
        else if (u.Kind == Column::SecondConstant)
            fit.Ladder.L0 = x[j];
        else if (x[j] > 0)
            fit.Ladder.Branches.push_back({x[j], x[j] / u.Corner});
    }
    std::vector<double> fittedR(hz.size()), fittedL(hz.size());
    for (std::size_t f = 0; f < hz.size(); ++f) {
        const std::complex<double> z = ImpedanceOf(fit.Ladder, hz[f]);
        fittedR[f] = z.real();
        fittedL[f] = z.imag() / Omega(hz[f]);
    }
    fit.WorstR = WorstRelative(fittedR, r);
    fit.WorstL = WorstRelative(fittedL, l);
    fit.Fitted = true;
    return fit;
}

ShuntFit FitShuntNetwork(const std::vector<double>& hz, const std::vector<double>& c,
                         const std::vector<double>& g, const std::vector<double>& weights) {
    ShuntFit fit;
    if (!Ascending(hz) || c.size() != hz.size() || g.size() != hz.size() || !AllAboveZero(c) ||
        !NoneBelowZero(g) || !WeightsFit(weights, hz))
        return fit;
    const std::vector<Unknown> unknowns = UnknownsOf(hz, false, AllZero(g), Column::FirstConstant);
    const std::vector<double> x =
        FitUnknowns(hz, c, g, WeightsOr1(weights, hz), unknowns, ShuntContribution);
    if (x.size() != unknowns.size()) return fit;
    for (std::size_t j = 0; j < x.size(); ++j) {
        const Unknown& u = unknowns[j];
        if (u.Kind == Column::FirstConstant)
            fit.Network.CInf = x[j];
        else if (u.Kind == Column::SecondConstant)
            fit.Network.G0 = x[j];
        else if (x[j] > 0)
            fit.Network.Branches.push_back({1 / (u.Corner * x[j]), x[j]});
    }
    std::vector<double> fittedC(hz.size()), fittedG(hz.size());
    for (std::size_t f = 0; f < hz.size(); ++f) {
        const std::complex<double> y = AdmittanceOf(fit.Network, hz[f]);
        fittedG[f] = y.real();
        fittedC[f] = y.imag() / Omega(hz[f]);
    }
    fit.WorstC = WorstRelative(fittedC, c);
    fit.WorstG = WorstRelative(fittedG, g);
    fit.Fitted = true;
    return fit;
}

std::complex<double> ImpedanceOf(const SeriesLadder& ladder, double hz) {
    const std::complex<double> jw(0, Omega(hz));
    std::complex<double> z = ladder.R0 + jw * ladder.L0;
    for (const SeriesBranch& b : ladder.Branches) z += b.R * jw * b.L / (b.R + jw * b.L);
    return z;
}

std::complex<double> AdmittanceOf(const ShuntNetwork& network, double hz) {
    const std::complex<double> jw(0, Omega(hz));
    std::complex<double> y = network.G0 + jw * network.CInf;
    for (const ShuntBranch& b : network.Branches) y += jw * b.C / (1.0 + jw * b.R * b.C);
    return y;
}

}  // namespace zelko
