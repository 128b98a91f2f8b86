/*
 * Sums the field of the surface charges at each coarse point (CoarseSpacing apart) by FFT
 * convolution, when that fits in memory and pays. Charges fall into S x S classes by position
 * modulo S. Within a class they lie on a lattice of the points' spacing, so their field is one
 * convolution, added into ex and ey through reused buffers. A final pass applies the single-link
 * edge weights that the transforms leave out.
 */
#include "estatic/coarse_field_sum.h"

#include <cmath>

#include "estatic/fft2d.h"
#include "estatic/field_at.h"
#include "estatic/prediction_state.h"

namespace zelko {

namespace {

constexpr int S = CoarseSpacing;

// Grid sizes of one class's convolution: charges at lattice a < A, points at
// i < coarseW, so differences run from -(A - 1) to coarseW - 1.
struct Lattice {
    int ChargesW, ChargesH;  // A, B
    int Nx, Ny;              // transform sizes, powers of two
};

// The field of a unit charge at lattice difference (m, n) for charges of
// class (rx, ry): the point lies (S m - rx, S n - ry) from the charge.
Complex UnitField(int m, int n, int rx, int ry) {
    const double dx = S * m - rx, dy = S * n - ry;
    const double r2 = dx * dx + dy * dy;
    // A point on the charge gets no field, as in the direct sum.
    if (r2 == 0) return {};
    return {dx / r2, dy / r2};
}

// One class's convolution, added into ex and ey.
void AddClass(WorkerPool& pool, const SurfaceList& list, const Lattice& l, int coarseW, int coarseH,
              int rx, int ry, std::vector<Complex>& charges, std::vector<Complex>& kernel,
              std::vector<double>& ex, std::vector<double>& ey) {
    const std::size_t nx = static_cast<std::size_t>(l.Nx);
    std::fill(charges.begin(), charges.end(), Complex{});
    bool any = false;
    for (const SurfaceRecord& s : list.Surfaces) {
        if (s.conX % S != rx || s.conY % S != ry) continue;
        charges[static_cast<std::size_t>(s.conX / S) + static_cast<std::size_t>(s.conY / S) * nx] +=
            s.sCharge;
        any = true;
    }
    if (!any) return;
    std::fill(kernel.begin(), kernel.end(), Complex{});
    for (int n = -(l.ChargesH - 1); n < coarseH; ++n)
        for (int m = -(l.ChargesW - 1); m < coarseW; ++m) {
            // Negative differences wrap to the top: with coarseW 5 and A 3, m runs from -2 to 4,
            // Nx is 8, and -2 and -1 land at 6 and 7, clear of 0..4, so the circular product
            // matches the linear one.
            const std::size_t x = static_cast<std::size_t>(m < 0 ? m + l.Nx : m);
            const std::size_t y = static_cast<std::size_t>(n < 0 ? n + l.Ny : n);
            kernel[x + y * nx] = UnitField(m, n, rx, ry);
        }
    Fft2d(pool, charges, l.Nx, l.Ny, -1);
    Fft2d(pool, kernel, l.Nx, l.Ny, -1);
    for (std::size_t k = 0; k < charges.size(); ++k) {
        const Complex a = charges[k], b = kernel[k];
        charges[k] = {a.real() * b.real() - a.imag() * b.imag(),
                      a.real() * b.imag() + a.imag() * b.real()};
    }
    Fft2d(pool, charges, l.Nx, l.Ny, +1);
    const double scale = 1.0 / (static_cast<double>(l.Nx) * static_cast<double>(l.Ny));
    for (int j = 0; j < coarseH; ++j)
        for (int i = 0; i < coarseW; ++i) {
            // Real charges times a kernel carrying Ex as the real part and Ey as the imaginary
            // part give both components from one convolution.
            const Complex e =
                charges[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * nx];
            const std::size_t k =
                static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * coarseW;
            ex[k] += e.real() * scale;
            ey[k] += e.imag() * scale;
        }
}

// The direct sum weighs a single-link surface's field at the nearest two
// distances; the transforms took it at full weight.
void AddNearEdgeWeights(const SurfaceList& list, int coarseW, int coarseH, std::vector<double>& ex,
                        std::vector<double>& ey) {
    constexpr double NearSquared = 1.9 * 1.9, EdgeSquared = 1.1 * 1.1;
    for (const SurfaceRecord& s : list.Surfaces) {
        if (s.surfaces != 1) continue;
        // Integer offsets with r^2 < 1.9^2 are at most 1 on each axis, and this window covers S i
        // from conX - 1 to conX + 2.
        for (int j = (s.conY + S - 2) / S; j <= (s.conY + 2) / S && j < coarseH; ++j)
            for (int i = (s.conX + S - 2) / S; i <= (s.conX + 2) / S && i < coarseW; ++i) {
                if (i < 0 || j < 0) continue;
                const double dx = S * i - s.conX, dy = S * j - s.conY;
                const double r2 = dx * dx + dy * dy;
                if (r2 == 0 || !(r2 < NearSquared)) continue;
                // Offset (1, 0) has r^2 = 1 and takes NearEdgeWeight; offset (1, 1) has r^2 = 2,
                // above 1.21, and takes DiagonalEdgeWeight.
                const double weight = r2 > EdgeSquared ? DiagonalEdgeWeight : NearEdgeWeight;
                // Adding (weight - 1) q (dx, dy) / r^2 turns the full-weight term into the
                // weighted one.
                const double b = (weight - 1) * s.sCharge / r2;
                const std::size_t k =
                    static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * coarseW;
                ex[k] += b * dx;
                ey[k] += b * dy;
            }
    }
}

}  // namespace

bool SumCoarseField(WorkerPool& pool, const SurfaceList& list, int coarseW, int coarseH, int coreW,
                    int coreH, std::vector<double>& ex, std::vector<double>& ey,
                    const std::function<bool()>& keepGoing) {
    Lattice l;
    // This is the number of lattice columns for conX < coreW: with S = 4, coreW 10 gives 3, for
    // conX / S from 0 to 2.
    l.ChargesW = (coreW - 1) / S + 1;
    l.ChargesH = (coreH - 1) / S + 1;
    l.Nx = PowerOfTwoAtLeast(coarseW + l.ChargesW);
    l.Ny = PowerOfTwoAtLeast(coarseH + l.ChargesH);
    const double n = l.Nx * static_cast<double>(l.Ny);
    // If the two complex buffers would exceed CoarseFftMemory, the function returns false and
    // leaves ex and ey untouched.
    if (2 * sizeof(Complex) * n > CoarseFftMemory) return false;
    const double terms =
        static_cast<double>(coarseW) * coarseH * static_cast<double>(list.Surfaces.size());
    // If the direct pair count, points times surfaces, is below TransformsPerTerm n log2 n, the
    // function returns false without touching ex and ey.
    if (terms < TransformsPerTerm * n * std::log2(n)) return false;
    const std::size_t size = static_cast<std::size_t>(l.Nx) * static_cast<std::size_t>(l.Ny);
    std::vector<Complex> charges(size), kernel(size);
    const std::size_t points =
        static_cast<std::size_t>(coarseW) * static_cast<std::size_t>(coarseH);
    ex.assign(points, 0.0);
    ey.assign(points, 0.0);
    for (int ry = 0; ry < S; ++ry)
        for (int rx = 0; rx < S; ++rx) {
            // A stop between classes returns true with only the classes already summed, and with
            // no edge weights applied.
            if (!keepGoing()) return true;
            AddClass(pool, list, l, coarseW, coarseH, rx, ry, charges, kernel, ex, ey);
        }
    AddNearEdgeWeights(list, coarseW, coarseH, ex, ey);
    return true;
}

}  // namespace zelko
