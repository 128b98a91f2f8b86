// The blocked solve against plain Gaussian elimination with partial pivoting,
// plus the ways it can end early: a zero pivot and a stop between panels.
#include "current/blocked_lu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace zelko {
namespace {

using Complex = std::complex<double>;
using Matrix = std::vector<Complex>;  // column-major, leading dimension = rows

constexpr double Eps = std::numeric_limits<double>::epsilon();

Complex& El(Matrix& m, int n, int row, int column) {
    return m[static_cast<std::size_t>(column) * n + row];
}
Complex El(const Matrix& m, int n, int row, int column) {
    return m[static_cast<std::size_t>(column) * n + row];
}

Matrix RandomMatrix(int rows, int columns, std::mt19937_64& rng) {
    std::uniform_real_distribution<double> part(-1.0, 1.0);
    Matrix m(static_cast<std::size_t>(rows) * columns);
    for (Complex& z : m) z = Complex(part(rng), part(rng));
    return m;
}

// Textbook elimination, one column at a time: swap the row with the largest
// |entry| of the column up, subtract multiples of it from the rows below, then
// substitute backwards. Slow and obvious on purpose.
Matrix ReferenceSolve(Matrix a, int n, Matrix b, int nrhs) {
    for (int i = 0; i < n; ++i) {
        int best = i;
        for (int r = i + 1; r < n; ++r)
            if (std::abs(El(a, n, r, i)) > std::abs(El(a, n, best, i))) best = r;
        for (int c = 0; c < n; ++c) std::swap(El(a, n, i, c), El(a, n, best, c));
        for (int c = 0; c < nrhs; ++c) std::swap(El(b, n, i, c), El(b, n, best, c));
        for (int r = i + 1; r < n; ++r) {
            const Complex f = El(a, n, r, i) / El(a, n, i, i);
            for (int c = i; c < n; ++c) El(a, n, r, c) -= f * El(a, n, i, c);
            for (int c = 0; c < nrhs; ++c) El(b, n, r, c) -= f * El(b, n, i, c);
        }
    }
    for (int c = 0; c < nrhs; ++c) {
        for (int i = n - 1; i >= 0; --i) {
            Complex sum = El(b, n, i, c);
            for (int k = i + 1; k < n; ++k) sum -= El(a, n, i, k) * El(b, n, k, c);
            El(b, n, i, c) = sum / El(a, n, i, i);
        }
    }
    return b;
}

double ColumnMax(const Matrix& m, int n, int column) {
    double top = 0.0;
    for (int r = 0; r < n; ++r) top = std::max(top, std::abs(El(m, n, r, column)));
    return top;
}

double RowSumMax(const Matrix& a, int n) {
    double top = 0.0;
    for (int r = 0; r < n; ++r) {
        double sum = 0.0;
        for (int c = 0; c < n; ++c) sum += std::abs(El(a, n, r, c));
        top = std::max(top, sum);
    }
    return top;
}

// Normwise backward error of column c of x: |A x - b| / (|A| |x| + |b|), max norms.
double BackwardError(const Matrix& a, int n, const Matrix& x, const Matrix& b, int c) {
    double residual = 0.0;
    for (int r = 0; r < n; ++r) {
        Complex sum = -El(b, n, r, c);
        for (int k = 0; k < n; ++k) sum += El(a, n, r, k) * El(x, n, k, c);
        residual = std::max(residual, std::abs(sum));
    }
    return residual / (RowSumMax(a, n) * ColumnMax(x, n, c) + ColumnMax(b, n, c));
}

struct RandomCase {
    int N;
    int Width;
    int Rhs;
};

class RandomSystemTest : public testing::TestWithParam<RandomCase> {};

// Partial pivoting keeps the normwise backward error of these systems far
// below 4 n eps (growth stays near 1 for random matrices; we see n eps / 100),
// while a missed row swap or a stale trailing block gives errors of order 1.
// Both solutions solve systems within that backward error of (A, b) exactly,
// so to first order they differ by at most cond(A) times twice the limit;
// these fixed-seed matrices have an infinity-norm cond(A) below 1e4.
TEST_P(RandomSystemTest, MatchesTextbookElimination) {
    const auto [n, width, nrhs] = GetParam();
    std::mt19937_64 rng(20240611u + n * 7 + width);
    const Matrix a = RandomMatrix(n, n, rng);
    const Matrix b = RandomMatrix(n, nrhs, rng);
    const Matrix expected = ReferenceSolve(a, n, b, nrhs);

    Matrix factors = a;
    Matrix x = b;
    const LuSummary summary = SolveDense(factors.data(), n, x.data(), nrhs, width, {});

    ASSERT_EQ(summary.Status, LuStatus::Solved);
    const int panelWidth = std::max(width, 1);  // a width below 1 is taken as 1
    EXPECT_EQ(summary.PanelsDone, (n + panelWidth - 1) / panelWidth);
    const double backwardLimit = 4.0 * n * Eps;
    const double agreementLimit = 1e4 * 2.0 * backwardLimit;
    for (int c = 0; c < nrhs; ++c) {
        EXPECT_LT(BackwardError(a, n, x, b, c), backwardLimit) << "rhs " << c;
        double difference = 0.0;
        for (int r = 0; r < n; ++r)
            difference = std::max(difference, std::abs(El(x, n, r, c) - El(expected, n, r, c)));
        EXPECT_LT(difference / ColumnMax(expected, n, c), agreementLimit) << "rhs " << c;
    }
    // LAPACK picks the pivot of largest |Re| + |Im|, which bounds every
    // multiplier's modulus by sqrt(2); without the swaps random matrices give
    // multipliers far above it.
    const double multiplierLimit = std::sqrt(2.0) * (1.0 + 4.0 * Eps);
    for (int c = 0; c < n; ++c)
        for (int r = c + 1; r < n; ++r)
            ASSERT_LE(std::abs(El(factors, n, r, c)), multiplierLimit) << r << "," << c;
}

std::string CaseName(const testing::TestParamInfo<RandomCase>& info) {
    std::string name = "n";
    name += std::to_string(info.param.N);
    name += "_width";
    name += std::to_string(info.param.Width);
    name += "_rhs";
    name += std::to_string(info.param.Rhs);
    return name;
}

// Widths 16 and 64 with n on, just past and short of panel boundaries; 7 for
// a width that divides nothing; 0 for the clamp to one column.
INSTANTIATE_TEST_SUITE_P(PanelWidths, RandomSystemTest,
                         testing::Values(RandomCase{1, 16, 1}, RandomCase{7, 16, 2},
                                         RandomCase{64, 16, 1}, RandomCase{65, 16, 3},
                                         RandomCase{200, 16, 1}, RandomCase{1, 64, 1},
                                         RandomCase{7, 64, 1}, RandomCase{64, 64, 2},
                                         RandomCase{65, 64, 1}, RandomCase{200, 64, 4},
                                         RandomCase{200, 7, 1}, RandomCase{5, 0, 1}),
                         CaseName);

// Systems that elimination without row exchanges gets wrong: a zero on every
// diagonal position, with each column's only nonzero in a row of a later panel,
// and a tiny pivot that would swamp the other row in rounding.
TEST(BlockedLuPivoting, ZeroAndTinyDiagonals) {
    {
        const int n = 8;
        Matrix a(n * n);
        Matrix b(n);
        for (int i = 0; i < n; ++i) {
            El(a, n, n - 1 - i, i) = Complex(i + 1, -1.0);
            b[i] = Complex(3.0 * i, 1.0);
        }
        Matrix x = b;
        ASSERT_EQ(SolveDense(a.data(), n, x.data(), 1, 3, {}).Status, LuStatus::Solved);
        for (int i = 0; i < n; ++i) {
            const Complex exact = b[n - 1 - i] / Complex(i + 1, -1.0);
            EXPECT_NEAR(std::abs(x[i] - exact), 0.0, 4 * Eps * std::abs(exact)) << i;
        }
    }
    {
        // [1e-20 1; 1 1] x = [1; 2] has x = (1 + 1e-20, 1 - 1e-20) to double
        // precision; without the swap x[0] comes out 0.
        Matrix a = {Complex(1e-20), Complex(1.0), Complex(1.0), Complex(1.0)};
        Matrix x = {Complex(1.0), Complex(2.0)};
        ASSERT_EQ(SolveDense(a.data(), 2, x.data(), 1, 1, {}).Status, LuStatus::Solved);
        EXPECT_NEAR(x[0].real(), 1.0, 2 * Eps);
        EXPECT_NEAR(x[1].real(), 1.0, 2 * Eps);
    }
}

// A zero column stays exactly zero through every update, and a zero row is
// never chosen as pivot until nothing else is left, so both give an exactly
// zero pivot at a known column whatever the rounding elsewhere.
struct SingularCase {
    int ZeroColumn;  // -1: none
    int ZeroRow;     // -1: none
    int ExpectedColumn;
    int ExpectedPanels;
};

TEST(BlockedLuSingular, ReportsZeroPivotColumnAndLeavesRightSideAlone) {
    const int n = 10;
    const int width = 4;
    const SingularCase cases[] = {
        {6, -1, 6, 1}, {0, -1, 0, 0}, {8, -1, 8, 2}, {-1, 3, 9, 2}, {2, 5, 2, 0}};
    for (const SingularCase& test : cases) {
        std::mt19937_64 rng(99);
        Matrix a = RandomMatrix(n, n, rng);
        for (int r = 0; test.ZeroColumn >= 0 && r < n; ++r) El(a, n, r, test.ZeroColumn) = 0.0;
        for (int c = 0; test.ZeroRow >= 0 && c < n; ++c) El(a, n, test.ZeroRow, c) = 0.0;
        const Matrix b = RandomMatrix(n, 1, rng);
        Matrix x = b;
        int calls = 0;
        const LuSummary summary = SolveDense(a.data(), n, x.data(), 1, width, [&](const auto&) {
            ++calls;
            return true;
        });
        SCOPED_TRACE(test.ExpectedColumn);
        EXPECT_EQ(summary.Status, LuStatus::Singular);
        EXPECT_EQ(summary.ZeroPivotColumn, test.ExpectedColumn);
        EXPECT_EQ(summary.PanelsDone, test.ExpectedPanels);
        EXPECT_EQ(calls, test.ExpectedPanels);
        EXPECT_EQ(x, b);
        for (const Complex& z : a) ASSERT_TRUE(std::isfinite(z.real()) && std::isfinite(z.imag()));
    }
}

// zgetrf's answer for one panel: an illegal argument (info < 0) must end the
// solve as our own fault, never be taken for a factorised panel.
TEST(BlockedLuPanelOutcome, InfoDecidesBetweenGoingOnSingularAndIllegal) {
    const LuSummary fine = PanelOutcome(0, 8, 2);
    EXPECT_EQ(fine.Status, LuStatus::Solved);
    const LuSummary singular = PanelOutcome(3, 8, 2);
    EXPECT_EQ(singular.Status, LuStatus::Singular);
    EXPECT_EQ(singular.ZeroPivotColumn, 10);
    EXPECT_EQ(singular.PanelsDone, 2);
    const LuSummary illegal = PanelOutcome(-4, 8, 2);
    EXPECT_EQ(illegal.Status, LuStatus::IllegalArgument);
    EXPECT_EQ(illegal.LapackInfo, -4);
    EXPECT_EQ(illegal.PanelsDone, 2);
}

class BlockedLuHookTest : public testing::Test {
protected:
    static constexpr int N = 200;
    static constexpr int Width = 16;  // 12 full panels and one of 8 columns
    void SetUp() override {
        std::mt19937_64 rng(7);
        A = RandomMatrix(N, N, rng);
        B = RandomMatrix(N, 1, rng);
        X = B;
    }
    Matrix A, B, X;
    std::vector<LuProgress> Seen;
};

// The share must follow the work, which is front-loaded: eliminating column i
// costs about (n - i)^2, so the share after j columns is compared with that sum
// counted column by column (the two differ by O(1/n)).
TEST_F(BlockedLuHookTest, CalledOncePerPanelWithShareOfWork) {
    const LuSummary summary = SolveDense(A.data(), N, X.data(), 1, Width, [&](const auto& p) {
        Seen.push_back(p);
        return true;
    });
    ASSERT_EQ(summary.Status, LuStatus::Solved);
    ASSERT_EQ(Seen.size(), 13u);
    double total = 0.0;
    for (int i = 0; i < N; ++i) total += double(N - i) * (N - i);
    for (std::size_t p = 0; p < Seen.size(); ++p) {
        EXPECT_EQ(Seen[p].PanelsDone, int(p) + 1);
        EXPECT_EQ(Seen[p].PanelCount, 13);
        if (p > 0) {
            EXPECT_GT(Seen[p].ShareDone, Seen[p - 1].ShareDone);
        }
        const int columns = std::min(N, int(p + 1) * Width);
        double done = 0.0;
        for (int i = 0; i < columns; ++i) done += double(N - i) * (N - i);
        EXPECT_NEAR(Seen[p].ShareDone, done / total, 0.02) << p;
    }
    EXPECT_EQ(Seen.back().ShareDone, 1.0);
    EXPECT_GT(Seen.front().ShareDone, 0.2);  // the first 8% of columns: about 22% of the work
}

TEST_F(BlockedLuHookTest, FalseStopsAfterThatPanel) {
    const LuSummary summary = SolveDense(A.data(), N, X.data(), 1, Width, [&](const auto& p) {
        Seen.push_back(p);
        return false;
    });
    EXPECT_EQ(summary.Status, LuStatus::Stopped);
    EXPECT_EQ(summary.PanelsDone, 1);
    EXPECT_EQ(Seen.size(), 1u);
    EXPECT_EQ(X, B);
}

TEST(BlockedLuMemory, CountsMatrixRightSidesAndPivots) {
    EXPECT_EQ(DenseSolveBytes(0, 1), 0u);
    EXPECT_EQ(DenseSolveBytes(1000, 1), 1000u * 1001u * 16u + 1000u * sizeof(int));
    // Beyond 2^31 elements the count must not wrap.
    EXPECT_EQ(DenseSolveBytes(50000, 2), 50000ull * 50002ull * 16ull + 50000ull * sizeof(int));
}

}  // namespace
}  // namespace zelko
