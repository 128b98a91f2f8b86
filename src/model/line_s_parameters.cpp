#include "model/line_s_parameters.h"

#include <cmath>
#include <numbers>

namespace zelko {

namespace {

using Complex = std::complex<double>;

// e^x - 1 without the cancellation of exp(x) - 1 when |x| is small: a short
// line's reflection is made from it and would otherwise lose its digits.
Complex ExpMinusOne(Complex x) {
    const double a = x.real(), b = x.imag();
    const double half = std::sin(b / 2);
    return {std::expm1(a) * std::cos(b) - 2 * half * half, std::exp(a) * std::sin(b)};
}

// The propagation constant in the right half plane (a lossless line's on the
// positive imaginary axis): the wave that decays, or lags, as it travels.
Complex Propagation(Complex z, Complex y) {
    Complex gamma = std::sqrt(z * y);
    if (gamma.real() < 0 || (gamma.real() == 0 && gamma.imag() < 0)) gamma = -gamma;
    return gamma;
}

// A "line" with no shunt branch is a series impedance, one with no series
// branch a shunt admittance; neither has a characteristic impedance.
TwoPortWave LumpedWave(Complex z, Complex y, double length, double reference) {
    if (z != Complex(0)) {
        const Complex series = z * length;
        const Complex den = series + 2 * reference;
        return {series / den, 2 * reference / den};
    }
    const Complex shunt = y * length * reference;
    const Complex den = 2.0 + shunt;
    return {-shunt / den, 2.0 / den};
}

bool TableHolds(const LineTable& t, std::size_t f) {
    if (t.Conductors != 1 && t.Conductors != 2) return false;
    if (f >= t.Hz.size() || !(t.Hz[f] > 0)) return false;
    const std::size_t need = (f + 1) * t.MatrixSize();
    return t.R.size() >= need && t.L.size() >= need && t.G.size() >= need && t.C.size() >= need;
}

// Series impedance and shunt admittance per metre of entry (i, j) at f.
Complex SeriesAt(const LineTable& t, std::size_t f, int i, int j, double w) {
    const std::size_t k = t.Index(f, i, j);
    return {t.R[k], w * t.L[k]};
}
Complex ShuntAt(const LineTable& t, std::size_t f, int i, int j, double w) {
    const std::size_t k = t.Index(f, i, j);
    return {t.G[k], w * t.C[k]};
}

// The pair through its even and odd modes. With the orthonormal transform
// T = [[1, 1], [1, -1]] / sqrt2 at each end the equal reference impedances
// stay equal in the modal frame, so each mode is a 2-port at the same
// reference; T diag(even, odd) T gives the halves sum and difference.
std::vector<Complex> PairSParameters(const LineTable& t, std::size_t f, double length,
                                     double reference) {
    const double w = 2 * std::numbers::pi * t.Hz[f];
    // Averaging the two diagonals and the two mutual terms keeps a table
    // that is symmetric only to rounding from biasing one conductor.
    const Complex zSelf = (SeriesAt(t, f, 0, 0, w) + SeriesAt(t, f, 1, 1, w)) / 2.0;
    const Complex zMutual = (SeriesAt(t, f, 0, 1, w) + SeriesAt(t, f, 1, 0, w)) / 2.0;
    const Complex ySelf = (ShuntAt(t, f, 0, 0, w) + ShuntAt(t, f, 1, 1, w)) / 2.0;
    const Complex yMutual = (ShuntAt(t, f, 0, 1, w) + ShuntAt(t, f, 1, 0, w)) / 2.0;
    const TwoPortWave even = UniformLineWave(zSelf + zMutual, ySelf + yMutual, length, reference);
    const TwoPortWave odd = UniformLineWave(zSelf - zMutual, ySelf - yMutual, length, reference);
    // a: reflection, b: near-end crosstalk, c: through, d: far-end crosstalk.
    const Complex a = (even.Reflection + odd.Reflection) / 2.0;
    const Complex b = (even.Reflection - odd.Reflection) / 2.0;
    const Complex c = (even.Transmission + odd.Transmission) / 2.0;
    const Complex d = (even.Transmission - odd.Transmission) / 2.0;
    return {a, b, c, d,  //
            b, a, d, c,  //
            c, d, a, b,  //
            d, c, b, a};
}

}  // namespace

TwoPortWave UniformLineWave(Complex z, Complex y, double length, double reference) {
    if (length == 0) return {Complex(0), Complex(1)};
    if (z == Complex(0) || y == Complex(0)) return LumpedWave(z, y, length, reference);
    const Complex gamma = Propagation(z, y);
    const Complex zc = z / gamma;
    const Complex rho = (zc - reference) / (zc + reference);
    // Only the decaying exponential appears, so a long lossy line's
    // e^{-gamma l} underflows towards zero instead of cosh and sinh
    // overflowing: S11 tends to rho and S21 to zero.
    const Complex decay = std::exp(-gamma * length);
    const Complex oneMinusDecay2 = -ExpMinusOne(-2.0 * gamma * length);
    const Complex den = 1.0 - rho * rho * decay * decay;
    return {rho * oneMinusDecay2 / den, decay * (1.0 - rho * rho) / den};
}

std::vector<std::complex<double>> LineSParameters(const LineTable& t, std::size_t f, double length,
                                                  double reference) {
    if (!TableHolds(t, f) || !(length >= 0) || !std::isfinite(length)) return {};
    if (!(reference > 0) || !std::isfinite(reference)) return {};
    if (t.Conductors == 2) return PairSParameters(t, f, length, reference);
    const double w = 2 * std::numbers::pi * t.Hz[f];
    const TwoPortWave s =
        UniformLineWave(SeriesAt(t, f, 0, 0, w), ShuntAt(t, f, 0, 0, w), length, reference);
    return {s.Reflection, s.Transmission, s.Transmission, s.Reflection};
}

}  // namespace zelko
