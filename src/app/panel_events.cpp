#include "app/panel_events.h"

#include "app/materials_tab.h"
#include "core/panel_values.h"

namespace zelko {

namespace {

// "Show all standard colors" changes only what the materials tab lists, so
// the map stays as it is. A value typed for the entry on show belongs to
// that entry: it is stored before the tab turns to entry 0 of the other
// list, which then shows in the swatches and boxes at once.
void ShowStandardColorsChecked(Program& prog, bool checked) {
    CommitMaterialEdit(prog, prog.Materials, prog.Map, prog.StdTable);
    prog.Panel.CheckBoxShowStandardColors.Checked = checked;
    ShowStandardColorsChanged(prog, prog.Materials, prog.Map, prog.StdTable);
}

}  // namespace

void SetEditText(Program& prog, EditBox& box, const std::string& text) {
    box.Text = text;
    if (&box == &prog.Panel.EditBoxFrequency) prog.Results.InductanceL = 0;
    ReadPanelBox(prog, box);
    prog.ui.PanelChanged();
}

void EditBoxLeft(Program& prog, EditBox& box) {
    if (&box == &prog.Panel.EditBoxName || &box == &prog.Panel.EditBoxFrequency) return;
    prog.Flags.RebuildPending = true;
}

void SetCheckBox(Program& prog, CheckBox& box, bool checked) {
    PanelModel& p = prog.Panel;
    if (&box == &p.CheckBoxShowStandardColors) {
        ShowStandardColorsChecked(prog, checked);
        return;
    }
    box.Checked = checked;
    bool solveOption =
        &box == &p.CheckBoxUnending || &box == &p.CheckBoxNoPrediction || &box == &p.CheckBoxVoZero;
    if (!solveOption) prog.Flags.RebuildPending = true;
    prog.ui.PanelChanged();
}

}  // namespace zelko
