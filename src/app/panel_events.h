#pragma once
// What the panel's controls do when the user (or a script) changes them.
#include <string>

#include "app/program.h"

namespace zelko {

// New text in an edit box: its change handler reads the value. Typing a
// frequency forgets the inductance, which belongs to the old frequency.
void SetEditText(Program& prog, EditBox& box, const std::string& text);
// The user typed in an edit box: as SetEditText, remembering what the box
// held before the first keystroke.
void TypeEditText(Program& prog, EditBox& box, const std::string& text);
// Leaving an edit box marks the map stale, except for the name and frequency.
// A length box left holding a unit word no length takes is refused instead: it
// goes back to what it held before the typing, and a box names the quantity
// and the unit.
void EditBoxLeft(Program& prog, EditBox& box);
// Clicking a check box; all but the solve options mark the map stale.
// "Show all standard colors" only turns the materials tab to the other list
// (after storing a value typed for the entry on show) and repaints it.
void SetCheckBox(Program& prog, CheckBox& box, bool checked);

}  // namespace zelko
