/*
 * Sets the control panel's scale from a fixed list of steps, then lays the panel out again and
 * redraws the materials chart and, if it holds anything, the results tab.
 */
#include "app/panel_scale.h"

#include <algorithm>
#include <array>

#include "app/results_tab.h"

namespace zelko {

namespace {
constexpr std::array<double, 7> ScaleSteps{0.6, 0.8, 1.0, 1.3, 1.8, 2.2, 3.0};
}  // namespace

void RelayoutPanel(Program& prog) {
    prog.ui.LayoutPanel();
    ShowMaterials(prog, prog.Materials, prog.Map, prog.StdTable);
    // An empty results tab stays empty until a solve fills it.
    if (!prog.ResultsImage.Texts.empty()) RedrawResults(prog);
    prog.ui.PanelChanged();
}

void StepPanelScale(Program& prog, int delta) {
    const int last = static_cast<int>(ScaleSteps.size()) - 1;
    // The step is clamped to the list's ends: at step 6 (3.0), +1 stays 6, and at step 0 (0.6), -1
    // stays 0.
    prog.PanelScaleStep = std::clamp(prog.PanelScaleStep + delta, 0, last);
    prog.PanelScale = ScaleSteps[static_cast<std::size_t>(prog.PanelScaleStep)];
    RelayoutPanel(prog);
}

}  // namespace zelko
