#include "app/map_panel.h"

#include "core/memory_refusal.h"
#include "core/range_error.h"
#include "core/ui_helpers.h"
#include "support/number_text.h"
#include "support/units.h"

namespace zelko {

namespace {
constexpr int PixelWidthDecimals = 8;
}  // namespace

MapOptions MapOptionsFromPanel(const Program& prog) {
    MapOptions options;
    options.RestrictToSkinDepth = prog.Panel.CheckBoxRestrict.Checked;
    options.Omega = prog.Omega;
    options.Switches = prog.Switches;
    options.MemoryLimit = prog.ui.AvailablePhysicalMemory();
    return options;
}

void ApplyPixelWidth(Program& prog, double width, bool editable) {
    SetPixelWidth(prog.Map, width);
    ShowPixelWidth(prog, editable);
}

void ShowPixelWidth(Program& prog, bool editable) {
    const double width = prog.Map.PixelWidth;
    EditBox& box = prog.Panel.EditBoxPixelWidth;
    if (width == 0) {
        box.Text.clear();
    } else if (!editable) {
        // Width 0: the number without padding.
        box.Text = FixedText(width / MetresPerInch, 0, PixelWidthDecimals) + " in";
    }
    box.Enabled = editable;
    prog.ui.PanelChanged();
}

void ShowConductorTotal(Program& prog) {
    prog.Panel.Label31.Text = IntText(prog.Map.CondCount);
    prog.ui.PanelChanged();
}

void ShowCompletedMap(Program& prog) {
    prog.RefreshDisplay();
    ShowPanel(prog, -1);
    ShowConductorTotal(prog);
}

void ShowBuild(Program& prog, const BuildOutcome& outcome) {
    if (outcome.Reached >= BuildStep::Scaled) ShowPixelWidth(prog, false);
    if (outcome.Reached >= BuildStep::Sizing) ClearStageLabels(prog);
    if (!outcome.MemoryCaption.empty()) throw MemoryRefusal(outcome.MemoryCaption, outcome.Message);
    if (!outcome.Built()) throw RangeError(outcome.Message);
    ShowCompletedMap(prog);
}

}  // namespace zelko
