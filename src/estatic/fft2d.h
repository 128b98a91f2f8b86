#pragma once
// Complex fast Fourier transforms of power-of-two sizes, in one and two
// dimensions, for sums of a kernel over many points (convolutions).
#include <complex>
#include <vector>

#include "core/worker_pool.h"

namespace zelko {

using Complex = std::complex<double>;

// The smallest power of two at least n (n >= 1).
int PowerOfTwoAtLeast(int n);

// The transform of a grid of nx x ny values, x + y * nx, in place: the sum
// over all points of a[k] exp(sign 2 pi i (jx kx / nx + jy ky / ny)), with
// sign -1 (forward) or +1 (inverse, unscaled). nx and ny are powers of two.
// Rows and columns are shared among the pool's slots; the result does not
// depend on how many there are.
void Fft2d(WorkerPool& pool, std::vector<Complex>& a, int nx, int ny, int sign);

}  // namespace zelko
