#include "app/panel_events.h"

#include <optional>
#include <utility>

#include "app/materials_tab.h"
#include "app/unit_refusal.h"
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

void TypeEditText(Program& prog, EditBox& box, const std::string& text) {
    if (prog.Editing.Box != &box) prog.Editing = {&box, box.Text};
    SetEditText(prog, box, text);
}

namespace {

// A box left with a unit it does not take goes back to its text before the
// typing, so that no panel value is left at the -1 inch an unknown unit reads
// as. The box is restored before the message shows: the focus the message
// takes may leave the box a second time, which then finds nothing to refuse.
bool RefuseLeftUnit(Program& prog, EditBox& box, const BoxEdit& edit) {
    const std::optional<std::string> unit = UnknownLengthUnit(prog, box, box.Text);
    if (!unit) return false;
    const std::string typed = box.Text;
    std::string after;
    if (edit.Box == &box && edit.TextBefore != typed) {
        SetEditText(prog, box, edit.TextBefore);
        after = "The box is back to \"" + edit.TextBefore + "\".";
    }
    RefuseUnit(prog, box, typed, *unit, after);
    return true;
}

}  // namespace

void EditBoxLeft(Program& prog, EditBox& box) {
    const BoxEdit edit = std::exchange(prog.Editing, BoxEdit{});
    if (RefuseLeftUnit(prog, box, edit)) return;
    const PanelModel& p = prog.Panel;
    // The name, the frequency and the line model's settings draw nothing.
    for (const EditBox* drawsNothing : {&p.EditBoxName, &p.EditBoxFrequency, &p.EditBoxLineLength,
                                        &p.EditBoxReference, &p.EditBoxRoughness})
        if (&box == drawsNothing) return;
    prog.Flags.RebuildPending = true;
}

void SetCheckBox(Program& prog, CheckBox& box, bool checked) {
    PanelModel& p = prog.Panel;
    if (&box == &p.CheckBoxShowStandardColors) {
        ShowStandardColorsChecked(prog, checked);
        return;
    }
    box.Checked = checked;
    bool solveOption = &box == &p.CheckBoxUnending || &box == &p.CheckBoxNoPrediction ||
                       &box == &p.CheckBoxVoZero || &box == &p.CheckBoxWideband;
    if (!solveOption) prog.Flags.RebuildPending = true;
    prog.ui.PanelChanged();
}

}  // namespace zelko
