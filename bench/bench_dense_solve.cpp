// Time of the panel-by-panel dense solve against LAPACK's one-call zgesv on
// the same matrix, and the effect of the panel width. The panel loop gives up
// zgesv's look-ahead between panels; this shows what that costs.
#include <algorithm>
#include <chrono>
#include <complex>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "current/blocked_lu.h"
#include "support/number_text.h"

#define lapack_complex_float std::complex<float>
#define lapack_complex_double std::complex<double>
#include <lapacke.h>

namespace zelko {
namespace {

using Complex = std::complex<double>;
using Clock = std::chrono::steady_clock;

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

// Shaped like the current system: every filament couples to every other with
// mutual terms of similar size, and its own resistance and self term make the
// diagonal a few times larger than any row's off-diagonal entries, so that
// pivoting rarely has to swap (but may).
std::vector<Complex> ImpedanceLike(int n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> part(-1.0, 1.0);
    std::vector<Complex> a(static_cast<std::size_t>(n) * n);
    for (Complex& z : a) z = Complex(0.1 * part(rng), part(rng));
    for (int i = 0; i < n; ++i) a[static_cast<std::size_t>(i) * n + i] += Complex(1.0, 0.5 * n);
    return a;
}

std::vector<Complex> RandomVector(int n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> part(-1.0, 1.0);
    std::vector<Complex> b(n);
    for (Complex& z : b) z = Complex(part(rng), part(rng));
    return b;
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Timing {
    double Seconds;
    std::vector<Complex> X;
};

Timing TimeOurs(const std::vector<Complex>& a, const std::vector<Complex>& b, int n, int width) {
    std::vector<Complex> work = a;
    Timing t{0.0, b};
    const Clock::time_point start = Clock::now();
    const LuSummary summary = SolveDense(work.data(), n, t.X.data(), 1, width, {});
    t.Seconds = Seconds(start);
    if (summary.Status != LuStatus::Solved) Print("  (blocked solve did not complete)\n");
    return t;
}

Timing TimeZgesv(const std::vector<Complex>& a, const std::vector<Complex>& b, int n) {
    std::vector<Complex> work = a;
    std::vector<lapack_int> pivots(n);
    Timing t{0.0, b};
    const Clock::time_point start = Clock::now();
    const lapack_int info =
        LAPACKE_zgesv_work(LAPACK_COL_MAJOR, n, 1, work.data(), n, pivots.data(), t.X.data(), n);
    t.Seconds = Seconds(start);
    if (info != 0) Print("  (zgesv reported info " + IntText(info) + ")\n");
    return t;
}

double RelativeDifference(const std::vector<Complex>& x, const std::vector<Complex>& y) {
    double difference = 0.0;
    double size = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        difference = std::max(difference, std::abs(x[i] - y[i]));
        size = std::max(size, std::abs(y[i]));
    }
    return difference / size;
}

// Best of `repeats` runs each, ours and zgesv in turn on fresh copies, so that
// a burst of load from elsewhere on the machine hits both alike.
void CompareRow(int n, int threads, int repeats) {
    const std::vector<Complex> a = ImpedanceLike(n, 1000u + n);
    const std::vector<Complex> b = RandomVector(n, 7u + n);
    SetBlasThreads(threads);
    Timing ours = TimeOurs(a, b, n, DefaultPanelWidth);
    Timing reference = TimeZgesv(a, b, n);
    for (int r = 1; r < repeats; ++r) {
        ours.Seconds = std::min(ours.Seconds, TimeOurs(a, b, n, DefaultPanelWidth).Seconds);
        reference.Seconds = std::min(reference.Seconds, TimeZgesv(a, b, n).Seconds);
    }
    Print(IntTextWidth(n, 6) + IntTextWidth(threads, 9) + FixedText(ours.Seconds, 12, 3) +
          FixedText(reference.Seconds, 12, 3) + FixedText(ours.Seconds / reference.Seconds, 12, 3) +
          "      " + CompactText(RelativeDifference(ours.X, reference.X)) + "\n");
}

// Best of 3 for each panel width, zgesv once per round as the yardstick.
void WidthSweep(int n, int threads) {
    const std::vector<Complex> a = ImpedanceLike(n, 1000u + n);
    const std::vector<Complex> b = RandomVector(n, 7u + n);
    SetBlasThreads(threads);
    const std::vector<int> widths = {32, 64, 96, 128, 192, 256};
    std::vector<double> best(widths.size(), 1e300);
    double reference = 1e300;
    for (int round = 0; round < 3; ++round) {
        reference = std::min(reference, TimeZgesv(a, b, n).Seconds);
        for (std::size_t w = 0; w < widths.size(); ++w)
            best[w] = std::min(best[w], TimeOurs(a, b, n, widths[w]).Seconds);
    }
    Print("n = " + IntText(n) + ", " + IntText(threads) + " threads, zgesv " +
          FixedText(reference, 0, 3) + " s\n   width     seconds  ours/zgesv\n");
    for (std::size_t w = 0; w < widths.size(); ++w)
        Print(IntTextWidth(widths[w], 8) + FixedText(best[w], 12, 3) +
              FixedText(best[w] / reference, 12, 3) + "\n");
}

}  // namespace
}  // namespace zelko

// Without arguments: the comparison table (about a minute on two cores).
// With --widths: the panel-width sweep behind DefaultPanelWidth instead.
int main(int argc, char** argv) {
    using namespace zelko;
    const Clock::time_point start = Clock::now();
    if (argc > 1 && std::string(argv[1]) == "--widths") {
        Print("Panel width sweep, best of 3 runs\n");
        for (int threads : {1, 2}) {
            WidthSweep(2000, threads);
            WidthSweep(4000, threads);
        }
    } else {
        Print("Dense complex solve, one right-hand side, panel width " +
              IntText(DefaultPanelWidth) + ", best of 3 runs\n");
        Print(
            "     n  threads    ours [s]   zgesv [s]  ours/zgesv      "
            "max |x - x_zgesv| / max |x|\n");
        for (int n : {1000, 2000, 4000})
            for (int threads : {1, 2}) CompareRow(n, threads, 3);
    }
    Print("Total " + FixedText(Seconds(start), 0, 1) + " s\n");
    return 0;
}
