#include "current/lrs_solve.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "core/ui_helpers.h"
#include "core/worker_pool.h"
#include "current/assembly.h"
#include "current/blocked_lu.h"
#include "current/classification.h"
#include "current/current_image.h"
#include "current/line_figures.h"
#include "current/pair_inductance.h"
#include "current/pixel_resistance.h"
#include "current/solve_progress.h"
#include "current/system_layout.h"
#include "current/system_memory.h"
#include "support/number_text.h"

namespace zelko {

namespace {

using Complex = std::complex<double>;

constexpr const char* SolveCaption = "Solving for L and Rs";
constexpr const char* MemoryDenied = "Memory request denied";

SystemBlock AllocateSystem(int n) {
    // A column by column, then b: N x (N + 1) elements.
    return AllocateSystemBlock(static_cast<std::size_t>(n) * (static_cast<std::size_t>(n) + 1));
}

// Every way out that leaves no result: the command that called us stops
// too, and the status line is cleared.
void AbortExit(Core& core) {
    core.Flags.StopRequested = true;
    ShowStatus(core, "");
}

void Refuse(Core& core, const std::string& text) {
    InfoBox(core, text, SolveCaption);
    AbortExit(core);
}

// A zero width (a user map whose scale was typed as 0) would divide by zero
// in the resistances: it is refused as if no width had been given.
bool PixelWidthSupplied(const Core& core, const MapGrid& map) {
    return !core.Panel.EditBoxPixelWidth.Text.empty() && map.PixelWidth > 0 &&
           std::isfinite(map.PixelWidth);
}

// There is no fixed limit on the unknowns: they are counted in 32 bits and
// the system is indexed in 64 bits, far beyond what memory holds, so the
// available memory is the limit. The estimate in doubles keeps an absurd
// size from overflowing the byte count.
bool MemoryAvailable(Core& core, const MapGrid& map, std::int64_t n) {
    const std::uint64_t available = core.ui.AvailablePhysicalMemory();
    const double estimate = static_cast<double>(n) * (static_cast<double>(n) + 1) * sizeof(Complex);
    if (n > std::numeric_limits<int>::max() || estimate > static_cast<double>(available))
        return false;
    const std::size_t bytes = DenseSolveBytes(static_cast<int>(n), 1) + OffsetTableBytes(map);
    return bytes <= available;
}

int ThreadCount(const Core& core) {
    return std::clamp(core.Panel.UpDown1.Position, 1, MaxSlots);
}

// Classification, resistances and assembly; returns RsWarning.
bool PrepareSystem(Core& core, MapGrid& map, const ColourTable& table, const CurrentState& state,
                   const SystemLayout& layout, Complex* a, Complex* b) {
    const PairModel model = MakePairModel();
    ClassifyConductorPixels(map, core.Switches);
    if (core.RefreshDisplay) core.RefreshDisplay();
    const bool warning = ProximityWarning(map, table, core.Omega);
    BuildPixelResistances(map, table, core.Omega, core.Switches, state.Calib);
    std::vector<Complex> self(static_cast<std::size_t>(layout.Pixels));
    for (int j = 0; j < layout.Pixels; ++j)
        self[static_cast<std::size_t>(j)] = SelfImpedance(map, core.Switches, j);
    WorkerPool pool(ThreadCount(core));
    AssembleSystem(pool, map, layout, model, self, core.Omega, a, b);
    return warning;
}

// Names the unknown whose column had no pivot, so the user can find the
// conductor that is not tied into the system.
std::string SingularText(const MapGrid& map, const SystemLayout& layout, int column) {
    std::string where;
    if (column >= 0 && column < layout.Pixels)
        where = "the current of the conductor pixel at (" +
                IntText(map.CondX[static_cast<std::size_t>(column)]) + ", " +
                IntText(map.CondY[static_cast<std::size_t>(column)]) + ")";
    else if (column == layout.ColPlus)
        where = "the voltage of the +1 V conductors";
    else if (column == layout.ColMinus)
        where = "the voltage of the -1 V conductors";
    else if (column == layout.ColGround)
        where = "the voltage of the 0 V conductors";
    else
        where = "the voltage of floating conductor " +
                IntText(column - layout.Pixels - layout.Groups + 1);
    return "The L and Rs equations have no unique solution: they are singular at " + where + ".";
}

bool AllFinite(const Complex* x, int count) {
    return std::all_of(x, x + count, [](const Complex& z) {
        return std::isfinite(z.real()) && std::isfinite(z.imag());
    });
}

void KeepCurrents(const MapGrid& map, const Complex* x, int pixels, CurrentState& state) {
    state.CondCurrent.assign(x, x + pixels);
    state.CurrentX.assign(map.CondX.begin(), map.CondX.begin() + pixels);
    state.CurrentY.assign(map.CondY.begin(), map.CondY.begin() + pixels);
    state.CurrentCode.assign(map.CondCode.begin(), map.CondCode.begin() + pixels);
    state.CurrentUwid = map.Uwid;
    state.CurrentUhei = map.Uhei;
}

void WriteResults(const LineFigures& f, bool rsWarning, ResultRecord& results) {
    results.InductanceL = f.InductanceL;
    results.ResistanceRs = f.ResistanceRs;
    results.RsWarning = rsWarning;
    // Without a +1 V group there is nothing to measure these against; the
    // figures of an earlier solve stay.
    if (f.HasPlus) {
        results.PlusVoltError = f.PlusVoltError;
        results.GroundReturn = f.GroundReturn;
    }
}

}  // namespace

void SolveLRs(Core& core, MapGrid& map, ColourTable& table, ResultRecord& results,
              CurrentState& state) {
    if (!PixelWidthSupplied(core, map)) return Refuse(core, "Pixel width not supplied");
    const SystemLayout layout = CountUnknowns(map);
    // Map analysis refuses such a map before we get here; without two groups
    // there is no drive and the system would be singular.
    if (layout.Groups < 2) return Refuse(core, "Usermap deficient: Insufficient conductors.");
    ShowNumberedStatus(core, "Create " + IntText(layout.N) + " equations");
    if (!MemoryAvailable(core, map, layout.N)) return Refuse(core, MemoryDenied);
    const int n = static_cast<int>(layout.N);
    SystemBlock system = AllocateSystem(n);
    if (!system) return Refuse(core, MemoryDenied);
    Complex* a = system.get();
    Complex* b = a + static_cast<std::size_t>(n) * static_cast<std::size_t>(n);

    bool rsWarning = false;
    try {
        rsWarning = PrepareSystem(core, map, table, state, layout, a, b);
    } catch (const std::bad_alloc&) {
        return Refuse(core, MemoryDenied);
    }

    ShowNumberedStatus(core, "Solving " + IntText(n) + " equations");
    SetBlasThreads(ThreadCount(core));
    SolveProgress progress(core, n);
    const auto betweenPanels = [&core, &progress](const LuProgress& p) {
        progress.Show(p.ShareDone);
        core.ui.ProcessMessages();
        return !core.Flags.StopRequested;
    };
    if (!betweenPanels(LuProgress{0, 0, 0.0})) return AbortExit(core);
    const LuSummary summary = SolveDense(a, n, b, 1, state.PanelWidth, betweenPanels);
    if (summary.Status == LuStatus::Stopped) return AbortExit(core);
    if (summary.Status == LuStatus::Singular)
        return Refuse(core, SingularText(map, layout, summary.ZeroPivotColumn));

    const LineFigures figures = ComputeLineFigures(map, layout, b, core.Omega);
    if (!FiguresFinite(figures) || !AllFinite(b, n))
        return Refuse(core,
                      "The L and Rs solve gave no finite result. "
                      "Check the resistivities of the conductors and the pixel width.");
    KeepCurrents(map, b, layout.Pixels, state);
    system.reset();  // the electrostatic solve that may follow gets the memory back
    WriteResults(figures, rsWarning, results);

    ShowNumberedStatus(core, "Building current density maps");
    BuildCurrentImage(map, state, state.HighIntensityOn);
    if (core.RefreshDisplay) core.RefreshDisplay();
    results.LrsSeconds = static_cast<int>(std::nearbyint(core.Now() - progress.StartTime()));

    ShowPanel(core, TabResults);
    if (state.ReportResults) state.ReportResults();
    ShowStatus(core, "done");
    state.LrsSolved = true;
    core.Flags.SolveSucceeded = true;
}

}  // namespace zelko
