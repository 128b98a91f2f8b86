#include "current/blocked_lu.h"

#include <algorithm>
#include <vector>

#include "core/usable_cpus.h"

// LAPACKE's complex types are ours, so the arrays pass without casts.
#define lapack_complex_float std::complex<float>
#define lapack_complex_double std::complex<double>
#include <cblas.h>
#include <lapacke.h>

namespace zelko {
namespace {

using Complex = std::complex<double>;

const Complex One(1.0, 0.0);
const Complex MinusOne(-1.0, 0.0);

// Address of element (row, column) of a column-major array with leading
// dimension ld; in size_t so that systems beyond 46340 unknowns index safely.
Complex* At(Complex* m, int ld, int row, int column) {
    return m + static_cast<std::size_t>(column) * static_cast<std::size_t>(ld) +
           static_cast<std::size_t>(row);
}

// Share of the LU work done once the first `columns` of n are eliminated.
// Eliminating column i updates an (n - i) x (n - i) trailing block, so the
// work left after column j is proportional to (n - j)^3 out of n^3. Exactly 1
// at the last column.
double ShareAfter(int columns, int n) {
    const double left = 1.0 - static_cast<double>(columns) / static_cast<double>(n);
    return 1.0 - left * left * left;
}

// One step of the right-looking factorisation on the panel of columns
// k .. k + width - 1. Factorises the tall block A[k:n, k:k+width] in place
// (zgetrf), turns its pivot rows into rows of the whole matrix, swaps the same
// rows in the columns left and right of the panel, then solves the U block row
// right of the panel, U12 = L11^-1 A12 (ztrsm), and updates the trailing
// matrix A22 -= L21 U12 (zgemm, where almost all the flops go).
// Returns zgetrf's info: > 0 is the 1-based panel column of a zero pivot,
// < 0 an argument LAPACK refused.
lapack_int FactorPanel(Complex* a, int n, int k, int width, lapack_int* pivots) {
    const int rows = n - k;
    const lapack_int info =
        LAPACKE_zgetrf_work(LAPACK_COL_MAJOR, rows, width, At(a, n, k, k), n, pivots + k);
    if (info != 0) return info;
    for (int i = k; i < k + width; ++i) pivots[i] += k;

    // The _work variants skip LAPACKE's scan of the whole matrix for NaN,
    // which would cost a pass over n x n elements per panel.
    if (k > 0) LAPACKE_zlaswp_work(LAPACK_COL_MAJOR, k, a, n, k + 1, k + width, pivots, 1);
    const int right = n - k - width;
    if (right == 0) return 0;
    LAPACKE_zlaswp_work(LAPACK_COL_MAJOR, right, At(a, n, 0, k + width), n, k + 1, k + width,
                        pivots, 1);
    cblas_ztrsm(CblasColMajor, CblasLeft, CblasLower, CblasNoTrans, CblasUnit, width, right, &One,
                At(a, n, k, k), n, At(a, n, k, k + width), n);
    cblas_zgemm(CblasColMajor, CblasNoTrans, CblasNoTrans, right, right, width, &MinusOne,
                At(a, n, k + width, k), n, At(a, n, k, k + width), n, &One,
                At(a, n, k + width, k + width), n);
    return 0;
}

// X = U^-1 L^-1 P B once all panels are factorised.
void SolveFactored(Complex* a, int n, const lapack_int* pivots, Complex* b, int nrhs) {
    LAPACKE_zlaswp_work(LAPACK_COL_MAJOR, nrhs, b, n, 1, n, pivots, 1);
    cblas_ztrsm(CblasColMajor, CblasLeft, CblasLower, CblasNoTrans, CblasUnit, n, nrhs, &One, a, n,
                b, n);
    cblas_ztrsm(CblasColMajor, CblasLeft, CblasUpper, CblasNoTrans, CblasNonUnit, n, nrhs, &One, a,
                n, b, n);
}

}  // namespace

LuSummary SolveDense(Complex* a, int n, Complex* b, int nrhs, int panelWidth,
                     const std::function<bool(const LuProgress&)>& betweenPanels) {
    if (n <= 0) return {LuStatus::Solved, 0};
    const int width = std::clamp(panelWidth, 1, n);
    const int panelCount = (n + width - 1) / width;
    std::vector<lapack_int> pivots(static_cast<std::size_t>(n));

    for (int panel = 0; panel < panelCount; ++panel) {
        const int k = panel * width;
        const int columns = std::min(width, n - k);
        const lapack_int info = FactorPanel(a, n, k, columns, pivots.data());
        if (info != 0) return PanelOutcome(static_cast<int>(info), k, panel);
        const LuProgress progress{panel + 1, panelCount, ShareAfter(k + columns, n)};
        if (betweenPanels && !betweenPanels(progress)) return {LuStatus::Stopped, panel + 1};
    }
    if (nrhs > 0) SolveFactored(a, n, pivots.data(), b, nrhs);
    return {LuStatus::Solved, panelCount};
}

LuSummary PanelOutcome(int info, int k, int panelsDone) {
    if (info > 0) return {LuStatus::Singular, panelsDone, k + info - 1};
    if (info < 0) return {LuStatus::IllegalArgument, panelsDone, -1, info};
    return {LuStatus::Solved, panelsDone};
}

void SetBlasThreads(int n) {
    // BLAS threads spin while they wait for work: more of them than there
    // are processors to run them take turns and slow the solve down.
    openblas_set_num_threads(std::clamp(n, 1, UsableProcessorCount()));
}

std::size_t DenseSolveBytes(int n, int nrhs) {
    const std::size_t rows = static_cast<std::size_t>(std::max(n, 0));
    const std::size_t columns = rows + static_cast<std::size_t>(std::max(nrhs, 0));
    return rows * columns * sizeof(Complex) + rows * sizeof(lapack_int);
}

}  // namespace zelko
