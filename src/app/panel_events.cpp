#include "app/panel_events.h"

#include "core/panel_values.h"

namespace zelko {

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
    box.Checked = checked;
    PanelModel& p = prog.Panel;
    bool solveOption = &box == &p.CheckBoxUnending || &box == &p.CheckBoxNoPrediction ||
                       &box == &p.CheckBoxVoZero || &box == &p.CheckBoxShowStandardColors;
    if (!solveOption) prog.Flags.RebuildPending = true;
    prog.ui.PanelChanged();
}

}  // namespace zelko
