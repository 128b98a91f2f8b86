// The whole L and Rs solve (classification, resistances, assembly, blocked
// LU with its progress and Stop checks, back substitution, results and the
// current image) against LAPACKE_zgesv alone on the same matrix, for round
// twin lines of about 1000, 2000 and 4000 conductor pixels, with 1 and 2
// threads. Prints the times and their ratio; each figure is the best of
// three runs.
#include <algorithm>
#include <chrono>
#include <complex>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#define lapack_complex_float std::complex<float>
#define lapack_complex_double std::complex<double>
#include <lapacke.h>

#include "common/recording_ui.h"
#include "core/constants.h"
#include "core/core.h"
#include "core/worker_pool.h"
#include "current/assembly.h"
#include "current/blocked_lu.h"
#include "current/classification.h"
#include "current/current_state.h"
#include "current/lrs_solve.h"
#include "current/pair_inductance.h"
#include "current/pixel_resistance.h"
#include "current/system_layout.h"
#include "current/system_memory.h"
#include "map/build_round_twinlead.h"
#include "map/map_analysis.h"
#include "results/result_record.h"
#include "support/number_text.h"

namespace {

using namespace zelko;
using Complex = std::complex<double>;
using Clock = std::chrono::steady_clock;

constexpr double Inch = 0.0254;
constexpr int Repeats = 3;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Bench {
    test::RecordingUi ui;
    Core core{ui};
    ColourTable table;
    MapGrid map;
    FieldRegions regions;
    ResultRecord results;
    CurrentState state;

    Bench(int pixels, int threads) {
        const Clock::time_point origin = Clock::now();
        core.Clock = [origin] { return Seconds(origin); };
        core.Panel.UpDown1.Position = threads;
        core.Values.FrequencyMHz = 100;
        core.Omega = 100 * TwoPiMega;
        LoadBuiltInColours(table);
        TwinleadInputs in;
        in.WireSeparation = 0.2 * Inch;
        in.WireDiameter = 0.05 * Inch;
        in.SideDistance = 0.2 * Inch;
        in.TopDistance = 0.05 * Inch;
        in.BottomDistance = 0.05 * Inch;
        in.TotalConductorPixels = pixels;
        map.MapKind = MapKindRoundTwinlead;
        const BuildOutcome built =
            BuildRoundTwinlead({core.Panel.CheckBoxRestrict.Checked, core.Omega}, in, map, table);
        // A map that could not be built leaves nothing to time.
        if (!built.Built()) throw std::runtime_error(built.Message);
    }

    void Analyse() {
        SilentHook hook;
        (void)IndexMap(map, table, hook);
        (void)FindFieldRegions(map, regions, RegionPaint{}, hook);
        UnmarkRegions(map);
    }

    // The solve as the solve commands run it, timed from its call to its end.
    double WholeSolve() {
        Analyse();
        const Clock::time_point start = Clock::now();
        LrsOptions options;
        options.Threads = core.Panel.UpDown1.Position;
        options.Omega = core.Omega;
        options.AvailableMemory = std::uint64_t{1} << 40;
        SilentHook hook;
        const LrsSummary summary = SolveLRs(options, map, table, state, hook);
        const double seconds = Seconds(start);
        if (summary.Ended != LrsEnd::Solved)
            std::cerr << "solve failed: " << summary.Message << "\n";
        return seconds;
    }

    // The same system, assembled by the solver's own steps: N x (N + 1).
    std::vector<Complex> System(int& n) {
        Analyse();
        const SystemLayout layout = CountUnknowns(map);
        n = static_cast<int>(layout.N);
        const ResistanceModelChoices model;  // the usual model, as in a solve
        ClassifyConductorPixels(map, model.AllLetterC);
        BuildPixelResistances(map, table, core.Omega, model, state.Calib);
        std::vector<Complex> self;
        for (int j = 0; j < layout.Pixels; ++j) self.push_back(SelfImpedance(map, model, j));
        std::vector<Complex> m(static_cast<std::size_t>(n) * (n + 1));
        WorkerPool pool(core.Panel.UpDown1.Position);
        AssembleSystem(pool, map, layout, MakePairModel(), self, core.Omega, m.data(),
                       m.data() + static_cast<std::size_t>(n) * n);
        return m;
    }
};

// zgesv on a copy of the system, in memory of the same kind as the solver's
// (huge pages where the kernel gives them, already touched); returns the time
// of zgesv alone and the largest relative difference of its pixel currents
// from the solver's.
double ZgesvAlone(const std::vector<Complex>& system, int n, const CurrentState& state,
                  double& difference) {
    SystemBlock block = AllocateSystemBlock(system.size());
    Complex* m = block.get();
    std::copy(system.begin(), system.end(), m);
    std::vector<lapack_int> pivots(static_cast<std::size_t>(n));
    const Clock::time_point start = Clock::now();
    const lapack_int info = LAPACKE_zgesv(LAPACK_COL_MAJOR, n, 1, m, n, pivots.data(),
                                          m + static_cast<std::size_t>(n) * n, n);
    const double seconds = Seconds(start);
    if (info != 0) std::cerr << "zgesv info " << info << "\n";
    const Complex* x = m + static_cast<std::size_t>(n) * n;
    double largest = 0, worst = 0;
    for (std::size_t j = 0; j < state.CondCurrent.size(); ++j) {
        largest = std::max(largest, std::abs(x[j]));
        worst = std::max(worst, std::abs(x[j] - state.CondCurrent[j]));
    }
    difference = largest > 0 ? worst / largest : 0;
    return seconds;
}

std::string Padded(const std::string& text, int width) {
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))),
                       ' ') +
           text;
}

}  // namespace

int main() {
    std::cout << "L and Rs solve against zgesv alone (round twin line, 100 MHz), best of "
              << Repeats << "\n"
              << "  pixels  unknowns  threads   whole solve   zgesv alone   ratio   "
                 "currents differ by\n";
    for (int pixels : {1000, 2000, 4000}) {
        for (int threads : {1, 2}) {
            Bench bench(pixels, threads);
            double whole = 1e300, alone = 1e300, difference = 0;
            int n = 0;
            for (int r = 0; r < Repeats; ++r) whole = std::min(whole, bench.WholeSolve());
            const std::vector<Complex> system = bench.System(n);
            SetBlasThreads(threads);
            for (int r = 0; r < Repeats; ++r)
                alone = std::min(alone, ZgesvAlone(system, n, bench.state, difference));
            std::cout << Padded(IntText(bench.map.CondCount), 8) << Padded(IntText(n), 10)
                      << Padded(IntText(threads), 9) << Padded(FixedText(whole, 0, 3), 12) << " s"
                      << Padded(FixedText(alone, 0, 3), 12) << " s"
                      << Padded(FixedText(whole / alone, 0, 3), 8)
                      << Padded(CompactText(difference), 21) << "\n";
        }
    }
    return 0;
}
