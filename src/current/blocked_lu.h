#pragma once
// Dense complex solve of the current system: a right-looking blocked LU with
// partial pivoting on BLAS/LAPACK, factorised one panel of columns at a time so
// that the caller can report progress, pump window messages and stop between
// panels.
#include <complex>
#include <cstddef>
#include <functional>

namespace zelko {

// Wide enough that nearly all the work is in one zgemm per panel (on our
// machines 128 to 256 columns are within a few per cent of each other at
// N = 2000 and 4000; narrower panels lose up to a fifth to the slower panel
// factorisation), narrow enough that a progress report still comes at least
// every 1/32 of the columns for systems of 4000 unknowns and more.
constexpr int DefaultPanelWidth = 128;

struct LuProgress {
    int PanelsDone;
    int PanelCount;
    // Fraction of the factorisation's floating-point work done, 0..1; the
    // remaining work shrinks with the cube of the columns left.
    double ShareDone;
};

enum class LuStatus { Solved, Stopped, Singular };

struct [[nodiscard]] LuSummary {
    LuStatus Status;
    int PanelsDone;
    // 0-based column whose pivot came out exactly zero (Singular only).
    int ZeroPivotColumn = -1;
};

// Solves A X = B. `a` is n x n, column-major with leading dimension n, and is
// overwritten by the factors (unit lower L below the diagonal, U on and above
// it, rows permuted); `b` is n x nrhs, column-major with leading dimension n,
// and is overwritten by X when the result is Solved (left untouched otherwise).
// After every panel `betweenPanels` (may be empty) is called; returning false
// ends the solve at once with Stopped. An exactly zero pivot ends it with
// Singular and the column, before any division by it. A panelWidth below 1 is
// taken as 1. n = 0 is Solved with no panel.
LuSummary SolveDense(std::complex<double>* a, int n, std::complex<double>* b, int nrhs,
                     int panelWidth, const std::function<bool(const LuProgress&)>& betweenPanels);

// Number of threads the BLAS kernels use from now on (at least 1).
void SetBlasThreads(int n);

// Bytes the caller must find before a solve of n unknowns with nrhs right-hand
// sides: the matrix, the right-hand sides and the pivot list SolveDense keeps.
std::size_t DenseSolveBytes(int n, int nrhs);

}  // namespace zelko
