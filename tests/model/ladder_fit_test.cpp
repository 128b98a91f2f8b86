// Non-negative least squares, and the passive networks fitted with it to a
// line's R(f), L(f), C(f) and G(f).
#include "model/ladder_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

#include "model/nonnegative_least_squares.h"

namespace zelko {
namespace {

using Complex = std::complex<double>;

// ---- Non-negative least squares ----

struct Problem {
    const char* Name;
    int Rows, Columns;
    std::vector<double> A, B;
};

// A deterministic matrix of entries in [-1, 1), and a right-hand side that
// makes some unknowns of the unconstrained answer negative.
Problem Scrambled(int rows, int columns) {
    Problem p{"scrambled", rows, columns, {}, {}};
    std::uint32_t state = 12345;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / (1 << 23) - 1;
    };
    for (int i = 0; i < rows * columns; ++i) p.A.push_back(next());
    for (int i = 0; i < rows; ++i) p.B.push_back(next());
    return p;
}

// Optimality of x for min |Ax - b| over x >= 0 (the Karush-Kuhn-Tucker
// conditions): with w = A^T (b - Ax), w_j = 0 where x_j > 0 and w_j <= 0
// where x_j = 0. Nothing else satisfies them, so they certify the answer
// without knowing it.
void ExpectOptimal(const Problem& p, const std::vector<double>& x) {
    ASSERT_EQ(x.size(), static_cast<std::size_t>(p.Columns));
    std::vector<double> r = p.B;
    for (int i = 0; i < p.Rows; ++i)
        for (int j = 0; j < p.Columns; ++j) r[i] -= p.A[i * p.Columns + j] * x[j];
    for (int j = 0; j < p.Columns; ++j) {
        double w = 0;
        for (int i = 0; i < p.Rows; ++i) w += p.A[i * p.Columns + j] * r[i];
        EXPECT_GE(x[j], 0) << j;
        if (x[j] > 0)
            EXPECT_NEAR(w, 0, 1e-10) << j;
        else
            EXPECT_LE(w, 1e-10) << j;
    }
}

TEST(NonnegativeLeastSquares, FindsTheConstrainedMinimum) {
    // Three equations x1 = 2, x2 = -1, x1 + x2 = 1: unconstrained (2, -1);
    // with x2 held at 0 the best x1 is 1.5, leaving a residual of sqrt 1.5.
    const Problem small{"small", 3, 2, {1, 0, 0, 1, 1, 1}, {2, -1, 1}};
    const NonnegativeLeastSquaresResult r =
        SolveNonnegativeLeastSquares(small.A, small.Rows, small.Columns, small.B);
    ASSERT_TRUE(r.Converged);
    EXPECT_NEAR(r.X[0], 1.5, 1e-14);
    EXPECT_EQ(r.X[1], 0);
    EXPECT_NEAR(r.Residual, std::sqrt(1.5), 1e-14);

    for (const Problem& p : {small, Scrambled(12, 8), Scrambled(6, 10)}) {
        SCOPED_TRACE(p.Name);
        const NonnegativeLeastSquaresResult s =
            SolveNonnegativeLeastSquares(p.A, p.Rows, p.Columns, p.B);
        EXPECT_TRUE(s.Converged);
        ExpectOptimal(p, s.X);
        EXPECT_TRUE(std::count(s.X.begin(), s.X.end(), 0.0) > 0);  // a bound is reached
    }
}

TEST(NonnegativeLeastSquares, RecoversANonnegativeAnswerOfAnyScale) {
    // Columns a million times apart in size, as ohms beside henries, and an
    // answer with one unknown at zero.
    const std::vector<double> x{2, 0, 3e-7, 1};
    Problem p{"exact", 5, 4, {}, {}};
    for (int i = 0; i < p.Rows; ++i) {
        double b = 0;
        for (int j = 0; j < p.Columns; ++j) {
            const double a = (j == 2 ? 1e6 : 1.0) / (1 + i + 2 * j) + (i == j ? 1 : 0);
            p.A.push_back(a);
            b += a * x[j];
        }
        p.B.push_back(b);
    }
    const NonnegativeLeastSquaresResult r =
        SolveNonnegativeLeastSquares(p.A, p.Rows, p.Columns, p.B);
    ASSERT_TRUE(r.Converged);
    for (int j = 0; j < p.Columns; ++j) EXPECT_NEAR(r.X[j], x[j], 1e-12 * x[j]) << j;
    EXPECT_LT(r.Residual, 1e-12);
}

TEST(NonnegativeLeastSquares, SizesThatDoNotAgreeGiveNoAnswer) {
    EXPECT_TRUE(SolveNonnegativeLeastSquares({1, 2, 3}, 2, 2, {1, 1}).X.empty());
    EXPECT_TRUE(SolveNonnegativeLeastSquares({1, 2, 3, 4}, 2, 2, {1}).X.empty());
}

// ---- The series ladder ----

std::vector<double> Band(double lowHz, double highHz, int perDecade) {
    std::vector<double> hz;
    const int n = static_cast<int>(std::round(std::log10(highHz / lowHz) * perDecade));
    for (int k = 0; k <= n; ++k)
        hz.push_back(lowHz * std::pow(10.0, static_cast<double>(k) / perDecade));
    return hz;
}

double Omega(double hz) {
    return 2 * std::numbers::pi * hz;
}

// A conductor's impedance as a function of frequency.
using ImpedanceLaw = Complex (*)(double hz);

// Worst relative errors of the ladder's R and L against the law at `hz`.
struct Errors {
    double R = 0, L = 0;
};
Errors LadderErrors(const SeriesLadder& ladder, ImpedanceLaw law, const std::vector<double>& hz) {
    Errors e;
    for (double f : hz) {
        const Complex fitted = ImpedanceOf(ladder, f), given = law(f);
        e.R = std::max(e.R, std::fabs(fitted.real() / given.real() - 1));
        e.L = std::max(e.L, std::fabs(fitted.imag() / given.imag() - 1));
    }
    return e;
}

SeriesFit FitLaw(ImpedanceLaw law, const std::vector<double>& hz) {
    std::vector<double> r, l;
    for (double f : hz) {
        r.push_back(law(f).real());
        l.push_back(law(f).imag() / Omega(f));
    }
    return FitSeriesLadder(hz, r, l);
}

// R0 + jwL0 and three R || L branches, in the ladder's own form.
Complex BranchSum(double hz, const double corners[3]) {
    const Complex jw(0, Omega(hz));
    Complex z = 0.05 + jw * 2.5e-7;
    const double r[3] = {0.2, 0.7, 3.0};
    for (int k = 0; k < 3; ++k) {
        const double l = r[k] / Omega(corners[k]);
        z += r[k] * jw * l / (r[k] + jw * l);
    }
    return z;
}

// Corners where the fit has its own (the 3rd, 6th and 10th of the grid of
// 1 MHz to 1 GHz), and corners halfway between grid corners.
Complex BranchesOnTheGrid(double hz) {
    const std::vector<double> grid = CornerGridHz(1e6, 1e9);
    const double corners[3] = {grid[2], grid[5], grid[9]};
    return BranchSum(hz, corners);
}
Complex BranchesOffTheGrid(double hz) {
    const std::vector<double> grid = CornerGridHz(1e6, 1e9);
    const double corners[3] = {std::sqrt(grid[2] * grid[3]), std::sqrt(grid[5] * grid[6]),
                               std::sqrt(grid[9] * grid[10])};
    return BranchSum(hz, corners);
}

// A wire's internal impedance Rdc sqrt(1 + j f / fc) (DC resistance, then R
// and wL both rising as sqrt f) with external inductance: the skin effect
// with its corner below, inside and above the band of 1 MHz to 1 GHz.
template <int CornerHz>
Complex SkinEffect(double hz) {
    return 0.1 * std::sqrt(Complex(1, hz / CornerHz)) + Complex(0, Omega(hz) * 3e-7);
}

TEST(LadderFit, ALadderOfItsOwnFormIsMetExactly) {
    const std::vector<double> hz = Band(1e6, 1e9, 4);
    const SeriesFit fit = FitLaw(BranchesOnTheGrid, hz);
    ASSERT_TRUE(fit.Fitted);
    // Exact but for rounding (it reaches 1e-15): the answer is a feasible
    // point with no residual, which the active set finds.
    EXPECT_LT(fit.WorstR, 1e-12);
    EXPECT_LT(fit.WorstL, 1e-12);
    const Errors between = LadderErrors(fit.Ladder, BranchesOnTheGrid, Band(1e6, 1e9, 40));
    EXPECT_LT(between.R, 1e-12);
    EXPECT_LT(between.L, 1e-12);
}

TEST(LadderFit, SkinEffectCurvesAreMetWithinAFractionOfAPercent) {
    struct Case {
        const char* Name;
        ImpedanceLaw Law;
        double Worst;  // at the table's frequencies and between them
    };
    // Three corners to a decade cannot place one sharp corner between two of
    // their own: the two neighbours stand in for it, to a few percent of R
    // where it is small; the skin effect, spread over decades, is smooth.
    for (const Case& c : {Case{"branches off the grid", BranchesOffTheGrid, 3e-2},
                          Case{"corner below the band", SkinEffect<10000>, 2e-3},
                          Case{"corner inside the band", SkinEffect<10000000>, 2e-3},
                          Case{"corner above the band", SkinEffect<300000000>, 2e-3}}) {
        SCOPED_TRACE(c.Name);
        const std::vector<double> hz = Band(1e6, 1e9, 4);
        const SeriesFit fit = FitLaw(c.Law, hz);
        ASSERT_TRUE(fit.Fitted);
        EXPECT_LT(fit.WorstR, c.Worst);
        EXPECT_LT(fit.WorstL, c.Worst);
        // The fitted curve does not wander between the table's frequencies.
        const Errors between = LadderErrors(fit.Ladder, c.Law, Band(1e6, 1e9, 40));
        EXPECT_LT(between.R, c.Worst);
        EXPECT_LT(between.L, c.Worst);
        // The errors it states are the ones it has.
        const Errors at = LadderErrors(fit.Ladder, c.Law, hz);
        EXPECT_NEAR(fit.WorstR, at.R, 1e-12);
        EXPECT_NEAR(fit.WorstL, at.L, 1e-12);
    }
}

TEST(LadderFit, OneFrequencyGivesConstants) {
    const SeriesFit series = FitSeriesLadder({1e8}, {2.5}, {3e-7});
    ASSERT_TRUE(series.Fitted);
    EXPECT_TRUE(series.Ladder.Branches.empty());
    EXPECT_NEAR(series.Ladder.R0, 2.5, 1e-14);
    EXPECT_NEAR(series.Ladder.L0, 3e-7, 1e-20);
    const ShuntFit shunt = FitShuntNetwork({1e8}, {1.2e-10}, {1.5e-3});
    ASSERT_TRUE(shunt.Fitted);
    EXPECT_TRUE(shunt.Network.Branches.empty());
    EXPECT_NEAR(shunt.Network.CInf, 1.2e-10, 1e-23);
    EXPECT_NEAR(shunt.Network.G0, 1.5e-3, 1e-16);
}

// ---- The shunt network ----

TEST(LadderFit, ADielectricOfRelaxationsIsMetExactly) {
    // G0, Cinf and two relaxations with time constants of the grid: the
    // network's own form.
    const std::vector<double> hz = Band(1e6, 1e9, 4);
    const std::vector<double> grid = CornerGridHz(1e6, 1e9);
    std::vector<double> c, g;
    for (double f : hz) {
        const Complex jw(0, Omega(f));
        Complex y = 1e-6 + jw * 1e-10;
        for (int k : {3, 8}) {
            const double ck = 4e-12 * k, tau = 1 / Omega(grid[k]);
            y += jw * ck / (1.0 + jw * tau);
        }
        g.push_back(y.real());
        c.push_back(y.imag() / Omega(f));
    }
    const ShuntFit fit = FitShuntNetwork(hz, c, g);
    ASSERT_TRUE(fit.Fitted);
    EXPECT_LT(fit.WorstC, 1e-12);
    EXPECT_LT(fit.WorstG, 1e-12);
}

TEST(LadderFit, ALosslessDielectricIsALoneCapacitance) {
    const std::vector<double> hz = Band(1e6, 1e9, 4);
    const ShuntFit fit = FitShuntNetwork(hz, std::vector<double>(hz.size(), 1.2e-10),
                                         std::vector<double>(hz.size(), 0.0));
    ASSERT_TRUE(fit.Fitted);
    EXPECT_TRUE(fit.Network.Branches.empty());
    EXPECT_EQ(fit.Network.G0, 0);
    EXPECT_NEAR(fit.Network.CInf, 1.2e-10, 1e-22);
    EXPECT_EQ(fit.WorstG, 0);
}

TEST(LadderFit, WeightsChooseWhereAnUnreachableTableIsMetBest) {
    // A loss tangent constant over three decades with C constant too: no
    // causal dielectric does that (a constant loss needs C to fall by about
    // (2 / pi) tan d per e-fold of frequency), so the fit must miss. Weights
    // rising with frequency keep C close at the top of the band.
    const std::vector<double> hz = Band(1e6, 1e9, 4);
    std::vector<double> c, g, weights;
    for (double f : hz) {
        c.push_back(1.2e-10);
        g.push_back(Omega(f) * 1.2e-10 * 0.02);
        weights.push_back(f / hz.back());
    }
    const ShuntFit plain = FitShuntNetwork(hz, c, g), weighted = FitShuntNetwork(hz, c, g, weights);
    ASSERT_TRUE(plain.Fitted && weighted.Fitted);
    auto topError = [&](const ShuntNetwork& n) {
        return std::fabs(AdmittanceOf(n, hz.back()).imag() / Omega(hz.back()) / c.back() - 1);
    };
    // Unweighted, the misfit is spread: percents of C at each end.
    EXPECT_GT(plain.WorstC, 0.01);
    EXPECT_GT(topError(plain.Network), 0.01);
    EXPECT_LT(topError(weighted.Network), 0.005);
    EXPECT_LT(weighted.WorstG, 0.05);
}

TEST(LadderFit, UnusableTablesAreRefused) {
    const std::vector<double> hz{1e6, 1e7, 1e8}, ones(3, 1.0), zeros(3, 0.0);
    EXPECT_FALSE(FitSeriesLadder({1e7, 1e6, 1e8}, ones, ones).Fitted);  // not ascending
    EXPECT_FALSE(FitSeriesLadder(hz, {1, 1}, ones).Fitted);             // sizes
    EXPECT_FALSE(FitSeriesLadder(hz, {1, -1, 1}, ones).Fitted);         // R below zero
    EXPECT_FALSE(FitSeriesLadder(hz, ones, {1, 0, 1}).Fitted);          // L not above zero
    EXPECT_FALSE(FitSeriesLadder(hz, ones, ones, {1, 1}).Fitted);       // weights' size
    EXPECT_FALSE(FitShuntNetwork(hz, zeros, ones).Fitted);              // C not above zero
    EXPECT_FALSE(FitShuntNetwork(hz, ones, {0, -1, 0}).Fitted);         // G below zero
    EXPECT_FALSE(FitShuntNetwork(hz, ones, zeros, {1, 0, 1}).Fitted);   // a zero weight
}

}  // namespace
}  // namespace zelko
