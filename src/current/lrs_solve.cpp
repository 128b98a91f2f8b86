#include "current/lrs_solve.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "core/worker_pool.h"
#include "current/assembly.h"
#include "current/blocked_lu.h"
#include "current/classification.h"
#include "current/current_image.h"
#include "current/face_field_loss.h"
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

LrsSummary Ending(LrsEnd how, const LrsSummary& sofar, const std::string& message = {}) {
    LrsSummary summary = sofar;
    summary.Ended = how;
    summary.Message = message;
    summary.Caption = message.empty() ? std::string() : SolveCaption;
    return summary;
}

// A zero width (a user map whose scale was typed as 0) would divide by zero
// in the resistances: it is refused as if no width had been given.
bool PixelWidthSupplied(const LrsOptions& options, const MapGrid& map) {
    return options.PixelWidthGiven && map.PixelWidth > 0 && std::isfinite(map.PixelWidth);
}

// There is no fixed limit on the unknowns: they are counted in 32 bits and
// the system is indexed in 64 bits, far beyond what memory holds, so the
// available memory is the limit. The estimate in doubles keeps an absurd
// size from overflowing the byte count.
bool MemoryAvailable(std::uint64_t available, const MapGrid& map, std::int64_t n) {
    const double estimate = static_cast<double>(n) * (static_cast<double>(n) + 1) * sizeof(Complex);
    if (n > std::numeric_limits<int>::max() || estimate > static_cast<double>(available))
        return false;
    const std::size_t bytes = DenseSolveBytes(static_cast<int>(n), 1) + OffsetTableBytes(map);
    return bytes <= available;
}

int ThreadCount(const LrsOptions& options) {
    return RunnableSlots(options.Threads);
}

// Classification, resistances and assembly; returns RsWarning.
bool PrepareSystem(const LrsOptions& options, MapGrid& map, const ColourTable& table,
                   const CurrentState& state, const SystemLayout& layout, Complex* a, Complex* b,
                   SolveHook& hook) {
    const PairModel model = MakePairModel();
    ClassifyConductorPixels(map, options.Model.AllLetterC);
    hook.Redraw();
    const bool warning = ProximityWarning(map, table, options.Omega);
    BuildPixelResistances(map, table, options.Omega, options.Model, state.Calib);
    std::vector<Complex> self(static_cast<std::size_t>(layout.Pixels));
    for (int j = 0; j < layout.Pixels; ++j)
        self[static_cast<std::size_t>(j)] = SelfImpedance(map, options.Model, j);
    WorkerPool pool(ThreadCount(options));
    AssembleSystem(pool, map, layout, model, self, options.Omega, a, b);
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

// LAPACK refusing an argument is a fault of this program, not of the map.
std::string IllegalArgumentText(int info) {
    return "Internal error: the L and Rs factorisation was called with an illegal argument "
           "(LAPACK info " +
           IntText(info) + "). No result was produced.";
}

}  // namespace

LrsSummary SolveLRs(const LrsOptions& options, MapGrid& map, const ColourTable& table,
                    CurrentState& state, SolveHook& hook) {
    LrsSummary summary;
    if (!PixelWidthSupplied(options, map))
        return Ending(LrsEnd::Refused, summary, "Pixel width not supplied");
    const SystemLayout layout = CountUnknowns(map);
    // Map analysis refuses such a map before we get here; without two groups
    // there is no drive and the system would be singular.
    if (layout.Groups < 2)
        return Ending(LrsEnd::Refused, summary, "Usermap deficient: Insufficient conductors.");
    hook.Step("Create " + IntText(layout.N) + " equations");
    if (!MemoryAvailable(options.AvailableMemory, map, layout.N))
        return Ending(LrsEnd::Refused, summary, MemoryDenied);
    const int n = static_cast<int>(layout.N);
    summary.Equations = n;
    SystemBlock system = AllocateSystem(n);
    if (!system) return Ending(LrsEnd::Refused, summary, MemoryDenied);
    Complex* a = system.get();
    Complex* b = a + static_cast<std::size_t>(n) * static_cast<std::size_t>(n);

    try {
        summary.RsWarning = PrepareSystem(options, map, table, state, layout, a, b, hook);
    } catch (const std::bad_alloc&) {
        return Ending(LrsEnd::Refused, summary, MemoryDenied);
    }

    const int step = hook.Step("Solving " + IntText(n) + " equations");
    SetBlasThreads(ThreadCount(options));
    SolveProgress progress(hook, step, n);
    summary.StartTime = progress.StartTime();
    const auto betweenPanels = [&hook, &progress](const LuProgress& p) {
        progress.Show(p.ShareDone);
        return hook.KeepGoing();
    };
    if (!betweenPanels(LuProgress{0, 0, 0.0})) return Ending(LrsEnd::Stopped, summary);
    const LuSummary lu = SolveDense(a, n, b, 1, state.PanelWidth, betweenPanels);
    summary.PanelsDone = lu.PanelsDone;
    switch (lu.Status) {
        case LuStatus::Solved: break;
        case LuStatus::Stopped: return Ending(LrsEnd::Stopped, summary);
        case LuStatus::Singular:
            return Ending(LrsEnd::Failed, summary, SingularText(map, layout, lu.ZeroPivotColumn));
        case LuStatus::IllegalArgument:
            return Ending(LrsEnd::Failed, summary, IllegalArgumentText(lu.LapackInfo));
    }

    LineFigures figures = ComputeLineFigures(map, layout, b, options.Omega);
    // Flat faces take their skin loss from the field at the faces (see
    // face_field_loss.h); the currents, and so L, stay as solved.
    // A line without such faces keeps its figure untouched, even where the
    // loop current is too small to square.
    const double faceLossChange = FlatFaceLossChange(map, table, options.Omega, options.Model, b);
    if (faceLossChange != 0)
        figures.ResistanceRs += faceLossChange / std::norm(LoopCurrent(map, layout, b));
    if (!FiguresFinite(figures) || !AllFinite(b, n))
        return Ending(LrsEnd::Failed, summary,
                      "The L and Rs solve gave no finite result. "
                      "Check the resistivities of the conductors and the pixel width.");
    // A resistivity so large that the reactance drowns in rounding gives an
    // L of 0 or below, which no line has: it is no result to keep.
    if (!(figures.InductanceL > 0) || figures.ResistanceRs < 0)
        return Ending(LrsEnd::Failed, summary,
                      "The L and Rs solve gave L = " + CompactText(figures.InductanceL) +
                          " H/m and Rs = " + CompactText(figures.ResistanceRs) +
                          " ohm/m, which no line has; no result was produced. "
                          "Check the resistivities of the conductors and the pixel width.");
    KeepCurrents(map, b, layout.Pixels, state);
    system.reset();  // the electrostatic solve that may follow gets the memory back
    summary.Figures = figures;

    hook.Step("Building current density maps");
    BuildCurrentImage(map, state, state.HighIntensityOn);
    hook.Redraw();
    state.LrsSolved = true;
    summary.Ended = LrsEnd::Solved;
    return summary;
}

}  // namespace zelko
