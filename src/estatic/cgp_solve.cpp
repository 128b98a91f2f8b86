#include "estatic/cgp_solve.h"

#include <algorithm>
#include <cmath>

#include "core/worker_pool.h"
#include "estatic/alt_surfaces.h"
#include "estatic/apron_setup.h"
#include "estatic/conductor_potentials.h"
#include "estatic/estatic_memory.h"
#include "estatic/field_prediction.h"
#include "estatic/grid_placement.h"
#include "estatic/node_classes.h"
#include "estatic/offset_response.h"
#include "estatic/relax/far_field.h"
#include "estatic/relax/multigrid_cycle.h"
#include "estatic/relax/red_black.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr int RedrawEveryCycles = 4;
constexpr const char* SolveCaption = "Solving for C and Gp";

int ThreadCount(const CgpOptions& options) {
    return RunnableSlots(options.Threads);
}

CgpSummary Ending(CgpSummary summary, CgpEnd how, const std::string& message = {}) {
    summary.Ended = how;
    summary.Message = message;
    summary.Caption = message.empty() ? std::string() : SolveCaption;
    return summary;
}

std::string NotFiniteText(std::uint32_t cycles) {
    return "The capacitance is not a finite number after cycle " + IntText(cycles) +
           ": the solve was stopped and no result was produced.";
}

enum class Prepared { Ready, Stopped, TooLarge };

// Grids, node classes, apron and surfaces, with the progress shown.
Prepared PrepareGrids(const CgpOptions& options, MapGrid& map, const FieldRegions& regions,
                      EstaticState& st, CgpHook& hook) {
    EstaticGrids& g = st.Grids;
    FillEdgeFactor(g);
    LoadPaletteTables(g, map, options.Vacuum);
    if (!PlaceGrids(g, map, regions)) return Prepared::TooLarge;
    hook.Redraw();
    hook.GridsPlaced(g.Cwid - 1, g.Chei - 1);
    hook.Step("Distributing charge.  ");
    if (hook.StopAsked()) return Prepared::Stopped;

    {
        WorkerPool pool(RunnableSlots(options.Threads));
        BuildCoreClasses(pool, g, map, regions.OpenField, hook);
    }
    if (hook.StopAsked()) return Prepared::Stopped;
    BuildApron(g, map);
    BuildSurfaces(st.Surfaces, g, map);
    hook.SurfacesFound(st.Surfaces.SurfCount());
    MarkNearSurfaceNodes(st.Surfaces, g);
    if (hook.StopAsked()) return Prepared::Stopped;
    if (options.AltSurfaces) {
        BuildAltSurfaces(g, st.Surfaces, st.Prediction);
        hook.Redraw();
    }

    if (options.RedrawSurfaces) hook.Redraw();
    hook.Converging();
    return hook.KeepGoing() ? Prepared::Ready : Prepared::Stopped;
}

// The field prediction, or with SkipPrediction just the islands and zero
// potentials. False when a stop (or a developer choice) ends the solve here.
bool Predict(const CgpOptions& options, MapGrid& map, EstaticState& st, CgpHook& hook,
             CgpSummary& summary) {
    PredictionRun run{options, hook, map, st};
    PredictField(run);
    summary.PredictionFailed = run.GaveUp;
    return !run.Stopped();
}

bool PrepareRelaxation(const CgpOptions& options, const MapGrid& map, EstaticState& st,
                       CgpHook& hook) {
    st.PotentialsValid = true;
    hook.Redraw();
    hook.Stage(" ");
    hook.Step("Relaxing electric fields.  ");
    hook.Converging();
    if (hook.StopAsked()) return false;
    FinishClasses(st.Grids);
    st.Grids.Far = FarField{};
    if (st.Grids.ApronOn) {
        WorkerPool pool(ThreadCount(options));
        SetUpFarField(pool, st.Grids, map);
    }
    st.Multigrid = CoreMultigrid{};
    st.ApronGrid = ApronMultigrid{};
    st.MultigridRate = CycleRate{};
    st.VoField = OffsetField{};
    st.RelaxReady = true;
    return true;
}

// C of the potentials as they are, its rows shared by the pool's slots.
double SharedC(WorkerPool& pool, const MapGrid& map, EstaticState& st, double frequencyMHz) {
    EnergyRows& rows = st.EnergyByRow;
    const std::size_t count = static_cast<std::size_t>(EnergyRowCount(st.Grids));
    if (rows.Energy.size() != count) {
        rows.Energy.assign(count, 0.0);
        rows.Loss.assign(count, 0.0);
    }
    ParallelRange(pool, 0, static_cast<int>(count), [&](int first, int last, int) {
        SumEnergyRows(st.Grids, map, first, last, rows);
    });
    return TermsOfRows(st.Grids, map, rows, frequencyMHz).CValue;
}

// The updates between two cycles, on the calling thread while the workers
// spin idle. False, with nothing shown, when C is not a finite number.
bool BetweenCycles(const CgpOptions& options, WorkerPool& pool, MapGrid& map, EstaticState& st,
                   CgpHook& hook) {
    hook.DrawStage("F");
    FloatUpdate(st.Grids, st.Surfaces, map);
    hook.DrawStage("C");
    FitFarField(st.Grids);
    const double c = SharedC(pool, map, st, options.FrequencyMHz);
    if (!std::isfinite(c)) return false;
    ReportValue(hook, st.Convergence, map, c, st.CycleCount);
    if (st.Grids.ApronOn) {
        hook.DrawStage("-");
        const OffsetControl control{st.SolveVo, options.HoldVo, &st.VoField};
        VoUpdate(pool, st.Grids, st.Surfaces, control, st.Vo, st.Edge);
    }
    hook.DrawStage("");
    return true;
}

std::uint32_t CycleCap(const CgpOptions& options, const EstaticGrids& g) {
    return options.MaxCycles > 0 ? options.MaxCycles : RelaxationCycleCap(g.Cwid, g.Chei);
}

std::string UnsettledText(std::uint32_t cycles, const EstaticGrids& g) {
    return "The capacitance did not settle within " + IntText(cycles) +
           " relaxation cycles, the limit for a core of " + IntText(g.Cwid - 1) + " x " +
           IntText(g.Chei - 1) + ": the solve was stopped and no result was produced.";
}

// The cycles shrink the error by a factor they show themselves: C's last
// changes, carried on at that rate, tell how far it still has to go.
bool RunConverged(const EstaticState& st) {
    return FastConverged(st.Convergence, CycleRateContraction(st.MultigridRate));
}

// Relaxation cycles until C has converged (unless the run is unending), a
// stop, a capacitance that is not finite, or the cycle cap of a run that
// tests for convergence. With `skip` no cycle runs: the run ends as stopped
// with the potentials as they are.
CgpEnd RelaxRun(const CgpOptions& options, MapGrid& map, EstaticState& st, CgpHook& hook,
                bool skip) {
    if (options.StageReadouts) hook.Stage("relax");
    const int slots = ThreadCount(options);
    PlanStrips(st.Strips, st.Grids, slots);
    const bool measure = !skip && st.CycleCount == 0 && st.SolveVo && map.AllThree &&
                         st.Grids.ApronOn && !options.HoldVo;
    CgpEnd end = CgpEnd::Stopped;
    {
        // The pool's destructor stops and joins the spinning workers however
        // this block is left.
        WorkerPool pool(slots);
        if (measure) st.VoField = MeasureOffsetField(pool, map, st);
        while (!skip && hook.KeepGoing()) {
            // After 2^32 cycles the count wraps: the run ends as if stopped.
            const bool wrapped = ++st.CycleCount == 0;
            MultigridCycle(pool, map, st);
            if (!BetweenCycles(options, pool, map, st, hook)) {
                end = CgpEnd::Failed;
                break;
            }
            if (st.CycleCount % RedrawEveryCycles == 0) hook.Redraw();
            if (!hook.UnendingRun() && RunConverged(st)) {
                end = CgpEnd::Converged;
                break;
            }
            if (!hook.UnendingRun() && st.CycleCount >= CycleCap(options, st.Grids)) {
                end = CgpEnd::Unsettled;
                break;
            }
            if (wrapped) break;
        }
    }
    hook.Stage("");
    hook.Redraw();
    return end;
}

// Final C, Gp and QDif from the potentials as relaxation left them. A
// relaxation that met a C that is not finite, or final sums that are not,
// end the run as failed, without figures.
CgpSummary Finish(CgpSummary summary, CgpEnd end, MapGrid& map, EstaticState& st,
                  const CgpOptions& options, CgpHook& hook) {
    summary.Cycles = st.CycleCount;
    summary.Bytes = EstaticBytes(st);
    if (end == CgpEnd::Unsettled) {
        hook.RelaxationOver();
        return Ending(summary, end, UnsettledText(st.CycleCount, st.Grids));
    }
    if (end != CgpEnd::Failed) {
        hook.RelaxationOver();
        hook.Step("Summing capacitance terms.  ");
        // The last offset step moved the potentials after the last fit: the
        // sums take a fit of them as they are, and a resumed run the fit its
        // next cycle would have had.
        const FarField kept = st.Grids.Far;
        FitFarField(st.Grids);
        const CapacitanceTerms terms = EnergySum(st.Grids, map, options.FrequencyMHz);
        st.Grids.Far = kept;
        if (std::isfinite(terms.CValue) && terms.CValue < 0) {
            st.RelaxReady = false;
            return Ending(summary, CgpEnd::Failed,
                          "The capacitance came out negative (" + CompactText(terms.CValue) +
                              " F/m): check the permittivities. No result was produced.");
        }
        if (std::isfinite(terms.CValue) && std::isfinite(terms.GValue)) {
            CgpFigures f;
            f.CValue = terms.CValue;
            f.GValue = terms.GValue;
            f.Vo = st.Vo;
            f.QDif = ChargeImbalance(st.Grids, st.Edge, terms.CValue);
            f.FarReturn = FarReturnShare(st.Grids, map, terms.CValue);
            summary.Figures = f;
            return Ending(summary, end);
        }
    }
    // Potentials that give no finite C are no run to resume.
    st.RelaxReady = false;
    return Ending(summary, CgpEnd::Failed, NotFiniteText(st.CycleCount));
}

}  // namespace

std::uint32_t RelaxationCycleCap(int cwid, int chei) {
    constexpr std::uint32_t Floor = 10000;
    constexpr std::uint32_t PerNodeOfSide = 100;
    const std::uint64_t cap =
        Floor + PerNodeOfSide * static_cast<std::uint64_t>(std::max(cwid, 0) + std::max(chei, 0));
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(cap, UINT32_MAX));
}

void ReleaseEstatic(EstaticState& state) {
    ReleaseSolverArrays(state.Grids);
    state.Surfaces.Clear();
    state.Strips = RedBlackPlan{};
    state.Multigrid = CoreMultigrid{};
    state.ApronGrid = ApronMultigrid{};
    state.EnergyByRow = EnergyRows{};
    state.Prediction = PredictionState{};
    state.RelaxReady = false;
    state.PotentialsValid = false;
}

CgpSummary SolveCGp(const CgpOptions& options, MapGrid& map, const FieldRegions& regions,
                    EstaticState& state, CgpHook& hook) {
    CgpSummary summary;
    summary.StartTime = hook.Now();
    state.PotentialsValid = false;
    state.CycleCount = 0;
    ReleaseEstatic(state);
    hook.Redraw();
    ReportValue(hook, state.Convergence, map, 0, 0);

    switch (PrepareGrids(options, map, regions, state, hook)) {
        case Prepared::Ready: break;
        case Prepared::Stopped: return Ending(summary, CgpEnd::Stopped);
        case Prepared::TooLarge:
            return Ending(summary, CgpEnd::Refused, "Aborted.  Usermap too large.");
    }
    if (!Predict(options, map, state, hook, summary)) return Ending(summary, CgpEnd::Stopped);
    if (!PrepareRelaxation(options, map, state, hook)) return Ending(summary, CgpEnd::Stopped);

    // StopAfterFill without a prediction to stop after: the starting
    // potentials are summed as they are.
    const CgpEnd end = RelaxRun(options, map, state, hook, options.StopAfterFill);
    return Finish(summary, end, map, state, options, hook);
}

bool CanResumeCGp(const EstaticState& state) {
    return state.RelaxReady && state.Grids.Allocated();
}

CgpSummary ResumeCGp(const CgpOptions& options, MapGrid& map, EstaticState& state, CgpHook& hook) {
    CgpSummary summary;
    if (!CanResumeCGp(state)) return summary;
    summary.StartTime = hook.Now();
    const CgpEnd end = RelaxRun(options, map, state, hook, false);
    return Finish(summary, end, map, state, options, hook);
}

}  // namespace zelko
