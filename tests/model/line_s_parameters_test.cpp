// S-parameters of a length of line against cases whose answer is known
// without the exponential form the code uses.
#include "model/line_s_parameters.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace zelko {
namespace {

using Complex = std::complex<double>;
constexpr double Pi = std::numbers::pi;
constexpr Complex J{0, 1};

LineTable SingleLine(double hz, double r, double l, double g, double c) {
    LineTable t;
    t.Hz = {hz};
    t.R = {r};
    t.L = {l};
    t.G = {g};
    t.C = {c};
    return t;
}

// A symmetric pair from its self and mutual terms (C and G mutual negative).
struct PairTerms {
    double R11, R12, L11, L12, G11, G12, C11, C12;
};
LineTable Pair(double hz, const PairTerms& p) {
    LineTable t;
    t.Conductors = 2;
    t.Hz = {hz};
    t.R = {p.R11, p.R12, p.R12, p.R11};
    t.L = {p.L11, p.L12, p.L12, p.L11};
    t.G = {p.G11, p.G12, p.G12, p.G11};
    t.C = {p.C11, p.C12, p.C12, p.C11};
    return t;
}

// A 50-ohm-ish edge-coupled pair on a lossy board at a few GHz.
constexpr PairTerms LossyPair{12.0, 2.5, 3.4e-7, 0.6e-7, 4e-3, -0.9e-3, 1.45e-10, -0.25e-10};

double Largest(const std::vector<Complex>& a, const std::vector<Complex>& b) {
    double worst = 0;
    for (std::size_t k = 0; k < a.size(); ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
    return worst;
}

TEST(LineSParameters, ALosslessLineAtItsOwnImpedanceOnlyDelays) {
    struct Case {
        double Zc, Velocity, Hz, Length;
    };
    // The last is a thousand wavelengths: its phase must not drift.
    for (const Case& c :
         {Case{50, 1.5e8, 1e9, 0.37}, Case{50, 2.9e8, 3e6, 12.0}, Case{50, 1.9e8, 2e10, 9.5}}) {
        SCOPED_TRACE(c.Hz);
        const LineTable t = SingleLine(c.Hz, 0, c.Zc / c.Velocity, 0, 1 / (c.Zc * c.Velocity));
        const std::vector<Complex> s = LineSParameters(t, 0, c.Length, 50);
        ASSERT_EQ(s.size(), 4u);
        const Complex delay = std::exp(-J * (2 * Pi * c.Hz * c.Length / c.Velocity));
        EXPECT_LT(std::abs(s[0]), 1e-12);
        EXPECT_LT(std::abs(s[3]), 1e-12);
        EXPECT_LT(std::abs(s[1] - delay), 1e-9);
        EXPECT_LT(std::abs(s[2] - delay), 1e-9);
    }
}

TEST(LineSParameters, QuarterAndHalfWaveLinesTransformAsTheClosedFormsSay) {
    struct Case {
        double Zc;
        double Wavelengths;
        Complex S11, S21;
    };
    // A quarter wave of Zc between 50-ohm ports: Zin = Zc^2 / 50, so
    // S11 = (Zc^2 - 50^2) / (Zc^2 + 50^2) and S21 = -j 2 Zc 50 / (Zc^2 + 50^2).
    // A half wave is transparent whatever Zc: S11 = 0, S21 = -1.
    auto quarter = [](double zc) {
        const double sum = zc * zc + 2500;
        return Case{zc, 0.25, (zc * zc - 2500) / sum, -J * (100 * zc / sum)};
    };
    for (const Case& c : {quarter(100), quarter(25), quarter(70.71), Case{140, 0.5, 0, -1}}) {
        SCOPED_TRACE(c.Zc);
        const double velocity = 2e8, hz = 1e9;
        const LineTable t = SingleLine(hz, 0, c.Zc / velocity, 0, 1 / (c.Zc * velocity));
        const std::vector<Complex> s = LineSParameters(t, 0, c.Wavelengths * velocity / hz, 50);
        ASSERT_EQ(s.size(), 4u);
        EXPECT_LT(std::abs(s[0] - c.S11), 1e-12);
        EXPECT_LT(std::abs(s[1] - c.S21), 1e-12);
    }
}

// The same line from its chain (ABCD) matrix: A = D = cosh(gl),
// B = Zc sinh(gl), C = sinh(gl) / Zc. B and C are written as z l sinh(gl)/(gl)
// and y l sinh(gl)/(gl), even in g, so no branch of the square root has to be
// chosen here; one the code chose wrongly shows as a mismatch.
std::array<Complex, 2> ChainMatrixWave(Complex z, Complex y, double length, double ref) {
    const Complex gl = std::sqrt(z * y) * length;
    const Complex a = std::cosh(gl);
    const Complex shape = std::sinh(gl) / gl;
    const Complex b = z * length * shape, c = y * length * shape;
    const Complex den = 2.0 * a + b / ref + c * ref;
    return {(b / ref - c * ref) / den, 2.0 / den};
}

TEST(LineSParameters, ALossyLineMatchesItsChainMatrix) {
    struct Case {
        double Hz, R, L, G, C, Length;
    };
    const Case cases[] = {
        {1e9, 8, 3.6e-7, 2e-3, 1.3e-10, 0.25},    // board trace, a few wavelengths
        {1e6, 40, 2.5e-7, 1e-6, 1.0e-10, 3.0},    // R above wL: a resistive line
        {1e10, 200, 4.2e-7, 0.5, 0.9e-10, 0.05},  // heavily lossy, 25 dB or so
        {5e8, 3, 3.0e-7, 1e-4, 1.2e-10, 1e-9},    // a nanometre: S11 of order 1e-11
        {2e9, 0, 3.0e-7, 0.08, 1.2e-10, 0.4},     // dielectric loss only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.R);
        const std::vector<Complex> s =
            LineSParameters(SingleLine(c.Hz, c.R, c.L, c.G, c.C), 0, c.Length, 50);
        ASSERT_EQ(s.size(), 4u);
        const double w = 2 * Pi * c.Hz;
        const auto [s11, s21] = ChainMatrixWave({c.R, w * c.L}, {c.G, w * c.C}, c.Length, 50);
        // Relative: the short line's small S11 must keep its own digits.
        EXPECT_LT(std::abs(s[0] - s11), 1e-11 * std::abs(s11));
        EXPECT_LT(std::abs(s[1] - s21), 1e-11 * std::abs(s21));
        EXPECT_EQ(s[0], s[3]);
        EXPECT_EQ(s[1], s[2]);
    }
}

TEST(LineSParameters, ALongVeryLossyLineReflectsAsItsImpedanceAndPassesNothing) {
    // |gamma l| is near 1e6: cosh and sinh of it overflow a double.
    const double hz = 1e10, r = 400, l = 4e-7, g = 0.8, c = 1e-10, length = 2000;
    const std::vector<Complex> s = LineSParameters(SingleLine(hz, r, l, g, c), 0, length, 50);
    ASSERT_EQ(s.size(), 4u);
    const double w = 2 * Pi * hz;
    const Complex zc = std::sqrt(Complex(r, w * l) / Complex(g, w * c));
    const Complex rho = (zc - 50.0) / (zc + 50.0);
    EXPECT_LT(std::abs(s[0] - rho), 1e-14);
    EXPECT_LT(std::abs(s[1]), 1e-300);
    for (const Complex& x : s) EXPECT_TRUE(std::isfinite(x.real()) && std::isfinite(x.imag()));
}

TEST(LineSParameters, ALosslessNetworkKeepsEveryWatt) {
    // S^H S = I: no power lost, none made, for single lines and coupled
    // pairs whose two modes travel at different speeds.
    const double hz = 3e9;
    const std::vector<LineTable> tables = {
        SingleLine(hz, 0, 4.1e-7, 0, 0.8e-10),
        Pair(hz, {0, 0, 3.4e-7, 0.6e-7, 0, 0, 1.45e-10, -0.25e-10}),
        Pair(hz, {0, 0, 2.9e-7, 0.9e-7, 0, 0, 1.9e-10, -0.15e-10}),
    };
    for (const LineTable& t : tables) {
        SCOPED_TRACE(t.Conductors);
        const std::vector<Complex> s = LineSParameters(t, 0, 0.137, 50);
        const int n = 2 * t.Conductors;
        ASSERT_EQ(s.size(), static_cast<std::size_t>(n * n));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                Complex sum = 0;
                for (int k = 0; k < n; ++k) sum += std::conj(s[k * n + i]) * s[k * n + j];
                EXPECT_LT(std::abs(sum - (i == j ? 1.0 : 0.0)), 1e-12) << i << "," << j;
            }
        }
    }
}

TEST(LineSParameters, APairWithoutCouplingIsTwoSeparateLines) {
    const double hz = 2e9, length = 0.3;
    const PairTerms p{9, 0, 3.3e-7, 0, 3e-3, 0, 1.3e-10, 0};
    const std::vector<Complex> s = LineSParameters(Pair(hz, p), 0, length, 50);
    const std::vector<Complex> one =
        LineSParameters(SingleLine(hz, p.R11, p.L11, p.G11, p.C11), 0, length, 50);
    ASSERT_EQ(s.size(), 16u);
    ASSERT_EQ(one.size(), 4u);
    const Complex r = one[0], x = one[1], o = 0;
    // Port 1 sees conductor 1's far end at port 3, conductor 2 sees 2 and 4.
    const std::vector<Complex> expected = {r, o, x, o,  //
                                           o, r, o, x,  //
                                           x, o, r, o,  //
                                           o, x, o, r};
    EXPECT_LT(Largest(s, expected), 1e-14);
}

// The mixed-mode S of a 4-port whose differential ports are (1, 2) and
// (3, 4): M S M^T with M taking port waves to differential then common waves.
std::vector<Complex> MixedMode(const std::vector<Complex>& s) {
    const double h = 1 / std::sqrt(2.0);
    const double m[4][4] = {{h, -h, 0, 0}, {0, 0, h, -h}, {h, h, 0, 0}, {0, 0, h, h}};
    std::vector<Complex> out(16);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b) out[i * 4 + j] += m[i][a] * s[a * 4 + b] * m[j][b];
    return out;
}

TEST(LineSParameters, APairsDifferentialAndCommonModesAreSingleLines) {
    // Driven differentially a pair is one line of twice the odd-mode
    // impedance, seen between 100-ohm ports; driven in common it is one of
    // half the even-mode impedance between 25-ohm ports. Neither converts
    // into the other on a symmetric pair.
    const double hz = 4e9, length = 0.21;
    const PairTerms p = LossyPair;
    const std::vector<Complex> mixed = MixedMode(LineSParameters(Pair(hz, p), 0, length, 50));
    const std::vector<Complex> differential =
        LineSParameters(SingleLine(hz, 2 * (p.R11 - p.R12), 2 * (p.L11 - p.L12),
                                   (p.G11 - p.G12) / 2, (p.C11 - p.C12) / 2),
                        0, length, 100);
    const std::vector<Complex> common =
        LineSParameters(SingleLine(hz, (p.R11 + p.R12) / 2, (p.L11 + p.L12) / 2,
                                   2 * (p.G11 + p.G12), 2 * (p.C11 + p.C12)),
                        0, length, 25);
    ASSERT_EQ(differential.size(), 4u);
    ASSERT_EQ(common.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            SCOPED_TRACE(i * 2 + j);
            EXPECT_LT(std::abs(mixed[i * 4 + j] - differential[i * 2 + j]), 1e-13);
            EXPECT_LT(std::abs(mixed[(i + 2) * 4 + j + 2] - common[i * 2 + j]), 1e-13);
            EXPECT_LT(std::abs(mixed[i * 4 + j + 2]), 1e-13);
            EXPECT_LT(std::abs(mixed[(i + 2) * 4 + j]), 1e-13);
        }
    }
    // Coupling is real here: both crosstalk terms are well above rounding.
    const std::vector<Complex> s = LineSParameters(Pair(hz, p), 0, length, 50);
    EXPECT_GT(std::abs(s[1]), 1e-3);
    EXPECT_GT(std::abs(s[3]), 1e-3);
}

TEST(LineSParameters, ATableThatCannotGiveSGivesNothing) {
    LineTable three = Pair(1e9, LossyPair);
    three.Conductors = 3;
    LineTable shortC = SingleLine(1e9, 1, 3e-7, 0, 1e-10);
    shortC.C.clear();
    struct Case {
        const char* Name;
        LineTable Table;
        std::size_t F;
        double Length, Reference;
    };
    const Case cases[] = {
        {"frequency beyond the table", SingleLine(1e9, 1, 3e-7, 0, 1e-10), 1, 0.1, 50},
        {"three conductors", three, 0, 0.1, 50},
        {"no C", shortC, 0, 0.1, 50},
        {"negative length", SingleLine(1e9, 1, 3e-7, 0, 1e-10), 0, -0.1, 50},
        {"zero reference", SingleLine(1e9, 1, 3e-7, 0, 1e-10), 0, 0.1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(LineSParameters(c.Table, c.F, c.Length, c.Reference).empty());
    }
}

}  // namespace
}  // namespace zelko
