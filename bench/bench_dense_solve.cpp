// Time of the panel-by-panel dense solve against LAPACK's one-call zgesv on
// the same matrix, and the effect of the panel width. The panel loop gives up
// zgesv's look-ahead between panels; this shows what that costs.
#include <algorithm>
#include <chrono>
#include <complex>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>
#include <utility>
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

// Wall time of one solve, and how much of the machine it got: process CPU
// time over threads x wall time. The machine is shared, and a share well below
// 1 says another program held a core during the run.
struct Run {
    double Wall = 1e300;
    double Share = 0.0;
};

template <typename Solve>
Run Measure(int threads, Solve&& solve) {
    const std::clock_t cpu = std::clock();
    const Clock::time_point start = Clock::now();
    solve();
    Run run;
    run.Wall = Seconds(start);
    run.Share = double(std::clock() - cpu) / CLOCKS_PER_SEC / (threads * run.Wall);
    return run;
}

Run Faster(const Run& x, const Run& y) {
    return y.Wall < x.Wall ? y : x;
}

Run TimeOurs(const std::vector<Complex>& a, std::vector<Complex>& x, int n, int width,
             int threads) {
    std::vector<Complex> work = a;
    LuStatus status = LuStatus::Solved;
    const Run run = Measure(
        threads, [&] { status = SolveDense(work.data(), n, x.data(), 1, width, {}).Status; });
    if (status != LuStatus::Solved) Print("  (blocked solve did not complete)\n");
    return run;
}

Run TimeZgesv(const std::vector<Complex>& a, std::vector<Complex>& x, int n, int threads) {
    std::vector<Complex> work = a;
    std::vector<lapack_int> pivots(n);
    lapack_int info = 0;
    const Run run = Measure(threads, [&] {
        info =
            LAPACKE_zgesv_work(LAPACK_COL_MAJOR, n, 1, work.data(), n, pivots.data(), x.data(), n);
    });
    if (info != 0) Print("  (zgesv reported info " + IntText(info) + ")\n");
    return run;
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
    Run ours;
    Run reference;
    std::vector<Complex> x;
    std::vector<Complex> xReference;
    for (int r = 0; r < repeats; ++r) {
        x = b;
        ours = Faster(ours, TimeOurs(a, x, n, DefaultPanelWidth, threads));
        xReference = b;
        reference = Faster(reference, TimeZgesv(a, xReference, n, threads));
    }
    Print(IntTextWidth(n, 6) + IntTextWidth(threads, 9) + FixedText(ours.Wall, 10, 3) +
          FixedText(reference.Wall, 11, 3) + FixedText(ours.Wall / reference.Wall, 12, 3) +
          FixedText(ours.Share, 9, 2) + FixedText(reference.Share, 7, 2) + "   " +
          CompactText(RelativeDifference(x, xReference)) + "\n");
}

// Best of 3 for each panel width, zgesv once per round as the yardstick.
void WidthSweep(int n, int threads) {
    const std::vector<Complex> a = ImpedanceLike(n, 1000u + n);
    const std::vector<Complex> b = RandomVector(n, 7u + n);
    SetBlasThreads(threads);
    const std::vector<int> widths = {32, 64, 96, 128, 192, 256};
    std::vector<Run> best(widths.size());
    Run reference;
    std::vector<Complex> x;
    for (int round = 0; round < 3; ++round) {
        x = b;
        reference = Faster(reference, TimeZgesv(a, x, n, threads));
        for (std::size_t w = 0; w < widths.size(); ++w) {
            x = b;
            best[w] = Faster(best[w], TimeOurs(a, x, n, widths[w], threads));
        }
    }
    Print("n = " + IntText(n) + ", " + IntText(threads) + " threads, zgesv " +
          FixedText(reference.Wall, 0, 3) + " s (cpu share " + FixedText(reference.Share, 0, 2) +
          ")\n   width     seconds  ours/zgesv  cpu share\n");
    for (std::size_t w = 0; w < widths.size(); ++w)
        Print(IntTextWidth(widths[w], 8) + FixedText(best[w].Wall, 12, 3) +
              FixedText(best[w].Wall / reference.Wall, 12, 3) + FixedText(best[w].Share, 11, 2) +
              "\n");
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
            "cpu share: process CPU time / (threads x wall time) of the best run; well\n"
            "below 1 means another program held a core meanwhile.\n\n");
        Print(
            "     n  threads  ours [s]  zgesv [s]  ours/zgesv  cpu share    "
            "max |x - x_zgesv| / max |x|\n");
        // The single-threaded run at 4000 comes last and is the one left out
        // when a busy machine has made the rest slow.
        const std::pair<int, int> rows[] = {{1000, 1}, {1000, 2}, {2000, 1},
                                            {2000, 2}, {4000, 2}, {4000, 1}};
        for (const auto& [n, threads] : rows) {
            if (n == 4000 && threads == 1 && Seconds(start) > 70.0) {
                Print(
                    "  4000        1  skipped: the machine is busy and the run would pass"
                    " two minutes\n");
                continue;
            }
            CompareRow(n, threads, 3);
        }
    }
    Print("Total " + FixedText(Seconds(start), 0, 1) + " s\n");
    return 0;
}
