#include "estatic/cgp_solve.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/ui_helpers.h"
#include "core/worker_pool.h"
#include "estatic/alt_surfaces.h"
#include "estatic/apron_setup.h"
#include "estatic/conductor_potentials.h"
#include "estatic/field_prediction.h"
#include "estatic/grid_placement.h"
#include "estatic/node_classes.h"
#include "estatic/relaxation.h"
#include "support/number_text.h"

namespace zelko {

namespace {

// Developer switch read here; the others are shared with the prediction.

constexpr int RedrawEveryCycles = 4;

bool Stopped(const Core& core) {
    return core.Flags.StopRequested;
}

// Grids, node classes, apron and surfaces, with the progress shown. False when
// the solve must end here.
bool PrepareGrids(Core& core, MapGrid& map, const FieldRegions& regions, EstaticState& st) {
    EstaticGrids& g = st.Grids;
    FillEdgeFactor(g);
    LoadPaletteTables(g, map);
    if (!PlaceGrids(g, map, regions)) {
        InfoBox(core, "Aborted.  Usermap too large.", "Solving for C and Gp");
        core.Flags.ErrorFlag = true;
        core.Flags.StopRequested = true;
        return false;
    }
    core.RefreshDisplay();
    core.Panel.Label16.Text = "core: " + IntText(g.Cwid - 1) + " x " + IntText(g.Chei - 1);
    core.ui.PanelChanged();
    ShowNumberedStatus(core, "Distributing charge.  ");
    if (Stopped(core)) return false;

    BuildCoreClasses(core, g, map, regions.OpenField);
    if (Stopped(core)) return false;
    BuildApron(g, map);
    BuildSurfaces(core, st.Surfaces, g, map);
    MarkNearSurfaceNodes(st.Surfaces, g);
    if (Stopped(core)) return false;
    if (core.Switches[Switch::AlternativeModels]) {
        BuildAltSurfaces(g, st.Surfaces, st.Prediction);
        core.RefreshDisplay();
    }

    if (core.Switches[Switch::RedrawSurfaces]) core.RefreshDisplay();
    ShowPanel(core, TabConverging);
    core.ui.ProcessMessages();
    return !Stopped(core);
}

// The field prediction, or with "Skip Ē prediction" checked just the
// islands and zero potentials. False when a stop ends the solve here.
bool Predict(Core& core, MapGrid& map, ResultRecord& results, EstaticState& st) {
    PredictionRun run{core, map, st, results.Vo};
    PredictField(run);
    return !Stopped(core);
}

bool PrepareRelaxation(Core& core, EstaticState& st) {
    st.PotentialsValid = true;
    core.RefreshDisplay();
    ShowStage(core, " ");
    ShowNumberedStatus(core, "Relaxing electric fields.  ");
    ShowPanel(core, TabConverging);
    if (Stopped(core)) return false;
    SetRelaxWindowToCore(st.Split, st.Grids);
    FinishClasses(st.Grids);
    BuildLineWeights(st.Split, st.Grids);
    st.RelaxReady = true;
    return true;
}

// The updates between two cycles, on the calling thread while the workers
// spin idle.
void BetweenCycles(Core& core, MapGrid& map, ResultRecord& results, EstaticState& st) {
    ShowDrawStage(core, "F");
    FloatUpdate(st.Grids, st.Surfaces, map);
    ShowDrawStage(core, "C");
    const CapacitanceTerms terms = EnergySum(st.Grids, map, core.Values.FrequencyMHz);
    results.CValue = terms.CValue;
    results.GValue = terms.GValue;
    ShowProgress(core, map, st.Convergence, results.CValue);
    if (st.Grids.ApronOn) {
        ShowDrawStage(core, "-");
        const OffsetControl control{st.SolveVo, core.Switches[Switch::HoldVo]};
        VoUpdate(st.Grids, st.Surfaces, control, results.Vo, st.Edge);
    }
    ShowDrawStage(core, "");
}

}  // namespace

void ReleaseEstatic(EstaticState& state) {
    ReleaseSolverArrays(state.Grids);
    state.Surfaces.Clear();
    state.RelaxReady = false;
    state.PotentialsValid = false;
}

void SolveCGp(Core& core, MapGrid& map, const FieldRegions& regions, ResultRecord& results,
              EstaticState& state) {
    state.CGpStartTime = core.Now();
    core.Flags.Closing = false;
    core.Flags.StopRequested = false;
    state.PotentialsValid = false;
    results.CValue = 0;
    state.CycleCount = 0;
    ReleaseEstatic(state);
    core.RefreshDisplay();
    ShowProgress(core, map, state.Convergence, 0);

    if (!PrepareGrids(core, map, regions, state)) return;
    if (!Predict(core, map, results, state)) return;
    if (!PrepareRelaxation(core, state)) return;

    core.Flags.StopRequested = core.Switches[Switch::StopAfterFill];
    RelaxRun(core, map, results, state);
    FinishCGp(core, map, results, state);
}

void RelaxRun(Core& core, MapGrid& map, ResultRecord& results, EstaticState& state) {
    if (core.Switches[Switch::DeveloperMode]) ShowStage(core, "relax");
    const int slots = std::clamp(core.Panel.UpDown1.Position, 1, MaxSlots);
    ComputeSplit(state.Split, state.Grids, slots);
    {
        // The pool's destructor stops and joins the spinning workers however
        // this block is left.
        WorkerPool pool(slots);
        const std::function<void(int)> cycle = [&](int slot) {
            RelaxCycle(state.Grids, state.Split, map, slot);
        };
        while (!core.Flags.StopRequested) {
            core.ui.ProcessMessages();
            if (++state.CycleCount == 0) core.Flags.StopRequested = true;
            pool.Run(cycle);
            BetweenCycles(core, map, results, state);
            if (state.CycleCount % RedrawEveryCycles == 0) core.RefreshDisplay();
            if (state.Hooks.OnCycle) state.Hooks.OnCycle(state.CycleCount);
        }
    }
    ShowStage(core, "");
    core.RefreshDisplay();
}

void FinishCGp(Core& core, MapGrid& map, ResultRecord& results, EstaticState& state) {
    if (core.Flags.Closing) return;
    ShowNumberedStatus(core, "Summing capacitance terms.  ");
    const CapacitanceTerms terms = EnergySum(state.Grids, map, core.Values.FrequencyMHz);
    results.CValue = terms.CValue;
    results.GValue = terms.GValue;
    results.QDif = ChargeImbalance(state.Grids, state.Edge, results.CValue);
    ShowPanel(core, TabResults);
    results.CgpSeconds = static_cast<int>(std::nearbyint(core.Now() - state.CGpStartTime));
    if (state.Hooks.OnResults) state.Hooks.OnResults();
    core.Panel.ButtonResume.Enabled = true;
    core.Flags.SolveSucceeded = true;
    ShowStatus(core, "done");
}

void ResumeCGp(Core& core, MapGrid& map, ResultRecord& results, EstaticState& state) {
    if (!state.RelaxReady || !state.Grids.Allocated()) return;
    PanelModel& panel = core.Panel;
    panel.CheckBoxUnending.Checked = true;
    panel.ButtonResume.Enabled = false;
    panel.ButtonStop.Enabled = true;
    state.CGpStartTime = core.Now();
    core.Flags.SolveInProgress = true;
    ShowPanel(core, TabConverging);
    core.Flags.StopRequested = false;
    RelaxRun(core, map, results, state);
    panel.ButtonStop.Enabled = false;
    core.Flags.SolveInProgress = false;
    FinishCGp(core, map, results, state);
}

}  // namespace zelko
