#include "estatic/fft2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace zelko {

namespace {

// exp(sign 2 pi i k / n) for k < n / 2.
std::vector<Complex> Twiddles(int n, int sign) {
    std::vector<Complex> w(static_cast<std::size_t>(std::max(1, n / 2)));
    for (int k = 0; k < n / 2; ++k) {
        const double angle = sign * 2 * std::numbers::pi * k / n;
        w[static_cast<std::size_t>(k)] = {std::cos(angle), std::sin(angle)};
    }
    return w;
}

// Iterative radix-2 transform of n points, in place. The products are
// written out: std::complex's operator* guards against infinities in a call
// out of line, which would dominate here.
void Fft1d(Complex* a, int n, const std::vector<Complex>& w) {
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Butterflies of one twiddle t, len apart in blocks of `half`. The loop
    // over blocks is the inner one: in the early stages a block holds only
    // a butterfly or two, and one twiddle serves them all.
    for (int len = 2; len <= n; len <<= 1) {
        const int half = len / 2, step = n / len;
        for (int k = 0; k < half; ++k) {
            const double tr = w[static_cast<std::size_t>(k * step)].real();
            const double ti = w[static_cast<std::size_t>(k * step)].imag();
            for (int i = k; i < n; i += len) {
                double* u = reinterpret_cast<double*>(a + i);
                double* v = reinterpret_cast<double*>(a + i + half);
                const double vr = v[0] * tr - v[1] * ti, vi = v[0] * ti + v[1] * tr;
                v[0] = u[0] - vr;
                v[1] = u[1] - vi;
                u[0] += vr;
                u[1] += vi;
            }
        }
    }
}

// Columns go through the transform this many at a time, copied out to rows
// of a buffer so that each read of the grid takes whole cache lines.
constexpr int ColumnBlock = 8;

}  // namespace

int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

void Fft2d(WorkerPool& pool, std::vector<Complex>& a, int nx, int ny, int sign) {
    const std::vector<Complex> wx = Twiddles(nx, sign), wy = Twiddles(ny, sign);
    const std::size_t stride = static_cast<std::size_t>(nx);
    ParallelRange(pool, 0, ny, [&](int first, int end, int) {
        for (int y = first; y < end; ++y)
            Fft1d(a.data() + static_cast<std::size_t>(y) * stride, nx, wx);
    });
    const int blocks = (nx + ColumnBlock - 1) / ColumnBlock;
    ParallelRange(pool, 0, blocks, [&](int first, int end, int) {
        std::vector<Complex> buffer(static_cast<std::size_t>(ColumnBlock) *
                                    static_cast<std::size_t>(ny));
        for (int b = first; b < end; ++b) {
            const int x0 = b * ColumnBlock, count = std::min(ColumnBlock, nx - x0);
            for (int y = 0; y < ny; ++y)
                for (int c = 0; c < count; ++c)
                    buffer[static_cast<std::size_t>(c) * ny + static_cast<std::size_t>(y)] =
                        a[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x0 + c)];
            for (int c = 0; c < count; ++c)
                Fft1d(buffer.data() + static_cast<std::size_t>(c) * ny, ny, wy);
            for (int y = 0; y < ny; ++y)
                for (int c = 0; c < count; ++c)
                    a[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x0 + c)] =
                        buffer[static_cast<std::size_t>(c) * ny + static_cast<std::size_t>(y)];
        }
    });
}

}  // namespace zelko
