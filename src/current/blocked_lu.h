#pragma once
// Dense complex solve of the current system: a right-looking blocked LU with
// partial pivoting on BLAS/LAPACK, factorised one panel of columns at a time so
// that the caller can report progress, pump window messages and stop between
// panels.
#include <complex>
#include <cstddef>
#include <functional>

namespace zelko {

// Measured on N = 2000 and 4000 with one and two threads: from 128 columns on,
// nearly all the work is one large zgemm per panel and the solve runs level
// with a single zgesv call (within 1 to 3 per cent); 64 columns lose about 4 per
// cent and 32 about 10 to the tall panel factorisations and the extra passes
// over the trailing matrix. Wider panels gain nothing measurable and make the
// stops between panels sparser (N / 128 panels; the first, the longest,
// carries about 9 per cent of the work at N = 4000).
constexpr int DefaultPanelWidth = 128;

struct LuProgress {
    int PanelsDone;
    int PanelCount;
    // Fraction of the factorisation's floating-point work done, 0..1; the
    // remaining work shrinks with the cube of the columns left.
    double ShareDone;
};

// IllegalArgument: LAPACK refused one of our arguments. That is a fault of
// ours, never of the user's map, and the solve must end there.
enum class LuStatus { Solved, Stopped, Singular, IllegalArgument };

struct [[nodiscard]] LuSummary {
    LuStatus Status;
    int PanelsDone;
    // 0-based column whose pivot came out exactly zero (Singular only).
    int ZeroPivotColumn = -1;
    // LAPACK's info: minus the position of the refused argument
    // (IllegalArgument only).
    int LapackInfo = 0;
};

// What zgetrf's `info` for the panel starting at column k means for the
// solve: 0 go on (Solved), > 0 a zero pivot at panel column info (Singular,
// with its 0-based column of the whole matrix), < 0 an illegal argument.
LuSummary PanelOutcome(int info, int k, int panelsDone);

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

// Number of threads the BLAS kernels use from now on: at least 1, at most
// the processors this process may use.
void SetBlasThreads(int n);

// Bytes the caller must find before a solve of n unknowns with nrhs right-hand
// sides: the matrix, the right-hand sides and the pivot list SolveDense keeps.
std::size_t DenseSolveBytes(int n, int nrhs);

}  // namespace zelko
