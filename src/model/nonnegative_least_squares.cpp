#include "model/nonnegative_least_squares.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zelko {

namespace {

// A column whose component outside the span of the free columns is shorter than
// this (the columns having unit length) adds nothing the others cannot give:
// freeing it would only make the least-squares solve singular.
constexpr double DependentColumn = 1e-10;

// Free unknowns this small after a step back are taken as having reached zero.
constexpr double ReachedZero = 1e-300;

// A fixed unknown whose gradient is below this fraction of |b| would lower the
// residual by no more than rounding: the minimum is reached.
constexpr double NoGain = 1e-12;

class Solver {
public:
    Solver(const std::vector<double>& a, int rows, int columns, const std::vector<double>& b)
        : m_(static_cast<std::size_t>(rows)),
          n_(static_cast<std::size_t>(columns)),
          a_(m_ * n_),
          b_(b),
          scale_(n_, 0.0),
          x_(n_, 0.0),
          s_(n_, 0.0),
          w_(n_, 0.0),
          r_(m_, 0.0),
          free_(n_, false),
          excluded_(n_, false),
          q_(m_ * n_),
          rhs_(m_) {
        order_.reserve(n_);
        // Column-major copy, each column scaled to unit length.
        for (std::size_t j = 0; j < n_; ++j) {
            double sum = 0;
            for (std::size_t i = 0; i < m_; ++i) sum += a[i * n_ + j] * a[i * n_ + j];
            const double norm = std::sqrt(sum);
            if (norm > 0)
                scale_[j] = 1 / norm;
            else
                excluded_[j] = true;  // an all-zero column never moves the residual
            for (std::size_t i = 0; i < m_; ++i) a_[j * m_ + i] = a[i * n_ + j] * scale_[j];
        }
    }

    NonnegativeLeastSquaresResult Run() {
        const std::vector<bool> zeroColumns = excluded_;
        const double tolerance = NoGain * Norm(b_);
        const std::size_t maxSteps = 3 * n_ + 10;
        bool converged = false;
        for (std::size_t step = 0; step <= maxSteps; ++step) {
            Gradient();
            const std::size_t t = MostPromising(tolerance);
            if (t == n_) {
                converged = true;
                break;
            }
            Free(t);
            if (!SolveFree() || s_[t] <= 0) {
                // Rounding has made t look useful where it is not: fix it
                // again until the point moves.
                Fix(t);
                excluded_[t] = true;
                continue;
            }
            StepToFeasible();
            excluded_ = zeroColumns;
        }
        return Result(converged);
    }

private:
    static double Norm(const std::vector<double>& v) {
        double sum = 0;
        for (double e : v) sum += e * e;
        return std::sqrt(sum);
    }

    // r = b - A x and w = A^T r: w_j > 0 where raising x_j lowers |r|.
    void Gradient() {
        r_ = b_;
        for (std::size_t j = 0; j < n_; ++j) {
            if (x_[j] == 0) continue;
            for (std::size_t i = 0; i < m_; ++i) r_[i] -= a_[j * m_ + i] * x_[j];
        }
        for (std::size_t j = 0; j < n_; ++j) {
            double sum = 0;
            for (std::size_t i = 0; i < m_; ++i) sum += a_[j * m_ + i] * r_[i];
            w_[j] = sum;
        }
    }

    // The fixed unknown with the largest w above the tolerance, or n_.
    std::size_t MostPromising(double tolerance) const {
        std::size_t best = n_;
        double bestW = tolerance;
        for (std::size_t j = 0; j < n_; ++j) {
            if (free_[j] || excluded_[j] || w_[j] <= bestW) continue;
            best = j;
            bestW = w_[j];
        }
        return best;
    }

    void Free(std::size_t j) {
        free_[j] = true;
        order_.push_back(j);
    }

    void Fix(std::size_t j) {
        free_[j] = false;
        x_[j] = 0;
        order_.erase(std::find(order_.begin(), order_.end(), j));
    }

    // Lawson and Hanson's inner loop: from the feasible x toward the free
    // set's unconstrained solution s, stopping where a free unknown reaches
    // zero, fixing it, and solving again, until s itself is feasible.
    void StepToFeasible() {
        for (std::size_t inner = 0; inner <= n_; ++inner) {
            double alpha = 2;
            std::size_t blocking = n_;
            for (std::size_t j : order_) {
                if (s_[j] > 0) continue;
                const double a = x_[j] / (x_[j] - s_[j]);
                if (a < alpha) {
                    alpha = a;
                    blocking = j;
                }
            }
            if (blocking == n_) {
                for (std::size_t j : order_) x_[j] = s_[j];
                return;
            }
            for (std::size_t j : order_) x_[j] += alpha * (s_[j] - x_[j]);
            x_[blocking] = 0;
            for (std::size_t k = order_.size(); k-- > 0;) {
                const std::size_t j = order_[k];
                if (x_[j] <= ReachedZero) Fix(j);
            }
            if (!SolveFree()) return;  // cannot happen: a subset of independent columns
        }
    }

    // s = the least-squares solution over the free columns, by Householder
    // QR of those columns in the order they were freed. False when the last
    // one freed depends on the others.
    bool SolveFree() {
        const std::size_t p = order_.size();
        if (p > m_) return false;
        for (std::size_t k = 0; k < p; ++k)
            std::copy_n(a_.begin() + static_cast<std::ptrdiff_t>(order_[k] * m_), m_,
                        q_.begin() + static_cast<std::ptrdiff_t>(k * m_));
        rhs_ = b_;
        for (std::size_t k = 0; k < p; ++k) {
            double* column = &q_[k * m_];
            double sum = 0;
            for (std::size_t i = k; i < m_; ++i) sum += column[i] * column[i];
            const double norm = std::sqrt(sum);
            if (norm <= DependentColumn) return false;
            // Reflect column k onto -sign(c_k) |c| e_k; v is kept in place.
            const double alpha = column[k] > 0 ? -norm : norm;
            column[k] -= alpha;
            const double vv = sum - 2 * alpha * (column[k] + alpha) + alpha * alpha;
            for (std::size_t c = k + 1; c < p; ++c) Reflect(column, vv, &q_[c * m_], k);
            Reflect(column, vv, rhs_.data(), k);
            column[k] = alpha;  // R's diagonal; the rest of v is no longer needed
        }
        std::fill(s_.begin(), s_.end(), 0.0);
        for (std::size_t k = p; k-- > 0;) {
            double sum = rhs_[k];
            for (std::size_t c = k + 1; c < p; ++c) sum -= q_[c * m_ + k] * s_[order_[c]];
            s_[order_[k]] = sum / q_[k * m_ + k];
        }
        return true;
    }

    // y -= 2 v (v . y) / (v . v) over rows k and below.
    void Reflect(const double* v, double vv, double* y, std::size_t k) const {
        double dot = 0;
        for (std::size_t i = k; i < m_; ++i) dot += v[i] * y[i];
        const double f = 2 * dot / vv;
        for (std::size_t i = k; i < m_; ++i) y[i] -= f * v[i];
    }

    NonnegativeLeastSquaresResult Result(bool converged) {
        Gradient();
        NonnegativeLeastSquaresResult result;
        result.Residual = Norm(r_);
        result.Converged = converged;
        result.X.resize(n_);
        for (std::size_t j = 0; j < n_; ++j) result.X[j] = x_[j] * scale_[j];
        return result;
    }

    const std::size_t m_, n_;
    std::vector<double> a_;  // column-major, unit columns
    const std::vector<double> b_;
    std::vector<double> scale_;  // x_original = x_scaled * scale
    std::vector<double> x_, s_, w_, r_;
    std::vector<bool> free_, excluded_;
    std::vector<std::size_t> order_;  // the free unknowns, in the order freed
    std::vector<double> q_, rhs_;     // the QR's working copy
};

}  // namespace

NonnegativeLeastSquaresResult SolveNonnegativeLeastSquares(const std::vector<double>& a, int rows,
                                                           int columns,
                                                           const std::vector<double>& b) {
    if (rows <= 0 || columns <= 0 ||
        a.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns) ||
        b.size() != static_cast<std::size_t>(rows))
        return {};
    return Solver(a, rows, columns, b).Run();
}

}  // namespace zelko
