#include "app/map_panel.h"

#include "app/exception_handler.h"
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
    // The developer switches that change how a map is drawn.
    options.FiveSkinDepths = prog.Switches[Switch::CalibCorrection];
    options.MarkCorner = prog.Switches[Switch::MarkCorner];
    options.CoilTurns = prog.Switches[Switch::CoilTurns];
    options.StackedPairs = prog.Switches[Switch::StackedPairs];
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

namespace {

// The box of a build that could not finish, the one the same failure shows
// anywhere else in a command; the command fails, and a solve that asked for
// the map reports it as its reason.
void ReportUnbuiltMap(Program& prog, const BuildOutcome& outcome) {
    if (outcome.MemoryCaption.empty())
        HandleInternalError(prog, outcome.Message);
    else
        HandleMemoryFailure(prog, outcome.MemoryCaption, outcome.Message);
    prog.Flags.ErrorFlag = true;
}

}  // namespace

bool ShowBuild(Program& prog, const BuildOutcome& outcome) {
    if (outcome.Reached >= BuildStep::Scaled) ShowPixelWidth(prog, false);
    if (outcome.Reached >= BuildStep::Sizing) ClearStageLabels(prog);
    if (!outcome.Built()) {
        ReportUnbuiltMap(prog, outcome);
        return false;
    }
    ShowCompletedMap(prog);
    return true;
}

}  // namespace zelko
